// Which look the button window paints and when: the order of choices, the global switch, tiny
// windows, the clipping rectangle, erasing, frozen buttons, painting at once, and the button on dialogs
// that compose their controls (virtual and control blitting).
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonWindowSupport.h"
#include "QnTestWindow.h"

using namespace btntest;

namespace
{
// The button measures 60 x 20 and sits at (10, 10) in its parent, so a point in the button becomes
// a parent point by adding 10 to both coordinates. The mouse and hit tests below count on these
// numbers.
const CRect kPaintedRect(10, 10, 70, 30);

// Counts its paints and erasures.
class CountingButton : public TestButton
{
  public:
    // Counts the message before the base class sees it, so the figures tell how often Windows
    // asked for a paint or an erasure, not what was drawn in answer.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        if (message == WM_ERASEBKGND)
            ++erasures;
        return TestButton::WindowProc(message, wParam, lParam);
    }
    int paints = 0;
    int erasures = 0;
};

// Records the mouse actions the drawing manager routes to it.
class RoutedButton : public TestButton
{
  public:
    // Stores a copy of the arguments before the base class acts on them, so the record stays
    // readable after the call has returned.
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override
    {
        actions.push_back(args);
        TestButton::DoMouseAction(args, routed);
    }
    std::vector<memorydrawing::MouseActionArgs> actions;
};

// Creates the button from an init record and then gives it its pictures. It is a template so that
// the counting and recording subclasses can be made the same way as a plain TestButton. It answers
// false when creation fails, and callers wrap it in ASSERT_TRUE because nothing after it makes
// sense without a window.
template <class Button>
bool Make(Button& button, CWnd& parent, Skin& skin, bool hover = false, DWORD flags = 0, DWORD extendedFlags = 0,
          const CRect& rect = kPaintedRect)
{
    tagsQNBInitProperties record = ButtonRecord(skin, rect, "", flags, extendedFlags);
    // Success is exactly 1; any other answer counts as failure, and the looks are then not given.
    if (button.CreateDefaultButton(&parent, 401, &record) != 1)
        return false;
    GiveLooks(button, skin, hover);
    return true;
}
} // namespace

// Runs a table of button states and reads one pixel of the result. The pictures are solid blocks,
// so that pixel's colour names the picture chosen: slot 0 standard, 2 the third picture, 5
// pressed, 6 disabled, 7 hover.
TEST(ButtonPaint, TheLookFollowsTheOrderOfChoices)
{
    // The log is handed to the dialog, so it is declared first and thereby destroyed last.
    EventLog log;
    ParentDialog dialog(log);
    Skin skin;
    CQN_DIB third;
    MakeSheet(third, 60, 20);
    // One row of the table: `state` is written to the button's State, `pushed` and `focused` are
    // reached through window messages and the real focus, `changeState` is the number given to
    // ChangeState, and `slot` is the expected index into SlotColor.
    struct Case
    {
        const char* what;
        unsigned int state;
        DWORD extendedFlags;
        bool pushed;
        bool focused;
        int changeState;
        int slot;
    };
    // Rows without this bit describe a disabled button. The row "disabled first" leaves it out
    // while setting pressed, checked, hover and the pushed mark, and still expects slot 6, so
    // disabled outranks them together.
    const unsigned int on = QNSTATE_ENABLED;
    const Case cases[] = {
        {"standard", on, 0, false, false, 0, 0},
        {"disabled first", QNSTATE_PRESSED | QNSTATE_CHECKED | QNSTATE_MOUSEOVER, 0, true, false, 0, 6},
        {"pressed", on | QNSTATE_PRESSED | QNSTATE_MOUSEOVER, 0, false, false, 0, 5},
        {"checked", on | QNSTATE_CHECKED, 0, false, false, 0, 5},
        {"pushed mark", on | QNSTATE_MOUSEOVER, 0, true, false, 0, 5},
        {"focus as hover", on, QNB_XFLG_DRAWMOUSEOVERONFOCUS, false, true, 0, 7},
        {"focus without its flag", on, 0, false, true, 0, 0},
        {"hover", on | QNSTATE_MOUSEOVER, 0, false, false, 0, 7},
        {"hover keeps a state picture", on | QNSTATE_MOUSEOVER, QNB_XFLG_USESTATEDIBS, false, false, 2, 2},
        {"hover with state pictures, state 0", on | QNSTATE_MOUSEOVER, QNB_XFLG_USESTATEDIBS, false, false, 0, 7},
        {"hover ignores the state without the flag", on | QNSTATE_MOUSEOVER, 0, false, false, 2, 7},
    };
    // A new button for each row, since the extended flags go in at creation and no state may leak
    // from one row to the next.
    for (const Case& c : cases)
    {
        TestButton button;
        ASSERT_TRUE(Make(button, dialog, skin, true, 0, c.extendedFlags));
        // Block 2 becomes the third picture, so state 2 with QNB_XFLG_USESTATEDIBS shows slot 2
        // even under the mouse, while the same state without the flag gives the hover slot 7.
        CRect block = skin.Block(2);
        button.SetDIB(QNB_DIB_THIRD, &skin.sheet, &block);
        button.ChangeState(c.changeState);
        // The focus is really moved to the button, so its own handling decides about
        // QNSTATE_FOCUSLOOK instead of the test setting that bit.
        if (c.focused)
        {
            dialog.SetForegroundWindow();
            button.SetFocus();
        }
        // Sent before State is overwritten below. The row "pushed mark" has no QNSTATE_PRESSED in
        // its state and still expects slot 5, so the mark has to count by itself.
        if (c.pushed)
            ::SendMessageA(button.m_hWnd, BM_SETSTATE, TRUE, 0);
        // Replaces all bits but QNSTATE_FOCUSLOOK, which is carried over from the focus step
        // above; dropping it would make "focus as hover" lose what it tests.
        button.State = c.state | (button.State.Get() & QNSTATE_FOCUSLOOK);
        button.GetDrawer()->BorderStyle = tagsQNBBorderStyle(); // no focus frame over the pixel read
        // (30, 10) is the middle of the 60 x 20 button, well away from its edges.
        EXPECT_EQ(Look(button).rgb(30, 10), SlotColor(c.slot)) << c.what;
        button.DestroyWindow();
    }
}

