// CQN_Menu: construction, building from resources, handles and style sheets, the items and the look.
// Measuring and drawing are in QN_MenuDrawing.cpp.
#include <windows.h>

#include <afxwin.h>

#include "QN_Menu.h"

#include <algorithm>

#include "IniFile.h"
#include "QNDLL.h"
#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QN_MenuItem.h"
#include "detail/MenuGeometry.h"

using namespace qngui::input::detail;

namespace
{
// The states a copied item keeps: greyed, disabled, checked and the two column breaks.
constexpr UINT kCopiedStates = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK;
// Everything CreateDefaultMenu applies except the menu flags and the picture alignment.
constexpr DWORD kInheritedLook = QNM_OPT_TEXTCOLOR | QNM_OPT_TEXTCOLORDISABLED | QNM_OPT_TEXTFONT |
                                 QNM_OPT_TEXTHEIGHT | QNM_OPT_HEADLINEITEM | QNM_OPT_DEFAULTITEM | QNM_OPT_ITEMMARGINS;
// Texts read from menu handles are cut here.
constexpr int kCopiedTextLength = 256;

// GetMenuItemCount answers -1 for a null or dead handle; raised to 0, it makes every loop over
// positions run zero times.
int ItemCount(HMENU menu)
{
    return std::max(::GetMenuItemCount(menu), 0);
}

// Left, top and right carry red, green and blue; bottom is ignored. Only the low byte of each
// number counts, so 256 becomes 0.
COLORREF ColorOf(const RECT& numbers)
{
    return RGB(BYTE(numbers.left), BYTE(numbers.top), BYTE(numbers.right));
}
} // namespace

// The system menu background: USER32's SetMenuInfo, looked up once, and the brush handed to it.
class CQN_Menu::CBackground
{
  public:
    CBackground() : m_user32("USER32.DLL")
    {
        using SetMenuInfoFn = BOOL(WINAPI*)(HMENU, LPCMENUINFO);
        // The step through void (*)() keeps compilers from warning about a cast between unrelated
        // function types. If the lookup yields null, Apply does nothing.
        m_setMenuInfo =
            reinterpret_cast<SetMenuInfoFn>(reinterpret_cast<void (*)()>(m_user32.GetProcAddress("SetMenuInfo")));
    }

    void Apply(HMENU menu, COLORREF color)
    {
        if (m_setMenuInfo == nullptr || menu == nullptr)
            return;
        CBrush brush;
        if (!brush.CreateSolidBrush(color))
            return;
        MENUINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
        info.hbrBack = static_cast<HBRUSH>(brush.GetSafeHandle());
        m_setMenuInfo(menu, &info);
        // The menu uses the new brush from now on; only then can the previous one go.
        m_brush.DeleteObject();
        // Detach takes the handle out of the local brush, whose destructor would otherwise delete
        // the brush that the menu has just been given.
        m_brush.Attach(brush.Detach());
    }

  private:
    CQNDLL m_user32;
    BOOL(WINAPI* m_setMenuInfo)(HMENU, LPCMENUINFO) = nullptr;
    CBrush m_brush;
};

// The popup handle exists from construction on. The layout starts as a copy of the shared default,
// and the font is set before the source's items are appended, because each append checks the
// item's width.
CQN_Menu::CQN_Menu(HMENU source, DWORD flags)
    : m_dwFlags(flags), m_nSubmenuArrow(0), m_pWidestItem(nullptr), m_layout(m_stDefaultLayout),
      m_pBackground(nullptr)
{
    CMenu::CreatePopupMenu();
    LOGFONTA font;
    QNGUI_GetDefaultFontDescription(&font);
    // ChangeFont replaces this height by the layout's text heights for normal and selected texts,
    // so -11 stays only in the headline and default item fonts.
    font.lfHeight = -11;
    ChangeFont(&font);
    if (source != nullptr)
        AppendMenuFlat(source);
}

