/*
 * Gives the sample pages their shared steps: the skin files are written once, a page window opens,
 * and dialogs are loaded into it as children that the page's state keeps alive. The popup capture
 * is a chain of two one-shot timers, where the first opens the popup and the second, dispatched by
 * the popup's own message loop, takes the picture and closes it. The waiting and capturing steps
 * rely on messages being pumped on the page's thread.
 */
#include <windows.h>

#include <afxwin.h>

#include "DemoSample.h"

#include <cstdlib>

#include "DemoPages.h"
#include "QN_Edit.h"
#include "QnSampleSkin.h"

const std::string& DemoSampleFolder()
{
    static const std::string folder = [] {
        char temp[MAX_PATH] = {};
        if (!::GetTempPathA(sizeof(temp), temp))
            return std::string();
        const std::string path = std::string(temp) + "qngui-demo-sample\\";
        ::CreateDirectoryA(path.c_str(), nullptr);
        // The result is kept for the whole run, failure included: after an empty string no later
        // call tries again, and Load returns null for it.
        return qnsample::WriteSampleFiles(path) ? path : std::string();
    }();
    return folder;
}

CWnd* OpenDemoSamplePage(const char* title, int width, int height, std::shared_ptr<void> state)
{
    const HWND window = CreateDemoPaintWindow(
        title, width, height, [state](CDC& dc, const CRect& all) { dc.FillSolidRect(&all, RGB(120, 128, 140)); });
    if (!window)
        return nullptr;
    CWnd* page = CWnd::FromHandle(window);
    // Without this style the page's grey fill would paint over the child dialogs.
    page->ModifyStyle(0, WS_CLIPCHILDREN);
    return page;
}

CQN_BeautyDialog* CDemoSampleDialogs::Load(CWnd* parent, CPoint at, const char* file, const std::string& folder)
{
    if (folder.empty())
        return nullptr;
    auto dialog = std::make_unique<CQN_BeautyDialog>();
    if (!CreateDemoChildDialog(*dialog, parent, CRect(at, CSize(100, 100))))
        return nullptr;
    if (!dialog->BDD_Load(folder.c_str(), file, dialog.get()))
    {
        // The window goes while its C++ object still exists; the unique_ptr deletes the object on
        // return.
        dialog->DestroyWindow();
        return nullptr;
    }
    ShowEditTexts(*dialog);
    dialog->ShowWindow(SW_SHOWNA);
    m_dialogs.push_back(std::move(dialog));
    // The vector holds pointers, so a returned dialog stays at its address when later loads make
    // the vector grow.
    return m_dialogs.back().get();
}

void CDemoSampleDialogs::ShowEditTexts(CQN_BeautyDialog& dialog)
{
    // The dialog gives its "text" to buttons, labels and panels only; an edit field's text is the
    // host's to show, a number field's as its value (so that it reads in the field's own format).
    for (int i = 0; i < dialog.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS record;
        if (!dialog.GetControlCharacteristics(i, &record) || record.text.empty())
            continue;
        auto* edit = dynamic_cast<CQN_Edit*>(record.object);
        if (!edit || !edit->GetSafeHwnd())
            continue;
        if (edit->GetEditFlags() & QNE_FLOAT_EDIT)
            edit->SetEditValue(std::strtod(record.text.c_str(), nullptr), nullptr, false);
        else
            edit->SetWindowTextA(record.text.c_str());
    }
}

void DemoRestMouse(CWnd* control, CPoint at, DWORD ms)
{
    if (!control || !control->GetSafeHwnd())
        return;
    POINT over = at;
    ::ClientToScreen(control->m_hWnd, &over);
    ::SetCursorPos(over.x, over.y);
    ::SendMessageA(control->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    const DWORD until = ::GetTickCount() + ms;
    MSG msg;
    // The signed difference survives the wrap of the tick count: from 0xFFFFFFF0 with 100 ms,
    // `until` wraps to 84, and at tick 4 there are still 80 ms left.
    while (int(until - ::GetTickCount()) > 0)
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
}

namespace
{
constexpr UINT_PTR kOpenTimer = 0x5A1, kCaptureTimer = 0x5A2;
std::function<void()> g_openPopup;

void CALLBACK CapturePopup(HWND page, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(page, kCaptureTimer);
    CaptureDemoPageNow();
    ::EndMenu();
}

void CALLBACK OpenPopup(HWND page, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(page, kOpenTimer);
    // Runs inside the popup's modal loop, which dispatches the page's timers.
    ::SetTimer(page, kCaptureTimer, 250, CapturePopup);
    // Taken out and cleared before the call, because `open` returns only once the popup has
    // closed.
    const std::function<void()> open = std::move(g_openPopup);
    g_openPopup = nullptr;
    if (open)
        open();
}
} // namespace

void DemoCaptureWithPopup(HWND page, std::function<void()> open)
{
    // There is one slot: a second request before the timer fires replaces the first.
    g_openPopup = std::move(open);
    ::SetTimer(page, kOpenTimer, 150, OpenPopup);
}

CPoint CDemoToolTip::FirstLinkCentre()
{
    const ToolEntry* tool = GetEntry(0u);
    // (-1, -1) stands for no tool or no links.
    return tool && !tool->links.empty() ? CRect(tool->links[0].rect).CenterPoint() : CPoint(-1, -1);
}

void CDemoToolTip::VerifySurfaceIniPath(char* buffer, int size, const char*, const char*, const char*, const char*)
{
    lstrcpynA(buffer, (m_folder + m_style).c_str(), size);
}

void CDemoToolTip::VerifyDefaultLnkBitmapPath(char* buffer, int size, const char*, const char*, const char* name,
                                              const char*, TTooltipBitmap)
{
    // Copies at most size - 1 characters and ends them with a null; a longer path is cut.
    lstrcpynA(buffer, (m_folder + name + ".bmp").c_str(), size);
}
