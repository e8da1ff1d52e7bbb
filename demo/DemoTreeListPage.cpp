// Tree lists from the factory in their three view modes: a tree with header columns, lines, buttons,
// check boxes in both states, icons, a selected and an inactive row and a sort mark; icon cells with
// wrapped labels; and rows with the cells of an expanded row under them, below a skinned header.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNHeadCtrlEx.h"
#include "QNTreeListBase.h"

namespace demo_tree_list_page
{
// The three lists are placed by hand in Open with margins and gaps of 10 pixels: 10 to 330, 340 to
// 560 and 570 to 750 across, 10 to 320 down. A change of size here needs those rectangles changed
// too.
constexpr int kWidth = 760;
constexpr int kHeight = 330;
constexpr COLORREF kPage = RGB(54, 58, 66);

// Sixteen-pixel icons: rounded squares in a few colours, on magenta that the list leaves out.
std::unique_ptr<CImageList> MakeIcons(int size)
{
    // The position of a colour becomes the image index that SetItemImage uses, hence the modulo 4
    // at the callers.
    const COLORREF colours[] = {RGB(90, 160, 230), RGB(240, 180, 60), RGB(120, 200, 120), RGB(220, 90, 90)};
    auto list = std::make_unique<CImageList>();
    list->Create(size, size, ILC_COLOR24 | ILC_MASK, 4, 1);
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // One strip holds the four icons side by side, 64 by 16 pixels for small ones; the image list
    // cuts it into images by its own width.
    bitmap.CreateCompatibleBitmap(&screen, size * 4, size);
    {
        // The block takes the bitmap out of the device context before it is added to the image
        // list, which can't use a bitmap that is still selected.
        CSelectObject selected(dc, &bitmap);
        dc.FillSolidRect(0, 0, size * 4, size, RGB(255, 0, 255));
        for (int i = 0; i < 4; ++i)
        {
            CBrush brush(colours[i]);
            CPen pen(PS_SOLID, 1, RGB(30, 30, 30));
            CSelectObject selectedBrush(dc, &brush);
            CSelectObject selectedPen(dc, &pen);
            // One pixel on each side stays magenta. With a size of 16 the third icon spans 33 to
            // 47.
            dc.RoundRect(i * size + 1, 1, i * size + size - 1, size - 1, size / 3, size / 3);
        }
    }
    // Magenta pixels become the transparent part of the mask. The list keeps its own copy, so the
    // strip can be freed on return.
    ImageList_AddMasked(list->GetSafeHandle(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), RGB(255, 0, 255));
    return list;
}

// A header picture of five rows of 20 pixels: dark gradients with lighter sides, one row per state.
struct HeaderSkin
{
    HeaderSkin()
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 24;
        // A negative height makes the picture top-down, so the first 20 rows in memory are also
        // the topmost state.
        info.bmiHeader.biHeight = -100;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        // At 32 bits a row of 24 pixels needs no padding, so the pixel index is simply y * 24 + x.
        bits.resize(24 * 100);
        for (int y = 0; y < 100; ++y)
        {
            const int row = y / 20;
            // Each state is 18 lighter than the one before and darkens by 2 per pixel downwards.
            // At y = 45 the row is 2 and the shade 70 + 36 - 10 = 96. The values run from 32 to
            // 142, and the lightest blue on a side is 142 + 40 + 30 = 212, so no channel spills
            // into its neighbour.
            const int shade = 70 + row * 18 - (y % 20) * 2;
            for (int x = 0; x < 24; ++x)
            {
                // The light sides are 3 pixels wide, the same width that Columns passes to
                // SetSkinBitmap.
                const bool side = x < 3 || x >= 21;
                const int light = side ? shade + 40 : shade;
                // Red is in the high byte here and blue in the low one, the reverse of COLORREF. A
                // light of 96 gives 0x606A7E, slightly blue.
                bits[static_cast<size_t>(y) * 24 + x] = (light << 16) | ((light + 10) << 8) | (light + 30);
            }
        }
    }
    // Zeroed before the constructor body runs, which leaves the compression at BI_RGB and the
    // unused fields at zero.
    BITMAPINFO info = {};
    std::vector<DWORD> bits;
};

// Only the first character of the column text is tested: '2' means gain, others are treated as
// pan. A value of 3 gives "Gain: -9 dB" and "Pan: 21 dB". A text that is too long is cut to the
// buffer and still terminated.
void CALLBACK ColumnText(DWORD_PTR value, char* buffer, int size, const char* column, int* format)
{
    std::snprintf(buffer, static_cast<size_t>(size), "%s: %d dB", column[0] == '2' ? "Gain" : "Pan",
                  static_cast<int>(value) * (column[0] == '2' ? -3 : 7));
    *format = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
}

class CTreeListPage : public CWnd
{
  public:
    // The controls come from a factory and go back through its counterpart instead of delete. This
    // body runs before the members are destroyed, so the icons and the header picture are still
    // there while the controls are taken down.
    ~CTreeListPage() override
    {
        for (CWnd* control : m_controls)
            DestroyTreeListCtrl(control);
    }

