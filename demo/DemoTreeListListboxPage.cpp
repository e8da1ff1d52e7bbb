// Tree-list list boxes: one made with CreateWinStyle in the plain look, sorted by its name column
// (with the header's mark), with a selected range and tri-state checks that follow their children;
// and four list boxes skinned from pictures made in code (background frame, header, parent buttons,
// check boxes) through CreateDefaultQNTLCView, in the column, big-icon, small-icon and group modes,
// with comments, columns, a focus frame and drop marks.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNGUIGenericOptions.h"
#include "QN_DIB.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"

namespace demo_tree_list_listbox_page
{
// One gap surrounds the plain list box and the two columns of cells, so the width holds four gaps
// (250 + 2 * 270 + 32 = 822) and the height three (2 * 210 + 24 = 444). A further row or column of
// cells needs both formulas changed along with the placement in Open.
constexpr int kGap = 8;
constexpr int kPlainWidth = 250;
constexpr int kCellWidth = 270;
constexpr int kCellHeight = 210;
constexpr int kWidth = kPlainWidth + 2 * kCellWidth + 4 * kGap;
constexpr int kHeight = 2 * kCellHeight + 3 * kGap;
constexpr COLORREF kPage = RGB(54, 58, 66);
constexpr COLORREF kWell = RGB(30, 33, 40);
constexpr COLORREF kThumbColours[] = {RGB(90, 160, 230), RGB(240, 180, 60), RGB(120, 200, 120), RGB(220, 90, 90)};

// A row with a rounded thumbnail, an optional comment and a size column (header column id 2).
class CDemoItem : public CQN_QNTLCViewItem
{
  public:
    // The colour number picks the thumbnail's colour modulo four and also feeds the size text. It
    // must not be negative, since a negative remainder would index before the table.
    CDemoItem(const char* name, int colour, const char* comment = nullptr)
        : CQN_QNTLCViewItem(name, comment), m_colour(kThumbColours[colour % 4]), m_tall(comment != nullptr)
    {
        // Colour number 2 gives 12 + 2 * 37, so the column reads "86 kB".
        std::snprintf(m_size, sizeof(m_size), "%d kB", 12 + colour * 37);
    }
    using CQN_QNTLCViewItem::GetColumnString;
    // The returned pointer refers to the item's own buffer, so it is good only as long as the item
    // lives. The using declaration above keeps the base class's other overloads visible, which
    // this override would otherwise hide.
    const char* GetColumnString(int column) override { return column == 2 ? m_size : nullptr; }
    SIZE GetPreferredThumbnailSize() override { return SIZE{16, m_tall ? 60 : 16}; }
    int DrawThumbnail(CDC* dc, int left, int top, int right, int bottom, int, RECT* icon) override
    {
        // The shape of the rectangle decides the drawing: at most 100 wide and at least 30 high
        // counts as a cell, with a centred 32-pixel square. Otherwise the square sits at the left
        // edge, at most 14 pixels and two less than the height. A 56 by 44 rectangle puts the
        // square 12 pixels in and 6 down; a wide row 16 high gets a 14-pixel square one pixel
        // down.
        const bool cell = right - left <= 100 && bottom - top >= 30;
        const int size = cell ? 32 : std::min(14, static_cast<int>(bottom - top - 2));
        const int x = cell ? (left + right - size) / 2 : left;
        const int y = top + (bottom - top - size) / 2;
        CBrush brush(m_colour);
        CPen pen(PS_SOLID, 1, RGB(20, 20, 24));
        // The selectors are declared after the brush and the pen and so are destroyed before them;
        // a GDI object must not be deleted while a device context still holds it.
        CSelectObject selectBrush(*dc, &brush);
        CSelectObject selectPen(*dc, &pen);
        // The corner ellipse grows with the square: 10 pixels for a size of 32, 4 for a size of
        // 14. The same square is then handed back through icon.
        dc->RoundRect(x, y, x + size, y + size, size / 3, size / 3);
        *icon = RECT{x, y, x + size, y + size};
        return 1;
    }