CQN_Menu::~CQN_Menu()
{
    // The handle goes first and takes the submenus' handles along; the layer lets their objects
    // go of them, so a submenu object destroys only a handle that left this menu.
    DestroyMenu();
    RemoveSubMenus();
    for (CQN_MenuItem* item : m_items)
        delete item;
    for (CQN_DIB* picture : m_pictures)
        delete picture;
    delete m_pBackground;
}

// An existing handle is kept and reported as success. The constructor has already made one through
// CMenu, so a new popup is created here only after that handle was destroyed or detached; the item
// width then starts again from the shared default.
BOOL CQN_Menu::CreatePopupMenu()
{
    if (m_hMenu != nullptr)
        return TRUE;
    m_layout.nItemWidth = m_stDefaultLayout.nItemWidth;
    return CMenu::CreatePopupMenu();
}

// Applies only the parts named in dwOptions, in an order that matters. The flags come first
// because SetMenuColor reads QNM_FLG_CUSTOMBKGND from them. The default item comes after the text
// colours and the font, since SetTextColor and ChangeFont both overwrite its values.
bool CQN_Menu::CreateDefaultMenu(const QNM_INFO_PROPS* props)
{
    if (props == nullptr)
        return false;
    const DWORD options = props->dwOptions;
    if (options & QNM_OPT_MENUFLAGS)
        SetMenuFlags(props->dwFlags);
    if (options & QNM_OPT_ITEMMARGINS)
        SetItemMargins(CRect(props->rcItemMargins));
    if (options & QNM_OPT_TEXTCOLOR)
    {
        SetTextColor(props->crText, props->crSelText);
        SetMenuColor(props->crMenu, props->crSelMenu);
    }
    if (options & QNM_OPT_TEXTCOLORDISABLED)
        SetDisabledTextColor(props->crDisabledText);
    if (options & QNM_OPT_TEXTFONT)
        ChangeFont(&props->lfFont);
    if (options & QNM_OPT_TEXTHEIGHT)
        SetTextHeight(props->nTextHeight, props->nSelTextHeight);
    if (options & QNM_OPT_HEADLINEITEM)
        SetHeadLineProperies(props->crHeadLineBkg, props->crHeadLineText, props->crHeadLineLine,
                             props->lfHeadLineFont.lfWeight);
    if (options & QNM_OPT_DEFAULTITEM)
        SetDefaultItemProperties(props->lfDefaultItemFont, props->crDefaultItem, props->crSelDefaultItem);
    if (options & QNM_OPT_PICTUREALIGNMENT)
        SetCustomPictureAlignment(props->dwPictureAlignment);
    return true;
}

// A null list keeps the present picture pool, while an empty list clears it. The pool receives
// copies, so the caller keeps its own pictures, and null entries are skipped. Items already in the
// menu stay; the resource's items are added after them.
void CQN_Menu::Init(UINT menuId, DWORD flags, std::vector<CQN_DIB*>* pictures)
{
    m_dwFlags = flags;
    if (pictures != nullptr)
    {
        for (CQN_DIB* picture : m_pictures)
            delete picture;
        m_pictures.clear();
        for (const CQN_DIB* picture : *pictures)
        {
            if (picture != nullptr)
                m_pictures.push_back(new CQN_DIB(*picture));
        }
    }
    // The pool must be filled by now, because each item takes its picture at the moment it is
    // appended.
    if (menuId != 0)
        InitStr(MAKEINTRESOURCEA(menuId), flags);
}

void CQN_Menu::InitStr(const char* resourceName, DWORD flags)
{
    m_dwFlags = flags;
    // An integer resource id travels inside the pointer value and must not be dereferenced, so the
    // test for an empty name runs only on real strings.
    if (resourceName == nullptr || (!IS_INTRESOURCE(resourceName) && *resourceName == '\0'))
        return;
    CMenu loaded;
    if (!loaded.LoadMenu(resourceName))
        return;
    // A menu resource loads as a bar, and its first popup holds the items. The loaded menu is
    // destroyed on return, so everything needed is copied before that.
    if (CMenu* first = loaded.GetSubMenu(0))
        InitM(first, flags);
}

