// The factory, the version record, the construction defaults, reference counting and the error
// history, seen through the interface as hosts see it.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>

#include "QnTestCapture.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;
using qnlibs::treelist::diagnostics::LiveControlCount;

// Drives tree list controls through their interface pointer and checks the results by return
// codes, window state and captured pixels. Each test makes its own control, either held by a
// TreeFixture or created with CreateTreeListCtrl and given back to DestroyTreeListCtrl. The
// created CWnd is cast with dynamic_cast to reach the interface. The live control count and the
// pool bytes are shared by the whole process, so tests compare them with a value read beforehand
// and not with a fixed number.
TEST(TreeListFactory, HostsReachTheEngineThroughTheVersionedInterface)
{
    TreeFixture fixture;
    ASSERT_NE(fixture.tree, nullptr);
    ASSERT_TRUE(::IsWindow(fixture.wnd->m_hWnd));
    // The mask is WS_CHILD, WS_VISIBLE and WS_TABSTOP together; other style bits may be set
    // without failing the check.
    EXPECT_EQ(fixture.wnd->GetStyle() & 0x50010000u, 0x50010000u);
    EXPECT_EQ(fixture.wnd->GetDlgCtrlID(), 1001);

    TLCDLLINFO info;
    // The record is filled with a non-zero pattern so that the zero expected in flags must have
    // been written by the call. The size goes in after the fill, which would otherwise overwrite
    // it.
    std::memset(&info, 0xAB, sizeof(info));
    info.size = sizeof(info);
    ASSERT_EQ(fixture->GetDllInfo(&info), 1);
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.flags, 0);
    char expected[MAX_PATH] = {};
    // The path is that of the DLL module, not of the test executable, so the module handle is
    // looked up by name.
    GetModuleFileNameA(GetModuleHandleA("qngui.dll"), expected, MAX_PATH);
    EXPECT_STREQ(info.path, expected);

    TLCDLLINFO wrong;
    std::memset(&wrong, 0x5C, sizeof(wrong));
    // A size other than the record's own is refused with 0, and the comparison with the copy shows
    // that a refused call writes nothing, not even part of the record.
    wrong.size = 271;
    const TLCDLLINFO before = wrong;
    EXPECT_EQ(fixture->GetDllInfo(&wrong), 0);
    EXPECT_EQ(std::memcmp(&before, &wrong, sizeof(wrong)), 0);

    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(fixture->QueryInterface(IID_IUnknown, &object), E_NOTIMPL);
}

