// What the window layer's sources share: the guard that tells a dispatch whether its object still
// lives, the creation hook, and access to CWnd's private parts.
#pragma once

#include <afxwin.h>

// Whether a window object still lives, shared by the object and the dispatches running on it. The
// object makes it when the first dispatch starts and marks it dead in its destructor; the last of
// them to let go frees it. A dispatch keeps nothing in the object: when the platform ends a message
// by jumping back over the dispatch's frames (as it does with an exception raised in a callback), no
// pointer into the abandoned stack is left behind, only a reference that is never given back.
struct AFX_WND_LIFE
{
    bool bAlive = true;
    int nRefs = 1; // the object's own
};

// Lives on the stack of a dispatch running on a window object. The object's destructor marks the
// shared life dead, so the dispatch knows not to touch the object after a handler deleted it.
struct AFX_WND_GUARD
{
    explicit AFX_WND_GUARD(CWnd* pWnd) : m_pLife(Share(pWnd)) {}
    ~AFX_WND_GUARD() { Release(m_pLife); }
    AFX_WND_GUARD(const AFX_WND_GUARD&) = delete;
    AFX_WND_GUARD& operator=(const AFX_WND_GUARD&) = delete;

    bool IsAlive() const { return m_pLife->bAlive; }

    // Called by the object's destructor.
    static void MarkAllDead(CWnd* pWnd)
    {
        if (pWnd->m_pLife == nullptr)
            return;
        pWnd->m_pLife->bAlive = false;
        Release(pWnd->m_pLife);
        pWnd->m_pLife = nullptr;
    }

  private:
    static AFX_WND_LIFE* Share(CWnd* pWnd)
    {
        if (pWnd->m_pLife == nullptr)
            pWnd->m_pLife = new AFX_WND_LIFE;
        ++pWnd->m_pLife->nRefs;
        return pWnd->m_pLife;
    }
    static void Release(AFX_WND_LIFE* pLife)
    {
        if (--pLife->nRefs == 0)
            delete pLife;
    }

    AFX_WND_LIFE* m_pLife;
};

struct AFX_WND_ACCESS
{
    static BOOL AttachCreated(CWnd* pWnd, HWND hWnd, LPCREATESTRUCT lpcs) { return pWnd->AttachCreated(hWnd, lpcs); }
    static void ReleaseAfterNcDestroy(CWnd* pWnd) { pWnd->ReleaseAfterNcDestroy(); }
    static BOOL ExecuteDlgInit(CWnd* pWnd, LPVOID lpResource) { return pWnd->ExecuteDlgInit(lpResource); }
};

namespace afx_detail
{
// Arms the creation hook: the next window created on this thread (of the class, when one is given
// by name) is attached to pWnd before it gets its first message.
void HookWindowCreate(CWnd* pWnd, LPCTSTR lpszClass);
// Disarms it; answers whether it attached the object.
BOOL UnhookWindowCreate();

// Registers the common-control classes of the ICC_ flags the first time any of them is asked for.
void InitCommonControlsOnce(DWORD dwIccFlags);

// The window property that keeps a window's previous procedure when an object lets go of a window
// that someone else has subclassed on top of the layer.
extern const char kSuperProcProperty[];

// A pointer the optimiser knows nothing about: the Get*Safe* members answer null for a null object,
// which the compiler would otherwise take for impossible.
inline const void* Opaque(const void* p)
{
    asm("" : "+r"(p));
    return p;
}
// The handle of a possibly null object. Calling a member through a null pointer lets the compiler
// drop the caller's later null checks, so the layer's own code goes through these instead.
inline HWND SafeHwnd(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : NULL;
}
inline HDC SafeHdc(const CDC* pDC)
{
    return pDC != nullptr ? pDC->m_hDC : NULL;
}
inline HGDIOBJ SafeHandle(const CGdiObject* pObject)
{
    return pObject != nullptr ? pObject->m_hObject : NULL;
}
inline HMENU SafeHmenu(const CMenu* pMenu)
{
    return pMenu != nullptr ? pMenu->m_hMenu : NULL;
}
} // namespace afx_detail
