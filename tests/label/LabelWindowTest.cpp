// The label window on dialogs of the MFC-compatible layer: its text and values, colours and fonts,
// looks of its states, fonts it hands out, scrolling with a test clock and delivered ticks, the
// characters that fit, the caption role, mouse input (also through a composing dialog), sizing and
// its background picture.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "LabelTestSupport.h"
#include "QNGUILibrary.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "detail/BoundedText.h"
#include "detail/QNControlHooks.h"

using namespace labeltest;

namespace
{
// Serves as the dialog id, as the id in the recorder's mouse calls and as the expected id of the
// scroll timer.
constexpr UINT kWindowLabelId = 300;

// Milliseconds shown by the test clock. Scrolling::SetUp puts it back to 1000 and Tick moves it
// on, so a scroll test decides exactly how much time has passed.
DWORD g_now = 1000;
DWORD TestClock()
{
    return g_now;
}

// SS_NOTIFY makes the STATIC class report clicks to the parent, which the mouse tests count. The
// negative font height means 14 pixels of character height, and the text is bounded by the
// record's own buffer.
tagsQNSInitProperties Record(unsigned int flags, const char* text, const CRect& rect)
{
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = rect;
    record.flags = flags;
    qnlibs::settings::CopyBounded(record.text, sizeof(record.text), text);
    record.fontHeight = -14;
    record.textColor = kRed;
    return record;
}

bool Invalidated(const CWnd& window)
{
    // Without a rectangle and with FALSE the call tells whether an update region is pending, and
    // neither erases nor validates it. Tests therefore clear the region first and then look for
    // what one step added.
    return ::GetUpdateRect(window.GetSafeHwnd(), nullptr, FALSE) != FALSE;
}

// Members are destroyed in reverse order, so the label goes first, while its parent dialog and the
// recorder it calls still exist. The label has no window until a test calls Make.
class LabelWindow : public ::testing::Test
{
  protected:
    void Make(unsigned int flags, const char* text = "", const CRect& rect = CRect(10, 10, 110, 30))
    {
        tagsQNSInitProperties record = Record(flags, text, rect);
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, kWindowLabelId, &record), 1);
        label.CQN_StaticListenerAccu::registerListener(&recorder, 0);
    }

    // Sharp fonts and one colour per look on a white background, so that the ink tells the look.
    void UseLooks()
    {
        // States are bits: 1 normal, 2 active, 4 disabled. So 7 gives all three looks the same
        // font, and colour alone tells them apart.
        LOGFONTA font = SharpFont(-14);
        label.SetFont(&font, 7);
        label.SetTextColor(kRed, 1);
        label.SetTextColor(kGreen, 2);
        label.SetTextColor(kBlue, 4);
        label.Flags = label.Flags.Get() | QNS_USER_BACKGRND;
        label.SetBackgroundColor(RGB(255, 255, 255));
    }

    // Returns the first look colour that has at least one pixel, or CLR_INVALID when there is
    // none. It counts exact matches, so it relies on the sharp font and the white background of
    // UseLooks.
    COLORREF InkColor()
    {
        const Image32 image = RenderLabel(label);
        for (COLORREF c : {kRed, kGreen, kBlue})
            if (CountColor(image, c) > 0)
                return c;
        return CLR_INVALID;
    }

    HostDialog dialog;
    LabelRecorder recorder;
    CQN_Static label;
};
} // namespace

TEST_F(LabelWindow, TextAndValues)
{
    Make(0, "Abcdefgh");
    char buffer[20];
    std::memset(buffer, '#', sizeof(buffer));
    // A size of 0 leaves the buffer alone, so the '#' survives. The size includes the terminating
    // zero: with 5 the text is cut to four characters, "Abcd".
    label.GetText(buffer, 0);
    EXPECT_EQ(buffer[0], '#');
    label.GetText(buffer, 5);
    EXPECT_STREQ(buffer, "Abcd");
    label.GetText(buffer, 20);
    EXPECT_STREQ(buffer, "Abcdefgh");
    EXPECT_STREQ(label.GetText(), "Abcdefgh");

    struct Row
    {
        std::function<void()> set;
        const char* shown;
    };
    // The second argument of SetFloat is the number of decimals. 2, 3 and 4 are used as given,
    // while 0 and 7 both end up as one decimal: 1.75 becomes "1.8". The float nearest to 1.2345
    // lies slightly above it, so three decimals give "1.235". A null text counts as an empty one.
    const Row rows[] = {
        {[&] { label.SetInt(-5); }, "-5"},
        {[&] { label.SetFloat(1.25f, 2); }, "1.25"},
        {[&] { label.SetFloat(1.75f, 7); }, "1.8"},
        {[&] { label.SetFloat(2.5f, 0); }, "2.5"},
        {[&] { label.SetFloat(1.2345f, 3); }, "1.235"},
        {[&] { label.SetFloat(3.14159f, 4); }, "3.1416"},
        {[&] { label.SetText("Input", FALSE); }, "Input"},
        {[&] { label.SetText(nullptr, TRUE); }, ""},
    };
    for (const Row& row : rows)
    {
        // The bit is cleared before each row, so finding it afterwards proves that this row's call
        // set it.
        label.State = label.State.Get() & ~QNSTATE_TEXTCHANGED;
        row.set();
        EXPECT_STREQ(label.GetText(), row.shown);
        CString window;
        label.GetWindowText(window);
        EXPECT_STREQ(window, row.shown);
        EXPECT_NE(label.State.Get() & QNSTATE_TEXTCHANGED, 0u) << row.shown;
    }
}

