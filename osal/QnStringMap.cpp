/*
 * Stores key/value text pairs in the base list's packed buffer. An entry is addressed by key, by
 * index in the current order or by hash position, and each route ends in an item number in buffer
 * order, or npos. Writes measure the value with ValueLength, then leave the buffer and index work
 * to AppendEntry or ReplaceSecond. Returned pointers lead into the buffer, so a change to the map
 * can invalidate them.
 */
#include <windows.h>

#include "QnStringMap.h"

#include <cstring>

CQnStringMap::CQnStringMap(bool caseInsensitive) : CQnStringList(caseInsensitive, eLayoutPairs) {}

CQnStringMap::CQnStringMap(bool caseInsensitive, ELayout layout) : CQnStringList(caseInsensitive, layout) {}

CQnStringMap::CQnStringMap(const CQnStringMap& other) : CQnStringList(other) {}

CQnStringMap::~CQnStringMap() = default;

CQnStringMap& CQnStringMap::operator=(const CQnStringMap& other)
{
    CQnStringList::operator=(other);
    return *this;
}

// A null value measures 0. With an explicit length the value needs no NUL of its own: "abc" gives
// 2 for length 2 and 3 for length 9.
size_t CQnStringMap::ValueLength(const char* value, size_t length)
{
    if (!value)
        return 0;
    // An explicit length stops at an embedded NUL, which would end the value in the buffer anyway.
    return length == static_cast<size_t>(-1) ? std::strlen(value) : strnlen(value, length);
}

const char* CQnStringMap::GetAt(unsigned long index, const char*& value) const
{
    unsigned long item = IndexToItem(index);
    if (item == npos)
        return nullptr;
    value = ItemSecond(item);
    return ItemKey(item);
}

const char* CQnStringMap::GetValue(const char* key, size_t length) const
{
    CKey k;
    if (!m_nCount || !PrepareKey(key, length, k))
        return nullptr;
    unsigned long item = FindItem(k);
    return item == npos ? nullptr : ItemSecond(item);
}

size_t CQnStringMap::GetValueLength(const char* key, size_t length) const
{
    // The empty list is tested before the key, so an unusable key gives -1 here but 0 once there
    // are entries. A stored empty value also gives 0.
    if (!m_nCount)
        return static_cast<size_t>(-1);
    CKey k;
    if (!PrepareKey(key, length, k))
        return 0;
    unsigned long item = FindItem(k);
    return item == npos ? static_cast<size_t>(-1) : m_pItems[item].secondLength;
}

bool CQnStringMap::Add(const char* key, size_t length, const char* value, size_t valueLength)
{
    CKey k;
    if (!PrepareKey(key, length, k))
        return false;
    return AppendEntry(k, value, ValueLength(value, valueLength));
}

bool CQnStringMap::SetValue(const char* key, size_t length, const char* value, size_t valueLength)
{
    CKey k;
    if (!m_nCount || !PrepareKey(key, length, k))
        return false;
    // Add accepts repeated keys; only the first of them in buffer order is found and changed here.
    unsigned long item = FindItem(k);
    if (item == npos)
        return false;
    return ReplaceSecond(item, value, ValueLength(value, valueLength));
}

bool CQnStringMap::SetValueAt(unsigned long index, const char* value, size_t valueLength)
{
    unsigned long item = IndexToItem(index);
    if (item == npos)
        return false;
    return ReplaceSecond(item, value, ValueLength(value, valueLength));
}

bool CQnStringMap::ReplaceValue(unsigned long pos, const char* value, size_t valueLength)
{
    unsigned long item = HashPositionToItem(pos);
    if (item == npos)
        return false;
    return ReplaceSecond(item, value, ValueLength(value, valueLength));
}

bool CQnStringMap::ReleaseBuffer(char separator)
{
    if (!m_pBulk)
        return false;
    // The bulk buffer always has zero bytes behind its size, so every line ends inside it.
    char* p = m_pBulk;
    char* end = m_pBulk + m_nBulkSize;
    while (p < end && *p)
    {
        // The line end is taken before the split, because strlen would afterwards stop at the new
        // NUL. With '=' as separator, "a=b=c" becomes key "a" and value "b=c".
        char* lineEnd = p + std::strlen(p);
        char* split = static_cast<char*>(std::memchr(p, separator, static_cast<size_t>(lineEnd - p)));
        // An empty key would read as the end of the list and silently drop every later pair.
        if (!split || split == p)
            return false;
        *split = '\0';
        p = lineEnd + 1;
    }
    return ReleaseBuffer();
}
