// One listener of every listener interface a host can register with the library's controls, drawers,
// dialogs and tree lists. Every callback tells the sweep's host that it came (Host::Call, with the
// callback's name) and answers what the interface's own default answers, so that registering it
// changes nothing of what the control does. A callback that reports a tree item names it first
// (Host::Report).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRCDrawerListener.h"
#include "IQNMemoryRCDrawingManagerListener.h"
#include "IQN_DropDownContainerOpenerListener.h"
#include "QNAnimatedIconControlListener.h"
#include "QNHeadCtrlBase.h"
#include "QNPropertyChangedListener.h"
#include "QNTreeListCtrlListener.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_ColorFrameListener.h"
#include "QN_ColorWheelListener.h"
#include "QN_ComboBoxListener.h"
#include "QN_DateTimeCtrlListener.h"
#include "QN_DropDownContainerListener.h"
#include "QN_EditListener.h"
#include "QN_FaderGUIBaseListener.h"
#include "QN_FaderListener.h"
#include "QN_KnobListener.h"
#include "QN_LabelDlgListener.h"
#include "QN_ListCtrlListener.h"
#include "QN_MenuListener.h"
#include "QN_PointFieldListener.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QN_ScrollBarListener.h"
#include "QN_StaticGUIBaseListener.h"
#include "QN_StaticListener.h"
#include "QN_TabCtrlListener.h"
#include "QN_UniButtonGUIBaseListener.h"
#include "QN_UniButtonListener.h"