TEST_F(LabelWindow, TextColoursByStateAndTheirOrder)
{
    CQN_Static fresh;
    EXPECT_EQ(fresh.GetTextColor(4), RGB(255, 255, 255));
    EXPECT_EQ(fresh.SetDrawTextFlags(DT_CENTER, false), -1);

    Make(0);
    EXPECT_EQ(label.GetBackgroundColor(), 0xC8D0D4u);
    // Runs again before each row, because a row may leave RGB(9, 9, 9) behind, and the answer
    // checked next is a previous colour.
    auto distinct = [&] {
        label.SetTextColor(RGB(1, 1, 1), 1);
        label.SetTextColor(RGB(2, 2, 2), 2);
        label.SetTextColor(RGB(3, 3, 3), 4);
    };
    struct Row
    {
        WORD states;
        COLORREF answer; // the previous colour of the last state handled
    };
    // Handled in the order active (2), normal (1), disabled (4).
    const Row rows[] = {{7, RGB(3, 3, 3)},
                        {3, RGB(1, 1, 1)},
                        {6, RGB(3, 3, 3)},
                        {1, RGB(1, 1, 1)},
                        {2, RGB(2, 2, 2)},
                        {4, RGB(3, 3, 3)},
                        {8, 0},
                        {0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.states);
        distinct();
        EXPECT_EQ(label.SetTextColor(RGB(9, 9, 9), row.states), row.answer);
        EXPECT_EQ(label.GetTextColor(1), (row.states & 1) ? RGB(9, 9, 9) : RGB(1, 1, 1));
        EXPECT_EQ(label.GetTextColor(2), (row.states & 2) ? RGB(9, 9, 9) : RGB(2, 2, 2));
        EXPECT_EQ(label.GetTextColor(4), (row.states & 4) ? RGB(9, 9, 9) : RGB(3, 3, 3));
    }
    EXPECT_EQ(label.GetTextColor(0), RGB(1, 1, 1)) << "any other state reads the normal colour";

    // The same red, green and blue does not invalidate; another colour does.
    label.UpdateWindow();
    ::ValidateRect(label.GetSafeHwnd(), nullptr);
    // The last row's mask was 0, so the colours are still those of distinct(). These assignments
    // repeat them and can differ in the fourth component alone.
    label.TextColor = RGBAColor<short>(1, 1, 1, 12);
    label.ActiveTextColor = RGBAColor<short>(2, 2, 2, 34);
    EXPECT_FALSE(Invalidated(label));
    label.TextColor = RGBAColor<short>(1, 1, 2, 255);
    EXPECT_TRUE(Invalidated(label));
}

TEST_F(LabelWindow, FontsOnlyForTheStatesTheLabelKnows)
{
    Make(0);
    const LOGFONTA normal = SharpFont(-11), active = SharpFont(-22), disabled = SharpFont(-33), other = SharpFont(-44);
    label.SetFont(&normal, 1);
    label.SetFont(&active, 2);
    label.SetFont(&disabled, 4);
    // A font is taken for exactly 1, 2, 4 or 7. Pairs such as 3 are ignored, unlike in
    // SetTextColor, where 3 changes two colours.
    for (WORD ignored : {0, 3, 5, 6, 8})
        label.SetFont(&other, ignored);
    label.SetFont(nullptr, 7);
    EXPECT_EQ(label.DefaultFont.Get()->lfHeight, -11);
    EXPECT_EQ(label.ActiveFont.Get()->lfHeight, -22);
    EXPECT_EQ(label.DisabledFont.Get()->lfHeight, -33);

    LOGFONTA out = {};
    // 99 is a marker that no font here has. GetFont answers 0 whether it copied or not, so the
    // marker is what shows that state 4 writes nothing.
    out.lfHeight = 99;
    EXPECT_EQ(label.GetFont(&out, 4), 0);
    EXPECT_EQ(out.lfHeight, 99) << "the disabled font is not copied";
    EXPECT_EQ(label.GetFont(&out, 2), 0);
    EXPECT_EQ(out.lfHeight, -22);
    EXPECT_EQ(label.GetFont(&out, 1), 0);
    EXPECT_EQ(out.lfHeight, -11);

    label.SetFont(&other, 7);
    for (const SmartPointer<LOGFONTA>& font :
         {label.DefaultFont.Get(), label.ActiveFont.Get(), label.DisabledFont.Get()})
        EXPECT_EQ(font->lfHeight, -44);
}

TEST_F(LabelWindow, StatesChangeTheLook)
{
    Make(0, "State");
    UseLooks();
    EXPECT_EQ(InkColor(), kRed);
    struct Row
    {
        const char* name;
        std::function<void()> act;
        COLORREF look;
    };
    // The rows build on each other: each starts from the state the row before it left, and every
    // second one returns to red. Their order therefore matters.
    const Row rows[] = {
        {"active", [&] { label.SetActive(1); }, kGreen},
        {"inactive", [&] { label.SetActive(0); }, kRed},
        {"disabled", [&] { label.SetDisabled(1); }, kBlue},
        {"enabled", [&] { label.SetDisabled(0); }, kRed},
        {"window disabled", [&] { label.EnableWindow(FALSE); }, kBlue},
        {"window enabled", [&] { label.EnableWindow(TRUE); }, kRed},
    };
    for (const Row& row : rows)
    {
        row.act();
        EXPECT_EQ(InkColor(), row.look) << row.name;
    }
    label.EnableWindow(FALSE);
    EXPECT_EQ(label.State.Get() & QNSTATE_ENABLED, 0u);
    label.EnableWindow(TRUE);

    // Frozen: no invalidation of the window, though the state changes.
    label.Freeze(1);
    // Clears whatever is pending, so an update region found below can only come from SetActive.
    label.UpdateWindow();
    ::ValidateRect(label.GetSafeHwnd(), nullptr);
    label.SetActive(1);
    EXPECT_FALSE(Invalidated(label));
    EXPECT_NE(label.State.Get() & QNSTATE_ACTIVE, 0u);
    label.Freeze(0);
    // The frozen call did make the label active, so going back to inactive is a real change and
    // invalidates.
    label.SetActive(0);
    EXPECT_TRUE(Invalidated(label));
}

