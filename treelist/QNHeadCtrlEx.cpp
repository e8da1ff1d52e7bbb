/*
 * Runs a platform header whose columns are painted into the parent's picture: its own paint
 * message only invalidates the parent's area, and DrawHeader then draws each column through
 * DrawItem and DrawColumnBackground. Movable flags, width limits and picture rows are kept by
 * column index beside the platform's items, so the insert and delete handlers adjust or report
 * them. Listeners hear of inserted and deleted columns at once, while changes and clicks are
 * collected in m_heldNotices until WindowProc has finished the outermost message. Since a listener
 * or the parent may destroy the header, a life check comes before members are used again after
 * such calls.
 */
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "QNHeadCtrlEx.h"

#include <algorithm>
#include <cstring>

#include "QNLocaleSupport.h"
#include "detail/GdiHandles.h"
#include "detail/TreeListModule.h"

using qnlibs::graphics::detail::CMemoryDC;

namespace
{
// The upper limit of a column that was given none. Columns without a record report it too, so
// OnBeginTrack lets them be resized.
constexpr int kNoMaximum = 9999999;
// A host's or a skin file's format may carry DT_MODIFYSTRING, with which DrawText writes into the
// text it draws.
constexpr UINT kSafeFormatMask = ~UINT(DT_MODIFYSTRING);

// The item of a header notification: the A and W forms share the layout up to the item record.
const NMHEADERA* AsHeader(NMHDR* header)
{
    // The handlers read only the item index, the button and, through pitem, the mask and width;
    // these lie at the same place in both forms.
    return reinterpret_cast<const NMHEADERA*>(header);
}
} // namespace

// --- Listeners ---------------------------------------------------------------------------------

CQNGoesOn CHeadCtrlBaseListenerAccu::NotifyColumnInserted(CQN_Sender* sender, int column)
{
    // Listeners cannot stop the round. The caller has to look at the answer before it touches the
    // header again, because a listener may have destroyed it.
    return ForEachListener<IQNHeadCtrlListener>(~0L, [&](IQNHeadCtrlListener* listener) {
        listener->qnhcColumnInserted(sender, column);
        return true;
    });
}

CQNGoesOn CHeadCtrlBaseListenerAccu::NotifyColumnDeleted(CQN_Sender* sender, int column)
{
    return ForEachListener<IQNHeadCtrlListener>(~0L, [&](IQNHeadCtrlListener* listener) {
        listener->qnhcColumnDeleted(sender, column);
        return true;
    });
}

CQNGoesOn CHeadCtrlBaseListenerAccu::NotifyColumnChanged(CQN_Sender* sender, int column, int button)
{
    return ForEachListener<IQNHeadCtrlListener>(~0L, [&](IQNHeadCtrlListener* listener) {
        listener->qnhcColumnChanged(sender, column, button);
        return true;
    });
}

// --- Construction ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHeadCtrlEx, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(HDM_INSERTITEMA, &CHeadCtrlEx::OnInsertItem)
    ON_MESSAGE(HDM_INSERTITEMW, &CHeadCtrlEx::OnInsertItem)
    ON_MESSAGE(HDM_DELETEITEM, &CHeadCtrlEx::OnDeleteItem)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINDRAG, &CHeadCtrlEx::OnBeginDrag)
    ON_NOTIFY_REFLECT_EX(HDN_ENDDRAG, &CHeadCtrlEx::OnEndDrag)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, &CHeadCtrlEx::OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, &CHeadCtrlEx::OnBeginTrack)
    ON_NOTIFY_REFLECT_EX(HDN_TRACKA, &CHeadCtrlEx::OnTrack)
    ON_NOTIFY_REFLECT_EX(HDN_TRACKW, &CHeadCtrlEx::OnTrack)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDA, &CHeadCtrlEx::OnItemChanged)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDW, &CHeadCtrlEx::OnItemChanged)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCLICKA, &CHeadCtrlEx::OnItemClick)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCLICKW, &CHeadCtrlEx::OnItemClick)
END_MESSAGE_MAP()

CHeadCtrlEx::CHeadCtrlEx()
    : m_pFont(MakeDefaultFont()), m_nSkinWidth(0), m_nSkinHeight(0), m_nLeftWidth(0), m_nRightWidth(0), m_nRows(1),
      m_uTextFormat(DT_SINGLELINE), m_bFillRemainder(0), m_bBuiltInLook(0), m_nHotColumn(-1), m_nHotRow(-1),
      m_nPressedColumn(-1), m_nPressedRow(-1), m_nTotalWidth(-1), m_crDivider(0xFFFFFF), m_crBottomLine(0xFFFFFF),
      m_crText(0xFFFF), m_crShadow(0x646464), m_bShadow(1), m_nSpareValue(100)
{
}

