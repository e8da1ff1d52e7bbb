// CQNParentBackground: what lies under a control whose pictures leave parts out (colour-keyed or
// transparent looks): its parent's own background at the control's place, as the parent would show
// it there without the control. It is taken by having the parent erase and print its client area
// (WM_ERASEBKGND, then WM_PRINTCLIENT with PRF_CLIENT only, so that its children, this control among
// them, are not drawn) into a picture of the part of the control that is drawn, and kept: a control
// that draws again (a knob turned, a label's text changed) copies it instead of having its parent
// paint for it at every paint. It is taken again when that part or the control's place in its
// parent changes, and after Forget, which a control calls on a paint it did not ask for (its parent
// painted over it, or it was uncovered). A parent that paints nothing leaves black. Nothing is
// taken while one is being taken for another control of the thread (a parent whose background draws
// its children). Not part of the documented interface.
//
// Ownership: owns the kept picture (a 32-bit DIB section of the drawn part's size). The parent's
// handlers are host code and may destroy the control or its window: Paint then answers false, and the
// caller touches nothing of the control any more.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNLifeToken.h"
#include "SmartPointer.h"
#include "detail/GdiHandles.h"

namespace qngui::controls::detail
{
class CQNParentBackground
{
  public:
    // Fills `area` (the control's client coordinates, which are dc's logical coordinates) of dc
    // with the parent's background there. False when the control, or its window, went while its
    // parent painted.
    CQNGoesOn Paint(CWnd& control, CDC& dc, const CRect& area);
    // What is kept is taken again at the next Paint.
    void Forget() { m_bTaken = false; }

  private:
    using CPicture = qnlibs::graphics::detail::CBitmapOwner;

    // Takes the picture of area at place; false when the control went meanwhile, or the window it had
    // (`window`, the control's own handle member).
    CQNGoesOn Take(const HWND& window, HWND parent, HDC reference, const CRect& area, CPoint place);

    SmartPointer<CPicture> m_spPicture;
    CRect m_rcArea;   // the part of the control the picture stands for
    CPoint m_ptPlace; // the control's client origin in its parent's client area when taken
    bool m_bTaken = false;
    CQNLifeToken m_life; // ends with this, which goes with the control
};
} // namespace qngui::controls::detail
