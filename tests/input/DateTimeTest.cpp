// The skinned date-time picker: creation and subclassing, the non-client ring and the erased client
// on read-back pixels, the drop-down button that opens the calendar, the listener's offers, enabling,
// and the embedded spin.
#include <windows.h>

#include <afxdtctl.h>
#include <afxwin.h>

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "QNBInitProperties.h"
#include "QN_DateTimeCtrl.h"
#include "QnTestWindow.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace
{
// Shared by PickerRecord and by the picker built by hand in the creation test, so that a
// subclassing record can find that child of the host by its id.
constexpr UINT kPickerId = 2201;
constexpr COLORREF kRing = RGB(200, 40, 40), kInner = RGB(40, 160, 200);

// A 40 x 20 picture: a 4-pixel ring in kRing around kInner.
void MakeFrameSkin(CQN_DIB& skin)
{
    // The inner part is x 4 to 35 and y 4 to 15, 32 x 12 pixels, so borders of 4 cut the picture
    // exactly where the colour changes.
    MakePicture(skin, 40, 20, [](int x, int y) {
        return x < 4 || x >= 36 || y < 4 || y >= 16 ? kRing : kInner;
    });
}

// Fills only the five fields below; tests add extended style, edges, flags and skin records to the
// returned copy before creating. The rectangle is in the parent's client coordinates, and the
// style has no DTS_UPDOWN, so the picker shows a drop-down arrow unless a test adds that style.
tagsQNDTCInfoCreate PickerRecord(CWnd* parent, const CRect& rect, DWORD options)
{
    tagsQNDTCInfoCreate record;
    record.options = options;
    record.parent = parent;
    record.id = kPickerId;
    record.rect = rect;
    record.style = WS_CHILD | WS_VISIBLE;
    return record;
}

std::string ClassOf(HWND window)
{
    // Zeroed, so a failed call yields an empty string and the comparison fails cleanly instead of
    // reading garbage.
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

// Records the mouse-button messages sent to one window.
class SentMessages
{
  public:
    explicit SentMessages(HWND target)
    {
        // The target is set and old points are dropped before the hook goes in, so the first
        // message it sees is compared with the right window. State is static because a hook
        // procedure gets no user pointer; therefore only one SentMessages may live at a time.
        s_target = target;
        s_points.clear();
        // A hook limited to the current thread, whose procedure lies in this process, takes a null
        // module handle.
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~SentMessages()
    {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
        s_target = nullptr;
    }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;
    const std::vector<CPoint>& Downs() const { return s_points; }

  private:
    // WH_CALLWNDPROC runs before the target's window procedure and sees messages that are sent,
    // not those posted to the queue. A press that was posted would leave the list empty.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent && sent->hwnd == s_target && sent->message == WM_LBUTTONDOWN)
            s_points.emplace_back(GET_X_LPARAM(sent->lParam), GET_Y_LPARAM(sent->lParam));
        // The message is passed on whether or not it was recorded, so other hooks still see it;
        // the first argument is ignored by the system.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_target = nullptr;
    static inline std::vector<CPoint> s_points;
    HHOOK m_hook = nullptr;
};

// Counts the offers made during creation and answers them. The button offer is accepted or
// declined by takeButton, while the spin offer is always declined, which leaves the spin to its
// record.
struct Offers : CQN_DateTimeCtrlListener
{
    bool takeButton = false;
    int buttons = 0, spins = 0;
    CQN_UniButton* offeredButton = nullptr;
    bool qndtcCustomDropDown(CQN_Sender*, CQN_UniButton* button, tagsQNBInitProperties*) override
    {
        ++buttons;
        offeredButton = button;
        return takeButton;
    }
    bool qndtcCustomSpin(CQN_Sender*, CQN_SpinButtonCtrl*, tagsQNSPInitProperties*) override
    {
        ++spins;
        return false;
    }
};

class DateTimeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs against a
        // host without a window.
        ASSERT_TRUE(host.GetSafeHwnd());
        MakePicture(buttonSkin, 16, 16, [](int, int) { return RGB(250, 200, 0); });
        buttonRecord.options = QNB_OPT_CREATE | QNB_OPT_INIT;
        // The record holds pointers to the fixture's picture. Pickers are locals of the test
        // bodies and are destroyed before the fixture, so the picture outlives them.
        buttonRecord.standardDIB = &buttonSkin;
        buttonRecord.pressedDIB = &buttonSkin;
        buttonRecord.disabledDIB = &buttonSkin;
        buttonRecord.placement = RECT{0, 0, 16, 16};
    }
    HostDialog host;
    CQN_DIB buttonSkin;
    tagsQNBInitProperties buttonRecord;
};
} // namespace

