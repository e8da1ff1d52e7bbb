// The sweep's scenarios of the input, list and menu controls.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNDTCInfoCreate.h"
#include "QNEInitProperties.h"
#include "QNLInitProperties.h"
#include "QNSPInitProperties.h"
#include "QN_ComboBox.h"
#include "QN_DateTimeCtrl.h"
#include "QN_Edit.h"
#include "QN_ListBox.h"
#include "QN_Menu.h"
#include "QN_ScrollBar.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_UniButton.h"
#include "ScrollBarTestSupport.h"
#include "SweepBattery.h"
#include "SweepScenario.h"

namespace sweep
{
namespace
{
// --- Edit ------------------------------------------------------------------------------------------

void MakeEdit(Subject& s, int set)
{
    auto* edit = new CQN_Edit();
    s.scene.controls.push_back(edit);
    tagsQNEInitProperties record;
    record.options = QNE_OPT_CREATE | QNE_OPT_INITFLAGS;
    record.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    record.rect = {20, 20, 200, 50};
    if (set == 1)
    {
        record.options |= QNE_OPT_QNSCROLLBARH | QNE_OPT_QNSCROLLBARV | QNE_OPT_CREATEQNSCROLLBARS;
        record.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                       WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN;
        record.rect = {20, 20, 200, 130};
        record.extendedFlags = QNE_XFLG_USEQNSCROLLBARS;
        // Bars of arrow buttons and a fader, whose property listeners hear every change of the bar.
        static valuetest::BarSkin skin;
        static tagsQNSBInitProperties bars[2] = {skin.Record(false, CRect(0, 0, 10, 10), QNSB_FLAG_USEQNCONTROLS),
                                                  skin.Record(true, CRect(0, 0, 10, 10), QNSB_FLAG_USEQNCONTROLS)};
        record.scrollBarH = &bars[0];
        record.scrollBarV = &bars[1];
    }
    edit->CreateDefaultEdit(s.scene.dialog, kSubjectId, &record);
    s.control = edit;
    std::string lines;
    for (int i = 0; i < 12; ++i)
        lines += "line " + std::to_string(i) + " with some text past the edge\r\n";
    edit->SetWindowText(lines.c_str());
    if (set == 1)
    {
        // The bars' arrows and tracks.
        for (int which = 0; which < 2; ++which)
        {
            CQN_ScrollBar* bar = edit->GetQNScrollBar(which, false);
            if (!bar || !bar->GetSafeHwnd())
                continue;
            CRect rect;
            bar->GetWindowRect(&rect);
            s.scene.dialog->ScreenToClient(&rect);
            const CPoint centre = rect.CenterPoint();
            s.parts.push_back(POINT{rect.left + 4, rect.top + 4});
            s.parts.push_back(POINT{centre.x, centre.y});
            s.parts.push_back(POINT{rect.right - 4, rect.bottom - 4});
        }
    }
    s.ops = {
        {"SetWindowText", [](Subject& t) { As<CQN_Edit>(t)->SetWindowTextA("1\r\n2\r\n3"); return std::optional<bool>(); }},
        {"SetEditValue", [](Subject& t) { As<CQN_Edit>(t)->SetEditValue(4.5, nullptr, true); return std::optional<bool>(); }},
        {"SetActive", [](Subject& t) { As<CQN_Edit>(t)->SetActive(TRUE); return std::optional<bool>(); }},
    };
}

// The host's operation on a control of the class; what it answers is the control's success value.
template <class Control>
HostOp Op(std::string name, std::function<std::optional<bool>(Control&)> run)
{
    return HostOp{std::move(name), [run = std::move(run)](Subject& t) { return run(*As<Control>(t)); }};
}

// A host's operation without a success value.
template <class Control>
HostOp Do(std::string name, std::function<void(Control&)> run)
{
    return HostOp{std::move(name), [run = std::move(run)](Subject& t) {
                      run(*As<Control>(t));
                      return std::optional<bool>();
                  }};
}

// A control of the class, made on the heap for the subject's scene.
template <class Control> Control* Place(Subject& s)
{
    auto* control = new Control();
    s.scene.controls.push_back(control);
    s.control = control;
    return control;
}

// The window's rectangle in the dialog's client area.
CRect InDialog(Subject& s, HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, s.scene.dialog->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// --- ComboBox --------------------------------------------------------------------------------------

// A face sheet: the left part, the column and the arrow part.
CQN_DIB& ComboSheet()
{
    static CQN_DIB sheet = reentry::Bands(47, 20, 8);
    return sheet;
}

// The host's menu appended to the drop-down: its command comes back as a custom menu command.
CMenu& ComboHostMenu()
{
    static CMenu menu;
    if (!menu.m_hMenu)
    {
        menu.CreatePopupMenu();
        menu.AppendMenuA(MF_STRING, 5, "Five");
    }
    return menu;
}

// The option sets: a skinned face whose drop-down is the library's menu (with the host's menu
// appended and the selection shown in it), the same face without messages and with separators, a
// custom combo (the library's edit over the edit part, its button over the arrow) and the platform's
// own list drawn by the library with items that can be disabled.
enum ComboSet
{
    kComboFace,
    kComboQuietFace,
    kComboCustom,
    kComboEnableDisable,
};

void MakeComboBox(Subject& s, int set)
{
    auto* combo = Place<CQN_ComboBox>(s);
    tagsQNCBInitProperties record;
    record.options = QNCB_OPT_CREATE;
    record.rect = RECT{20, 20, 160, 200};
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    static tagsQNBInitProperties button;
    static tagsQNEInitProperties edit;
    switch (set)
    {
    case kComboFace:
    case kComboQuietFace:
        record.options |= QNCB_OPT_INIT;
        record.comboFlags = QNCB_STYLE_OTHER | (set == kComboFace ? QNCB_LEAVE_SELECTION
                                                                  : QNCB_DISABLE_MESSAGES | QNCB_INTERPRET_SEPARATOR |
                                                                        QNCB_IGNORE_SEPARATORS_ON_SEL);
        record.standardDIB = record.pressedDIB = &ComboSheet();
        record.comboPlacement = RECT{0, 0, 30, 20};
        record.buttonPlacement = RECT{30, 0, 47, 20};
        record.buttonId = kSubjectId + 1;
        record.buttonFlags = QNCB_DEFAULT_BUTTONFLAGS;
        record.buttonXFlags = QNCB_DEFAULT_BUTTONXFLAGS;
        record.menuFlags = QNM_DEFAULT_FLAGS;
        break;
    case kComboCustom:
        record.options |= QNCB_OPT_CUSTOMCOMBO;
        record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        button = tagsQNBInitProperties();
        button.options = QNB_OPT_INIT;
        button.standardDIB = button.pressedDIB = button.disabledDIB = &ComboSheet();
        button.placement = RECT{30, 0, 47, 20};
        record.customButton = &button;
        edit = tagsQNEInitProperties();
        record.customEdit = &edit;
        break;
    default:
        record.options |= QNCB_OPT_INIT;
        record.comboFlags = QNCB_STYLE_ENABLE_DISABLE;
        break;
    }
    combo->CreateDefaultCombo(s.scene.dialog, kSubjectId, &record);
    for (const char* text : {"Alpha", "Beta", "-", "Gamma", "Delta", "Epsilon"})
        combo->AddString(text);
    if (set == kComboQuietFace)
        combo->SetMenuSeparatorString("-");
    if (set == kComboEnableDisable)
        combo->EnableItem(1, FALSE);
    if (set == kComboFace)
    {
        combo->addMenu(&ComboHostMenu(), false);
        combo->setMenuCommandBase();
    }
    combo->SetCurSel(0);
    // The drop-down of the face is no window: the host listens to it here.
    if (CQN_Menu* dropDown = combo->getMenuPopup())
        Host::Get().ListenTo(static_cast<CQN_ListenerAccu*>(dropDown));
    // The arrow part of the face or the custom button, and the left of the field.
    CRect rect;
    combo->GetWindowRect(&rect);
    s.scene.dialog->ScreenToClient(&rect);
    const int middle = rect.top + 10;
    s.parts = {POINT{rect.right - 6, middle}, POINT{rect.left + 6, middle}};
    // No items go: the platform's list (owner-drawn) fails by itself when its window goes inside the
    // WM_DELETEITEM of a deletion.
    using Combo = CQN_ComboBox;
    s.ops = {
        Op<Combo>("SetCurSel", [](Combo& c) { return std::optional<bool>(c.SetCurSel(3) != CB_ERR); }),
        Op<Combo>("SelectString",
                  [](Combo& c) {
                      const LRESULT found = ::SendMessageA(c.m_hWnd, CB_SELECTSTRING, WPARAM(-1), LPARAM("Beta"));
                      return std::optional<bool>(found != CB_ERR);
                  }),
        Do<Combo>("SetWindowText", [](Combo& c) { c.SetWindowTextA("Delta"); }),
        Op<Combo>("AddString", [](Combo& c) { return std::optional<bool>(c.AddString("Zeta") >= 0); }),
        Op<Combo>("InsertString", [](Combo& c) { return std::optional<bool>(c.InsertString(1, "Eta") >= 0); }),
        Do<Combo>("EnableItem", [](Combo& c) { c.EnableItem(2, TRUE); }),
        Do<Combo>("NextItems", [](Combo& c) { c.NextItems(nullptr, 2); }),
        Do<Combo>("PrevItems", [](Combo& c) { c.PrevItems(nullptr, 1); }),
        Op<Combo>("SendSelChangeNotify", [](Combo& c) { return std::optional<bool>(bool(c.SendSelChangeNotify())); }),
        Do<Combo>("InvalidateCtrl", [](Combo& c) { c.InvalidateCtrl(0); }),
        Do<Combo>("ShowWindow",
                  [](Combo& c) {
                      c.ShowWindow(SW_HIDE);
                      if (!Host::Get().Killed())
                          c.ShowWindow(SW_SHOW);
                  }),
        Do<Combo>("LeftMouseButtonReleased", [](Combo& c) { c.LeftMouseButtonReleased(nullptr); }),
    };
}

// --- DateTime --------------------------------------------------------------------------------------

CQN_DIB& PickerSheet()
{
    static CQN_DIB sheet = reentry::Bands(48, 24, 8);
    return sheet;
}

// The option sets: the platform's picker in a skinned frame (background, non-client ring, font), with
// the skinned button that opens the calendar, and with the skinned spin in place of the up-down part.
enum PickerSet
{
    kPickerFrame,
    kPickerDropDown,
    kPickerSpin,
};

void MakeDateTime(Subject& s, int set)
{
    auto* picker = Place<CQN_DateTimeCtrl>(s);
    static tagsQNBInitProperties button;
    button = tagsQNBInitProperties();
    button.options = QNB_OPT_INIT;
    button.standardDIB = button.pressedDIB = button.disabledDIB = &PickerSheet();
    button.placement = RECT{0, 0, 16, 16};
    static tagsQNSPInitProperties spin;
    spin = tagsQNSPInitProperties();
    spin.options = QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
    spin.flags = QNSP_FLAG_OWNERDRAWN;
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        spin.pictures[part] = &PickerSheet();
        spin.placements[part] = RECT{8 * part, 0, 8 * part + 8, 8};
    }
    tagsQNDTCInfoCreate record;
    record.options = QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT;
    record.parent = s.scene.dialog;
    record.id = kSubjectId;
    record.rect = RECT{20, 20, 220, 46};
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHOWNONE;
    switch (set)
    {
    case kPickerFrame:
        record.options |= QNDTC_OPTION_SETFONT | QNDTC_OPTION_BACKGROUND | QNDTC_OPTION_NONCLIENTEDGE;
        record.font.lfHeight = -12;
        lstrcpynA(record.font.lfFaceName, "Tahoma", LF_FACESIZE);
        record.background = &PickerSheet();
        record.backgroundOptions.source = RECT{0, 0, 48, 24};
        record.edges = RECT{2, 2, 2, 2};
        break;
    case kPickerDropDown:
        record.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
        record.button = &button;
        break;
    default:
        record.style |= DTS_UPDOWN;
        record.flags = QNDTC_FLAG_CUSTOMSPIN;
        record.spin = &spin;
        break;
    }
    picker->CreateDefaultDateTime(&record);
    // The fields, the drop-down button or the spin's halves.
    const CRect rect = InDialog(s, picker->m_hWnd);
    const int middle = rect.CenterPoint().y;
    s.parts = {POINT{rect.left + 12, middle}, POINT{rect.left + 40, middle}, POINT{rect.right - 8, rect.top + 6},
               POINT{rect.right - 8, rect.bottom - 6}};
    s.ops = {
        Op<CQN_DateTimeCtrl>("SetTime",
                             [](CQN_DateTimeCtrl& c) {
                                 SYSTEMTIME time = {2024, 3, 0, 14, 10, 20, 30, 0};
                                 return std::optional<bool>(c.SetTime(&time) != FALSE);
                             }),
        Op<CQN_DateTimeCtrl>("SetFormat",
                             [](CQN_DateTimeCtrl& c) {
                                 const LPARAM format = LPARAM("dd.MM.yyyy HH:mm");
                                 return std::optional<bool>(::SendMessageA(c.m_hWnd, DTM_SETFORMATA, 0, format) != FALSE);
                             }),
        Do<CQN_DateTimeCtrl>("SetTextFont",
                             [](CQN_DateTimeCtrl& c) {
                                 LOGFONTA font = {};
                                 font.lfHeight = -14;
                                 c.SetTextFont(&font, TRUE);
                             }),
        Op<CQN_DateTimeCtrl>("SetBackgroundDIB",
                             [](CQN_DateTimeCtrl& c) {
                                 tagsQNGUIGenericOptions options;
                                 options.source = RECT{0, 0, 40, 20};
                                 return std::optional<bool>(c.SetBackgroundDIB(&PickerSheet(), &options));
                             }),
        Do<CQN_DateTimeCtrl>("SetNonClientEdge",
                             [](CQN_DateTimeCtrl& c) {
                                 RECT edges{1, 1, 3, 3};
                                 c.SetNonClientEdge(&edges);
                             }),
    };
}

// --- SpinButton ------------------------------------------------------------------------------------

CQN_DIB& SpinSheet()
{
    static CQN_DIB sheet = reentry::Bands(8 * QNSP_PART_COUNT, 8, 8);
    return sheet;
}

// The option sets: the platform's drawing, the halves drawn by the library from pictures, and those
// beside a buddy field the spin clips and sets.
enum SpinSet
{
    kSpinPlain,
    kSpinOwnerDrawn,
    kSpinBuddy,
};

void MakeSpinButton(Subject& s, int set)
{
    HWND buddy = nullptr;
    if (set == kSpinBuddy)
        buddy = ::CreateWindowExA(0, "EDIT", "50", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 60, 40,
                                  s.scene.dialog->m_hWnd, reinterpret_cast<HMENU>(INT_PTR(kSubjectId + 1)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    auto* spin = Place<CQN_SpinButtonCtrl>(s);
    tagsQNSPInitProperties record;
    record.options = QNSP_OPT_CREATE | QNSP_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | (set == kSpinBuddy ? UDS_SETBUDDYINT : 0);
    record.rect = RECT{76, 20, 100, 60};
    if (set != kSpinPlain)
    {
        record.options |= QNSP_OPT_SETDIBS;
        record.flags = QNSP_FLAG_OWNERDRAWN | (set == kSpinBuddy ? QNSP_FLAG_NOOVERLAP : 0);
        for (int part = 0; part < QNSP_PART_COUNT; ++part)
        {
            record.pictures[part] = &SpinSheet();
            record.placements[part] = RECT{8 * part, 0, 8 * part + 8, 8};
        }
    }
    spin->CreateDefaultSpin(s.scene.dialog, kSubjectId, &record);
    spin->SetRange32(0, 100);
    spin->SetPos32(50);
    if (buddy)
        spin->SetBuddy(CWnd::FromHandle(buddy));
    const CRect rect = InDialog(s, spin->m_hWnd);
    s.parts = {POINT{rect.CenterPoint().x, rect.top + 4}, POINT{rect.CenterPoint().x, rect.bottom - 4}};
    s.ops = {
        Do<CQN_SpinButtonCtrl>("SetPos32", [](CQN_SpinButtonCtrl& c) { c.SetPos32(70); }),
        Do<CQN_SpinButtonCtrl>("SetRange32", [](CQN_SpinButtonCtrl& c) { c.SetRange32(10, 60); }),
        Op<CQN_SpinButtonCtrl>("SetPartBitmap",
                               [](CQN_SpinButtonCtrl& c) {
                                   const RECT placement{0, 0, 8, 8};
                                   const bool made = c.SetPartBitmap(QNSP_PART_UP, &SpinSheet(), &placement, nullptr);
                                   return std::optional<bool>(made);
                               }),
        Do<CQN_SpinButtonCtrl>("Init",
                               [](CQN_SpinButtonCtrl& c) {
                                   const RECT correction{0, 0, 0, 2};
                                   c.Init(c.GetSpinFlags(), &correction);
                               }),
        Do<CQN_SpinButtonCtrl>("InvalidateCtrl", [](CQN_SpinButtonCtrl& c) { c.InvalidateCtrl(0); }),
    };
}

// --- ListBox ---------------------------------------------------------------------------------------

// The option sets: the library's colours and font on the platform's bars, skinned bars of arrow
// buttons and a fader, and the selection kept from the parent on flat bars.
enum ListSet
{
    kListPlain,
    kListBars,
    kListReflect,
};

void MakeListBox(Subject& s, int set)
{
    auto* list = Place<CQN_ListBox>(s);
    static valuetest::BarSkin skin;
    static tagsQNSBInitProperties vertical = skin.Record(true, CRect(0, 0, 20, 100), QNSB_FLAG_USEQNCONTROLS);
    static tagsQNSBInitProperties horizontal = skin.Record(false, CRect(0, 0, 100, 20), QNSB_FLAG_USEQNCONTROLS);
    tagsQNLInitProperties record;
    record.options = QNL_OPT_CREATE | QNL_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                   LBS_HASSTRINGS | WS_VSCROLL | WS_HSCROLL;
    record.rect = RECT{20, 20, 160, 120};
    switch (set)
    {
    case kListPlain:
        record.options |= QNL_OPT_SETCOLOR | QNL_OPT_SETFONT | QNL_OPT_SETITEMHEIGHT;
        record.backgroundColor = RGB(250, 250, 240);
        record.selectedBackgroundColor = RGB(0, 0, 128);
        record.textColor = RGB(0, 0, 0);
        record.selectedTextColor = RGB(255, 255, 255);
        record.font.lfHeight = -12;
        record.itemHeight = 16;
        break;
    case kListBars:
        record.options |= QNL_OPT_QNSCROLLBARS;
        record.flags = QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR;
        record.scrollBarV = &vertical;
        record.scrollBarH = &horizontal;
        break;
    default:
        record.options |= QNL_OPT_HIDE_SCROLLBARS;
        record.flags = QNL_FLG_REFLECT_TO_PARENT;
        break;
    }
    list->CreateDefaultListBox(s.scene.dialog, kSubjectId, &record);
    for (int i = 0; i < 14; ++i)
        list->AddString(("item " + std::to_string(i) + " wider than the list box is").c_str());
    list->UpdateScrollBars();
    // Rows, and the skinned bars' arrows and tracks.
    CRect row;
    list->GetItemRect(1, &row);
    const CRect rect = InDialog(s, list->m_hWnd);
    s.parts = {POINT{rect.left + row.CenterPoint().x, rect.top + row.CenterPoint().y}};
    for (const bool upright : {true, false})
        if (CQN_ScrollBar* bar = list->GetQNScrollBar(upright))
        {
            const CRect barRect = InDialog(s, bar->m_hWnd);
            s.parts.push_back(POINT{barRect.left + 4, barRect.top + 4});
            s.parts.push_back(barRect.CenterPoint());
            s.parts.push_back(POINT{barRect.right - 4, barRect.bottom - 4});
        }
    // No items go: the platform's list (owner-drawn) fails by itself when its window goes inside the
    // WM_DELETEITEM of a deletion.
    using List = CQN_ListBox;
    s.ops = {
        Op<List>("AddString",
                 [](List& c) { return std::optional<bool>(c.AddString("a new item that is wider still than the others") >= 0); }),
        Op<List>("InsertString", [](List& c) { return std::optional<bool>(c.InsertString(0, "first") >= 0); }),
        Op<List>("SetCurSel", [](List& c) { return std::optional<bool>(c.SetCurSel(4) != LB_ERR); }),
        Op<List>("SetSel", [](List& c) { return std::optional<bool>(::SendMessageA(c.m_hWnd, LB_SETSEL, TRUE, 5) != LB_ERR); }),
        Op<List>("SetTopIndex", [](List& c) { return std::optional<bool>(c.SetTopIndex(6) != LB_ERR); }),
        Op<List>("CreateListFont",
                 [](List& c) {
                     LOGFONTA font = {};
                     font.lfHeight = -15;
                     return std::optional<bool>(c.CreateListFont(&font));
                 }),
        Do<List>("UpdateScrollBars", [](List& c) { c.UpdateScrollBars(); }),
    };
}

// --- Menu ------------------------------------------------------------------------------------------

constexpr UINT kMenuFirst = 1201;

// The option sets: owner-drawn items with a head line, a default item and a submenu; owner-drawn
// items with pictures; plain string items.
enum MenuSet
{
    kMenuOwnerDrawn,
    kMenuPictures,
    kMenuStrings,
};

// The menu is no window: the host tracks it on its dialog (the battery's guard picks an item) and
// destroys the menu's handle, deletes the menu, or deletes the dialog and the menu.
void MakeMenu(Subject& s, int set)
{
    auto menu = std::make_shared<CQN_Menu*>(new CQN_Menu(nullptr, set == kMenuStrings ? QNM_FLG_NONE : QNM_FLG_OWNERDRAW));
    CQN_Menu& m = **menu;
    static std::vector<CQN_DIB*> pictures = {&SpinSheet(), &PickerSheet()};
    if (set == kMenuPictures)
        m.Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOM_PICTURES, &pictures);
    if (set == kMenuOwnerDrawn)
    {
        QNM_INFO_PROPS props;
        props.dwOptions = QNM_OPT_HEADLINEITEM | QNM_OPT_DEFAULTITEM | QNM_OPT_TEXTCOLOR;
        m.CreateDefaultMenu(&props);
    }
    for (UINT i = 0; i < 4; ++i)
        m.AppendMenuA(MF_STRING, kMenuFirst + i, ("Item " + std::to_string(i)).c_str(), 0);
    m.AppendMenuA(MF_SEPARATOR, 0, nullptr, 0);
    if (set == kMenuOwnerDrawn)
    {
        CMenu sub;
        sub.CreatePopupMenu();
        sub.AppendMenuA(MF_STRING, kMenuFirst + 10, "Sub item");
        m.AppendMenuA(&sub, "Submenu", 0, 0);
        sub.DestroyMenu();
    }
    Host::Get().ListenTo(static_cast<CQN_ListenerAccu*>(&m));
    s.kill = [&s, menu](Kill how) {
        if (how == Kill::Window)
        {
            (*menu)->DestroyMenu();
            return;
        }
        delete *menu;
        *menu = nullptr;
        if (how == Kill::Dialog)
            s.DestroyAsScene(Kill::Dialog);
    };
    s.finish = [&s, menu] {
        PumpFor(0);
        delete *menu;
        *menu = nullptr;
        s.DestroyAsScene(Kill::Dialog);
        PumpFor(0);
    };
    // The operations run only on a menu that is there.
    auto onMenu = [menu](std::string name, std::function<std::optional<bool>(CQN_Menu&, Subject&)> run) {
        return HostOp{std::move(name), [menu, run = std::move(run)](Subject& t) {
                          return *menu && (*menu)->m_hMenu ? run(**menu, t) : std::optional<bool>();
                      }};
    };
    // Tracking answers the platform's answer (whether the popup came up), which is no success of the
    // menu object's: the platform answers it also for a menu the host destroyed while it was up.
    auto track = [](CQN_Menu& c, Subject& t) {
        ::SetCursorPos(0, 0); // off the popup: the pointer would move the selection
        c.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, t.scene.dialog);
        return std::optional<bool>();
    };
    s.ops = {
        onMenu("TrackPopupMenu", track),
        onMenu("TrackPopupMenu returning the command",
               [](CQN_Menu& c, Subject& t) {
                   ::SetCursorPos(0, 0);
                   c.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 100, 100, t.scene.dialog);
                   return std::optional<bool>();
               }),
        onMenu("AppendMenuA",
               [](CQN_Menu& c, Subject&) {
                   return std::optional<bool>(c.AppendMenuA(MF_STRING, kMenuFirst + 20, "Appended", 0) != FALSE);
               }),
        onMenu("ModifyMenuA",
               [](CQN_Menu& c, Subject&) {
                   return std::optional<bool>(c.ModifyMenuA(kMenuFirst, MF_BYCOMMAND | MF_STRING, kMenuFirst, "Renamed") != FALSE);
               }),
        onMenu("RemoveMenu",
               [](CQN_Menu& c, Subject&) { return std::optional<bool>(c.RemoveMenu(kMenuFirst + 1, MF_BYCOMMAND) != FALSE); }),
        onMenu("SetTextColor",
               [](CQN_Menu& c, Subject&) {
                   c.SetTextColor(RGB(10, 20, 30), RGB(200, 0, 0));
                   return std::optional<bool>();
               }),
        onMenu("ChangeFont",
               [](CQN_Menu& c, Subject&) {
                   LOGFONTA font = {};
                   font.lfHeight = -13;
                   c.ChangeFont(&font);
                   return std::optional<bool>();
               }),
        onMenu("TrackPopupMenu again", track),
        onMenu("ClearMenu",
               [](CQN_Menu& c, Subject&) {
                   c.ClearMenu();
                   return std::optional<bool>();
               }),
    };
}

} // namespace