void CQN_Menu::InitM(CMenu* source, DWORD flags)
{
    m_dwFlags = flags;
    // The 0 strips the states of popups at this level: a greyed popup in the source arrives
    // enabled, while plain items keep their state.
    if (source != nullptr)
        CopyItems(this, source, 0);
}

void CQN_Menu::CreateNormalMenu(const char* section, UINT menuId, CIniFile& file)
{
    // An id of -1 means no resource: the menu gets no items here and its picture pool is emptied.
    // Any other id leaves the pool as it is.
    if (menuId == UINT(-1))
    {
        std::vector<CQN_DIB*> none;
        Init(0, QNM_DEFAULT_FLAGS, &none);
    }
    else
    {
        Init(menuId, QNM_DEFAULT_FLAGS, nullptr);
    }

    LOGFONTA font;
    file.CreateNormalMenuFont(section, &font);
    ChangeFont(&font);

    RECT numbers;
    if (file.ReadControlValue(section, "TextHeights", &numbers))
        SetTextHeight(numbers.left, numbers.top); // bounded there
    else
        SetTextHeight(11, 12);

    // Each selected colour falls back to its own fixed default, not to the normal colour read
    // before it. With only MenuColor in the section, the selected background is still RGB(25, 38,
    // 55).
    const COLORREF defaultMenu = RGB(25, 38, 55);
    auto color = [&](const char* key, COLORREF def) {
        return file.ReadControlValue(section, key, &numbers) ? ColorOf(numbers) : def;
    };
    const COLORREF menu = color("MenuColor", defaultMenu);
    SetMenuColor(menu, color("MenuColorSelected", defaultMenu));
    const COLORREF text = color("TextColor", RGB(133, 149, 255));
    SetTextColor(text, color("TextColorSelected", RGB(182, 222, 255)));

    char arrow[8];
    file.ReadControlString(section, "SubmenuArrow", "", arrow, sizeof(arrow));
    // Any non-empty value switches the arrow on, whatever it says; nothing here switches it off.
    if (arrow[0] != '\0')
        EnableSubmenuArrow(1);
}

// Each menu copies this layout when it is constructed, so a change reaches only menus made later,
// apart from the item width that CreatePopupMenu reads again.
void CQN_Menu::QNM_SetDefaultLayout(const QNM_INFO_LAYOUT& layout)
{
    m_stDefaultLayout = layout;
}

void CQN_Menu::QNM_GetDefaultLayout(QNM_INFO_LAYOUT* layout)
{
    if (layout != nullptr)
        *layout = m_stDefaultLayout;
}

// Items ------------------------------------------------------------------------------------------

CQN_MenuItem* CQN_Menu::NewItem(UINT id, const char* text, UINT kind)
{
    auto* item = new CQN_MenuItem(id, text, kind);
    // m_items owns the object. An owner-drawn system item merely carries its address as item data,
    // so the object must live as long as that item does.
    m_items.push_back(item);
    return item;
}

// Pictures are dealt out in turn by the item's index in m_items: with three pictures, index 4 gets
// picture 1.
void CQN_Menu::GivePoolPicture(CQN_MenuItem* item, size_t index)
{
    if ((m_dwFlags & QNM_FLG_CUSTOM_PICTURES) && !m_pictures.empty())
        item->SetPicture(m_pictures[index % m_pictures.size()]);
}

// With QNM_FLG_OWNERDRAW the system item carries the object's address, which GetQNMenuItem reads
// back. Without it the system keeps the plain text, and FindItem has to look the object up by its
// id.
BOOL CQN_Menu::AppendMenuA(UINT flags, UINT id, const char* text, UINT kind)
{
    CQN_MenuItem* item = NewItem(id, text, kind);
    GivePoolPicture(item, m_items.size() - 1);
    CheckItemWidth(item);
    if (m_dwFlags & QNM_FLG_OWNERDRAW)
        return CMenu::AppendMenu(flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(item));
    return CMenu::AppendMenu(flags, id, text);
}