TEST_F(LabelWindow, IconMessageAndUiState)
{
    Make(0);
    SolidIcon icon(kGreen);
    label.UpdateWindow();
    ::ValidateRect(label.GetSafeHwnd(), nullptr);
    // The answer is the new icon, where the plain STATIC class would answer the previous one. The
    // drawer then holds the same handle, not a copy of the icon.
    EXPECT_EQ(label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0),
              reinterpret_cast<LRESULT>(icon.get()));
    EXPECT_EQ(label.GetDrawer()->Icon.Get(), icon.get());
    EXPECT_FALSE(Invalidated(label)) << "no repaint";
    EXPECT_EQ(label.SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0), 1);
}

// A caller may hold on to the handle WM_GETFONT gives it. The test therefore switches through the
// looks, repaints a hundred times and checks that the first handle still names a font and is still
// the answer.
TEST_F(LabelWindow, FontsGivenOutStayAlive)
{
    Make(0, "Fonts");
    LOGFONTA normal = SharpFont(-12), active = SharpFont(-20), disabled = SharpFont(-16);
    label.SetFont(&normal, 1);
    label.SetFont(&active, 2);
    label.SetFont(&disabled, 4);
    RenderLabel(label);
    const HFONT given = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    ASSERT_NE(given, nullptr);
    LOGFONTA seen = {};
    ASSERT_TRUE(::GetObjectA(given, sizeof(seen), &seen));
    EXPECT_EQ(seen.lfHeight, -12);

    label.SetActive(1);
    RenderLabel(label);
    label.SetDisabled(1);
    RenderLabel(label);
    label.SetActive(0);
    label.SetDisabled(0);
    for (int i = 0; i < 100; ++i)
    {
        label.Invalidate(TRUE);
        label.UpdateWindow();
    }
    EXPECT_EQ(::GetObjectType(given), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(label.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(given)) << "the same font again";

    // A label whose drawer has drawn no font yet makes one from its normal description and keeps it.
    CQN_Static bare;
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = CRect(10, 40, 60, 60);
    ASSERT_EQ(bare.CreateDefaultStatic(&dialog, 301, &record), 1);
    EXPECT_EQ(bare.SendMessage(WM_GETFONT), 0) << "nothing to make a font from";
    bare.SetFont(&active, 1);
    const HFONT fallback = reinterpret_cast<HFONT>(bare.SendMessage(WM_GETFONT));
    ASSERT_NE(fallback, nullptr);
    ASSERT_TRUE(::GetObjectA(fallback, sizeof(seen), &seen));
    EXPECT_EQ(seen.lfHeight, -20);
    EXPECT_EQ(bare.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(fallback));
    // The drawer still has no font, so the fallback answered twice above is kept outside it.
    EXPECT_TRUE(bare.GetDrawer()->Font.Get().IsNull());
}

// Replaces the controls' clock for the length of one test. A free function sets it, not a label,
// so TearDown has to take it away again; otherwise time would stand still for tests that follow.
class Scrolling : public LabelWindow
{
  protected:
    void SetUp() override
    {
        g_now = 1000;
        qngui::controls::detail::SetControlClockForTesting(TestClock);
    }
    void TearDown() override { qngui::controls::detail::SetControlClockForTesting(nullptr); }

    long Offset() { return label.GetDrawer()->ScrollOffset.Get(); }
    // Time moves on before the message is sent, so the handler sees the new time. SendMessage
    // returns when the handler is done, so the offset can be read at once.
    void Tick(DWORD elapsed, UINT_PTR id = kWindowLabelId)
    {
        g_now += elapsed;
        label.SendMessage(WM_TIMER, id, 0);
    }

    const char* wide = "A text far wider than the label that shows it";
};

TEST_F(Scrolling, AFittingTextStaysAndAWiderOneWaitsThenMoves)
{
    Make(QNS_SCROLL_STRING, "Fits");
    EXPECT_EQ(label.GetScrollTimerID(), 0u);
    EXPECT_EQ(label.GetScrollWidth(), 0);
    EXPECT_EQ(Offset(), 0);

    label.SetText(wide, FALSE);
    EXPECT_EQ(label.GetScrollTimerID(), 0u) << "no refresh asked for";
    label.SetText(wide, TRUE);
    EXPECT_EQ(label.GetScrollTimerID(), kWindowLabelId);
    // The expected width needs the font the label measures with: the default description at
    // Record's height of -14, in bold.
    LOGFONTA bold;
    QNGUI_GetDefaultFontDescription(&bold);
    bold.lfHeight = -14;
    bold.lfWeight = FW_BOLD;
    EXPECT_EQ(label.GetScrollWidth(), Measure(bold, wide).cx);

    // The text was set at 1000. Two ticks bring the clock to 3000, a wait of exactly 2000, which
    // is not enough; one more millisecond makes it 2001 and the text moves by one pixel.
    Tick(1000);
    Tick(1000);
    EXPECT_EQ(Offset(), 0) << "2000 ms is not yet more than 2000";
    Tick(1);
    EXPECT_EQ(Offset(), 1);
    for (int i = 0; i < 5; ++i)
        Tick(30);
    EXPECT_EQ(Offset(), 6);
    Tick(30, kWindowLabelId + 1);
    EXPECT_EQ(Offset(), 6) << "another timer moves nothing";

    // At the text's width the text re-enters from the right edge and moves on without a pause.
    label.GetDrawer()->ScrollOffset = label.GetScrollWidth() - 1;
    // One more pixel reaches the full text width, and the offset jumps to minus the label's width:
    // from 10 to 110 is 100, hence -100.
    Tick(30);
    EXPECT_EQ(Offset(), -100);
    Tick(30);
    EXPECT_EQ(Offset(), -99);

    // The label's pixels show it: moved ten pixels left, entering from the right edge.
    UseLooks();
    label.GetDrawer()->ScrollOffset = 0;
    const Image32 start = RenderLabel(label);
    label.GetDrawer()->ScrollOffset = 10;
    const Image32 moved = RenderLabel(label);
    ASSERT_GT(CountColor(start, kRed), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_EQ(moved.rgb(x, y), start.rgb(x + 10, y)) << "at " << x << ", " << y;
    // An offset of -60 puts the start of the text at column 60. The tolerance of two leaves room
    // for empty columns before the first ink of a glyph.
    label.GetDrawer()->ScrollOffset = -60;
    const CRect entering = BoundsOf(RenderLabel(label), kRed);
    EXPECT_GE(entering.left, 60);
    EXPECT_LE(entering.left, 62);
}

TEST_F(Scrolling, KeepsItsPlaceWhenAskedAndNeverStartsWhenTooNarrow)
{
    Make(QNS_SCROLL_STRING, wide);
    Tick(2001);
    Tick(30);
    Tick(30);
    ASSERT_EQ(Offset(), 3);
    // The setting shows at the next SetText with refresh: after false the offset of 3 is kept and
    // goes on to 4, after true the text starts again at 0.
    label.ResetScrollTimer(false);
    label.SetText(wide, TRUE);
    EXPECT_EQ(Offset(), 3);
    EXPECT_EQ(label.GetScrollTimerID(), kWindowLabelId);
    Tick(30);
    EXPECT_EQ(Offset(), 4) << "no new pause";
    label.ResetScrollTimer(true);
    label.SetText(wide, TRUE);
    EXPECT_EQ(Offset(), 0);

    CQN_Static narrow;
    // From 10 to 12 the label is two pixels wide, too narrow to scroll, so no timer starts.
    tagsQNSInitProperties record = Record(QNS_SCROLL_STRING, wide, CRect(10, 40, 12, 60));
    ASSERT_EQ(narrow.CreateDefaultStatic(&dialog, 302, &record), 1);
    EXPECT_EQ(narrow.GetScrollTimerID(), 0u);
    EXPECT_EQ(narrow.GetScrollWidth(), 0);
}

// Whatever stops the scrolling stops the scroll timer with it, also on a label of id 0, whose timer id
// is not what SetTimer answers.
TEST_F(LabelWindow, TheScrollTimerStopsWithTheScrolling)
{
    // Whether a timer tick for the window arrives within the time; it is taken from the queue.
    auto ticks = [](HWND window, DWORD milliseconds) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps: from
        // 0xFFFFFFF0 to 0x10 it gives 32.
        const DWORD start = ::GetTickCount();
        MSG message;
        for (;;)
        {
            // The tick is taken out and not dispatched, so the label does not handle it. What is
            // seen is the window's real timer, not the label's reaction to it.
            if (::PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE))
                return true;
            const DWORD spent = ::GetTickCount() - start;
            if (spent >= milliseconds)
                return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_TIMER);
        }
    };
    const char* wide = "A text far wider than the label that shows it";
    const struct
    {
        const char* name;
        std::function<void(CQN_Static&)> stop;
    } cases[] = {
        {"text emptied", [](CQN_Static& l) { l.SetText("", TRUE); }},
        {"scrolling switched off",
         [](CQN_Static& l) {
             l.Flags = l.Flags.Get() & ~QNS_SCROLL_STRING;
             l.RefreshScrollState();
         }},
        {"two pixels wide", [](CQN_Static& l) { l.MoveWindow(10, 40, 2, 20); }},
        {"a text that fits", [](CQN_Static& l) { l.SetText("Fits", TRUE); }},
    };
    for (UINT id : {0u, kId})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "id " << id << ", " << c.name);
            CQN_Static scrolling;
            tagsQNSInitProperties record = Record(QNS_SCROLL_STRING, wide, CRect(10, 40, 110, 60));
            ASSERT_EQ(scrolling.CreateDefaultStatic(&dialog, id, &record), 1);
            // This fixture leaves the real clock in place, so a real timer has to fire. Without a
            // tick seen first, silence after the stop would prove nothing.
            ASSERT_TRUE(ticks(scrolling.m_hWnd, 2000)) << "the text scrolls";
            c.stop(scrolling);
            EXPECT_EQ(scrolling.GetScrollTimerID(), 0u);
            EXPECT_FALSE(ticks(scrolling.m_hWnd, 150));
        }
}

