// The window of the pages that only paint: one class registration, one paint path.
#include <windows.h>

#include <afxwin.h>

#include <utility>

#include "DemoPages.h"

#include <cstdio>
#include "QNDCLayer.h"
#include "QNFInitProperties.h"
#include "QN_DIB.h"
#include "QN_Fader.h"

namespace
{
// Provides the window for pages that only paint, along with helpers that make pictures, text
// files, fader records and child dialogs for other pages. CreateDemoPaintWindow hands a paint
// function to this class, and both WM_PAINT and WM_PRINTCLIENT lead to Render, which lets the
// function draw into an off-screen layer and then copies that to the target. The picture makers
// create their DIB first and then set its pixels through Put.
class CDemoPaintWnd : public CWnd
{
  public:
    explicit CDemoPaintWnd(DemoPaintFunction paint) : m_paint(std::move(paint)) {}

    BOOL Open(const char* title, int clientWidth, int clientHeight)
    {
        CRect frame(0, 0, clientWidth, clientHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        LPCTSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
        if (!CreateEx(0, windowClass, title, WS_OVERLAPPEDWINDOW, 40, 40, frame.Width(), frame.Height(), nullptr,
                      nullptr))
            return FALSE;
        // Set only after success. When CreateEx fails, PostNcDestroy therefore leaves the object
        // alone and CreateDemoPaintWindow can delete it once.
        m_bOwnsItself = true;
        return TRUE;
    }

  protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        Render(dc);
    }
    // Reports the background as done, because Render copies the whole client area anyway and
    // erasing first would flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM)
    {
        // WM_PRINTCLIENT carries the target device context in wParam, so the drawing goes there
        // and not to the screen.
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            Render(*pDC);
        return 0;
    }
    // Once the window is up the object lives as long as it does.
    void PostNcDestroy() override
    {
        if (m_bOwnsItself)
            delete this;
    }
    DECLARE_MESSAGE_MAP()

  private:
    void Render(CDC& target)
    {
        CRect area;
        GetClientRect(&area);
        const CRect& client = area;
        CQNDCLayer layer(target.GetSafeHdc(), &client, false);
        CDC* pBuffer = CDC::FromHandle(layer.getMemHDC());
        if (!pBuffer)
            return;
        // The buffer belongs to the layer, which ends with this call, so the paint function must
        // not keep the reference.
        m_paint(*pBuffer, client);
        HDC out = target.GetSafeHdc();
        layer.bltLayerToDC(&out, &client);
    }

    DemoPaintFunction m_paint;
    bool m_bOwnsItself = false;
};

BEGIN_MESSAGE_MAP(CDemoPaintWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()
} // namespace

HWND CreateDemoPaintWindow(const char* title, int clientWidth, int clientHeight, DemoPaintFunction paint)
{
    auto* pWnd = new CDemoPaintWnd(std::move(paint));
    if (!pWnd->Open(title, clientWidth, clientHeight))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd->m_hWnd;
}

void MakeDemoPlate(CQN_DIB& dib, int width, int height, COLORREF top, COLORREF bottom)
{
    dib.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Runs from 0 in the top row to 255 in the last, so height must be at least 2. With
            // height 11, row 5 gives t = 127, and a red of 200 fading to 100 becomes (200 * 128 +
            // 100 * 127) / 255 = 150.
            const int t = y * 255 / (height - 1);
            COLORREF c = RGB((GetRValue(top) * (255 - t) + GetRValue(bottom) * t) / 255,
                             (GetGValue(top) * (255 - t) + GetGValue(bottom) * t) / 255,
                             (GetBValue(top) * (255 - t) + GetBValue(bottom) * t) / 255);
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                c = RGB(16, 20, 30);
            Put(dib, x, y, c);
        }
}

void MakeDemoHeaderStrip(CQN_DIB& dib)
{
    dib.Create(40, 100, 24, 0);
    for (int y = 0; y < 100; ++y)
    {
        const int row = y / 20;
        // At y = 65 the row is 3 and the shade is 60 + 40 - 10 = 90, or 135 in a corner. Across
        // the picture, values stay between 22 and 201 once the blue offset is added, so no channel
        // overflows.
        const int shade = 60 + (row == 3 ? 40 : row == 4 ? 70 : 0) - (y % 20) * 2;
        for (int x = 0; x < 40; ++x)
        {
            const int light = x < 3 || x >= 37 ? shade + 45 : shade;
            Put(dib, x, y, RGB(light, light + 8, light + 26));
        }
    }
}

std::string WriteDemoFiles(const char* folderName, const std::vector<std::pair<const char*, const char*>>& files)
{
    char temp[MAX_PATH] = {};
    if (!::GetTempPathA(sizeof(temp), temp))
        return std::string();
    // The temporary path already ends with a backslash. The folder may exist from an earlier run;
    // its files of the same names are overwritten.
    const std::string folder = std::string(temp) + folderName + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (const auto& [name, text] : files)
    {
        FILE* file = std::fopen((folder + name).c_str(), "wb");
        if (!file)
            return std::string();
        std::fputs(text, file);
        std::fclose(file);
    }
    return folder;
}

void Put(CQN_DIB& dib, int x, int y, COLORREF color, BYTE alpha)
{
    // Pixels are stored blue, green, red. Column 5 starts at byte 15 with 24 bits and at byte 20
    // with 32. The picture must already be created and x and y must lie inside it.
    BYTE* p = dib.GetLinePtr(y) + x * dib.GetBitsPerPixel() / 8;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
    if (dib.GetBitsPerPixel() == 32)
        p[3] = alpha;
}

void GadgetFaderRecord(tagsQNFInitProperties& record, CQN_DIB& track, CQN_DIB& thumb, bool vertical)
{
    record.options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB;
    record.flags = QNF_GADGETFADER | (vertical ? 0 : QNF_HORIZONTAL);
    record.background = &track;
    // The placements take their size from the pictures, so both must be complete before this call.
    record.backgroundPlacement = CRect(0, 0, track.GetWidth(), track.GetHeight());
    record.thumb = &thumb;
    record.thumbPlacement = CRect(0, 0, thumb.GetWidth(), thumb.GetHeight());
}

bool CreateDemoChildDialog(CDialog& dialog, CWnd* parent, const CRect& place)
{
    // The zero words after the 18-byte header stand for no menu, the default dialog class and an
    // empty title. Dialog templates must start on a DWORD boundary, hence alignas(4).
    alignas(4) static WORD emptyTemplate[16] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
    t->style = WS_CHILD | WS_CLIPCHILDREN;
    if (!dialog.CreateIndirect(t, parent))
        return false;
    // The template has no size of its own; placing the dialog here uses pixels and avoids dialog
    // units.
    dialog.SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