BOOL CQN_Menu::InsertMenuA(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    // A popup's "id" is its handle; the item answers to no command.
    CQN_MenuItem* item = NewItem((flags & MF_POPUP) ? 0 : UINT(id), text, flags);
    // Here the item's kind was filled with the MF_ flags of the call, whereas AppendMenuA passes a
    // real kind; this mark tells the two apart.
    item->m_bKindHoldsMenuFlags = true;
    CheckItemWidth(item);
    // The picture follows the order of creation, not the menu position: an item inserted at the
    // top still gets the next picture in turn.
    GivePoolPicture(item, m_items.size() - 1);
    if (m_dwFlags & QNM_FLG_OWNERDRAW)
        return CMenu::InsertMenu(position, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(item));
    return CMenu::InsertMenu(position, flags, id, text);
}

// Builds a new submenu object with copies of the popup's items, nested popups included, and leaves
// the source popup unchanged. The new handle is then inserted at the end of this menu, which
// destroys it along with its own.
BOOL CQN_Menu::AppendMenuA(CMenu* popup, const char* text, UINT kind, UINT state)
{
    if (popup == nullptr)
        return FALSE;
    auto* entry = new CQN_MenuItem(0, text, kind);
    // The entry is not in this menu's list, so the index is the size itself. InsertMenuA below
    // adds its item at that same index, and both get the same picture.
    GivePoolPicture(entry, m_items.size());
    CheckItemWidth(entry);

    auto* subMenu = new CQN_Menu(nullptr, QNM_FLG_OWNERDRAW);
    // The parent's flags must be in place before CopyItems, since they decide whether the copied
    // items are owner-drawn and take pictures.
    subMenu->m_dwFlags = m_dwFlags;
    subMenu->m_items.push_back(entry);
    CopyItems(subMenu, popup, kCopiedStates);

    const BOOL inserted =
        InsertMenuA(ItemCount(m_hMenu), state | MF_BYPOSITION | MF_POPUP, UINT_PTR(subMenu->m_hMenu), text);

    QNM_INFO_PROPS look;
    // Only the layout part of the structure is filled by this copy; the options select which of
    // its values are applied. The menu flags are not among them, so the submenu keeps those set
    // above.
    static_cast<QNM_INFO_LAYOUT&>(look) = m_layout;
    look.dwOptions = kInheritedLook;
    look.dwFlags = QNM_DEFAULT_FLAGS;
    subMenu->CreateDefaultMenu(&look);
    // From here on the submenu is deleted with this menu, even if the insertion failed, and later
    // changes of the look reach it.
    m_subMenus.push_back(subMenu);
    return inserted;
}

void CQN_Menu::CopyItems(CQN_Menu* target, CMenu* source, UINT popupStates)
{
    const int count = ItemCount(source->m_hMenu);
    for (int position = 0; position < count; ++position)
    {
        CString text;
        source->GetMenuString(position, text, MF_BYPOSITION);
        const UINT state = source->GetMenuState(position, MF_BYPOSITION);
        // For a popup, the second byte of the state is its item count, so the state must be
        // masked. A greyed popup with three items gives 0x0311; unmasked, the count would set the
        // MF_OWNERDRAW bit 0x0100, while kCopiedStates leaves just MF_GRAYED.
        if (CMenu* popup = source->GetSubMenu(position))
            target->AppendMenuA(popup, text, 0, state & popupStates);
        else
            target->AppendMenuA(state, source->GetMenuItemID(position), text, 0);
    }
}

// Popups keep their nesting, since each is copied as a submenu of its own. Only the texts at this
// top level are cut; those deeper down go through CopyItems, which reads them whole.
void CQN_Menu::AppendMenuFlat(HMENU source)
{
    CMenu* menu = CMenu::FromHandle(source);
    if (menu == nullptr)
        return;
    const int count = ItemCount(source);
    for (int position = 0; position < count; ++position)
    {
        const UINT state = menu->GetMenuState(position, MF_BYPOSITION);
        char text[kCopiedTextLength + 1] = "";
        menu->GetMenuString(position, text, sizeof(text), MF_BYPOSITION);
        text[kCopiedTextLength] = '\0'; // a cut text is not always terminated by the platform
        // MF_POPUP must be tested before MF_SEPARATOR: a popup's item count sits in the second
        // byte, so one with eight items gives 0x0810, which contains the separator bit 0x0800.
        if (state & MF_POPUP)
            AppendMenuA(menu->GetSubMenu(position), text, 0, state & kCopiedStates);
        else if (state & MF_SEPARATOR)
            AppendMenuA((state & kCopiedStates) | MF_SEPARATOR, 0, "", 0);
        else
            AppendMenuA(state & kCopiedStates, menu->GetMenuItemID(position), text, 0);
    }
}

