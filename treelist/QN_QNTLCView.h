// CQN_QNTLCView: the facade through which hosts use a tree-list control without seeing the engine.
// A plain object (no window of its own): it creates one control (CreateTreeListCtrl) and keeps it
// only through CQNTreeListBaseV1_19, takes the control's geometry from a private-profile INI
// section (Create) or from one rectangle (CreateWinStyle), colours and fonts it, maps its nine view
// modes onto the control's style words, supplies the background pictures the control asks for,
// keeps the header's columns as four strings that can be stored in INI files, and binds tree
// elements to host-side row objects (CQN_QNTLCViewItem) which it draws itself.
//
// Ownership: the control (released with DestroyTreeListCtrl by Destroy), the item font, the
// background pictures and their drawing options, and the check-box and parent-button icons. The
// parent window, the attached list box, the frame pictures and the water mark are borrowed.
// Messages: none of its own; the list box (or a host) forwards the control's notifications to
// OnSize, OnDrawBG, OnDrawItem and OnMeasureItem.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>

#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QNTreeListBase.h"

class CQN_DIB;
class CQN_DIBBase;
class CQN_LabelDlg;
class CQN_QNTLCBaseListbox;
class CQN_QNTLCViewItem;
class CQNIniFileReader;
class CQNTreeListCtrlListener;
class CImageList;
struct tagsQNGUIGenericOptions;
struct tagsQNSBInitProperties;

// The nine view modes (SetViewMode).
enum TQNTLCViewMode
{
    eQNTLCViewList = 0,               // tree rows
    eQNTLCViewListVariable = 1,       // tree rows of variable height
    eQNTLCViewColumns = 2,            // tree rows with header columns
    eQNTLCViewColumnsVariable = 3,    // the same, rows of variable height
    eQNTLCViewBigIcons = 4,           // big-icon cells
    eQNTLCViewSmallIcons = 5,         // small-icon cells in columns
    eQNTLCViewBigIconsSmooth = 6,     // big-icon cells, scrolled sideways
    eQNTLCViewGroups = 7,             // groups of big-icon cells
    eQNTLCViewGroupsVariable = 8,     // the same, rows of variable height
    eQNTLCViewModeCount = 9
};

// Creation results of Create and CreateWinStyle (and CreateDefaultQNTLCView).
enum TQNTLCViewError
{
    eQNTLCViewOK = 0,
    eQNTLCViewNoControl = 1,  // missing arguments, or no control of this library's version
    eQNTLCViewMissingKey = 2, // "MainFrame" or "TreeListFrame" is missing
};

// GetDrawSpacer indices.
enum TQNTLCViewDrawSpacer
{
    eQNTLCSpacerCheckBox = 0, // gap after a check box
    eQNTLCSpacerIcon = 1,     // gap after an icon
    eQNTLCSpacerLine = 2,     // text line height, also the item height given to the control
    eQNTLCSpacerCount = 3
};

// Which items show check boxes.
enum TQNTLCViewCheckBoxType
{
    eQNTLCNoCheckBoxes = 0,
    eQNTLCCheckBoxes = 1,          // every item whose HasCheckbox answers non-zero
    eQNTLCCheckBoxesOnHover = 2,   // likewise, but in modes 4, 6 and 7 only for the mouse-over,
                                   // checked or indeterminate item
};

// Check-box anchor codes: the point of a row or cell rectangle a check box is placed against.
enum TQNTLCOrientation
{
    eQNTLCAnchorLeftTop = 0,
    eQNTLCAnchorLeftCentre = 1,
    eQNTLCAnchorLeftBottom = 2,
    eQNTLCAnchorRightTop = 3,
    eQNTLCAnchorRightCentre = 4,
    eQNTLCAnchorRightBottom = 5,
    eQNTLCAnchorCentre = 6,
};

// Bits of tagsQNTLCViewInitProperties::options: which blocks CreateDefaultQNTLCView applies.
constexpr DWORD QNTLCV_OPT_STYLE = 0x1;
constexpr DWORD QNTLCV_OPT_COLORS = 0x2;
constexpr DWORD QNTLCV_OPT_FONT = 0x4;
constexpr DWORD QNTLCV_OPT_BACKGROUND = 0x8;
constexpr DWORD QNTLCV_OPT_PARENTBUTTONS = 0x10;
constexpr DWORD QNTLCV_OPT_RECTS = 0x20;
constexpr DWORD QNTLCV_OPT_MINSIZE = 0x40;
constexpr DWORD QNTLCV_OPT_HEADERSKIN = 0x80;
constexpr DWORD QNTLCV_OPT_HEADERCOLORS = 0x100;
constexpr DWORD QNTLCV_OPT_HEADERFONT = 0x200;
constexpr DWORD QNTLCV_OPT_EXSTYLE = 0x400;
constexpr DWORD QNTLCV_OPT_SCROLLBARS = 0x800;
constexpr DWORD QNTLCV_OPT_FADERFLAGS = 0x1000;
constexpr DWORD QNTLCV_OPT_ROUNDCORNERS = 0x2000;
constexpr DWORD QNTLCV_OPT_BIGICONSIZE = 0x4000;
constexpr DWORD QNTLCV_OPT_ITEMHEIGHT = 0x8000;
constexpr DWORD QNTLCV_OPT_INDENT = 0x10000;

