// Opening a drop-down popup from its header: the universal button's mouse move and click, the fade in
// given time steps, the fade settings, and the six places around the header.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "DropDownTestSupport.h"
#include "QN_UniButton.h"
#include "QnTestWindow.h"

using namespace ddtest;

namespace
{
// A universal button that logs the BM_SETSTATE it receives.
class HeaderButton : public CQN_UniButton
{
  public:
    // The button keeps a reference, so the log has to outlive it; ButtonBench sees to that by the
    // order of its members.
    explicit HeaderButton(Log& log) : m_log(log) {}
    // The entry is logged before the base class handles the message, so it stands ahead of
    // whatever that handling logs in turn.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BM_SETSTATE)
            m_log.push_back("button:setstate " + std::to_string(wParam));
        return CQN_UniButton::WindowProc(message, wParam, lParam);
    }

  private:
    Log& m_log;
};

// A universal button on an owner dialog, wired to a container through the properties record. The
// first two tests drive it with sent mouse messages and then compare the log.
struct ButtonBench
{
    explicit ButtonBench(int options)
    {
        ::SetCursorPos(0, 0);
        // Runs the messages the pointer's jump to the corner may cause before the button exists,
        // so that they cannot open the popup.
        qntest::PumpMessages(10);
        tagsQNBInitProperties record;
        record.options = QNB_OPT_CREATE;
        record.style = WS_VISIBLE;
        record.rect = CRect(20, 20, 100, 44);
        created = button.CreateDefaultButton(&owner, 401, &record) == 1;
        props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(&button);
        props.dialog = new Nested(log);
        props.listener = &host;
        props.parentWindow = &owner;
        props.dropOptions = options;
        container.reset(CQN_DropDownContainer::CreateContainer(props));
        // Drops what creation logged: the tests compare the whole log with what their own mouse
        // messages caused.
        log.clear();
    }
    ~ButtonBench()
    {
        // The container goes first, while the button, listener and owner it was given pointers to
        // still exist. Left to the member destructors, it would go only after the button's window.
        container.reset();
        button.DestroyWindow();
    }
    // Lets the messages the press posts run, but no timer tick: the tests step the fade themselves
    // (FadeStep), and a real tick, which comes whenever a loaded machine runs the pump late, would
    // move the popup's opacity between two of their readings.
    void Mouse(UINT message, WPARAM keys)
    {
        // The point (5, 5) is in client coordinates and lies inside the 80 by 24 button.
        // SendMessage returns once the button has handled the message; the loop below then runs
        // what was posted meanwhile.
        button.SendMessage(message, keys, MAKELPARAM(5, 5));
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               ::PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    CQN_DropDownDialog& Popup() { return *container->GetDropDownDialog(); }

    qntest::CursorKeeper cursor;
    // Declared before button and host, which hold references to it, so it is destroyed after them.
    Log log;
    Owner owner;
    HeaderButton button{log};
    HostListener host{log};
    tagsQNDDCDefaultProperties props;
    std::unique_ptr<CQN_DropDownContainer> container;
    bool created = false;
};
} // namespace

TEST(DropDownOpening, TheDefaultContainerOpensBelowItsHeaderOnAMouseMoveAndFadesIn)
{
    ButtonBench b(QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_FADE_IN);
    ASSERT_TRUE(b.created);
    ASSERT_NE(b.container, nullptr);
    EXPECT_FALSE(b.Popup().IsWindowVisible());
    EXPECT_EQ(b.container->GetID(), 0u);

    b.Mouse(WM_MOUSEMOVE, 0);
    ASSERT_TRUE(b.Popup().IsWindowVisible());
    const CRect header = WindowRect(b.button.m_hWnd);
    // The 120 by 80 size is the default of Nested, and the popup's top left corner sits on the
    // header's bottom left one.
    EXPECT_EQ(WindowRect(b.Popup().m_hWnd), CRect(header.left, header.bottom, header.left + 120, header.bottom + 80));
    EXPECT_EQ(b.log, (Log{"button:setstate 1"})) << "the header is shown pressed";
    EXPECT_EQ(::GetWindow(b.Popup().m_hWnd, GW_OWNER), b.owner.m_hWnd);

    // Read before any tick: Mouse leaves WM_TIMER in the queue, so the alpha is still the 0 the
    // fade starts from.
    const LayeredState start = ReadLayered(b.Popup());
    ASSERT_TRUE(start.read);
    EXPECT_EQ(start.alpha, 0);
    EXPECT_EQ(start.key, RGB(255, 0, 255));
    EXPECT_EQ(start.flags, DWORD(LWA_ALPHA | LWA_COLORKEY));
    // 200 ms in 40 ms ticks: a fifth of the way each.
    for (int expected : {51, 102, 153, 204, 255})
        EXPECT_EQ(FadeStep(b.Popup(), 40), expected);
    EXPECT_EQ(FadeStep(b.Popup(), 40), 255) << "stays opaque";

    // A click changes nothing: no click option.
    b.log.clear();
    b.Mouse(WM_LBUTTONDOWN, MK_LBUTTON);
    b.Mouse(WM_LBUTTONUP, 0);
    EXPECT_TRUE(b.Popup().IsWindowVisible());
    EXPECT_EQ(WindowRect(b.Popup().m_hWnd), CRect(header.left, header.bottom, header.left + 120, header.bottom + 80));
    EXPECT_EQ(ReadLayered(b.Popup()).alpha, 255);
    // With position 0, rfind matches just at the start of the entry, so this refuses what begins
    // with "host:" and lets the button's own entries pass.
    for (const std::string& entry : b.log)
        EXPECT_NE(entry.rfind("host:", 0), 0u) << entry;
}