// A null or empty text makes a separator, and then the id and flags are ignored.
BOOL CQN_Menu::AppendMenuItem(UINT id, const char* text, UINT flags)
{
    if (text == nullptr || *text == '\0')
        return AppendMenuA(MF_SEPARATOR, 0, "", 0);
    return AppendMenuA(flags, id, text, 0);
}

// Replaces just the text kept in the item object and checks its width again. A null or empty text,
// or an id of 0, changes nothing.
BOOL CQN_Menu::ModifyMenuA(UINT item, UINT flags, UINT id, const char* text)
{
    if (text != nullptr && *text != '\0' && id != 0)
    {
        if (CQN_MenuItem* object = FindItem(item, flags))
        {
            object->m_strText = text;
            CheckItemWidth(object);
        }
    }
    return FALSE;
}

BOOL CQN_Menu::RemoveMenu(UINT item, UINT flags)
{
    // The object has to be fetched first, because its address is stored in the system item that
    // the next call removes. Removing a popup does not destroy its handle; the submenu object
    // stays in m_subMenus and keeps it.
    CQN_MenuItem* object = GetQNMenuItem(item, (flags & MF_BYPOSITION) != 0);
    const BOOL removed = CMenu::RemoveMenu(item, flags);
    // Only once the system item is gone, so that a failed removal leaves no dangling item data.
    if (removed && object != nullptr)
        DeleteOwnedItem(object);
    return removed;
}

// Searches the submenus too, since a removal by command id can hit an item at any depth. The
// widest item is forgotten before its object dies, because ChangeFont and SetTextHeight use that
// pointer later.
bool CQN_Menu::DeleteOwnedItem(CQN_MenuItem* item)
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found != m_items.end())
    {
        m_items.erase(found);
        if (m_pWidestItem == item)
            m_pWidestItem = nullptr;
        delete item;
        return true;
    }
    for (CQN_Menu* subMenu : m_subMenus)
    {
        if (subMenu->DeleteOwnedItem(item))
            return true;
    }
    return false;
}

void CQN_Menu::ClearMenu()
{
    // Going from the last position to the first keeps the remaining positions valid. DeleteMenu
    // also destroys popup handles, which is why the submenu objects go afterwards, as in the
    // destructor. The menu's own handle survives, so it can be filled again.
    for (int position = ItemCount(m_hMenu) - 1; position >= 0; --position)
        CMenu::DeleteMenu(position, MF_BYPOSITION);
    RemoveSubMenus();
    // Every item object of this menu stood for one of the positions just deleted.
    for (CQN_MenuItem* item : m_items)
        delete item;
    m_items.clear();
    m_pWidestItem = nullptr;
}

void CQN_Menu::RemoveSubMenus()
{
    for (CQN_Menu* subMenu : m_subMenus)
        delete subMenu;
    m_subMenus.clear();
}

// Reduces runs of separators to one and drops those at both ends, in the submenus as well. With S
// for a separator, S S A S S B S becomes S A S B S in the loop and A S B after it. Popups report
// the id -1, so they do not count as separators.
void CQN_Menu::ValidateSeparator()
{
    auto isSeparator = [this](int position) { return GetMenuItemID(position) == 0; };
    // Walking backwards, a removal shifts only positions that have already been checked.
    for (int position = ItemCount(m_hMenu) - 1; position > 0; --position)
    {
        if (isSeparator(position) && isSeparator(position - 1))
            RemoveMenu(position, MF_BYPOSITION);
    }
    const int count = ItemCount(m_hMenu);
    if (count > 0 && isSeparator(count - 1))
        RemoveMenu(count - 1, MF_BYPOSITION);
    // The count is read again because the step before may have emptied the menu, as it does when a
    // lone separator was all it held.
    if (ItemCount(m_hMenu) > 0 && isSeparator(0))
        RemoveMenu(0, MF_BYPOSITION);
    for (CQN_Menu* subMenu : m_subMenus)
        subMenu->ValidateSeparator();
}