TEST_F(LabelWindow, MatchingCharacters)
{
    const LOGFONTA font = SharpFont(-14);
    const int ten = Measure(font, "wwwwwwwwww").cx;
    qntest::TestDib dib(4, 4);
    HFONT made = ::CreateFontIndirectA(&font);
    HGDIOBJ old = ::SelectObject(dib.dc(), made);
    CDC* dc = CDC::FromHandle(dib.dc());

    // One pixel wider than ten w's, and yet the answer is 9, not 10.
    Make(0, "", CRect(0, 0, ten + 1, 20));
    EXPECT_EQ(label.GetMatchingCharacters(dc), 9);
    // Five pixels are less than a single w of this font, but the answer is 3 and does not fall to
    // 0.
    label.SetWindowPos(nullptr, 0, 0, 5, 20, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(label.GetMatchingCharacters(dc), 3);
    // At the exact width of 2047 w's the answer is 2047, without the one taken off above.
    const int all = Measure(font, std::string(2047, 'w').c_str()).cx;
    label.SetWindowPos(nullptr, 0, 0, all, 20, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(label.GetMatchingCharacters(dc), 2047);
    ::SelectObject(dib.dc(), old);
    ::DeleteObject(made);
}

TEST(LabelCaption, FollowsItsDialog)
{
    CaptionDialog dialog;
    CQN_Static caption;
    // The record's text is empty, so the text found after creation is the title that the
    // CaptionDialog constructor set.
    tagsQNSInitProperties record = Record(QNS_CAPTIONSTATIC, "", CRect(0, 0, 200, 20));
    ASSERT_EQ(caption.CreateDefaultStatic(&dialog, kWindowLabelId, &record), 1);
    EXPECT_STREQ(caption.GetText(), "Mixer settings");
    EXPECT_NE(caption.State.Get() & QNSTATE_ACTIVE, 0u);

    struct Row
    {
        UINT state;
        bool active;
    };
    // The states alternate, beginning with inactive on an active caption, so each message has to
    // change the bit.
    for (const Row& row :
         {Row{WA_INACTIVE, false}, Row{WA_ACTIVE, true}, Row{WA_INACTIVE, false}, Row{WA_CLICKACTIVE, true}})
    {
        dialog.SendMessage(WM_ACTIVATE, MAKEWPARAM(row.state, 0), 0);
        EXPECT_EQ((caption.State.Get() & QNSTATE_ACTIVE) != 0, row.active) << row.state;
    }
    // Arrives as WM_SETTEXT, which CaptionDialog::WindowProc passes to its listeners after the
    // window has taken the new title.
    dialog.SetWindowText("Channel 2");
    EXPECT_STREQ(caption.GetText(), "Channel 2");

    // A label without the caption flag ignores both, even when registered.
    CQN_Static plain;
    tagsQNSInitProperties plainRecord = Record(0, "Plain", CRect(0, 30, 200, 50));
    ASSERT_EQ(plain.CreateDefaultStatic(&dialog, kWindowLabelId + 1, &plainRecord), 1);
    // Registering by hand makes sure the notifications do arrive, so that it is the label that
    // ignores them.
    dialog.registerListener(static_cast<CQN_BeautyDialogDesignerListener*>(&plain), 0);
    dialog.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    dialog.SetWindowText("Channel 3");
    EXPECT_STREQ(plain.GetText(), "Plain");
    EXPECT_EQ(plain.State.Get() & QNSTATE_ACTIVE, 0u);
    // Left registered, this label would keep the list from being empty in the checks below.
    dialog.unregisterListener(static_cast<CQN_BeautyDialogDesignerListener*>(&plain));

    // Going away unregisters: later notifications reach nobody.
    caption.DestroyWindow();
    EXPECT_TRUE(dialog.IsAccuListEmpty());
    // Deleting the object without calling DestroyWindow first must take it off the list as well.
    auto* owned = new CQN_Static();
    ASSERT_EQ(owned->CreateDefaultStatic(&dialog, kWindowLabelId + 2, &record), 1);
    EXPECT_FALSE(dialog.IsAccuListEmpty());
    delete owned;
    EXPECT_TRUE(dialog.IsAccuListEmpty());
    dialog.SetWindowText("Channel 4");
    dialog.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
}

TEST_F(LabelWindow, MouseReachesTheListenersWithClientPoints)
{
    Make(0, "Click");
    label.CtrlID = 55; // the drawing callbacks carry this, the mouse callbacks the dialog id
    // MK_LBUTTON is 1, so the recorder adds ",1" to a press, while a release with 0 gets no such
    // part. Moves have no flags argument, so MK_SHIFT shows nowhere.
    label.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(5, 6));
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 9));
    EXPECT_EQ(recorder.Calls("move"), (std::vector<std::string>{"move(300,5,6)"}));
    EXPECT_EQ(recorder.Calls("down"), (std::vector<std::string>{"down(300,7,8,1)"}));
    EXPECT_EQ(recorder.Calls("up"), (std::vector<std::string>{"up(300,7,9)"}));
    // The STATIC class reports the click of an SS_NOTIFY window as its own STN_CLICKED.
    ASSERT_EQ(dialog.Count(WM_COMMAND), 1u);
    EXPECT_EQ(dialog.received[0].wParam, MAKEWPARAM(kWindowLabelId, STN_CLICKED));
    label.Invalidate(TRUE);
    label.UpdateWindow();
    EXPECT_FALSE(recorder.Calls("paint(55)").empty());
    EXPECT_TRUE(recorder.Calls("paint(300)").empty());

    // Frozen: presses and releases, but no moves.
    recorder.calls.clear();
    label.Freeze(1);
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down(300,2,2,1)", "up(300,2,2)"}));
    label.Freeze(0);

    // A move raised inside another notification of the label reaches nobody.
    recorder.calls.clear();
    // While the label is telling its listeners of the press, the recorder sends it a move. That
    // move is dropped, as the single call shows; once the press is over, the same message gets
    // through again.
    recorder.onMouse = [&](const std::string& what) {
        if (what == "down")
            label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    };
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down(300,4,4,1)"}));
    recorder.onMouse = nullptr;
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(recorder.Calls("move"), (std::vector<std::string>{"move(300,3,3)"}));
}