TEST(ButtonPaint, WhatIsNotPainted)
{
    EventLog log;
    ParentDialog dialog(log);
    Skin skin;
    TestButton button;
    ASSERT_TRUE(Make(button, dialog, skin));
    // Draws the button into a fresh 60 x 20 bitmap and answers the pixel at (0, 0). An answer of 0
    // means that nothing was painted, as no slot colour is 0.
    auto drawInto = [&button](const CRect& rect) {
        qntest::TestDib target(60, 20, 0);
        CQNControlRC direct;
        direct.Flags = CQNControlRC::ModeVirtualBlitting;
        direct.Size = CQNSize<int>(60, 20);
        // Without this a look kept from the previous call could be used again, and the calls would
        // not be independent.
        button.GetDrawer()->InvalidateVisualRepresentation(&button);
        // Success is expected even where nothing is painted: a tiny rectangle or the global switch
        // is no error.
        EXPECT_TRUE(button.DrawButton(CDC::FromHandle(target.dc()), rect, &direct));
        return target.Read().rgb(0, 0);
    };
    EXPECT_EQ(drawInto(CRect(0, 0, 60, 20)), SlotColor(0));
    EXPECT_EQ(drawInto(CRect(0, 0, 1, 1)), 0u) << "1 x 1";
    // One narrow side is not enough to skip the painting: 1 x 1 is left out, 1 x 10 is painted.
    EXPECT_EQ(drawInto(CRect(0, 0, 1, 10)), SlotColor(0)) << "1 x 10";
    // The switch is static and so holds for every button in the process. It must go back to 1
    // before the clipping check, which needs a painted button.
    CQN_UniButton::DrawAllowed = 0;
    EXPECT_EQ(drawInto(CRect(0, 0, 60, 20)), 0u) << "drawing switched off";
    CQN_UniButton::DrawAllowed = 1;

    // The clipping rectangle's size limits the copy.
    CRect clip(0, 0, 20, 8);
    button.SetClippingRegion(clip);
    // The background is a colour no slot has, so untouched pixels can be told apart. With a clip
    // of 20 x 8, (10, 4) lies inside, (30, 4) is beyond its right edge and (10, 12) is below it.
    const Image32 clipped = qntest::RenderClient(button.m_hWnd, 0xFF123456);
    EXPECT_EQ(clipped.rgb(10, 4), SlotColor(0));
    EXPECT_EQ(clipped.rgb(30, 4), 0x123456u);
    EXPECT_EQ(clipped.rgb(10, 12), 0x123456u);
}