void CQN_Menu::SetItemIcon(UINT item, HICON icon, int size, UINT flags)
{
    if (CQN_MenuItem* object = FindItem(item, flags))
    {
        object->m_hIcon = icon;
        object->m_nIconSize = size;
        CheckItemWidth(object);
    }
}

// Answers null for plain string items, which carry no data. The cast relies on item data being set
// by this class alone; an owner-drawn item appended directly through CMenu would be misread. With
// a command id the system searches the submenus too.
CQN_MenuItem* CQN_Menu::GetQNMenuItem(UINT item, int byPosition)
{
    if (m_hMenu == nullptr)
        return nullptr;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfo(item, &info, byPosition != 0))
        return nullptr;
    return reinterpret_cast<CQN_MenuItem*>(info.dwItemData);
}

CQN_MenuItem* CQN_Menu::FindItem(UINT item, UINT flags)
{
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    if (CQN_MenuItem* object = GetQNMenuItem(item, byPosition))
        return object;
    // Positions have no fallback, because m_items is in order of creation and InsertMenuA can
    // place an item anywhere.
    if (byPosition)
        return nullptr;
    // Plain string items carry no item data; their objects are found by their ids.
    for (CQN_MenuItem* object : m_items)
    {
        if (object->m_nID == item)
            return object;
    }
    for (CQN_Menu* subMenu : m_subMenus)
    {
        if (CQN_MenuItem* object = subMenu->FindItem(item, flags))
            return object;
    }
    return nullptr;
}

int CQN_Menu::GetMenuStringA(UINT item, LPSTR buffer, int size, UINT flags)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = '\0';
    const CQN_MenuItem* object = GetQNMenuItem(item, (flags & MF_BYPOSITION) != 0);
    if (object == nullptr)
        return 0;
    // Leaves room for the terminator: a text of six characters in a buffer of five is cut to four,
    // and 4 is returned.
    const int length = std::min(object->m_strText.GetLength(), size - 1);
    memcpy(buffer, static_cast<LPCSTR>(object->m_strText), size_t(length));
    buffer[length] = '\0';
    return length;
}

int CQN_Menu::GetMenuStringA(UINT item, CString& text, UINT flags)
{
    if (const CQN_MenuItem* object = GetQNMenuItem(item, (flags & MF_BYPOSITION) != 0))
    {
        text = object->m_strText;
        return text.GetLength();
    }
    // Plain string items have no object attached, so the system's own text is used for them.
    return CMenu::GetMenuString(item, text, flags);
}

CQN_DIB* CQN_Menu::GetAssociatedDIB(int index)
{
    if (!(m_dwFlags & QNM_FLG_CUSTOM_PICTURES) || m_pictures.empty())
        return nullptr;
    // A signed count keeps negative indexes negative until they are wrapped. With three pictures,
    // index -1 gives picture 2 and index 3 gives picture 0.
    const long long count = (long long)m_pictures.size();
    return m_pictures[size_t(((index % count) + count) % count)];
}

// Look ---------------------------------------------------------------------------------------------

template <class Fn> void CQN_Menu::ForEachSubMenu(Fn&& apply)
{
    // Visits direct submenus only. The setters reach the whole tree because each calls itself on
    // the submenu, which then does the same for its own.
    for (CQN_Menu* subMenu : m_subMenus)
        apply(subMenu);
}

void CQN_Menu::SetTextColor(COLORREF text, COLORREF selectedText)
{
    // The default item's colours are overwritten too, so SetDefaultItemProperties has to be called
    // after this to give them values of their own.
    m_layout.crText = m_layout.crDefaultItem = text;
    m_layout.crSelText = m_layout.crSelDefaultItem = selectedText;
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetTextColor(text, selectedText); });
}