TEST(DropDownOpening, WithTheClickOptionAClickOpensAndTheHostHearsIt)
{
    ButtonBench b(QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_FADE_IN);
    ASSERT_TRUE(b.created);
    b.Mouse(WM_MOUSEMOVE, 0);
    EXPECT_FALSE(b.Popup().IsWindowVisible()) << "a mouse-over does nothing";
    EXPECT_TRUE(b.log.empty());

    b.Mouse(WM_LBUTTONDOWN, MK_LBUTTON);
    b.Mouse(WM_LBUTTONUP, 0);
    EXPECT_TRUE(b.Popup().IsWindowVisible());
    // The exact comparison also shows that the header gets no BM_SETSTATE when a click opens the
    // popup.
    EXPECT_EQ(b.log, (Log{"host:clicked 0"}));
    EXPECT_EQ(b.host.lastSender, static_cast<void*>(b.container.get()));
}

TEST(DropDownOpening, TheFadeFollowsTheOptionsAndTheDuration)
{
    // While fading, the alpha after one 40 ms tick is 255 * 40 / duration: 51 for 200 ms, 102 for
    // 100 ms and the full 255 for 40 ms. The rows that do not fade start at 255 and stay there.
    struct Case
    {
        int options;
        int duration;
        int startAlpha;
        int afterOneTick;
    } cases[] = {
        {QNDDC_OPT_FADE_IN, 200, 0, 51},
        {QNDDC_OPT_FADE_IN, 100, 0, 102},
        {QNDDC_OPT_FADE_IN, 40, 0, 255},
        {QNDDC_OPT_FADE_IN, 0, 255, 255},  // no duration: opaque at once, no division by zero
        {QNDDC_OPT_FADE_IN, -5, 255, 255},
        {QNDDC_OPT_OPAQUE, 200, 255, 255},
        {QNDDC_OPT_OPEN_ON_CLICK, 200, 255, 255}, // neither option: still seen
    };
    Log log;
    Owner owner;
    Header header(owner, CRect(10, 10, 50, 30), 77, log, "header");
    for (const Case& c : cases)
    {
        tagsQNDDCDefaultProperties props;
        props.parentWindow = &owner;
        props.clickHeader = &header;
        props.dialog = new Nested(log);
        props.dropOptions = c.options;
        props.fadeDuration = c.duration;
        std::unique_ptr<CQN_DropDownContainer> container(CQN_DropDownContainer::CreateContainer(props));
        // Opened by a direct call and not by the mouse, so an opening option in the row plays no
        // part here.
        container->ShowDropDownDialog(1);
        CQN_DropDownDialog& popup = *container->GetDropDownDialog();
        EXPECT_EQ(ReadLayered(popup).alpha, c.startAlpha) << c.options << " " << c.duration;
        EXPECT_EQ(FadeStep(popup, 40), c.afterOneTick) << c.options << " " << c.duration;
        container->ShowDropDownDialog(0);
        EXPECT_FALSE(popup.IsWindowVisible());
    }
}

TEST(DropDownOpening, TheSixAlignmentsPlaceThePopupAroundTheHeader)
{
    Log log;
    Owner owner(CRect(300, 300, 700, 600));
    Header header(owner, CRect(100, 100, 160, 120), 77, log, "header");
    tagsQNDDCDefaultProperties props;
    props.parentWindow = &owner;
    props.clickHeader = &header;
    props.dialog = new Nested(log, 90, 50);
    std::unique_ptr<CQN_DropDownContainer> container(CQN_DropDownContainer::CreateContainer(props));
    const CRect h = WindowRect(header.m_hWnd);
    const int w = 90, ht = 50, o = 4;
    // The last row passes a bare 3 and expects the same rectangle as QNDDC_ALIGN_BELOW_LEFT.
    struct Case
    {
        int alignment;
        CRect expected;
    } cases[] = {
        {QNDDC_ALIGN_LEFT, CRect(h.left - o - w, h.top, h.left - o, h.top + ht)},
        {QNDDC_ALIGN_RIGHT, CRect(h.right + o, h.top, h.right + o + w, h.top + ht)},
        {QNDDC_ALIGN_ABOVE_LEFT, CRect(h.left, h.top - o - ht, h.left + w, h.top - o)},
        {QNDDC_ALIGN_ABOVE_RIGHT, CRect(h.right - w, h.top - o - ht, h.right, h.top - o)},
        {QNDDC_ALIGN_BELOW_LEFT, CRect(h.left, h.bottom + o, h.left + w, h.bottom + o + ht)},
        {QNDDC_ALIGN_BELOW_RIGHT, CRect(h.right - w, h.bottom + o, h.right, h.bottom + o + ht)},
        {3, CRect(h.left, h.bottom + o, h.left + w, h.bottom + o + ht)},
    };
    for (const Case& c : cases)
    {
        container->SetDropAlignment(c.alignment, o);
        CRect computed;
        container->CalculateDlgPositionRect(&computed);
        // The arithmetic is checked before the window is shown, so a failure tells a wrong
        // rectangle from a window put in the wrong place.
        EXPECT_EQ(computed, c.expected) << c.alignment;
        container->ShowDropDownDialog(1);
        EXPECT_EQ(WindowRect(container->GetDropDownDialog()->m_hWnd), c.expected) << c.alignment;
        container->ShowDropDownDialog(0);
    }
    // A null rectangle has no result to compare: the test asks only that the call returns.
    container->CalculateDlgPositionRect(nullptr);
}
