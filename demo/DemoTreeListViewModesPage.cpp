// Tree-list views drawing their own rows and cells: tree rows with lines, buttons, check boxes in
// three states, thumbnails, a blended selection with its focus frame and drop marks; tall rows with
// comments and alternating backgrounds; rows with header columns and separators; big-icon cells
// with a selected label; small-icon cells; and groups of cells under their rows.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"

namespace demo_tree_list_view_modes_page
{
constexpr int kCellWidth = 250;
constexpr int kCellHeight = 210;
constexpr int kGap = 8;
// Three cells and four gaps across give 3 * 250 + 4 * 8 = 782 pixels; two cells and three gaps
// down give 2 * 210 + 3 * 8 = 444. Host() places cells by the same rule, so the last column and
// row also end one gap before the edge.
constexpr int kWidth = 3 * kCellWidth + 4 * kGap;
constexpr int kHeight = 2 * kCellHeight + 3 * kGap;
constexpr COLORREF kPage = RGB(54, 58, 66);
// One number serves all six views, because each view notifies its own CViewHost and no window
// receives messages from two of them.
constexpr UINT kNotify = WM_APP + 40;
constexpr COLORREF kThumbColours[] = {RGB(90, 160, 230), RGB(240, 180, 60), RGB(120, 200, 120), RGB(220, 90, 90)};

// A row with a rounded-square thumbnail, an optional comment, a size column and a taller preferred
// size for the rows of variable height.
class CDemoItem : public CQN_QNTLCViewItem
{
  public:
    // The colour number wraps at four, so 4 picks the same colour as 0; it must not be negative,
    // as the remainder would then index before the table.
    CDemoItem(const char* name, int colour, const char* comment = nullptr, int height = 16)
        : CQN_QNTLCViewItem(name, comment), m_colour(kThumbColours[colour % 4]), m_height(height)
    {
        // The size text is made up from the colour number: 0 gives "12 kB" and 4 gives "160 kB".
        std::snprintf(m_size, sizeof(m_size), "%d kB", 12 + colour * 37);
    }
    using CQN_QNTLCViewItem::GetColumnString;
    // Only column 2 has text here, matching the "Size" column that Columns() sets up; other
    // columns answer null. The pointer leads into the item itself, so it is valid only as long as
    // the item lives.
    const char* GetColumnString(int column) override { return column == 2 ? m_size : nullptr; }
    SIZE GetPreferredThumbnailSize() override { return SIZE{16, m_height}; }
    int DrawThumbnail(CDC* dc, int left, int top, int right, int bottom, int, RECT* icon) override
    {
        // Cells give a box to fill, rows a strip that starts where the thumbnail goes.
        const bool cell = right - left <= 100 && bottom - top >= 40;
        // A cell gets a fixed 40-pixel square. A row gets 14 pixels, or 36 once it is at least 40
        // high, but never more than its height less 2: a 16-pixel row gives min(14, 14) = 14, a
        // 60-pixel row min(36, 58) = 36.
        const int size = cell ? 40 : std::min(14 + (bottom - top >= 40 ? 22 : 0), bottom - top - 2);
        const int x = cell ? (left + right - size) / 2 : left;
        const int y = top + (bottom - top - size) / 2;
        CBrush brush(m_colour);
        CPen pen(PS_SOLID, 1, RGB(20, 20, 24));
        // The selectors are declared after the brush and the pen, so they are destroyed first,
        // while both GDI objects still exist.
        CSelectObject selectBrush(*dc, &brush);
        CSelectObject selectPen(*dc, &pen);
        dc->RoundRect(x, y, x + size, y + size, size / 3, size / 3);
        *icon = RECT{x, y, x + size, y + size};
        return 1;
    }

  private:
    COLORREF m_colour;
    int m_height;
    char m_size[32];
};

// One view in a child window that answers its control's drawing notifications with the view.
class CViewHost : public CWnd
{
  public:
    // This also runs for a host whose Open() failed, since Host() then drops it. The view is
    // emptied and destroyed here, before the member and the CWnd base go.
    ~CViewHost() override
    {
        m_view.DeleteAllItems();
        m_view.Destroy();
    }