// The press reaches the parent first, as WM_COMMAND, and the listeners after it. So when the
// parent deletes the label the listener hears nothing, and when the listener deletes it, it has
// heard one press. Either way the label's handler must not use its members after the deletion.
TEST_F(LabelWindow, ListenersAndTheParentMayDeleteTheLabel)
{
    for (const char* deleter : {"listener", "parent"})
    {
        SCOPED_TRACE(deleter);
        auto* doomed = new CQN_Static();
        tagsQNSInitProperties record = Record(0, "Bye", CRect(0, 0, 50, 20));
        ASSERT_EQ(doomed->CreateDefaultStatic(&dialog, 310, &record), 1);
        LabelRecorder listener;
        doomed->CQN_StaticListenerAccu::registerListener(&listener, 0);
        // std::exchange clears the pointer before the delete runs, so a message raised by the
        // destruction finds null and cannot delete a second time.
        if (std::string(deleter) == "listener")
            listener.onMouse = [&](const std::string&) { delete std::exchange(doomed, nullptr); };
        else
            dialog.onMessage = [&](UINT message, WPARAM) {
                if (message == WM_COMMAND && doomed)
                    delete std::exchange(doomed, nullptr);
            };
        ::SendMessageA(doomed->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        EXPECT_EQ(doomed, nullptr);
        EXPECT_EQ(listener.Calls("down").size(), std::string(deleter) == "listener" ? 1u : 0u);
        // The function refers to doomed, a local of this pass, so it must not outlive the pass.
        dialog.onMessage = nullptr;
    }
}

TEST(LabelMemoryDrawing, MouseComesThroughTheDrawingManager)
{
    HostDialog dialog(qntest::DrawingDialog::UseControlBlitting);
    LabelRecorder recorder;
    CQN_Static label;
    tagsQNSInitProperties record = Record(0, "Routed", CRect(20, 30, 120, 50));
    ASSERT_EQ(label.CreateDefaultStatic(&dialog, kWindowLabelId, &record), 1);
    label.CQN_StaticListenerAccu::registerListener(&recorder, 0);
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"move(300,5,6)", "down(300,7,8,1)", "up(300,7,8)"}));
    EXPECT_EQ(dialog.Count(WM_COMMAND), 0u) << "the dialog routes the mouse; the class sees no click";

    // The label's pixels are the composite's.
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // RDW_UPDATENOW paints before the call returns, so the counter can be read right away.
    EXPECT_GT(dialog.childPaints, 0);
}