// Creation makes the platform's picker; subclassing an item changes nothing else.
TEST_F(DateTimeTest, CreationMakesThePlatformsPickerAndSubclassingChangesNothingElse)
{
    CQN_DateTimeCtrl created;
    // Built without PickerRecord on purpose: id, rectangle and style stay untouched, so the id 101
    // and the 10 x 10 size checked below are the defaults.
    tagsQNDTCInfoCreate record;
    record.options = QNDTC_OPTION_CREATE;
    record.parent = &host;
    ASSERT_TRUE(created.CreateDefaultDateTime(&record));
    EXPECT_EQ("SysDateTimePick32", ClassOf(created.m_hWnd));
    EXPECT_EQ(101, created.GetDlgCtrlID());
    EXPECT_EQ(host.m_hWnd, ::GetParent(created.m_hWnd));
    CRect window;
    created.GetWindowRect(&window);
    EXPECT_EQ(CSize(10, 10), window.Size());

    const HWND item = ::CreateWindowExA(WS_EX_CLIENTEDGE, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 40, 120,
                                        24, host.m_hWnd, reinterpret_cast<HMENU>(kPickerId), nullptr, nullptr);
    ASSERT_TRUE(item);
    // Read before subclassing, as the reference for the comparison afterwards.
    const LONG style = ::GetWindowLongA(item, GWL_STYLE), exStyle = ::GetWindowLongA(item, GWL_EXSTYLE);
    CQN_DateTimeCtrl subclassed;
    // This rectangle and style differ from the item's own 120 x 24 and client edge, so applying
    // them to the existing window would show in the checks below.
    tagsQNDTCInfoCreate subclass = PickerRecord(&host, CRect(0, 0, 10, 10), QNDTC_OPTION_SUBCLASS | QNDTC_OPTION_INIT);
    ASSERT_TRUE(subclassed.CreateDefaultDateTime(&subclass));
    EXPECT_EQ(item, subclassed.m_hWnd);
    EXPECT_EQ(style, ::GetWindowLongA(item, GWL_STYLE));
    EXPECT_EQ(exStyle, ::GetWindowLongA(item, GWL_EXSTYLE));
    // No drop-down flag is set, so even with the init option no button window is made.
    EXPECT_EQ(nullptr, subclassed.GetDropDownButton().m_hWnd);
    CRect placed;
    subclassed.GetWindowRect(&placed);
    EXPECT_EQ(CSize(120, 24), placed.Size());

    CQN_DateTimeCtrl missing;
    tagsQNDTCInfoCreate none = PickerRecord(&host, CRect(0, 0, 10, 10), QNDTC_OPTION_SUBCLASS);
    // No child of the host has this id, so there is nothing to subclass.
    none.id = 4711;
    EXPECT_FALSE(missing.CreateDefaultDateTime(&none));
    EXPECT_FALSE(missing.CreateDefaultDateTime(nullptr));
}

