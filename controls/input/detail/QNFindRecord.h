// The look-up the combined faders and their group share: the first record of a list whose id field
// holds an id, and its index.
#pragma once

#include <vector>

namespace qngui::controls::detail
{
// Null when no record has the id; *index is left alone then.
template <class Record> Record* FindRecord(std::vector<Record>& records, int Record::*idField, int id, int* index)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].*idField == id)
        {
            if (index)
                *index = int(i);
            return &records[i];
        }
    return nullptr;
}
} // namespace qngui::controls::detail
