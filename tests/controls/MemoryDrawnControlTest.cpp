// The memory-drawing window base on dialogs that compose their controls: registration and the
// drawing mode, visibility in virtual blitting, hit testing, the reports to the drawing manager, moving
// to another dialog and going away, and the composite's pixels in the control's window.
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ControlsTestSupport.h"
#include "IQNMemoryRCDrawerListener.h"
#include "QNMemoryRCDrawer.h"
#include "QnTestCapture.h"

using ctltest::RecordingDialog;
using memorydrawing::MouseActionArgs;
using qntest::DrawingDialog;
using qntest::Rgb;

namespace
{
// Two clearly different colours let the pixel checks tell the halves apart and notice a shifted or
// mirrored copy. The frame of the holed tile uses the left one.
constexpr COLORREF kLeft = RGB(200, 30, 30);
constexpr COLORREF kRight = RGB(30, 200, 30);

// Paints its left half and its right half in two colours, or, with a hole, an opaque frame around a
// transparent centre (premultiplied), which becomes its hit mask.
class Tile : public CQNMemoryRCDrawer<CQN_SimpleControl>
{
  public:
    bool CreateOn(CWnd* parent, const CRect& rect, UINT id = 300)
    {
        return Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id) != FALSE;
    }

    // Draws into the control's own memory context whatever argument is passed, which is why
    // callers may hand in null. Without a DC neither branch paints, yet EndDrawing still closes
    // what BeginDrawing opened.
    void DrawToMemoryRC(IQNMemoryRC*) override
    {
        // Read before any drawing, so a test sees the flag as it stood when the draw was
        // requested.
        invalidSeen.push_back(IsMemoryRCInvalid());
        const CQNSize<int> size = Size.Get();
        m_MemoryRC.Size = size;
        // A one-pixel bitmap is enough, since just its DC is needed as the reference. It lives to
        // the end of the function and so outlasts EndDrawing.
        qntest::TestDib reference(1, 1);
        m_MemoryRC.BeginDrawing(CDC::FromHandle(reference.dc()));
        CDC* dc = m_MemoryRC.GetDC();
        if (dc && !hole)
        {
            dc->FillSolidRect(0, 0, size.cx / 2, size.cy, kLeft);
            // The right part takes the remainder, so an odd width leaves no gap: 61 pixels split
            // into 30 and 31.
            dc->FillSolidRect(size.cx / 2, 0, size.cx - size.cx / 2, size.cy, kRight);
            // GDI fills leave no usable alpha in the pixels, so the channel is switched off for
            // the opaque halves.
            m_MemoryRC.SetAlphaChannelUsed(false);
        }
        else if (dc)
        {
            m_MemoryRC.Clear();
            // Fetches the bitmap's pixel memory for direct writing. GDI may batch its calls, so
            // the flush has to come before the first write, or a pending operation could land on
            // top of the frame.
            DIBSECTION section = {};
            ::GetObject(::GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP), sizeof(section), &section);
            ::GdiFlush();
            auto* px = static_cast<uint32_t*>(section.dsBm.bmBits);
            // Writes a frame four pixels wide and leaves the centre as Clear left it. Rows of
            // 32-bit pixels have no padding, so y * cx finds the row, and the frame is symmetric,
            // so the bitmap's row order makes no difference.
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    if (x < 4 || y < 4 || x >= size.cx - 4 || y >= size.cy - 4)
                        px[y * size.cx + x] = 0xFF000000 | qntest::FromColorRef(kLeft);
        }
        m_MemoryRC.EndDrawing();
    }

    // Records the action and does nothing else, so a test can inspect the arguments as they
    // arrived.
    void DoMouseAction(const MouseActionArgs& args, bool) override { actions.push_back(args); }

    using CQNMemoryRCDrawer<CQN_SimpleControl>::IsVirtualBlittingModeInUse;
    // Folds the base's result and its output flag into one answer: true only if the call succeeded
    // and also registered the control. Registering again with the same dialog therefore gives
    // false.
    bool RegisterForMemoryDrawing(IQNMemoryRCDrawingHandler* handler)
    {
        bool registered = false;
        return CQNMemoryRCDrawer<CQN_SimpleControl>::RegisterForMemoryDrawing(handler, registered) && registered;
    }
    // Judged by whether anybody listens to the reports. A ReportRecorder attached by a test would
    // count too, so ask before adding one.
    bool Registered() const { return !CQNMemoryRCDrawerListenerAccu::IsAccuListEmpty(); }

    // Takes effect at the next DrawToMemoryRC, not when it is set.
    bool hole = false;
    std::vector<bool> invalidSeen;
    std::vector<MouseActionArgs> actions;
    int copies = 0;

  protected:
    // With memory drawing active the pixels come from the parent's composite, or nothing is
    // painted if the parent does not clip its children. Otherwise the tile draws itself and copies
    // its own memory context to the window.
    afx_msg void OnPaint()
    {
        // Constructed ahead of the branches because it validates the update region; without it the
        // route that paints nothing would keep receiving WM_PAINT.
        CPaintDC dc(this);
        memorydrawing::MemoryDrawingActivationDetails details;
        if (IsMemoryRCDrawingActivated(details))
        {
            if (::GetWindowLongA(GetParentHwnd(), GWL_STYLE) & WS_CLIPCHILDREN)
            {
                // Counted so that a test can tell a copy from the composite from pixels that got
                // there another way.
                ++copies;
                CopyFromCompositeMemoryRC(&dc);
            }
            return;
        }
        DrawToMemoryRC(nullptr);
        m_MemoryRC.Blt(&dc, &m_rcClient, IQNMemoryRC::BltCopy);
    }
    DECLARE_MESSAGE_MAP()
};