void AddInputScenarios(std::vector<Scenario>& scenarios)
{
    scenarios.push_back({"Edit", {"SingleLine"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeEdit, {}});
    scenarios.push_back({"ComboBox", {"Face", "QuietFace", "Custom", "EnableDisable"},
                         {Kill::Window, Kill::Object, Kill::Dialog}, reentry::FaultsCounted::All, &MakeComboBox,
                         {
                             // The drop-down's menu loop went on after the combo box's window went: its
                             // menu drew and told its listeners, and the loop idled.
                             {kComboFace, {"WM_DRAWITEM", Kill::Window, "click part 0"}},
                             {kComboFace, {"WM_MENUSELECT", Kill::Window, "click part 0"}},
                             // The platform's own size handling moves the box, the face follows to its
                             // listeners, and the handler went on.
                             {kComboFace, {"OnPropertyChanged 8", Kill::Dialog, "size"}},
                             {kComboCustom, {"OnPropertyChanged 7", Kill::Object, "size"}},
                             // The face told its listeners it was disabled, and the handler went on.
                             {kComboFace, {"OnPropertyChanged 6", Kill::Object, "disable"}},
                             // The custom button's drawing in the paint handler.
                             {kComboCustom, {"qnubguiblOnBackgroundDraw", Kill::Object, "click part 9"}},
                             // A selection shown on the face answered success for a combo box that went.
                             {kComboQuietFace, {"qnubguiblOnTextDraw", Kill::Dialog, "host: SetCurSel"}},
                             {kComboQuietFace, {"WM_CTLCOLOREDIT", Kill::Dialog, "host: SelectString"}},
                         }});
    scenarios.push_back({"DateTime", {"Frame", "DropDownButton", "Spin"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeDateTime, {}});
    scenarios.push_back({"SpinButton", {"Plain", "OwnerDrawn", "Buddy"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeSpinButton, {}});
    scenarios.push_back({"ListBox", {"Plain", "Bars", "Reflect"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeListBox,
                         {
                             // A selection the platform's list drew at once answered success for a list
                             // box that went.
                             {kListPlain, {"WM_CTLCOLORLISTBOX", Kill::Object, "host: SetSel"}},
                             {kListPlain, {"WM_DRAWITEM", Kill::Dialog, "host: SetSel"}},
                         }});
    scenarios.push_back({"Menu", {"OwnerDrawn", "Pictures", "Strings"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeMenu, {}});
}
} // namespace sweep