void CQN_Menu::SetDisabledTextColor(COLORREF color)
{
    m_layout.crDisabledText = color;
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetDisabledTextColor(color); });
}

void CQN_Menu::SetHeadLineProperies(COLORREF background, COLORREF text, COLORREF line, int unused)
{
    m_layout.crHeadLineBkg = background;
    m_layout.crHeadLineText = text;
    m_layout.crHeadLineLine = line;
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetHeadLineProperies(background, text, line, unused); });
}

void CQN_Menu::SetDefaultItemProperties(const LOGFONTA& font, COLORREF color, COLORREF selectedColor)
{
    m_layout.lfDefaultItemFont = font;
    m_layout.crDefaultItem = color;
    m_layout.crSelDefaultItem = selectedColor;
    RebuildFonts();
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetDefaultItemProperties(font, color, selectedColor); });
}

void CQN_Menu::SetMenuColor(COLORREF menu, COLORREF selectedMenu)
{
    m_layout.crMenu = menu;
    m_layout.crSelMenu = selectedMenu;
    // The colours are stored in any case, but the system background is changed only if the flag is
    // already set at this moment.
    if (m_dwFlags & QNM_FLG_CUSTOMBKGND)
        SetBackgroundColor(menu);
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetMenuColor(menu, selectedMenu); });
}

void CQN_Menu::SetBackgroundColor(COLORREF color)
{
    // Created on first use and kept until the destructor has destroyed the menu handle, because it
    // owns the brush the menu paints with.
    if (m_pBackground == nullptr)
        m_pBackground = new CBackground;
    m_pBackground->Apply(m_hMenu, color);
}

// One font serves all four kinds of text. Normal and selected texts take their heights from the
// layout, negative so that they mean character height, while headline and default items keep the
// font's own height and are made bold.
void CQN_Menu::ChangeFont(const LOGFONTA* font)
{
    if (font == nullptr)
        return;
    m_layout.lfFont = m_layout.lfSelFont = m_layout.lfHeadLineFont = m_layout.lfDefaultItemFont = *font;
    m_layout.lfFont.lfHeight = -m_layout.nTextHeight;
    m_layout.lfSelFont.lfHeight = -m_layout.nSelTextHeight;
    m_layout.lfHeadLineFont.lfWeight = m_layout.lfDefaultItemFont.lfWeight = FW_BOLD;
    RebuildFonts();
    CheckItemWidth(m_pWidestItem);
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->ChangeFont(font); });
}

void CQN_Menu::SetTextHeight(int text, int selectedText)
{
    m_layout.nTextHeight = ClampTextHeight(text);
    m_layout.nSelTextHeight = ClampTextHeight(selectedText);
    m_layout.lfFont.lfHeight = -m_layout.nTextHeight;
    m_layout.lfSelFont.lfHeight = -m_layout.nSelTextHeight;
    RebuildFonts();
    CheckItemWidth(m_pWidestItem);
    // The submenus get the values as passed in and clamp them themselves.
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetTextHeight(text, selectedText); });
}

// Existing submenus keep their margins; those appended later copy the new ones through
// kInheritedLook.
void CQN_Menu::SetItemMargins(const CRect& margins)
{
    m_layout.rcItemMargins = margins;
}

DWORD CQN_Menu::SetCustomPictureAlignment(DWORD alignment)
{
    const DWORD previous = m_layout.dwPictureAlignment;
    m_layout.dwPictureAlignment = alignment;
    return previous;
}

void CQN_Menu::EnableSubmenuArrow(int enable)
{
    m_nSubmenuArrow = enable;
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->EnableSubmenuArrow(enable); });
}

// Items already in the menu stay as they were appended: setting or clearing QNM_FLG_OWNERDRAW here
// affects only items added afterwards.
void CQN_Menu::SetMenuFlags(DWORD flags)
{
    m_dwFlags = flags;
    ForEachSubMenu([&](CQN_Menu* subMenu) { subMenu->SetMenuFlags(flags); });
}

void CQN_Menu::GetFont(LOGFONTA* font) const
{
    if (font != nullptr)
        *font = m_layout.lfFont;
}