TEST_F(LabelWindow, RestingMouseAsksTheParentForATip)
{
    Make(0, "Tip");
    // The old setting is put back before the first assertion, so a failure cannot leave it changed
    // for other tests.
    const bool previous = QNGUI_EnableTooltips(true, 500);
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    // The hover message is sent by hand, which spares the wait of 500 ms. The move before it
    // supplies the point that the request reports.
    label.SendMessage(WM_TIMER, CQN_SimpleControl::TimerIdTooltipHover, 0);
    qntest::PumpMessages(0);
    QNGUI_EnableTooltips(previous, 500);
    ASSERT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 1u);
    for (const Message& m : dialog.received)
        if (m.message == QNWM_TOOLTIP_REQUEST)
        {
            EXPECT_EQ(m.wParam, kWindowLabelId);
            // x is in the high word and y in the low one, the reverse of MAKELPARAM(x, y): 5 *
            // 65536 + 6 = 327686.
            EXPECT_EQ(m.lParam, static_cast<LPARAM>((5 << 16) | 6));
        }
}

TEST_F(LabelWindow, SizesToTheExtentOfItsText)
{
    Make(0, "");
    label.SetMinimumTextExtend(CSize(40, 10));
    label.SetMaximumTextExtend(CSize(0, 10));
    // With true the label shrinks around its centre: x = 10 + (100 - 40) / 2 = 40 and y = 10 + (20
    // - 10) / 2 = 15. The maximum width of 0 does not cut the 40 down.
    label.SizeToCurrentMinExtend(true);
    EXPECT_EQ(label.Position.Get(), CQNPoint<int>(40, 15));
    EXPECT_EQ(label.Size.Get(), CQNSize<int>(40, 10));

    CQN_Static kept;
    tagsQNSInitProperties record = Record(0, "", CRect(10, 10, 110, 30));
    ASSERT_EQ(kept.CreateDefaultStatic(&dialog, 301, &record), 1);
    kept.SetMinimumTextExtend(CSize(40, 10));
    kept.SetMaximumTextExtend(CSize(0, 10));
    // With false the upper left corner stays at 10, 10 and the size alone changes.
    kept.SizeToCurrentMinExtend(false);
    EXPECT_EQ(kept.Position.Get(), CQNPoint<int>(10, 10));
    EXPECT_EQ(kept.Size.Get(), CQNSize<int>(40, 10));
}

