// The skinned spin button: its halves and growth, the buddy's clipping, the six parts on read-back
// pixels, the hover timer, refused placements, the plain look, and the native behaviour underneath.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>

#include "PanelTestSupport.h"
#include "QN_SpinButtonCtrl.h"
#include "QnTestWindow.h"

#include <gtest/gtest.h>

using namespace paneltest;
using qntest::RegionIs;

namespace
{
constexpr UINT kSpinId = 2101;
// One colour per part, in part order.
constexpr COLORREF kParts[QNSP_PART_COUNT] = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200),
                                              RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)};

// A six-colour skin: part p is the 8 x 8 block at (8 p, 0).
void MakeSpinSkin(CQN_DIB& skin)
{
    MakePicture(skin, 8 * QNSP_PART_COUNT, 8, [](int x, int) { return kParts[x / 8]; });
}

tagsQNSPInitProperties SpinRecord(CQN_DIB* skin, const CRect& rect, DWORD flags)
{
    tagsQNSPInitProperties record;
    record.options = QNSP_OPT_CREATE | QNSP_OPT_INIT | (skin ? QNSP_OPT_SETDIBS : 0);
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = rect;
    record.flags = flags;
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        record.pictures[part] = skin;
        record.placements[part] = RECT{8 * part, 0, 8 * part + 8, 8};
    }
    return record;
}

class SpinTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.GetSafeHwnd());
        MakeSpinSkin(skin);
        // The cursor rests away from the spins, and its moves are delivered before any spin exists.
        ::SetCursorPos(0, 0);
        qntest::PumpMessages(20);
    }
    HostDialog host;
    CQN_DIB skin;
};
} // namespace

// The halves split the client area at its middle, rounded down; a correction grows the window.
TEST_F(SpinTest, HalvesAndCorrectionFollowTheirRules)
{
    struct Case
    {
        CRect rect;
        RECT correction;
        CRect window;
        CRect up, down;
    } cases[] = {
        {CRect(50, 50, 66, 71), {0, 0, 0, 0}, CRect(50, 50, 66, 71), CRect(0, 0, 16, 10), CRect(0, 10, 16, 21)},
        // The platform's spin is at least 16 pixels wide.
        {CRect(50, 50, 66, 70), {1, 2, 3, 4}, CRect(49, 48, 69, 74), CRect(0, 0, 20, 13), CRect(0, 13, 20, 26)},
    };
    for (const Case& c : cases)
    {
        CQN_SpinButtonCtrl spin;
        tagsQNSPInitProperties record = SpinRecord(nullptr, c.rect, QNSP_FLAG_OWNERDRAWN);
        record.correction = c.correction;
        ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
        CRect window;
        spin.GetWindowRect(&window);
        host.ScreenToClient(&window);
        EXPECT_EQ(Text(c.window), Text(window));
        EXPECT_EQ(Text(c.up), Text(spin.GetUpRect()));
        EXPECT_EQ(Text(c.down), Text(spin.GetDownRect()));
        EXPECT_FALSE(spin.IsInitialized.Get()) << "the spin is not marked initialised";
    }
}

// With QNSP_FLAG_NOOVERLAP the buddy loses the 16 pixels the spin covers, on either side.
TEST_F(SpinTest, TheBuddyIsClippedWhereTheSpinCoversIt)
{
    struct Case
    {
        DWORD align;
        CRect spinRect;
        CRect visible;
    } cases[] = {
        {UDS_ALIGNRIGHT, CRect(94, 10, 110, 30), CRect(0, 0, 84, 20)},
        {UDS_ALIGNLEFT, CRect(10, 10, 26, 30), CRect(16, 0, 100, 20)},
    };
    for (const Case& c : cases)
    {
        CEdit buddy;
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(10, 10, 110, 30), &host, 2102));
        CQN_SpinButtonCtrl spin;
        tagsQNSPInitProperties record = SpinRecord(nullptr, c.spinRect, QNSP_FLAG_NOOVERLAP);
        record.options &= ~QNSP_OPT_INIT;
        ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
        spin.SetBuddy(&buddy);
        // The align style is read by Init only; set after the buddy so that the platform leaves both
        // windows where they are.
        spin.SetWindowPos(nullptr, c.spinRect.left, c.spinRect.top, c.spinRect.Width(), c.spinRect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
        spin.ModifyStyle(0, c.align);
        spin.Init(QNSP_FLAG_NOOVERLAP, nullptr);
        CRgn region;
        ASSERT_TRUE(region.CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(ERROR, ::GetWindowRgn(buddy.m_hWnd, static_cast<HRGN>(region.GetSafeHandle())));
        CRect box;
        region.GetRgnBox(&box);
        EXPECT_EQ(Text(c.visible), Text(box));
    }
}

