// The runner of the table: each row must see its host's handler run, nothing of the control after
// that, and the heaps intact.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "QnLayerPump.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"
#include "ReentryRows.h"

namespace reentry
{
// Has to stay in the namespace of Row: gtest finds it by argument-dependent lookup and would
// otherwise dump the bytes of the object.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

const char* KillName(Kill kill)
{
    switch (kill)
    {
    case Kill::Window:
        return "DestroysTheWindow";
    case Kill::Object:
        return "DeletesTheControl";
    default:
        return "DeletesTheDialog";
    }
}

const DLGTEMPLATE* EmptyDialogTemplate(DWORD style)
{
    struct alignas(4) Template
    {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    };
    // One template per style. Map nodes do not move when others are added, so a pointer handed out
    // earlier stays valid, and a repeated call writes the same values again.
    static std::map<DWORD, Template> made;
    Template& t = made[style];
    t = Template{{style, 0, 0, 0, 0, 200, 160}, 0, 0, 0};
    return &t.header;
}

HostDialog::HostDialog()
{
    // The hook is still empty while the window is made, so the creation messages go straight to
    // CDialog.
    if (CreateIndirect(EmptyDialogTemplate(WS_POPUP | WS_VISIBLE | DS_SETFOREGROUND)))
    {
        SetWindowPos(&CWnd::wndTop, 60, 60, 420, 320, SWP_SHOWWINDOW);
        SetForegroundWindow();
    }
}

HostDialog::~HostDialog()
{
    // Destroyed here, while this is still a HostDialog: from the base destructor the virtual
    // WindowProc would no longer reach this class, and the hook would miss the messages of the
    // destruction.
    if (m_hWnd)
        DestroyWindow();
}

LRESULT HostDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hook)
    {
        // A copy: the hook may delete the dialog, and with it the hook.
        const Hook running = hook;
        // A hook that ends a message without setting this answers 0. After it returns true no
        // member may be touched.
        LRESULT result = 0;
        if (running(message, wParam, lParam, result))
            return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void Scene::Destroy(Kill kill, CWnd*& control)
{
    switch (kill)
    {
    case Kill::Window:
        control->DestroyWindow();
        break;
    case Kill::Object: {
        CWnd* doomed = control;
        // The caller's pointer is cleared and the list entry removed before the delete, so code
        // that runs during the destructor finds no pointer to the dying control and Finish does
        // not delete it twice.
        control = nullptr;
        controls.erase(std::remove(controls.begin(), controls.end(), doomed), controls.end());
        delete doomed;
        break;
    }
    case Kill::Dialog: {
        HostDialog* doomed = dialog;
        dialog = nullptr;
        control = nullptr;
        // The dialog goes first, and its window takes the child windows with it; the control
        // objects are deleted after that, without their windows.
        delete doomed;
        std::vector<CWnd*> held;
        // The list is emptied before the first delete, so Finish finds nothing left to free.
        held.swap(controls);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            delete *it;
        break;
    }
    }
}

HostDialog::Hook DestroyOn(Probe& probe, Scene& scene, Kill kill, CWnd*& control,
                           std::function<bool(UINT, WPARAM, LPARAM)> ours, UINT message, int code)
{
    // Probe, scene and the control pointer are captured by reference and must outlive the dialog's
    // hook.
    return [&probe, &scene, &control, kill, ours, message, code](UINT m, WPARAM w, LPARAM l, LRESULT&) {
        // The order matters: only the control's own messages may reach Arrived, since that call
        // counts the late ones. It answers false once the host has destroyed, so the destruction
        // happens at most once.
        if (!ours(m, w, l) || !probe.Arrived(Describe(m, w, l)))
            return false;
        // For wParam 0x000503E9 the code is 5 and the id 1001. HIWORD gives 0 to 65535, so with
        // message 0 and code -1 nothing matches and the hook only counts late messages.
        const bool chosen = message != 0 ? m == message : (m == WM_COMMAND && int(HIWORD(w)) == code);
        if (!chosen)
            return false;
        probe.Destroy([&] { scene.Destroy(kill, control); });
        return true; // taken here: the handler may have deleted the dialog
    };
}

HostDialog::Hook DestroyOnEraseForControl(Probe& probe, Scene& scene, Kill kill, CWnd*& control)
{
    // Taken now because scene.dialog is null after a kill of the dialog. A memory DC belongs to no
    // window, so it also counts as not the host's.
    const HWND host = scene.dialog->m_hWnd;
    const auto forControl = [host](UINT m, WPARAM w, LPARAM) {
        return m == WM_ERASEBKGND && ::WindowFromDC(reinterpret_cast<HDC>(w)) != host;
    };
    return DestroyOn(probe, scene, kill, control, forControl, WM_ERASEBKGND, -1);
}

bool FromControl(UINT message, WPARAM wParam, LPARAM lParam, UINT id)
{
    if (message == WM_COMMAND)
        return LOWORD(wParam) == id;
    if (message == WM_NOTIFY)
        return lParam && reinterpret_cast<const NMHDR*>(lParam)->idFrom == id;
    return false;
}

void Scene::Finish()
{
    // Posted notifications must arrive while the hook and the remaining objects still exist, or
    // late ones would go uncounted.
    Settle();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        delete *it;
    controls.clear();
    delete dialog;
    dialog = nullptr;
    Settle();
}

namespace
{
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The host may have destroyed the window at an earlier message of the same gesture; the rest
    // is then not posted, but the pump still runs.
    if (::IsWindow(window))
        ::PostMessageA(window, message, wParam, lParam);
    qntest::PumpLayer();
}

void MoveCursorTo(HWND window, POINT at)
{
    ::ClientToScreen(window, &at);
    ::SetCursorPos(at.x, at.y);
}
} // namespace

