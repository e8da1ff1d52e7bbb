// The view's header state: the columns kept as four strings (column data, widths, quoted titles and
// "{flag;minimum;maximum}" groups, each in display order), taken from the header, put back into it
// and stored in INI files; and the view's header-item operations.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QNIniFileReader.h"
#include "QN_QNTLCView.h"

namespace
{
constexpr char kQuote = '"';
// Closing quote, comma, opening quote: the titles A and B are stored as "A","B". A plain comma
// inside a title therefore doesn't split it.
constexpr char kNameSeparator[] = "\",\"";
// Title buffers are one character larger than this, for the terminator. A header title of more
// than 255 characters is stored cut.
constexpr int kTitleLength = 255;
constexpr int kNoMaximum = 9999999;
// Key names are kept to what a 64-character buffer holds; a longer one is refused, not shortened,
// so that two views never end up sharing a shortened key.
constexpr size_t kLongestKey = 63;
// Includes the terminator: a value longer than 1023 characters comes back cut from
// GetPrivateProfileStringA.
constexpr DWORD kPrivateProfileBuffer = 1024;

// The values index both kKeyNames and the key arrays filled by ComposeKeys, so a new key needs its
// name at the same place in kKeyNames.
enum EHeaderKey
{
    eKeyData,
    eKeyWidths,
    eKeyNames,
    eKeyStringRes,
    eKeyProps,
    eKeyCount
};
// In the order of EHeaderKey. ColStringRes is read as a substitute for ColNames and is not among
// the keys the two writers store.
constexpr const char* kKeyNames[eKeyCount] = {"ColData", "ColWidths", "ColNames", "ColStringRes", "ColProps"};

// The five key names with the prefix; false when one would not fit.
bool ComposeKeys(const char* prefix, std::string (&keys)[eKeyCount])
{
    for (int i = 0; i < eKeyCount; ++i)
    {
        keys[i] = prefix ? std::string(prefix) + "_" + kKeyNames[i] : std::string(kKeyNames[i]);
        if (keys[i].size() > kLongestKey)
            return false;
    }
    return true;
}

// The names string always carries its outer quotes, whatever the reader stripped.
std::string QuoteNames(const std::string& value)
{
    std::string names = value;
    if (names.empty() || names.front() != kQuote)
        names.insert(names.begin(), kQuote);
    // The size test covers a value that is a single quote: that one character is both first and
    // last, and still needs its partner.
    if (names.size() < 2 || names.back() != kQuote)
        names.push_back(kQuote);
    return names;
}

// Titles from string resources: 0 is a title of one blank. The separator goes between every two
// titles, also after an empty one, so that later titles keep their columns.
std::string NamesFromStringIds(const std::string& ids)
{
    std::string names(1, kQuote);
    size_t position = 0;
    // The test includes the end position, so a comma at the very end still yields a last entry,
    // which reads as 0 and becomes a blank title.
    while (position <= ids.size())
    {
        size_t end = ids.find(',', position);
        const bool last = end == std::string::npos;
        if (last)
            end = ids.size();
        const long id = std::atol(ids.substr(position, end - position).c_str());
        if (id == 0)
        {
            names += ' ';
        }
        else
        {
            CString title;
            if (title.LoadString(static_cast<UINT>(id)))
                names += static_cast<const char*>(title);
        }
        if (last)
            break;
        names += kNameSeparator;
        position = end + 1;
    }
    names += kQuote;
    return names;
}

// One entry of a list: from position up to the separator, or to the end of the text (less what
// closes the list) when there is none. Answers whether a separator ended it.
bool NextEntry(const std::string& text, size_t& position, const char* separator, size_t closing, std::string& entry)
{
    const size_t end = text.find(separator, position);
    if (end == std::string::npos)
    {
        // If less text is left than the closing part, the entry is empty; otherwise the length
        // passed to substr would wrap below zero.
        const size_t stop = text.size() >= closing + position ? text.size() - closing : position;
        entry = text.substr(position, stop - position);
        position = text.size();
        return false;
    }
    entry = text.substr(position, end - position);
    position = end + std::strlen(separator);
    return true;
}
} // namespace