// The six parts: idle, highlighted and pressed halves, pressed winning over highlighted, and the
// native position change underneath.
TEST_F(SpinTest, PartsArePaintedForEachLookOfEachHalf)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(10, 10, 60, 30), &host, 2102));
    CQN_SpinButtonCtrl spin;
    tagsQNSPInitProperties record =
        SpinRecord(&skin, CRect(60, 10, 76, 30), QNSP_FLAG_OWNERDRAWN);
    record.style |= UDS_SETBUDDYINT;
    ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
    spin.SetBuddy(&buddy);
    spin.SetRange32(0, 100);
    spin.SetPos32(50);
    const CRect up = spin.GetUpRect(), down = spin.GetDownRect();
    auto expectLook = [&](int upPart, int downPart, const char* what) {
        const qntest::Image32 image = Render(spin);
        EXPECT_TRUE(RegionIs(image, up, edittest::Px(kParts[upPart]))) << what;
        EXPECT_TRUE(RegionIs(image, down, edittest::Px(kParts[downPart]))) << what;
    };
    EXPECT_EQ(0u, spin.GetSpinState());
    expectLook(QNSP_PART_UP, QNSP_PART_DOWN, "idle");

    const CPoint inDown = down.CenterPoint(), inUp = up.CenterPoint();
    ::SetCursorPos(0, 0);
    spin.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inDown.x, inDown.y));
    expectLook(QNSP_PART_UP, QNSP_PART_DOWN_HILITE, "down half highlighted");
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inDown.x, inDown.y));
    expectLook(QNSP_PART_UP, QNSP_PART_DOWN_PRESSED, "down half pressed over its highlight");
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inDown.x, inDown.y));
    EXPECT_EQ(0u, spin.GetSpinState() & (CQN_SpinButtonCtrl::UpPressed | CQN_SpinButtonCtrl::DownPressed));
    EXPECT_EQ(49, spin.GetPos32()) << "the native spin acted on the press";
    EXPECT_EQ(CString("49"), edittest::TextOf(buddy)) << "and told its buddy";

    // The hover timer runs: its tick moves the highlight to the half under the cursor.
    CPoint screen = inUp;
    spin.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    spin.SendMessage(WM_TIMER, CQN_SpinButtonCtrl::TimerIdHover, 0);
    EXPECT_EQ(DWORD(CQN_SpinButtonCtrl::UpHilite), spin.GetSpinState());
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inUp.x, inUp.y));
    expectLook(QNSP_PART_UP_PRESSED, QNSP_PART_DOWN, "up half pressed");
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inUp.x, inUp.y));
    EXPECT_EQ(50, spin.GetPos32());
    ::SetCursorPos(0, 0);
}