// The ring outside the inner rectangle shows the picture's frame, the client area its inner part;
// a client edge goes, and edges of 0 leave the picker's frame as it was.
TEST_F(DateTimeTest, TheRingAndTheClientAreaAreDrawnFromThePicture)
{
    CQN_DIB skin;
    MakeFrameSkin(skin);
    CQN_DateTimeCtrl picker;
    tagsQNDTCInfoCreate record = PickerRecord(&host, CRect(10, 10, 210, 40),
                                              QNDTC_OPTION_CREATE | QNDTC_OPTION_NONCLIENTEDGE | QNDTC_OPTION_BACKGROUND);
    record.exStyle = WS_EX_CLIENTEDGE;
    record.edges = RECT{4, 4, 4, 4};
    record.background = &skin;
    record.backgroundOptions.source = RECT{0, 0, 40, 20};
    record.backgroundOptions.borders = RECT{4, 4, 4, 4};
    record.backgroundOptions.center = 1;
    ASSERT_TRUE(picker.CreateDefaultDateTime(&record));
    EXPECT_EQ(0u, picker.GetExStyle() & WS_EX_CLIENTEDGE) << "the client edge is removed";
    CRect client;
    picker.GetClientRect(&client);
    // The window is 200 x 30; edges of 4 on each side leave 200 - 8 = 192 by 30 - 8 = 22. A client
    // edge still in place would make it smaller.
    EXPECT_EQ(CSize(192, 22), client.Size());

    // The capture covers the whole window, so coordinates count from the window's corner and
    // client positions need 4 added.
    const qntest::Image32 image = edittest::CaptureWholeWindow(picker.m_hWnd);
    const uint32_t ring = edittest::Px(kRing), inner = edittest::Px(kInner);
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 0, 200, 4), ring));
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 26, 200, 30), ring));
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 0, 4, 30), ring));
    EXPECT_TRUE(qntest::RegionIs(image, CRect(196, 0, 200, 30), ring));
    // Between the date text and the drop-down arrow the erased client shows the inner part.
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    // With an arrow 17 wide this is x 149 to 174 and y 5 to 6: clear of the arrow by 4 pixels, and
    // just below the ring, above the text.
    EXPECT_TRUE(qntest::RegionIs(image, CRect(4 + 192 - arrow - 30, 5, 4 + 192 - arrow - 4, 7), inner));

    // Edges of 0: the frame is the plain picker's.
    CQN_DateTimeCtrl plain;
    // Same options as before but no edges, so the non-client option alone must not shrink the
    // client: it stays the full 200 x 30.
    tagsQNDTCInfoCreate flat = PickerRecord(&host, CRect(10, 50, 210, 80),
                                            QNDTC_OPTION_CREATE | QNDTC_OPTION_NONCLIENTEDGE | QNDTC_OPTION_BACKGROUND);
    flat.background = &skin;
    flat.backgroundOptions.source = RECT{0, 0, 40, 20};
    ASSERT_TRUE(plain.CreateDefaultDateTime(&flat));
    plain.GetClientRect(&client);
    EXPECT_EQ(CSize(200, 30), client.Size());

    // Pieces that are empty or leave the picture are refused.
    tagsQNGUIGenericOptions options;
    options.source = RECT{0, 0, 0, 0};
    EXPECT_FALSE(picker.SetBackgroundDIB(&skin, &options));
    // The right edge 41 is one past the picture's width of 40.
    options.source = RECT{30, 0, 41, 20};
    EXPECT_FALSE(picker.SetBackgroundDIB(&skin, &options));
    EXPECT_FALSE(picker.SetBackgroundDIB(nullptr, &options));
}

// The drop-down button sits over the arrow; a press at (3, 4) on it becomes a press on the picker's
// own drop-down area, which opens the calendar; the button follows the picker's enabling.
TEST_F(DateTimeTest, TheDropDownButtonOpensTheCalendarAndFollowsEnabling)
{
    CQN_DateTimeCtrl picker;
    tagsQNDTCInfoCreate record = PickerRecord(&host, CRect(10, 10, 210, 34), QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT);
    record.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
    record.button = &buttonRecord;
    ASSERT_TRUE(picker.CreateDefaultDateTime(&record));
    CQN_UniButton& button = picker.GetDropDownButton();
    ASSERT_TRUE(button.m_hWnd);
    EXPECT_EQ(picker.m_hWnd, ::GetParent(button.m_hWnd));
    EXPECT_EQ(int(CQN_DateTimeCtrl::DropDownButtonId), button.GetDlgCtrlID());
    EXPECT_TRUE(button.IsInitialized.Get());
    // Without this style the picker's own painting could draw over the button.
    EXPECT_NE(0u, picker.GetStyle() & WS_CLIPCHILDREN);
    CRect client, placed;
    picker.GetClientRect(&client);
    button.GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates, while the expected rectangle is in the picker's
    // client area.
    picker.ScreenToClient(&placed);
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(CRect(client.right - arrow, 0, client.right, client.bottom), placed);

    {
        // The inner scope removes the hook before the calendar is closed.
        SentMessages sent(picker.m_hWnd);
        CPoint at(3, 4);
        // The cursor is put on the same point the message names, so code that reads either one
        // gets the same place.
        button.ClientToScreen(&at);
        ::SetCursorPos(at.x, at.y);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(sent.Downs().empty());
        // The button starts at the client width minus the arrow width, so its x is shifted by
        // that: with a client 200 wide and an arrow of 17, x 3 becomes 186, and y stays 4.
        EXPECT_EQ(CPoint(client.Width() - arrow + 3, 4), sent.Downs().front());
        // DTM_GETMONTHCAL returns null while no calendar is open; pumping lets it appear if it
        // does not open at once.
        EXPECT_TRUE(qntest::PumpUntil([&] { return picker.SendMessage(DTM_GETMONTHCAL, 0, 0) != 0; }, 2000))
            << "the calendar opened";
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    }
    picker.SendMessage(DTM_CLOSEMONTHCAL, 0, 0);
    qntest::PumpMessages(0);

    // Windows does not disable children along with their parent: IsWindowEnabled on the button
    // reads its own state, so the picker has to pass the change on.
    picker.EnableWindow(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled());
    picker.EnableWindow(TRUE);
    EXPECT_TRUE(button.IsWindowEnabled());
}

