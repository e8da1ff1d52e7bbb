// CQN_Menu: the width check, the fonts, measuring and drawing of items.
#include <windows.h>

#include <afxwin.h>

#include "QN_Menu.h"

#include <cstdlib>

#include "QNDCLayer.h"
#include "QNLocaleSupport.h"
#include "QN_DIB.h"
#include "QN_MenuItem.h"
#include "detail/GdiHandles.h"
#include "detail/MenuGeometry.h"

using namespace qngui::input::detail;

namespace
{
// A missing or empty picture gives {0, 0}, which MeasureItem and DrawCustomPicture both read as no
// picture. The height loses its sign, so a DIB with a height of -16 counts as 16 pixels tall.
SIZE PictureSize(const CQN_DIB* picture)
{
    if (picture == nullptr || picture->IsEmpty())
        return {0, 0};
    return {picture->GetWidth(), std::abs(picture->GetHeight())};
}

// Fills without touching the DC's background colour, which the item's text still uses.
void FillRects(CDC* dc, const RECT* rects, int count, COLORREF color)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(color))
        return;
    for (int i = 0; i < count; ++i)
        dc->FillRect(&rects[i], &brush);
}

void DrawLine(CDC* dc, const HorizontalLine& line, COLORREF color)
{
    // FillRect leaves out the right and bottom edges, so y = 10 gives the rows 10 to 11 and paints
    // exactly one pixel row.
    const RECT rect = {line.left, line.y, line.right, line.y + 1};
    FillRects(dc, &rect, 1, color);
}
} // namespace

void CQN_Menu::RebuildFonts()
{
    // The measuring context may hold one of the fonts that go now.
    if (m_measureDC.GetSafeHdc() != nullptr)
        ::SelectObject(m_measureDC.GetSafeHdc(), ::GetStockObject(SYSTEM_FONT));
    // The order must match the font indices, because sources[i] becomes m_fonts[i] and FontFor
    // picks by index.
    const LOGFONTA* sources[FontCount] = {&m_layout.lfFont, &m_layout.lfSelFont, &m_layout.lfHeadLineFont,
                                          &m_layout.lfDefaultItemFont};
    for (int i = 0; i < FontCount; ++i)
    {
        // The adjustment works on a copy; the layout keeps the font as it was given, so a later
        // rebuild starts from the same values.
        LOGFONTA font = *sources[i];
        qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
        // The old font has to go first: a CFont that still holds a handle cannot take a new one.
        m_fonts[i].DeleteObject();
        m_fonts[i].CreateFontIndirect(&font);
    }
}

// The order of the tests is the precedence: a head line and a default item keep their own font
// even when selected or disabled. A disabled item under the selection stays in the normal font.
CFont* CQN_Menu::FontFor(const CQN_MenuItem* item, bool selected, UINT state)
{
    if (item->IsHeadLine())
        return &m_fonts[FontHeadLine];
    if (IsDefaultItem(item))
        return &m_fonts[FontDefaultItem];
    if (!selected || (state & ODS_DISABLED))
        return &m_fonts[FontNormal];
    return &m_fonts[FontSelected];
}

// Measures one item and widens the shared layout when ItemWidens asks for it, remembering the item
// that set the width. Without a measuring context the layout stays as it is.
void CQN_Menu::CheckItemWidth(CQN_MenuItem* item)
{
    if (item == nullptr)
        return;
    // Made at the first item and kept for the following ones. An information context is enough, as
    // text is only measured in it.
    if (m_measureDC.GetSafeHdc() == nullptr)
    {
        if (!m_measureDC.CreateIC("DISPLAY", nullptr, nullptr, nullptr))
            return;
        m_measureDC.SetBkMode(TRANSPARENT);
    }
    // The same choice as FontFor makes for an unselected item.
    CFont* font = item->IsHeadLine()    ? &m_fonts[FontHeadLine]
                  : IsDefaultItem(item) ? &m_fonts[FontDefaultItem]
                                        : &m_fonts[FontNormal];
    // The font stays selected: putting the context's own font back costs more than measuring.
    ::SelectObject(m_measureDC.GetSafeHdc(), font->GetSafeHandle());
    const CSize extent = m_measureDC.GetTextExtent(MeasureText(item->m_strText));
    const int iconSize = item->m_hIcon != nullptr ? item->m_nIconSize : 0;
    const int width = ItemWidth(extent.cx, iconSize, m_layout.rcItemMargins);
    if (ItemWidens(width, iconSize, m_layout.nItemWidth))
    {
        m_layout.nItemWidth = width;
        m_layout.nItemHeight = ItemHeight(iconSize, m_layout.nTextHeight, m_layout.rcItemMargins);
        m_pWidestItem = item;
    }
}