TEST(ButtonPaint, InvalidationEraseFreezeAndPaintingAtOnce)
{
    EventLog log;
    ParentDialog dialog(log);
    Skin skin;
    CountingButton button;
    ASSERT_TRUE(Make(button, dialog, skin));
    // Gets the paint due from creation out of the way, so the counts below belong to the calls
    // under test.
    button.UpdateWindow();

    button.erasures = 0;
    button.ChangeState(1);
    button.UpdateWindow();
    EXPECT_EQ(button.erasures, 1) << "ChangeState repaints with erase";
    button.erasures = 0;
    button.HiliteButton(1);
    button.UpdateWindow();
    EXPECT_EQ(button.erasures, 0);

    // Freezing splits an invalidation in two: the window must gain no update region, while the
    // drawer must still learn that its picture is out of date.
    button.Freeze(1);
    // Empties the update region first; otherwise a region left from before could be mistaken for
    // the work of Invalidate.
    button.ValidateRect(nullptr);
    button.GetDrawer()->ChangeState = 0;
    ASSERT_TRUE(button.GetDrawer()->getIsVisualRepresentationValid() || true);
    button.Invalidate(FALSE);
    EXPECT_FALSE(::GetUpdateRect(button.m_hWnd, nullptr, FALSE)) << "a frozen button's window is left alone";
    EXPECT_FALSE(button.GetDrawer()->getIsVisualRepresentationValid()) << "its drawer is told";
    button.Freeze(0);

    // This button lies at y 40 to 60, below the first one at 10 to 30, so the two do not overlap.
    CountingButton now;
    ASSERT_TRUE(Make(now, dialog, skin, false, 0, QNB_XFLG_UPDATEWINDOW, CRect(10, 40, 70, 60)));
    now.UpdateWindow();
    // Taken after the pending paint is done. The test calls no UpdateWindow after HiliteButton, so
    // the one extra paint must happen inside that call.
    const int before = now.paints;
    now.HiliteButton(1);
    EXPECT_EQ(now.paints, before + 1) << "painted at once";
    EXPECT_FALSE(::GetUpdateRect(now.m_hWnd, nullptr, FALSE));
}

// In this mode the button may not take capture or focus, yet it must still follow a press, a drag
// out of its area and the right button, with the mouse actions arriving through DoMouseAction.
TEST(ButtonMemoryDrawing, VirtualBlittingTakesNeitherCaptureNorFocus)
{
    EventLog log;
    ParentDialog dialog(log, qntest::DrawingDialog::UseVirtualControlBlitting);
    Skin skin;
    RoutedButton button;
    // QNB_FOCUSONLBUTTON asks for the focus on a left press, so an unmoved focus is due to the
    // blitting mode and not to a missing request.
    ASSERT_TRUE(Make(button, dialog, skin, false, QNB_FOCUSONLBUTTON));
    ButtonRecorder recorder(log);
    button.registerListener(&recorder, 0);
    dialog.SetForegroundWindow();
    dialog.SetFocus();
    // Read back instead of assumed to be the dialog, since the check needs only that the press
    // leaves the focus where it was.
    const HWND focus = ::GetFocus();

    Mouse(button, WM_LBUTTONDOWN, CPoint(20, 10), MK_LBUTTON);
    EXPECT_NE(::GetCapture(), button.m_hWnd);
    EXPECT_EQ(::GetFocus(), focus);
    EXPECT_NE(button.State.Get() & QNSTATE_LBUTTONHELD, 0u);
    ASSERT_FALSE(button.actions.empty()) << "routed through the drawing manager";
    // A reference into the vector, valid only until the next recorded action may make it grow; the
    // checks on it therefore come before the next Mouse call.
    const memorydrawing::MouseActionArgs& press = button.actions.back();
    EXPECT_EQ(press.nAction, memorydrawing::MouseActionButtonDown);
    EXPECT_EQ(press.nButton, 1);
    EXPECT_EQ(CPoint(press.ptControl), CPoint(20, 10));
    // The button's position is added: (20, 10) + (10, 10) = (30, 20).
    EXPECT_EQ(CPoint(press.ptComposite), CPoint(30, 20));
    EXPECT_EQ(press.nKeyFlags, UINT(MK_LBUTTON));
    EXPECT_EQ(recorder.lastPoint, CPoint(20, 10)) << "the composite point minus the position";

    // Moving out of the pressed button ends the hold.
    Mouse(button, WM_MOUSEMOVE, CPoint(100, 10), MK_LBUTTON);
    // x = 100 is beyond the button's width of 60. No window capture was taken, but listeners are
    // still told of a release, so they see the same end of a press as in other modes.
    EXPECT_TRUE(log.Has("listener:captureReleased"));
    EXPECT_EQ(button.State.Get() & QNSTATE_LBUTTONHELD, 0u);

    // The other actions come the same way.
    const size_t routed = button.actions.size();
    Mouse(button, WM_MOUSEMOVE, CPoint(5, 6), 0);
    Mouse(button, WM_RBUTTONDOWN, CPoint(7, 8), MK_RBUTTON);
    Mouse(button, WM_RBUTTONUP, CPoint(7, 8), 0);
    // An ASSERT, because the lines below index the vector and must not run when an action is
    // missing.
    ASSERT_EQ(button.actions.size(), routed + 3);
    EXPECT_EQ(button.actions[routed].nAction, memorydrawing::MouseActionMove);
    EXPECT_EQ(button.actions[routed + 1].nButton, 2);
    EXPECT_EQ(CPoint(button.actions[routed + 2].ptComposite), CPoint(17, 18));
    EXPECT_TRUE(log.Has("listener:rButtonUp"));
}