  private:
    COLORREF m_colour;
    bool m_tall;
    char m_size[32];
};

// Solid boxes with a light rim: check boxes (checked with a tick, unchecked, indeterminate with a
// dash).
std::unique_ptr<CImageList> MakeCheckBoxes(int size)
{
    // The position in this table is also the image index in the list: 0 checked, 1 unchecked, 2
    // indeterminate. The marks drawn below depend on the same order.
    const COLORREF fills[] = {RGB(80, 170, 90), RGB(40, 44, 52), RGB(170, 130, 50)};
    auto list = std::make_unique<CImageList>();
    // The list has no mask, so a box's whole square is shown, including the pixels around its rim.
    list->Create(size, size, ILC_COLOR24, 3, 1);
    CClientDC screen(nullptr);
    for (int i = 0; i < 3; ++i)
    {
        CBitmap bitmap;
        // The bitmap is made compatible with the screen and not with the memory DC, because a
        // fresh memory DC holds a monochrome bitmap and would give a black and white one.
        bitmap.CreateCompatibleBitmap(&screen, size, size);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        {
            // This block ends the selection before the bitmap goes to the image list, which needs
            // a bitmap that is not selected into a device context.
            CSelectObject select(dc, &bitmap);
            // The ring of one pixel left outside the rectangle keeps this colour. It is the same
            // colour the skin puts in its second colour entry, so the square does not stand out
            // there.
            dc.FillSolidRect(0, 0, size, size, kWell);
            CPen pen(PS_SOLID, 1, RGB(170, 176, 190));
            CBrush brush(fills[i]);
            CSelectObject selectPen(dc, &pen);
            CSelectObject selectBrush(dc, &brush);
            dc.Rectangle(1, 1, size - 1, size - 1);
            CPen mark(PS_SOLID, 2, RGB(240, 240, 245));
            CSelectObject selectMark(dc, &mark);
            if (i == 0)
            {
                // For a box of 13 pixels the tick runs from (3, 6) down to (5, 9) and up to (10,
                // 3).
                dc.MoveTo(3, size / 2);
                dc.LineTo(size / 2 - 1, size - 4);
                dc.LineTo(size - 3, 3);
            }
            else if (i == 2)
            {
                dc.MoveTo(3, size / 2);
                dc.LineTo(size - 3, size / 2);
            }
        }
        // The image list copies the pixels, so the bitmap may go at the end of each pass. The null
        // mask fits a list created without ILC_MASK.
        list->Add(&bitmap, static_cast<CBitmap*>(nullptr));
    }
    return list;
}

// The generated skin: a bevelled frame for the rows' background, a header strip of five state rows
// and the two parent buttons side by side.
struct SSkin
{
    // Fill hands out the addresses of these pictures and of the options, so this object has to
    // stay in place for as long as a record made from it is in use.
    CQN_DIB frame;
    CQN_DIB header;
    CQN_DIB buttons;
    tagsQNGUIGenericOptions frameOptions;

    SSkin()
    {
        MakeDemoPlate(frame, 60, 60, RGB(40, 44, 54), RGB(26, 28, 34));
        frameOptions.borders = RECT{4, 4, 4, 4};
        frameOptions.left = frameOptions.top = frameOptions.right = frameOptions.bottom = 1;
        frameOptions.center = 1;
        MakeDemoHeaderStrip(header);
        // Two buttons of 11 by 11 pixels; the placements in Fill cut the picture at x = 11.
        buttons.Create(22, 11, 24, 0);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 22; ++x)
            {
                // Column within the button, so both halves share the rim and the horizontal
                // stroke: x = 16 gives 5, the middle of the right button. The vertical stroke is
                // limited to x below 11, which makes the left button a plus and the right one a
                // minus.
                const int local = x % 11;
                const bool rim = local == 0 || local == 10 || y == 0 || y == 10;
                const bool across = y == 5 && local >= 3 && local <= 7;
                const bool down = x < 11 && local == 5 && y >= 3 && y <= 7;
                Put(buttons, x, y, rim ? RGB(150, 156, 170) : across || down ? RGB(240, 240, 245) : RGB(60, 66, 80));
            }
    }

