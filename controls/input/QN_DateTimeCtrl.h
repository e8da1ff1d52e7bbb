// CQN_DateTimeCtrl: the platform's date-time picker ("SysDateTimePick32") with a skinned frame: a
// background picture over its client area and over a non-client ring of chosen widths, a font, and
// optionally a skinned button (CQN_UniButton) that opens the calendar in place of the drop-down
// arrow and a skinned spin (CQN_SpinButtonCtrl) in place of the native up-down part.
//
// Owns the embedded button and spin (their windows are children of the picker), its font and its
// copy of the background piece. Registers itself as the listener of its button (mask 0).
// Messages handled: WM_ENABLE (the button follows), WM_ERASEBKGND, WM_NCCALCSIZE, WM_NCPAINT and the
// reflected control-colour message (no brush). Listener calls: CQN_DateTimeCtrlListener offers. A
// host that takes the picker away from a listener, or from its button's property listeners while the
// picker is made, ends the creation: it answers that nothing was made.
// Not exported from the library: the designer makes it, and the input tests compile its source in.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxdtctl.h>
#include <afxwin.h>

#include "QNDTCInfoCreate.h"
#include "QNLifeToken.h"
#include "QN_DIB.h"
#include "QN_DateTimeCtrlListener.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_UniButton.h"
#include "QN_UniButtonListener.h"

class CQN_DateTimeCtrl : public CDateTimeCtrl,
                         public CQN_DateTimeCtrlListenerAccu,
                         public CQN_UniButtonListener,
                         public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_DateTimeCtrl)

  public:
    // The control id of the drop-down button inside the picker.
    enum : UINT
    {
        DropDownButtonId = 101
    };

    CQN_DateTimeCtrl();
    ~CQN_DateTimeCtrl() override;

    // Listener registration names the accumulator.
    using CQN_DateTimeCtrlListenerAccu::registerListener;
    using CQN_DateTimeCtrlListenerAccu::unregisterListener;

    // Attributes
    DWORD GetPickerFlags() const { return m_dwFlags; }
    CQN_UniButton& GetDropDownButton() { return m_button; }
    CQN_SpinButtonCtrl& GetSpin() { return m_spin; }
    CRect GetNonClientEdge() const { return m_rcEdges; }
    // The background piece; empty before SetBackgroundDIB.
    const CQN_DIB& GetBackgroundDIB() const { return m_background; }

    // Operations
    // Applies a record by its option bits; false for a missing record or a failed creation or
    // subclass (nothing else is changed then).
    bool CreateDefaultDateTime(tagsQNDTCInfoCreate* record);
    // Replaces the font (adapted to the code page) and sends it to the window.
    void SetTextFont(LOGFONTA* font, BOOL redraw);
    // The background becomes a copy of the options' source piece of picture; false without a
    // picture or for a piece that is empty or leaves the picture.
    bool SetBackgroundDIB(CQN_DIB* picture, tagsQNGUIGenericOptions* options);
    // Stores the ring's widths and answers the old ones; a client edge style is removed.
    RECT SetNonClientEdge(RECT* widths);

    // Overrides
    // CQN_UniButtonListener: the drop-down button's presses become presses on the picker's own
    // drop-down area.
    void qnbLButtonDown(CQN_Sender* sender, UINT keys, CPoint* point) override;
    void qnbLButtonUp(CQN_Sender* sender, UINT keys, CPoint* point) override;
    bool qnbPreLButtonDown(CQN_Sender* sender, UINT keys, CPoint* point) override;

  protected:
    // Implementation
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

  private:
    bool HasEdges() const;
    // The skinned parts: the listeners offered them, and the button's property listeners, may be the
    // host's. Both answer whether the caller may go on.
    CQNGoesOn InitCustomDropDown(tagsQNBInitProperties* record);
    CQNGoesOn InitCustomSpin(tagsQNSPInitProperties* record);
    // The background piece drawn into dst from src with the options' grid; nothing for an empty src
    // or one that leaves the picture.
    void DrawBackground(CDC& dc, const CRect& dst, const CRect& src);
    void RelayToDropDownArea(UINT message, UINT keys, const CPoint* point);

    DWORD m_dwFlags = 0;
    CQN_UniButton m_button;
    CQN_SpinButtonCtrl m_spin;
    CFont m_font;
    CRect m_rcEdges;
    CQN_DIB m_background;
    tagsQNGUIGenericOptions m_options;
};
