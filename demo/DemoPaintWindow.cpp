// The window of the pages that only paint: one class registration, one paint path.
#include <windows.h>

#include <afxwin.h>

#include <utility>

#include "DemoPages.h"
#include "QNDCLayer.h"
#include "QNFInitProperties.h"
#include "QN_DIB.h"
#include "QN_Fader.h"

namespace
{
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
        m_bOwnsItself = true;
        return TRUE;
    }

  protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        Render(dc);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM)
    {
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

void Put(CQN_DIB& dib, int x, int y, COLORREF color, BYTE alpha)
{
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
    record.backgroundPlacement = CRect(0, 0, track.GetWidth(), track.GetHeight());
    record.thumb = &thumb;
    record.thumbPlacement = CRect(0, 0, thumb.GetWidth(), thumb.GetHeight());
}