namespace sweep
{
// A forward declaration is enough here because the class below only keeps a reference to Host.
// Whichever source file calls into Host needs its full definition, while files that merely include
// this header do not.
class Host;

// The interfaces are inherited side by side, so a pointer to this object has a different address
// depending on the base it is converted to; use AsListener both to register and to unregister.
// Inheritance must stay public, because a checked cast from one base across to another gives null
// when the target base is not publicly reachable. Each callback is marked override, so a changed
// name or signature in an interface stops the build instead of silently leaving a callback that
// nobody calls. A callback newly added to an interface is not caught that way and has to be
// declared here by hand.
class AllListener : public CQNPropertyChangedListener,
                    public CQN_UniButtonListener,
                    public CQNAnimatedIconControlListener,
                    public CQN_BeautyDialogDesignerListener,
                    public IQN_DropDownContainerOpenerListener,
                    public IQNMemoryRCDrawerListener,
                    public IQNMemoryRCDrawingManagerListener,
                    public CQN_PointFieldListener,
                    public CQN_ColorWheelListener,
                    public CQN_ScrollBarListener,
                    public CQN_FaderGUIBaseListener,
                    public CQN_FaderListener,
                    public CQN_KnobListener,
                    public CQN_StaticGUIBaseListener,
                    public CQN_StaticListener,
                    public CQN_EditListener,
                    public CQN_MenuListener,
                    public CQN_DateTimeCtrlListener,
                    public CQN_LabelDlgListener,
                    public CQN_ColorFrameListener,
                    public CQN_TabCtrlListener,
                    public CQN_ComboBoxListener,
                    public CQN_ListCtrlListener,
                    public CQN_UniButtonGUIBaseListener,
                    public CQN_QNTLCBaseListboxListener,
                    public CQNTreeListCtrlListener,
                    public IQNHeadCtrlListener,
                    public CQN_DropDownContainerListener
{
  public:
    // Keeps a reference and calls nothing on the host, so the host may still be under construction
    // at this point. It must outlive this listener, and the listener must be taken off its
    // controls before the host goes away, since a later callback would reach through a dead
    // reference.
    explicit AllListener(Host& host) : m_host(host) {}
    // The pointer every list holds: one path to the listener (the interfaces each have their own
    // CQN_Listener), from which the lists reach the others by a checked cast.
    CQN_Listener* AsListener() { return static_cast<CQNPropertyChangedListener*>(this); }

    // Property changes
    void OnPropertyChanged(CQN_Sender*, int propertyId) override;
    // Button
    int qnbPreTranslateKeyDown(CQN_Sender*, MSG*) override;
    // The point comes by pointer, so the body sees the caller's own object and must not change it.
    void qnbMouseMove(CQN_Sender*, CPoint*) override;
    void qnbMouseEnter(CQN_Sender*, CPoint*, UINT) override;
    void qnbMouseLeave(CQN_Sender*) override;
    void qnbCaptureReleased(CQN_Sender*) override;
    void qnbLButtonDown(CQN_Sender*, UINT, CPoint*) override;
    // The one mouse callback in this group with an answer. The bool goes back to the button, so it
    // has to be the interface's own default and not just any value.
    bool qnbPreLButtonDown(CQN_Sender*, UINT, CPoint*) override;
    void qnbLButtonUp(CQN_Sender*, UINT, CPoint*) override;
    void qnbLButtonClicked(CQN_Sender*, UINT, CPoint*) override;
    void qnbLButtonDblClk(CQN_Sender*, UINT, CPoint*) override;
    void qnbRButtonDown(CQN_Sender*, UINT, CPoint*) override;
    void qnbRButtonUp(CQN_Sender*, UINT, CPoint*) override;
    void qnbBackgroundDraw(CQN_Sender*, CDC*, const CRect&) override;
    void qnbSetFocus(CQN_Sender*, CWnd*) override;
    void qnbKillFocus(CQN_Sender*, CWnd*) override;
    // Returns an int where the other notifications around it return nothing, so this too needs the
    // interface's default as its answer.
    int qnbMove(CQN_Sender*, int, int) override;
    // Animated icons
    int qnaiclGetIconRect(CQN_Sender*, RECT*) override;
    void qnaiclIconRectInvalidated(CQN_Sender*, const RECT*, int) override;
    // Skinned dialog and its designer
    void qnbddReserved1(CQN_Sender*, INT_PTR) override;
    void qnbddReserved2(CQN_Sender*) override;
    // The characteristics come through a non-const pointer, so a write here would alter the
    // caller's structure. The body may only note the call.
    void qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*, CQNIniFileReader*) override;
    void qnbddControlTemplatesLoaded(CQN_Sender*, CQNIniFileReader*, const TemplateEntryPtr&,
                                     const TemplateEntryPtr&) override;
    void qnbddDialogInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*) override;
    // The string and rectangle are copies, so changes to them are lost on return. The void** is
    // different: a value stored through it reaches the caller, so it must be left as it was found.
    void qnbddInstantiateUnknownControl(CQN_Sender*, std::string, CRect, bool, void**) override;
    // The HWND* and UINT* are places a listener can write to, unlike the strings and the
    // rectangle, which are copies. Storing something there would give the caller a result that the
    // default does not.
    void qnbddInitializeUnknownControl(CQN_Sender*, std::string, std::string, CRect, bool, HWND*, UINT*,
                                       const TemplateEntryPtr&) override;
    void qnbddUnknownControlDeleted(CQN_Sender*, std::string, CRect, bool) override;
    // A question rather than a notice: the answer goes back to the caller and must match the
    // interface's default, or the sweep would run against a differently built dialog.
    bool qnbddMayAddControl(CQN_Sender*, std::string) override;
    void qnbddControlRecordAdded(CQN_Sender*, QN_CONTROL_CHARACTERISTICS*, CQNIniFileReader*) override;
    // This and the next three callbacks share one shape: writable creation properties, a writable
    // UINT and a read-only string. Changing either of the first two would hand altered values back
    // to the code that creates the control.
    void qnbddBeforeCreateDefaultButton(CQN_Sender*, tagsQNBInitProperties*, UINT*, const std::string&) override;
    void qnbddBeforeCreateDefaultStatic(CQN_Sender*, tagsQNSInitProperties*, UINT*, const std::string&) override;
    void qnbddBeforeCreateDefaultEdit(CQN_Sender*, tagsQNEInitProperties*, UINT*, const std::string&) override;
    void qnbddBeforeCreateDefaultFader(CQN_Sender*, tagsQNFInitProperties*, UINT*, const std::string&) override;
    void qnbddLoadFinished(CQN_Sender*, CQNIniFileReader*) override;
    void qnbddSetText(CQN_Sender*, CWnd*) override;
    void qnbddActivate(CQN_Sender*, CWnd*, UINT, CWnd*, BOOL) override;
    // Two results travel separately here, the bool as return value and the LRESULT through the
    // pointer. A neutral body returns the default bool and does not invent a message result.
    bool qnbddWindowProc(CQN_Sender*, LRESULT*, UINT, WPARAM, LPARAM) override;
    // Returns the text by value, so the caller gets its own string and nothing in this object has
    // to stay alive for it.
    std::string qnbddGetMenuItemToolTipText(CQN_Sender*, HMENU, UINT, RECT*) override;
    bool qnbddToolTipNotify(CQN_Sender*, UINT, NMHDR*, LRESULT*) override;
    // In the Windows message of that name, a handler moves or resizes the window by editing this
    // structure. The body must therefore only read it, or the sweep would shift the window it is
    // watching.
    void qnbddWindowPosChanging(CQN_Sender*, WINDOWPOS*) override;
    // The signed short keeps the sign of a backward turn, such as -120. The fader's qnfMouseWheel
    // takes an unsigned short, where the same value reads 65416 (65536 - 120) and must be cast
    // back to short before its sign can be tested.
    void qnbddMouseWheel(CQN_Sender*, short, CPoint*) override;
    // Drop-down opener
    void qnddcolOnClickHeaderClicked(CQN_Sender*, UINT) override;
    void qnddcolOnClickHeaderMouseOver(CQN_Sender*, UINT) override;
    // Memory drawing: a drawer's manager, and the manager's own listeners
    bool OnRCDrawingActivation(IQNMemoryRCDrawer*, memorydrawing::MemoryDrawingActivationDetails&) override;
    // These callbacks pass the drawer itself instead of a CQN_Sender, so their signatures cannot
    // be swapped with the sender-based ones further down the group.
    void OnRectChanged(IQNMemoryRCDrawer*, const CQNRect<int>&) override;
    void OnInvalidated(IQNMemoryRCDrawer*, const CQNRect<int>&) override;
    void OnRepaint(IQNMemoryRCDrawer*, bool) override;
    void OnUnregister(IQNMemoryRCDrawer*) override;
    void OnPaintToDeviceContext(IQNMemoryRCDrawer*, CDC*, const CQNRect<int>&) override;
    void OnMouseAction(IQNMemoryRCDrawer*, memorydrawing::MouseActionArgs&) override;
    // The prefix keeps this apart from OnInvalidated above. Since the callback's name is what the
    // host is told, the two must be reported under their own full names.
    void qnmrcdmlOnInvalidated(CQN_Sender*, const CQNRect<int>&) override;
    void qnmrcdmlOnPaintToDeviceContext(CQN_Sender*, CDC*, const CQNRect<int>&) override;
    bool qnmrcdmlOnRCDrawingActivation(CQN_Sender*, memorydrawing::MemoryDrawingActivationDetails&) override;
    // Point field
    void qnpfLButtonDown(CQN_Sender*, UINT, CPoint, long) override;
    // The point field passes its CPoint by value, unlike the button callbacks, so the body holds a
    // copy.
    void qnpfRButtonDown(CQN_Sender*, UINT, CPoint, long) override;
    void qnpfLButtonUp(CQN_Sender*, UINT, CPoint) override;
    void qnpfChanged(CQN_Sender*, CPoint, long) override;
    void qnpfPointDrawn(CQN_Sender*, long, CPoint, CDC*) override;
    void qnpfForegroundDraw(CQN_Sender*, CDC*) override;
    void qnpfBackgroundDraw(CQN_Sender*, CDC*) override;
    // The value point is writable and the bool is an answer, so a neutral body has two things to
    // preserve: the structure stays untouched and the default is returned.
    bool qnpfInspector(CQN_Sender*, long, QNPF_VALUE_POINT*) override;
    bool qnpfDistributorFunction(CQN_Sender*, long) override;
    void qnpfFunctionLayerDraw(CQN_Sender*, CDC*) override;
    // Colour wheel
    void qncwColorChanging(CQN_Sender*) override;
    void qncwColorChanged(CQN_Sender*) override;
    void qncwScaleChanged(CQN_Sender*) override;
    // Scroll bar
    void qnsbPositionChanged(CQN_Sender*, SCROLLINFO*) override;
    // The SCROLLINFO is passed by non-const pointer; writing to it could change the position the
    // caller goes on with.
    void qnsbArrowPressed(CQN_Sender*, SCROLLINFO*, bool) override;
    // Fader
    void qnfValueChanged(CQN_Sender*, long, bool) override;
    // UINT is a typedef for unsigned int on Windows, so spelling the type as unsigned still
    // overrides an interface that says UINT.
    void qnfRButtonUp(CQN_Sender*, unsigned, long) override;
    void qnfRButtonDown(CQN_Sender*, unsigned, long) override;
    void qnfKeyDown(CQN_Sender*, unsigned, unsigned, unsigned) override;
    void qnfKeyUp(CQN_Sender*, unsigned, unsigned, unsigned) override;
    void qnfLButtonNotify(CQN_Sender*, unsigned, unsigned) override;
    // The rectangle is a non-const reference, so an adjustment made here would be seen by the
    // caller after the return.
    bool qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect&) override;
    bool qnfPageRequest(CQN_Sender*, long) override;
    void qnfPaged(CQN_Sender*, long) override;
    bool qnfMouseWheel(CQN_Sender*, unsigned short, CPoint*) override;
    // Knob
    void qnkPositionChanged(CQN_Sender*, unsigned, double) override;
    void qnkRButtonDown(CQN_Sender*, unsigned) override;
    void qnkRButtonUp(CQN_Sender*, unsigned) override;
    void qnkLButtonDown(CQN_Sender*, unsigned) override;
    void qnkLButtonUp(CQN_Sender*, unsigned) override;
    // Label and its drawer
    bool qnsguibBackgroundDraw(CQN_Sender*, IQNMemoryRC*) override;
    // The qnsguib callbacks draw on an IQNMemoryRC, while qnsBackgroundDraw below gets a CDC and
    // has no answer to give. The two background callbacks therefore cannot share a body.
    bool qnsguibIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, const CRect&) override;
    bool qnsguibDrawText(CQN_Sender*, const SDrawTextInfo&) override;
    void qnsBackgroundDraw(CQN_Sender*, CDC*) override;
    // Takes the same arguments as qnsguibDrawText but belongs to another name, so both need a body
    // and each reports itself.
    bool qnsDrawText(CQN_Sender*, const SDrawTextInfo&) override;
    void qnsLButtonDown(CQN_Sender*, UINT, CPoint*) override;
    void qnsLButtonUp(CQN_Sender*, UINT, CPoint*) override;
    void qnsMouseMove(CQN_Sender*, CPoint*) override;
    // Edit
    void qneChange(CQN_Sender*) override;
    void qneSetText(CQN_Sender*) override;
    void qneSetFocus(CQN_Sender*) override;
    void qneEnable(CQN_Sender*, BOOL) override;
    // The helpers Came and CameWith take no sender, so reporting this call does not require
    // touching a control that is being destroyed.
    void qneDestroy(CQN_Sender*) override;
    void qneKillFocus(CQN_Sender*) override;
    // Menu, date-time picker, label editor, panel, tab, combo box, report list, button drawer
    void qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT*, CQN_MenuItem*) override;
    // The creation properties are the same type the dialog designer's button callback gets, but
    // here a bool goes back too. Both the properties and the answer must stay at the default.
    bool qndtcCustomDropDown(CQN_Sender*, CQN_UniButton*, tagsQNBInitProperties*) override;
    bool qndtcCustomSpin(CQN_Sender*, CQN_SpinButtonCtrl*, tagsQNSPInitProperties*) override;
    void qnldlgEditClosed(CQN_Sender*) override;
    void qncolfCaptionClicked(CQN_Sender*) override;
    void qntcPaintPage(CQN_Sender*, CDC*, RECT*) override;
    void qncbSelChange(CQN_Sender*) override;
    void qncbCustomMenuCommand(CQN_Sender*, UINT) override;
    bool qncbCreateDropDownButton(CQN_Sender*, CWnd*, tagsQNBInitProperties*) override;
    void qncbDropDown(CQN_Sender*) override;
    // The text is an output parameter. Leave the string alone and return the default; filling it
    // in could replace what the combo box shows.
    bool qncbGetItemText(CQN_Sender*, UINT, std::string&) override;
    void qnlcLayerUpdated(CQN_Sender*, CQNDCLayer*) override;
    void qnubguiblOnBackgroundDraw(CQN_Sender*, CDC*) override;
    // The CRect reference here and in the icon callback is writable, so any change to the
    // rectangle carries over to the caller.
    void qnubguiblOnTextDraw(CQN_Sender*, CDC*, CRect&) override;
    void qnubguiblOnIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, CRect&) override;
    // Tree-list list box and view
    void qnqntlclbCreate(const CQN_Sender*, CREATESTRUCT*) override;
    // The list-box callbacks take a const sender, unlike the tree-list engine's. Dropping the
    // const would make a different signature, which override rejects.
    bool qnqntlclbMeasureItem(const CQN_Sender*, MEASUREITEMSTRUCT*) override;
    bool qnqntlclbDrawItem(const CQN_Sender*, CDC*, const CRect&, UINT, CQN_QNTLCViewItem*) override;
    // The column rectangle is writable here, whereas the whole-row rectangle in qnqntlclbDrawItem
    // is const. Only this one can be altered by mistake.
    bool qnqntlclbDrawColumn(const CQN_Sender*, CDC*, CRect*, UINT, int, CQN_QNTLCViewItem*) override;
    void qnqntlclbSelChange(const CQN_Sender*, UINT) override;
    // The row pointer has the type that the CQN_QNTLCViewItem overload of CameWith takes, so the
    // item can be named before the call is reported.
    void qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) override;
    void qnqntlclbItemSelectionChanged(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) override;
    void qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) override;
    void qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) override;
    void qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem*, const CPoint*) override;
    bool qnqntlclbRButtonUp(const CQN_Sender*, POINT*) override;
    void qnqntlclbRButtonDown(const CQN_Sender*, const CPoint*, CQN_QNTLCViewItem*) override;
    void qnqntlclbReserved(const CQN_Sender*, void*) override;
    void qnqntlclbKeyboard(const CQN_Sender*, tagKeyData*) override;
    void qnqntlclbItemToolTip(const CQN_Sender*, CQN_QNTLCViewItem*) override;
    void qnqntlclbEditLabelFinished(const CQN_Sender*, CQN_QNTLCViewItem*, const char*) override;
    void qnqntlclbItemChecked(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) override;
    bool qnqntlclbMouseMove(const CQN_Sender*, POINT*) override;
    bool qnqntlclbDoDrop(const CQN_Sender*, CQN_QNTLCDropContainer*) override;
    void qnqntlclbRemoveEntry(const CQN_Sender*, TLCNINFO*) override;
    void qnqntlclbEntryRemoved(const CQN_Sender*, TLCNINFO*) override;
    // Returns an answer and carries an extra bool, unlike the engine's qnqntlcHeadClicked, which
    // only notifies.
    bool qnqntlclbHeadClicked(const CQN_Sender*, NMHDR*, bool) override;
    void qnqntlclbStartSorting(const CQN_Sender*) override;
    void qnqntlclbEndSorting(const CQN_Sender*) override;
    // Tree-list engine
    long qnqntlcQueryDrop(CQN_Sender*, TLCNINFO&) override;
    // The engine passes TLCNINFO sometimes by reference and sometimes by pointer. The reference
    // form needs its address taken for CameWith; the pointer form can be handed on as it is.
    void qnqntlcDoDrop(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcLButtonDown(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcRButtonDown(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcLButtonUp(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcRButtonUp(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcLButtonDblClk(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcRButtonDblClk(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcCollapse(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcExpand(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcDBUpdate(CQN_Sender*) override;
    void qnqntlcSelChange(CQN_Sender*, long) override;
    void qnqntlcViewModeChange(CQN_Sender*) override;
    void qnqntlcSizeChange(CQN_Sender*, long) override;
    void qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcRemove(CQN_Sender*, TLCNINFO*) override;
    void qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT&) override;
    void qnqntlcDrawGrounding(CQN_Sender*, tagDRAWSTRUCT&) override;
    void qnqntlcDrawFG(CQN_Sender*, tagDRAWSTRUCT&) override;
    // Reports a tree element directly, with no TLCNINFO around it, and so fits the QNTreeElement
    // overload of CameWith.
    void qnqntlcStateChanged(CQN_Sender*, QNTreeElement*) override;
    void qnqntlcOrderChanged(CQN_Sender*, TLCNINFO&) override;
    // The long is an answer for the engine, as in qnqntlcCanExpand and qnqntlcMeasureItem. It must
    // be the interface's default, which need not be zero.
    long qnqntlcMouseMove(CQN_Sender*, POINT*) override;
    long qnqntlcCanExpand(CQN_Sender*, QNTreeElement*) override;
    void qnqntlcButtonClick(CQN_Sender*, int) override;
    void qnqntlcKeyboard(CQN_Sender*, tagKeyData&) override;
    void qnqntlcResize(CQN_Sender*) override;
    // The structure is a writable reference and the result is a long, where the list box's
    // qnqntlclbMeasureItem uses a pointer and a bool. Neither body can stand in for the other.
    long qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT&) override;
    void qnqntlcOrderWillBeChanged(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcStateWillBeChanged(CQN_Sender*) override;
    void qnqntlcBtnPressed(CQN_Sender*, int) override;
    void qnqntlcSetFocus(CQN_Sender*, long) override;
    void qnqntlcEditLabel(CQN_Sender*, TLCNINFO&) override;
    void qnqntlcHeadClicked(CQN_Sender*, NMHDR*) override;
    void qnqntlcItemForToolTip(CQN_Sender*, QNTreeElement*) override;
    void qnqntlcPrePaint(CQN_Sender*) override;
    void qnqntlcPostPaint(CQN_Sender*) override;
    // The region is the caller's own object; combining or replacing it here would change what it
    // holds after the return.
    void qnqntlcClipForeground(CQN_Sender*, CRgn&) override;
    void qnqntlcEditLabelCancel(CQN_Sender*, TLCNINFO*) override;
    // Column header
    void qnhcColumnInserted(CQN_Sender*, int) override;
    void qnhcColumnDeleted(CQN_Sender*, int) override;
    void qnhcColumnChanged(CQN_Sender*, int, int) override;
    // Drop-down container
    bool qnddclOnCommand(CQN_Sender*, int) override;
    // Differs from the opener's qnddcolOnClickHeaderClicked by a single letter in the prefix. Take
    // care that each body reports its own name, or the host would credit the call to the wrong
    // interface.
    void qnddclOnClickHeaderClicked(CQN_Sender*, UINT) override;
    void qnddclOnDialogCharacteristicsInitialized(CQN_Sender*, CQN_BeautyDialog*, CQNIniFileReader*) override;
    void qnddclOnDialogControl(CQN_Sender*, CQN_BeautyDialog*, int) override;

  private:
    // For callbacks that have no tree item to report; the argument is the callback's name.
    void Came(const char* what);
    // The overload is picked by the pointer's static type, so a bare nullptr would be ambiguous
    // between the three. Const lets it accept info from callbacks that get a writable TLCNINFO.
    void CameWith(const char* what, const TLCNINFO* info);
    void CameWith(const char* what, QNTreeElement* element);
    void CameWith(const char* what, CQN_QNTLCViewItem* row);

    // Not owned. Being a reference, it cannot be redirected to another host, and it leaves the
    // class without a usable assignment operator.
    Host& m_host;
};
} // namespace sweep
