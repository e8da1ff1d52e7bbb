// Every callback tells the host and answers its interface's default.
#include <windows.h>

#include "SweepAllListener.h"

#include <string>

#include "SweepHost.h"

namespace sweep
{
// Serves the callbacks that bring no tree element or row to report. Since the item is empty for
// each of them, the name in `what` is the one thing that tells such calls apart at the host, so a
// callback must pass its own method's name.
void AllListener::Came(const char* what)
{
    // The item goes to the host before the name, here as in the other helpers, so by the time Call
    // runs the host has been told what the callback brought, or that it brought nothing.
    m_host.Report({});
    // Call is the last step: after it returns, no helper reads a member or an argument again, and
    // the callbacks return constants at most. A new callback should keep to that and read whatever
    // it needs from its arguments before this point.
    m_host.Call(what);
}

// Narrows a notification about several elements to its first one and hands that to the element
// overload. With a count of 3, items[0] is reported and the other two are not mentioned to the
// host.
void AllListener::CameWith(const char* what, const TLCNINFO* info)
{
    // The tests run left to right, so items is read only when info is there, and items[0] only
    // when the array exists and count is at least 1. A null info, a null array or a count of 0 all
    // give a null element.
    QNTreeElement* first = info && info->items && info->count > 0 ? info->items[0] : nullptr;
    // The static type of `first` picks the QNTreeElement overload, so this is no recursion. It
    // holds for a null value too, because the choice depends on the pointer's type and not on what
    // it holds.
    CameWith(what, first);
}

// Reports a tree element under its own kind. The pointer is only tested and passed on; the element
// behind it is not read here, so this helper asks nothing of the element's state.
void AllListener::CameWith(const char* what, QNTreeElement* element)
{
    // A null element is reported as Kind::None with a null pointer, so Kind::Element reaches the
    // host only together with a pointer that is not null.
    m_host.Report({element ? Host::Item::Kind::Element : Host::Item::Kind::None, element});
    m_host.Call(what);
}

// The counterpart for rows of the list view. The kind is what lets the host tell a row from a tree
// element, so a row must come in as CQN_QNTLCViewItem* and not be cast to the other pointer type
// on the way.
void AllListener::CameWith(const char* what, CQN_QNTLCViewItem* row)
{
    m_host.Report({row ? Host::Item::Kind::Row : Host::Item::Kind::None, row});
    m_host.Call(what);
}

// Goes round Came because its name is built at run time: the property's number is appended, which
// makes each property a call of its own for the host.
void AllListener::OnPropertyChanged(CQN_Sender*, int propertyId)
{
    m_host.Report({});
    // A change of property 6 is told as "OnPropertyChanged 6". The joined string is a temporary
    // that lives until the end of this statement, thus for the whole of Call.
    m_host.Call("OnPropertyChanged " + std::to_string(propertyId));
}

// The message is neither changed nor passed to the host. The answer is the constant 0 whatever key
// came.
int AllListener::qnbPreTranslateKeyDown(CQN_Sender*, MSG*)
{
    Came("qnbPreTranslateKeyDown");
    return 0;
}

void AllListener::qnbMouseMove(CQN_Sender*, CPoint*)
{
    Came("qnbMouseMove");
}

void AllListener::qnbMouseEnter(CQN_Sender*, CPoint*, UINT)
{
    Came("qnbMouseEnter");
}

void AllListener::qnbMouseLeave(CQN_Sender*)
{
    Came("qnbMouseLeave");
}

void AllListener::qnbCaptureReleased(CQN_Sender*)
{
    Came("qnbCaptureReleased");
}

void AllListener::qnbLButtonDown(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbLButtonDown");
}

// Answers true, unlike most of the bool callbacks here, which answer false. The value follows the
// interface's default, so it must not be levelled with its neighbours.
bool AllListener::qnbPreLButtonDown(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbPreLButtonDown");
    return true;
}

void AllListener::qnbLButtonUp(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbLButtonUp");
}

void AllListener::qnbLButtonClicked(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbLButtonClicked");
}

void AllListener::qnbLButtonDblClk(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbLButtonDblClk");
}

void AllListener::qnbRButtonDown(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbRButtonDown");
}

void AllListener::qnbRButtonUp(CQN_Sender*, UINT, CPoint*)
{
    Came("qnbRButtonUp");
}

void AllListener::qnbBackgroundDraw(CQN_Sender*, CDC*, const CRect&)
{
    Came("qnbBackgroundDraw");
}

void AllListener::qnbSetFocus(CQN_Sender*, CWnd*)
{
    Came("qnbSetFocus");
}

void AllListener::qnbKillFocus(CQN_Sender*, CWnd*)
{
    Came("qnbKillFocus");
}

// The two coordinates are dropped, so moves to different places are the same call for the host.
int AllListener::qnbMove(CQN_Sender*, int, int)
{
    Came("qnbMove");
    return 0;
}

// The rectangle is an output that stays unwritten, and the 0 goes back with it. A caller sees in
// it whatever it held before the call.
int AllListener::qnaiclGetIconRect(CQN_Sender*, RECT*)
{
    Came("qnaiclGetIconRect");
    return 0;
}

void AllListener::qnaiclIconRectInvalidated(CQN_Sender*, const RECT*, int)
{
    Came("qnaiclIconRectInvalidated");
}

void AllListener::qnbddReserved1(CQN_Sender*, INT_PTR)
{
    Came("qnbddReserved1");
}

void AllListener::qnbddReserved2(CQN_Sender*)
{
    Came("qnbddReserved2");
}

void AllListener::qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*, CQNIniFileReader*)
{
    Came("qnbddDialogCharacteristicsInitialized");
}