TEST_F(LabelWindow, BackgroundPicturePlacesAndSizesTheLabel)
{
    CQN_DIB sheet;
    MakeSheet(sheet, 64, 32, kGreen);
    PaintSheet(sheet, RECT{0, 0, 32, 16}, kBlue);
    struct Row
    {
        const char* name;
        unsigned int flags;
        CQNPoint<int> position;
        CQNSize<int> size;
    };
    // Centring the 32 x 16 piece gives x = 10 + (100 - 32) / 2 = 44 and y = 10 + (20 - 16) / 2 =
    // 12. Moving and resizing are separate: the centred flag alone keeps 100 x 20.
    const Row rows[] = {
        {"neither", 0, {10, 10}, {100, 20}},
        {"size", QNS_BITMAP_SIZE, {10, 10}, {32, 16}},
        {"centred", QNS_BITMAP_SIZE_CENTERED, {44, 12}, {100, 20}},
        {"centred and sized", QNS_BITMAP_SIZE | QNS_BITMAP_SIZE_CENTERED, {44, 12}, {32, 16}},
    };
    UINT id = 320;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CQN_Static pictured;
        tagsQNSInitProperties record = Record(row.flags, "", CRect(10, 10, 110, 30));
        ASSERT_EQ(pictured.CreateDefaultStatic(&dialog, id++, &record), 1);
        CRect placement(0, 0, 32, 16);
        EXPECT_EQ(pictured.SetBackgroundDIB(&sheet, &placement), 1);
        EXPECT_EQ(pictured.Position.Get(), row.position);
        EXPECT_EQ(pictured.Size.Get(), row.size);
        ASSERT_NE(pictured.GetBackgroundDIB(), nullptr);
        EXPECT_EQ(pictured.GetBackgroundDIB()->GetColorFromPoint(CPoint(5, 5)), kBlue);
    }

    // Refused: no source, a placement leaving the picture, or none; nothing changes.
    Make(QNS_BITMAP_SIZE, "");
    // The sheet is 64 x 32. The first rectangle ends at 72 and 36, past both edges; the second
    // ends exactly on them and is accepted further down.
    CRect outside(40, 20, 72, 36), inside(32, 16, 64, 32);
    EXPECT_EQ(label.SetBackgroundDIB(&sheet, &outside), 0);
    EXPECT_EQ(label.SetBackgroundDIB(nullptr, &inside), 0);
    EXPECT_EQ(label.SetBackgroundDIB(&sheet, nullptr), 0);
    EXPECT_EQ(label.GetBackgroundDIB(), nullptr);
    EXPECT_EQ(label.Size.Get(), CQNSize<int>(100, 20));

    // A picture that cannot be built: accepted, but the previous one stays and the label stays put.
    ASSERT_EQ(label.SetBackgroundDIB(&sheet, &inside), 1);
    CQN_DIB* previous = label.GetBackgroundDIB();
    label.Flags = label.Flags.Get() | QNS_GENERIC_GRAPHICS;
    tagsQNGUIGenericOptions unknown;
    unknown.type = 9;
    label.PreInitGenericOptions(&unknown);
    // Differs from both 32 x 16 and 64 x 32, so a resize to either picture would show.
    label.Size = CQNSize<int>(50, 20);
    CRect all(0, 0, 64, 32);
    // The 1 says that the arguments were accepted, not that a new picture is in place; comparing
    // the pointer tells that.
    EXPECT_EQ(label.SetBackgroundDIB(&sheet, &all), 1);
    EXPECT_EQ(label.GetBackgroundDIB(), previous);
    EXPECT_EQ(label.Size.Get(), CQNSize<int>(50, 20));
}

// A label that paints no fill of its own (no background, or a picture leaving its key colour out)
// shows what its parent paints at its place, also when the parent clips its children.
TEST(LabelParent, LabelsWithoutAFillShowTheirParentUnderThem)
{
    // A pixel's colour is its own position, so a captured colour tells which spot of the parent
    // shows through. Width and height stay below 256, so the values fit into a byte.
    qntest::TestWindow parent(240, 80, [](HDC dc, const RECT& all) {
        for (int y = all.top; y < all.bottom; ++y)
            for (int x = all.left; x < all.right; ++x)
                ::SetPixelV(dc, x, y, RGB(x, y, 100));
    });
    ::SetWindowLongA(parent.hwnd(), GWL_STYLE, ::GetWindowLongA(parent.hwnd(), GWL_STYLE) | WS_CLIPCHILDREN);
    CWnd* host = CWnd::FromHandle(parent.hwnd());

    CQN_Static bare;
    tagsQNSInitProperties record = Record(QNS_NO_BACKGRND, "", CRect(40, 20, 100, 40));
    ASSERT_EQ(bare.CreateDefaultStatic(host, 301, &record), 1);

    CQN_DIB sheet;
    MakeSheet(sheet, 60, 24, kGreen);
    PaintSheet(sheet, RECT{0, 0, 30, 24}, RGB(255, 0, 255));
    CQN_Static keyed;
    record = Record(QNS_TRANSPARENT_BACKGRND, "", CRect(120, 20, 180, 44));
    record.dib = &sheet;
    record.dibPlacement = RECT{0, 0, 60, 24};
    ASSERT_EQ(keyed.CreateDefaultStatic(host, 302, &record), 1);

    parent.Redraw();
    const Image32 bareShown = qntest::CaptureWindow(bare.m_hWnd);
    // The label lies at 40, 20, so its point 3, 3 is the parent's 43, 23.
    EXPECT_EQ(bareShown.rgb(3, 3), qntest::Rgb(43, 23, 100));
    EXPECT_EQ(bareShown.rgb(50, 15), qntest::Rgb(90, 35, 100));
    const Image32 keyedShown = qntest::CaptureWindow(keyed.m_hWnd);
    // From 120, 20 the point 5, 5 is the parent's 125, 25. Column 45 lies past the 30 magenta
    // columns, so the picture's green is seen there.
    EXPECT_EQ(keyedShown.rgb(5, 5), qntest::Rgb(125, 25, 100)) << "where the picture is magenta";
    EXPECT_EQ(keyedShown.rgb(45, 5), qntest::FromColorRef(kGreen));
    // Printed into a memory DC the same.
    EXPECT_EQ(RenderLabel(keyed).rgb(5, 5), qntest::Rgb(125, 25, 100));
    bare.DestroyWindow();
    keyed.DestroyWindow();
}