CHeadCtrlEx::~CHeadCtrlEx()
{
    // The window goes while this class's members and handlers still exist, since destroying it
    // sends messages that arrive here.
    if (m_hWnd)
        DestroyWindow();
}

std::unique_ptr<CFont> CHeadCtrlEx::MakeDefaultFont()
{
    LOGFONTA font = {};
    // A positive height asks for the height of the character cell, not of the characters alone.
    font.lfHeight = 16;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FF_SWISS;
    std::strcpy(font.lfFaceName, "Arial");
    // The record passes through the locale support before the font is created from it, so that its
    // changes take effect.
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
    std::unique_ptr<CFont> made(new CFont);
    made->CreateFontIndirect(&font);
    return made;
}

// --- Attributes --------------------------------------------------------------------------------

int CHeadCtrlEx::SetHeaderFont(CFont* font)
{
    // The header takes ownership: the font must come from new, and the caller must not delete it
    // afterwards. Null is refused with 0 and leaves the current font.
    if (!font)
        return 0;
    // Resetting the pointer to the font it already holds would delete that font and keep a
    // dangling pointer.
    if (font != m_pFont.get())
        m_pFont.reset(font);
    return 1;
}

int CHeadCtrlEx::GetTotalWidth()
{
    // A negative total means that it has to be added up again; otherwise the stored sum is
    // returned without asking the platform.
    if (m_nTotalWidth < 0)
    {
        int total = 0;
        const int count = m_hWnd ? GetItemCount() : 0;
        for (int column = 0; column < count; ++column)
        {
            HDITEMA item = {};
            item.mask = HDI_WIDTH;
            if (GetItem(column, &item))
                total += item.cxy;
        }
        // Without a window the answer is 0 and is not stored, so the first call after creation
        // counts the real columns.
        if (!m_hWnd)
            return total;
        m_nTotalWidth = total;
    }
    return m_nTotalWidth;
}

void CHeadCtrlEx::SetTextFormat(UINT format)
{
    m_uTextFormat = format;
}

UINT CHeadCtrlEx::GetTextFormat()
{
    return m_uTextFormat;
}

void CHeadCtrlEx::SetTextShadow(int shadow)
{
    m_bShadow = shadow;
}

void CHeadCtrlEx::SetShadowColor(COLORREF color)
{
    m_crShadow = color;
}

COLORREF CHeadCtrlEx::GetShadowColor()
{
    return m_crShadow;
}

void CHeadCtrlEx::SetFillRemainder(int fill)
{
    m_bFillRemainder = fill;
}

void CHeadCtrlEx::SetHotImageRow(int row)
{
    m_nHotRow = row;
}

void CHeadCtrlEx::SetPressedImageRow(int row)
{
    m_nPressedRow = row;
}

const CHeadCtrlEx::SColumn* CHeadCtrlEx::Column(int column) const
{
    // The records can be fewer than the platform's columns, for example while listeners hear of an
    // insertion. The setters return 0 on the null given here, and the getters return their
    // defaults.
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return nullptr;
    return &m_columns[static_cast<size_t>(column)];
}

int CHeadCtrlEx::SetColumnWidthLimits(int column, int minimum, int maximum)
{
    if (!Column(column))
        return 0;
    // The limits are only stored. The present width is brought into them at the next reported
    // change, by ClampWidth, or while the user drags the divider, by OnTrack.
    m_columns[static_cast<size_t>(column)].minimum = minimum;
    m_columns[static_cast<size_t>(column)].maximum = maximum;
    return 1;
}

int CHeadCtrlEx::GetColumnMinWidth(int column)
{
    const SColumn* record = Column(column);
    return record ? record->minimum : 0;
}

int CHeadCtrlEx::GetColumnMaxWidth(int column)
{
    const SColumn* record = Column(column);
    return record ? record->maximum : kNoMaximum;
}

int CHeadCtrlEx::SetColumnMovable(int column, int movable)
{
    if (!Column(column))
        return 0;
    m_columns[static_cast<size_t>(column)].movable = movable;
    return 1;
}