void AllListener::qnbddControlTemplatesLoaded(CQN_Sender*, CQNIniFileReader*, const TemplateEntryPtr&, const TemplateEntryPtr&)
{
    Came("qnbddControlTemplatesLoaded");
}

void AllListener::qnbddDialogInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*)
{
    Came("qnbddDialogInitialized");
}

// The last argument, where a host could hand back a control of its own, is left as the caller set
// it: this listener creates no control.
void AllListener::qnbddInstantiateUnknownControl(CQN_Sender*, std::string, CRect, bool, void**)
{
    Came("qnbddInstantiateUnknownControl");
}

// Neither the window handle nor the id is filled in, in keeping with the instantiation callback,
// which supplies no control either. The strings come by value, so they are this call's own copies.
void AllListener::qnbddInitializeUnknownControl(CQN_Sender*, std::string, std::string, CRect, bool, HWND*, UINT*, const TemplateEntryPtr&)
{
    Came("qnbddInitializeUnknownControl");
}

void AllListener::qnbddUnknownControlDeleted(CQN_Sender*, std::string, CRect, bool)
{
    Came("qnbddUnknownControlDeleted");
}

// True lets the control be added, whatever its name. With false here a load would be answered
// differently from the interface's default.
bool AllListener::qnbddMayAddControl(CQN_Sender*, std::string)
{
    Came("qnbddMayAddControl");
    return true;
}

void AllListener::qnbddControlRecordAdded(CQN_Sender*, QN_CONTROL_CHARACTERISTICS*, CQNIniFileReader*)
{
    Came("qnbddControlRecordAdded");
}

// The properties and the id arrive through pointers that would allow changes before the button is
// made. They are left alone here, as in the static, edit and fader callbacks that follow.
void AllListener::qnbddBeforeCreateDefaultButton(CQN_Sender*, tagsQNBInitProperties*, UINT*, const std::string&)
{
    Came("qnbddBeforeCreateDefaultButton");
}

void AllListener::qnbddBeforeCreateDefaultStatic(CQN_Sender*, tagsQNSInitProperties*, UINT*, const std::string&)
{
    Came("qnbddBeforeCreateDefaultStatic");
}

void AllListener::qnbddBeforeCreateDefaultEdit(CQN_Sender*, tagsQNEInitProperties*, UINT*, const std::string&)
{
    Came("qnbddBeforeCreateDefaultEdit");
}