// False means there is no header window. If the order cannot be read the answer is true and the
// four strings keep their earlier values, so callers go on with those. A header without columns
// gives a names string of two quotes and leaves the other three empty.
bool CQN_QNTLCView::SaveHeaderControlSizeAndOrder()
{
    if (!m_pHeader || !m_pHeader->GetSafeHwnd())
        return false;
    const int count = m_pHeader->GetItemCount();
    if (count < 0)
        return true;
    std::vector<int> order(static_cast<size_t>(count));
    if (count > 0 && !m_pHeader->GetOrderArray(order.data(), count))
        return true;
    std::string data, widths, names(1, kQuote), properties;
    for (int i = 0; i < count; ++i)
    {
        // The array maps display position to item index: with the order 0, 2, 1 the second entry
        // of each string describes item 2.
        const int column = order[static_cast<size_t>(i)];
        // Zeroed, as is the item, so that a column the header fails to report adds an empty title,
        // data 0 and width 0 instead of leftovers.
        char title[kTitleLength + 1] = {};
        HDITEMA item = {};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
        item.pszText = title;
        item.cchTextMax = sizeof(title);
        m_pHeader->GetItem(column, &item);
        title[kTitleLength] = '\0';
        if (i > 0)
        {
            data += ',';
            widths += ',';
            names += kNameSeparator;
            properties += ',';
        }
        char number[64];
        std::snprintf(number, sizeof(number), "%i", static_cast<int>(item.lParam));
        data += number;
        std::snprintf(number, sizeof(number), "%i", item.cxy);
        widths += number;
        names += title;
        // Semicolons inside the group leave the comma free to separate groups, as in
        // {1;0;300},{0;20;20}, which lets InitHeaderCtrl split this list like the others.
        std::snprintf(number, sizeof(number), "{%i;%i;%i}", m_pHeader->IsColumnMovable(column),
                      m_pHeader->GetColumnMinWidth(column), m_pHeader->GetColumnMaxWidth(column));
        properties += number;
    }
    names += kQuote;
    // Assigned together after the walk, so the four strings describe the same set of columns.
    m_strColData = data;
    m_strColWidths = widths;
    m_strColNames = names;
    m_strColProps = properties;
    return true;
}

// Answers 1 when the header has been set up, 0 when there is no control or header window or when
// the host ended the work from a notification. After 0 the caller has to check that the view still
// exists before touching it.
int CQN_QNTLCView::InitHeaderCtrl()
{
    if (!m_pTLC || !m_pHeader || !m_pHeader->GetSafeHwnd())
        return 0;
    m_pTLC->SetLayoutProperties(&m_Layout);
    // The header tells its listeners of every column inserted, changed and deleted.
    const CHostWatch watch(*this);

    // The names start behind their opening quote.
    size_t dataAt = 0, widthAt = 0, nameAt = 1, propsAt = 0;
    int column = 0;
    bool more = true;
    while (more)
    {
        // The shortest of data, widths and names decides the number of columns. With any of them
        // empty no column is applied, and the loop further down deletes those the header has.
        if (dataAt >= m_strColData.size() || widthAt >= m_strColWidths.size() || nameAt >= m_strColNames.size())
            break;
        std::string data, width, name, props;
        // Each list ends at its own separator; the column without one in any list is the last.
        more = NextEntry(m_strColData, dataAt, ",", 0, data);
        // The call stands before the && so that width and title of the last column are still read
        // when an earlier list has already ended.
        more = NextEntry(m_strColWidths, widthAt, ",", 0, width) && more;
        // The loop test has proved the string non-empty, so back() is valid. One character is
        // dropped at the end only if it is the closing quote.
        more = NextEntry(m_strColNames, nameAt, kNameSeparator, m_strColNames.back() == kQuote ? 1 : 0, name) && more;
        // Property groups are optional: a list that is missing or too short doesn't end the walk,
        // and the columns without a group get the defaults of ApplyHeaderColumn.
        if (propsAt < m_strColProps.size())
            NextEntry(m_strColProps, propsAt, ",", 0, props);
        if (!ApplyHeaderColumn(column, std::atol(data.c_str()), std::atol(width.c_str()), name, props))
            return 0;
        ++column;
    }
    // From the last item down, so that a deletion doesn't shift the index of an item still to be
    // deleted.
    for (int extra = m_pHeader->GetItemCount() - 1; extra >= column; --extra)
    {
        m_pHeader->DeleteItem(extra);
        if (!watch.GoesOn())
            return 0;
    }
    // The strings list the columns in display order and the items now hold them in that order.
    std::vector<int> order(static_cast<size_t>(column));
    // Three columns give 0, 1, 2, which undoes an order left by earlier dragging.
    for (int i = 0; i < column; ++i)
        order[static_cast<size_t>(i)] = i;
    if (column > 0)
        m_pHeader->SetOrderArray(column, order.data());

    if (m_pTLC->GetSafeHwnd())
    {
        // The header rectangle is moved by the corner of the main frame: a header at 10,30 in a
        // frame at 10,10 is repainted at 0,20.
        RECT area = m_rcHeader;
        ::OffsetRect(&area, -m_rcMainFrame.left, -m_rcMainFrame.top);
        m_pTLC->InvalidateRect(&area, TRUE);
    }
    // A state that SetHeaderItemState had to keep back for want of a header is applied once here;
    // -1 means none is waiting.
    if (m_nPendingHeaderIndex != -1)
    {
        m_pHeader->SetColumnState(m_nPendingHeaderIndex, m_nPendingHeaderState, m_nPendingHeaderAllState);
        m_nPendingHeaderIndex = -1;
    }
    return 1;
}

