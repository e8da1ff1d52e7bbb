// The tree list's versioned interface. A host gets a control from CreateTreeListCtrl as a CWnd,
// casts it with dynamic_cast to CQNTreeListBaseV1_19 (a failed cast means a library of another
// version: do not use the control), checks GetDllInfo, and from then on calls only this interface.
// Each version derives from the one before and appends operations; the order of the virtual
// operations is fixed, reserved entries included, because hosts built against an older version call
// through the same table. From CQNTreeListBaseV1_18 on a control is reference counted through its
// gesture callback interface: release it only with DestroyTreeListCtrl.
//
// Elements are QNTreeElement pointers; wherever an operation takes a parent, null and QNTE_ROOT
// mean the root, and wherever it takes an "after" position, null and QNTE_LAST mean after the last
// child and QNTE_FIRST before the first. An operation that needs a real element refuses null and
// every reserved handle. Failed calls push an error code (E_POINTER, E_INVALIDARG, E_OUTOFMEMORY,
// E_FAIL) into a history of ten that GetLastError reads, newest first.
// Thread: the user-interface thread that created the control.
#pragma once
#include <windows.h>

#include <afx.h>
#include <afxwin.h>

#include "DARuraruv.h"
#include "QNGUIExport.h"
#include "QNTreeListDefs.h"

class CImageList;
class CHeadCtrlBase;
class CQN_ScrollBar;
class CQN_LabelDlg;