void AllListener::qnbddBeforeCreateDefaultFader(CQN_Sender*, tagsQNFInitProperties*, UINT*, const std::string&)
{
    Came("qnbddBeforeCreateDefaultFader");
}

void AllListener::qnbddLoadFinished(CQN_Sender*, CQNIniFileReader*)
{
    Came("qnbddLoadFinished");
}

void AllListener::qnbddSetText(CQN_Sender*, CWnd*)
{
    Came("qnbddSetText");
}

void AllListener::qnbddActivate(CQN_Sender*, CWnd*, UINT, CWnd*, BOOL)
{
    Came("qnbddActivate");
}

// False goes back with the LRESULT unwritten, so the two belong together: an answer of true would
// also need a result stored through the pointer. The message number is not part of the name, so
// all messages count as the same call.
bool AllListener::qnbddWindowProc(CQN_Sender*, LRESULT*, UINT, WPARAM, LPARAM)
{
    Came("qnbddWindowProc");
    return false;
}

// Returns an empty text and leaves the rectangle as it came. The string is returned by value, so
// nothing of this object is referred to afterwards.
std::string AllListener::qnbddGetMenuItemToolTipText(CQN_Sender*, HMENU, UINT, RECT*)
{
    Came("qnbddGetMenuItemToolTipText");
    return std::string();
}

bool AllListener::qnbddToolTipNotify(CQN_Sender*, UINT, NMHDR*, LRESULT*)
{
    Came("qnbddToolTipNotify");
    return false;
}

void AllListener::qnbddWindowPosChanging(CQN_Sender*, WINDOWPOS*)
{
    Came("qnbddWindowPosChanging");
}

void AllListener::qnbddMouseWheel(CQN_Sender*, short, CPoint*)
{
    Came("qnbddMouseWheel");
}

// Differs from qnddclOnClickHeaderClicked further down only in its prefix. Both can be told to
// this one object, and the full name keeps the two apart at the host.
void AllListener::qnddcolOnClickHeaderClicked(CQN_Sender*, UINT)
{
    Came("qnddcolOnClickHeaderClicked");
}

void AllListener::qnddcolOnClickHeaderMouseOver(CQN_Sender*, UINT)
{
    Came("qnddcolOnClickHeaderMouseOver");
}

// The activation details come by non-const reference but are not touched; the false goes back with
// them unchanged.
bool AllListener::OnRCDrawingActivation(IQNMemoryRCDrawer*, memorydrawing::MemoryDrawingActivationDetails&)
{
    Came("OnRCDrawingActivation");
    return false;
}

void AllListener::OnRectChanged(IQNMemoryRCDrawer*, const CQNRect<int>&)
{
    Came("OnRectChanged");
}

void AllListener::OnInvalidated(IQNMemoryRCDrawer*, const CQNRect<int>&)
{
    Came("OnInvalidated");
}

void AllListener::OnRepaint(IQNMemoryRCDrawer*, bool)
{
    Came("OnRepaint");
}

void AllListener::OnUnregister(IQNMemoryRCDrawer*)
{
    Came("OnUnregister");
}

void AllListener::OnPaintToDeviceContext(IQNMemoryRCDrawer*, CDC*, const CQNRect<int>&)
{
    Came("OnPaintToDeviceContext");
}

void AllListener::OnMouseAction(IQNMemoryRCDrawer*, memorydrawing::MouseActionArgs&)
{
    Came("OnMouseAction");
}

// This and the next two callbacks resemble OnInvalidated, OnPaintToDeviceContext and
// OnRCDrawingActivation but belong to a different set with a CQN_Sender as first argument. The
// prefix in the name is what separates them for the host.
void AllListener::qnmrcdmlOnInvalidated(CQN_Sender*, const CQNRect<int>&)
{
    Came("qnmrcdmlOnInvalidated");
}

void AllListener::qnmrcdmlOnPaintToDeviceContext(CQN_Sender*, CDC*, const CQNRect<int>&)
{
    Came("qnmrcdmlOnPaintToDeviceContext");
}