// A label with a generated skin far larger than its parent (as a host or a dialog file may make it)
// builds only the part that shows, and shows the skin's cells where they fall.
TEST(LabelParent, AHugeGeneratedBackgroundIsBuiltOnlyWhereItShows)
{
    qntest::TestWindow parent(300, 200, [](HDC dc, const RECT& all) {
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    });
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    // A 20 x 20 skin with borders of 4: one colour per cell.
    const COLORREF tl = RGB(110, 0, 0), top = RGB(220, 0, 0), left = RGB(0, 110, 0), centre = RGB(0, 220, 0),
                   bottom = RGB(0, 0, 220);
    CQN_DIB sheet;
    MakeSheet(sheet, 20, 20, centre);
    // Later rectangles cover earlier ones. The top strip also colours the corner cell, so the
    // corner has to be painted last.
    PaintSheet(sheet, RECT{0, 0, 20, 4}, top);
    PaintSheet(sheet, RECT{0, 16, 20, 20}, bottom);
    PaintSheet(sheet, RECT{0, 4, 4, 16}, left);
    PaintSheet(sheet, RECT{0, 0, 4, 4}, tl);
    struct Case
    {
        CRect rect;
        std::vector<std::pair<POINT, COLORREF>> expected; // in the parent's client area
    };
    // The second label covers rows 50 to 149 of the parent: 51 is its row 1, inside the top border
    // of 4, and 148 is its row 98, among the last four, 96 to 99. Row 20 lies above it and stays
    // black.
    const Case cases[] = {
        {CRect(0, 0, 40000, 40000), {{{1, 1}, tl}, {{150, 2}, top}, {{2, 150}, left}, {{150, 100}, centre}}},
        {CRect(-20000, 50, 20000, 150),
         {{{150, 51}, top}, {{150, 100}, centre}, {{150, 148}, bottom}, {{150, 20}, RGB(0, 0, 0)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top);
        CQN_Static label;
        tagsQNSInitProperties record = GeneratedRecord(c.rect, sheet);
        ASSERT_EQ(label.CreateDefaultStatic(host, 303, &record), 1);
        CRect window;
        label.GetClientRect(&window);
        // The window itself keeps its huge size, so the limits below, the parent's 300 x 200,
        // concern the picture alone.
        EXPECT_GT(window.Width(), 20000);
        const CQN_DIB* picture = label.GetBackgroundDIB();
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(picture->GetWidth(), 300);
        EXPECT_LE(picture->GetHeight(), 200);
        parent.Redraw();
        const Image32 shown = qntest::CaptureWindow(parent.hwnd());
        for (const auto& [at, colour] : c.expected)
            EXPECT_EQ(shown.rgb(at.x, at.y), qntest::FromColorRef(colour)) << at.x << ", " << at.y;
        label.DestroyWindow();
    }
}

// A background the host gives the label after it generated one is the label's own picture from then
// on, also when the new picture is made where the generated one lay (the generated one freed and its
// storage handed out again): it is drawn as it is, never rebuilt with the generated layout, and it
// has its own size, not the whole size the generated one was a part of. The new picture is made in
// the storage of the generated one, so the address is the same on any heap.
TEST(LabelParent, ANewBackgroundWhereTheGeneratedOneLayIsTakenForItself)
{
    qntest::TestWindow parent(300, 200, [](HDC dc, const RECT& all) {
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    });
    CWnd* host = CWnd::FromHandle(parent.hwnd());
    CQN_DIB sheet;
    MakeSheet(sheet, 64, 32, kGreen);
    PaintSheet(sheet, RECT{0, 0, 32, 16}, kBlue);
    CQN_Static label;
    tagsQNSInitProperties record = GeneratedRecord(CRect(0, 0, 40000, 40), sheet);
    ASSERT_EQ(label.CreateDefaultStatic(host, 304, &record), 1);
    CQN_StaticGUIBase* drawer = label.GetDrawer();
    ASSERT_NE(drawer, nullptr);
    SmartPointer<CQN_DIB> place = drawer->BackgroundDIB.Get();
    ASSERT_TRUE(place);
    ASSERT_LE(place->GetWidth(), 300); // a part of the label's whole width
    // The picture is just a part, but the extent reported for it is the label's whole 40000 x 40.
    ASSERT_EQ(drawer->GetGeneratedExtent(place.GetPtr()), CSize(40000, 40));

    CQN_DIB* generated = place.GetPtr();
    // Ends the object but not its storage, which place keeps alive; placement new then builds the
    // replacement at the same address. The smart pointer owns the new object as it did the old
    // one. Nothing may use the picture between these two lines.
    generated->~CQN_DIB();
    CQN_DIB* replacement = new (generated) CQN_DIB();
    MakeSheet(*replacement, 32, 16, kRed);
    // The pointer assigned equals the one already there, so the drawer cannot tell the new picture
    // by its address.
    drawer->BackgroundDIB = place;
    EXPECT_EQ(drawer->GetGeneratedExtent(replacement), CSize(32, 16));
    parent.Redraw();
    const Image32 shown = qntest::CaptureWindow(parent.hwnd());
    for (const POINT at : {POINT{1, 1}, POINT{150, 20}, POINT{298, 38}})
        EXPECT_EQ(shown.rgb(at.x, at.y), qntest::FromColorRef(kRed)) << at.x << ", " << at.y;
    // Drawing must leave the picture itself alone: still 32 wide and red in its last pixel.
    EXPECT_EQ(replacement->GetWidth(), 32);
    EXPECT_EQ(replacement->GetColorFromPoint(CPoint(31, 15)), kRed);
    label.DestroyWindow();
}