int CHeadCtrlEx::IsColumnMovable(int column)
{
    const SColumn* record = Column(column);
    return record ? record->movable : 0;
}

void CHeadCtrlEx::SetColumnState(int column, UINT state, int stateForAll)
{
    const int count = m_hWnd ? GetItemCount() : 0;
    // A negative column passes, so that a call with -1 can set the row for all columns alone.
    if (column >= count)
        return;
    // The list gets its size here, not when columns are inserted; added entries start with picture
    // row 0.
    m_states.resize(static_cast<size_t>(count), 0);
    // The single column below is still set after this. Column 2 with state 1 and stateForAll 0
    // therefore clears every mark and then marks column 2.
    if (stateForAll >= 0)
    {
        std::fill(m_states.begin(), m_states.end(), static_cast<UINT>(stateForAll));
        InvalidateInParent();
    }
    if (column >= 0 && m_states[static_cast<size_t>(column)] != state)
    {
        m_states[static_cast<size_t>(column)] = state;
        InvalidateInParent();
    }
}

// --- Skin --------------------------------------------------------------------------------------

void CHeadCtrlEx::SetSkinBitmap(const BITMAPINFO* info, const void* bits, int leftWidth, int rightWidth, int rows)
{
    if (rows <= 0)
        return;
    if (!info || !bits)
    {
        // The built-in look needs no picture, but DrawItem still uses its sides as text margins
        // and its three rows as the range of column states.
        m_skin.DeleteObject();
        m_nSkinWidth = m_nSkinHeight = 0;
        m_bBuiltInLook = 1;
        m_nLeftWidth = m_nRightWidth = 2;
        m_nRows = 3;
        return;
    }
    const int width = info->bmiHeader.biWidth;
    // A top-down bitmap carries a negative height.
    const int height = std::abs(static_cast<int>(info->bmiHeader.biHeight));
    // The sum is made in 64 bits so that large sides cannot overflow. At least one middle column
    // must remain to be stretched: a width of 10 refuses sides of 5 and 5 but takes 5 and 4.
    if (width <= 0 || height <= 0 || leftWidth < 0 || rightWidth < 0 ||
        static_cast<long long>(leftWidth) + rightWidth >= width)
        return;
    // A 24-bit top-down copy, drawn with plain blits.
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    header.bmiHeader.biCompression = BI_RGB;
    void* copyBits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &copyBits, nullptr, 0);
    if (!section)
        return;
    CBitmap copy;
    copy.Attach(section);
    CMemoryDC dc(nullptr);
    {
        // The inner scope ends the selection before the copy is kept, since a bitmap can be
        // selected into only one device context at a time and DrawColumnBackground selects it
        // again.
        CSelectObject selected(dc.get(), section);
        ::SetStretchBltMode(dc.get(), COLORONCOLOR);
        ::StretchDIBits(dc.get(), 0, 0, width, height, 0, 0, width, height, bits, info, DIB_RGB_COLORS, SRCCOPY);
    }
    ::GdiFlush();
    // The old picture goes only now, so the returns above for wrong sizes or a failed section
    // leave the present skin in use.
    m_skin.DeleteObject();
    m_skin.Attach(copy.Detach());
    m_nSkinWidth = width;
    m_nSkinHeight = height;
    m_nLeftWidth = leftWidth;
    m_nRightWidth = rightWidth;
    m_nRows = rows;
    m_bBuiltInLook = 0;
}