bool AllListener::qnmrcdmlOnRCDrawingActivation(CQN_Sender*, memorydrawing::MemoryDrawingActivationDetails&)
{
    Came("qnmrcdmlOnRCDrawingActivation");
    return false;
}

void AllListener::qnpfLButtonDown(CQN_Sender*, UINT, CPoint, long)
{
    Came("qnpfLButtonDown");
}

void AllListener::qnpfRButtonDown(CQN_Sender*, UINT, CPoint, long)
{
    Came("qnpfRButtonDown");
}

void AllListener::qnpfLButtonUp(CQN_Sender*, UINT, CPoint)
{
    Came("qnpfLButtonUp");
}

void AllListener::qnpfChanged(CQN_Sender*, CPoint, long)
{
    Came("qnpfChanged");
}

void AllListener::qnpfPointDrawn(CQN_Sender*, long, CPoint, CDC*)
{
    Came("qnpfPointDrawn");
}

void AllListener::qnpfForegroundDraw(CQN_Sender*, CDC*)
{
    Came("qnpfForegroundDraw");
}

void AllListener::qnpfBackgroundDraw(CQN_Sender*, CDC*)
{
    Came("qnpfBackgroundDraw");
}

// Answers true with the value point unmodified, so the point stands as the caller proposed it.
bool AllListener::qnpfInspector(CQN_Sender*, long, QNPF_VALUE_POINT*)
{
    Came("qnpfInspector");
    return true;
}

bool AllListener::qnpfDistributorFunction(CQN_Sender*, long)
{
    Came("qnpfDistributorFunction");
    return true;
}

void AllListener::qnpfFunctionLayerDraw(CQN_Sender*, CDC*)
{
    Came("qnpfFunctionLayerDraw");
}

void AllListener::qncwColorChanging(CQN_Sender*)
{
    Came("qncwColorChanging");
}

void AllListener::qncwColorChanged(CQN_Sender*)
{
    Came("qncwColorChanged");
}

void AllListener::qncwScaleChanged(CQN_Sender*)
{
    Came("qncwScaleChanged");
}

void AllListener::qnsbPositionChanged(CQN_Sender*, SCROLLINFO*)
{
    Came("qnsbPositionChanged");
}

void AllListener::qnsbArrowPressed(CQN_Sender*, SCROLLINFO*, bool)
{
    Came("qnsbArrowPressed");
}

void AllListener::qnfValueChanged(CQN_Sender*, long, bool)
{
    Came("qnfValueChanged");
}

void AllListener::qnfRButtonUp(CQN_Sender*, unsigned, long)
{
    Came("qnfRButtonUp");
}

void AllListener::qnfRButtonDown(CQN_Sender*, unsigned, long)
{
    Came("qnfRButtonDown");
}

void AllListener::qnfKeyDown(CQN_Sender*, unsigned, unsigned, unsigned)
{
    Came("qnfKeyDown");
}

void AllListener::qnfKeyUp(CQN_Sender*, unsigned, unsigned, unsigned)
{
    Came("qnfKeyUp");
}

void AllListener::qnfLButtonNotify(CQN_Sender*, unsigned, unsigned)
{
    Came("qnfLButtonNotify");
}

bool AllListener::qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect&)
{
    Came("qnfPaintWithoutAlpha");
    return false;
}

// True again, in contrast to qnfMouseWheel below, which answers false. The requested page is not
// passed to the host.
bool AllListener::qnfPageRequest(CQN_Sender*, long)
{
    Came("qnfPageRequest");
    return true;
}

void AllListener::qnfPaged(CQN_Sender*, long)
{
    Came("qnfPaged");
}

bool AllListener::qnfMouseWheel(CQN_Sender*, unsigned short, CPoint*)
{
    Came("qnfMouseWheel");
    return false;
}

void AllListener::qnkPositionChanged(CQN_Sender*, unsigned, double)
{
    Came("qnkPositionChanged");
}

void AllListener::qnkRButtonDown(CQN_Sender*, unsigned)
{
    Came("qnkRButtonDown");
}