// The hover timer follows the real cursor: it switches halves within a tick and stops when the cursor
// has left.
TEST_F(SpinTest, TheHoverTimerFollowsTheCursorAndStopsOutside)
{
    CQN_SpinButtonCtrl spin;
    tagsQNSPInitProperties record = SpinRecord(&skin, CRect(60, 10, 76, 30), QNSP_FLAG_OWNERDRAWN);
    ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
    auto toScreen = [&](CPoint p) {
        spin.ClientToScreen(&p);
        return p;
    };
    const CPoint inUp = spin.GetUpRect().CenterPoint(), inDown = spin.GetDownRect().CenterPoint();
    CPoint screen = toScreen(inUp);
    ::SetCursorPos(screen.x, screen.y);
    spin.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inUp.x, inUp.y));
    EXPECT_EQ(DWORD(CQN_SpinButtonCtrl::UpHilite), spin.GetSpinState());

    // Delivered by hand first, then by the real timer.
    screen = toScreen(inDown);
    ::SetCursorPos(screen.x, screen.y);
    spin.SendMessage(WM_TIMER, CQN_SpinButtonCtrl::TimerIdHover, 0);
    EXPECT_EQ(DWORD(CQN_SpinButtonCtrl::DownHilite), spin.GetSpinState());
    screen = toScreen(inUp);
    ::SetCursorPos(screen.x, screen.y);
    EXPECT_TRUE(qntest::PumpUntil([&] { return spin.GetSpinState() == CQN_SpinButtonCtrl::UpHilite; }, 2000));

    ::SetCursorPos(0, 0);
    EXPECT_TRUE(qntest::PumpUntil([&] { return spin.GetSpinState() == 0; }, 2000));
    // A stopped timer is gone: the next move starts it again.
    EXPECT_FALSE(spin.KillTimer(CQN_SpinButtonCtrl::TimerIdHover));
}

// Placements outside their picture are refused and the old one kept; a half of no size takes no
// picture.
TEST_F(SpinTest, BadPlacementsAndEmptyHalvesAreRefused)
{
    CQN_SpinButtonCtrl spin;
    tagsQNSPInitProperties record = SpinRecord(&skin, CRect(60, 10, 76, 30), QNSP_FLAG_OWNERDRAWN);
    ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
    struct Case
    {
        RECT placement;
        bool accepted;
    } cases[] = {
        {{0, 0, 8, 8}, true},  {{-1, 0, 8, 8}, false}, {{0, -1, 8, 8}, false},
        {{40, 0, 49, 8}, false}, {{0, 0, 8, 9}, false}, {{40, 0, 48, 8}, true},
    };
    for (const Case& c : cases)
    {
        const CRect before = spin.GetPlacement(QNSP_PART_UP);
        EXPECT_EQ(c.accepted, spin.SetPartBitmap(QNSP_PART_UP, &skin, &c.placement, nullptr));
        EXPECT_EQ(c.accepted ? CRect(c.placement) : before, spin.GetPlacement(QNSP_PART_UP));
    }
    CQN_DIB empty;
    const RECT any = {0, 0, 1, 1};
    EXPECT_FALSE(spin.SetPartBitmap(QNSP_PART_UP, &empty, &any, nullptr)) << "a picture without data";
    EXPECT_TRUE(spin.SetPartBitmap(QNSP_PART_UP, nullptr, &any, nullptr)) << "only the placement is stored";
    EXPECT_FALSE(spin.SetPartBitmap(QNSP_PART_COUNT, &skin, &any, nullptr));

    CQN_SpinButtonCtrl flat;
    tagsQNSPInitProperties flatRecord = SpinRecord(nullptr, CRect(0, 0, 16, 1), QNSP_FLAG_OWNERDRAWN);
    ASSERT_EQ(1, flat.CreateDefaultSpin(&host, kSpinId + 1, &flatRecord));
    const RECT piece = {0, 0, 8, 8};
    EXPECT_FALSE(flat.SetPartBitmap(QNSP_PART_UP, &skin, &piece, nullptr)) << "an up half of no height";
    EXPECT_EQ(nullptr, flat.GetPartBitmap(QNSP_PART_UP));
}

