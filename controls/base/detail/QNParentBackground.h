// What lies under a control whose pictures leave parts out (colour-keyed or transparent looks): the
// parent's own background for the control's place, drawn into the control's render context before the
// control draws over it. Not part of the documented interface.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

namespace qngui::controls::detail
{
// Fills `size` of `dc` (whose origin is the control's top-left corner) black, then has the control's
// parent erase and print its client area into it, shifted so that the control's place lands at the
// origin, as the parent would show it there without the control. The parent answers WM_ERASEBKGND and
// WM_PRINTCLIENT (PRF_CLIENT only, so its children, this control among them, are not drawn). A parent
// that paints nothing for them leaves the black. Does nothing more while it runs for another control
// of the thread (a parent whose background draws its children).
void PaintParentBackground(CWnd& control, CDC& dc, SIZE size);
} // namespace qngui::controls::detail