// Fills in the size the system asks for. When the geometry code sets no result, the values already
// in the record stay.
void CQN_Menu::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (mis == nullptr)
        return;
    const auto* item = reinterpret_cast<const CQN_MenuItem*>(mis->itemData);
    SIZE picture = {0, 0};
    if (item != nullptr)
        picture = PictureSize(item->m_pPicture);
    const bool hasPicture = picture.cx != 0 || picture.cy != 0;
    const MeasuredItem measured = qngui::input::detail::MeasureItem(
        m_layout, (m_dwFlags & QNM_FLG_CUSTOM_PICTURES) != 0, mis->itemID, hasPicture ? &picture : nullptr);
    if (measured.set)
    {
        mis->itemWidth = measured.width;
        mis->itemHeight = measured.height;
    }
}

// Draws one item by its kind and then tells the listeners. The work is done on a copy of the
// system's record, so the added state bit stays inside this method.
void CQN_Menu::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (dis == nullptr || dis->itemData == 0)
        return;
    auto* item = reinterpret_cast<CQN_MenuItem*>(dis->itemData);
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (dc == nullptr)
        return;
    {
        qnlibs::graphics::detail::CSavedDC saved(dis->hDC);
        // Neither the platform nor Wine marks a menu item with ODS_FOCUS, which decides about the
        // submenu marker and the triangle; the menu marks its popup entries itself.
        DRAWITEMSTRUCT drawn = *dis;
        if (item->IsPopupEntry())
            drawn.itemState |= ODS_FOCUS;
        // The head line is tested first, so one with the id 0 is still drawn as a head line and
        // not as a separator.
        if (item->IsHeadLine())
            DrawHeadLineItem(dc, &drawn, item);
        else if (drawn.itemID != 0)
            DrawStandardItem(dc, &drawn, item);
        else
            DrawSeparator(dc, &drawn);
    }
    // The block above has closed, so listeners get the DC with its state restored, and the
    // system's own record without the added ODS_FOCUS.
    CQN_Sender sender(this, int(UINT_PTR(m_hMenu) & 0xFFFFFFFF));
    static_cast<void>(NotifyItemDrawn(&sender, dc, dis, item));
}

void CQN_Menu::DrawStandardItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item)
{
    const bool isDefault = IsDefaultItem(item);
    const COLORREF text = isDefault ? m_layout.crDefaultItem : m_layout.crText;
    const COLORREF selectedText = isDefault ? m_layout.crSelDefaultItem : m_layout.crSelText;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const CRect rect(dis->rcItem);
    // The fill must come before DrawMenuItem, which draws its text transparently and relies on a
    // background that is already there.
    auto drawUnselected = [&] {
        dc->FillSolidRect(&rect, m_layout.crMenu);
        dc->SetTextColor(text);
        DrawMenuItem(dc, dis, item, false);
    };
    if (dis->itemAction & ODA_DRAWENTIRE)
        drawUnselected();
    // On a full draw this paints over the unselected look from the step before; on a mere
    // selection change it is the only painting.
    if (selected && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        dc->FillSolidRect(&rect, m_layout.crSelMenu);
        dc->SetTextColor(selectedText);
        DrawMenuItem(dc, dis, item, true);
    }
    else if (!selected && (dis->itemAction & ODA_SELECT) && !(dis->itemAction & ODA_DRAWENTIRE))
    {
        // The selection has left the item. With ODA_DRAWENTIRE also set, the first step has
        // already painted this look, so it is not repeated.
        drawUnselected();
    }
}

// Draws the content over a filled background, in the order check mark, text after the tab, icon,
// picture, text before the tab. The icon and the picture each move rect.left, so the last text
// starts behind them.
void CQN_Menu::DrawMenuItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item, bool selected)
{
    const UINT state = dis->itemState;
    const RECT& margins = m_layout.rcItemMargins;
    CRect rect(dis->rcItem);
    rect.left += margins.left;
    rect.top += margins.top;
    rect.right -= margins.right;
    rect.bottom -= margins.bottom;
    const UINT format = DT_VCENTER | ((m_dwFlags & QNM_FLG_NOPREFIX) ? DT_NOPREFIX : 0);
    const bool pictures = (m_dwFlags & QNM_FLG_CUSTOM_PICTURES) != 0;
    // DrawItem gives the DC its state back, the font included.
    ::SelectObject(dc->GetSafeHdc(), FontFor(item, selected, state)->GetSafeHandle());
    // The item is filled already; an opaque text would paint its leading blanks over the check
    // mark, the icon or a picture drawn before it.
    dc->SetBkMode(TRANSPARENT);

    // A popup entry is marked either in its text or by the triangle at the end of this method,
    // never by both: m_nSubmenuArrow decides.
    const bool marker = !m_nSubmenuArrow && (state & ODS_FOCUS);
    const CString text = ItemText(item->m_strText, pictures, marker, (m_dwFlags & QNM_FLG_NOMNEMONICS) != 0);

    if (state & ODS_CHECKED)
    {
        // Later tests win: disabled overrides selected, and a head line without underline
        // overrides both.
        COLORREF color = selected ? m_layout.crSelText : m_layout.crText;
        if (state & ODS_DISABLED)
            color = m_layout.crDisabledText;
        if (item->IsHeadLine() && !item->IsUnderlinedHeadLine())
            color = m_layout.crHeadLineText;
        RECT bars[7];
        CheckMarkBars(dis->rcItem, bars);
        FillRects(dc, bars, 7, color);
    }
    // Replaces the colour the caller set, selected or not. A head line keeps its own colour even
    // when disabled.
    if (!item->IsHeadLine() && (state & ODS_DISABLED))
        dc->SetTextColor(m_layout.crDisabledText);

    const SplitText split = SplitAtTab(text);
    if (split.hasRight)
    {
        CRect right(rect);
        dc->DrawText(split.right, &right, format | DT_RIGHT);
    }
    if (item->m_hIcon != nullptr)
    {
        // Centred vertically: a 16 pixel icon in a 20 pixel high rectangle starts 2 pixels down.
        // The text then moves right by 16 + 5 = 21 pixels.
        const int size = item->m_nIconSize;
        ::DrawIconEx(dc->GetSafeHdc(), rect.left + 5, rect.top + (rect.Height() - size) / 2, item->m_hIcon, size, size,
                     0, nullptr, DI_NORMAL);
        rect.left += size + 5;
    }
    if (pictures)
        rect.left += DrawCustomPicture(dc, rect, item, state, selected);
    dc->DrawText(split.left, &rect, format);

    const UINT action = dis->itemAction;
    if (m_nSubmenuArrow && (state & ODS_FOCUS) &&
        ((action & ODA_DRAWENTIRE) || (!(state & ODS_SELECTED) && (action & ODA_SELECT))))
    {
        POINT points[3];
        SubmenuTriangle(dis->rcItem, points);
        CPen pen;
        CBrush brush;
        // Without both objects the polygon would come out in whatever pen or brush the DC holds,
        // so it is left out.
        if (pen.CreatePen(PS_SOLID, 1, m_layout.crText) && brush.CreateSolidBrush(m_layout.crText))
        {
            CSelectObject selectPen(*dc, &pen);
            CSelectObject selectBrush(*dc, &brush);
            dc->Polygon(points, 3);
        }
    }
}