TEST(TreeListFactory, ConstructionDefaults)
{
    TreeFixture fixture;
    CQNTreeListBaseV1_19* tree = fixture.tree;
    EXPECT_EQ(tree->GetStyleFlags(), 0x741u);
    EXPECT_EQ(tree->GetExtendedStyleFlags(), 0u);
    EXPECT_EQ(tree->GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(tree->GetTextColor(), 0u);
    EXPECT_EQ(tree->GetInactiveTextColor(), 0u);
    EXPECT_EQ(tree->GetSelBkColor(), 0u);
    EXPECT_EQ(tree->GetTextFormat(), 0x800u);
    EXPECT_EQ(tree->GetIndent(), 10);
    EXPECT_EQ(tree->GetViewMode(), 0);
    EXPECT_EQ(tree->GetOrientation(), 1);
    EXPECT_EQ(tree->GetCellSpacing().cx, 64);
    EXPECT_EQ(tree->GetCellExtent(true).cy, 32);
    EXPECT_EQ(tree->GetCellExtent(false).cx, 16);
    EXPECT_EQ(tree->GetScrollButtonFlags(0, 0), 0x1014u);
    EXPECT_EQ(tree->GetScrollButtonFlags(1, 0), 0x1015u);
    EXPECT_EQ(tree->GetCount(), 0);
    EXPECT_EQ(tree->GetFirstItem(), nullptr);
    // A 9-point font: the row takes its pixel height plus 3.
    EXPECT_GT(tree->GetItemHeight(), 3);
    SIZE corners = {};
    tree->GetForegroundRoundCorners(&corners);
    EXPECT_EQ(corners.cx, 20);
    tagQNTLC_Layout layout = {};
    layout.size = sizeof(layout);
    // The mask names the three fields that are read below.
    layout.mask = QNTLC_LAYOUT_LINECOLOR | QNTLC_LAYOUT_MARKERCOLOR | QNTLC_LAYOUT_THUMBBORDER;
    ASSERT_EQ(tree->GetLayoutProperties(&layout), 1);
    EXPECT_EQ(layout.lineColor, 0xFFFFFFu);
    // A COLORREF holds its bytes as 0x00BBGGRR, so this is red 255, green 100, blue 100.
    EXPECT_EQ(layout.markerColor, 0x6464FFu);
    EXPECT_EQ(layout.thumbBorderSecond, 0);
    // The factory's glyphs are the control's own: the getter does not hand them out.
    EXPECT_EQ(tree->GetImageList(QNTLC_IMAGELIST_GLYPHS), nullptr);
    // Both start at 0, so the -1 values can only come from the call.
    int row = 0, depth = 0;
    tree->GetDrawState(&row, &depth);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(depth, -1);
}

TEST(TreeListFactory, ControlParentStyleFollowsTheParent)
{
    struct Case
    {
        const char* name;
        bool parent;
        DWORD parentExStyle;
        // Separates the last two cases: the parent's WS_EX_CONTROLPARENT is passed on to the
        // control only if that parent is itself a child window.
        bool nested; // the parent has a parent itself
        bool expected;
    };
    const Case cases[] = {
        {"plain parent", true, 0, false, false},
        {"control parent, top level", true, WS_EX_CONTROLPARENT, false, false},
        {"control parent with a parent", true, WS_EX_CONTROLPARENT, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the inner window so that it is destroyed after it: the child goes before
        // its parent.
        CRecordingParent outer;
        CWnd inner;
        CWnd* parent = nullptr;
        if (c.parent && c.nested)
        {
            inner.CreateEx(c.parentExStyle, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50},
                           &outer, 5);
            parent = &inner;
        }
        else if (c.parent)
        {
            // The parent must have the style before the control is created, because the result is
            // read straight after creation.
            outer.ModifyStyleEx(0, c.parentExStyle);
            parent = &outer;
        }
        CWnd* control = CreateTreeListCtrl(parent, RECT{0, 0, 40, 40}, nullptr, nullptr, 7, 0, 0, 0);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ((control->GetExStyle() & WS_EX_CONTROLPARENT) != 0, c.expected);
        DestroyTreeListCtrl(control);
    }
}

// A control keeps the place it was created at through every re-layout, and paints there only: the
// main frame is its rectangle in the parent, and the layout parts are given in the parent's terms.
TEST(TreeListFactory, AControlStaysWhereItWasCreated)
{
    const COLORREF page = RGB(20, 160, 40);
    qntest::TestWindow parent(600, 340, [page](HDC dc, const RECT& all) {
        ::SetBkColor(dc, page);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    });
    // 220 pixels wide and 310 high, away from the parent's origin, so that parent and control
    // coordinates cannot be mistaken for each other.
    const RECT place{340, 10, 560, 320};
    CWnd* wnd = CreateTreeListCtrl(CWnd::FromHandle(parent.hwnd()), place, nullptr, nullptr, 1001, QNTLC_IDB_GLYPHS,
                                   0, 0);
    auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(wnd);
    ASSERT_NE(tree, nullptr);
    tree->SetStyleFlags(QNTV_HEADERCTRL | QNTV_TVS_HASLINES);
    tree->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR);
    tree->SetBkColor(RGB(200, 30, 40));
    RECT main = {};
    tree->GetLayoutRect(1, &main);
    EXPECT_TRUE(EqualRect(&main, &place));
    // The header along the top and the rows below it, as the parent sees them; bit 31 re-lays the frame.
    const RECT header{place.left, place.top, place.right, place.top + 22};
    const RECT area{place.left, place.top + 22, place.right, place.bottom};
    tree->SetLayoutRect(6, &header);
    tree->SetLayoutRect(3 | 0x80000000u, &area);
    tree->InsertItem("Row", 1, nullptr, nullptr);

    // GetWindowRect answers in screen coordinates; both corners are mapped to the parent's client
    // area before they are compared with the place.
    RECT placed = {};
    wnd->GetWindowRect(&placed);
    ::MapWindowPoints(HWND_DESKTOP, parent.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &place)) << placed.left << "," << placed.top << "," << placed.right << ","
                                            << placed.bottom;
    RECT stored = {};
    tree->GetLayoutRect(3, &stored);
    // Part 3 is set in the parent's coordinates but read back in the control's: {340, 32, 560,
    // 320} less the origin (340, 10) gives {0, 22, 220, 310}. Part 1 above reads back in the
    // parent's coordinates.
    const RECT inControl{0, 22, 220, 310};
    EXPECT_TRUE(EqualRect(&stored, &inControl));

    // Parent and control are painted and waiting messages handled before the capture, or it could
    // show a stale picture.
    parent.Redraw();
    wnd->UpdateWindow();
    qntest::PumpMessages(50);
    const qntest::Image32 shot = qntest::CaptureWindow(parent.hwnd());
    const uint32_t background = qntest::FromColorRef(page);
    const uint32_t rows = qntest::Rgb(200, 30, 40);
    int rowsOutside = 0, rowsInside = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            // Right and bottom are exclusive, as in any RECT: x 559 is inside, x 560 is outside.
            const bool inside = x >= place.left && x < place.right && y >= place.top && y < place.bottom;
            if (shot.rgb(x, y) == rows)
            {
                ++(inside ? rowsInside : rowsOutside);
            }
            else if (!inside)
            {
                // Outside the control each pixel must be the page colour, unless it has the row
                // colour and is counted above. ASSERT stops at the first mismatch, which keeps a
                // failure from printing a message per pixel.
                ASSERT_EQ(shot.rgb(x, y), background) << "at " << x << "," << y;
            }
        }
    EXPECT_EQ(rowsOutside, 0);
    // The item area is 220 by 288 pixels; the lower bound of 220 by 200 leaves room for text and
    // lines drawn over the background.
    EXPECT_GT(rowsInside, 220 * 200);
    DestroyTreeListCtrl(wnd);
}