    bool Open()
    {
        const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                        ::CreateSolidBrush(kPage));
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        if (!CreateEx(0, windowClass, "Tree lists", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 60,
                      60, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        // Both icon lists have to exist before the three functions below hand them to the
        // controls.
        m_smallIcons = MakeIcons(16);
        m_largeIcons = MakeIcons(32);
        Tree(CRect(10, 10, 330, 320));
        Icons(CRect(340, 10, 560, 320));
        Columns(CRect(570, 10, 750, 320));
        return true;
    }

    void PostNcDestroy() override { delete this; }

  private:
    // Common set-up for the three lists. It returns null when the factory's control is not of the
    // expected class, and the callers then leave their part of the page empty.
    CQNTreeListBaseV1_19* Make(const CRect& rect, DWORD style)
    {
        // The number of controls made so far gives the ids 100, 101 and 102.
        CWnd* control = CreateTreeListCtrl(this, rect, nullptr, nullptr, 100 + static_cast<UINT>(m_controls.size()),
                                           QNTLC_IDB_GLYPHS, QNTLC_IDC_PASTE, QNTLC_IDC_NODROP);
        // Stored before the cast, so a control of another class is still destroyed with the page.
        m_controls.push_back(control);
        auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
        if (!tree)
            return nullptr;
        tree->SetStyleFlags(style);
        tree->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR);
        tree->SetBkColor(RGB(30, 33, 40));
        tree->SetTextColor(RGB(220, 224, 232));
        tree->SetInactiveTextColor(RGB(110, 114, 124));
        tree->SetSelBkColor(RGB(70, 120, 190));
        // Only the fields named in the mask are filled in; the others stay zero.
        tagQNTLC_Layout layout = {};
        layout.size = sizeof(layout);
        layout.mask = QNTLC_LAYOUT_LINECOLOR | QNTLC_LAYOUT_HEADERTEXTCOLOR;
        layout.lineColor = RGB(120, 126, 140);
        layout.headerTextColor = RGB(235, 235, 240);
        tree->SetLayoutProperties(&layout);
        // The layout parts are given as the page sees them: the header along the top, the rows below.
        const int headerHeight = (style & QNTV_HEADERCTRL) ? 22 : 0;
        const RECT header{rect.left, rect.top, rect.right, rect.top + 22};
        // With a header the rows start 22 pixels lower: for the first list they run from 32 to
        // 320. Without one they take the whole rectangle.
        const RECT area{rect.left, rect.top + headerHeight, rect.right, rect.bottom};
        tree->SetLayoutRect(6, &header);
        tree->SetLayoutRect(3 | 0x80000000u, &area);
        return tree;
    }