// Names the drawer template as the base map, so messages other than WM_PAINT still reach the
// handlers of the memory-drawing base.
BEGIN_MESSAGE_MAP(Tile, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Listens to a control's memory-drawing reports as the drawing manager does, recording some of them.
class ReportRecorder : public IQNMemoryRCDrawerListener
{
  public:
    // Answers false and leaves the details alone, so the recorder does not offer itself as the one
    // that activates memory drawing.
    bool OnRCDrawingActivation(IQNMemoryRCDrawer*, memorydrawing::MemoryDrawingActivationDetails&) override
    {
        return false;
    }
    void OnRectChanged(IQNMemoryRCDrawer*, const CQNRect<int>& rect) override { rects.push_back(CRect(rect)); }
    void OnInvalidated(IQNMemoryRCDrawer*, const CQNRect<int>&) override {}
    void OnRepaint(IQNMemoryRCDrawer*, bool shown) override { repaints.push_back(shown); }
    void OnUnregister(IQNMemoryRCDrawer*) override {}
    void OnPaintToDeviceContext(IQNMemoryRCDrawer*, CDC*, const CQNRect<int>&) override {}
    void OnMouseAction(IQNMemoryRCDrawer*, MouseActionArgs&) override {}

    std::vector<CRect> rects;
    std::vector<bool> repaints;
};

// Takes a point in the dialog's client coordinates and gives null when no registered control is
// there, which is how the tests detect that a control has left.
IQNMemoryRCDrawer* DrawerAt(DrawingDialog& dialog, int x, int y)
{
    return dialog.GetDrawingManager()->GetDrawerAtPoint(CQNPoint<int>(x, y));
}

// 60 by 30 pixels. Right and bottom are exclusive, so the last pixel inside is (69, 39).
const CRect kTileRect(10, 10, 70, 40);
} // namespace

TEST(MemoryDrawnControl, RegistrationAndTheDrawingModeFollowTheParent)
{
    struct Case
    {
        DWORD flags;
        bool handler;
        bool registered;
        int mode;
    };
    // A plain window and a drawing dialog without flags both leave the tile unregistered in mode
    // 1. Mode 1 alone therefore does not prove registration, which is why the two are listed
    // separately.
    const Case cases[] = {
        {0, false, false, 1},
        {0, true, false, 1},
        {DrawingDialog::UseControlBlitting, true, true, 1},
        {DrawingDialog::UseVirtualControlBlitting, true, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << (c.handler ? " on a drawing dialog" : " on a window"));
        RecordingDialog dialog(c.flags);
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, AfxGetDefaultWndClass(), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60),
                                    nullptr, 0));
        Tile tile;
        ASSERT_TRUE(tile.CreateOn(c.handler ? static_cast<CWnd*>(&dialog) : &window, kTileRect));
        EXPECT_TRUE(tile.IsMemoryRCInvalid());
        // Registration, the drawing mode and the first draw are checked after this call, because
        // creating the window alone does not complete them.
        tile.OnControlInitialized();
        EXPECT_EQ(tile.Registered(), c.registered);
        EXPECT_EQ(tile.GetDrawingMode(), c.mode);
        EXPECT_EQ(tile.IsVirtualBlittingModeInUse(), c.mode == 2);
        EXPECT_FALSE(tile.invalidSeen.empty()) << "initialisation draws once";
        EXPECT_TRUE(tile.IsMemoryRCInvalid()) << "until the first invalidation";
        tile.InvalidateMemoryRC(true);
        EXPECT_FALSE(tile.IsMemoryRCInvalid());
        // When this window is the tile's parent, the tile's window is destroyed along with it,
        // ahead of the C++ object.
        window.DestroyWindow();
    }
}