void CHeadCtrlEx::LoadSkinBitmap(UINT bitmapId, int leftWidth, int rightWidth, int rows)
{
    HANDLE image = ::LoadImageA(qnlibs::treelist::TreeListModule(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0,
                                LR_CREATEDIBSECTION);
    if (!image)
        return;
    CBitmap loaded;
    // Attached at once, so that the loaded bitmap is freed on each way out.
    loaded.Attach(static_cast<HBITMAP>(image));
    BITMAP described = {};
    if (!loaded.GetBitmap(&described) || described.bmWidth <= 0 || described.bmHeight <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = described.bmWidth;
    info.bmiHeader.biHeight = described.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of a bitmap are padded to a multiple of four bytes: a width of 5 takes 15 bytes and is
    // stored in 16.
    const size_t stride = (static_cast<size_t>(described.bmWidth) * 3 + 3) & ~size_t(3);
    std::vector<BYTE> bits(stride * static_cast<size_t>(described.bmHeight));
    CMemoryDC dc(nullptr);
    if (!::GetDIBits(dc.get(), static_cast<HBITMAP>(loaded.GetSafeHandle()), 0, static_cast<UINT>(described.bmHeight),
                     bits.data(), &info, DIB_RGB_COLORS))
        return;
    // The same record describes the bits for reading and for copying, so the row order carries
    // over. SetSkinBitmap makes its own copy, and the local buffer may go afterwards.
    SetSkinBitmap(&info, bits.data(), leftWidth, rightWidth, rows);
}

void CHeadCtrlEx::DrawColumnBackground(CDC* dc, const RECT& rect, int row)
{
    if (!dc)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (m_skin.GetSafeHandle())
    {
        // The picture holds its rows one below the other. A height of 60 with 3 rows gives 20
        // each, so row 2 starts at 40; a row outside the range is moved to the nearest one.
        const int rowHeight = m_nSkinHeight / std::max(1, m_nRows);
        const int top = std::clamp(row, 0, std::max(0, m_nRows - 1)) * rowHeight;
        CMemoryDC source(dc->GetSafeHdc());
        CSelectObject selected(source.get(), m_skin.GetSafeHandle());
        const HDC target = dc->GetSafeHdc();
        // The context belongs to the caller, so its stretch mode is put back after drawing.
        const int oldMode = ::SetStretchBltMode(target, COLORONCOLOR);
        const int left = m_nLeftWidth;
        const int right = m_nRightWidth;
        // At least 1, because SetSkinBitmap refuses sides that use up the whole width.
        const int middle = m_nSkinWidth - left - right;
        // The sides keep their width and are stretched only in height; the middle takes up the
        // rest of the column.
        if (width > left + right)
        {
            ::StretchBlt(target, rect.left, rect.top, left, height, source.get(), 0, top, left, rowHeight, SRCCOPY);
            ::StretchBlt(target, rect.right - right, rect.top, right, height, source.get(), m_nSkinWidth - right, top,
                         right, rowHeight, SRCCOPY);
            ::StretchBlt(target, rect.left + left, rect.top, width - left - right, height, source.get(), left, top,
                         middle, rowHeight, SRCCOPY);
        }
        else if (left + right > 0)
        {
            // Too narrow for both sides: each keeps its share of the width, unscaled.
            const int leftPart = left * width / (left + right);
            // With sides of 6 and 4 and a column 5 wide, the left side gets 3 pixels and the right
            // one 2. The right part is taken from the picture's outer edge.
            const int rightPart = right * width / (left + right);
            ::BitBlt(target, rect.left, rect.top, leftPart, std::min(height, rowHeight), source.get(), 0, top, SRCCOPY);
            ::BitBlt(target, rect.right - rightPart, rect.top, rightPart, std::min(height, rowHeight), source.get(),
                     m_nSkinWidth - rightPart, top, SRCCOPY);
        }
        ::SetStretchBltMode(target, oldMode);
        return;
    }
    if (m_bBuiltInLook)
    {
        // Every row looks the same here; DrawItem shows rows 1 and 2 with a triangle instead.
        dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
        RECT edge = rect;
        ::DrawEdge(dc->GetSafeHdc(), &edge, EDGE_RAISED, BF_RECT);
        return;
    }
    // With neither a picture nor the built-in look, only the divider and the bottom line are drawn
    // and the rest of the target stays as it was.
    dc->FillSolidRect(rect.right - 1, rect.top, 1, height, m_crDivider);
    dc->FillSolidRect(rect.left, rect.bottom - 1, width, 1, m_crBottomLine);
}

// --- Drawing -----------------------------------------------------------------------------------

void CHeadCtrlEx::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || !m_hWnd)
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int column = static_cast<int>(draw->itemID);
    // One byte more than the platform is told about, for the terminator. The zeroed buffer leaves
    // an empty text when the item cannot be read.
    char text[257] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    GetItem(column, &item);
    text[256] = '\0';

    int row = 0;
    // Compared as unsigned, so that a huge state ends at the last row instead of turning negative.
    // State 7 with three rows gives row 2.
    if (column >= 0 && column < static_cast<int>(m_states.size()))
        row = static_cast<int>(std::min<UINT>(m_states[static_cast<size_t>(column)], UINT(std::max(0, m_nRows - 1))));
    // While a column is pressed, no column shows the hot row. A configured row of -1 leaves the
    // column its own.
    if (m_nPressedColumn < 0)
    {
        if (column == m_nHotColumn && m_nHotRow != -1)
            row = m_nHotRow;
    }
    else if (column == m_nPressedColumn && m_nPressedRow != -1)
        row = m_nPressedRow;
    const RECT& rect = draw->rcItem;
    DrawColumnBackground(dc, rect, row);

    RECT textRect = rect;
    textRect.left += m_nLeftWidth;
    // In row 0 the text may run on over the right side of the picture; in the other rows that side
    // is kept free.
    if (row != 0)
        textRect.right -= m_nRightWidth;
    // A column this narrow shows only its background; the mark alone would need ten pixels.
    if (rect.right - rect.left < 11)
        return;
    const bool marked = m_bBuiltInLook && (row == 1 || row == 2);
    // Room for the triangle: a gap of two pixels and a base eight wide.
    if (marked)
        textRect.right -= 10;
    const UINT format = m_uTextFormat & kSafeFormatMask;
    CSelectObject font(*dc, m_pFont.get());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->GetTextColor();
    // The shadow goes first, one pixel right and down, so that the text itself lies over it.
    if (m_bShadow)
    {
        RECT shadow = textRect;
        OffsetRect(&shadow, 1, 1);
        dc->SetTextColor(m_crShadow);
        ::DrawTextA(dc->GetSafeHdc(), text, -1, &shadow, format);
    }
    dc->SetTextColor(m_crText);
    ::DrawTextA(dc->GetSafeHdc(), text, -1, &textRect, format);
    if (marked)
    {
        // DT_CALCRECT only measures, so that the triangle can follow the end of the text.
        RECT measured = textRect;
        ::DrawTextA(dc->GetSafeHdc(), text, -1, &measured, format | DT_CALCRECT);
        // Limited to the text's own right edge: for a text that is too long the triangle lies in
        // the ten pixels held back above.
        const int x = std::min(measured.right, textRect.right) + 2;
        const int middle = (measured.top + measured.bottom) / 2;
        // Since y grows downwards, row 1 has its tip below the base and points down; row 2 points
        // up.
        const int tip = row == 1 ? middle + 2 : middle - 2;
        const int base = row == 1 ? middle - 2 : middle + 2;
        POINT triangle[3] = {{x, base}, {x + 8, base}, {x + 4, tip}};
        CBrush brush(::GetSysColor(COLOR_BTNSHADOW));
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        // Declared after the brush and the pen, so these are selected out of the context before
        // they are deleted.
        CSelectObject selectedBrush(*dc, &brush);
        CSelectObject selectedPen(*dc, &pen);
        ::Polygon(dc->GetSafeHdc(), triangle, 3);
    }
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

void CHeadCtrlEx::DrawHeader(CDC* dc, POINT offset)
{
    if (!dc || !m_hWnd)
        return;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // Mouse moves stop arriving once the cursor has left the window, so the hot column is dropped
    // here, at the next drawing.
    if (::WindowFromPoint(cursor) != m_hWnd)
        m_nHotColumn = -1;
    const int count = GetItemCount();
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    // Columns are drawn in their visible order; if the platform does not give it, by index.
    if (count > 0 && !GetOrderArray(order.data(), count))
        for (int at = 0; at < count; ++at)
            order[static_cast<size_t>(at)] = at;
    int right = offset.x;
    for (int column : order)
    {
        RECT rect = {};
        if (!GetItemRect(column, &rect))
            continue;
        OffsetRect(&rect, offset.x, offset.y);
        // Taken before the visibility test, so that columns outside the clipping area still count
        // towards where the remainder starts.
        right = std::max(right, static_cast<int>(rect.right));
        if (!dc->RectVisible(&rect))
            continue;
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_HEADER;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
        draw.itemID = static_cast<UINT>(column);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = m_hWnd;
        draw.hDC = dc->GetSafeHdc();
        draw.rcItem = rect;
        DrawItem(&draw);
    }
    RECT client = {};
    GetClientRect(&client);
    OffsetRect(&client, offset.x, offset.y);
    // The area right of the last column gets row 0. A header without columns starts it at the
    // offset, so the whole width is filled.
    if (m_bFillRemainder && right < client.right)
        DrawColumnBackground(dc, RECT{right, client.top, client.right, client.bottom}, 0);
}

BOOL CHeadCtrlEx::InvalidateInParent()
{
    // Without a window or a parent there is nothing to repaint, and the answer is FALSE.
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (!parent)
        return FALSE;
    RECT rect = {};
    // The window rectangle is in screen coordinates and has to be turned into the parent's before
    // it can be invalidated there.
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    parent->InvalidateRect(&rect, TRUE);
    return TRUE;
}

// --- Window messages ---------------------------------------------------------------------------

void CHeadCtrlEx::OnPaint()
{
    InvalidateInParent();
    // The header draws nothing itself, but its update region has to be emptied, or the paint
    // message would keep coming back.
    ValidateRect(nullptr);
}

BOOL CHeadCtrlEx::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, so that the platform does not erase what the parent has
    // drawn there.
    return TRUE;
}

