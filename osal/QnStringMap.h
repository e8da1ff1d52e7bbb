// CQnStringMap: a packed list of key/value text pairs (key NUL value NUL per entry, one more NUL at the
// end), found by key through the hash index of CQnStringList.
// Owns its buffer; keys and values are copied in. A key added without a value holds an empty value.
// Thread: one thread at a time; nothing inside is locked.
#pragma once
#include <windows.h>

#include "QnStringList.h"

class QNGUI_API CQnStringMap : public CQnStringList
{
  public:
    explicit CQnStringMap(bool caseInsensitive = false);
    CQnStringMap(const CQnStringMap& other);
    ~CQnStringMap() override;
    CQnStringMap& operator=(const CQnStringMap& other);

    // Attributes
  public:
    using CQnStringList::GetAt;
    // The key at an index and, through value, its value; null (value untouched) when out of range.
    const char* GetAt(unsigned long index, const char*& value) const;
    // Null when the list is empty, the key unusable or absent.
    const char* GetValue(const char* key, size_t length) const;
    // -1 when the list is empty or the key absent, 0 for an unusable key.
    size_t GetValueLength(const char* key, size_t length) const;

    // Operations
  public:
    using CQnStringList::Add;
    // No duplicate check; a value length of -1 means up to the value's NUL.
    bool Add(const char* key, size_t length, const char* value, size_t valueLength);
    bool SetValue(const char* key, size_t length, const char* value, size_t valueLength);
    bool SetValueAt(unsigned long index, const char* value, size_t valueLength);
    // Replaces the value of the entry at a position of the hash order.
    bool ReplaceValue(unsigned long pos, const char* value, size_t valueLength);
    using CQnStringList::ReleaseBuffer;
    // Splits every line of the bulk buffer at its first separator into key and value, then takes the
    // buffer over; false for a line without a separator or with an empty key (the bulk buffer stays).
    bool ReleaseBuffer(char separator);

    // Implementation
  protected:
    CQnStringMap(bool caseInsensitive, ELayout layout);
    static size_t ValueLength(const char* value, size_t length);
};
