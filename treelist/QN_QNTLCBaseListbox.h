// CQN_QNTLCBaseListbox: the tree list used the way a host uses a list box. It owns (CreateWinStyle)
// or borrows (AttachView) one CQN_QNTLCView and forwards the list-box-like operations to it; hosts
// work with CQN_QNTLCViewItem objects and override the protected hooks. On top of the view it adds
// list-box selection with Shift and Ctrl, tri-state checking, sorting by header clicks, a host-built
// header menu, and drag and drop between list boxes.
//
// Its own window is an invisible 1 x 1 child beside the tree-list window: it receives the control's
// notifications (m_nQntlcMsgID), its items' messages (m_nViewItemMsgID) and the header menu's
// commands, and gives hosts a window to subclass. Everything visible is the tree-list window, and
// GetSafeHwnd, MoveWindow and SetWindowPos act on that window.
//
// Ownership: the view made by CreateWinStyle, the header menu and its id array, the drop container.
// A view given to AttachView stays the caller's. Items added through the list box send their
// messages to its window.
// Messages handled: m_nQntlcMsgID (1024), m_nViewItemMsgID (1025), WM_MOUSEWHEEL, WM_CREATE,
// WM_SIZE, WM_MOVE, WM_TIMER, WM_DESTROY, WM_ENABLE (the window stays enabled), and WM_COMMAND ids
// m_nMenuMsgStartID to m_nMenuMsgEndID - 1 (header menu).
// Notifications: to CQN_QNTLCBaseListboxListeners (the list box is their accumulator), and
// WM_COMMAND to the message drain (the window's parent unless SetMessageDrain named one):
// LBN_SELCHANGE sent with the tree-list window as lParam, LBN_DBLCLK posted with the list box
// window. The control's key messages go on to the drain as WM_KEYDOWN and WM_KEYUP. QueryDrop and
// DoDrop may delete the list box or destroy its window: the drag then ends there.
// Timers: DRAGOFF_TIMER (drag hover and scrolling, 50 ms), SECOND_CLICK_TIMER (renaming click).
// Thread: the user-interface thread only.
//
// Scale: with selection type 0, no link between selection and check and no smart checking, adding,
// opening and closing all folders, sorting, a Shift range and deleting cost O(n log n) overall.
// Linking selection and check and smart checking count a parent's children per check (O(children)).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>

#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QNTreeListCtrlListener.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QN_QNTLCView.h"

class CMenu;
class CQN_LabelDlg;
class CQN_QNTLCDropContainer;
class CQN_QNTLCViewItem;
struct tagsQNTLCViewInitProperties;

// What a left click on an item does to the selection.
enum TQNTLCListboxSelectionType
{
    eQNTLCListboxSelectList = 0,   // list-box selection: Shift range, Ctrl add and remove
    eQNTLCListboxSelectToggle = 1, // each press toggles the item, the others stay
    eQNTLCListboxSelectNone = 2,   // clicks leave the selection alone (any other value, too)
};