void CHeadCtrlEx::OnMouseMove(UINT, CPoint point)
{
    HDHITTESTINFO hit = {};
    hit.pt = point;
    HitTest(&hit);
    // A divider counts as part of its column, except the one that opens a hidden column: there, as
    // outside the items, no column is hot.
    m_nHotColumn =
        (hit.flags & HHT_ONDIVOPEN) != 0 || (hit.flags & (HHT_ONHEADER | HHT_ONDIVIDER)) == 0 ? -1 : hit.iItem;
    Default();
}

void CHeadCtrlEx::OnLButtonDown(UINT, CPoint)
{
    // The press takes the column found by the last mouse move, or -1 when that was over none; it
    // makes no hit test of its own.
    m_nPressedColumn = m_nHotColumn;
    Default();
}

void CHeadCtrlEx::OnLButtonUp(UINT, CPoint)
{
    m_nPressedColumn = -1;
    Default();
}

LRESULT CHeadCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The platform's header goes on with its own state after it reported a click, a dragged column
    // or a new width, and so does the tree list after the report reached it: a host that destroyed
    // the header in the report would have them write into freed memory. The reports wait here until
    // the outermost message of this window is handled.
    ++m_nHandling;
    // Set up before the message is handled, because the handling may delete this object.
    const CQNLifeToken::Watch watch(*this);
    const LRESULT result = CHeadCtrlBase::WindowProc(message, wParam, lParam);
    // If the object is gone, not even the counter may be touched.
    if (!watch.ObjectLives())
        return result;
    // Messages nest: a handler that calls SetItem raises the count to 2, and its return to 1 tells
    // nothing yet. Only the return to 0 releases the notices.
    if (--m_nHandling == 0 && !m_heldNotices.empty())
    {
        // If the object still exists but may not go on, the notices are dropped without being
        // told.
        if (watch.GoesOn())
            static_cast<void>(TellHeldNotices()); // the message ends here either way
        else
            m_heldNotices.clear();
    }
    return result;
}

