/*
 * Keeps a row's name and comment and gives the default answer of each overridable operation. The
 * drawing and colour hooks answer 0, which leaves that work to the caller. DrawColumn gets its
 * text through the copying GetColumnString, which asks the pointer form; that one answers null
 * here, so nothing is drawn until a derived class supplies a text. Messages leave through the
 * parent window and the message number shared by the whole class.
 */
#include "QN_QNTLCViewItem.h"

#include <cstring>

UINT CQN_QNTLCViewItem::m_nViewItemMsgID = 0;
int CQN_QNTLCViewItem::m_ColumnInterspace = 3;

CQN_QNTLCViewItem::CQN_QNTLCViewItem()
    : m_pElement(nullptr), m_nIconOffset(0), m_nTextOffset(0), m_rcText{0, 0, 0, 0}, m_hParent(nullptr)
{
}

CQN_QNTLCViewItem::CQN_QNTLCViewItem(const char* name, const char* comment) : CQN_QNTLCViewItem()
{
    if (name)
        m_strName = name;
    SetItemComment(comment);
}

CQN_QNTLCViewItem::CQN_QNTLCViewItem(const CQN_QNTLCViewItem& other) = default;
CQN_QNTLCViewItem& CQN_QNTLCViewItem::operator=(const CQN_QNTLCViewItem& other) = default;

CQN_QNTLCViewItem::~CQN_QNTLCViewItem() = default;

CString CQN_QNTLCViewItem::GetItemName()
{
    return m_strName;
}

void CQN_QNTLCViewItem::SetItemName(const char* name)
{
    m_strName = name ? name : "";
}

UINT CQN_QNTLCViewItem::GetNameFormat()
{
    return DT_END_ELLIPSIS;
}

CString CQN_QNTLCViewItem::GetItemComment()
{
    return m_strComment;
}

void CQN_QNTLCViewItem::SetItemComment(const char* comment)
{
    m_strComment = comment ? comment : "";
}

int CQN_QNTLCViewItem::DrawThumbnail(CDC*, int, int, int, int, int, RECT*)
{
    return 0;
}

int CQN_QNTLCViewItem::DrawTextA(CDC*, const char*, RECT*, UINT)
{
    return 0;
}

int CQN_QNTLCViewItem::DrawFinished(CDC*, const RECT*, int)
{
    return 0;
}

int CQN_QNTLCViewItem::SelectWhileFullscreen()
{
    return 1;
}

SIZE CQN_QNTLCViewItem::GetPreferredThumbnailSize()
{
    return SIZE{16, 16};
}

int CQN_QNTLCViewItem::GetColumnString(int column, char* buffer, int size)
{
    const char* text = GetColumnString(column);
    if (!text || !buffer || size <= 0)
        return 0;
    const size_t room = static_cast<size_t>(size) - 1;
    // The search stops at the room left, so a source without a terminator in that range is not
    // read further: ten characters into a buffer of 4 give three and the terminator.
    const size_t length = strnlen(text, room);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return 1;
}

// Overriding this form is enough for both, since the copying form and DrawColumn reach the text
// through it.
const char* CQN_QNTLCViewItem::GetColumnString(int)
{
    return nullptr;
}

UINT CQN_QNTLCViewItem::GetColumnFormatFlag(int)
{
    return 0;
}

int CQN_QNTLCViewItem::CanExpand()
{
    return 1;
}

// Passes the question on, so a class that overrides just the plain form still answers here; the
// checked value stays as given.
int CQN_QNTLCViewItem::HasCheckbox(int&)
{
    return HasCheckbox();
}

int CQN_QNTLCViewItem::HasCheckbox()
{
    return 1;
}

int CQN_QNTLCViewItem::DrawColumn(CDC* dc, const RECT* rect, int column)
{
    if (!dc || !rect)
        return 0;
    // Column texts are drawn up to 259 characters.
    char text[260];
    if (!GetColumnString(column, text, static_cast<int>(sizeof(text))) || text[0] == '\0')
        return 0;
    RECT cell = *rect;
    cell.left += m_ColumnInterspace;
    cell.right -= m_ColumnInterspace;
    // The format comes from a derived class: DT_MODIFYSTRING would let DrawText write into the text.
    const UINT format = (GetColumnFormatFlag(column) | DT_NOPREFIX) & ~static_cast<UINT>(DT_MODIFYSTRING);
    dc->DrawText(text, -1, &cell, format);
    return 1;
}

int CQN_QNTLCViewItem::GetTextColor(COLORREF*)
{
    return 0;
}

int CQN_QNTLCViewItem::ColumnBGColor(COLORREF&, int)
{
    return 0;
}

LRESULT CQN_QNTLCViewItem::SendParentMsg(WPARAM wParam, LPARAM lParam)
{
    if (m_nViewItemMsgID == 0 || !m_hParent)
        return 0;
    return ::SendMessage(m_hParent, m_nViewItemMsgID, wParam, lParam);
}

BOOL CQN_QNTLCViewItem::PostParentMsg(WPARAM wParam, LPARAM lParam)
{
    if (m_nViewItemMsgID == 0 || !m_hParent)
        return FALSE;
    return ::PostMessage(m_hParent, m_nViewItemMsgID, wParam, lParam);
}

bool CQN_QNTLCViewItem::CanEditText()
{
    return true;
}
