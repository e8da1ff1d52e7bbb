// CQN_Menu: an owner-drawn popup menu with its own colours, four fonts, item margins, icons and
// pictures per item, head lines, a drawn check mark, a drawn submenu arrow and a background colour.
// Hosts build it from code, from a menu resource, from a menu handle or from a legacy INI section;
// the combo box uses it as its drop-down list.
//
// Ownership: the menu owns its popup handle (destroyed with the object), its item objects (one
// CQN_MenuItem per item, the item's data), its submenu objects, its pictures, its fonts and its
// background brush. Submenus made for popup entries are permanent CMenu objects of their handles
// and go with the parent's handle. An owner that hands the handle to a window or to another menu
// detaches it first (Detach) and destroys it itself.
//
// Messages: none of its own. The menu and every submenu it makes are the permanent CMenu objects
// of their handles, so a window's default WM_MEASUREITEM and WM_DRAWITEM handling of the MFC layer
// reaches MeasureItem and DrawItem while CMenu::TrackPopupMenu tracks the popup, and for the
// window's own menu. A host's own WM_MEASUREITEM handler calls OnWndMeasureItem, which measures the
// same way. A popup tracked with the platform's ::TrackPopupMenu directly is found only when it is
// the window's menu.
//
// Notifications: CQN_MenuListener::qnmItemDrawn after every drawn item (mask bit 1), with the menu
// as sender and the low 32 bits of its handle as id.
//
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNGUIExport.h"
#include "QN_MenuListenerAccu.h"

class CIniFile;
class CQN_DIB;
class CQN_MenuItem;

// Option bits of QNM_INFO_PROPS: which parts of the record CreateDefaultMenu applies.
enum : DWORD
{
    QNM_OPT_NONE = 0,
    QNM_OPT_TEXTCOLOR = 0x1,
    QNM_OPT_TEXTCOLORDISABLED = 0x2,
    QNM_OPT_TEXTFONT = 0x4,
    QNM_OPT_TEXTHEIGHT = 0x8,
    QNM_OPT_HEADLINEITEM = 0x10,
    QNM_OPT_DEFAULTITEM = 0x20,
    QNM_OPT_ITEMMARGINS = 0x40,
    QNM_OPT_MENUFLAGS = 0x80,
    QNM_OPT_PICTUREALIGNMENT = 0x100,
};

// Menu flags.
enum : DWORD
{
    QNM_FLG_NONE = 0,
    QNM_FLG_OWNERDRAW = 0x1,      // without it items are plain string items
    QNM_FLG_WINDOWSSTYLE = 0x8,   // separators as a grey and a white line
    QNM_FLG_CUSTOMBKGND = 0x10,   // SetMenuColor also sets the system menu background
    QNM_FLG_CUSTOM_PICTURES = 0x20,
    QNM_FLG_NOPREFIX = 0x40,
    QNM_FLG_NOMNEMONICS = 0x80,   // single ampersands are dropped, doubled ones kept
    QNM_FLG_INVERT_PICTURE_ON_SELECTION = 0x100,
    QNM_DEFAULT_FLAGS = 0x11,
};

// Where a picture sits in its item.
enum : DWORD
{
    QNM_CUSTOM_PICTURE_ALIGN_VCENTER = 0x1,
    QNM_CUSTOM_PICTURE_ALIGN_VTOP = 0x2,
    QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM = 0x4,
    QNM_CUSTOM_PICTURE_ALIGN_HCENTER = 0x8,
    QNM_CUSTOM_PICTURE_ALIGN_HLEFT = 0x10,
    QNM_CUSTOM_PICTURE_ALIGN_HRIGHT = 0x20,
};

// The look of a menu's items.
struct QNM_INFO_LAYOUT
{
    int nItemWidth; // grows with the widest item
    int nItemHeight;
    int nTextHeight; // pixel height of the normal font (lfHeight = -value)
    int nSelTextHeight;
    COLORREF crText; // also the separator line and the submenu triangle
    COLORREF crSelText;
    COLORREF crDisabledText;
    COLORREF crSelMenu;
    COLORREF crMenu;
    COLORREF crHeadLineBkg;
    COLORREF crHeadLineText;
    COLORREF crHeadLineLine;
    COLORREF crDefaultItem;
    COLORREF crSelDefaultItem;
    LOGFONTA lfFont;
    LOGFONTA lfSelFont;
    LOGFONTA lfHeadLineFont;
    LOGFONTA lfDefaultItemFont;
    RECT rcItemMargins;
    DWORD dwPictureAlignment; // QNM_CUSTOM_PICTURE_ALIGN_ bits
};