// Brings one header item to the given data, width and title, inserting it if needed, then sets its
// limits and mobility. The answer is false when the host ended the work during a notification; the
// caller must then stop at once.
CQNGoesOn CQN_QNTLCView::ApplyHeaderColumn(int column, long data, long width, const std::string& name,
                                           const std::string& props)
{
    const CHostWatch watch(*this);
    char title[kTitleLength + 1] = {};
    HDITEMA item = {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
    item.pszText = title;
    item.cchTextMax = sizeof(title);
    const bool exists = column < m_pHeader->GetItemCount() && m_pHeader->GetItem(column, &item);
    UINT changed = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
    if (exists)
    {
        // Only differing fields are sent, so applying unchanged strings again causes no SetItem
        // call. The title read back is at most 255 characters, so a longer name counts as changed
        // each time.
        changed = 0;
        if (item.cxy != width)
            changed |= HDI_WIDTH;
        if (name != title)
            changed |= HDI_TEXT;
        if (static_cast<long>(item.lParam) != data)
            changed |= HDI_LPARAM;
    }
    if (changed)
    {
        HDITEMA update = {};
        update.pszText = const_cast<char*>(name.c_str());
        update.cchTextMax = static_cast<int>(name.size() + 1);
        update.cxy = static_cast<int>(width);
        update.lParam = static_cast<LPARAM>(data);
        if (exists)
        {
            // Limits of the column's previous use must not hold the new width back.
            m_pHeader->SetColumnWidthLimits(column, 0, kNoMaximum);
        }
        else
        {
            // A new item starts with its title alone; the SetItem call that follows brings width
            // and data as well, because changed still holds all three bits.
            update.mask = HDI_TEXT;
            m_pHeader->InsertItem(column, &update);
            if (!watch.GoesOn())
                return false;
        }
        update.mask = changed;
        m_pHeader->SetItem(column, &update);
        if (!watch.GoesOn())
            return false;
    }
    // Defaults for a column without a valid group: the first two cannot be moved, and the first is
    // fixed at its width. A first column 20 wide gets the limits 20 to 20.
    int movable = column >= 2 ? 1 : 0;
    int minimum = column == 0 ? static_cast<int>(width) : 0;
    int maximum = column == 0 ? static_cast<int>(width) : kNoMaximum;
    int flag = 0, low = 0, high = 0;
    if (std::sscanf(props.c_str(), "{%i;%i;%i}", &flag, &low, &high) == 3)
    {
        movable = flag;
        // The limits are widened to take in the width: {1;50;200} with a width of 30 gives 30 to
        // 200, and with a width of 250 gives 50 to 250.
        minimum = low > width ? static_cast<int>(width) : low;
        maximum = high < width ? static_cast<int>(width) : high;
    }
    m_pHeader->SetColumnWidthLimits(column, minimum, maximum);
    m_pHeader->SetColumnMovable(column, movable);
    return true;
}

// The strings are taken from the header first; without a header window the caller gets those last
// stored. A null pointer skips that string.
void CQN_QNTLCView::GetHeaderControlStrings(std::string* data, std::string* widths, std::string* names,
                                            std::string* properties)
{
    SaveHeaderControlSizeAndOrder();
    if (data)
        *data = m_strColData;
    if (widths)
        *widths = m_strColWidths;
    if (names)
        *names = m_strColNames;
    if (properties)
        *properties = m_strColProps;
}

// The property groups of an earlier call stay in force and are matched to the new columns by
// position.
void CQN_QNTLCView::SetHeaderControlStrings(const char* data, const char* widths, const char* names)
{
    static_cast<void>(ChangeHeaderStrings(data, widths, names)); // the host's own call
}

// The answer tells whether the view still exists, not whether the header was set up. Without a
// header window the strings just wait in the members until InitHeaderCtrl runs again. A null
// string counts as empty, which removes the columns.
CQNGoesOn CQN_QNTLCView::ChangeHeaderStrings(const char* data, const char* widths, const char* names)
{
    m_strColData = data ? data : "";
    m_strColWidths = widths ? widths : "";
    m_strColNames = names ? names : "";
    // The header tells its listeners of the columns set up.
    const CQNLifeToken::Watch alive(*this);
    InitHeaderCtrl();
    return alive.GoesOn();
}

void CQN_QNTLCView::SetHeaderControlStrings(const char* data, const char* widths, const char* names,
                                            const char* properties)
{
    // Set before the call below, because that call already runs InitHeaderCtrl, which reads the
    // groups.
    m_strColProps = properties ? properties : "";
    SetHeaderControlStrings(data, widths, names);
}

// Fetches the values through the given function and answers whether titles were found. The keys
// are composed before anything is cleared, so a prefix that is too long leaves the strings as they
// were.
bool CQN_QNTLCView::ReadHeaderStrings(const std::function<std::string(const char*)>& read, const char* prefix)
{
    std::string keys[eKeyCount];
    if (!ComposeKeys(prefix, keys))
        return false;
    // Cleared first, so that a missing key cannot leave a value of the former column set beside
    // new ones.
    m_strColData.clear();
    m_strColWidths.clear();
    m_strColNames.clear();
    m_strColProps.clear();
    std::string value = read(keys[eKeyData].c_str());
    if (!value.empty())
        m_strColData = value;
    value = read(keys[eKeyWidths].c_str());
    if (!value.empty())
        m_strColWidths = value;
    bool result = false;
    value = read(keys[eKeyNames].c_str());
    if (!value.empty())
    {
        m_strColNames = QuoteNames(value);
        result = true;
    }
    else
    {
        value = read(keys[eKeyStringRes].c_str());
        if (!value.empty())
            m_strColNames = NamesFromStringIds(value);
        // Two characters are just the outer quotes, hence no title at all; the single id 0 gives a
        // quoted blank, three characters, and counts.
        result = m_strColNames.size() > 2;
    }
    value = read(keys[eKeyProps].c_str());
    if (!value.empty())
        m_strColProps = value;
    return result;
}

bool CQN_QNTLCView::GetHeaderCtrlFromIni(CQNIniFileReader* reader, const char* section, const char* prefix)
{
    if (!reader || !section || !*section || !reader->IsLoaded())
        return false;
    const bool result = ReadHeaderStrings(
        [&](const char* key) {
            QnOSAL::QnString value;
            reader->GetLongString(section, key, "", &value);
            return std::string(static_cast<const char*>(value));
        },
        prefix);
    // Without titles the header keeps its present columns, although the strings have already been
    // replaced. Afterwards only the local result is used, since the notifications may have ended
    // the view.
    if (result)
        InitHeaderCtrl();
    return result;
}

bool CQN_QNTLCView::GetHeaderCtrlFromIni(const char* iniPath, const char* section, const char* prefix)
{
    if (!iniPath || !*iniPath || !section || !*section)
        return false;
    // Checked here as well as in ReadHeaderStrings, because InitHeaderCtrl runs below whatever
    // that answers; a prefix that is too long must not reach it.
    std::string keys[eKeyCount];
    if (!ComposeKeys(prefix, keys))
        return false;
    const bool result = ReadHeaderStrings(
        [&](const char* key) {
            std::vector<char> value(kPrivateProfileBuffer, '\0');
            ::GetPrivateProfileStringA(section, key, "", value.data(), kPrivateProfileBuffer, iniPath);
            return std::string(value.data());
        },
        prefix);
    // Runs without titles too: if neither ColNames nor ColStringRes has a value, the names string
    // is empty and the header loses its columns.
    InitHeaderCtrl();
    return result;
}

bool CQN_QNTLCView::WriteHeaderCtrlToIni(CQNIniFileReader* reader, const char* section, const char* prefix)
{
    std::string keys[eKeyCount];
    if (!reader || !section || !*section || !reader->IsLoaded() || !ComposeKeys(prefix, keys))
        return false;
    if (!SaveHeaderControlSizeAndOrder())
        return false;
    // The writes stop at the first that fails, so keys before it have already been stored when the
    // answer is false.
    const bool written = reader->WriteProfileString(section, keys[eKeyData].c_str(), m_strColData.c_str()) &&
                         reader->WriteProfileString(section, keys[eKeyWidths].c_str(), m_strColWidths.c_str()) &&
                         reader->WriteProfileString(section, keys[eKeyNames].c_str(), m_strColNames.c_str()) &&
                         reader->WriteProfileString(section, keys[eKeyProps].c_str(), m_strColProps.c_str());
    return written;
}

bool CQN_QNTLCView::WriteHeaderCtrlToIni(const char* iniPath, const char* section, const char* prefix)
{
    std::string keys[eKeyCount];
    if (!iniPath || !*iniPath || !section || !*section || !ComposeKeys(prefix, keys))
        return false;
    if (!SaveHeaderControlSizeAndOrder())
        return false;
    const bool written =
        ::WritePrivateProfileStringA(section, keys[eKeyData].c_str(), m_strColData.c_str(), iniPath) &&
        ::WritePrivateProfileStringA(section, keys[eKeyWidths].c_str(), m_strColWidths.c_str(), iniPath) &&
        ::WritePrivateProfileStringA(section, keys[eKeyNames].c_str(), m_strColNames.c_str(), iniPath) &&
        ::WritePrivateProfileStringA(section, keys[eKeyProps].c_str(), m_strColProps.c_str(), iniPath);
    return written;
}

// The answer is the index given at insertion. Saving and applying the strings then renumbers the
// items in display order, so in a header with moved columns the new one may end up at another
// index.
int CQN_QNTLCView::InsertHeaderCtrlItem(int index, HD_ITEMA* item)
{
    if (!m_pHeader || !m_pHeader->GetSafeHwnd() || !item)
        return -1;
    // The header tells its listeners of the column, which may take the view away.
    const CHostWatch watch(*this);
    const int result = m_pHeader->InsertItem(index, item);
    if (!watch.GoesOn())
        return result;
    SaveHeaderControlSizeAndOrder();
    InitHeaderCtrl();
    if (watch.GoesOn())
        RelayoutControl();
    return result;
}

// The stored strings still list the deleted column until SaveHeaderControlSizeAndOrder runs;
// reading or writing them through the view does that first.
int CQN_QNTLCView::DeleteHeaderCtrlItem(int index)
{
    if (!m_pHeader || !m_pHeader->GetSafeHwnd())
        return 0;
    const CHostWatch watch(*this);
    const int result = m_pHeader->DeleteItem(index);
    if (watch.GoesOn())
        RelayoutControl();
    return result;
}

void CQN_QNTLCView::RelayoutControl()
{
    // Setting the indent to its own value makes the control lay its rows out again.
    if (!m_pTLC)
        return;
    m_pTLC->SetIndent(m_pTLC->GetIndent());
    RepaintControl();
}

int CQN_QNTLCView::GetHeaderCtrlItem(int index, HD_ITEMA* item)
{
    if (!m_pHeader || !m_pHeader->GetSafeHwnd() || !item)
        return 0;
    return m_pHeader->GetItem(index, item);
}

// The answer is 0 in each case and tells nothing about success.
int CQN_QNTLCView::SetHeaderCtrlItem(int index, HD_ITEMA* item)
{
    if (m_pHeader && m_pHeader->GetSafeHwnd() && item)
    {
        const CHostWatch watch(*this);
        m_pHeader->SetItem(index, item);
        if (watch.GoesOn())
            RepaintControl();
    }
    return 0;
}

int CQN_QNTLCView::GetNumOfHeaderCtrlItems()
{
    return m_pHeader && m_pHeader->GetSafeHwnd() ? m_pHeader->GetItemCount() : 0;
}

int CQN_QNTLCView::GetHeaderItemRect(int index, RECT* rect)
{
    if (!m_pHeader || !m_pHeader->GetSafeHwnd() || !rect)
        return 0;
    return m_pHeader->GetItemRect(index, rect);
}

// Without a header just one request is kept: a second call replaces the first, and InitHeaderCtrl
// applies what is left.
void CQN_QNTLCView::SetHeaderItemState(int index, UINT state, int stateForAll)
{
    if (!m_pTLC)
        return;
    if (CHeadCtrlBase* header = m_pTLC->GetHeaderCtrl())
    {
        header->SetColumnState(index, state, stateForAll);
        return;
    }
    m_nPendingHeaderIndex = index;
    m_nPendingHeaderState = state;
    m_nPendingHeaderAllState = stateForAll;
}

bool CQN_QNTLCView::BreakStringIntoLongArray(long* out, int count, const char* text)
{
    if (!out || count <= 0 || !text)
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = 0;
    int stored = 0;
    const char* cursor = text;
    while (stored < count)
    {
        const char* comma = std::strchr(cursor, ',');
        if (!comma)
            break;
        out[stored++] = std::atol(cursor);
        cursor = comma + 1;
    }
    // Text behind the last wanted number is refused: 1,2,3,4 for three places answers false, with
    // 1, 2 and 3 already stored.
    if (stored == count && *cursor != '\0')
        return false;
    // Places without a number are marked -1: the text 5, for four places gives 5, -1, -1, -1.
    if (stored < count - 1)
    {
        for (int i = stored; i < count; ++i)
            out[i] = -1;
    }
    return true;
}