    void Tree(const CRect& rect)
    {
        CQNTreeListBaseV1_19* tree = Make(rect, QNTV_HEADERCTRL | QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES |
                                                    QNTV_CHECKBOXES | QNTV_SELECTWHOLEITEM | QNTV_MULTIPLE_SELECTION);
        if (!tree)
            return;
        tree->SetImageList(m_smallIcons.get(), QNTLC_IMAGELIST_NORMAL);
        tree->SetImageList(m_smallIcons.get(), QNTLC_IMAGELIST_SELECTED);
        // Null if the header is of another class; the loop and the block below test for it, and
        // the tree is then filled without header settings.
        auto* head = dynamic_cast<CHeadCtrlEx*>(tree->GetHeaderCtrl());
        tree->InsertColumn(1, 1);
        tree->InsertColumn(2, 2);
        tree->InsertColumn(3, 3);
        // The widths add up to 318 and so fit the 320 pixels of the list. Column 1 is a narrow
        // spacer without a title.
        const int widths[] = {150, 10, 80, 78};
        for (int column = 0; head && column < 4; ++column)
        {
            HDITEMA item = {};
            item.mask = HDI_WIDTH | HDI_TEXT;
            item.cxy = widths[column];
            // The header only reads the text when an item is set, which is why the const can be
            // cast away from the literals.
            item.pszText = const_cast<char*>(column == 0 ? "Channel" : column == 2 ? "Gain" : column == 3 ? "Pan" : "");
            head->SetItem(column, &item);
        }
        if (head)
        {
            head->SetSkinBitmap(nullptr, nullptr, 0, 0, 1); // the built-in look, with its sort marks
            head->SetColumnState(2, 1, -1);
            head->SetTextShadow(0);
            head->SetTextColor(RGB(20, 20, 24));
            head->SetTextFormat(DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
        tree->SetColumnTextCallback(ColumnText);
        // The second argument is the item's number. Numbers repeat, as Snare and Keys both have 4,
        // so they can't serve to identify an item.
        QNTreeElement* bus = tree->InsertItem("Mix bus", 1, nullptr, nullptr);
        QNTreeElement* drums = tree->InsertItem("Drums", 2, bus, nullptr);
        const char* kit[] = {"Kick", "Snare", "Hi-hat", "Overheads"};
        for (int i = 0; i < 4; ++i)
        {
            QNTreeElement* piece = tree->InsertItem(kit[i], static_cast<DWORD_PTR>(i + 3), drums, nullptr);
            tree->SetItemImage(piece, i % 4, i % 4);
            // Odd positions are unchecked: Kick and Hi-hat are checked, Snare and Overheads are
            // not.
            tree->SetItemStateMasked(piece, QNTE_STATE_SHOWN | (i % 2 ? QNTE_STATE_UNCHECKED : QNTE_STATE_CHECKED),
                                     0);
        }
        QNTreeElement* keys = tree->InsertItem("Keys", 4, bus, nullptr);
        tree->InsertItem("Piano", 5, keys, nullptr);
        QNTreeElement* muted = tree->InsertItem("Organ (muted)", 6, keys, nullptr);
        tree->SetItemStateMasked(muted, QNTE_STATE_SHOWN | QNTE_STATE_INACTIVE, 0);
        tree->InsertItem("Vocals", 7, bus, nullptr);
        tree->InsertItem("Returns", 8, nullptr, nullptr);
        // Comes after the branch is complete, so that the expansion reaches the items inserted
        // above.
        tree->ExpandRecursive(bus, TVE_EXPAND, 1);
        tree->SelectItem(tree->GetChildItem(drums));
        // A label being renamed in place.
        tree->EditLabel(tree->GetChildItem(keys), "Grand piano", nullptr);
    }

    void Icons(const CRect& rect)
    {
        // The plain design: the selected cell's label on the list's selection colour.
        CQNTreeListBaseV1_19* tree = Make(rect, 0);
        if (!tree)
            return;
        tree->SetViewMode(QNTLC_VIEW_ICONS);
        tree->SetImageList(m_largeIcons.get(), QNTLC_IMAGELIST_NORMAL);
        // Three cells of 70 pixels fit into the width of 220. The insert mark's point below, at x
        // = 150, falls into the third of them, which spans 140 to 210.
        tree->SetCellSpacing(SIZE{70, 76});
        const char* names[] = {"Take 1", "A long take name that wraps over lines", "Room mics", "Bounce",
                               "Stems for the mastering engineer", "Click"};
        // The count must match the six names above; the icons repeat after four.
        for (int i = 0; i < 6; ++i)
        {
            QNTreeElement* cell = tree->InsertTextItem(names[i], nullptr, nullptr);
            tree->SetItemImage(cell, i % 4, i % 4);
            tree->ModifyItemState(cell, QNTE_STATE_DRAGGABLE, 0, 0);
            if (i == 2)
                tree->SelectItem(cell);
        }
        // Where a dragged cell would land: before the third cell.
        tree->ShowInsertMark(POINT{150, 20});
    }

    void Columns(const CRect& rect)
    {
        CQNTreeListBaseV1_19* tree = Make(rect, QNTV_HEADERCTRL);
        if (!tree)
            return;
        tree->SetViewMode(QNTLC_VIEW_COLUMNS);
        tree->SetImageList(m_largeIcons.get(), QNTLC_IMAGELIST_NORMAL);
        tree->SetCellSpacing(SIZE{56, 56});
        if (auto* head = dynamic_cast<CHeadCtrlEx*>(tree->GetHeaderCtrl()))
        {
            // The header gets the addresses of a member of the page and not of a local picture.
            // The five states share the 100 rows, 20 pixels each.
            head->SetSkinBitmap(&m_headerSkin.info, m_headerSkin.bits.data(), 3, 3, 5);
            head->SetColumnState(0, 2, -1);
            head->SetTextShadow(1);
            HDITEMA item = {};
            item.mask = HDI_WIDTH | HDI_TEXT;
            // The single column takes the full width of the list, 180 pixels.
            item.cxy = rect.Width();
            item.pszText = const_cast<char*>("Sessions");
            head->SetItem(0, &item);
        }
        for (int group = 0; group < 3; ++group)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "Session %d", group + 1);
            QNTreeElement* row = tree->InsertTextItem(name, nullptr, nullptr);
            // The sessions get 4, 5 and 6 clips, so the last one needs more space than the others.
            for (int i = 0; i < 4 + group; ++i)
            {
                std::snprintf(name, sizeof(name), "Clip %d", i + 1);
                // The group shifts the icon: clip 4 of the third session has i = 3 and group = 2,
                // which gives image 1.
                tree->SetItemImage(tree->InsertTextItem(name, row, nullptr), (i + group) % 4, 0);
            }
            // The middle session stays closed, so the page shows both states of a row. Expanding
            // waits until the clips are in.
            if (group != 1)
                tree->Expand(row, TVE_EXPAND);
        }
    }

    // Plain pointers that the destructor has to release; the vector alone would not free the
    // controls.
    std::vector<CWnd*> m_controls;
    std::unique_ptr<CImageList> m_smallIcons;
    std::unique_ptr<CImageList> m_largeIcons;
    HeaderSkin m_headerSkin;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CTreeListPage>();
}

// The name Create is also used by the other pages; the namespace keeps them apart, and only this
// registration passes the function on.
const DemoPageRegistration registration("treelist", &Create);
} // namespace demo_tree_list_page