CQNGoesOn CHeadCtrlEx::TellHeldNotices()
{
    std::vector<SHeldNotice> held;
    // The list is emptied before the first call. Changes made by a listener then collect in a
    // fresh list, to be told after their own message, and do not disturb this loop.
    held.swap(m_heldNotices);
    const CQNLifeToken::Watch watch(*this);
    CQN_Sender sender(this, GetDlgCtrlID());
    for (SHeldNotice& notice : held)
    {
        // A click goes to the parent as the notification it would have had earlier; a change goes
        // to the listeners. After either one, the rest is given up if the header may not go on.
        if (notice.click)
        {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_NOTIFY, notice.header.hdr.idFrom, reinterpret_cast<LPARAM>(&notice.header));
            if (!watch.GoesOn())
                return false;
        }
        else if (!NotifyColumnChanged(&sender, notice.column, notice.button))
            return false;
    }
    return true;
}

// The held copy is reflected back here when TellHeldNotices sends it. The count is then 0, so
// FALSE lets it through to the parent instead of holding it again.
BOOL CHeadCtrlEx::OnItemClick(NMHDR* header, LRESULT* result)
{
    // Held while the platform handles the button; the parent hears the held copy afterwards.
    if (m_nHandling == 0 || !header)
        return FALSE;
    SHeldNotice notice = {true, *AsHeader(header), 0, 0};
    // The item record belongs to the platform and is valid only during the notification, so the
    // copy must not keep the pointer.
    notice.header.pitem = nullptr;
    m_heldNotices.push_back(notice);
    *result = 0;
    // TRUE keeps the reflected notification from the parent for now.
    return TRUE;
}

void CHeadCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The parent's keyboard handling reaches the host, which may destroy the header.
    const CQNLifeToken::Watch watch(*this);
    // The parent gets the key before the platform's header does, with the message parameters put
    // together again from their parts.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
    if (watch.GoesOn())
        Default();
}

void CHeadCtrlEx::OnRButtonUp(UINT flags, CPoint point)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The parent expects the point in its own client coordinates. The platform's header does not
    // get this message.
    MapWindowPoints(parent, &point, 1);
    parent->SendMessage(WM_RBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

LRESULT CHeadCtrlEx::OnInsertItem(WPARAM, LPARAM)
{
    // The platform goes first, because only its answer tells the index the column really got. A
    // negative answer means that nothing was inserted and nothing may be recorded.
    const LRESULT index = Default();
    if (index < 0)
        return index;
    StaleTotal();
    CQN_Sender sender(this, GetDlgCtrlID());
    // Listeners are told before the record exists: for a column added at the end,
    // SetColumnWidthLimits still returns 0 during this call.
    if (!NotifyColumnInserted(&sender, static_cast<int>(index)))
        return index;
    // Cut to the number of records, so that the insertion cannot go past their end.
    const size_t at = std::min(static_cast<size_t>(index), m_columns.size());
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), SColumn{1, 0, kNoMaximum});
    // A column inserted at index 1 starts immovable; SetColumnMovable can change that later.
    if (at == 1)
        m_columns[1].movable = 0;
    return index;
}

LRESULT CHeadCtrlEx::OnDeleteItem(WPARAM wParam, LPARAM)
{
    const int index = static_cast<int>(wParam);
    // Told before the platform deletes the column, so that listeners can still ask about it. An
    // index outside the columns goes straight to the platform.
    if (index >= 0 && index < GetItemCount())
    {
        StaleTotal();
        CQN_Sender sender(this, GetDlgCtrlID());
        // When the header may not go on, neither the records nor the platform's handling are
        // touched any more.
        if (!NotifyColumnDeleted(&sender, index))
            return 0;
        if (!m_columns.empty())
            m_columns.erase(m_columns.begin() +
                            static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(index), m_columns.size() - 1)));
        // The row list may be shorter than the columns, because only SetColumnState brings it to
        // full size.
        if (index < static_cast<int>(m_states.size()))
            m_states.erase(m_states.begin() + index);
    }
    return Default();
}

// A result of TRUE refuses the drag. A column without a record counts as immovable and is refused
// too.
BOOL CHeadCtrlEx::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = IsColumnMovable(AsHeader(header)->iItem) ? FALSE : TRUE;
    return TRUE;
}