    void Fill(tagsQNTLCViewInitProperties& record)
    {
        // The flags name the groups of fields filled in below; a new group of settings needs its
        // flag here as well.
        record.options = QNTLCV_OPT_COLORS | QNTLCV_OPT_BACKGROUND | QNTLCV_OPT_PARENTBUTTONS | QNTLCV_OPT_HEADERSKIN |
                         QNTLCV_OPT_HEADERCOLORS | QNTLCV_OPT_BIGICONSIZE;
        // The order is the record's own colour order, so entries must not be moved. RGB leaves the
        // top byte zero, and the OR sets only that byte: RGB(70, 120, 190) with 0xA0000000 becomes
        // 0xA0BE7846.
        const COLORREF colours[15] = {RGB(220, 224, 232),
                                      kWell,
                                      RGB(140, 150, 170),
                                      RGB(70, 120, 190) | 0xA0000000,
                                      RGB(255, 255, 255),
                                      RGB(60, 64, 76) | 0xFF000000,
                                      RGB(200, 204, 214),
                                      RGB(38, 42, 50) | 0xFF000000,
                                      RGB(120, 126, 140),
                                      RGB(90, 96, 110),
                                      RGB(20, 22, 28),
                                      RGB(50, 54, 64) | 0xFF000000,
                                      RGB(255, 220, 120),
                                      RGB(110, 114, 124),
                                      0x01000000 | RGB(80, 86, 100)};
        for (int i = 0; i < 15; ++i)
            record.colors[i] = colours[i];
        record.background[0] = &frame;
        // The rectangle covers the whole 60 by 60 plate made in the constructor, so the two sizes
        // have to change together.
        record.backgroundPlacement = RECT{0, 0, 60, 60};
        record.backgroundOptions = &frameOptions;
        record.parentButtons = &buttons;
        // Collapsed takes the left half with the plus, expanded the right half with the minus.
        record.collapsedPlacement = RECT{0, 0, 11, 11};
        record.expandedPlacement = RECT{11, 0, 22, 11};
        record.headerPicture = &header;
        // The strip is 100 pixels high and has five states, which makes 20 pixels for each state's
        // row.
        record.headerPlacement = RECT{0, 0, 40, 100};
        record.headerBorders = RECT{3, 0, 3, 0};
        // DT_VCENTER works only together with DT_SINGLELINE; the ellipsis shortens a title that is
        // wider than its column.
        record.headerTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        record.headerStates = 5;
        record.headerHotState = 3;
        record.headerPressedState = 4;
        record.headerTextColor = RGB(230, 232, 240);
        record.bigIconWidth = 56;
        record.bigIconHeight = 44;
    }
};