// Colour bits of GetColor and SetColor.
constexpr DWORD QNTLCV_COLOR_TEXT = 0x1;
constexpr DWORD QNTLCV_COLOR_BKG = 0x2;
constexpr DWORD QNTLCV_COLOR_COMMENT = 0x4;
constexpr DWORD QNTLCV_COLOR_SELBKG = 0x8;
constexpr DWORD QNTLCV_COLOR_SELTEXT = 0x10;
constexpr DWORD QNTLCV_COLOR_SELPASSIVEBKG = 0x20;
constexpr DWORD QNTLCV_COLOR_LINES = 0x40;
constexpr DWORD QNTLCV_COLOR_FRAMELIGHT = 0x80;
constexpr DWORD QNTLCV_COLOR_FRAMEDARK = 0x100;
constexpr DWORD QNTLCV_COLOR_BIGICONLABELBKG = 0x200;
constexpr DWORD QNTLCV_COLOR_FOCUS = 0x400;
constexpr DWORD QNTLCV_COLOR_ALTTEXT = 0x800;
constexpr DWORD QNTLCV_COLOR_ALTBKG = 0x1000;
constexpr DWORD QNTLCV_COLOR_INACTIVETEXT = 0x2000;
constexpr DWORD QNTLCV_COLOR_SEPARATOR = 0x4000;

// PointInRect area codes (the layout part numbers of the control).
constexpr int QNTLCV_AREA_NONE = 0;
constexpr int QNTLCV_AREA_MAINFRAME = 2;
constexpr int QNTLCV_AREA_VFADER = 4;
constexpr int QNTLCV_AREA_HFADER = 5;
constexpr int QNTLCV_AREA_HEADER = 6;
constexpr int QNTLCV_AREA_BTNUP = 7;
constexpr int QNTLCV_AREA_BTNDOWN = 8;
constexpr int QNTLCV_AREA_BTNLEFT = 9;
constexpr int QNTLCV_AREA_BTNRIGHT = 16;

// The init record of CreateDefaultQNTLCView; the options word says which blocks apply. Pictures and
// records are borrowed for the call only. Colours of -1 keep the current colour; all-zero
// rectangles keep the current rectangle.
struct tagsQNTLCViewInitProperties
{
    DWORD options = 0;
    // QNTLCV_OPT_STYLE
    DWORD styleAdd = 0;
    DWORD styleRemove = 0;
    // QNTLCV_OPT_COLORS: text, background, comment, selection background, selected text, passive
    // selection background, alternate-row text, alternate-row background, lines, light edge, dark
    // edge, big-icon label background, focus rectangle, inactive text, column separator.
    COLORREF colors[15] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                           0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                           0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    // QNTLCV_OPT_FONT
    LOGFONTA font = {};
    // QNTLCV_OPT_BACKGROUND
    CQN_DIB* background[3] = {nullptr, nullptr, nullptr};
    RECT backgroundPlacement = {0, 0, 0, 0};
    tagsQNGUIGenericOptions* backgroundOptions = nullptr;
    // QNTLCV_OPT_PARENTBUTTONS
    CQN_DIB* parentButtons = nullptr;
    RECT collapsedPlacement = {0, 0, 0, 0};
    RECT expandedPlacement = {0, 0, 0, 0};
    // QNTLCV_OPT_RECTS: relative to the control window's top-left corner.
    RECT mainFrame = {0, 0, 0, 0};
    RECT treeListFrame = {0, 0, 0, 0};
    RECT header = {0, 0, 0, 0};
    RECT vertFader = {0, 0, 0, 0};
    RECT btnUp = {0, 0, 0, 0};
    RECT btnDown = {0, 0, 0, 0};
    RECT horiFader = {0, 0, 0, 0};
    RECT btnLeft = {0, 0, 0, 0};
    RECT btnRight = {0, 0, 0, 0};
    RECT foreground = {0, 0, 0, 0};
    // QNTLCV_OPT_MINSIZE
    int minMainWidth = 0;
    int minMainHeight = 0;
    // QNTLCV_OPT_HEADERSKIN
    CQN_DIB* headerPicture = nullptr;
    RECT headerPlacement = {0, 0, 0, 0};
    RECT headerBorders = {0, 0, 0, 0}; // left: left corner width, right: right corner width
    DWORD headerTextFormat = 0;
    int headerStates = 0;
    int headerHotState = -1;     // negative keeps the header's own
    int headerPressedState = -1; // negative keeps the header's own
    // QNTLCV_OPT_HEADERCOLORS
    COLORREF headerTextColor = 0xFFFFFFFF;
    COLORREF headerDividerColor = 0xFFFFFFFF;
    // QNTLCV_OPT_HEADERFONT
    LOGFONTA headerFont = {};
    // QNTLCV_OPT_EXSTYLE
    DWORD exStyleAdd = 0;
    DWORD exStyleRemove = 0;
    // QNTLCV_OPT_SCROLLBARS: null skips a bar.
    tagsQNSBInitProperties* horzScrollBar = nullptr;
    tagsQNSBInitProperties* vertScrollBar = nullptr;
    // QNTLCV_OPT_FADERFLAGS: (first, second) pairs for SetScrollButtonFlags: horizontal extended,
    // horizontal, vertical extended, vertical.
    DWORD faderFlags[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // QNTLCV_OPT_ROUNDCORNERS
    SIZE foregroundCorners = {0, 0};
    // QNTLCV_OPT_BIGICONSIZE
    int bigIconWidth = 0;
    int bigIconHeight = 0;
    // QNTLCV_OPT_ITEMHEIGHT
    short itemHeight = 0;
    // QNTLCV_OPT_INDENT
    int childIndent = 0;
};

// What GetDefaultDrawProperties hands out.
struct tagsQNTLCViewDrawProperties
{
    LOGFONTA font;
    DWORD nameFormat;
};

namespace qnlibs::treelist::view
{
class CAlphaFill;
}

class QNGUI_API CQN_QNTLCView : public CQNLifeToken
{
  public:
    CQN_QNTLCView();
    CQN_QNTLCView(const CQN_QNTLCView&) = delete;
    CQN_QNTLCView& operator=(const CQN_QNTLCView&) = delete;