// Moves a column between two positions while immovable ones keep their places. With order 0, 1, 2,
// 3, column 1 immovable and a drag from 0 to 3, the slots are 0, 2 and 3 and the result is 2, 1,
// 3, 0. Positions outside the order, or equal ones, return it unchanged.
std::vector<int> CHeadCtrlEx::ReorderKeepingImmovable(const std::vector<int>& order, const std::vector<int>& movable,
                                                      int from, int to)
{
    std::vector<int> result = order;
    const int count = static_cast<int>(order.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return result;
    auto isMovable = [&](int position) {
        const int column = order[static_cast<size_t>(position)];
        return column >= 0 && column < static_cast<int>(movable.size()) && movable[static_cast<size_t>(column)] != 0;
    };
    // The movable positions from the target to the source, in the direction of the drag.
    std::vector<int> slots;
    const int step = from < to ? 1 : -1;
    // Both ends are included, hence the extra step in the end condition.
    for (int position = from; position != to + step; position += step)
    {
        if (isMovable(position))
            slots.push_back(position);
    }
    // The dragged column takes the last slot; every other one shifts one slot back towards the source.
    for (size_t at = 0; at + 1 < slots.size(); ++at)
        result[static_cast<size_t>(slots[at])] = order[static_cast<size_t>(slots[at + 1])];
    // Needs at least one slot, so the source has to be movable; OnEndDrag makes sure of that
    // before it calls.
    result[static_cast<size_t>(slots.back())] = order[static_cast<size_t>(from)];
    return result;
}

BOOL CHeadCtrlEx::OnEndDrag(NMHDR* header, LRESULT* result)
{
    // The platform would reorder immovable columns as well: its reordering is refused and replaced.
    *result = TRUE;
    const int dragged = AsHeader(header)->iItem;
    const int count = GetItemCount();
    if (!IsColumnMovable(dragged) || count <= 0)
        return TRUE;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    RECT client = {};
    GetClientRect(&client);
    std::vector<int> order(static_cast<size_t>(count));
    if (!GetOrderArray(order.data(), count))
        return TRUE;
    int from = -1;
    int target = -1;
    for (int position = 0; position < count; ++position)
    {
        RECT rect = {};
        const int column = order[static_cast<size_t>(position)];
        if (column == dragged)
            from = position;
        // Only the horizontal place of the cursor counts. Releasing it left or right of the
        // header, or beyond the last column, finds no target and leaves the order alone.
        if (GetItemRect(column, &rect) && cursor.x >= 0 && cursor.x < client.right && cursor.x >= rect.left &&
            cursor.x < rect.right)
            target = position;
    }
    if (from < 0 || target < 0)
        return TRUE;
    // An immovable target gives way towards the dragged column.
    while (target != from && !IsColumnMovable(order[static_cast<size_t>(target)]))
        target += from < target ? -1 : 1;
    // The search came back to the source without meeting a movable column, so there is nothing to
    // move.
    if (target == from)
        return TRUE;
    std::vector<int> movable(m_columns.size());
    for (size_t at = 0; at < m_columns.size(); ++at)
        movable[at] = m_columns[at].movable;
    std::vector<int> reordered = ReorderKeepingImmovable(order, movable, from, target);
    SetOrderArray(count, reordered.data());
    StaleTotal();
    const int low = std::min(from, target);
    const int high = std::max(from, target);
    const int button = AsHeader(header)->iButton;
    // The columns between the two positions have shifted as well, so each movable one is reported.
    // The notices are held, since the platform is still busy with the drag.
    for (int position = low; position <= high; ++position)
    {
        const int column = reordered[static_cast<size_t>(position)];
        if (IsColumnMovable(column))
            m_heldNotices.push_back(SHeldNotice{false, {}, column, button});
    }
    InvalidateInParent();
    return TRUE;
}

BOOL CHeadCtrlEx::OnBeginTrack(NMHDR* header, LRESULT* result)
{
    // Equal limits fix the width: 50 and 50 refuse the drag, and the parent does not hear of it.
    // Without a record, 0 and the default maximum allow it, and the notification goes on to the
    // parent.
    const int column = AsHeader(header)->iItem;
    *result = GetColumnMinWidth(column) < GetColumnMaxWidth(column) ? FALSE : TRUE;
    return *result != FALSE;
}

BOOL CHeadCtrlEx::OnTrack(NMHDR* header, LRESULT* result)
{
    *result = FALSE;
    const NMHEADERA* notification = AsHeader(header);
    if (notification->pitem && (notification->pitem->mask & HDI_WIDTH) != 0)
    {
        const int column = notification->iItem;
        // The new width is written into the platform's own record, so that the parent, which hears
        // the notification next, reads the limited value.
        HDITEMA* item = const_cast<HDITEMA*>(notification->pitem);
        // std::clamp needs a lower bound that is not above the upper one, so a maximum below the
        // minimum is raised to it: limits of 80 and 50 give 80.
        item->cxy = std::clamp(item->cxy, GetColumnMinWidth(column),
                               std::max(GetColumnMinWidth(column), GetColumnMaxWidth(column)));
    }
    // The parent repaints its rows as the column moves.
    return FALSE;
}

// Brings a width into the column's limits after the change, which also covers widths set by code
// and not by dragging.
void CHeadCtrlEx::ClampWidth(int column)
{
    const SColumn* record = Column(column);
    if (!record)
        return;
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    if (!GetItem(column, &item))
        return;
    int width = item.cxy;
    if (width < record->minimum)
        width = record->minimum;
    else if (width > record->maximum)
        width = record->maximum;
    // SetItem reports a change of its own, which leads back here; a width already inside the
    // limits ends that round.
    if (width == item.cxy)
        return;
    item.cxy = width;
    SetItem(column, &item);
}

BOOL CHeadCtrlEx::OnItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (header->hwndFrom == m_hWnd)
    {
        const NMHEADERA* notification = AsHeader(header);
        StaleTotal();
        // Noted before ClampWidth, whose correction can add a second notice for the same column.
        // Listeners hear both in this order, after the width has been corrected.
        m_heldNotices.push_back(SHeldNotice{false, {}, notification->iItem, notification->iButton});
        ClampWidth(notification->iItem);
    }
    // The parent hears it too: its rows follow the columns.
    return FALSE;
}