// The page must be created with new, because it deletes itself once its window is gone.
class CTreeListListboxPage : public CWnd
{
  public:
    bool Open()
    {
        const LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::CreateSolidBrush(kPage));
        // Starts as the wanted client area and grows by caption and borders. Its left and top then
        // become negative, so only the width and height are used for the window.
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        if (!CreateEx(0, windowClass, "Tree-list list boxes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                      60, 60, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        // The images come before the list boxes, which are given plain pointers to them.
        m_plainBoxes = MakeCheckBoxes(13);
        m_skinBoxes = MakeCheckBoxes(14);
        Plain();
        const int modes[] = {eQNTLCViewColumnsVariable, eQNTLCViewBigIcons, eQNTLCViewSmallIcons, eQNTLCViewGroups};
        for (int i = 0; i < 4; ++i)
        {
            // The index runs across and then down: 0 and 1 are the upper cells, 2 and 3 the lower
            // ones. Cell 3 starts at 250 + 16 + 278 = 544 across and 8 + 218 = 226 down.
            const int left = kPlainWidth + 2 * kGap + (i % 2) * (kCellWidth + kGap);
            const int top = kGap + (i / 2) * (kCellHeight + kGap);
            Skinned(CRect(left, top, left + kCellWidth, top + kCellHeight), modes[i], 10 + i);
        }
        return true;
    }

    // MFC calls this last for a window, so the page pointer must not be used after the window has
    // been destroyed.
    void PostNcDestroy() override { delete this; }

  private:
    // Returns null if the window can't be made, and the list box object is then freed here. The
    // pointer returned on success stays good when the vector grows, since only the owning pointers
    // move.
    CQN_QNTLCBaseListbox* NewListbox(const CRect& rect, UINT id)
    {
        auto listbox = std::make_unique<CQN_QNTLCBaseListbox>();
        if (listbox->CreateWinStyle(this, id, rect, 0, 0, 0) != eQNTLCViewOK)
            return nullptr;
        m_listboxes.push_back(std::move(listbox));
        return m_listboxes.back().get();
    }

    // The plain look: system colours and header, sorted A to Z by name with the header's mark, a
    // Shift range selected, and checks that make their parents checked or mixed.
    void Plain()
    {
        CQN_QNTLCBaseListbox* listbox = NewListbox(CRect(kGap, kGap, kGap + kPlainWidth, kHeight - kGap), 1);
        if (!listbox)
            return;
        // Three parallel lists: column ids, widths and titles. Id 2 is the one for which CDemoItem
        // supplies a text, and id 1 is the name column sorted by below.
        listbox->SetHeaderControlStrings("0,1,2", "1,150,80", "\"\",\"Name\",\"Size\"");
        listbox->SetViewMode(eQNTLCViewColumns);
        listbox->EnableCheckboxes(eQNTLCCheckBoxes, m_plainBoxes.get(), eQNTLCViewColumns, POINT{0, 0},
                                  eQNTLCAnchorLeftCentre);
        // Switched on before the checks are set, so that the folders can follow their children.
        listbox->EnableSmartChecking(1);
        const char* folders[] = {"Vocals", "Drums", "Keys"};
        const char* tracks[][3] = {{"Lead", "Harmony", "Choir"}, {"Snare", "Kick", "Hat"}, {"Pad", "Organ", "Piano"}};
        std::vector<CQN_QNTLCViewItem*> parents;
        for (int f = 0; f < 3; ++f)
        {
            auto* folder = new CDemoItem(folders[f], f);
            listbox->AddItem(folder);
            parents.push_back(folder);
            for (int t = 0; t < 3; ++t)
                listbox->InsertItem(new CDemoItem(tracks[f][t], f + t), folder,
                                    static_cast<CQN_QNTLCViewItem*>(nullptr));
            listbox->ExpandItem(folder, 1, 0);
        }
        listbox->AddItem(new CDemoItem("Bus", 3));
        // Sorting waits until the rows are in, and the range is selected afterwards because it
        // follows the rows' order on screen.
        listbox->SortAllItems(1, 0);
        ShowDemoChecksAndRange(*listbox, parents[0], parents[1]);
    }

    void Skinned(const CRect& rect, int mode, UINT id)
    {
        CQN_QNTLCBaseListbox* listbox = NewListbox(rect, id);
        if (!listbox)
            return;
        // The record itself is local, but the pictures and options it points to belong to m_skin
        // and outlive this call.
        tagsQNTLCViewInitProperties record;
        m_skin.Fill(record);
        listbox->CreateDefaultQNTLCView(&record);
        listbox->SetHeaderControlStrings("0,1,2", "1,150,80", "\"\",\"Name\",\"Size\"");
        listbox->SetBigIconBorderSize(4, 15);
        const bool cells = mode == eQNTLCViewBigIcons || mode == eQNTLCViewGroups;
        // Cells show their box only for the pointed, checked or mixed ones.
        listbox->EnableCheckboxes(cells ? eQNTLCCheckBoxesOnHover : eQNTLCCheckBoxes, m_skinBoxes.get(), mode,
                                  cells ? POINT{4, 4} : POINT{0, 0},
                                  cells ? eQNTLCAnchorLeftTop : eQNTLCAnchorLeftCentre);
        listbox->SetViewMode(mode);
        const char* names[] = {"Drums", "Bass", "Keys", "Vocals", "Strings", "Brass"};
        const char* comments[] = {"12 tracks, 48 kHz", "2 tracks", "4 tracks, 96 kHz", "6 tracks", nullptr, nullptr};
        std::vector<CQN_QNTLCViewItem*> added;
        // Stays null except in group mode, so in the other modes the items go in at the top level.
        CQN_QNTLCViewItem* group = nullptr;
        if (mode == eQNTLCViewGroups)
        {
            group = new CDemoItem("Instruments", 0);
            listbox->AddItem(group);
        }
        // At least four items are needed, since the states below use added[0] to added[3]. Only
        // the first six names exist.
        const int count = mode == eQNTLCViewSmallIcons ? 6 : 4;
        for (int i = 0; i < count; ++i)
        {
            auto* item = new CDemoItem(names[i], i, mode == eQNTLCViewColumnsVariable ? comments[i] : nullptr);
            listbox->InsertItem(item, group, static_cast<CQN_QNTLCViewItem*>(nullptr));
            added.push_back(item);
        }
        if (group)
            listbox->ExpandItem(group, 1, 0);
        // Each state goes to its own item so that they can be told apart: the first checked, the
        // second selected and current, the third mixed, the fourth under the mouse and marked for
        // a drop.
        listbox->GetView()->SetItemCheck(added[0], 1);
        listbox->GetView()->SetItemIndeterminate(added[2], 1);
        listbox->SetMouseOverItem(added[3]);
        listbox->GetView()->SelectItem(added[1], 1, 0);
        listbox->GetView()->SetCurSelItem(added[1]->GetViewAnchor());
        // The modes that show rows get a mark between two items, the cell modes a mark on one
        // item.
        if (mode == eQNTLCViewColumnsVariable || mode == eQNTLCViewSmallIcons)
            listbox->MarkDropInterspace(added[2], added[3]);
        else
            listbox->MarkDropAim(added[3]);
    }

    // Members are destroyed in reverse order, so the list boxes go first, before the check box
    // images and the skin they were given. Keep m_listboxes last.
    SSkin m_skin;
    std::unique_ptr<CImageList> m_plainBoxes;
    std::unique_ptr<CImageList> m_skinBoxes;
    std::vector<std::unique_ptr<CQN_QNTLCBaseListbox>> m_listboxes;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CTreeListListboxPage>();
}

// The constructor registers the page during static initialisation, so nothing has to call into
// this namespace by name.
const DemoPageRegistration registration("treelist-listbox", &Create);
} // namespace demo_tree_list_listbox_page

// Defined outside the page's namespace and working only through its parameters. Both folders need
// children: the first child of the second one is used for the mixed check and as the start of the
// range.
void ShowDemoChecksAndRange(CQN_QNTLCBaseListbox& listbox, CQN_QNTLCViewItem* first, CQN_QNTLCViewItem* second)
{
    // Checks: every child of the first folder (the folder follows, checked), one of the second (mixed).
    for (CQN_QNTLCViewItem* child = listbox.GetFirstItem(first); child; child = listbox.GetNextSiblingItem(child))
        listbox.SetItemCheck(child, 1, 0);
    listbox.SetItemCheck(listbox.GetFirstItem(second), 1, 0);
    // A range of three rows from the second folder's first child on.
    CQN_QNTLCViewItem* at = listbox.GetFirstItem(second);
    listbox.SelectItem(at, 1, 0);
    // Two steps after the row already selected make three. The last argument is 0 for the first
    // row and 1 for the following ones, which adds them to the selection.
    for (int i = 0; i < 2 && at; ++i)
    {
        at = listbox.GetNextVisibleItem(at);
        listbox.SelectItem(at, 1, 1);
    }
}