TEST(MemoryDrawnControl, TheModeDecidedFirstIsKeptThroughRegistrationsAndReparenting)
{
    // The dialogs differ in mode on purpose: had the tile decided again under the second one, its
    // mode would drop from 2 to 1.
    RecordingDialog first(DrawingDialog::UseVirtualControlBlitting);
    RecordingDialog second(DrawingDialog::UseControlBlitting, 200, 120, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    Tile tile;
    ASSERT_TRUE(tile.CreateOn(&first, kTileRect));
    tile.OnControlInitialized();
    ASSERT_EQ(tile.GetDrawingMode(), 2);

    // Changing the flags after registration tests the same rule without a new parent: the repeated
    // call is refused and the mode stays 2.
    first.flags = DrawingDialog::UseControlBlitting;
    EXPECT_FALSE(tile.RegisterForMemoryDrawing(&first)) << "already registered there";
    EXPECT_EQ(tile.GetDrawingMode(), 2);

    EXPECT_EQ(tile.SetParent(&second), static_cast<CWnd*>(&first));
    EXPECT_EQ(tile.GetDrawingMode(), 2);
    EXPECT_EQ(tile.GetParentHwnd(), second.m_hWnd);
    // Puts the tile at a known place in its new parent, so that (20, 20) lies inside it. The zero
    // size is ignored because of SWP_NOSIZE.
    tile.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(DrawerAt(first, 20, 20), nullptr) << "the first dialog let it go";
    EXPECT_EQ(DrawerAt(second, 20, 20), static_cast<IQNMemoryRCDrawer*>(&tile));
    EXPECT_EQ(tile.SetParent(&second), static_cast<CWnd*>(&second)) << "the same parent: nothing moves";
    EXPECT_EQ(DrawerAt(second, 20, 20), static_cast<IQNMemoryRCDrawer*>(&tile));
}

TEST(MemoryDrawnControl, InVirtualBlittingVisibilityAndEnablingComeFromTheControlData)
{
    for (DWORD flags : {DWORD(DrawingDialog::UseControlBlitting), DWORD(DrawingDialog::UseVirtualControlBlitting)})
    {
        SCOPED_TRACE(flags);
        // Created without WS_VISIBLE. A child of a hidden parent is not visible to Windows, so the
        // two modes must disagree: control blitting reports hidden, virtual blitting the tile's
        // own setting.
        RecordingDialog hidden(flags, 200, 120, WS_POPUP | WS_CLIPCHILDREN);
        Tile tile;
        ASSERT_TRUE(tile.CreateOn(&hidden, kTileRect));
        tile.OnControlInitialized();
        const bool virtualBlitting = flags == DrawingDialog::UseVirtualControlBlitting;
        EXPECT_EQ(tile.Visibility.Get(), virtualBlitting ? eVisible : eHidden);
        // Once the tile itself is hidden, both modes give the same answer again.
        tile.ShowWindow(SW_HIDE);
        EXPECT_EQ(tile.Visibility.Get(), eHidden);
        tile.EnableWindow(FALSE);
        EXPECT_EQ(tile.IsEnabled.Get(), 0);
    }
}

TEST(MemoryDrawnControl, HitTesting)
{
    RecordingDialog dialog(DrawingDialog::UseControlBlitting);
    Tile tile;
    ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
    tile.OnControlInitialized();
    struct Case
    {
        unsigned int state;
        int x, y;
        bool hit;
    };
    // A held button makes the tile hit at points far outside its rectangle, as a drag needs, but
    // the enabled bit is still required. The points are in dialog coordinates.
    const Case cases[] = {
        {QNSTATE_ENABLED, 10, 10, true},
        {QNSTATE_ENABLED, 69, 39, true},
        {QNSTATE_ENABLED, 70, 20, false}, // the right edge is outside
        {QNSTATE_ENABLED, 20, 40, false}, // the bottom edge too
        {QNSTATE_ENABLED, 9, 20, false},
        {0, 20, 20, false}, // disabled
        {QNSTATE_ENABLED | QNSTATE_LBUTTONHELD, 500, 500, true},
        {QNSTATE_ENABLED | QNSTATE_RBUTTONHELD, -5, 300, true},
        {QNSTATE_LBUTTONHELD, 20, 20, false}, // disabled wins over holding
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.x << "," << c.y);
        // The state is set directly, so no real mouse input is needed and each case starts from
        // exactly these bits.
        tile.State = c.state;
        EXPECT_EQ(tile.IsHitByMouse(CQNPoint<int>(c.x, c.y)), c.hit);
    }
    tile.State = QNSTATE_ENABLED;
    tile.hole = true;
    // The hit mask comes from the drawn pixels, so the tile is redrawn first. Relative to the
    // tile, (11, 11) is (1, 1) on the frame and (40, 25) is (30, 15) in the centre.
    tile.DrawToMemoryRC(nullptr);
    EXPECT_TRUE(tile.IsHitByMouse(CQNPoint<int>(11, 11))) << "on the frame";
    EXPECT_FALSE(tile.IsHitByMouse(CQNPoint<int>(40, 25))) << "through the hole";
}