class QNGUI_API CQN_QNTLCBaseListbox : public CWnd,
                                       public CQN_QNTLCBaseListboxListenerAccu,
                                       public CQNTreeListCtrlListener,
                                       public CQNLifeToken
{
    DECLARE_DYNCREATE(CQN_QNTLCBaseListbox)

  public:
    CQN_QNTLCBaseListbox();
    ~CQN_QNTLCBaseListbox() override;
    CQN_QNTLCBaseListbox(const CQN_QNTLCBaseListbox&) = delete;
    CQN_QNTLCBaseListbox& operator=(const CQN_QNTLCBaseListbox&) = delete;

    // Attributes (class-wide)
    static const UINT m_nQntlcMsgID;      // 1024: the control's notifications to the list box window
    static const UINT m_nViewItemMsgID;   // 1025: the items' messages
    static const UINT m_nMenuMsgStartID;  // 1026: first header menu command
    static const UINT m_nMenuMsgEndID;    // 1076: one past the last header menu command
    static const UINT DRAGOFF_TIMER;      // 1
    static const UINT SECOND_CLICK_TIMER; // 2
    // Shared by every list box: while set, drag queries and drops are refused.
    static int m_bSuppressDnD;

    // Overrides: creation and the view
    // 0 (success) or the view's creation error; 1 when no view could be made.
    virtual int CreateWinStyle(CWnd* parent, UINT id, CRect rect, int style, int a, int b);
    // A null view detaches; a null parent means the main window (else the view's control's parent).
    virtual void AttachView(CQN_QNTLCView* view, UINT id, CWnd* parent);
    // 1 without record or view, else the view's result.
    virtual int CreateDefaultQNTLCView(tagsQNTLCViewInitProperties* record);
    bool CreateDefaultQNTLC(tagsQNTLCViewInitProperties* record);
    CQN_QNTLCView* GetView() const { return m_pView; }

    // Overrides: items (the adding operations make the list box window the item's parent first)
    virtual int AddItem(CQN_QNTLCViewItem* item);
    virtual int InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, UINT index);
    virtual int InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, CQN_QNTLCViewItem* before);
    virtual void RemoveItem(CQN_QNTLCViewItem* item, int keep);
    virtual void RemoveItemForSorting(CQN_QNTLCViewItem* item, int keep);
    virtual void DeleteItem(CQN_QNTLCViewItem* item);
    virtual void DeleteAllItems();
    virtual void RemoveAllItems();
    virtual void DeleteSelectedItems();
    virtual void DeleteChildItems(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetItem(int index);
    virtual int GetCount(CQN_QNTLCViewItem* item, int checked, int* total);
    // The control's element count; -1 without one.
    virtual int GetCount();
    virtual CQN_QNTLCViewItem* GetCurSelItem();
    virtual CQN_QNTLCViewItem* GetFirstSelectedItem();
    virtual CQN_QNTLCViewItem* GetNextSelectedItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetFirstItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetLastItem();
    virtual CQN_QNTLCViewItem* GetNextItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetPrevItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetNextSiblingItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetPrevSiblingItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetFirstVisibleItem();
    virtual CQN_QNTLCViewItem* GetNextVisibleItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetPrevVisibleItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* GetParentItem(CQN_QNTLCViewItem* item);
    virtual int HasChildren(CQN_QNTLCViewItem* item);
    virtual int GetIndexOfItem(CQN_QNTLCViewItem* item);
    virtual int GetItemPosition(CQN_QNTLCViewItem* item);
    virtual void RedrawItem(CQN_QNTLCViewItem* item);
    virtual CQN_QNTLCViewItem* SelectNextItem(int up, int extend, int onlyFullscreenSelectable);
    virtual CQN_QNTLCViewItem* SelectNextLine(int up, int extend, int onlyFullscreenSelectable);
    virtual void SetItemInvisible(CQN_QNTLCViewItem* item, int hide, int repaint);
    virtual void SetItemInactive(CQN_QNTLCViewItem* item, int inactive);

    // Overrides: editing
    virtual CQN_LabelDlg* EditLabel(CQN_QNTLCViewItem* item, int column);
    virtual void EditLabelFinished(CQN_QNTLCViewItem* item, const char* text);
    virtual void EditLabelCancelled(CQN_QNTLCViewItem* item);
    virtual int FilterDllMsg(MSG* message);

    // Attributes
    UINT GetCtrlId() const { return m_nCtrlId; }
    CQN_QNTLCViewItem* GetMouseOverItem() const { return m_pMouseOverItem; }
    // Redraws the old and the new mouse-over item.
    void SetMouseOverItem(CQN_QNTLCViewItem* item);
    void SetMessageDrain(CWnd* drain) { m_pMessageDrain = drain; }
    // The drain, or the list box window's parent.
    CWnd* GetMessageDrain() const;

    // Called by the view for each column cell from display position 2 on: a listener may draw it,
    // else the item's DrawColumn does. 1 when a listener drew it.
    virtual int OnDrawColumn(CDC* dc, CRect* rect, UINT column, CQN_QNTLCViewItem* item);

    // Operations: the tree-list window (nothing, 0 or null without view or window)
    HWND GetSafeHwnd() const;
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    CWnd* SetParentOfQNTLC(CWnd* parent);
    int GetWindowRect(RECT* rect) const;
    int ClientToScreen(POINT* point) const;
    int ClientToScreen(RECT* rect) const;
    int ScreenToClient(POINT* point) const;
    int ScreenToClient(RECT* rect) const;

    // Operations: forwarded to the view
    void EnableCheckboxes(TQNTLCViewCheckBoxType type, CImageList* images, int mode, POINT point, int anchor);
    void EnableCheckboxes(int on, CImageList* images, int mode, POINT point, int anchor);
    BOOL CheckboxEnabled() const;
    void EnableParentbuttons(int on, CImageList* images);
    void EnableMultiselection(BOOL enable);
    void SetFont(const LOGFONTA* font);
    void SetHeaderFont(const LOGFONTA* font);
    void GetHeaderControlStrings(std::string* data, std::string* widths, std::string* names,
                                 std::string* properties = nullptr);
    void SetHeaderControlStrings(const char* data, const char* widths, const char* names);
    void SetBigIconSize(int cx, int cy);
    void SetChildIndent(int indent);
    void SetBigIconBorderSize(int border, int lineHeight);
    void SetItemHeight(int height);
    void SetViewMode(int mode);
    TQNTLCViewMode GetViewMode() const;
    void ScrollListV(int down);
    void ScrollListH(int right);
    void ScrollSelectionPagewise(int forward, int extend);
    void SelectListEnd(int toEnd, int extend);
    void MarkDropInterspace(CQN_QNTLCViewItem* before, CQN_QNTLCViewItem* after);
    void MarkDropAim(CQN_QNTLCViewItem* item);
    void CloseSelectedFolders();
    void ExpandItem(CQN_QNTLCViewItem* item, int expand, int recursive);
    void SetColor(DWORD bits, COLORREF color);
    COLORREF GetColor(DWORD bits) const;
    void SetBkColor(COLORREF color);
    void UseBkColor(BOOL use);
    void SetRedraw(int redraw);
    bool WriteHeaderCtrlToIni(CQNIniFileReader* reader, const char* section, const char* prefix);
    bool WriteHeaderCtrlToIni(const char* iniPath, const char* section, const char* prefix);
    bool GetHeaderCtrlFromIni(CQNIniFileReader* reader, const char* section, const char* prefix);
    bool GetHeaderCtrlFromIni(const char* iniPath, const char* section, const char* prefix);
    CQN_QNTLCViewItem* FindItemNamed(const char* name, CQN_QNTLCViewItem* start, int recursive);
    // A point in the control's client coordinates.
    CQN_QNTLCViewItem* GetItemFromPoint(POINT point);
    int GetNumVisibleItems();
    int GetCurSel();
    int GetCheckCount();
    int GetItemRect(CQN_QNTLCViewItem* item, RECT* rect);
    DWORD GetItemFlags(CQN_QNTLCViewItem* item);
    int GetSel(CQN_QNTLCViewItem* item);
    int GetSel(int index);
    int IsExpanded(CQN_QNTLCViewItem* item);
    int GetItemCheck(CQN_QNTLCViewItem* item);
    int IsItemInvisible(CQN_QNTLCViewItem* item);
    int IsItemInactive(CQN_QNTLCViewItem* item);
    RECT GetListRect() const;
    int GetDefaultDrawProperties(tagsQNTLCViewDrawProperties* properties) const;
    int HideHeaderCtrl(int hide);
    bool LeverageWindowsMessagesFromQNTLC();
    POINT GetDefaultTextOffset(int depth, int iconWidth) const;
    POINT GetScrollOffset();
    DWORD GetNameFormat() const;
    void SetNameFormat(DWORD format);
    int IsActivated() const;
    int GetEditLabelColumn() const;
    void SetColumnInterspace(int pixels);

    // Operations: the view's control
    int GetSelCount();
    // The item bound to an element; null for a null element.
    CQN_QNTLCViewItem* GetItem(QNTreeElement* element);
    // Null: every item.
    void InvalidateItemSize(CQN_QNTLCViewItem* item);
    int EnsureVisible(CQN_QNTLCViewItem* item);
    int EnsureVisibleEx(CQN_QNTLCViewItem* item, int smooth);
    // Scrolls as EnsureVisible does.
    int EnsureFirstVisible(CQN_QNTLCViewItem* item);
    int SelectSetFirstVisible(CQN_QNTLCViewItem* item);
    int EnableItemTooltips(int enable, int delay);
    CHeadCtrlBase* GetHeaderCtrl();
    SIZE GetWholeTreeDimension();
    void TreeRectToCompleteRect(RECT* rect);

    // --- selection, check boxes and keys ---
    virtual int SelectItem(CQN_QNTLCViewItem* item, int select, int extend);
    virtual void SelectAll(int select);
    virtual void SetItemCheck(CQN_QNTLCViewItem* item, int check, int withChildren);
    virtual int EatKey(UINT vkey, UINT repeat, UINT flags, int extend);
    int SetSel(int index, int select, int extend);
    // With the link on, every selection change sets check boxes and every check-box click selects;
    // checks of parents count their children (O(children) per check).
    void LinkSelectionAndCheck(int on);
    void SetActivated(int activated);
    void SetSelectionType(TQNTLCListboxSelectionType type) { m_eSelectionType = type; }
    TQNTLCListboxSelectionType GetSelectionType() const { return m_eSelectionType; }
    // Checking an item checks its ancestors and marks parents with unchecked children mixed; each
    // check counts the children of the item and of every ancestor (O(children) per level).
    void EnableSmartChecking(int on) { m_bSmartChecking = on; }

  protected:
    virtual int SelectQntlcViewItem(CQN_QNTLCViewItem* item, int select, int extend);
    virtual int SelectQntlcViewSingleItem(CQN_QNTLCViewItem* item, int select, int extend);
    virtual int SelectQntlcViewItemGroup(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* anchor);
    virtual void CheckItem(CQN_QNTLCViewItem* item, int check, int updateMark);
    virtual BOOL CanCheckItem(CQN_QNTLCViewItem* item);
    virtual void SecondClickOnItem(CQN_QNTLCViewItem* item, POINT screenPoint);
    virtual void OnItemStateChanged(CQN_QNTLCViewItem* item);
    virtual void OnRButtonDown(const CPoint* point, CQN_QNTLCViewItem* item);
    virtual void OnLButtonUp(CPoint* point, CQN_QNTLCViewItem* item);
    virtual void OnLButtonDown(CPoint* point, CQN_QNTLCViewItem* item);
    virtual void OnLButtonDlbClk(CQN_QNTLCViewItem* item, const CPoint* screenPoint);
    virtual void OnSelchange(CQN_QNTLCViewItem* item);
    virtual void OnQNTLC_Selchange(int reason);
    virtual void OnQNTLC_RButtonDown(TLCNINFO* info);
    virtual void OnQNTLC_LButtonUp(TLCNINFO* info);
    virtual void OnQNTLC_LButtonDblClk(TLCNINFO* info);
    // Each check is reported (CheckItem may be the host's own): both answer whether the caller may go
    // on with the items it holds.
    CQNGoesOn CheckChildItems(CQN_QNTLCViewItem* item, int check);
    CQNGoesOn CheckItemSmart(CQN_QNTLCViewItem* item, int check, int withChildren);
    // SECOND_CLICK_TIMER fired (OnTimer passes it on).
    void OnSecondClickTimer();
    // Every press, right press and double click ends a pending second click.
    void KillSecondClickTimer();
    void StartSecondClickTimer(const CPoint* clientPoint);
    // qnqntlclbSelChange once per selection action, however the change reached the list box.
    void RaiseSelChangeOnce(UINT reason);
    // Every visible item's check box takes its selection state. Each check is the host's to hear: false
    // when it took the list box away.
    CQNGoesOn ChecksFollowSelection();
    // Shift with a current item selects the range to it, else the item alone.
    void SelectRangeTo(CQN_QNTLCViewItem* item);
    // Left and Right in the tree modes: collapse or go to the parent, expand or go to the first child.
    void NavigateTree(bool left, int shift, int extend);

  public:
    // --- sorting and header menu ---
    // The sort criteria is a header column's id (its lParam). Negative: a comes before b in the
    // ascending order (reverse 0, the header's upward mark); reverse 1 turns the order round. Items
    // comparing equal keep their order either way. The default compares the names (_stricoll).
    virtual int CompareItems(CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b, int criteria, int reverse);
    // Nothing when criteria and reverse are the stored ones (and no temporary order stands).
    virtual void SortAllItems(int criteria, int reverse);
    // temporary: the list shows that order, while expansions and header clicks keep to the stored one.
    virtual void SortAllItemsEx(int criteria, int reverse, int temporary);
    // Opens or closes every folder, then sorts once.
    void OpenOrCloseAllFolders(int open, CQN_QNTLCViewItem* item);
    // The sort mark (2 upward, 1 downward, 0 none) of the column with that id; c as the view's
    // SetHeaderItemState takes it for the other columns.
    void SetHeaderItemStateIdx(int columnId, int state, int c);
    // The first item, in list order, whose name is not less than the text (without case).
    CQN_QNTLCViewItem* GetInsertionItem(const char* name);
    // The sibling under parent before which item belongs in the current order; null for the end.
    CQN_QNTLCViewItem* GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent);
    CQN_QNTLCViewItem* GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, int criteria);
    // Shows the host's header menu (CreateHeaderCtrlMenu) at a screen point; its commands come back
    // to OnMenuItem.
    void InvokeHeaderCtrlMenu(POINT* screenPoint);
    // The header column above a point of the control's client area (any height).
    BOOL GetClickedColumn(CPoint point, long& columnId, CRect& rect);
    // Whether a column with that id shows, in the column view modes.
    BOOL ColumnVisible(int columnId);
    int GetSortOrient() const { return m_bSortReverse; }
    int IsSortedReverse() const { return m_bSortReverse; }
    int GetSortCriteria() const { return m_nSortCriteria; }
    int GetSortedColumn() const { return m_nSortCriteria; }

  protected:
    virtual void InternSort(CQN_QNTLCViewItem* parent);
    // A header menu command: the host's id of the item shows its column (appended, 100 pixels wide,
    // titled with the item's text) or hides it; columns 0 and 1 always stay.
    virtual void OnMenuItem(UINT id);
    // 1 when a listener or the header menu took the click.
    virtual int OnRButtonUp(CPoint screenPoint);
    virtual void OnExpand(CQN_QNTLCViewItem* item);
    virtual void OnStartSorting();
    virtual void OnEndSorting();
    virtual void OnQNTLC_HeadClicked(NMHDR* header);
    // A popup menu made with new, or null for none: the list box deletes it. Its command items are
    // renumbered from m_nMenuMsgStartID while shown; items whose id is a shown column's are checked.
    virtual CMenu* CreateHeaderCtrlMenu();
    virtual void OnHeaderItemClicked(NMHEADER* header);
    CQN_QNTLCViewItem* GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, int criteria,
                                        CQN_QNTLCViewItem* start, long count);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Deletes the header menu and its id array (the destructor's job as well).
    void FreeHeaderMenu();

  private:
    // Sorts a folder's children (null: the top level) and those of its expanded descendants.
    // The selection it restores is reported: answers whether the caller may go on.
    CQNGoesOn SortBranch(CQN_QNTLCViewItem* parent);
    // Taken before the list box tells its host anything: a handler may delete items, the list box or
    // its dialog. Afterwards the list box goes on only while it and its window are there, and uses
    // the items it held across the call only while the view removed none meanwhile.
    class CHostWatch
    {
      public:
        explicit CHostWatch(CQN_QNTLCBaseListbox& listbox);
        // The Watch's questions, and whether the view removed no item meanwhile.
        [[nodiscard]] bool ObjectLives() const;
        [[nodiscard]] bool GoesOn() const;
        [[nodiscard]] bool ItemsStay() const;

      private:
        CQNLifeToken::Watch m_life;
        CQN_QNTLCBaseListbox& m_listbox;
        unsigned m_nRemovals;
    };
    // The item at a point of the view's client area (null for none). The hit measures rows of
    // variable height, which asks the host: false when it took the list box away; the item is null
    // when it deleted items meanwhile.
    CQNGoesOn ItemAt(POINT client, CQN_QNTLCViewItem*& item);
    // After a drag call into the host (QueryDrop, DoDrop): drops the caller's reference to the
    // container and answers whether the caller may go on.
    CQNGoesOn ReleaseAfterHost(CQN_QNTLCDropContainer* container, const CHostWatch& watch);

  public:
    // --- drag and drop ---
    // The receiving list box's reactions; hosts call them.
    virtual int OnQueryDrop(CQN_QNTLCDropContainer* container);
    virtual int OnDoDrop(CQN_QNTLCDropContainer* container);
    // The window under a screen point (the deepest child there); null over no window.
    static HWND FindTarget(CPoint screenPoint);
    CQN_QNTLCDropContainer* GetDropContainer() const { return m_pDropContainer; }

  protected:
    virtual void OnTimer(UINT_PTR id);
    // A cursor resource id, or 0 for none.
    virtual int QueryDrop(CQN_QNTLCDropContainer* container);
    virtual int DoDrop(CQN_QNTLCDropContainer* container);
    virtual int OnQNTLC_QueryDrop(TLCNINFO* info);
    virtual void OnQNTLC_DoDrop(TLCNINFO* info);
    virtual void OnQNTLC_LButtonDown(TLCNINFO* info);
    virtual CQN_QNTLCDropContainer* MakeDropContainer(TLCNINFO* info);
    virtual void ReleaseDropContainer();
    // Before a deletion: every dragged item for which doomed answers true leaves the container, in
    // one pass over it.
    void RemoveDoomedFromDropContainer(const std::function<bool(CQN_QNTLCViewItem*)>& doomed);
    // The destructor's last step: a container still held is deleted, not released.
    void DeleteDropContainer();
    // DRAGOFF_TIMER fired: open the folder the pointer rests on, or scroll while it is near the list.
    // Both ask the host (the expansion's reports, rows measured): false when it took the list box away.
    CQNGoesOn OnDragOffTimer();
    void StopDragOffTimer();

  protected:
    // --- end of the blocks ---

    // Overrides: notification routing and hooks
    // The control's notification code and argument; -1 without view and for codes it does not know.
    virtual LRESULT OnQNTLC_Msg(WPARAM code, LPARAM argument);
    // Hosts override it to receive their items' messages.
    virtual LRESULT OnViewItemMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    virtual void OnDestroy();
    virtual void OnEnable(BOOL enable);
    virtual void OnSize();
    virtual void OnCollapse(CQN_QNTLCViewItem* item);
    virtual LRESULT OnDrawItem(CDC* dc, const CRect& rect, UINT state, CQN_QNTLCViewItem* item);
    virtual void OnItemTooltip(CQN_QNTLCViewItem* item);
    // A screen point.
    virtual void OnMouseMove(POINT* point);
    virtual void OnKeyboard(tagKeyData* key);
    virtual void OnQNTLC_SetFocus(int focus);
    virtual LRESULT OnMeasureItem(MEASUREITEMSTRUCT* measure);
    virtual BOOL OnCreateBaseListbox(CREATESTRUCT* create);
    virtual void OnPrePaint();
    virtual void OnPostPaint();
    virtual void OnClipForeground(CRgn* region);
    virtual void OnEntryRemoved(TLCNINFO* info);
    virtual void OnRemoveEntry(TLCNINFO* info);
    virtual int OnQNTLC_DrawFG(tagDRAWSTRUCT* draw);
    virtual int OnQNTLC_DrawBG(tagDRAWSTRUCT* draw);
    virtual void OnQNTLC_DrawGrounding(tagDRAWSTRUCT* draw);
    virtual void OnQNTLC_Keyboard(tagKeyData* key);
    virtual int OnQNTLC_CanExpand(QNTreeElement* element);
    virtual void OnQNTLC_Expand(TLCNINFO* info);
    virtual void OnQNTLC_Collapse(TLCNINFO* info);
    virtual void OnQNTLC_RemoveEntry(TLCNINFO* info);
    virtual void OnQNTLC_EntryRemoved(TLCNINFO* info);

    // Overrides: the control's listener callbacks (after LeverageWindowsMessagesFromQNTLC)
    long qnqntlcQueryDrop(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcDoDrop(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcLButtonDown(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcRButtonDown(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcLButtonUp(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcRButtonUp(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcLButtonDblClk(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcCollapse(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcExpand(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcSelChange(CQN_Sender* sender, long reason) override;
    void qnqntlcEntryRemoved(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcRemove(CQN_Sender* sender, TLCNINFO* info) override;
    void qnqntlcDrawBG(CQN_Sender* sender, tagDRAWSTRUCT& draw) override;
    void qnqntlcDrawFG(CQN_Sender* sender, tagDRAWSTRUCT& draw) override;
    long qnqntlcMouseMove(CQN_Sender* sender, POINT* point) override;
    long qnqntlcCanExpand(CQN_Sender* sender, QNTreeElement* element) override;
    void qnqntlcKeyboard(CQN_Sender* sender, tagKeyData& key) override;
    void qnqntlcResize(CQN_Sender* sender) override;
    long qnqntlcMeasureItem(CQN_Sender* sender, MEASUREITEMSTRUCT& measure) override;
    void qnqntlcSetFocus(CQN_Sender* sender, long focus) override;
    void qnqntlcEditLabel(CQN_Sender* sender, TLCNINFO& info) override;
    void qnqntlcHeadClicked(CQN_Sender* sender, NMHDR* header) override;
    void qnqntlcItemForToolTip(CQN_Sender* sender, QNTreeElement* element) override;
    void qnqntlcPrePaint(CQN_Sender* sender) override;
    void qnqntlcPostPaint(CQN_Sender* sender) override;
    void qnqntlcClipForeground(CQN_Sender* sender, CRgn& region) override;
    void qnqntlcDrawGrounding(CQN_Sender* sender, tagDRAWSTRUCT& draw) override;
    void qnqntlcEditLabelCancel(CQN_Sender* sender, TLCNINFO* info) override;

    // Implementation
    // The sender record of the list box's callbacks: the list box and its window's control id.
    CQN_Sender MakeSender() const;
    // WM_COMMAND with the control id and a list-box notification code to the message drain.
    void SendSelChange();
    void PostDblClk();
    // The view's control, or null.
    CQNTreeListBaseV1_19* Control() const;
    // The list box window itself (GetSafeHwnd answers the tree-list window).
    HWND GetListboxHwnd() const { return m_hWnd; }

    // The window messages reach the hooks through these entries: several hooks share CWnd handler
    // names with other signatures.
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnableMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQntlcMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnViewItemMessageEntry(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CQN_QNTLCView* m_pView;
    UINT m_nCtrlId;
    CQN_QNTLCView* m_pOwnedView;
    CMenu* m_pHeaderMenu;
    UINT* m_pHeaderMenuIds;
    int m_nHeaderMenuIds;
    POINT m_ptHeaderMenu;
    CQN_QNTLCDropContainer* m_pDropContainer;
    RECT m_rcDragStart;
    UINT_PTR m_nDragOffTimer;
    HCURSOR m_hDropCursor;
    int m_nDropCursorId;
    CQN_QNTLCViewItem* m_pHoverItem;
    int m_nHoverTicks;
    int m_bLinkSelectionAndCheck;
    int m_bButtonDownHandled;
    int m_bSmartChecking;
    int m_bSelChangeNotified;
    UINT_PTR m_nSecondClickTimer;
    POINT m_ptSecondClick;
    CQN_QNTLCViewItem* m_pMouseOverItem;
    TQNTLCListboxSelectionType m_eSelectionType;
    int m_nSortCriteria;
    int m_bSortReverse;
    int m_bTemporarySort;
    int m_bOpenOrCloseAllRunning;
    int m_bDragRunning;
    CWnd* m_pMessageDrain;
};