void AllListener::qnkRButtonUp(CQN_Sender*, unsigned)
{
    Came("qnkRButtonUp");
}

void AllListener::qnkLButtonDown(CQN_Sender*, unsigned)
{
    Came("qnkLButtonDown");
}

void AllListener::qnkLButtonUp(CQN_Sender*, unsigned)
{
    Came("qnkLButtonUp");
}

// Draws nothing and answers false. The icon and text callbacks of this group do the same, so no
// drawing of this listener's own appears in any of the three.
bool AllListener::qnsguibBackgroundDraw(CQN_Sender*, IQNMemoryRC*)
{
    Came("qnsguibBackgroundDraw");
    return false;
}

bool AllListener::qnsguibIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, const CRect&)
{
    Came("qnsguibIconDraw");
    return false;
}

bool AllListener::qnsguibDrawText(CQN_Sender*, const SDrawTextInfo&)
{
    Came("qnsguibDrawText");
    return false;
}

void AllListener::qnsBackgroundDraw(CQN_Sender*, CDC*)
{
    Came("qnsBackgroundDraw");
}

bool AllListener::qnsDrawText(CQN_Sender*, const SDrawTextInfo&)
{
    Came("qnsDrawText");
    return false;
}

void AllListener::qnsLButtonDown(CQN_Sender*, UINT, CPoint*)
{
    Came("qnsLButtonDown");
}

void AllListener::qnsLButtonUp(CQN_Sender*, UINT, CPoint*)
{
    Came("qnsLButtonUp");
}

void AllListener::qnsMouseMove(CQN_Sender*, CPoint*)
{
    Came("qnsMouseMove");
}

void AllListener::qneChange(CQN_Sender*)
{
    Came("qneChange");
}

void AllListener::qneSetText(CQN_Sender*)
{
    Came("qneSetText");
}

void AllListener::qneSetFocus(CQN_Sender*)
{
    Came("qneSetFocus");
}

void AllListener::qneEnable(CQN_Sender*, BOOL)
{
    Came("qneEnable");
}

void AllListener::qneDestroy(CQN_Sender*)
{
    Came("qneDestroy");
}

void AllListener::qneKillFocus(CQN_Sender*)
{
    Came("qneKillFocus");
}

void AllListener::qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT*, CQN_MenuItem*)
{
    Came("qnmItemDrawn");
}

// Both the button and its properties are left as they came, and false is answered; the spin
// callback below handles its control the same way.
bool AllListener::qndtcCustomDropDown(CQN_Sender*, CQN_UniButton*, tagsQNBInitProperties*)
{
    Came("qndtcCustomDropDown");
    return false;
}

bool AllListener::qndtcCustomSpin(CQN_Sender*, CQN_SpinButtonCtrl*, tagsQNSPInitProperties*)
{
    Came("qndtcCustomSpin");
    return false;
}

void AllListener::qnldlgEditClosed(CQN_Sender*)
{
    Came("qnldlgEditClosed");
}

void AllListener::qncolfCaptionClicked(CQN_Sender*)
{
    Came("qncolfCaptionClicked");
}

void AllListener::qntcPaintPage(CQN_Sender*, CDC*, RECT*)
{
    Came("qntcPaintPage");
}

void AllListener::qncbSelChange(CQN_Sender*)
{
    Came("qncbSelChange");
}

void AllListener::qncbCustomMenuCommand(CQN_Sender*, UINT)
{
    Came("qncbCustomMenuCommand");
}

bool AllListener::qncbCreateDropDownButton(CQN_Sender*, CWnd*, tagsQNBInitProperties*)
{
    Came("qncbCreateDropDownButton");
    return false;
}

void AllListener::qncbDropDown(CQN_Sender*)
{
    Came("qncbDropDown");
}

// The text is an output left unwritten, and the false goes with it. An answer of true would have
// to come with a text stored in the reference.
bool AllListener::qncbGetItemText(CQN_Sender*, UINT, std::string&)
{
    Came("qncbGetItemText");
    return false;
}