    // Overrides (slot order fixed: hosts derive from the view)
    virtual ~CQN_QNTLCView();
    virtual int Destroy();
    virtual CQN_LabelDlg* EditLabel(CQN_QNTLCViewItem* item, int column);
    virtual int FilterDllMsg(MSG* message);
    virtual CQN_QNTLCViewItem* SelectNextItem(int up, int extend, int onlyFullscreenSelectable);
    virtual CQN_QNTLCViewItem* SelectNextLine(int up, int extend, int onlyFullscreenSelectable);
    virtual void OnSize();
    virtual LRESULT OnMeasureItem(MEASUREITEMSTRUCT* measure);
    virtual LRESULT OnDrawItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item);
    virtual LRESULT OnDrawBG(tagDRAWSTRUCT* draw);
    virtual void AttachListbox(CQN_QNTLCBaseListbox* listbox);
    virtual void DrawColumnSeparators(CDC* dc, const RECT& rect);
    virtual DWORD GetQnTlcFlags();
    virtual DWORD GetQnTlcExtendedFlags();
    virtual void OnDrawListItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item, int withColumns);
    virtual void OnDrawBigIconItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item);
    virtual void OnDrawColumnsViewItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item);
    virtual void DrawListItemName(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item, int withColumns);
    virtual void DrawListItemColumns(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item,
                                     int firstDisplayColumn);
    virtual BOOL GetItemBkgColor(COLORREF& color, CQN_QNTLCViewItem* item, DWORD flags);

    // Attributes
    static const LOGFONTA m_lDefaultFont;
    // String-resource id of the warning shown when the control's version record asks for it.
    static UINT m_nPromptID_DLLWarning;

    // Operations: creation
    TQNTLCViewError Create(CWnd* parent, const char* iniPath, const char* section, CQN_DIB* frame1, CQN_DIB* frame2);
    TQNTLCViewError CreateWinStyle(CWnd* parent, const RECT& rect, int unused1, int unused2, int unused3,
                                   const char* section, const char* iniPath);
    TQNTLCViewError CreateDefaultQNTLCView(tagsQNTLCViewInitProperties* record);
    // A comma list of up to four numbers as left, top, right, bottom; 0 and zeros when the key is
    // missing or empty.
    static int ReadControlValueFromIniFile(const char* iniPath, const char* section, const char* key, RECT* rect);

    // Operations: layout
    // Area code (QNTLCV_AREA_) of a screen point; -1 without a control.
    int PointInRect(POINT screenPoint);
    SIZE SetMinimumMainSize(SIZE size);
    int SetAlign(int orientation);
    RECT GetListRect() const { return m_rcItemArea; }
    RECT GetVFaderRect() const { return m_rcVertFader; }
    RECT GetHeadCtrlRect();
    RECT GetDynamicListRect();

    // Operations: appearance
    void SetColor(DWORD bits, COLORREF color);
    COLORREF GetColor(DWORD bits) const;
    void SetBkgColor(COLORREF color);
    COLORREF GetBkgColor() const { return m_crBkg; }
    void SetTextColor(COLORREF color) { m_crText = color; }
    COLORREF GetTextColor() const { return m_crText; }
    void UseBkgColor(BOOL use);
    void SetFont(const LOGFONTA* font);
    int GetFont(LOGFONTA* font) const;
    void SetHeaderFont(const LOGFONTA* font);
    void GetLayoutProperties(tagQNTLC_Layout* layout, int own);
    bool SetDIB(DWORD which, CQN_DIBBase* picture, const RECT* placement, const tagsQNGUIGenericOptions* options);
    void SetWaterMark(CQN_DIB* picture, CQN_DIB* alphaMask, int orientation);
    void SetForegroundRoundCorners(const SIZE* corners);
    void GetForegroundRoundCorners(SIZE* corners);
    void SetNameFormat(DWORD format) { m_dwNameFormat = format; }
    DWORD GetNameFormat() const { return m_dwNameFormat; }
    void GetDefaultDrawProperties(tagsQNTLCViewDrawProperties* properties) const;
    void SetChildIndent(int indent);
    int GetChildIndent() const { return m_nChildIndent; }
    void SetListIndent(int indent);
    int GetListIndent() const { return m_nListIndent; }
    void SetItemHeight(int height);
    void SetActivated(int activated) { m_nActivated = activated; }
    int IsActivated() const { return m_nActivated; }
    void SetRedraw(int redraw) { m_nRedraw = redraw; }
    int GetRedraw() const { return m_nRedraw; }
    int GetDrawSpacer(int index) const;
    int GetFontHeight() const { return m_nFontHeight; }
    int GetEditLabelColumn() const { return m_nEditLabelColumn; }
    void SetColumnInterspace(int pixels) { m_nColumnInterspace = pixels; }
    POINT GetDefaultTextOffset(int depth, int iconWidth) const;

    // Operations: modes and control access
    void SetViewMode(int mode);
    TQNTLCViewMode GetViewMode() const { return m_eViewMode; }
    void EnableMultiselection(BOOL enable);
    BOOL GetMultiselectionEnabled() const { return (m_dwStyle & QNTV_MULTIPLE_SELECTION) != 0; }
    bool LeverageWindowsMessagesFromQNTLC();
    CWnd* SetParentOfQNTLC(CWnd* parent);
    int RegisterNotifyMessage(int message, CWnd* target);
    // The bar is the control's own; making it anew tells its listeners, which may be the host's.
    bool InitDynamicWinControl(int which, tagsQNSBInitProperties* record);
    CQN_ScrollBar* GetDynamicWinControl(int which);
    CQN_QNTLCBaseListbox* GetListbox() const { return m_pListbox; }
    CQNTreeListBaseV1_19* GetTreeListCtrl() const { return m_pTLC; }
    // Rises with every removal of items the view makes: code that holds items across a host's
    // notification compares it before it uses them again.
    unsigned GetRemovalCount() const { return m_nRemovals; }
    void SetItemNameBufferSize(int length);
    int EnableItemTooltips(int enable, int delay);
    int GetCount();
    int GetSelCount();
    int GetWholeTreeGeometryRevision();
    SIZE GetWholeTreeDimension();
    POINT GetScrollOffset();
    void TreeRectToCompleteRect(RECT* rect);
    tagsTLCNBaseMessageData* GetLastMessageData();
    CHeadCtrlBase* GetHeaderCtrl();
    int HideHeaderCtrl(int hide);
    HWND GetSafeHwnd() const;
    CWnd* GetCWnd() const { return m_pTLC; }
    operator CWnd*() const { return m_pTLC; }
    BOOL IsWindowVisible() const;
    int GetWindowRect(RECT* rect) const;
    int ClientToScreen(POINT* point) const;
    int ClientToScreen(RECT* rect) const;
    int ScreenToClient(POINT* point) const;
    int ScreenToClient(RECT* rect) const;
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);

    // Operations: header state (columns kept as four strings, see the .cpp of the header)
    void GetHeaderControlStrings(std::string* data, std::string* widths, std::string* names,
                                 std::string* properties = nullptr);
    void SetHeaderControlStrings(const char* data, const char* widths, const char* names);
    void SetHeaderControlStrings(const char* data, const char* widths, const char* names, const char* properties);
    bool GetHeaderCtrlFromIni(CQNIniFileReader* reader, const char* section, const char* prefix);
    bool GetHeaderCtrlFromIni(const char* iniPath, const char* section, const char* prefix);
    bool WriteHeaderCtrlToIni(CQNIniFileReader* reader, const char* section, const char* prefix);
    bool WriteHeaderCtrlToIni(const char* iniPath, const char* section, const char* prefix);
    int InsertHeaderCtrlItem(int index, HD_ITEMA* item);
    int DeleteHeaderCtrlItem(int index);
    int GetHeaderCtrlItem(int index, HD_ITEMA* item);
    int SetHeaderCtrlItem(int index, HD_ITEMA* item);
    int GetNumOfHeaderCtrlItems();
    int GetHeaderItemRect(int index, RECT* rect);
    void SetHeaderItemState(int index, UINT state, int stateForAll);
    static bool BreakStringIntoLongArray(long* out, int count, const char* text);

    // ---- item operations and drawing (built with the view's items; declarations only here) ----
    // Every operation that takes an item works on the item's element and does nothing (answering 0,
    // -1 or null as listed) for a null item, an item without element or a view without control.
    // Repaints after item operations are invalidations of the item area, none while redraw is off;
    // no item operation paints at once or forces a layout.

    // Operations: inserting and removing items. Binding, insertion before or after a known item and
    // removal cost O(log n) each.
    // At the end of the top level; 1 when the item's element was created or linked.
    int AddItem(CQN_QNTLCViewItem* item);
    // Just before the before item among the parent's children (no before item: last; no parent: the
    // top level). An item kept by RemoveItem is linked again; one still in the tree is refused (0).
    int InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, CQN_QNTLCViewItem* before);
    // First for index 0, else after the element index - 1 pre-order steps from the first one, which
    // must be a child of the parent (of the top level without parent): 0 otherwise. O(index).
    int InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, UINT index);
    // keep 0: the element goes with its subtree, and every item bound in it loses its element (the
    // item objects stay the host's). Otherwise the element is unlinked and kept in the item for
    // InsertItem; silent sends no removal report and requests no repaint.
    void RemoveItem(CQN_QNTLCViewItem* item, int keep, int silent);
    // The deleting operations delete the items they take through the virtual destructor, children
    // first: allocate items one by one with new.
    void DeleteItem(CQN_QNTLCViewItem* item);
    void DeleteChildItems(CQN_QNTLCViewItem* item);
    // Each selected branch once, in display order; what followed the last one is selected after.
    void DeleteSelectedItems();
    void DeleteAllItems();
    // DeleteAllItems for the library's callers: the removal is reported, and the answer is false when
    // the host took the view away there.
    CQNGoesOn DeleteEveryItem();
    // Every item loses its element; the item objects stay the host's.
    void RemoveAllItems();

    // Operations: walking and finding. Pre-order is the order of all elements, shown or not.
    // GetItem(index), GetItemPosition, GetIndexOfItem, GetSel(index), SetSel, GetCurSel and
    // InsertItem(item, parent, index) walk pre-order from the first element and cost O(index):
    // loop over items with GetNextItem instead.
    CQN_QNTLCViewItem* GetItem(int index);
    // The item bound to an element (its user value); null for a null element.
    CQN_QNTLCViewItem* GetItem(QNTreeElement* element);
    // The item's first child; the first top-level item for null.
    CQN_QNTLCViewItem* GetFirstItem(CQN_QNTLCViewItem* item);
    // The last item in display order.
    CQN_QNTLCViewItem* GetLastItem();
    CQN_QNTLCViewItem* GetNextItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetPrevItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetParentItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetNextSiblingItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetPrevSiblingItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetFirstVisibleItem();
    CQN_QNTLCViewItem* GetNextVisibleItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetPrevVisibleItem(CQN_QNTLCViewItem* item);
    CQN_QNTLCViewItem* GetFirstSelectedItem();
    CQN_QNTLCViewItem* GetNextSelectedItem(CQN_QNTLCViewItem* item);
    // The current element's item; an unselected current element gives way to the first selected.
    CQN_QNTLCViewItem* GetCurSelItem();
    void SetCurSelItem(QNTreeElement* element);
    // The current element's item while it is selected, without looking for another: null otherwise.
    CQN_QNTLCViewItem* GetCurrentSelectedItem();
    // A point in the control's client coordinates.
    CQN_QNTLCViewItem* GetItemFromPoint(POINT point);
    // The first item named exactly so (case-sensitive) among the start item's children (the top
    // level without one); recursive searches a child's subtree before its next sibling.
    CQN_QNTLCViewItem* FindItemNamed(const char* name, CQN_QNTLCViewItem* start, int recursive);
    // Pre-order steps from the first element; 0 when not found.
    int GetItemPosition(CQN_QNTLCViewItem* item);
    // Likewise, comparing items; -1 when not found (the walk ends at an element without item).
    int GetIndexOfItem(CQN_QNTLCViewItem* item);
    // Children with the checked (or, for 0, the unchecked) state; total receives the children.
    int GetCount(CQN_QNTLCViewItem* item, int checked, int* total);
    int GetCheckCount();
    // Rows from the first visible one that fit the tree-list frame, the one crossing its bottom included.
    int GetNumVisibleItems();
    int HasChildren(CQN_QNTLCViewItem* item);
    int IsExpanded(CQN_QNTLCViewItem* item);

    // Operations: states
    DWORD GetItemFlags(CQN_QNTLCViewItem* item);
    int GetSel(CQN_QNTLCViewItem* item);
    int GetSel(int index);
    // The position of GetCurSelItem; -1 without one.
    int GetCurSel();
    int IsItemInvisible(CQN_QNTLCViewItem* item);
    // repaint: only exactly 1 repaints.
    void SetItemInvisible(CQN_QNTLCViewItem* item, int hide, int repaint);
    int IsItemInactive(CQN_QNTLCViewItem* item);
    void SetItemInactive(CQN_QNTLCViewItem* item, int inactive);
    // QNTE_STATE_CHECKED or 0.
    int GetItemCheck(CQN_QNTLCViewItem* item);
    void SetItemCheck(CQN_QNTLCViewItem* item, int checked);
    // QNTE_STATE_INDETERMINATE or 0.
    int GetItemIndeterminate(CQN_QNTLCViewItem* item);
    void SetItemIndeterminate(CQN_QNTLCViewItem* item, int indeterminate);

    // Operations: selection and scrolling. add counts only with QNTV_MULTIPLE_SELECTION. A null item
    // deselects every shown item.
    int SelectItem(CQN_QNTLCViewItem* item, int select, int add);
    // Selects GetItem(index); answers -1.
    int SetSel(int index, int select, int add);
    void SelectAll(int select, int check);
    // The element and its following shown siblings (with QNTV_OWNERDRAW_FG their subtrees as well).
    static void SelectAll(CQNTreeListBaseV1_19* control, QNTreeElement* first, int select, int check);
    // The element, its following siblings and their subtrees, shown or not.
    static void SelectAllRecursive(CQNTreeListBaseV1_19* control, QNTreeElement* element, int select);
    void SelectListEnd(int toEnd, int extend);
    void ScrollSelectionPagewise(int forward, int extend);
    void ScrollListV(int down);
    void ScrollListH(int right);
    int EnsureVisible(CQN_QNTLCViewItem* item);
    int EnsureVisibleEx(CQN_QNTLCViewItem* item, int smooth);
    int SelectSetFirstVisible(CQN_QNTLCViewItem* item);
    void RedrawItem(CQN_QNTLCViewItem* item);
    void InvalidateItemSize(CQN_QNTLCViewItem* item);
    // In the control's client coordinates; 1 or 0.
    int GetItemRect(CQN_QNTLCViewItem* item, RECT* rect);

    // Operations: expansion
    // A null item with recursive set applies to every top-level element.
    void ExpandItem(CQN_QNTLCViewItem* item, int expand, int recursive);
    void OpenOrCloseAllFolders(int open, CQN_QNTLCViewItem* item);
    void CloseSelectedFolders();

    // Operations: check boxes, parent buttons and drop marks
    // The box is image 0's size placed at the point by the anchor code (TQNTLCOrientation); images
    // 0 checked, 1 unchecked, 2 indeterminate. The first call fills all nine modes, later ones only
    // the given mode; fewer than 2 images disable check boxes. A mode outside 0 to 8 changes nothing.
    void EnableCheckboxes(TQNTLCViewCheckBoxType type, CImageList* images, int mode, POINT point, int anchor);
    void EnableCheckboxes(int on, CImageList* images, int mode, POINT point, int anchor);
    BOOL CheckboxEnabled() const { return m_eCheckBoxType != eQNTLCNoCheckBoxes; }
    // A point in the control's client coordinates.
    int ClickOnCheckbox(CQN_QNTLCViewItem* item, POINT point);
    // The current mode's box, relative to its anchor.
    void GetCheckBoxRect(RECT* rect);
    // Images 0 collapsed and 1 expanded; the child indent grows to fit them.
    void EnableParentbuttons(int on, CImageList* images);
    // The two rectangles of the picture (rows counted from its bottom, as bitmaps store them); a
    // rectangle outside the picture is refused like a list of fewer than 2 images.
    void EnableParentbuttons(int on, CQN_DIBBase* picture, const RECT* collapsed, const RECT* expanded);
    void MarkDropInterspace(CQN_QNTLCViewItem* before, CQN_QNTLCViewItem* after);
    // Null empties the list.
    void MarkDropAim(CQN_QNTLCViewItem* item);

    // Operations: drawing parts
    // Tree lines and the expand button of a row; answers the indent width.
    int DrawParentLines(CDC* dc, const RECT& row, CQN_QNTLCViewItem* item, int x);
    // Answers the width used (gap after the box included).
    int DrawCheckBox(CDC* dc, const RECT& rect, int checked, int indeterminate);
    bool ShallItemDrawCheckBox(CQN_QNTLCViewItem* item, DWORD state, int& checked);
    // With QNTVX_HITTEST_MARGINS: unites a rectangle into the drawn area; hands the area to the
    // control for the item (null: empties it); unites a text's measured rectangle.
    void CombineItemArea(const RECT& rect);
    void CombineItemArea(CQN_QNTLCViewItem* item);
    void CombineItemArea(CDC* dc, const char* text, UINT format, const RECT& rect);
    // The big-icon cell, label and icon box from the icon size, the border and the line height.
    void CalcBigIconRects();
    void SetBigIconSize(int cx, int cy);
    // A line height of -666 keeps the current one.
    void SetBigIconBorderSize(int border, int lineHeight);
    // The big-icon box in modes 4 and 6, else the control's small cell.
    RECT GetIconRect();
    SIZE GetCurrentMinExtendForColumns(CQN_QNTLCViewItem* item);
    // Measured with the item font on the control's DC; (0, 0) for no text.
    SIZE GetCurrentMinTextExtend(const char* text, UINT format);
    SIZE GetCurrentMinTextExtend(CQN_QNTLCViewItem* item, UINT format);
    // ---- end of item operations and drawing ----

    // Implementation
  protected:
    // Places the control's parts; false when the host took the view away where a moved part told it.
    CQNGoesOn SetControlRects();
    // The frame pictures cut to the main frame go to the control, which moves its parts to them:
    // false when the host took the view or its control away where a part told it.
    CQNGoesOn GenerateInternDIBs();
    bool DrawBgDIBs(CDC* dc, tagDRAWSTRUCT* draw);
    void DrawPermanentBgDIB(CDC* dc, tagDRAWSTRUCT* draw, CQN_DIBBase* picture);
    bool SaveHeaderControlSizeAndOrder();
    // 0 also when the header's listeners took the view away while the columns were set up.
    int InitHeaderCtrl();
    void RepaintControl();

  private:
    // The header face the view was given (a template's header picture and text rules, or the
    // picture beside its INI file), kept so that a header made later, when a column mode comes,
    // gets it too.
    struct SHeaderFace;
    // Stores the face and gives it to the header there is.
    void KeepHeaderFace(std::unique_ptr<SHeaderFace> face);
    void ApplyHeaderFace();
    // Makes the control at the main frame: false when none of this library's version came, or the
    // host took the view away meanwhile (the new window's parent hears of it).
    CQNGoesOn CreateControl();
    // Destroy: saves the columns, takes every element away (the removal is reported) and releases the
    // control (its parent hears its windows go). False when the host took the view away meanwhile.
    CQNGoesOn ReleaseControl();
    // CreateDefaultQNTLCView with a record: false where the host took the view or its control away.
    CQNGoesOn ApplyInitRecord(const tagsQNTLCViewInitProperties& record);
    // The public operations that reach the host, answering whether the caller may go on: false where
    // the host took the view away (or, for those that work on the control, the control).
    CQNGoesOn ChangeViewMode(int mode);
    CQNGoesOn ChangeParentButtons(int on, CImageList* images);
    CQNGoesOn ChangeParentButtons(int on, CQN_DIBBase* picture, const RECT* collapsed, const RECT* expanded);
    CQNGoesOn ChangeBigIconSize(int cx, int cy);
    CQNGoesOn ChangeHeaderStrings(const char* data, const char* widths, const char* names);
    CQNGoesOn RemoveEveryItem();
    // InitDynamicWinControl; made tells whether the bar was made.
    CQNGoesOn InitBar(int which, tagsQNSBInitProperties* record, bool& made);
    void LoadHeaderPicture(const char* iniPath, const char* section);
    // Growing the control to the record's design size and back is reported to the host.
    CQNGoesOn ApplyRecordRects(const tagsQNTLCViewInitProperties& record);
    static COLORREF CQN_QNTLCView::*ColorOfBit(DWORD bit);
    CQNTreeListCtrlListener* ListboxListener() const;
    // The header tells its listeners of the column inserted or changed: false when they took the view away.
    CQNGoesOn ApplyHeaderColumn(int column, long data, long width, const std::string& name,
                                const std::string& props);
    bool ReadHeaderStrings(const std::function<std::string(const char*)>& read, const char* prefix);
    void RelayoutControl();

  protected:

    // ---- item operations and drawing (protected helpers) ----
    // Taken before a call into the control that may reach the host (a selection, an expansion, a
    // scroll into view that opens folders): the view goes on only while it and its control are there,
    // and uses the elements it held across the call only while no item was removed meanwhile.
    class CHostWatch
    {
      public:
        explicit CHostWatch(const CQN_QNTLCView& view)
            : m_life(view), m_view(view), m_nRemovals(view.m_nRemovals)
        {
        }
        [[nodiscard]] bool GoesOn() const { return m_life.GoesOn() && m_view.m_pTLC; }
        [[nodiscard]] bool ItemsStay() const { return GoesOn() && m_view.m_nRemovals == m_nRemovals; }

      private:
        CQNLifeToken::Watch m_life;
        const CQN_QNTLCView& m_view;
        unsigned m_nRemovals;
    };
    // Inserts an element for the item and binds them; element is null where none was made. Growing the
    // small-icon cells to the item is reported: false when the host took the view away there.
    CQNGoesOn InsertItemIntoQntlc(const char* name, CQN_QNTLCViewItem* item, QNTreeElement* parent,
                                  QNTreeElement* position, QNTreeElement*& element);
    // Pre-order steps over elements.
    QNTreeElement* GetNextItem(QNTreeElement* element);
    QNTreeElement* GetPrevItem(QNTreeElement* element);
    // The last element in display order.
    QNTreeElement* InternGetLastItem();
    // SelectItem for an element: null deselects every shown element. The selection is reported: false
    // when the host took the view away meanwhile; a walk of the caller's ends too where it removed items.
    CQNGoesOn SelectElement(QNTreeElement* element, int select, int add);
    // The editor's rectangle (control client coordinates) and text for a column of an item.
    // False when measuring the row took it or the control away (nothing more is done then).
    [[nodiscard]] bool EditLabelRect(CQN_QNTLCViewItem* item, int column, RECT& rect, CString& text);
    void ResetCheckboxes();
    // Grows the small-icon cells to the item's columns; false when the host took the view away where
    // the control told it of the change.
    [[nodiscard]] CQNGoesOn CheckIconSpacing(CQN_QNTLCViewItem* item);
    // Grows the small-icon cells to every item's columns; the control tells the host of each change,
    // so the walk stops where the host took the view or an item away.
    [[nodiscard]] CQNGoesOn CheckIconSpacing();

  private:
    struct SAlphaFillDeleter
    {
        void operator()(qnlibs::treelist::view::CAlphaFill* fill) const;
    };
    void InvalidateItems(BOOL erase);
    // The current element and drop marks inside a subtree that leaves the tree are forgotten.
    void ForgetElementsIn(QNTreeElement* top);
    void ForgetDropAim(CQN_QNTLCViewItem* item);
    // Before every element goes: the current element, the drop marks and aims.
    void ForgetAllElements();
    // Links the item's kept element again, or inserts a new one (linked tells which came of it); false
    // when the host took the view away where the insertion was reported.
    CQNGoesOn LinkItem(CQN_QNTLCViewItem* item, QNTreeElement* parent, QNTreeElement* position, bool& linked);
    // Deletes the branch's elements and items leaf first; the top too when asked. Each deletion is
    // reported (TLCN_ENTRYREMOVED) while the walk holds the next element: answers false, ending the
    // walk, when a report's handler changed the tree too, after which no element held across it may
    // be used.
    bool DeleteElementBranch(QNTreeElement* top, bool includeTop);
    void ModifyState(CQN_QNTLCViewItem* item, DWORD add, DWORD remove, bool repaint);
    QNTreeElement* SelectionFarEnd();
    QNTreeElement* StepVisible(QNTreeElement* element, bool up, bool onlyFullscreen);
    void ScrollListBy(bool forward, bool vertical);
    bool ColumnRectOfKey(int key, RECT* rect);
    bool BuildParentButtonImages(CQN_DIBBase* picture, const RECT* collapsed, const RECT* expanded,
                                 CImageList& images);
    void FillWithColor(CDC* dc, const RECT& rect, COLORREF color);
    COLORREF ItemTextColor(const QNTreeElement* element, DWORD flags);
    int FontHeight(CDC* dc);
    bool CombinesItemArea();
    bool IsMouseOverItem(CQN_QNTLCViewItem* item) const;
    CHeadCtrlBase* ActiveHeader();
    bool HeaderItemRect(CHeadCtrlBase* header, int index, RECT* rect);
    void DrawRowDropMarks(CDC* dc, const RECT& row, int x, QNTreeElement* element, CQN_QNTLCViewItem* item);
    void DrawAimGlyphs(CDC* dc, CQN_QNTLCViewItem* item, POINT base, COLORREF pen);

    // The one-pixel source of blended fills, kept between paints.
    std::unique_ptr<qnlibs::treelist::view::CAlphaFill, SAlphaFillDeleter> m_pAlphaFill;

  protected:
    // ---- end of item operations and drawing ----

    // Check-box data of one view mode.
    struct SCheckBoxMode
    {
        RECT box = {0, 0, 0, 0};
        int anchor = eQNTLCAnchorCentre;
        HICON icons[3] = {nullptr, nullptr, nullptr}; // checked, unchecked, indeterminate
    };

    CWnd* m_pParent;
    CQN_QNTLCBaseListbox* m_pListbox;
    std::string m_strSection;
    CQN_DIB* m_pFrameDIB1;
    CQN_DIB* m_pFrameDIB2;
    CQN_DIB* m_pWaterMark;
    CQN_DIB* m_pWaterMarkAlpha;
    CQN_DIBBase* m_pBgDIB[3];
    tagsQNGUIGenericOptions* m_pBgOptions;
    CQNTreeListBaseV1_19* m_pTLC;
    CHeadCtrlBase* m_pHeader;
    RECT m_rcMainFrame;
    RECT m_rcTreeListFrame;
    RECT m_rcVertFader;
    RECT m_rcHoriFader;
    RECT m_rcHeader;
    RECT m_rcItemArea;
    RECT m_rcBtnUp;
    RECT m_rcBtnDown;
    RECT m_rcBtnLeft;
    RECT m_rcBtnRight;
    RECT m_rcForeground;
    int m_nChildIndent;
    int m_nListIndent;
    int m_nDrawSpacer[eQNTLCSpacerCount];
    RECT m_rcBigIcon;
    int m_nFontHeight;
    DWORD m_dwNameFormat;
    DWORD m_dwStyle;
    TQNTLCViewMode m_eViewMode;
    int m_nRedraw;
    SIZE m_szMinMain;
    std::string m_strColData;
    std::string m_strColWidths;
    std::string m_strColNames;
    std::string m_strColProps;
    COLORREF m_crText;
    COLORREF m_crBkg;
    COLORREF m_crComment;
    COLORREF m_crSelBkg;
    COLORREF m_crSelText;
    COLORREF m_crSelPassiveBkg;
    COLORREF m_crLines;
    COLORREF m_crFrameLight;
    COLORREF m_crFrameDark;
    COLORREF m_crBigIconLabelBkg;
    COLORREF m_crFocus;
    COLORREF m_crAltText;
    COLORREF m_crAltBkg;
    COLORREF m_crInactiveText;
    COLORREF m_crSeparator;
    CFont* m_pFont;
    tagQNTLC_Layout m_Layout;
    std::unique_ptr<SHeaderFace> m_pHeaderFace;
    int m_nActivated;
    TQNTLCViewCheckBoxType m_eCheckBoxType;
    SCheckBoxMode m_CheckBoxes[eQNTLCViewModeCount];
    HICON m_hParentButtonIcons[2]; // collapsed, expanded
    RECT m_rcParentButton;
    QNTreeElement* m_pCurrentElement;
    QNTreeElement* m_pDropBefore;
    QNTreeElement* m_pDropAfter;
    CPtrArray m_DropAimItems;
    unsigned m_nRemovals = 0; // rises with every removal the view makes (DeleteElementBranch's check)
    RECT m_rcCombinedItemArea;
    int m_nEditLabelColumn;
    RECT m_rcBigIconText;
    RECT m_rcBigIconCell;
    int m_nBigIconBorder;
    int m_nColumnInterspace;
    int m_nPendingHeaderIndex;
    UINT m_nPendingHeaderState;
    int m_nPendingHeaderAllState;
};