TEST(TreeListFactory, WithoutParentTheObjectComesWithoutAWindow)
{
    // A child window needs a parent: the object still comes and works, without a window.
    CWnd* control = CreateTreeListCtrl(nullptr, RECT{0, 0, 40, 40}, nullptr, nullptr, 7, 0, 0, 0);
    CQNTreeListBaseV1_19* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(control->m_hWnd, nullptr);
    EXPECT_NE(tree->InsertTextItem("a", nullptr, nullptr), nullptr);
    EXPECT_EQ(DestroyTreeListCtrl(control), 1);
}

TEST(TreeListFactory, ErrorHistoryKeepsTheLastTenNewestFirst)
{
    TreeFixture fixture;
    CQNTreeListBaseV1_19* tree = fixture.tree;
    // Valid indexes run from 0 to 9, so these are the values just outside at either end and one
    // beyond.
    for (int index : {-1, 10, 11})
        EXPECT_EQ(tree->GetLastError(index), E_FAIL);
    // Still S_OK after the three refused queries: asking with a bad index is not itself recorded
    // as an error.
    EXPECT_EQ(tree->GetLastError(0), S_OK);

    tree->GetImageList(7);      // E_INVALIDARG
    tree->GetItemData(nullptr); // E_POINTER
    EXPECT_EQ(tree->GetLastError(0), E_POINTER);
    EXPECT_EQ(tree->GetLastError(1), E_INVALIDARG);
    // Successful calls leave the history alone.
    tree->InsertTextItem("a", nullptr, nullptr);
    EXPECT_EQ(tree->GetLastError(0), E_POINTER);

    // Eleven failures: the first goes, the second is the oldest left.
    tree->GetImageList(1); // E_INVALIDARG, the first of eleven
    tree->GetImageList(4); // E_INVALIDARG, the second
    for (int i = 0; i < 9; ++i)
        tree->SetFont(nullptr); // E_POINTER
    // Indexes 0 to 8 now hold the nine SetFont failures and index 9 the GetImageList(4) one;
    // everything older has dropped out.
    EXPECT_EQ(tree->GetLastError(9), E_INVALIDARG);
    EXPECT_EQ(tree->GetLastError(8), E_POINTER);
    // One more failure moves each entry up by one, so the last E_INVALIDARG falls off the end and
    // index 9 becomes E_POINTER.
    tree->SetFont(nullptr);
    EXPECT_EQ(tree->GetLastError(9), E_POINTER);
}