// Draws the item's picture and answers how far the text must move right. Every early return gives
// that width too, so the text keeps its place when no picture can be drawn.
int CQN_Menu::DrawCustomPicture(CDC* dc, const CRect& rect, CQN_MenuItem* item, UINT state, bool selected)
{
    CQN_DIB* picture = item->m_pPicture;
    const SIZE size = PictureSize(picture);
    const PicturePlace place = PlacePicture(rect, m_layout.rcItemMargins, size, m_layout.dwPictureAlignment);
    if (size.cx == 0 && size.cy == 0)
        return place.widthTaken;
    const bool disabled = (state & ODS_DISABLED) != 0;
    // The picture is drawn into a memory layer and combined with the selection colour by XOR:
    // black pixels leave the background alone, white ones invert it, so 0x800000 becomes 0x7FFFFF.
    if (selected && (m_dwFlags & QNM_FLG_INVERT_PICTURE_ON_SELECTION))
    {
        const CRect layerRect(0, 0, size.cx, size.cy);
        CQNDCLayer layer(dc->GetSafeHdc(), &layerRect, false);
        CDC* layerDC = CDC::FromHandle(layer.getMemHDC());
        if (layerDC == nullptr)
            return place.widthTaken;
        if (disabled)
            picture->DrawGrayed(layerDC, 0, 0, -1);
        else
            picture->Draw(layerDC, 0, 0, SRCCOPY, 255);
        // A picture wider than the rectangle is not copied at all, for example 16 pixels into 12.
        if (rect.Width() >= size.cx)
            dc->BitBlt(place.at.x, place.at.y, size.cx, size.cy, layerDC, 0, 0, SRCINVERT);
    }
    else if (disabled)
    {
        picture->DrawGrayed(dc, place.at.x, place.at.y, -1);
    }
    else
    {
        picture->Draw(dc, place.at.x, place.at.y, SRCCOPY, 255);
    }
    return place.widthTaken;
}

// Passes false for selected, so a head line keeps its look under the selection. The underline
// comes last, or the fill would cover it.
void CQN_Menu::DrawHeadLineItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item)
{
    dc->FillSolidRect(&dis->rcItem, m_layout.crHeadLineBkg);
    dc->SetTextColor(m_layout.crHeadLineText);
    DrawMenuItem(dc, dis, item, false);
    if (item->IsUnderlinedHeadLine())
        DrawLine(dc, HeadLineUnderline(dis->rcItem), m_layout.crHeadLineLine);
}

void CQN_Menu::DrawSeparator(CDC* dc, DRAWITEMSTRUCT* dis)
{
    dc->FillSolidRect(&dis->rcItem, m_layout.crMenu);
    if (m_dwFlags & QNM_FLG_WINDOWSSTYLE)
    {
        // Two adjoining rows give an etched look: with y = 4, grey goes to row 4 and white to row
        // 5.
        HorizontalLine line = SeparatorLine(dis->rcItem, true);
        DrawLine(dc, line, RGB(0x80, 0x80, 0x80));
        ++line.y;
        DrawLine(dc, line, RGB(0xFF, 0xFF, 0xFF));
    }
    else
    {
        DrawLine(dc, SeparatorLine(dis->rcItem, false), m_layout.crText);
    }
}