// Without QNSP_FLAG_OWNERDRAWN the spin looks like the platform's own.
TEST_F(SpinTest, WithoutOwnerDrawingThePixelsAreThePlatformsSpin)
{
    CQN_SpinButtonCtrl spin;
    tagsQNSPInitProperties record = SpinRecord(&skin, CRect(10, 10, 26, 40), QNSP_FLAG_NONE);
    ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
    CSpinButtonCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(40, 10, 56, 40), &host, kSpinId + 1));
    spin.UpdateWindow();
    plain.UpdateWindow();
    EXPECT_TRUE(qntest::ImagesMatch(qntest::CaptureWindow(spin.m_hWnd), qntest::CaptureWindow(plain.m_hWnd),
                                    "spin-plain"));

    CQN_SpinButtonCtrl subclassed;
    ASSERT_TRUE(::CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE, 70, 10, 16, 30, host.m_hWnd,
                                  reinterpret_cast<HMENU>(2110), nullptr, nullptr));
    tagsQNSPInitProperties subclass;
    subclass.options = QNSP_OPT_SUBCLASS;
    EXPECT_EQ(1, subclassed.CreateDefaultSpin(&host, 2110, &subclass));
    EXPECT_EQ(0, CQN_SpinButtonCtrl().CreateDefaultSpin(&host, 2111, &subclass)) << "no such item";
    EXPECT_EQ(0, CQN_SpinButtonCtrl().CreateDefaultSpin(nullptr, 2110, &subclass));
}

// A skinned spin button that a host or a dialog file makes far larger than its dialog (40,000
// pixels): each half's picture holds no more than what shows, and each half shows its colour where
// it falls, pressed too.
TEST_F(SpinTest, ASpinFarLargerThanItsDialogHoldsAndPaintsOnlyWhatShows)
{
    CRect dialog;
    host.GetClientRect(&dialog);
    for (const CRect rect : {CRect(0, 0, 40000, 40000), CRect(10, -19950, 110, 20050), CRect(-39900, 0, 100, 100)})
    {
        SCOPED_TRACE(testing::Message() << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom);
        CQN_SpinButtonCtrl spin;
        tagsQNSPInitProperties record = SpinRecord(&skin, rect, QNSP_FLAG_OWNERDRAWN);
        ASSERT_EQ(1, spin.CreateDefaultSpin(&host, kSpinId, &record));
        for (int part = 0; part < QNSP_PART_COUNT; ++part)
        {
            const CQN_DIB* picture = spin.GetPartBitmap(part);
            ASSERT_TRUE(picture && !picture->IsEmpty()) << part;
            EXPECT_LE(picture->GetWidth(), dialog.Width()) << part;
            EXPECT_LE(picture->GetHeight(), dialog.Height()) << part;
        }
        CRect up = spin.GetUpRect(), down = spin.GetDownRect();
        up.OffsetRect(rect.TopLeft());
        down.OffsetRect(rect.TopLeft());
        const auto expectLook = [&](int upPart, int downPart, const char* what) {
            host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            const qntest::Image32 shown = qntest::CaptureWindow(host.m_hWnd);
            int wrong = 0;
            for (int y = 0; y < dialog.Height(); y += 7)
                for (int x = 0; x < dialog.Width(); x += 7)
                {
                    const CPoint p(x, y);
                    if (up.PtInRect(p))
                        wrong += shown.rgb(x, y) != edittest::Px(kParts[upPart]);
                    else if (down.PtInRect(p))
                        wrong += shown.rgb(x, y) != edittest::Px(kParts[downPart]);
                }
            EXPECT_EQ(wrong, 0) << what;
        };
        expectLook(QNSP_PART_UP, QNSP_PART_DOWN, "idle");
        // A press where the dialog shows the down half, or else the up half.
        CRect seen;
        const bool downShows = seen.IntersectRect(&down, &dialog) != FALSE;
        if (!downShows)
            seen.IntersectRect(&up, &dialog);
        const CPoint centre = seen.CenterPoint();
        const CPoint at(centre.x - rect.left, centre.y - rect.top);
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        if (downShows)
            expectLook(QNSP_PART_UP, QNSP_PART_DOWN_PRESSED, "down pressed");
        else
            expectLook(QNSP_PART_UP_PRESSED, QNSP_PART_DOWN, "up pressed");
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        spin.DestroyWindow();
    }
}