TEST(MemoryDrawnControl, InvalidationAnnouncesTheControlsRectangleWhileTheFlagIsSet)
{
    RecordingDialog dialog(DrawingDialog::UseControlBlitting);
    Tile tile;
    ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
    tile.OnControlInitialized();
    // Initialisation has already invalidated and drawn; both records are emptied so that what
    // follows belongs to this call.
    dialog.invalidated.clear();
    tile.invalidSeen.clear();

    tile.InvalidateMemoryRC(true);
    EXPECT_EQ(dialog.invalidated, std::vector<CRect>{kTileRect});
    EXPECT_EQ(tile.invalidSeen, std::vector<bool>{true}) << "the manager has the control draw itself";
    EXPECT_FALSE(tile.IsMemoryRCInvalid());

    // Passing false must add no announcement, so the count stays at the one from before.
    tile.InvalidateMemoryRC(false);
    EXPECT_EQ(dialog.invalidated.size(), 1u);
    EXPECT_FALSE(tile.IsMemoryRCInvalid());
}

TEST(MemoryDrawnControl, OnlyAMoveOrASizeAloneReportsTheRectangle)
{
    RecordingDialog dialog(DrawingDialog::UseControlBlitting);
    Tile tile;
    ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
    tile.OnControlInitialized();
    ReportRecorder reports;
    // The mask limits the recorder to rectangle reports.
    tile.CQNMemoryRCDrawerListenerAccu::registerListener(&reports, CQNMemoryRCDrawerListenerAccu::MaskRectChanged);

    struct Case
    {
        const char* what;
        int x, y, cx, cy;
        UINT flags;
        std::vector<CRect> reported; // the rectangle before the change
    };
    // The cases share one tile and build on each other: the move leaves it at (20, 15, 80, 45),
    // which is the old rectangle the size case reports. Reordering them would break the expected
    // values.
    const Case cases[] = {
        {"move", 20, 15, 0, 0, SWP_NOSIZE, {CRect(10, 10, 70, 40)}},
        {"size", 0, 0, 30, 20, SWP_NOMOVE, {CRect(20, 15, 80, 45)}},
        {"move and size", 5, 5, 40, 40, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        reports.rects.clear();
        tile.SetWindowPos(nullptr, c.x, c.y, c.cx, c.cy, c.flags | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(reports.rects, c.reported);
    }
    // The recorder is declared after the tile and destroyed before it, so it has to be removed
    // first.
    tile.CQNMemoryRCDrawerListenerAccu::unregisterListener(&reports);
}

TEST(MemoryDrawnControl, ShowingAndHidingInvalidatesTheWholeControl)
{
    for (DWORD flags : {DWORD(0), DWORD(DrawingDialog::UseControlBlitting)})
    {
        SCOPED_TRACE(flags);
        RecordingDialog dialog(flags);
        Tile tile;
        ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
        tile.OnControlInitialized();
        ReportRecorder reports;
        tile.CQNMemoryRCDrawerListenerAccu::registerListener(&reports, CQNMemoryRCDrawerListenerAccu::MaskRepaint);
        dialog.invalidated.clear();
        tile.ShowWindow(SW_HIDE);
        tile.ShowWindow(SW_SHOW);
        if (flags == 0)
        {
            EXPECT_TRUE(reports.repaints.empty()) << "memory drawing is not active";
        }
        else
        {
            // One report for each ShowWindow call, in order: false for hiding, then true for
            // showing.
            EXPECT_EQ(reports.repaints, (std::vector<bool>{false, true}));
            EXPECT_EQ(dialog.invalidated, (std::vector<CRect>{kTileRect, kTileRect}));
        }
        tile.CQNMemoryRCDrawerListenerAccu::unregisterListener(&reports);
    }
}

TEST(MemoryDrawnControl, AControlThatGoesAwayLeavesItsDialog)
{
    RecordingDialog dialog(DrawingDialog::UseControlBlitting);
    // Held by pointer so that the tile can be destroyed while its dialog lives on.
    auto tile = std::make_unique<Tile>();
    ASSERT_TRUE(tile->CreateOn(&dialog, kTileRect));
    tile->OnControlInitialized();
    ASSERT_EQ(DrawerAt(dialog, 20, 20), static_cast<IQNMemoryRCDrawer*>(tile.get()));
    tile.reset();
    EXPECT_EQ(DrawerAt(dialog, 20, 20), nullptr);
    dialog.RedrawWindow(); // composing after the control went must not reach it
}

TEST(MemoryDrawnControl, MouseActionsAtClientPointsAreRoutedByTheDialog)
{
    RecordingDialog dialog(DrawingDialog::UseVirtualControlBlitting);
    Tile tile;
    ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
    tile.OnControlInitialized();
    MouseActionArgs args;
    args.nAction = memorydrawing::MouseActionButtonDown;
    // Relative to the tile. With the tile at (10, 10), the point (5, 6) becomes (15, 16) in the
    // composite.
    args.ptControl = {5, 6};
    args.nButton = 1;
    // The action goes out to the dialog and is back in DoMouseAction before this returns, so the
    // record can be checked at once.
    tile.HandleMouseAction(args);
    ASSERT_EQ(tile.actions.size(), 1u);
    EXPECT_EQ(tile.actions[0].ptComposite.x, 15);
    EXPECT_EQ(tile.actions[0].ptComposite.y, 16);
}

TEST(MemoryDrawnControl, TheWindowShowsTheCompositesPixelsOnlyUnderAClippingDialog)
{
    for (bool clip : {true, false})
    {
        SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no WS_CLIPCHILDREN");
        RecordingDialog dialog(DrawingDialog::UseControlBlitting, 100, 60,
                               WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        Tile tile;
        ASSERT_TRUE(tile.CreateOn(&dialog, kTileRect));
        tile.OnControlInitialized();
        tile.InvalidateMemoryRC(true);
        // RDW_UPDATENOW makes the dialog and its children paint before the call returns, so the
        // capture does not depend on queued paints.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qntest::PumpMessages(20);

        const qntest::Image32 shown = qntest::CaptureWindow(tile.m_hWnd);
        // Stops the test on a wrong width, before the pixel comparisons rely on it.
        ASSERT_EQ(shown.width, kTileRect.Width());
        if (clip)
        {
            qntest::TestDib compositeDib(100, 60);
            dialog.ReadComposite(compositeDib.dc());
            const qntest::Image32 composite = compositeDib.Read();
            // Cuts the tile's area out of the composite: pixel (0, 0) of the part is (10, 10) of
            // the dialog.
            qntest::Image32 part(kTileRect.Width(), kTileRect.Height());
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x)
                    part.at(x, y) = composite.at(kTileRect.left + x, kTileRect.top + y);
            // How often Windows asks for a repaint is not fixed, so at least one copy is required
            // rather than an exact number.
            EXPECT_GT(tile.copies, 0);
            EXPECT_TRUE(qntest::ImagesMatch(shown, part, "tile_from_composite"));
            EXPECT_TRUE(qntest::RegionIs(shown, {0, 0, 30, 30}, qntest::FromColorRef(kLeft)));
            EXPECT_TRUE(qntest::RegionIs(shown, {30, 0, 60, 30}, qntest::FromColorRef(kRight)));
        }
        else
        {
            EXPECT_EQ(dialog.childPaints, 0);
            EXPECT_EQ(tile.copies, 0);
            EXPECT_TRUE(qntest::RegionIs(shown, {0, 0, 60, 30}, qntest::FromColorRef(dialog.background)))
                << "the control painted nothing; the dialog shows through";
        }
    }
}
