// CQN_LayeredWindow: a top-level popup that the system composes with transparency: a layered tool
// window, created visible at (0, 0) with 1 x 1 pixel and owned by the window given to the
// constructor, which also stays its z-order neighbour. SetLayeredWindowAttributes and
// UpdateLayeredWindow are looked up at run time in User32, which the first layered window loads and
// the last one releases; without them layering is reported unsupported.
//
// Messages: WM_PAINT calls every IQN_LayeredWindowListener with the paint DC and the client
// rectangle; WM_ERASEBKGND erases nothing.
// Position and Size answer the window's place when it exists, else what was last applied.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQN_LayeredWindowListener.h"
#include "ListenerAccu.h"
#include "Property.h"
#include "QNGUIExport.h"
#include "QNPoint.h"
#include "QNSize.h"

class QNGUI_API CQN_LayeredWindow : public CWnd, public CListenerAccu<IQN_LayeredWindowListener>
{
  public:
    typedef BOOL(WINAPI* PFNSETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);
    typedef BOOL(WINAPI* PFNUPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                 DWORD);

    explicit CQN_LayeredWindow(CWnd* insertAfter);
    ~CQN_LayeredWindow() override;

    // Attributes
    conceptual::Property<CQN_LayeredWindow, bool, conceptual::PropertyReadOnly> LayeringSupported;
    conceptual::Property<CQN_LayeredWindow, CQNPoint<int>> Position;
    conceptual::Property<CQN_LayeredWindow, CQNSize<int>> Size;
    conceptual::Property<CQN_LayeredWindow, short> Alpha;
    conceptual::Property<CQN_LayeredWindow, unsigned long> ColorKey;

    bool IsLayeringSupported() const { return m_bLayeringSupported; }

    // Operations
    virtual void SetPosition(const CQNPoint<int>& position);
    virtual CQNPoint<int> GetPosition();
    virtual void SetSize(const CQNSize<int>& size);
    virtual CQNSize<int> GetSize();
    // Opacity and colour key: nothing here; the derived windows apply them.
    virtual void SetAlpha(short alpha);
    virtual short GetAlpha();
    virtual void SetColorKey(unsigned long key);
    virtual unsigned long GetColorKey();

  protected:
    // Implementation
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CQN_LayeredWindow* m_pSelf = nullptr;
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    PFNUPDATELAYEREDWINDOW m_pfnUpdateLayeredWindow = nullptr;
    bool m_bLayeringSupported = false;
    CQNPoint<int> m_ptPosition;
    CQNSize<int> m_szSize;
    CWnd* m_pInsertAfter; // not owned

    // Whether this window holds the process-wide User32 handle.
    static bool IsUser32Loaded();

  private:
    bool m_bHoldsUser32 = false;
};