void AllListener::qnlcLayerUpdated(CQN_Sender*, CQNDCLayer*)
{
    Came("qnlcLayerUpdated");
}

void AllListener::qnubguiblOnBackgroundDraw(CQN_Sender*, CDC*)
{
    Came("qnubguiblOnBackgroundDraw");
}

void AllListener::qnubguiblOnTextDraw(CQN_Sender*, CDC*, CRect&)
{
    Came("qnubguiblOnTextDraw");
}

void AllListener::qnubguiblOnIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, CRect&)
{
    Came("qnubguiblOnIconDraw");
}

void AllListener::qnqntlclbCreate(const CQN_Sender*, CREATESTRUCT*)
{
    Came("qnqntlclbCreate");
}

// Reports no row, although the structure has an itemData field. The tree's qnqntlcMeasureItem does
// read that field. The measured sizes stay as the caller set them.
bool AllListener::qnqntlclbMeasureItem(const CQN_Sender*, MEASUREITEMSTRUCT*)
{
    Came("qnqntlclbMeasureItem");
    return false;
}

// The number in an argument's name is its position with the sender counted as 0: here device
// context 1, rectangle 2, UINT 3, row 4. In qnqntlclbDrawColumn an extra int moves the row to 5.
bool AllListener::qnqntlclbDrawItem(const CQN_Sender*, CDC*, const CRect&, UINT, CQN_QNTLCViewItem* arg4)
{
    CameWith("qnqntlclbDrawItem", arg4);
    return false;
}

bool AllListener::qnqntlclbDrawColumn(const CQN_Sender*, CDC*, CRect*, UINT, int, CQN_QNTLCViewItem* arg5)
{
    CameWith("qnqntlclbDrawColumn", arg5);
    return false;
}

void AllListener::qnqntlclbSelChange(const CQN_Sender*, UINT)
{
    Came("qnqntlclbSelChange");
}

// Only the row reaches the host. The UINT and the int are dropped, so two selections of the same
// row with different values there look alike.
void AllListener::qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem* arg1, UINT, int)
{
    CameWith("qnqntlclbItemSelected", arg1);
}

void AllListener::qnqntlclbItemSelectionChanged(const CQN_Sender*, CQN_QNTLCViewItem* arg1, UINT, int)
{
    CameWith("qnqntlclbItemSelectionChanged", arg1);
}

void AllListener::qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* arg2)
{
    CameWith("qnqntlclbLButtonDown", arg2);
}

void AllListener::qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* arg2)
{
    CameWith("qnqntlclbLButtonUp", arg2);
}

void AllListener::qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem* arg1, const CPoint*)
{
    CameWith("qnqntlclbLButtonDblClk", arg1);
}

bool AllListener::qnqntlclbRButtonUp(const CQN_Sender*, POINT*)
{
    Came("qnqntlclbRButtonUp");
    return false;
}

void AllListener::qnqntlclbRButtonDown(const CQN_Sender*, const CPoint*, CQN_QNTLCViewItem* arg2)
{
    CameWith("qnqntlclbRButtonDown", arg2);
}

void AllListener::qnqntlclbReserved(const CQN_Sender*, void*)
{
    Came("qnqntlclbReserved");
}

void AllListener::qnqntlclbKeyboard(const CQN_Sender*, tagKeyData*)
{
    Came("qnqntlclbKeyboard");
}

void AllListener::qnqntlclbItemToolTip(const CQN_Sender*, CQN_QNTLCViewItem* arg1)
{
    CameWith("qnqntlclbItemToolTip", arg1);
}

void AllListener::qnqntlclbEditLabelFinished(const CQN_Sender*, CQN_QNTLCViewItem* arg1, const char*)
{
    CameWith("qnqntlclbEditLabelFinished", arg1);
}

void AllListener::qnqntlclbItemChecked(const CQN_Sender*, CQN_QNTLCViewItem* arg1, UINT, int)
{
    CameWith("qnqntlclbItemChecked", arg1);
}