void Click(HWND window, POINT at, bool right)
{
    MoveCursorTo(window, at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    Post(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, where);
    Post(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, where);
}

void DoubleClick(HWND window, POINT at)
{
    MoveCursorTo(window, at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    Post(window, WM_LBUTTONUP, 0, where);
    // Posted outright, so it depends neither on the system's double-click time nor on the window
    // class asking for double clicks.
    Post(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    Post(window, WM_LBUTTONUP, 0, where);
}

void Drag(HWND window, POINT from, POINT to)
{
    MoveCursorTo(window, from);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= 4; ++step)
    {
        // Multiplied before dividing, so the last step lands exactly on the target: from (10,10)
        // to (50,30) the moves are (20,15), (30,20), (40,25) and (50,30).
        const POINT at{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4};
        MoveCursorTo(window, at);
        Post(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    Post(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

void Key(HWND window, UINT key)
{
    Post(window, WM_KEYDOWN, key, 1);
    // Repeat count 1 with the two top bits set, which mark a key that was down and is now
    // released.
    Post(window, WM_KEYUP, key, LPARAM(0xC0000001));
}

void Char(HWND window, char character)
{
    // Without the cast a character above 0x7F would be sign-extended into a huge wParam.
    Post(window, WM_CHAR, WPARAM(static_cast<unsigned char>(character)), 1);
}

void Wheel(HWND window, POINT at, short delta)
{
    // Unlike the button messages, the wheel message carries screen coordinates.
    POINT screen = at;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    Post(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
}

std::string Describe(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Id 1001 with code 5 gives "WM_COMMAND id 1001 code 0x5". Notify codes print signed because
    // the common controls use negative ones.
    char text[96];
    if (message == WM_COMMAND)
        std::snprintf(text, sizeof(text), "WM_COMMAND id %u code 0x%x", unsigned(LOWORD(wParam)),
                      unsigned(HIWORD(wParam)));
    else if (message == WM_NOTIFY && lParam)
        std::snprintf(text, sizeof(text), "WM_NOTIFY code %d", int(reinterpret_cast<const NMHDR*>(lParam)->code));
    else
        std::snprintf(text, sizeof(text), "message 0x%x wParam 0x%llx", message,
                      static_cast<unsigned long long>(wParam));
    return text;
}

void Settle()
{
    const DWORD until = ::GetTickCount() + 30;
    // The signed difference survives the wrap of the tick count: started at 0xFFFFFFF0, the end is
    // 0x0000000E, and at 0xFFFFFFF8 the difference is -22, so pumping goes on.
    qntest::PumpLayerUntil([until] { return static_cast<LONG>(::GetTickCount() - until) >= 0; }, 200);
}

void AtEveryNotification(Probe& probe, const std::function<void(Probe&, int nth)>& run)
{
    // More than any path here brings: a path that never ends fails the row instead of hanging it.
    constexpr int kMost = 64;
    for (int nth = 1; nth <= kMost; ++nth)
    {
        Probe one;
        run(one, nth);
        // With three notifications, runs 1 to 3 destroy and run 4 ends the loop. If the first run
        // finds none, the caller's probe stays not destroyed and the row fails.
        if (!one.destroyed)
            return;
        probe.destroyed = true;
        // Tested before the sum below, so the text kept is that of the first run with a late
        // notification.
        if (one.late > 0 && probe.late == 0)
            probe.firstLate = "after the destruction at notification " + std::to_string(nth) + ": " + one.firstLate;
        probe.late += one.late;
    }
    ADD_FAILURE() << "the host's action brought more than " << kMost << " notifications";
}

CQN_DIB Bands(int width, int height, int band)
{
    static const COLORREF colours[] = {RGB(200, 40, 40),  RGB(40, 200, 40),  RGB(40, 40, 200),
                                       RGB(200, 200, 40), RGB(40, 200, 200), RGB(200, 40, 200)};
    CQN_DIB picture;
    picture.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            // With bands of 10, x = 25 falls in band 2, blue; the colours repeat from x = 60. The
            // lower bound of 1 avoids a division by zero.
            const COLORREF colour = colours[(x / std::max(1, band)) % 6];
            // 24-bit DIB pixels are stored blue, green, red.
            row[3 * x] = GetBValue(colour);
            row[3 * x + 1] = GetGValue(colour);
            row[3 * x + 2] = GetRValue(colour);
        }
    }
    return picture;
}
} // namespace reentry

namespace
{
std::vector<reentry::Row> AllRows()
{
    std::vector<reentry::Row> rows;
    reentry::AddInputRows(rows);
    reentry::AddValueRows(rows);
    reentry::AddTreeListRows(rows);
    reentry::AddPickerRows(rows);
    reentry::AddPlatformRows(rows);
    reentry::AddPopupRows(rows);
    reentry::AddListboxDragRows(rows);
    reentry::AddDrawingRows(rows);
    reentry::AddCreationRows(rows);
    reentry::AddMemoryDrawingRows(rows);
    return rows;
}

class Reentry : public ::testing::TestWithParam<reentry::Row>
{
};

std::string RowName(const ::testing::TestParamInfo<reentry::Row>& info)
{
    std::string name;
    // gtest accepts only letters, digits and underscores here and requires unique names, so two
    // rows must differ in more than punctuation: "a b" and "a-b" both become "a_b".
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
} // namespace

// The host's handler ran, nothing of the control reached the host afterwards, nothing wrote into what
// the handler freed, nothing faulted reading it, and every heap is intact (under the heap-checked run:
// no freed block was written).
TEST_P(Reentry, NothingReachesTheHostAfterItsHandlerDestroyed)
{
    const qntest::CursorKeeper cursor;
    // Made before the row runs, so that faults during it are counted in the row's own mode.
    const reentry::FaultCount faults(GetParam().faults);
    reentry::Probe probe;
    GetParam().run(probe);
    // Must follow the run and precede the checks, so the heaps are validated with the held blocks
    // given back.
    reentry::HeldFrees::Release();
    EXPECT_EQ(0, faults.Faults()) << "access violations, the reads of freed memory among them; the first at "
                                  << faults.FirstAt();
    // Without this a row whose input brought no notification would pass, its late count being 0.
    EXPECT_TRUE(probe.destroyed) << "the notification never came";
    EXPECT_EQ(0, probe.late) << "notifications after the destruction, the first: " << probe.firstLate;
    EXPECT_TRUE(qntest::ValidateProcessHeaps());
}

INSTANTIATE_TEST_SUITE_P(Rows, Reentry, ::testing::ValuesIn(AllRows()), RowName);
