// What a designer's records say about a loaded dialog, without the live parts (control objects and
// windows), so that two loads of one dialog file, or a load and a load of the file it wrote, can be
// compared as values.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

class CQN_BeautyDialogDesigner;

namespace qntest
{
struct DesignerControlRecord
{
    std::string name, type, templateName, text;
    DWORD style = 0, extendedStyle = 0;
    RECT position = {};
    bool create = false, valid = false, fromGeneral = false;
};

struct DesignerRecords
{
    std::string name, text, templateName, controlTemplateFile, dialogControlTemplateFile, generalControlsFile,
        dialogIniFlags;
    RECT position = {}, clientPosition = {};
    std::vector<DesignerControlRecord> controls;
};

DesignerRecords RecordsOf(const CQN_BeautyDialogDesigner& designer);
// Where two sets of records first differ, for a failure message; empty when they are equal.
std::string FirstDifference(const DesignerRecords& expected, const DesignerRecords& actual);
} // namespace qntest