bool AllListener::qnqntlclbMouseMove(const CQN_Sender*, POINT*)
{
    Came("qnqntlclbMouseMove");
    return false;
}

bool AllListener::qnqntlclbDoDrop(const CQN_Sender*, CQN_QNTLCDropContainer*)
{
    Came("qnqntlclbDoDrop");
    return false;
}

// Brings a TLCNINFO where the neighbouring callbacks bring a row, so the host is told of a tree
// element, the first of the list, and not of a row.
void AllListener::qnqntlclbRemoveEntry(const CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlclbRemoveEntry", arg1);
}

// Passes on the first element's pointer without reading the element itself. Only the TLCNINFO and
// its items array have to be readable during this call.
void AllListener::qnqntlclbEntryRemoved(const CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlclbEntryRemoved", arg1);
}

bool AllListener::qnqntlclbHeadClicked(const CQN_Sender*, NMHDR*, bool)
{
    Came("qnqntlclbHeadClicked");
    return false;
}

void AllListener::qnqntlclbStartSorting(const CQN_Sender*)
{
    Came("qnqntlclbStartSorting");
}

void AllListener::qnqntlclbEndSorting(const CQN_Sender*)
{
    Came("qnqntlclbEndSorting");
}

// The details come by reference, so the address passed to CameWith is not null; an empty list
// inside it is still possible and is reported as no element. The answer is 0 for every drop.
long AllListener::qnqntlcQueryDrop(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcQueryDrop", &arg1);
    return 0;
}

void AllListener::qnqntlcDoDrop(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcDoDrop", &arg1);
}

void AllListener::qnqntlcLButtonDown(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcLButtonDown", arg1);
}

void AllListener::qnqntlcRButtonDown(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcRButtonDown", arg1);
}

void AllListener::qnqntlcLButtonUp(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcLButtonUp", arg1);
}

void AllListener::qnqntlcRButtonUp(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcRButtonUp", arg1);
}

void AllListener::qnqntlcLButtonDblClk(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcLButtonDblClk", arg1);
}

void AllListener::qnqntlcRButtonDblClk(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcRButtonDblClk", arg1);
}

void AllListener::qnqntlcCollapse(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcCollapse", &arg1);
}

void AllListener::qnqntlcExpand(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcExpand", &arg1);
}

void AllListener::qnqntlcDBUpdate(CQN_Sender*)
{
    Came("qnqntlcDBUpdate");
}

void AllListener::qnqntlcSelChange(CQN_Sender*, long)
{
    Came("qnqntlcSelChange");
}

void AllListener::qnqntlcViewModeChange(CQN_Sender*)
{
    Came("qnqntlcViewModeChange");
}

void AllListener::qnqntlcSizeChange(CQN_Sender*, long)
{
    Came("qnqntlcSizeChange");
}

void AllListener::qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcEntryRemoved", &arg1);
}

void AllListener::qnqntlcRemove(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcRemove", arg1);
}

// The draw structure has an element, but this callback and qnqntlcDrawGrounding do not report it;
// only qnqntlcDrawFG does.
void AllListener::qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT&)
{
    Came("qnqntlcDrawBG");
}

void AllListener::qnqntlcDrawGrounding(CQN_Sender*, tagDRAWSTRUCT&)
{
    Came("qnqntlcDrawGrounding");
}

void AllListener::qnqntlcDrawFG(CQN_Sender*, tagDRAWSTRUCT& arg1)
{
    // Takes the element straight from the draw structure, so the overload for a single element is
    // chosen. A null element is told as none.
    CameWith("qnqntlcDrawFG", arg1.element);
}

void AllListener::qnqntlcStateChanged(CQN_Sender*, QNTreeElement* arg1)
{
    CameWith("qnqntlcStateChanged", arg1);
}

void AllListener::qnqntlcOrderChanged(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcOrderChanged", &arg1);
}

long AllListener::qnqntlcMouseMove(CQN_Sender*, POINT*)
{
    Came("qnqntlcMouseMove");
    return 0;
}

