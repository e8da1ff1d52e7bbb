// The demo host: shows every page of the library's demo and writes a PNG screenshot of each into
// the folder named on the command line.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <gdiplus.h>
#include <string>

#include "DemoPages.h"

std::vector<DemoPage>& DemoPages()
{
    static std::vector<DemoPage> pages;
    return pages;
}

namespace
{
std::string g_folder;

// The page being shown, for pages that take their screenshot themselves.
struct SRunningPage
{
    HWND window = nullptr;
    const DemoPage* page = nullptr;
    bool saved = false;
} g_running;

void Pump(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (int(end - GetTickCount()) > 0);
}

bool PngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (!size)
        return false;
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0)
        {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// Copies the whole window (frame included) from its own DC, or from the screen over it, and saves it
// as PNG through GDI+.
bool SaveWindowPng(HWND hwnd, const std::string& path, bool fromScreen)
{
    CWnd* pWnd = CWnd::FromHandle(hwnd);
    CRect frame;
    pWnd->GetWindowRect(&frame);
    CWindowDC windowDC(fromScreen ? nullptr : pWnd);
    const CPoint origin = fromScreen ? frame.TopLeft() : CPoint(0, 0);
    CDC memoryDC;
    CBitmap bitmap;
    if (!memoryDC.CreateCompatibleDC(&windowDC) ||
        !bitmap.CreateCompatibleBitmap(&windowDC, frame.Width(), frame.Height()))
        return false;
    {
        // GDI+ reads the bitmap only once it is no longer selected.
        CSelectObject selection(memoryDC, &bitmap);
        memoryDC.BitBlt(0, 0, frame.Width(), frame.Height(), &windowDC, origin.x, origin.y, SRCCOPY);
    }
    CLSID png;
    if (!PngEncoder(png))
        return false;
    Gdiplus::Bitmap image(static_cast<HBITMAP>(bitmap), nullptr);
    std::wstring wide(path.begin(), path.end());
    return image.Save(wide.c_str(), &png, nullptr) == Gdiplus::Ok;
}
} // namespace

const std::string& DemoOutputFolder()
{
    return g_folder;
}

bool CaptureDemoPageNow()
{
    if (!g_running.page || !::IsWindow(g_running.window))
        return false;
    const std::string path = g_folder + g_running.page->name + ".png";
    g_running.saved = SaveWindowPng(g_running.window, path, true);
    if (g_running.saved)
        std::printf("demo: %s\n", path.c_str());
    return g_running.saved;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    g_folder = __argc > 1 ? __argv[1] : ".";
    if (!g_folder.empty() && g_folder.back() != '\\')
        g_folder += '\\';
    const std::string& folder = g_folder;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    int failures = 0;
    {
        for (const DemoPage& page : DemoPages())
        {
            g_running = {nullptr, &page, false};
            HWND hwnd = page.create(instance);
            g_running.window = hwnd;
            if (!hwnd)
            {
                std::fprintf(stderr, "demo: page %s did not open\n", page.name);
                ++failures;
                continue;
            }
            ShowWindow(hwnd, SW_SHOW);
            UpdateWindow(hwnd);
            Pump(300);
            const std::string path = folder + page.name + ".png";
            // A page that saved its own screenshot (a popup open in a modal loop) keeps it.
            if (!g_running.saved && SaveWindowPng(hwnd, path, page.fromScreen))
                std::printf("demo: %s\n", path.c_str());
            else if (!g_running.saved)
            {
                std::fprintf(stderr, "demo: could not save %s\n", path.c_str());
                ++failures;
            }
            g_running = {};
            DestroyWindow(hwnd);
            Pump(50);
            // The screenshot's window and DC wrappers of handles no object owned end here.
            AfxDeleteTempObjects();
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return failures ? 1 : 0;
}