    // The rectangle is in page coordinates and places the host; the view then fills the host from
    // 0,0. A false return leaves the host to the caller, which discards it.
    bool Open(CWnd* page, const CRect& rect, int mode)
    {
        if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, page, 1))
            return false;
        if (m_view.CreateWinStyle(this, CRect(0, 0, rect.Width(), rect.Height()), 0, 0, 0, nullptr, nullptr) != 0)
            return false;
        m_view.RegisterNotifyMessage(kNotify, this);
        m_view.SetBkgColor(RGB(30, 33, 40));
        m_view.SetColor(QNTLCV_COLOR_TEXT, RGB(220, 224, 232));
        m_view.SetColor(QNTLCV_COLOR_COMMENT, RGB(140, 150, 170));
        // RGB fills the low 24 bits, so the value OR-ed in occupies the top byte and reaches the
        // view together with the colour. Changing the colour must leave that byte in place.
        m_view.SetColor(QNTLCV_COLOR_SELBKG, RGB(70, 120, 190) | 0xA0000000);
        m_view.SetColor(QNTLCV_COLOR_SELTEXT, RGB(255, 255, 255));
        m_view.SetColor(QNTLCV_COLOR_LINES, RGB(120, 126, 140));
        m_view.SetColor(QNTLCV_COLOR_FOCUS, RGB(255, 220, 120));
        m_view.SetColor(QNTLCV_COLOR_ALTBKG, RGB(38, 42, 50) | 0xFF000000);
        m_view.SetColor(QNTLCV_COLOR_ALTTEXT, RGB(200, 204, 214));
        m_view.SetColor(QNTLCV_COLOR_SEPARATOR, 0x01000000 | RGB(80, 86, 100));
        m_view.SetColor(QNTLCV_COLOR_FRAMELIGHT, RGB(90, 96, 110));
        m_view.SetColor(QNTLCV_COLOR_FRAMEDARK, RGB(20, 22, 28));
        m_view.SetActivated(1);
        m_view.SetViewMode(mode);
        return true;
    }
    CQN_QNTLCView& View() { return m_view; }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Everything except the control's notification takes the normal MFC route; a
        // notification's return value goes straight back to the control.
        if (message != kNotify)
            return CWnd::WindowProc(message, wParam, lParam);
        return AnswerDemoViewNotification(m_view, wParam, lParam);
    }

  private:
    CQN_QNTLCView m_view;
};

