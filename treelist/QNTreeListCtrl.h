// CQNTreeListCtrl: the tree-list engine. One child window over a tree of pooled QNTreeElements
// (QNTreeListManager); hosts never see this class: they get it from CreateTreeListCtrl and use it
// through CQNTreeListBaseV1_19 (QNTreeListBase.h).
//
// Ownership: the object is reference counted (its gesture callback interface); the factory takes
// the first reference, the gesture registration of its window another, and the last Release deletes
// it. It owns its elements (freed without notifications when it goes), its root, its font, the glyph
// list it loads and its selection record; image lists set by the host stay the host's.
// Messages: WM_CREATE (the main frame and the gesture registration).
// Notifications: TLCN_ codes (QNTreeListDefs.h) as the notification message to the target window
// (RegisterNotifyMessage) and, with QNTVX_USE_LISTENER_CALLBACKS, to CQNTreeListCtrlListeners. Most
// are sent only while a target window is set; the drawing, keyboard and measuring codes reach the
// listeners without one.
//
// Cost: linking at a position is O(1), deleting O(size of the subtree), sorting k children
// O(k log k). The control counts its selected elements and keeps the caret (the first selected
// element in tree order) while it knows it, so that "none selected" and "the one selected" need no
// walk; walks over the whole tree (the selection count and the first selected element of several,
// select alone among several) are made at most once per call.
// The class-wide scratch text, into which the text getter copies what it hands out, is empty after
// library load and released at unload (it is defined with the library's other process-wide objects).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afx.h>

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QNGUIExport.h"
#include "QNHighPerformanceTimer.h"
#include "QNTreeListBase.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QN_FaderListener.h"
#include "QN_LabelDlgListener.h"
#include "QN_DIB.h"
#include "SmartPointer.h"
#include "Source/QNTreeListManager.h"
#include "detail/GdiHandles.h"
#include "detail/QNTreeRowIndex.h"

class CHeadCtrlEx;
class CQN_Fader;