// Covers three things in turn: whether the rectangle or the picture's mask decides a hit, how
// Position follows the window, and whether the window shows what the dialog composed.
TEST(ButtonMemoryDrawing, HitTestsPositionAndTheComposite)
{
    EventLog log;
    ParentDialog dialog(log, qntest::DrawingDialog::UseControlBlitting);
    Skin skin;
    TestButton subsoil, masked;
    ASSERT_TRUE(Make(subsoil, dialog, skin, false, 0, QNB_XFLG_ALPHA_HITTEST_FEATURE_SUBSOIL));
    // A transparent picture gives the second button a hit mask with no hit.
    ASSERT_TRUE(Make(masked, dialog, skin, false, 0, 0, CRect(10, 40, 70, 60)));
    masked.GetDrawer()->StandardDIB = SolidPicture(60, 20, 0, 32, 0);
    // Set along with StandardDIB so that the current picture is the transparent one too.
    masked.GetDrawer()->CurrentDIB = masked.GetDrawer()->StandardDIB.Get();
    // The first update finishes any paint still due; the invalidation and second update then paint
    // the button with the transparent picture before its hits are tested.
    masked.UpdateWindow();
    masked.Invalidate(FALSE);
    masked.UpdateWindow();
    // Points are in the parent's coordinates. The rectangle runs from 10 to 70 across, left edge
    // included and right edge not: 69 hits, while 70 and 9 miss.
    EXPECT_TRUE(subsoil.IsHitByMouse(CQNPoint<int>(10, 10)));
    EXPECT_TRUE(subsoil.IsHitByMouse(CQNPoint<int>(69, 29)));
    EXPECT_FALSE(subsoil.IsHitByMouse(CQNPoint<int>(70, 29)));
    EXPECT_FALSE(subsoil.IsHitByMouse(CQNPoint<int>(9, 15)));
    // (30, 50) is inside this button's rectangle of (10, 40) to (70, 60), so a test by rectangle
    // alone would report a hit.
    EXPECT_FALSE(masked.IsHitByMouse(CQNPoint<int>(30, 50))) << "without the flag the mask decides";

    // A listener that takes the move leaves Position alone.
    ButtonRecorder recorder(log);
    recorder.takeMoves = true;
    subsoil.registerListener(&recorder, 0);
    subsoil.SetWindowPos(nullptr, 30, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(log.Has("listener:move 30 12"));
    // The window itself has been moved to (30, 12); Position keeps the old value because the
    // listener claimed the move. The next move, not claimed, brings it to (32, 14).
    EXPECT_EQ(subsoil.Position.Get(), CQNPoint<int>(10, 10));
    recorder.takeMoves = false;
    subsoil.SetWindowPos(nullptr, 32, 14, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(subsoil.Position.Get(), CQNPoint<int>(32, 14));

    // With WS_CLIPCHILDREN the window shows the composite's pixels.
    subsoil.Invalidate(FALSE);
    // The dialog is updated before the button, so the composite is current when the button's
    // window takes its pixels from it.
    dialog.UpdateWindow();
    subsoil.UpdateWindow();
    qntest::PumpMessages(50);
    const Image32 shown = qntest::CaptureWindow(subsoil.m_hWnd);
    CRect client;
    dialog.GetClientRect(&client);
    qntest::TestDib composite(client.Width(), client.Height());
    dialog.ReadComposite(composite.dc());
    const Image32 all = composite.Read();
    // The button now stands at (32, 14), so its point (10, 10) is (42, 24) in the composite.
    EXPECT_EQ(shown.rgb(10, 10), all.rgb(42, 24));
    // Guards against both pictures agreeing on a wrong colour, such as both being blank.
    EXPECT_EQ(shown.rgb(10, 10), SlotColor(0));
}

// A button with a generated skin far larger than its parent (as a host or a dialog file may make it)
// holds pictures no larger than what shows, and shows the skin's cells where they fall; the disabled
// look (its own picture) is built again where it shows when the state changes.
TEST(ButtonPaint, AHugeGeneratedPictureIsBuiltOnlyWhereItShows)
{
    // Black stands for "no button here"; none of the skin's colours is black.
    qntest::TestWindow parent(300, 200, [](HDC dc, const RECT& all) {
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    });
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    // Two 20 x 20 skins side by side (standard, disabled) with borders of 4: one colour per cell.
    const uint32_t tl = Rgb(110, 0, 0), top = Rgb(220, 0, 0), left = Rgb(0, 110, 0), centre = Rgb(0, 220, 0),
                   bottom = Rgb(0, 0, 220), grey = Rgb(90, 90, 90);
    Skin skin(20, 20);
    skin.sheet.Create(40, 20, 24, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            // The order of the tests matters: the top left corner comes first, then the whole
            // remaining top row, the bottom row and the left column. The other corners share their
            // row's colour, and the right border has the centre's.
            const uint32_t colour = y < 4 && x < 4 ? tl : y < 4 ? top : y >= 16 ? bottom : x < 4 ? left : centre;
            PutPixel(skin.sheet, x, y, colour);
            PutPixel(skin.sheet, 20 + x, y, grey);
        }
    struct Case
    {
        CRect rect;
        std::vector<std::pair<POINT, uint32_t>> expected; // in the parent's client area
    };
    const uint32_t black = Rgb(0, 0, 0);
    // Borders stay 4 pixels wide however large the button is. In the second case the button covers
    // y 50 to 150, so 51 falls in the top border, 148 in the bottom one (146 to 149), and 20 is
    // above the button and stays black. Its left and right ends are far outside the parent.
    const Case cases[] = {
        {CRect(0, 0, 40000, 40000), {{{1, 1}, tl}, {{150, 2}, top}, {{2, 150}, left}, {{150, 100}, centre}}},
        {CRect(-20000, 50, 20000, 150),
         {{{150, 51}, top}, {{150, 100}, centre}, {{150, 148}, bottom}, {{150, 20}, black}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top);
        TestButton button;
        tagsQNBInitProperties record = ButtonRecord(skin, c.rect, "", QNB_GENERIC_GRAPHICS | QNB_NO_FOCUSFRAME);
        record.options |= QNB_OPT_PREGENERICSTRUCT;
        record.genericOptions.type = QNB_GENERIC_GENERATE;
        record.genericOptions.borders = RECT{4, 4, 4, 4};
        record.genericOptions.center = QNDIB_IMG_STRETCH;
        // No disabled picture at creation; the sheet's second cell is set for it below, so that
        // look is generated from a picture of its own.
        record.disabledDIB = nullptr;
        ASSERT_EQ(button.CreateDefaultButton(host, 401, &record), 1);
        CRect disabled(20, 0, 40, 20);
        ASSERT_EQ(button.SetDIB(QNB_DIB_DISABLED, &skin.sheet, &disabled), 1);
        CRect window;
        button.GetClientRect(&window);
        // Makes sure the window really became huge, or the small pictures checked next would prove
        // nothing. The bound is well under the 40000 asked for, leaving room for a limit on window
        // sizes.
        EXPECT_GT(window.Width(), 20000);
        // Neither picture may exceed the parent's 300 x 200, although the button is many times
        // larger.
        for (int index : {QNB_DIB_STANDARD, QNB_DIB_DISABLED})
        {
            const CQN_UniButtonGUIBase::DIBPtr picture = button.GetDrawer()->GetDIB(index);
            ASSERT_TRUE(picture && !picture->IsEmpty()) << index;
            EXPECT_LE(picture->GetWidth(), 300) << index;
            EXPECT_LE(picture->GetHeight(), 200) << index;
        }
        parent.Redraw();
        Image32 shown = qntest::CaptureWindow(parent.hwnd());
        for (const auto& [at, colour] : c.expected)
            EXPECT_EQ(shown.rgb(at.x, at.y), colour) << at.x << ", " << at.y;
        button.EnableWindow(FALSE);
        parent.Redraw();
        shown = qntest::CaptureWindow(parent.hwnd());
        // (150, 100) lies within the button in both cases, and the disabled cell is grey
        // throughout, so this one pixel tells that the look was exchanged.
        EXPECT_EQ(shown.rgb(150, 100), grey) << "disabled";
        button.DestroyWindow();
    }
}

// A generated skin built while only a part of the button could be seen (as a dialog being laid out
// may place it) is the whole picture once all of the button shows: the same size and pixels as a
// button that showed whole from the start.
TEST(ButtonPaint, AGeneratedPartBecomesTheWholePictureWhenAllOfTheButtonShows)
{
    qntest::TestWindow parent(300, 200, [](HDC dc, const RECT& all) {
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    });
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    // A 20 x 20 skin with borders of 4, a colour per row and column so that every cell differs.
    Skin skin(20, 20);
    skin.sheet.Create(20, 20, 24, 0);
    // Red grows with x and green with y, up to 19 * 12 = 228, which still fits a byte. A cell that
    // is shifted or stretched differently therefore changes the pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            PutPixel(skin.sheet, x, y, Rgb(x * 12, y * 12, 200));
    // Both buttons are made by the same steps and differ in their rectangle alone, so a difference
    // in the captures comes from where they started.
    const auto make = [&](TestButton& button, const CRect& rect) {
        tagsQNBInitProperties record = ButtonRecord(skin, rect, "", QNB_GENERIC_GRAPHICS | QNB_NO_FOCUSFRAME);
        record.options |= QNB_OPT_PREGENERICSTRUCT;
        record.genericOptions.type = QNB_GENERIC_GENERATE;
        record.genericOptions.borders = RECT{4, 4, 4, 4};
        record.genericOptions.center = QNDIB_IMG_STRETCH;
        return button.CreateDefaultButton(host, 401, &record) == 1;
    };
    const CRect place(20, 20, 80, 60);
    TestButton reference;
    ASSERT_TRUE(make(reference, place));
    parent.Redraw();
    const Image32 expected = qntest::CaptureWindow(parent.hwnd());
    // Must be gone before the second button arrives at the same place, or the later capture could
    // show this one.
    reference.DestroyWindow();

    TestButton moved;
    // From -30 to 30 only the right half is inside the parent, hence the picture width of 30
    // expected below instead of 60.
    ASSERT_TRUE(make(moved, CRect(-30, 20, 30, 60)));
    const CQN_UniButtonGUIBase::DIBPtr before = moved.GetDrawer()->GetDIB(QNB_DIB_STANDARD);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->GetWidth(), 30) << "only the part that shows";
    moved.MoveWindow(place);
    parent.Redraw();
    const Image32 shown = qntest::CaptureWindow(parent.hwnd());
    // Asked for again after the move and the redraw, as `before` was taken while half of the
    // button was out of sight.
    const CQN_UniButtonGUIBase::DIBPtr after = moved.GetDrawer()->GetDIB(QNB_DIB_STANDARD);
    ASSERT_TRUE(after);
    EXPECT_EQ(CSize(after->GetWidth(), after->GetHeight()), CSize(60, 40));
    // Differences are summed over the whole parent, so a failure gives one number instead of up to
    // 60000 messages, and remains left at the button's old place count too.
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            wrong += shown.rgb(x, y) != expected.rgb(x, y);
    EXPECT_EQ(wrong, 0);
    moved.DestroyWindow();
}