// A listener that takes the offered button keeps the record from it; the picker still clips its
// children.
TEST_F(DateTimeTest, AListenerThatTakesTheButtonKeepsTheRecordAway)
{
    // Declared before the picker, so it is destroyed after it, and registered before creation
    // because the offer is made inside CreateDefaultDateTime.
    Offers offers;
    offers.takeButton = true;
    CQN_DateTimeCtrl picker;
    picker.registerListener(&offers, CQN_DateTimeCtrlListenerAccu::MaskCustomDropDown);
    tagsQNDTCInfoCreate record = PickerRecord(&host, CRect(10, 10, 210, 34), QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT);
    record.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
    record.button = &buttonRecord;
    ASSERT_TRUE(picker.CreateDefaultDateTime(&record));
    EXPECT_EQ(1, offers.buttons);
    EXPECT_EQ(&picker.GetDropDownButton(), offers.offeredButton);
    EXPECT_FALSE(picker.GetDropDownButton().IsInitialized.Get()) << "the record was not applied";
    EXPECT_NE(0u, picker.GetStyle() & WS_CLIPCHILDREN);
    picker.unregisterListener(&offers);
}

// With the up-down style the native up-down part becomes the embedded spin, which paints its parts.
TEST_F(DateTimeTest, TheUpDownPartBecomesTheSkinnedSpin)
{
    constexpr COLORREF kUp = RGB(210, 0, 90), kDown = RGB(0, 90, 210);
    CQN_DIB spinSkin;
    // Left half for up, right half for down; each half is one flat colour, so stretching it to a
    // button's size cannot alter the pixels compared.
    MakePicture(spinSkin, 16, 8, [&](int x, int) { return x < 8 ? kUp : kDown; });
    tagsQNSPInitProperties spinRecord;
    spinRecord.options = QNSP_OPT_CREATE | QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
    spinRecord.flags = QNSP_FLAG_OWNERDRAWN;
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        spinRecord.pictures[part] = &spinSkin;
        // Even parts take the left half and odd parts the right, so every part has a picture
        // whichever state is painted.
        spinRecord.placements[part] = (part % 2 == 0) ? RECT{0, 0, 8, 8} : RECT{8, 0, 16, 8};
    }
    Offers offers;
    CQN_DateTimeCtrl picker;
    // The spin offer is expected even with a mask of 0, unlike the button test, which registers
    // with MaskCustomDropDown.
    picker.registerListener(&offers, 0);
    tagsQNDTCInfoCreate record = PickerRecord(&host, CRect(10, 10, 210, 34), QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT);
    // The style has to be in the record, as the platform does not let DTS_UPDOWN change after
    // creation.
    record.style |= DTS_UPDOWN;
    record.flags = QNDTC_FLAG_CUSTOMSPIN;
    record.spin = &spinRecord;
    ASSERT_TRUE(picker.CreateDefaultDateTime(&record));
    EXPECT_EQ(1, offers.spins);
    CQN_SpinButtonCtrl& spin = picker.GetSpin();
    ASSERT_TRUE(spin.m_hWnd);
    EXPECT_EQ(picker.m_hWnd, ::GetParent(spin.m_hWnd));
    EXPECT_EQ(DWORD(QNSP_FLAG_OWNERDRAWN), spin.GetSpinFlags());
    const qntest::Image32 image = Render(spin);
    EXPECT_TRUE(qntest::RegionIs(image, spin.GetUpRect(), edittest::Px(kUp)));
    EXPECT_TRUE(qntest::RegionIs(image, spin.GetDownRect(), edittest::Px(kDown)));
    picker.unregisterListener(&offers);
}