// The element asked about is reported, but the answer does not depend on it: 0 for each one.
long AllListener::qnqntlcCanExpand(CQN_Sender*, QNTreeElement* arg1)
{
    CameWith("qnqntlcCanExpand", arg1);
    return 0;
}

void AllListener::qnqntlcButtonClick(CQN_Sender*, int)
{
    Came("qnqntlcButtonClick");
}

void AllListener::qnqntlcKeyboard(CQN_Sender*, tagKeyData&)
{
    Came("qnqntlcKeyboard");
}

void AllListener::qnqntlcResize(CQN_Sender*)
{
    Came("qnqntlcResize");
}

long AllListener::qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT& arg1)
{
    // itemData is an integer field, so the cast relies on the sender having stored an element's
    // pointer in it, or 0. A 0 becomes a null pointer and is reported as no element; any other
    // value is passed on as an element.
    CameWith("qnqntlcMeasureItem", reinterpret_cast<QNTreeElement*>(arg1.itemData));
    return 0;
}

void AllListener::qnqntlcOrderWillBeChanged(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcOrderWillBeChanged", &arg1);
}

void AllListener::qnqntlcStateWillBeChanged(CQN_Sender*)
{
    Came("qnqntlcStateWillBeChanged");
}

void AllListener::qnqntlcBtnPressed(CQN_Sender*, int)
{
    Came("qnqntlcBtnPressed");
}

void AllListener::qnqntlcSetFocus(CQN_Sender*, long)
{
    Came("qnqntlcSetFocus");
}

void AllListener::qnqntlcEditLabel(CQN_Sender*, TLCNINFO& arg1)
{
    CameWith("qnqntlcEditLabel", &arg1);
}

void AllListener::qnqntlcHeadClicked(CQN_Sender*, NMHDR*)
{
    Came("qnqntlcHeadClicked");
}

void AllListener::qnqntlcItemForToolTip(CQN_Sender*, QNTreeElement* arg1)
{
    CameWith("qnqntlcItemForToolTip", arg1);
}

void AllListener::qnqntlcPrePaint(CQN_Sender*)
{
    Came("qnqntlcPrePaint");
}

void AllListener::qnqntlcPostPaint(CQN_Sender*)
{
    Came("qnqntlcPostPaint");
}

// The region is a reference that could be narrowed here; it is left as it came.
void AllListener::qnqntlcClipForeground(CQN_Sender*, CRgn&)
{
    Came("qnqntlcClipForeground");
}

// Takes a pointer where qnqntlcEditLabel takes a reference. A null one needs no test here, since
// CameWith reports it as no element.
void AllListener::qnqntlcEditLabelCancel(CQN_Sender*, TLCNINFO* arg1)
{
    CameWith("qnqntlcEditLabelCancel", arg1);
}

void AllListener::qnhcColumnInserted(CQN_Sender*, int)
{
    Came("qnhcColumnInserted");
}

void AllListener::qnhcColumnDeleted(CQN_Sender*, int)
{
    Came("qnhcColumnDeleted");
}

void AllListener::qnhcColumnChanged(CQN_Sender*, int, int)
{
    Came("qnhcColumnChanged");
}

// Answers true. The command's number is not added to the name, unlike the property's in
// OnPropertyChanged: commands 1 and 2 both arrive as "qnddclOnCommand".
bool AllListener::qnddclOnCommand(CQN_Sender*, int)
{
    Came("qnddclOnCommand");
    return true;
}

void AllListener::qnddclOnClickHeaderClicked(CQN_Sender*, UINT)
{
    Came("qnddclOnClickHeaderClicked");
}

void AllListener::qnddclOnDialogCharacteristicsInitialized(CQN_Sender*, CQN_BeautyDialog*, CQNIniFileReader*)
{
    Came("qnddclOnDialogCharacteristicsInitialized");
}

// The control's id is dropped, so a walk over three controls reaches the host as three calls of
// the same name.
void AllListener::qnddclOnDialogControl(CQN_Sender*, CQN_BeautyDialog*, int)
{
    Came("qnddclOnDialogControl");
}
} // namespace sweep