// Queries ------------------------------------------------------------------------------------------

bool CQN_Menu::IsHeadLineItem(const CQN_MenuItem* item) const
{
    return item != nullptr && item->IsHeadLine();
}

bool CQN_Menu::IsDefaultItem(const CQN_MenuItem* item)
{
    if (item == nullptr || m_hMenu == nullptr)
        return false;
    // The search goes on into the popup when the default item opens one, and it accepts disabled
    // items. The answer -1 means that there is no default item.
    const UINT id = ::GetMenuDefaultItem(m_hMenu, FALSE, GMDI_GOINTOPOPUPS | GMDI_USEDISABLED);
    return id != UINT(-1) && GetQNMenuItem(id, FALSE) == item;
}

CMenu* CQN_Menu::FindPopupMenuFromID(CMenu* menu, UINT id)
{
    return menu != nullptr ? AfxFindPopupMenuFromID(menu->m_hMenu, id) : nullptr;
}

bool CQN_Menu::QNM_IsMenuID(CQN_Menu* menu, UINT id)
{
    return menu != nullptr && menu->FindItemById(id, nullptr) != nullptr;
}

// Searches the item objects instead of the system menu, so plain string items are found too. This
// menu's own items come before those of its submenus, and owner is written only on success.
CQN_MenuItem* CQN_Menu::FindItemById(UINT id, CQN_Menu** owner)
{
    for (CQN_MenuItem* item : m_items)
    {
        if (item->m_nID == id)
        {
            if (owner != nullptr)
                *owner = this;
            return item;
        }
    }
    for (CQN_Menu* subMenu : m_subMenus)
    {
        if (CQN_MenuItem* item = subMenu->FindItemById(id, owner))
            return item;
    }
    return nullptr;
}

CMenu* CQN_Menu::QNM_GetSubMenu(CQN_Menu* menu, UINT id)
{
    CQN_Menu* owner = nullptr;
    const CQN_MenuItem* item = menu != nullptr ? menu->FindItemById(id, &owner) : nullptr;
    if (item == nullptr)
        return nullptr;
    const int count = ItemCount(owner->m_hMenu);
    // An item object does not know its position, so the owner's positions are scanned for the one
    // that carries it. This finds owner-drawn items only, and GetSubMenu answers null for an item
    // that opens no popup.
    for (int position = 0; position < count; ++position)
    {
        if (owner->GetQNMenuItem(position, TRUE) == item)
            return owner->GetSubMenu(position);
    }
    return nullptr;
}

// An unknown id and an item without text both give an empty string.
CString CQN_Menu::QNM_GetMenuItemStringByID(CQN_Menu* menu, UINT id)
{
    const CQN_MenuItem* item = menu != nullptr ? menu->FindItemById(id, nullptr) : nullptr;
    return item != nullptr ? item->m_strText : CString();
}

void CQN_Menu::OnWndMeasureItem(CWnd* window, int id, MEASUREITEMSTRUCT* mis)
{
    if (window == nullptr || window->m_hWnd == nullptr || mis == nullptr)
        return;
    if (mis->CtlType == ODT_MENU)
    {
        // The same choice as the window's default handling: the popup tracked for this window,
        // else the window's own menu.
        const AFX_THREAD_STATE* state = AfxGetThreadState();
        HMENU menu = state->m_hTrackingWindow == window->m_hWnd ? state->m_hTrackingMenu : ::GetMenu(window->m_hWnd);
        if (menu == nullptr)
            return;
        // The menu that directly holds the item measures it, which may be a submenu at any depth;
        // the virtual MeasureItem then reaches that menu's own class.
        if (CMenu* holder = AfxFindPopupMenuFromID(menu, mis->itemID))
            holder->MeasureItem(mis);
        return;
    }
    // For a control, the message is reflected to the control itself so that it can measure its own
    // items. TRUE limits the search to windows with a permanent MFC object, since a temporary one
    // would have no handler of its own.
    if (CWnd* child = window->GetDescendantWindow(id, TRUE))
        child->SendChildNotifyLastMsg();
}