// The built-in look, where every menu and every menu record starts.
inline constexpr QNM_INFO_LAYOUT QNM_BUILTIN_LAYOUT = {.nItemWidth = 5,
                                                      .nItemHeight = 10,
                                                      .nTextHeight = 11,
                                                      .nSelTextHeight = 11,
                                                      .crText = 0x000000,
                                                      .crSelText = 0x000000,
                                                      .crDisabledText = 0x808080,
                                                      .crSelMenu = 0x003000,
                                                      .crMenu = 0x003000,
                                                      .crHeadLineBkg = 0x003000,
                                                      .crHeadLineText = 0x000000,
                                                      .crHeadLineLine = 0x000000,
                                                      .crDefaultItem = 0x000000,
                                                      .crSelDefaultItem = 0x000000,
                                                      .lfFont = {},
                                                      .lfSelFont = {},
                                                      .lfHeadLineFont = {},
                                                      .lfDefaultItemFont = {},
                                                      .rcItemMargins = {0, 0, 0, 0},
                                                      .dwPictureAlignment = QNM_CUSTOM_PICTURE_ALIGN_VCENTER |
                                                                            QNM_CUSTOM_PICTURE_ALIGN_HLEFT};

// A menu's look with the parts CreateDefaultMenu applies (the combo box's drop-down record, a menu
// template's output). Starts with the built-in look, no options and the default flags.
struct QNM_INFO_PROPS : QNM_INFO_LAYOUT
{
    QNM_INFO_PROPS() : QNM_INFO_LAYOUT(QNM_BUILTIN_LAYOUT) {}

    DWORD dwOptions = QNM_OPT_NONE; // QNM_OPT_ bits
    DWORD dwFlags = QNM_DEFAULT_FLAGS;
};

class QNGUI_API CQN_Menu : public CMenu, public CQN_MenuListenerAccu
{
  public:
    // Construction
    // An empty popup with the default look and the library's default font; with a source handle
    // its items are copied (AppendMenuFlat).
    explicit CQN_Menu(HMENU source = nullptr, DWORD flags = QNM_FLG_OWNERDRAW);
    ~CQN_Menu() override;
    CQN_Menu(const CQN_Menu&) = delete;
    CQN_Menu& operator=(const CQN_Menu&) = delete;

    // TRUE at once when the menu has a handle; otherwise the item width starts again from the
    // default layout's.
    BOOL CreatePopupMenu();
    // Applies the record's parts its option bits select; false for null.
    bool CreateDefaultMenu(const QNM_INFO_PROPS* props);
    // Stores the flags, replaces the picture pool by copies of the pictures (when given) and, for a
    // non-zero id, copies the first popup of that menu resource (found along the module chain).
    void Init(UINT menuId, DWORD flags, std::vector<CQN_DIB*>* pictures);
    void InitStr(const char* resourceName, DWORD flags);
    // Copies the source's items: popups become submenus, other items keep state, id and text.
    void InitM(CMenu* source, DWORD flags);
    // Builds the menu from a legacy style sheet's section: font, "TextHeights", "MenuColor",
    // "MenuColorSelected", "TextColor", "TextColorSelected", "SubmenuArrow". A menu id of -1 loads
    // no resource.
    void CreateNormalMenu(const char* section, UINT menuId, CIniFile& file);

    // The look every menu made from now on starts with.
    static void QNM_SetDefaultLayout(const QNM_INFO_LAYOUT& layout);
    static void QNM_GetDefaultLayout(QNM_INFO_LAYOUT* layout);

    // Operations: items. Every item gets an item object; with QNM_FLG_OWNERDRAW it is the item's data
    // and the item is owner-drawn.
    BOOL AppendMenuA(UINT flags, UINT id, const char* text, UINT kind = 0);
    // The item object records the MF flags (they never make a head line).
    BOOL InsertMenuA(UINT position, UINT flags, UINT_PTR id, const char* text);
    // Appends a submenu copied from an ordinary popup, with this menu's look and flags.
    BOOL AppendMenuA(CMenu* popup, const char* text, UINT kind, UINT state);
    // Copies a menu handle's items; states are masked with 0x6B (grey, disabled, checked, breaks).
    void AppendMenuFlat(HMENU source);
    // An empty text appends a separator.
    BOOL AppendMenuItem(UINT id, const char* text, UINT flags = MF_STRING);
    // Replaces the item object's text (when text and id are given); the system item is left as it is.
    BOOL ModifyMenuA(UINT item, UINT flags, UINT id, const char* text);
    // Deletes the item's object and takes the item out (a submenu stays alive).
    BOOL RemoveMenu(UINT item, UINT flags);
    // Deletes every item with its object and every submenu object; the item width keeps its value.
    void ClearMenu();
    // Runs of separators become one, and no separator stays first or last; in every submenu too.
    void ValidateSeparator();
    void SetItemIcon(UINT item, HICON icon, int size, UINT flags);
    // The item's object, null for an item without one.
    CQN_MenuItem* GetQNMenuItem(UINT item, int byPosition);
    // The item object's text, at most size - 1 characters and terminated; its length, 0 without
    // an item object.
    virtual int GetMenuStringA(UINT item, LPSTR buffer, int size, UINT flags);
    // The item object's text, else the system item's; its length, 0 when there is no such item.
    virtual int GetMenuStringA(UINT item, CString& text, UINT flags);
    // With QNM_FLG_CUSTOM_PICTURES, the pool picture at index modulo the pool's size; else null.
    CQN_DIB* GetAssociatedDIB(int index);