class CTreeListViewModesPage : public CWnd
{
  public:
    // Only a failure to create the page window makes this return false. If a single view fails,
    // Host() gives null, the filling method returns at once and that cell stays empty.
    bool Open()
    {
        const LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::CreateSolidBrush(kPage));
        // The client area is to be 782 by 444, so the rectangle is enlarged by caption and borders
        // before the window is created from it.
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        if (!CreateEx(0, windowClass, "Tree-list view modes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 60,
                      60, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        // Both image lists must exist before Tree() runs, because it hands their raw pointers to
        // the view while the page keeps ownership.
        m_checkBoxes = MakeBoxes();
        m_buttons = MakeButtons();
        Tree(Host(0, 0, eQNTLCViewList));
        Tall(Host(1, 0, eQNTLCViewListVariable));
        Columns(Host(2, 0, eQNTLCViewColumns));
        Cells(Host(0, 1, eQNTLCViewBigIcons), 5, true);
        Cells(Host(1, 1, eQNTLCViewSmallIcons), 9, false);
        Groups(Host(2, 1, eQNTLCViewGroups));
        return true;
    }

    // The page frees itself once its window is gone, so it must be created with new, and nothing
    // may use it after this call.
    void PostNcDestroy() override { delete this; }

  private:
    // Returns a view that its host owns, or null. For column 2, row 1 the corner is 8 + 2 * 258 =
    // 524 and 8 + 218 = 226, so the cell ends at 774 and 436.
    CQN_QNTLCView* Host(int column, int row, int mode)
    {
        const CRect rect(kGap + column * (kCellWidth + kGap), kGap + row * (kCellHeight + kGap), 0, 0);
        auto host = std::make_unique<CViewHost>();
        if (!host->Open(this, CRect(rect.left, rect.top, rect.left + kCellWidth, rect.top + kCellHeight), mode))
            return nullptr;
        // The vector holds pointers, so when it grows the hosts stay at their addresses, and views
        // returned earlier remain valid.
        m_hosts.push_back(std::move(host));
        return &m_hosts.back()->View();
    }

    // Solid images in a list: check boxes (checked, unchecked, indeterminate) and the two buttons.
    static std::unique_ptr<CImageList> MakeList(int size, const std::vector<COLORREF>& fills, bool mark)
    {
        auto list = std::make_unique<CImageList>();
        list->Create(size, size, ILC_COLOR24, static_cast<int>(fills.size()), 1);
        CClientDC screen(nullptr);
        for (size_t i = 0; i < fills.size(); ++i)
        {
            CBitmap bitmap;
            // The bitmap is made compatible with the screen, not with the memory DC: a new memory
            // DC holds a monochrome bitmap, and a bitmap compatible with it would lose the
            // colours.
            bitmap.CreateCompatibleBitmap(&screen, size, size);
            CDC dc;
            dc.CreateCompatibleDC(&screen);
            {
                // The enclosing block ends the selection before the bitmap is added to the list,
                // as a bitmap must not be selected into a DC at that point.
                CSelectObject select(dc, &bitmap);
                // The list has no mask, so the margin is painted in the same colour that
                // CViewHost::Open() sets as the view's background; change both together.
                dc.FillSolidRect(0, 0, size, size, RGB(30, 33, 40));
                CPen pen(PS_SOLID, 1, RGB(170, 176, 190));
                CBrush brush(fills[i]);
                CSelectObject selectPen(dc, &pen);
                CSelectObject selectBrush(dc, &brush);
                // GDI leaves out the right and bottom edge, so at size 12 the box covers pixels 1
                // to 10 and a margin of one pixel remains on each side.
                dc.Rectangle(1, 1, size - 1, size - 1);
                if (mark)
                {
                    // Check boxes: a tick, a dash or nothing; buttons: a plus or a minus.
                    CPen markPen(PS_SOLID, 2, RGB(240, 240, 245));
                    CSelectObject selectMark(dc, &markPen);
                    dc.MoveTo(3, size / 2);
                    dc.LineTo(size - 3, size / 2);
                    // Image 0 gets the upright stroke as well and becomes the plus; image 1 keeps
                    // the bar alone as the minus. Check boxes are made with mark false and differ
                    // by their fill only.
                    if (i == 0)
                    {
                        dc.MoveTo(size / 2, 3);
                        dc.LineTo(size / 2, size - 3);
                    }
                }
            }
            list->Add(&bitmap, static_cast<CBitmap*>(nullptr));
        }
        return list;
    }
    static std::unique_ptr<CImageList> MakeBoxes()
    {
        return MakeList(12, {RGB(80, 170, 90), RGB(40, 44, 52), RGB(170, 130, 50)}, false);
    }
    // The fills are equal on purpose of the count: two entries make two images, and the strokes
    // alone tell them apart.
    static std::unique_ptr<CImageList> MakeButtons() { return MakeList(11, {RGB(60, 66, 80), RGB(60, 66, 80)}, true); }

    void Tree(CQN_QNTLCView* view)
    {
        if (!view)
            return;
        view->EnableParentbuttons(1, m_buttons.get());
        view->EnableCheckboxes(eQNTLCCheckBoxes, m_checkBoxes.get(), eQNTLCViewList, POINT{0, 0},
                               eQNTLCAnchorLeftCentre);
        auto* mixer = new CDemoItem("Mixer", 0);
        view->AddItem(mixer);
        const char* channels[] = {"Drums", "Bass", "Keys", "Vocals"};
        CQN_QNTLCViewItem* first = nullptr;
        std::vector<CQN_QNTLCViewItem*> added;
        for (int i = 0; i < 4; ++i)
        {
            // Colours run from 1 to 4, and 4 wraps round, so "Vocals" has the same colour as
            // "Mixer".
            auto* item = new CDemoItem(channels[i], i + 1);
            view->InsertItem(item, mixer, static_cast<CQN_QNTLCViewItem*>(nullptr));
            added.push_back(item);
            if (!first)
                first = item;
        }
        auto* effects = new CDemoItem("Effects", 2);
        view->AddItem(effects);
        view->InsertItem(new CDemoItem("Reverb", 3), effects, static_cast<CQN_QNTLCViewItem*>(nullptr));
        view->AddItem(new CDemoItem("Master", 1));
        // The children are inserted before their parent is expanded.
        view->ExpandItem(mixer, 1, 0);
        // The indices follow the channel names: Drums is checked, Bass unchecked and selected,
        // Keys indeterminate and given the drop mark, Vocals inactive. Reordering the names moves
        // these states.
        view->SetItemCheck(added[0], 1);
        view->SetItemCheck(added[1], 0);
        view->SetItemIndeterminate(added[2], 1);
        view->SetItemInactive(added[3], 1);
        view->SelectItem(added[1], 1, 0);
        // The mark is set directly, so it shows without a drag in progress.
        view->MarkDropInterspace(added[2], nullptr);
    }

    void Tall(CQN_QNTLCView* view)
    {
        if (!view)
            return;
        // The new flag is OR-ed into the current ones, so styles the control already has are kept.
        view->GetTreeListCtrl()->SetExtendedStyleFlags(view->GetTreeListCtrl()->GetExtendedStyleFlags() |
                                                       QNTVX_ALTERNATING_ITEMBACKGROUND);
        const char* names[] = {"Session one", "Session two", "Session three"};
        const char* comments[] = {"48 kHz, 12 tracks", "44.1 kHz, 4 tracks", "96 kHz, 32 tracks"};
        for (int i = 0; i < 3; ++i)
            view->AddItem(new CDemoItem(names[i], i, comments[i], 60));
        view->SelectItem(view->GetItem(1), 1, 0);
    }

    void Columns(CQN_QNTLCView* view)
    {
        if (!view)
            return;
        // The three lists run in parallel: column 0 is 1 wide with no title, column 1 is 150 wide
        // for the name, column 2 is 80 wide for the size. Together that is 231 of the 250 pixels
        // of the cell.
        view->SetHeaderControlStrings("0,1,2", "1,150,80", "\"\",\"Name\",\"Size\"");
        view->SetViewMode(eQNTLCViewColumns);
        const char* names[] = {"kick.wav", "snare.wav", "a rather long sample name.wav", "hat.wav", "pad.wav"};
        for (int i = 0; i < 5; ++i)
            view->AddItem(new CDemoItem(names[i], i));
        view->SelectItem(view->GetItem(3), 1, 0);
        view->MarkDropAim(view->GetItem(1));
    }

    // Big-icon cells take their size from the icon box; small-icon cells grow to fit their names.
    void Cells(CQN_QNTLCView* view, int count, bool big)
    {
        if (!view)
            return;
        if (big)
        {
            view->SetBigIconBorderSize(4, 15);
            // A box of 60 by 44 passes the cell test in DrawThumbnail() (at most 100 wide, at
            // least 40 high); one lower than 40 would be drawn as a row.
            view->SetBigIconSize(60, 44);
        }
        const char* names[] = {"Drums", "Bass", "Keys", "Vocals", "Strings", "Brass", "Pads", "Choir", "FX"};
        // The remainder keeps the index within the nine names, so a larger count would repeat
        // them.
        for (int i = 0; i < count; ++i)
            view->AddItem(new CDemoItem(names[i % 9], i));
        view->SelectItem(view->GetItem(1), 1, 0);
    }

    void Groups(CQN_QNTLCView* view)
    {
        if (!view)
            return;
        view->SetBigIconSize(60, 44);
        auto* group = new CDemoItem("Instruments", 0);
        view->AddItem(group);
        const char* names[] = {"Piano", "Organ", "Synth"};
        for (int i = 0; i < 3; ++i)
            view->InsertItem(new CDemoItem(names[i], i + 1), group, static_cast<CQN_QNTLCViewItem*>(nullptr));
        view->ExpandItem(group, 1, 0);
    }

    std::vector<std::unique_ptr<CViewHost>> m_hosts;
    std::unique_ptr<CImageList> m_checkBoxes;
    std::unique_ptr<CImageList> m_buttons;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CTreeListViewModesPage>();
}

// Constructed during static initialisation, so the page is registered under its name before main
// code runs.
const DemoPageRegistration registration("treelistview-modes", &Create);
} // namespace demo_tree_list_view_modes_page

// Shared by both tree-list pages: the code says what the control wants and the argument points to
// the matching structure, whose type therefore depends on the code.
LRESULT AnswerDemoViewNotification(CQN_QNTLCView& view, WPARAM code, LPARAM argument, bool background)
{
    switch (code)
    {
    case TLCN_DRAWFG: {
        // The element number is turned back into an item by the view. The CDC from FromHandle is a
        // temporary wrapper that MFC owns, so it must not be kept or deleted.
        auto* draw = reinterpret_cast<tagDRAWSTRUCT*>(argument);
        return view.OnDrawItem(CDC::FromHandle(draw->hDC), draw->rcSecond, draw->state, view.GetItem(draw->element));
    }
    case TLCN_DRAWBG:
        // Without the background flag the request is answered with 0 and the structure is not
        // touched.
        return background ? view.OnDrawBG(reinterpret_cast<tagDRAWSTRUCT*>(argument)) : 0;
    case TLCN_MEASUREITEM:
        return view.OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(argument));
    default:
        return 0;
    }
}