TEST(TreeListFactory, ExtraReferenceKeepsTheObjectAfterItsWindow)
{
    EXPECT_EQ(DestroyTreeListCtrl(nullptr), 0);
    const int before = LiveControlCount();
    CWnd* control = CreateTreeListCtrl(nullptr, RECT{0, 0, 40, 40}, nullptr, nullptr, 3, 0, 0, 0);
    CQNTreeListBaseV1_19* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(LiveControlCount(), before + 1);
    // A second reference beside the one from creation. DestroyTreeListCtrl gives up only one, so
    // the object stays counted as live and usable.
    tree->AddRef();
    const HWND window = control->m_hWnd;
    EXPECT_EQ(DestroyTreeListCtrl(control), 1);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(LiveControlCount(), before + 1);
    tree->InsertTextItem("still there", nullptr, nullptr);
    EXPECT_EQ(tree->GetCount(), 1);
    // The count reaches 0 here and the object is gone; neither tree nor control may be used after
    // this line.
    EXPECT_EQ(tree->Release(), 0u);
    EXPECT_EQ(LiveControlCount(), before);
}

TEST(TreeListFactory, ThousandCyclesLeaveNothingBehind)
{
    // Settle what the first control makes once per process (window class, manager, font cache).
    {
        // The inner scope destroys this control before the baselines below are taken.
        TreeFixture warmUp;
        warmUp->InsertTextItem("x", nullptr, nullptr);
    }
    const AFX_GDI_COUNTS gdiBefore = AfxGetGdiObjectCounts();
    const DWORD handlesBefore = qntest::ProcessHandleCount();
    const size_t poolBytesBefore = QNTreeListManager::GetPoolBytes();
    const int liveBefore = LiveControlCount();
    CRecordingParent parent;
    const HDC screen = GetDC(nullptr);
    const HDC target = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield a
    // monochrome surface.
    const HBITMAP surface = CreateCompatibleBitmap(screen, 60, 60);
    const HGDIOBJ previous = SelectObject(target, surface);
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        CWnd* control = CreateTreeListCtrl(&parent, RECT{0, 0, 60, 60}, nullptr, nullptr, 9, QNTLC_IDB_GLYPHS,
                                           QNTLC_IDC_PASTE, QNTLC_IDC_NODROP);
        CQNTreeListBaseV1_19* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
        ASSERT_NE(tree, nullptr);
        QNTreeElement* folder = tree->InsertTextItem("folder", nullptr, nullptr);
        tree->InsertTextItem("leaf", folder, nullptr);
        QNTreeElement* detached = tree->InsertTextItem("detached", folder, nullptr);
        // The test never frees or reattaches this item, so the pool check at the end also covers
        // detached items when their control is destroyed.
        tree->DetachItem(detached);
        for (int row = 0; row < 10; ++row)
            tree->InsertTextItem("row", nullptr, nullptr);
        // Painted with everything that keeps GDI objects between paints: header, cached background,
        // foreground region, glyphs.
        tree->SetStyleFlags(QNTV_DEFAULT_STYLE | QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_CHECKBOXES |
                            QNTV_USE_CACHED_BG_LAYER);
        tree->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR | QNTVX_USE_FOREGROUND_CLIPPING);
        const RECT area{0, 20, 60, 60};
        tree->SetLayoutRect(3, &area);
        tree->Expand(folder, TVE_EXPAND);
        tree->SelectItem(folder);
        // The message paints straight into the memory DC, so painting does not depend on the
        // window being visible or invalidated.
        control->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);
        // Scrolled by the wheel, a page and a smooth step.
        control->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        control->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        // The timer message is sent directly, so no cycle has to wait for a real timer.
        control->SendMessage(WM_TIMER, 3, 0);
        control->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);
        DestroyTreeListCtrl(control);
    }
    // The first bitmap goes back in before the deletions, since a bitmap still selected into a DC
    // cannot be deleted.
    SelectObject(target, previous);
    DeleteObject(surface);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    const AFX_GDI_COUNTS gdiAfter = AfxGetGdiObjectCounts();
    EXPECT_EQ(std::memcmp(&gdiBefore, &gdiAfter, sizeof(gdiAfter)), 0);
    // Two handles of slack absorb unrelated changes in the process; a leak of one handle per cycle
    // would add 1000.
    EXPECT_LE(qntest::ProcessHandleCount(), handlesBefore + 2);
    EXPECT_EQ(QNTreeListManager::GetPoolBytes(), poolBytesBefore);
    EXPECT_EQ(LiveControlCount(), liveBefore);
}