class CQNTreeListCtrl : public CQNTreeListBaseV1_19,
                        public CQNTreeListCtrlListenerAccu,
                        public CQN_FaderListener,
                        public CQN_LabelDlgListener
{
  public:
    // Directions of GetNeighbourItem (keyboard navigation).
    enum : int
    {
        NeighbourNext = 1,       // next sibling, else first child
        NeighbourChild = 2,      // first child, else next sibling
        NeighbourLastBefore = 4, // from the previous sibling down its first children
        NeighbourSelectedBack = 8,
        NeighbourSelectedChild = 16,
    };

    // The factory's values: style QNTV_DEFAULT_STYLE, text 0, background 0xFFFFFF.
    CQNTreeListCtrl(HWND parent, const char* framePath, const char* pressedFramePath, DWORD style, COLORREF text,
                    COLORREF background, UINT glyphBitmapId, UINT pasteCursorId, UINT noDropCursorId);
    ~CQNTreeListCtrl() override;
    CQNTreeListCtrl(const CQNTreeListCtrl&) = delete;
    CQNTreeListCtrl& operator=(const CQNTreeListCtrl&) = delete;

    // Attributes (class-wide)
    static QNGUI_API CString m_strScratchText;
    // Objects alive in the process.
    static int GetLiveCount();

    // Overrides: CQNTreeListBase
    void SetColumnTextCallback(QNTLC_COLUMNTEXTCALLBACK callback) override;
    int InsertColumn(int index, LPARAM lParam) override;
    void SetLayoutRect(UINT part, const RECT* rect) override;
    int SetFrameDIB(const BITMAPINFO* info, const void* bits, int which) override;
    int EnableItemTooltips(int enable, int delayMs) override;
    int GetItem(TVITEMA* item) override;
    int SetItem(TVITEMA* item) override;
    int GetItemRect(QNTreeElement* element, RECT* rect, int textOnly) override;
    int GetCount() override;
    int GetIndent() override;
    void SetIndent(int indent) override;
    QNTreeElement* GetNextItem(QNTreeElement* element, UINT code) override;
    QNTreeElement* GetChildItem(QNTreeElement* element) override;
    QNTreeElement* GetNextSiblingItem(QNTreeElement* element) override;
    QNTreeElement* GetPrevSiblingItem(QNTreeElement* element) override;
    QNTreeElement* GetParentItem(QNTreeElement* element) override;
    QNTreeElement* GetFirstVisibleItem() override;
    QNTreeElement* GetNextVisibleItem(QNTreeElement* element) override;
    QNTreeElement* GetPrevVisibleItem(QNTreeElement* element) override;
    QNTreeElement* GetFirstSelectedItem() override;
    QNTreeElement* GetFirstItem() override;
    CString GetItemText(QNTreeElement* element) override;
    DWORD_PTR GetItemData(QNTreeElement* element) override;
    DWORD_PTR GetItemDataChecked(QNTreeElement* element) override;
    int SetItemText(QNTreeElement* element, const char* text) override;
    int SetItemData(QNTreeElement* element, DWORD_PTR value) override;
    int ItemHasChildren(QNTreeElement* element) override;
    int GetVisibleCount() override;
    COLORREF GetBkColor() override;
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetTextColor() override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetSelBkColor() override;
    COLORREF SetSelBkColor(COLORREF color) override;
    short GetItemHeight() override;
    short SetItemHeight(int height) override;
    UINT GetSelectedCount() override;
    QNTreeElement* GetNextSelectedItem(QNTreeElement* element) override;
    int SetFont(CFont* font) override;
    void SetStyleFlags(DWORD style) override;
    DWORD GetStyleFlags() override;
    int SetLayoutProperties(const tagQNTLC_Layout* layout) override;
    int GetLayoutProperties(tagQNTLC_Layout* layout) override;
    int GetItemImage(QNTreeElement* element, int* image, int* selectedImage) override;
    int SetItemImage(QNTreeElement* element, int image, int selectedImage) override;
    DWORD SetItemStateWord(QNTreeElement* element, DWORD state) override;
    DWORD GetItemState(QNTreeElement* element) override;
    DWORD SetItemState(QNTreeElement* element, DWORD add, DWORD remove) override;
    void SetHeaderTextColor(COLORREF color) override;
    int DeleteItem(QNTreeElement* element) override;
    int DeleteAllItems() override;
    int DetachItem(QNTreeElement* element) override;
    int Expand(QNTreeElement* element, UINT code) override;
    int ExpandRecursive(QNTreeElement* element, UINT code, int recursive) override;
    QNTreeElement* InsertExistingItem(QNTreeElement* element, QNTreeElement* parent, QNTreeElement* after) override;
    QNTreeElement* InsertItem(const char* text, DWORD_PTR userValue, QNTreeElement* parent,
                              QNTreeElement* after) override;
    QNTreeElement* InsertDataItem(DWORD_PTR userValue, QNTreeElement* parent, QNTreeElement* after) override;
    QNTreeElement* InsertTextItem(const char* text, QNTreeElement* parent, QNTreeElement* after) override;
    QNTreeElement* InsertItemEx(const char* text, DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                QNTreeElement* after) override;
    QNTreeElement* InsertDataItemEx(DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                    QNTreeElement* after) override;
    QNTreeElement* InsertTextItemEx(const char* text, DWORD state, QNTreeElement* parent,
                                    QNTreeElement* after) override;
    int SelectItem(QNTreeElement* element) override;
    int SetFirstVisibleItem(QNTreeElement* element) override;
    QNTreeElement* HitTest(POINT point) override;
    int EnsureVisible(QNTreeElement* element) override;
    int GetColumnRight(int columnCount) override;
    CImageList* GetImageList(int kind) override;
    CImageList* SetImageList(CImageList* list, int kind) override;
    int SetViewMode(int mode) override;
    int GetViewMode() override;
    SIZE SetCellSpacing(SIZE spacing) override;
    SIZE SetCellSpacingXY(int cx, int cy) override;
    SIZE GetCellSpacing() override;
    int SetOrientation(int orientation) override;
    int GetOrientation() override;
    SIZE SetCellExtent(bool large, SIZE extent) override;
    SIZE GetCellExtent(bool large) override;
    int SortChildren(QNTreeElement* element, int ascending, int recursive) override;
    int SortChildrenByColumn(QNTreeElement* element, int column, int ascending, int recursive) override;
    HRESULT GetLastError(int index) override;
    int RegisterNotifyMessage(int message, CWnd* target) override;
    CHeadCtrlBase* GetHeaderCtrl() override;
    int GetDllInfo(TLCDLLINFO* info) override;
    void AllowStateChange(int allow) override;
    void AllowOrderChange(int allow) override;
    int SetFontIndirect(const LOGFONTA* font) override;
    int SetViewModeEx(int mode, int force) override;
    void InvalidateItem(QNTreeElement* element) override;
    int SortChildrenEx(QNTreeElement* element, int ascending, int recursive, int unused) override;
    int SortChildrenByColumnEx(QNTreeElement* element, int column, int ascending, int recursive,
                               QNTLC_COMPAREFUNC compare) override;
    int GetPressedScrollButton(int* held, RECT* rect) override;
    // Overrides: the versions
    CQN_LabelDlg* EditLabel(QNTreeElement* element, const char* text, const RECT* rect) override;
    BOOL RelayPreTranslateMessage(MSG* message) override;
    DWORD GetTextFormat() override;
    DWORD SetTextFormat(DWORD format) override;
    void SetExtendedStyleFlags(DWORD style) override;
    DWORD GetExtendedStyleFlags() override;
    tagsTLCNBaseMessageData* GetLastMessageData() override;
    CQN_ScrollBar* GetScrollFader(int which) override;
    int HideHeaderCtrl(int hide) override;
    DWORD SetScrollButtonFlags(int horizontal, int extended, DWORD bits, DWORD mask) override;
    DWORD GetScrollButtonFlags(int horizontal, int extended) override;
    void ShowInsertMark(POINT point) override;
    void GetLayoutRect(UINT part, RECT* rect) override;
    void SetForegroundRoundCorners(const SIZE* corners) override;
    void GetForegroundRoundCorners(SIZE* corners) override;
    void GetDrawState(int* row, int* depth) override;
    COLORREF SetInactiveTextColor(COLORREF color) override;
    COLORREF GetInactiveTextColor() override;
    int SetItemMargins(QNTreeElement* element, const RECT* margins) override;
    int GetItemRawRect(QNTreeElement* element, RECT* rect) override;
    int SetItemClipRect(QNTreeElement* element, const RECT* clip) override;
    QNTreeElement* GetLastVisibleItem() override;
    void InvalidateItemSize(QNTreeElement* element) override;
    bool SetScrollOffset(POINT offset, int repaint) override;
    POINT GetScrollOffset() override;
    SIZE GetWholeTreeDimension(SIZE* size) override;
    void TreeRectToCompleteRect(RECT* rect) override;
    int EnsureVisibleEx(QNTreeElement* element, int smooth) override;
    int RemoveItem(QNTreeElement* element) override;
    void SetItemOwnerDrawn(QNTreeElement* element, int ownerDrawn) override;
    DWORD ModifyItemState(QNTreeElement* element, DWORD add, DWORD remove, int repaint) override;
    DWORD SetItemStateMasked(QNTreeElement* element, DWORD state, int repaint) override;
    void SetItemNameBufferSize(int length) override;
    int GetLayoutGeneration() override;
    // Overrides: CQN_FaderListener (QNTreeListScroll.cpp)
    void qnfValueChanged(CQN_Sender* sender, long value, bool horizontal) override;
    bool qnfPageRequest(CQN_Sender* sender, long step) override;
    void qnfPaged(CQN_Sender* sender, long step) override;
    void qnfLButtonNotify(CQN_Sender* sender, unsigned code, unsigned ctrlId) override;
    bool qnfPaintWithoutAlpha(CQN_Sender* sender, CDC* dc, CRect& springArea) override;
    bool qnfMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint* cursor) override;
    // Overrides: CQN_LabelDlgListener
    void qnldlgEditClosed(CQN_Sender* sender) override;
    // Ends the open label edit as a loss of focus ends it (the text kept) when its element lies in the
    // branch (null: wherever it lies): every removal of elements and the control's release (the
    // first step of DestroyTreeListCtrl) end it before anything goes, so that the host hears of the
    // edit from a whole control, with its element still there. False when the host took the control
    // or its window in the report.
    CQNGoesOn EndLabelEdit(QNTreeElement* branch);
    // Overrides: IDARuraruvCallback
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE OnPan(IDARuraruvUnknown* manager, UINT32 gestureId, const DARuraruvEvent* event,
                                    UINT32 phase) override;
    HRESULT STDMETHODCALLTYPE OnZoom(IDARuraruvUnknown* manager, UINT32 gestureId, const DARuraruvEvent* event,
                                     UINT32 phase) override;
    HRESULT STDMETHODCALLTYPE OnRotate(IDARuraruvUnknown* manager, UINT32 gestureId, const DARuraruvEvent* event,
                                       UINT32 phase) override;
    HRESULT STDMETHODCALLTYPE OnTwoFingerTap(IDARuraruvUnknown* manager, UINT32 gestureId,
                                             const DARuraruvEvent* event) override;
    HRESULT STDMETHODCALLTYPE OnPressAndTap(IDARuraruvUnknown* manager, UINT32 gestureId,
                                            const DARuraruvEvent* event) override;
    HRESULT STDMETHODCALLTYPE OnInertiaEnd(IDARuraruvUnknown* manager, UINT32 gestureId) override;

    // Operations
    QNTreeElement* GetNeighbourItem(QNTreeElement* element, int direction);
    void InvalidateBackgroundCache();
    // Sends a notification through the general path: only while a target window is set. The host's
    // answer comes through `answer` (0 when nobody answered). False when the host destroyed the
    // window or released the control in it, and once the window went (nothing is sent then): the
    // caller touches nothing of the control then (an element it holds across the call it asks its
    // own watch about).
    CQNGoesOn NotifyHost(int code, LPARAM argument, LRESULT& answer);
    CQNGoesOn NotifyHost(int code, LPARAM argument);
    // Sends a drawing, keyboard or measuring notification: the message and the listeners each on
    // their own condition. Answers as NotifyHost.
    CQNGoesOn NotifyHostDirect(int code, LPARAM argument, LRESULT& answer);
    CQNGoesOn NotifyHostDirect(int code, LPARAM argument);
    // The codes NotifyHostDirect sends.
    static bool IsDirectCode(int code);
    // The layout is no longer current: the generation rises when it was valid.
    void InvalidateLayout();
    // The host destroyed the window the control had: it sends nothing more, and a call that reached
    // the host ends.
    bool WindowWent() const { return m_bHadWindow && !m_hWnd; }
    // A layout pass made the element rectangles current.
    void MarkLayoutCurrent() { m_bLayoutValid = true; }
    // Whether an address is an element in use of a manager this control has taken elements from.
    bool IsOwnElement(const void* address) const;
    const QNTreeListManager* GetManager() const { return m_manager.GetPtr(); }

    // Layout (QNTreeListLayout.cpp)
    // Brings the layout up to date. Measured heights ask the host, which may delete elements, destroy
    // the window or release the control: false when the window or the control went (the caller touches
    // nothing of the control then; an element it holds across the call it asks its own watch about).
    CQNGoesOn EnsureLayout();
    // The row height of an element by the view mode's rule (null: the rule's default).
    int GetElementHeight(QNTreeElement* element);
    // The measure-item exchange: the cached height, or the host's answer.
    int MeasureElement(QNTreeElement* element);
    // The height of a tree-mode row by the font.
    int FontRuleHeight();
    // A from-scratch layout pass of the tree mode, as the index must answer it: each shown row in
    // display order with its rectangle, and the whole size (tests compare the two).
    void ComputeReferenceLayout(std::vector<std::pair<QNTreeElement*, RECT>>& rows, SIZE& whole);
    // The row at a y position in tree coordinates (tree mode), and an element's display index.
    QNTreeElement* RowAtY(int y);
    int DisplayIndexOf(QNTreeElement* element);
    // Rows the paint passes of every control have drawn in the tree mode (diagnostics).
    static long long s_llPaintedRows;
    // Elements the walks of the selection queries of every control have passed (diagnostics).
    static long long s_llSelectionWalked;
    // Rows every control has measured, and expansion reports every control has made (diagnostics).
    static long long s_llRowsMeasured;
    static long long s_llExpansionReports;
    // Input (QNTreeListInput.cpp)
    // The hit test; label (when asked) is 1 when a cell is hit outside its icon.
    QNTreeElement* HitTestEx(POINT point, int* label);
    // One record of the mouse funnel: kind 1 move, 2 leave, 4/8/16 left down/up/double, 32/64/128
    // right down/up/double, 256 wheel. Reports, measures and drags reach the host: false when it took
    // the window (the handler ends there).
    CQNGoesOn MouseEvent(int kind, UINT keys, POINT point, short delta);
    // Timer 1's share for the item tool tip: false when the host took the window in the report.
    CQNGoesOn TooltipTick();

    // Scrolling (QNTreeListScroll.cpp)
    // False when the layout's measuring took the window or the control (as EnsureLayout).
    CQNGoesOn SetVerticalTarget(long long value, bool smooth);
    CQNGoesOn SetHorizontalTarget(long long value, bool smooth);
    // One step of smooth scrolling (timer 3), timed by the control clock; false as ApplyScrollY.
    CQNGoesOn SmoothStep();
    // False when measuring took the control's window (the variable-height modes ask the host).
    CQNGoesOn ScrollLines(bool vertical, int count);
    // False when measuring the rows it scrolls over took the window or the control.
    CQNGoesOn WheelStep(short delta);
    CQNGoesOn Page(bool down);
    // The keypad's plus and minus: one element of the focused one's height.
    void ScrollOneElement(bool down);

    // Drawn scroll buttons: the code under a point (1 none, 2 up, 4 down, 8 left, 16 right).
    int ScrollButtonAt(POINT point) const;
    // One step of a scroll button; the press (not the repeat) sends TLCN_BTNPRESSED. False when the
    // host took the window while the rows were measured or the press was reported.
    CQNGoesOn ScrollButtonStep(int code, bool pressed);
    // The held button's repeat (timer 2): the interval shortens with each tick. False as the step.
    CQNGoesOn ScrollButtonRepeat();
    // The period timer 2 runs at while a scroll button is held (0 while none is held).
    UINT GetScrollRepeatIntervalForTesting() const { return m_bScrollButtonHeld ? m_uRepeatInterval : 0; }

    // Dragging (QNTreeListDrag.cpp)
    // Feedback while the left button is held over the list: markers, cursors, TLCN_QUERYDROP.
    // False when the host's answers took the control's window (a measure, the drop query).
    CQNGoesOn DragFeedback(POINT point, UINT keys);
    // The drop at button-up; moved tells whether at least one element moved. False when the host's
    // answers took the control's window (the drop's reports, a measure, the removal report).
    CQNGoesOn Drop(POINT point, bool& moved);
    // The drop target of the last feedback: an element, QNTE_FIRST, QNTE_LAST or null.
    QNTreeElement* GetDropTarget() const { return m_pDropTarget; }
    // Rubber band (QNTV_MULTISELECT_MOUSE), in tree coordinates.
    void BandStart(POINT point);
    // False when measuring took a row of the band or the window.
    CQNGoesOn BandStep(POINT point);
    void BandEnd();
    // Timer 1 while a drag is possible or a band is drawn: scrolls when the cursor is outside. False
    // when measuring the rows on the way took the window.
    CQNGoesOn AutoScrollTick();

    // Keyboard (QNTreeListKeys.cpp)
    // Selects an element, alone or (with QNTV_MULTIPLE_SELECTION) added to the selection.
    int SelectEx(QNTreeElement* element, bool add);
    // Runs the command of a key (QNTV_ENABLEKEYBOARD); false when the key has none.
    bool HandleKeyCommand(UINT key);
    // TLCN_KEYBOARD with QNTV_KEYBOARDNOTIFICATION; kind 1 down, 2 up, plus 4 for system keys.
    CQNGoesOn NotifyKey(int kind, UINT key, UINT repeat, UINT flags);
    // The Delete key: the host may keep the elements through the selection record.
    void DeleteSelection();
    // The Space key on an element with a check box.
    CQNGoesOn ToggleCheck(QNTreeElement* element);
    // Takes the selected bit off every element.
    void ClearSelectionBits();
    // The four key messages: kind 1 down, 2 up, 5 and 6 for system keys.
    void KeyMessage(int kind, UINT key, UINT repeat, UINT flags);
    // Frame preparation (QNTreeListFrame.cpp), after a layout-rectangle or style change.
    // Moves the window and its parts to the layout; holds the control while the host answers.
    void RecalcFrame();
    // The vertical (0) or horizontal (1) scroll fader; null while there is none.
    CQN_Fader* GetFaderForTesting(int which) const;
    // Test seam: the scroll position and target at once, without clamping or snapping.
    void SetScrollPositionForTesting(POINT position);
    // The header (null before the window exists or without QNTV_HEADERCTRL).
    CHeadCtrlEx* GetHeader() const;

    // Drawing (QNTreeListPaint.cpp)
    // The paint pass into any device context: WM_PAINT and WM_PRINTCLIENT both come here. The
    // pass draws through a buffer of only the part of the layout area that dc can show. False when
    // the host took the window or the control in an answer (a measure, a drawing callback).
    CQNGoesOn PaintTo(CDC& dc, const RECT& paintRect);
    // The size of the last paint pass's buffer, and of the part the cached background holds.
    SIZE GetPaintBufferSizeForTesting() const { return m_szPaintBuffer; }
    SIZE GetBackgroundCacheSizeForTesting() const;
    // The size of the normal (0) or pressed (1) frame picture; 0 x 0 while there is none.
    SIZE GetFramePictureSizeForTesting(int which) const;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT keys, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT keys, CPoint point);
    afx_msg void OnLButtonUp(UINT keys, CPoint point);
    afx_msg void OnLButtonDblClk(UINT keys, CPoint point);
    afx_msg void OnRButtonDown(UINT keys, CPoint point);
    afx_msg void OnRButtonUp(UINT keys, CPoint point);
    afx_msg void OnRButtonDblClk(UINT keys, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg LRESULT OnForwardedWheel(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Every message runs holding a reference: a host may release the control from inside any
    // notification, and the handler finishes on a live object.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

  private:
    class CRemovalWatch;
    // SetScrollOffset's work: false when the measuring or the band on the way took the window or
    // the control.
    CQNGoesOn ScrollTo(POINT offset, int repaint);
    // DetachItem's work; detached tells whether the element left the tree. False when the host took
    // the window or released the control in the removal report.
    CQNGoesOn Detach(QNTreeElement* element, bool& detached);
    // The element an operation needs, or null with E_POINTER recorded for null and reserved handles.
    QNTreeElement* RequireElement(QNTreeElement* element);
    // A parent argument: null and the root handle give the root; other reserved handles give null
    // with their error recorded.
    QNTreeElement* ResolveParent(QNTreeElement* parent);
    void PushError(HRESULT code);
    // Links an unlinked element after a position; answers false (error recorded) for a refused link.
    bool LinkElement(QNTreeElement* element, QNTreeElement* parent, QNTreeElement* after);
    void UnlinkElement(QNTreeElement* element);
    // Frees every descendant; no notifications.
    void FreeSubtree(QNTreeElement* top);
    // Unlinks a linked element and returns it to its manager.
    void FreeElement(QNTreeElement* element, bool counted);
    void CopyText(QNTreeElement* element, const char* text);
    // Forgets the elements the drawing and the mouse keep track of.
    void ForgetTrackedElements();
    // Empties the selection record without freeing its room.
    void EmptySelectionRecord();
    void RebuildSelectionRecord();
    // After a drop: while the moved elements are still the whole selection and rows of the index,
    // the record is them in their new display order (O(k log n)); otherwise a rebuild.
    void RebuildSelectionRecordAfterMove(const std::vector<QNTreeElement*>& moved);
    // The selection's bookkeeping. A selected bit changed on an element (the bit as it is now).
    void NoteSelectedChange(QNTreeElement* element, bool selected);
    // A branch linked into the tree; it was detached by this control, or comes from elsewhere and
    // its selected elements are counted now.
    void NoteBranchJoined(QNTreeElement* top, bool wasDetached);
    // A branch unlinked and kept (detached).
    void NoteBranchDetached(QNTreeElement* top);
    // A branch this control detached was linked into another control, which holds it from now on:
    // it is neither counted nor freed here any more.
    void GiveUpDetached(QNTreeElement* top);
    // An element about to be freed (it was in the tree or a detached branch when counted is set).
    void NoteElementFreed(QNTreeElement* element, bool counted);
    // The children of some elements changed order.
    void NoteReordered();
    // A counted element is no longer selected (or goes): one less, and the caret is asked again.
    void LoseSelected(QNTreeElement* element);
    // Whether an element hangs in the tree or in a branch this control detached.
    bool InSelectionDomain(QNTreeElement* element) const;
    // The first selected element in tree order, collapsed branches included (the caret).
    QNTreeElement* Caret();
    // Whether the element is reached through expanded ancestors only (the root not asked).
    bool ReachedThroughExpanded(QNTreeElement* element) const;
    // Notification 15 after elements left the tree: false when the host released the control in it
    // (it is gone then).
    CQNGoesOn NotifyEntryRemoved();
    // Stores a style word; the whole window repaints when it changed.
    void ReplaceStyleWord(DWORD& word, DWORD style);
    // The element of an item record (mask TVIF_HANDLE required), or null with the error recorded.
    QNTreeElement* ElementOfRecord(TVITEMA* item);
    // Repaints the item area (erase as asked) when there is a window.
    void InvalidateItemArea(BOOL erase);
    // The message and the listeners' calls of a notification, holding the control; answers as
    // NotifyHost.
    CQNGoesOn Deliver(int code, LPARAM argument, bool toWindow, bool toListeners, LRESULT& answer);
    QNTreeElement* NextInDisplay(QNTreeElement* element) const;
    QNTreeElement* PrevInDisplay(QNTreeElement* element) const;
    // Expansion of one element; its reports go into the list (null: nobody hears them). Answers
    // whether a branch closed.
    bool ExpandOne(QNTreeElement* element, UINT code, bool recursive,
                   std::vector<std::pair<QNTreeElement*, int>>* reports);
    // Reports nothing when measuring took the element or the window. Under the caller's watch and
    // reference: false when the host took the window (in the measuring or the report).
    CQNGoesOn ReportExpansion(QNTreeElement* element, int notification, const CRemovalWatch& watch);
    // The vertical scroll target brought back into range after branches closed: false when
    // measuring the rows took the window or the control.
    CQNGoesOn KeepScrollTargetAfterCollapse();
    // Whether a notification of the code reaches anybody: a registered message to a target window,
    // or a listener while listener callbacks are on.
    bool HostHears(int code);
    void RegisterForGestures();

    bool IsInTree(QNTreeElement* element) const;
    void StartTimers();
    bool ElementHits(QNTreeElement* element, POINT tree);
    // The mouse steps answer false where the host's answers took the window or the control.
    CQNGoesOn NotifyMouse(int code, QNTreeElement* element, POINT client);
    CQNGoesOn ClickSelect(QNTreeElement* element, UINT keys, int argument, bool buttonUp);
    // Whether the element shows an expand button: its children, or the host's answer.
    CQNGoesOn CanExpand(QNTreeElement* element, bool& expandable);
    CQNGoesOn LeftButtonDown(POINT point, UINT keys);
    CQNGoesOn LeftButtonUp(POINT point, UINT keys);
    CQNGoesOn DoubleClick(POINT point);
    // Scrolls an opened folder's rows into view; false when measuring them took the element or the window.
    CQNGoesOn ChildrenIntoView(QNTreeElement* element);
    // False when the hit test's measuring or the tooltip report took the window.
    CQNGoesOn TooltipTrack(POINT point);
    int MaxTargetY() const;
    int MaxTargetX() const;
    int SnapY(int value);
    // False when the band's step took the window (BandStep).
    CQNGoesOn ApplyScrollY(int position);
    CQNGoesOn ApplyScrollX(int position);
    // The height of the row a line step passes (signed); false when measuring it took it or the window.
    CQNGoesOn VerticalLineStep(bool down, int& step);
    // Line by line: whether a vertical fader drag has moved the target a row from the line
    // reference (and the fader is not at an end); when so, the reference moves to the target.
    bool LineReferencePassed(CQN_Fader& fader, long value);
    int HorizontalLineStep(bool right);
    const RECT& ScrollButtonRect(int code) const;
    // Holds the hot scroll button and runs its first step; false when no button is hot.
    bool PressScrollButton();
    void ReleaseScrollButton();
    void TrackHotScrollButton(POINT point);
    // False where the host's drawing of the button's background took the window or the control.
    CQNGoesOn DrawScrollButtons(CDC& dc, int height);
    // Markers: none, two dotted lines between rows or columns, the cell layouts' insertion mark.
    enum
    {
        MarkerNone = 0,
        MarkerRows = 1,
        MarkerColumns = 2,
        MarkerInsert = 3,
    };
    void SetMarker(int kind, const RECT& rect);
    void DrawMarker(CDC& dc);
    void SetDragCursor();
    CQNGoesOn RowDragTarget(POINT tree);
    CQNGoesOn ColumnDragTarget(POINT tree);
    // ShowInsertMark's work: false when measuring took the last row or the window.
    CQNGoesOn MarkInsertion(POINT point);
    // The n-th shown element in display order (rows in the tree mode), null beyond the last.
    QNTreeElement* NthShown(int index);
    int ShownCount();
    // The shown elements of the cell modes in display order.
    std::vector<QNTreeElement*> ShownCells();
    QNTreeElement* LastTopLevelShown() const;
    POINT ToTree(POINT client) const;
    RECT NormalizedBand() const;
    CQNGoesOn BandSelects(QNTreeElement* element, const RECT& band, bool& inside);
    void DrawBand(CDC& dc);
    // Row index upkeep: each change of the tree tells the index which rows came, went or changed.
    bool RowsLive() const { return !m_bRowsStale; }
    // The index is rebuilt at its next use (global settings).
    void InvalidateRows();
    void RebuildRows();
    // False when measuring took the window (as MeasurePendingRows). A layout pass also measures a
    // share of the widths that wait.
    CQNGoesOn BringRowsUpToDate(bool layoutPass);
    // False when the host, asked for the row's height, deleted rows or destroyed the window: the
    // caller holds no element across it then, and a walk over rows ends.
    CQNGoesOn MeasureRow(QNTreeElement* element);
    // Measures rows waiting on the index, at most budget of them (all for a negative one); measured
    // tells whether it measured any. False when the host took the window while it answered.
    CQNGoesOn MeasurePendingRows(int budget, bool& measured);
    // The same for rows of the font rule's height, whose measuring asks nobody: in runs; true when it
    // measured any.
    bool MeasurePendingWidths(int budget);
    // Every waiting row measured: the whole width is complete. False as EnsureLayout.
    CQNGoesOn CompleteRowMeasures();
    // The tree mode's whole width from the index (the scroll ranges follow when it changed).
    void UpdateWholeWidth();
    // Timer 1: a share of the waiting rows, until the horizontal range is complete.
    // Rows measured by the timer, then the ranges brought in line: false when the window went.
    CQNGoesOn MeasureRowsInBackground();
    // Whether new rows wait to be measured (their height or their width comes from measuring).
    bool RowsWaitForMeasuring() const;
    static constexpr int kRowsMeasuredPerPass = 64;
    static constexpr int kRowsMeasuredPerTick = 32768;
    // Whether an element's parent shows its children as rows.
    bool ParentOpen(QNTreeElement* element) const;
    QNTreeElement* DisplayPredecessor(QNTreeElement* element) const;
    // Inserts the element (when includeTop) and its displayed descendants after a row.
    QNTreeElement* AddRows(QNTreeElement* top, QNTreeElement* after, bool includeTop);
    void RemoveRows(QNTreeElement* top, bool includeTop);
    void RowsEnter(QNTreeElement* element);
    void RowsLeave(QNTreeElement* element);
    void RowsStateChanged(QNTreeElement* element, DWORD previous);
    void RowsRemeasure(QNTreeElement* element);
    // A state write the index hears of.
    void SetStateBits(QNTreeElement* element, DWORD add, DWORD remove);
    // Takes the rows below an element out of the index while its branch is reordered and puts them
    // back afterwards (O(rows log n)); a reordering of the root's branch rebuilds the index instead.
    class CRowsReorder
    {
      public:
        CRowsReorder(CQNTreeListCtrl& control, QNTreeElement* top);
        ~CRowsReorder();
        CRowsReorder(const CRowsReorder&) = delete;
        CRowsReorder& operator=(const CRowsReorder&) = delete;

      private:
        CQNTreeListCtrl& m_control;
        QNTreeElement* m_pTop; // null when nothing was taken out
    };
    // Taken before a host call by code that holds elements or walks rows across it: the host may
    // delete elements, collapse branches or destroy the window from inside any notification. Every
    // element that leaves the tree meanwhile is recorded (an element is never read after it left).
    class CRemovalWatch
    {
      public:
        explicit CRemovalWatch(CQNTreeListCtrl& control);
        ~CRemovalWatch();
        CRemovalWatch(const CRemovalWatch&) = delete;
        CRemovalWatch& operator=(const CRemovalWatch&) = delete;

        // The element left the tree (deleted, or unlinked with a branch) since the watch began.
        bool Gone(const QNTreeElement* element) const { return m_gone.count(element) != 0; }
        // Rows left the row index (a walk over it must not step on).
        bool RowsLeft() const { return m_bRowsLeft; }
        // The control had a window and has none now: it sends nothing more.
        bool WindowLost() const { return m_bHadWindow && !m_control.m_hWnd; }
        // Whether input that concerns the element ends here.
        bool Ends(const QNTreeElement* element) const { return WindowLost() || (element && Gone(element)); }

      private:
        friend class CQNTreeListCtrl;
        CQNTreeListCtrl& m_control;
        CRemovalWatch* m_pNext;
        std::unordered_set<const QNTreeElement*> m_gone;
        bool m_bRowsLeft = false;
        bool m_bHadWindow;
    };
    // The watches to tell of an element or rows leaving.
    void TellWatchesElementLeft(const QNTreeElement* element);
    void TellWatchesRowsLeft();
    // A tree-mode row's right edge before it is raised to the item area's width.
    int RowWidth(QNTreeElement* element, int depth);
    // Whether a state change from `previous` changes what the row's width takes in.
    bool WidthFollows(const QNTreeElement* element, DWORD previous) const;
    int TextExtent(QNTreeElement* element);
    int HeaderTotalWidth() const;
    // The stored rectangle of a tree-mode row, brought up to date from the index. Measuring asks the
    // host in the variable-height modes: false when it deleted the element or destroyed the window
    // meanwhile (the element is not read again).
    // A control the host released meanwhile answers false too (it is gone: nothing of it is touched).
    CQNGoesOn SyncItemRect(QNTreeElement* element);
    void PlaceRow(QNTreeElement* element); // the rectangle from the index, for a measured row
    // The layout and then the element's rectangle brought up to date, under one watch: measuring the
    // layout's rows may already take the element or the window (false then, as SyncItemRect).
    CQNGoesOn LayOut(QNTreeElement* element);
    // GetItemRect's work for an element of the tree: its rectangle less the scroll position; false as
    // LayOut (rect is left as it was then).
    CQNGoesOn ScrolledItemRect(QNTreeElement* element, RECT& rect);
    // The control's own reference, held across a call that may run host code where nothing else keeps
    // the control: a call the host makes on it directly that measures (not through its window, whose
    // messages hold it), a handler of its faders (they call from inside their own messages), a gesture,
    // a notification it delivers. The control stays until the hold ends, whatever the host released
    // meanwhile; the last release then deletes it. A caller that goes on after the hold ended asks Let
    // for the answer. Nothing is held while the last reference is already gone (the destructor's own
    // work), nor when `needed` is false (a pass that asks nobody).
    class CCallHold
    {
      public:
        explicit CCallHold(CQNTreeListCtrl& control, bool needed = true);
        ~CCallHold();
        CCallHold(const CCallHold&) = delete;
        CCallHold& operator=(const CCallHold&) = delete;
        // Whether the call may go on while the hold lasts: the control's window is still there (a
        // control in its destructor's own work never goes on).
        [[nodiscard]] CQNGoesOn GoesOn() const { return m_pControl && m_pControl->m_hWnd; }
        // Gives the reference back at once: false when it was the last (the control is gone).
        [[nodiscard]] CQNGoesOn Let();

      private:
        CQNTreeListCtrl* m_pControl; // null in the destructor's own work
        bool m_bHeld;
    };
    // Whether laying out and measuring rows ask the host (rows of variable height): the passes that
    // do hold the control.
    bool MeasuresThroughHost() const { return (m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0; }
    // EnsureVisibleEx's work, holding the control: false when the host took the element, the window
    // or the control; scrolled tells whether the position moved.
    CQNGoesOn BringIntoView(QNTreeElement* element, bool& scrolled);
    // The same under the caller's watch and reference.
    CQNGoesOn ScrollIntoView(QNTreeElement* element, const CRemovalWatch& watch, bool& scrolled);
    // HitTestEx's search; with a watch, it ends without a hit when the host deleted elements or
    // destroyed the window while it measured or answered.
    QNTreeElement* FindHit(POINT point, int* label, const CRemovalWatch* watch);
    // EnsureLayout's work, for a caller that keeps the control and watches the window itself: false
    // when measuring took the window.
    CQNGoesOn BringLayoutUpToDate();
    CQNGoesOn LayoutCells(); // icon and column modes; false as BringLayoutUpToDate
    void PlaceCell(QNTreeElement* element, int& x, int& y, int orientation);
    void ClampScrollAfterLayout();
    // GetVisibleCount's work: false when the layout's measuring took the window or the control.
    CQNGoesOn CountVisible(int& count);
    int ItemAreaWidth() const { return m_rcLayout[3].right - m_rcLayout[3].left; }
    int ItemAreaHeight() const { return m_rcLayout[3].bottom - m_rcLayout[3].top; }

    // Drawing helpers (QNTreeListPaint.cpp)
    // The drawing steps answer false where the host's drawing answers took the window or the
    // control: the pass ends there and touches nothing more.
    CQNGoesOn DrawItems(CDC& dc);
    // whole tells whether every row that shows was drawn: a row that left the tree ends the walk
    // (the area is drawn again).
    CQNGoesOn DrawTreeRows(CDC& dc, bool& whole);
    CQNGoesOn DrawEmptyRows(CDC& dc);
    // A row and a cell under the walk's watch: an element the host took in an answer about it is
    // drawn no further (the walk's watch tells the walk).
    CQNGoesOn DrawRow(CDC& dc, QNTreeElement* element, int depth, const CRemovalWatch& watch);
    CQNGoesOn DrawDefaultRow(CDC& dc, QNTreeElement* element, const RECT& row, int depth, DWORD flags,
                             const CRemovalWatch& watch);
    CQNGoesOn DrawCell(CDC& dc, QNTreeElement* element, int cx, int cy);
    void DrawDefaultCell(CDC& dc, QNTreeElement* element, int cx, int cy, const RECT& icon);
    void TrackDrawn(QNTreeElement* element, int top, bool byLeft);
    // The first drawn, first cut and last drawn elements of the current layout and scroll
    // position, as a paint of the whole item area would leave them (QNTreeListLayout.cpp).
    // False when measuring took a tracked element or the window: nothing is tracked then.
    CQNGoesOn TrackShownElements();
    // Tracks a cell whose icon meets the item area, and a column-mode row that meets it: by the
    // layout alone, so that a paint of a part of the area tracks what a paint of all of it does.
    void TrackCell(QNTreeElement* element);
    void TrackColumnRow(QNTreeElement* element);
    bool DrawListImage(CDC& dc, CImageList* list, int image, int x, int y, SIZE size);
    DWORD RowFlags(QNTreeElement* element) const;
    CQNGoesOn DrawBackground(CDC& dc, int width, int height);
    // Brings the faders' or scroll bars' ranges in line with the layout. Their listeners may be the
    // host's: false when it took the window (the control stays while it answers).
    CQNGoesOn UpdateScrollRanges();
    void LoadFramePictures();
    // The colour a frame picture that did not load stands as: normal 0, pressed 1.
    static COLORREF FrameSubstituteColour(int which);
    // Whether faders made now take their pictures from the host's owner-drawn background.
    bool OwnerDrawnFaderSkinsWanted() const;
    // A picture of rect (the control's coordinates) of the host's background in the state (1 normal,
    // 4 pressed); null when it cannot be made, or when the host's drawing answer took the window.
    std::unique_ptr<CQN_DIB> DrawOwnerDrawnBackground(const CRect& rect, UINT state);
    // Creates the faders the style asks for, deletes the others; with ownerDrawnSkins the new ones
    // take their pictures from the host's background, whose drawing answer may take the window: false
    // then, as where a new fader's set-up or first drawing reached a handler that took it.
    CQNGoesOn SyncFaders(bool ownerDrawnSkins);
    // With QNTV_DYNAMIC_WINCONTROLS: creates the embedded scroll bars (first time) and shows them;
    // hides them otherwise. Answers false where a bar's listener took the control or its window.
    CQNGoesOn SyncScrollBars();
    // Ranges of the embedded scroll bars; with QNTV_DYNAMIC_FADER the vertical bar comes and goes.
    // False as UpdateScrollRanges.
    CQNGoesOn UpdateEmbeddedScrollBars();
    // Creates the header window (QNTV_HEADERCTRL) with its first column, or destroys it.
    void SyncHeaderWindow();
    int ColumnLeft(int position);

    struct RootDeleter
    {
        void operator()(QNTreeElement* root) const;
    };

    // Notification target
    HWND m_hTarget;
    int m_nNotifyMessage;
    // The window was made: once it is gone (the host destroyed it), the control tells nobody more.
    bool m_bHadWindow = false;
    // Styles
    DWORD m_dwStyle;
    DWORD m_dwExStyle;
    CString m_strFramePath;
    CString m_strPressedFramePath;
    // Elements
    SmartPointer<QNTreeListManager> m_manager;
    std::vector<SmartPointer<QNTreeListManager>> m_managersUsed; // every manager elements came from
    std::unique_ptr<QNTreeElement, RootDeleter> m_pRoot;
    std::unordered_set<QNTreeElement*> m_detached; // unlinked but allocated: freed with the control, unless
                                                   // another control links them first
    int m_nCount;
    // Rises with every removal from the tree (a branch deleted or taken out, the whole tree emptied)
    unsigned m_nRemovals = 0;
    QNTLC_COLUMNTEXTCALLBACK m_pfnColumnText;
    // Layout rectangles by part number
    RECT m_rcLayout[20];
    SIZE m_szCorners;
    // Image lists: kinds 0, 2 and 3, and the glyphs loaded at construction
    CImageList* m_pImageList[3];
    std::unique_ptr<CImageList> m_pOwnGlyphs;
    // Metrics
    int m_nButtonWidth;
    int m_nIndent;
    short m_nFixedItemHeight;
    SIZE m_szCellSpacing;
    SIZE m_szLargeCell;
    SIZE m_szSmallCell;
    // Colours
    COLORREF m_crBackground;
    COLORREF m_crText;
    COLORREF m_crInactiveText;
    COLORREF m_crSelBackground;
    COLORREF m_crLine;
    COLORREF m_crMarker;
    // Text
    std::unique_ptr<CFont> m_pFont;
    DWORD m_dwTextFormat;
    // Display
    int m_nViewMode;
    int m_nOrientation;
    int m_bHeaderHidden;
    DWORD m_dwFaderFlags[2][2]; // [vertical 0, horizontal 1][flags 0, extended 1]
    // Layout and scrolling state
    bool m_bLayoutValid;
    int m_nLayoutGeneration;
    int m_nWholeWidth;
    int m_nWholeHeight;
    POINT m_ptScroll;
    POINT m_ptScrollTarget;
    bool m_bScrollRangesCurrent;
    QNTreeElement* m_pFirstDrawn;
    QNTreeElement* m_pFirstCut;
    QNTreeElement* m_pLastDrawn;
    // The three above belong to the current layout and scroll position.
    bool m_bTrackedCurrent;
    QNTreeElement* m_pMouseDown;
    QNTreeElement* m_pDropTarget;
    int m_nDrawRow;
    int m_nDrawDepth;
    // Item tool tips
    int m_bItemTooltips;
    int m_nTooltipTicks;
    // Reference count
    volatile LONG m_nRefCount;
    CQNHighPerformanceTimer m_stopwatch;
    // Cursors (shared resources: not destroyed)
    HCURSOR m_hPasteCursor;
    HCURSOR m_hNoDropCursor;
    // Selected elements counted: those in the tree and in the branches the control detached, never
    // fewer than the selected elements in the tree; and the caret while it is known.
    int m_nSelectedCount;
    QNTreeElement* m_pCaret;
    bool m_bCaretKnown;
    // The selection record and its room
    TLCNINFO m_selection;
    std::vector<QNTreeElement*> m_selectionItems;
    bool m_bSelectionDraggable;
    // Host answers
    int m_bAllowOrderChange;
    int m_bAllowStateChange;
    tagsTLCNBaseMessageData m_lastMessageData;
    // Error history, entry 0 newest
    HRESULT m_aErrors[10];

    // Row index of the tree mode, and whether it must be rebuilt before use
    qnlibs::treelist::RowIndex m_rows;
    // The run of rows measured and not yet in the index (kept for its room).
    std::vector<std::pair<int, QNTreeElement*>> m_measuredRun;
    bool m_bRowsStale;
    // The height of every row while they all follow the font rule (tree mode, no measured
    // heights); -1 while rows are measured one by one. Set when the index is rebuilt, which every
    // change of what it depends on asks for.
    int m_nUniformRowHeight;
    // Advance widths of the item font's characters, for text extents; filled on first use
    int m_aCharWidths[256];
    bool m_bCharWidthsValid;
    // Header (window 1005)
    std::unique_ptr<CHeadCtrlEx> m_pHeader;
    // Set when an icon label reaches below the laid-out content
    int m_bLabelOverflow;
    // Frame pictures: normal 0, pressed 1; loaded from their paths once, or given by SetFrameDIB
    std::unique_ptr<CQN_DIB> m_pFrame[2];
    bool m_bFrameLoaded[2];
    // A frame picture that did not load stands as its substitute's colour over the whole frame; its
    // picture is only a small solid piece for the faders (FrameSubstitute).
    bool m_bFrameSubstitute[2];
    // Scroll faders: vertical 0 (id 1006), horizontal 1 (1007)
    std::unique_ptr<CQN_Fader> m_pFader[2];
    // Embedded scroll bars with QNTV_DYNAMIC_WINCONTROLS: vertical 0 (id 1003), horizontal 1 (1004)
    std::unique_ptr<CQN_ScrollBar> m_pScrollBar[2];
    // The main frame when a re-layout was last asked for
    RECT m_rcSavedMain;
    // Set while the control moves its own window
    bool m_bMoveGuard;
    bool m_bSizeGuard;
    // Mouse
    bool m_bButtonDown;
    bool m_bLeaveRequested;
    UINT m_uLastKeys;
    POINT m_ptLastMouse;
    QNTreeElement* m_pTooltipElement;
    int m_nTooltipCounter;
    // The label editor open over an element (EditLabel); null while none is. The editor owns itself
    // and leaves here in its closing report (qnldlgEditClosed).
    CQN_LabelDlg* m_pLabelEditor = nullptr;
    // Dragging: the drag left the list (or Shift or Ctrl was held), a drag is possible, the marker
    // on screen (control coordinates), the rubber band and its last drawn rectangle
    bool m_bDragLeft;
    bool m_bDragPossible;
    int m_nMarkerKind;
    RECT m_rcMarker;
    bool m_bBandActive;
    bool m_bBandFirstStep;
    RECT m_rcBand;
    RECT m_rcBandDrawn;
    // Drawn scroll buttons: the hot one (1 none), whether it is held, the repeat count and period
    int m_nHotButton;
    bool m_bScrollButtonHeld;
    int m_nRepeatCount;
    UINT m_uRepeatInterval;
    // Scrolling
    DWORD m_dwLastSmoothTick;
    DWORD m_dwLastWheel;
    int m_nWheelAccumulator;
    int m_nLineReference;
    // Background kept between paints with QNTV_USE_CACHED_BG_LAYER, for the part of the layout area
    // in m_rcBackgroundCache (client coordinates): what could be seen of it when it was drawn
    CBitmap m_backgroundCache;
    RECT m_rcBackgroundCache = {};
    // The size of the last paint pass's buffer
    SIZE m_szPaintBuffer = {};
    // The header's column edges by display position and their keys, taken once per paint
    std::vector<int> m_columnEdges;
    std::vector<LPARAM> m_columnKeys;
    // Cached foreground region
    qnlibs::graphics::detail::CGdiObjectOwner<HRGN> m_foregroundRegion;
    // Running removal watches, innermost first
    CRemovalWatch* m_pRemovalWatches = nullptr;
};