class CQNTreeListBase : public CWnd
{
  public:
    virtual void SetColumnTextCallback(QNTLC_COLUMNTEXTCALLBACK callback) = 0;
    virtual int Reserved1() { return 0; }
    // With QNTV_HEADERCTRL: a centred column of width 100 at the index; 0 without a header.
    virtual int InsertColumn(int index, LPARAM lParam) = 0;
    // A layout rectangle by part number; bit 31 of the part asks for a new layout of the frame.
    virtual void SetLayoutRect(UINT part, const RECT* rect) = 0;
    // Replaces frame picture 0 or 1 by a copy of the bitmap.
    virtual int SetFrameDIB(const BITMAPINFO* info, const void* bits, int which) = 0;
    // Answers the delay in timer ticks.
    virtual int EnableItemTooltips(int enable, int delayMs) = 0;
    // The element travels in hItem (mask TVIF_HANDLE required).
    virtual int GetItem(TVITEMA* item) = 0;
    virtual int SetItem(TVITEMA* item) = 0;
    virtual int GetItemRect(QNTreeElement* element, RECT* rect, int textOnly) = 0;
    // Elements inserted and not removed.
    virtual int GetCount() = 0;
    virtual int GetIndent() = 0;
    virtual void SetIndent(int indent) = 0;
    virtual int Reserved2() { return 0; }
    virtual void Reserved3() {}
    // Navigation codes of the platform tree view (TVGN_).
    virtual QNTreeElement* GetNextItem(QNTreeElement* element, UINT code) = 0;
    virtual QNTreeElement* GetChildItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* GetNextSiblingItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* GetPrevSiblingItem(QNTreeElement* element) = 0;
    // Null for a top-level element.
    virtual QNTreeElement* GetParentItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* GetFirstVisibleItem() = 0;
    virtual QNTreeElement* GetNextVisibleItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* GetPrevVisibleItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* GetFirstSelectedItem() = 0;
    virtual QNTreeElement* GetFirstItem() = 0;
    virtual CString GetItemText(QNTreeElement* element) = 0;
    // All bits set for no element.
    virtual DWORD_PTR GetItemData(QNTreeElement* element) = 0;
    // Like GetItemData, for an address that need not be an element of the control at all.
    virtual DWORD_PTR GetItemDataChecked(QNTreeElement* element) = 0;
    virtual int SetItemText(QNTreeElement* element, const char* text) = 0;
    virtual int SetItemData(QNTreeElement* element, DWORD_PTR value) = 0;
    virtual int ItemHasChildren(QNTreeElement* element) = 0;
    virtual int GetVisibleCount() = 0;
    virtual COLORREF GetBkColor() = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual COLORREF GetTextColor() = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF GetSelBkColor() = 0;
    virtual COLORREF SetSelBkColor(COLORREF color) = 0;
    virtual short GetItemHeight() = 0;
    // -1: from the font. Answers the previous GetItemHeight.
    virtual short SetItemHeight(int height) = 0;
    virtual UINT GetSelectedCount() = 0;
    virtual QNTreeElement* GetNextSelectedItem(QNTreeElement* element) = 0;
    // The control takes the font over and deletes it.
    virtual int SetFont(CFont* font) = 0;
    virtual void SetStyleFlags(DWORD style) = 0;
    virtual DWORD GetStyleFlags() = 0;
    virtual int SetLayoutProperties(const tagQNTLC_Layout* layout) = 0;
    virtual int GetLayoutProperties(tagQNTLC_Layout* layout) = 0;
    virtual int GetItemImage(QNTreeElement* element, int* image, int* selectedImage) = 0;
    virtual int SetItemImage(QNTreeElement* element, int image, int selectedImage) = 0;
    // The state bits (QNTE_STATE_) a state write stores are QNTE_STATE_WRITABLE; the shown bit
    // changes only when the request carries QNTE_STATE_SHOWREQUEST. These answer the previous state.
    virtual DWORD SetItemStateWord(QNTreeElement* element, DWORD state) = 0;
    virtual DWORD GetItemState(QNTreeElement* element) = 0;
    virtual DWORD SetItemState(QNTreeElement* element, DWORD add, DWORD remove) = 0;
    virtual void SetHeaderTextColor(COLORREF color) = 0;
    // Deletes the element with its subtree.
    virtual int DeleteItem(QNTreeElement* element) = 0;
    virtual int DeleteAllItems() = 0;
    // Unlinks the element (with its subtree); it stays allocated for InsertExistingItem.
    virtual int DetachItem(QNTreeElement* element) = 0;
    // Expand codes of the platform tree view (TVE_).
    virtual int Expand(QNTreeElement* element, UINT code) = 0;
    virtual int ExpandRecursive(QNTreeElement* element, UINT code, int recursive) = 0;
    // Links an element that is linked nowhere.
    virtual QNTreeElement* InsertExistingItem(QNTreeElement* element, QNTreeElement* parent, QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertItem(const char* text, DWORD_PTR userValue, QNTreeElement* parent,
                                      QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertDataItem(DWORD_PTR userValue, QNTreeElement* parent, QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertTextItem(const char* text, QNTreeElement* parent, QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertItemEx(const char* text, DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                        QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertDataItemEx(DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                            QNTreeElement* after) = 0;
    virtual QNTreeElement* InsertTextItemEx(const char* text, DWORD state, QNTreeElement* parent,
                                            QNTreeElement* after) = 0;
    virtual int Reserved4() { return 0; }
    virtual int SelectItem(QNTreeElement* element) = 0;
    virtual int SetFirstVisibleItem(QNTreeElement* element) = 0;
    virtual QNTreeElement* HitTest(POINT point) = 0;
    virtual int EnsureVisible(QNTreeElement* element) = 0;
    virtual int GetColumnRight(int columnCount) = 0;
    // Kinds QNTLC_IMAGELIST_. The lists stay the host's, except the control's own glyphs.
    virtual CImageList* GetImageList(int kind) = 0;
    virtual CImageList* SetImageList(CImageList* list, int kind) = 0;
    virtual int SetViewMode(int mode) = 0;
    virtual int GetViewMode() = 0;
    virtual SIZE SetCellSpacing(SIZE spacing) = 0;
    virtual SIZE SetCellSpacingXY(int cx, int cy) = 0;
    virtual SIZE GetCellSpacing() = 0;
    virtual int SetOrientation(int orientation) = 0;
    virtual int GetOrientation() = 0;
    virtual SIZE SetCellExtent(bool large, SIZE extent) = 0;
    virtual SIZE GetCellExtent(bool large) = 0;
    virtual int SortChildren(QNTreeElement* element, int ascending, int recursive) = 0;
    virtual int SortChildrenByColumn(QNTreeElement* element, int column, int ascending, int recursive) = 0;
    // Entry 0 (newest) to 9 of the error history; E_FAIL for other indices.
    virtual HRESULT GetLastError(int index) = 0;
    virtual int Reserved5() { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    // The notification message (wParam the TLCN_ code, lParam its argument) and, when given, the
    // window it goes to (at first the parent). Message 0 without a window forgets the window: nothing
    // that needs one is told until a window is given again.
    virtual int RegisterNotifyMessage(int message, CWnd* target) = 0;
    virtual int Reserved8() { return 0; }
    virtual CHeadCtrlBase* GetHeaderCtrl() = 0;
    virtual int Reserved9() { return 0; }
    virtual int GetDllInfo(TLCDLLINFO* info) = 0;
    virtual int Reserved10() { return 0; }
    // The host's answers to TLCN_STATEWILLBECHANGED and TLCN_ORDERWILLBECHANGED.
    virtual void AllowStateChange(int allow) = 0;
    virtual void AllowOrderChange(int allow) = 0;
    virtual int SetFontIndirect(const LOGFONTA* font) = 0;
    virtual int SetViewModeEx(int mode, int force) = 0;
    virtual void InvalidateItem(QNTreeElement* element) = 0;
    virtual int SortChildrenEx(QNTreeElement* element, int ascending, int recursive, int unused) = 0;
    virtual int SortChildrenByColumnEx(QNTreeElement* element, int column, int ascending, int recursive,
                                       QNTLC_COMPAREFUNC compare) = 0;
    virtual int GetPressedScrollButton(int* held, RECT* rect) = 0;
};

class CQNTreeListBaseV1_1 : public CQNTreeListBase
{
  public:
    virtual CQN_LabelDlg* EditLabel(QNTreeElement* element, const char* text, const RECT* rect) = 0;
};

class CQNTreeListBaseV1_2 : public CQNTreeListBaseV1_1
{
  public:
    virtual BOOL RelayPreTranslateMessage(MSG* message) = 0;
};

class CQNTreeListBaseV1_3 : public CQNTreeListBaseV1_2
{
  public:
    virtual DWORD GetTextFormat() = 0;
    virtual DWORD SetTextFormat(DWORD format) = 0;
};

class CQNTreeListBaseV1_4 : public CQNTreeListBaseV1_3
{
  public:
    virtual void SetExtendedStyleFlags(DWORD style) = 0;
    virtual DWORD GetExtendedStyleFlags() = 0;
};

class CQNTreeListBaseV1_5 : public CQNTreeListBaseV1_4
{
  public:
    virtual tagsTLCNBaseMessageData* GetLastMessageData() = 0;
};

class CQNTreeListBaseV1_6 : public CQNTreeListBaseV1_5
{
  public:
    // 0 horizontal, 1 vertical.
    virtual CQN_ScrollBar* GetScrollFader(int which) = 0;
};

class CQNTreeListBaseV1_7 : public CQNTreeListBaseV1_6
{
  public:
    virtual int HideHeaderCtrl(int hide) = 0;
};

class CQNTreeListBaseV1_8 : public CQNTreeListBaseV1_7
{
  public:
    virtual DWORD SetScrollButtonFlags(int horizontal, int extended, DWORD bits, DWORD mask) = 0;
    virtual DWORD GetScrollButtonFlags(int horizontal, int extended) = 0;
};

class CQNTreeListBaseV1_9 : public CQNTreeListBaseV1_8
{
  public:
    virtual void ShowInsertMark(POINT point) = 0;
};

class CQNTreeListBaseV1_10 : public CQNTreeListBaseV1_9
{
  public:
    virtual void GetLayoutRect(UINT part, RECT* rect) = 0;
};

class CQNTreeListBaseV1_11 : public CQNTreeListBaseV1_10
{
  public:
    virtual void SetForegroundRoundCorners(const SIZE* corners) = 0;
    virtual void GetForegroundRoundCorners(SIZE* corners) = 0;
};

class CQNTreeListBaseV1_12 : public CQNTreeListBaseV1_11
{
  public:
    // While elements are drawn: the row number and depth of the element being drawn; else -1, -1.
    virtual void GetDrawState(int* row, int* depth) = 0;
};

class CQNTreeListBaseV1_13 : public CQNTreeListBaseV1_12
{
  public:
    virtual COLORREF SetInactiveTextColor(COLORREF color) = 0;
    virtual COLORREF GetInactiveTextColor() = 0;
};

class CQNTreeListBaseV1_14 : public CQNTreeListBaseV1_13
{
  public:
    virtual int SetItemMargins(QNTreeElement* element, const RECT* margins) = 0;
    virtual int GetItemRawRect(QNTreeElement* element, RECT* rect) = 0;
    virtual int SetItemClipRect(QNTreeElement* element, const RECT* clip) = 0;
};

class CQNTreeListBaseV1_15 : public CQNTreeListBaseV1_14
{
  public:
    virtual QNTreeElement* GetLastVisibleItem() = 0;
    // Null: every element's.
    virtual void InvalidateItemSize(QNTreeElement* element) = 0;
};

class CQNTreeListBaseV1_16 : public CQNTreeListBaseV1_15
{
  public:
    virtual bool SetScrollOffset(POINT offset, int repaint) = 0;
    virtual POINT GetScrollOffset() = 0;
    virtual SIZE GetWholeTreeDimension(SIZE* size) = 0;
    virtual void TreeRectToCompleteRect(RECT* rect) = 0;
};

class CQNTreeListBaseV1_17 : public CQNTreeListBaseV1_16
{
  public:
    virtual int EnsureVisibleEx(QNTreeElement* element, int smooth) = 0;
    // DetachItem without the notification.
    virtual int RemoveItem(QNTreeElement* element) = 0;
};

class CQNTreeListBaseV1_18 : public CQNTreeListBaseV1_17, public IDARuraruvCallback
{
  public:
    virtual void SetItemOwnerDrawn(QNTreeElement* element, int ownerDrawn) = 0;
    virtual DWORD ModifyItemState(QNTreeElement* element, DWORD add, DWORD remove, int repaint) = 0;
    virtual DWORD SetItemStateMasked(QNTreeElement* element, DWORD state, int repaint) = 0;
};

class CQNTreeListBaseV1_19 : public CQNTreeListBaseV1_18
{
  public:
    // Elements created from now on have text buffers of this length; earlier ones keep theirs.
    virtual void SetItemNameBufferSize(int length) = 0;
    // Raised whenever a valid layout is marked stale.
    virtual int GetLayoutGeneration() = 0;
};

// A new control as a child of parent (or a top-level window without one), holding one reference.
// Paths name the two frame pictures (null: none); the ids name a glyph bitmap and the paste and
// no-drop cursors among the library's resources (0: none; see QNTLC_IDB_GLYPHS). The object comes
// back even when its window could not be made.
QNGUI_API CWnd* CreateTreeListCtrl(CWnd* parent, const RECT& rect, const char* framePath, const char* pressedFramePath,
                                   UINT id, UINT glyphBitmapId, UINT pasteCursorId, UINT noDropCursorId);
// Destroys the control's window and releases the caller's reference; answers 0 for null.
QNGUI_API int DestroyTreeListCtrl(CWnd* control);