    // Operations: look. Each setter also applies to the submenus that exist, unless noted.
    // Also sets the default item's colours to the same pair.
    void SetTextColor(COLORREF text, COLORREF selectedText);
    void SetDisabledTextColor(COLORREF color);
    void SetHeadLineProperies(COLORREF background, COLORREF text, COLORREF line, int unused);
    void SetDefaultItemProperties(const LOGFONTA& font, COLORREF color, COLORREF selectedColor);
    // With QNM_FLG_CUSTOMBKGND also the system background of this menu.
    void SetMenuColor(COLORREF menu, COLORREF selectedMenu);
    // The system menu background of this menu and its submenus (not of the submenu objects' look).
    void SetBackgroundColor(COLORREF color);
    // All four fonts become the given one at the text heights; head lines and the default item bold.
    void ChangeFont(const LOGFONTA* font);
    void SetTextHeight(int text, int selectedText);
    void SetItemMargins(const CRect& margins); // this menu only
    DWORD SetCustomPictureAlignment(DWORD alignment); // answers the previous one; this menu only
    void EnableSubmenuArrow(int enable);
    void SetMenuFlags(DWORD flags);
    DWORD GetMenuFlags() const { return m_dwFlags; }
    void GetFont(LOGFONTA* font) const;
    const QNM_INFO_LAYOUT& GetMenuLayout() const { return m_layout; }

    // Attributes
    bool IsHeadLineItem(const CQN_MenuItem* item) const;
    bool IsDefaultItem(const CQN_MenuItem* item);

    // The permanent object of the (sub)menu holding the command id, or of the popup whose handle
    // equals the id; depth first.
    static CMenu* FindPopupMenuFromID(CMenu* menu, UINT id);
    // Searches the item objects' ids, depth first.
    static bool QNM_IsMenuID(CQN_Menu* menu, UINT id);
    static CMenu* QNM_GetSubMenu(CQN_Menu* menu, UINT id);
    static CString QNM_GetMenuItemStringByID(CQN_Menu* menu, UINT id);

    // For a host's own WM_MEASUREITEM handler: a menu item is measured by the popup being tracked
    // for the window (else by the window's menu); a control's item is reflected to the control.
    static void OnWndMeasureItem(CWnd* window, int id, MEASUREITEMSTRUCT* mis);

    // Overrides
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

    // Attributes (class-wide)
    static QNM_INFO_LAYOUT m_stDefaultLayout;

    // Implementation
  protected:
    void CheckItemWidth(CQN_MenuItem* item);
    void DrawStandardItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item);
    void DrawMenuItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item, bool selected);
    void DrawHeadLineItem(CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item);
    void DrawSeparator(CDC* dc, DRAWITEMSTRUCT* dis);
    // Answers the width the picture takes from the left of the drawing rectangle.
    int DrawCustomPicture(CDC* dc, const CRect& rect, CQN_MenuItem* item, UINT state, bool selected);
    void RemoveSubMenus();

  private:
    enum EFont
    {
        FontNormal,
        FontSelected,
        FontHeadLine,
        FontDefaultItem,
        FontCount
    };

    CQN_MenuItem* NewItem(UINT id, const char* text, UINT kind);
    void GivePoolPicture(CQN_MenuItem* item, size_t index);
    // The item object by position, else by command (also an item object without system item data).
    CQN_MenuItem* FindItem(UINT item, UINT flags);
    // Deletes the item object where it is held (here or in a submenu); false when nobody holds it.
    bool DeleteOwnedItem(CQN_MenuItem* item);
    // The item object with the id and the menu holding it, depth first.
    CQN_MenuItem* FindItemById(UINT id, CQN_Menu** owner);
    void RebuildFonts();
    CFont* FontFor(const CQN_MenuItem* item, bool selected, UINT state);
    // Appends the source's items to the target: popups as submenus with their states masked by
    // popupStates, other items with their states, ids and texts.
    static void CopyItems(CQN_Menu* target, CMenu* source, UINT popupStates);
    template <class Fn> void ForEachSubMenu(Fn&& apply);

    DWORD m_dwFlags;
    int m_nSubmenuArrow;
    std::vector<CQN_MenuItem*> m_items;
    std::vector<CQN_Menu*> m_subMenus;
    CQN_MenuItem* m_pWidestItem;
    QNM_INFO_LAYOUT m_layout;
    std::vector<CQN_DIB*> m_pictures;
    CFont m_fonts[FontCount];
    CDC m_measureDC; // an information context of the display, made by the first width check
    // The system menu background: the brush and the platform's setter, looked up once.
    class CBackground;
    CBackground* m_pBackground;
};
