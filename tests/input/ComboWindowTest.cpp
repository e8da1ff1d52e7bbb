// The combo box as a window on a dialog of the layer: the skinned face and its button, the menu
// drop-down driven by posted keys with the notifications it sends and their order, separators and
// key stepping, the popup's place, menu pictures on the face, the list messages the
// face follows, owner-drawn text and picture items, the custom combo and its frame, and a leak loop.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "InputResIds.h"
#include "InputTestSupport.h"
#include "QNBInitProperties.h"
#include "QNEInitProperties.h"
#include "QN_ComboBox.h"
#include "QN_Edit.h"
#include "QN_UniButton.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"

using qntest::Image32;

namespace
{
constexpr COLORREF kLeft = RGB(220, 30, 30);
constexpr COLORREF kColumn = RGB(30, 200, 30);
constexpr COLORREF kButton = RGB(30, 30, 220);
constexpr COLORREF kPressedLeft = RGB(110, 10, 10);
constexpr COLORREF kPressedColumn = RGB(10, 100, 10);
constexpr COLORREF kPressedButton = RGB(10, 10, 110);
constexpr RECT kComboPlacement = {0, 0, 30, 20};
constexpr RECT kButtonPlacement = {30, 0, 47, 20};
constexpr UINT kComboId = 500;
constexpr UINT kFaceId = 600;

void Paint(CQN_DIB& picture, int x0, int x1, COLORREF color)
{
    for (int y = 0; y < picture.GetHeight(); ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = x0; x < x1; ++x)
        {
            row[3 * x] = GetBValue(color);
            row[3 * x + 1] = GetGValue(color);
            row[3 * x + 2] = GetRValue(color);
        }
    }
}

// A face sheet: the left part (6 pixels), the column at x 6, grey filler, the arrow part at 30..46.
CQN_DIB Sheet(COLORREF left, COLORREF column, COLORREF button)
{
    CQN_DIB sheet;
    sheet.Create(47, 20, 24, 0);
    Paint(sheet, 0, 6, left);
    Paint(sheet, 6, 7, column);
    Paint(sheet, 7, 30, RGB(128, 128, 128));
    Paint(sheet, 30, 47, button);
    return sheet;
}

// The host dialog records, in one sequence with the listener's events, the 0x55E messages and the
// commands its own handlers see (after reflection).
struct Log
{
    std::vector<std::string> events;
};

class Host : public edittest::HostDialog
{
  public:
    Log* m_pLog = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pLog && !pExtra && !pHandlerInfo && nID == kComboId)
            m_pLog->events.push_back(nCode == CBN_SELENDOK    ? "SELENDOK"
                                     : nCode == CBN_SELCHANGE ? "SELCHANGE"
                                                              : "code " + std::to_string(nCode));
        return edittest::HostDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QNCBWM_SELCHANGE && m_pLog)
            m_pLog->events.push_back("0x55E " + std::to_string(wParam));
        return edittest::HostDialog::WindowProc(message, wParam, lParam);
    }
};

struct Listener : CQN_ComboBoxListener
{
    Log* log = nullptr;
    std::string item0; // replaces item 0's text when set
    std::vector<UINT> customCommands;
    int dropDowns = 0;
    void qncbSelChange(CQN_Sender*) override { log->events.push_back("qncbSelChange"); }
    void qncbCustomMenuCommand(CQN_Sender*, UINT command) override { customCommands.push_back(command); }
    void qncbDropDown(CQN_Sender*) override { ++dropDowns; }
    bool qncbGetItemText(CQN_Sender*, UINT index, std::string& text) override
    {
        if (index != 0 || item0.empty())
            return false;
        text = item0;
        return true;
    }
};

// Runs `during` from a timer while the drop-down is tracked, then posts the keys to the popup.
struct WhileOpen
{
    static WhileOpen* current;
    std::function<void()> during;
    std::vector<UINT> keys;
    HWND owner = nullptr;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        WhileOpen* self = current;
        if (!self)
            return;
        // Keys reach the popup only once it shows.
        const HWND popup = FindWindowA("#32768", nullptr);
        if (!popup || !IsWindowVisible(popup))
        {
            SetTimer(nullptr, 0, 20, &Tick);
            return;
        }
        if (self->during)
            self->during();
        for (UINT key : self->keys)
            PostMessage(self->owner, key == '\r' ? WM_CHAR : WM_KEYDOWN, key, 1);
    }
    static void CALLBACK Guard(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        EndMenu();
    }
};
WhileOpen* WhileOpen::current = nullptr;

class ComboWindow : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_host.m_hWnd);
        m_host.m_pLog = &m_log;
        m_listener.log = &m_log;
    }
    void TearDown() override { WhileOpen::current = nullptr; }

    // A drop-down list on the host with the given items, before any face.
    void MakeCombo(CQN_ComboBox& combo, const std::vector<const char*>& items, int width = 100)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(10, 10, 10 + width, 200),
                                 &m_host, kComboId));
        for (const char* item : items)
            combo.AddString(item);
        combo.registerListener(&m_listener, 0);
    }
    void MakeFace(CQN_ComboBox& combo, DWORD flags = QNCB_STYLE_OTHER)
    {
        combo.Init(&m_host, &m_standard, &m_pressed, kComboPlacement, kButtonPlacement, kFaceId, long(flags),
                   long(QNCB_DEFAULT_BUTTONFLAGS), long(QNCB_DEFAULT_BUTTONXFLAGS), 0);
    }
    // Opens the drop-down from the face button and answers the keys; afterwards the menu is tracked
    // no more.
    void DropDown(CQN_ComboBox& combo, const std::vector<UINT>& keys, std::function<void()> during = nullptr)
    {
        WhileOpen open;
        open.during = std::move(during);
        open.keys = keys;
        open.owner = m_host.m_hWnd;
        WhileOpen::current = &open;
        SetTimer(nullptr, 0, 50, &WhileOpen::Tick);
        const UINT_PTR guard = SetTimer(nullptr, 0, 5000, &WhileOpen::Guard);
        combo.LeftMouseButtonReleased(nullptr);
        KillTimer(nullptr, guard);
        WhileOpen::current = nullptr;
        qntest::PumpLayer(); // keys the popup left
    }

    Host m_host;
    Log m_log;
    Listener m_listener;
    CQN_DIB m_standard = Sheet(kLeft, kColumn, kButton);
    CQN_DIB m_pressed = Sheet(kPressedLeft, kPressedColumn, kPressedButton);
};

// A window class standing in for a list of the items a, b and c, b disabled, that answers
// WM_CHARTOITEM with the item of the character (-1 for characters before 'a').
LRESULT CALLBACK CharToItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case CB_GETCOUNT:
        return 3;
    case CB_GETITEMDATA:
        return wParam == 1 ? 0 : QNCB_ITEM_ENABLED;
    case WM_CHARTOITEM:
        return LOWORD(wParam) >= 'a' ? LRESULT(LOWORD(wParam) - 'a') : -1;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

const char* CharToItemClass()
{
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CharToItemProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QnTestCharToItem";
        return ::RegisterClassA(&wc);
    }();
    return atom ? "QnTestCharToItem" : nullptr;
}

// The three parts of a face along its middle row.
void ExpectFace(const Image32& face, COLORREF left, COLORREF column, COLORREF button, const char* what)
{
    ASSERT_EQ(100, face.width) << what;
    const int y = face.height / 2;
    for (int x : {0, 5})
        EXPECT_EQ(inputtest::Px(left), face.rgb(x, y)) << what << " x " << x;
    for (int x : {6, 40, 82})
        EXPECT_EQ(inputtest::Px(column), face.rgb(x, y)) << what << " x " << x;
    for (int x : {83, 99})
        EXPECT_EQ(inputtest::Px(button), face.rgb(x, y)) << what << " x " << x;
}

TEST_F(ComboWindow, TheFaceButtonStandsInForTheComboBoxWithThePartsOfTheSkin)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);
    ASSERT_NE(nullptr, face->m_hWnd);
    EXPECT_EQ(int(kFaceId), ::GetDlgCtrlID(face->m_hWnd));
    EXPECT_EQ(kFaceId, combo.getButtonCtrlID());
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(face->m_hWnd));
    const DWORD style = DWORD(::GetWindowLongA(face->m_hWnd, GWL_STYLE));
    EXPECT_EQ(DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x100), style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x100));
    EXPECT_EQ(face->m_hWnd, ::GetWindow(combo.m_hWnd, GW_HWNDNEXT)); // right after the combo box
    EXPECT_EQ(int(kComboId), face->GetNotifyCtrlID());
    EXPECT_FALSE(::IsWindowVisible(combo.m_hWnd));
    EXPECT_EQ(6, face->GetTextOffset().left);
    EXPECT_EQ(6 + 17, face->GetTextOffset().right);
    ASSERT_NE(nullptr, combo.getMenuPopup());
    EXPECT_EQ(QNM_DEFAULT_FLAGS, combo.getMenuPopup()->GetMenuFlags());

    ExpectFace(qntest::RenderClient(face->m_hWnd), kLeft, kColumn, kButton, "normal");

    // The face follows the combo box's size, position and enabled state.
    combo.SetWindowPos(nullptr, 30, 40, 120, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    face->GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(30, rect.left);
    EXPECT_EQ(40, rect.top);
    EXPECT_EQ(120, rect.Width());
    combo.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(face->m_hWnd));
    combo.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(face->m_hWnd));

    // Showing and hiding act on the face, also through the dialog-support interface.
    IQNDlgSupportComboBox* support = &combo;
    support->ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(face->m_hWnd));
    EXPECT_FALSE(support->IsWindowVisible());
    combo.ShowWindow(SW_SHOW);
    EXPECT_TRUE(combo.IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(combo.m_hWnd));

    const HWND faceWindow = face->m_hWnd;
    combo.DestroyWindow();
    EXPECT_FALSE(::IsWindow(faceWindow));
}

// The face's normal, third, pressed and disabled looks come from one sheet and are built once: each
// still shows the face, and a picture a host takes from one look and changes shows in that look alone.
TEST_F(ComboWindow, TheLooksOfOneSheetShowTheFaceAndAChangeToOneShowsInItAlone)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);
    ASSERT_NE(nullptr, face->m_hWnd);
    ExpectFace(qntest::RenderClient(face->m_hWnd), kLeft, kColumn, kButton, "normal");
    combo.EnableWindow(FALSE);
    ExpectFace(qntest::RenderClient(face->m_hWnd), kLeft, kColumn, kButton, "disabled");
    combo.EnableWindow(TRUE);

    CQN_DIB* normal = face->GetDIB(QNB_DIB_STANDARD, nullptr);
    ASSERT_NE(nullptr, normal);
    ASSERT_EQ(24, normal->GetBitsPerPixel());
    const COLORREF changed = RGB(12, 200, 34);
    Paint(*normal, 0, normal->GetWidth(), changed);
    face->Invalidate(FALSE);
    ExpectFace(qntest::RenderClient(face->m_hWnd), changed, changed, changed, "normal, changed");
    combo.EnableWindow(FALSE);
    ExpectFace(qntest::RenderClient(face->m_hWnd), kLeft, kColumn, kButton, "disabled, after the normal changed");
    CQN_DIB* disabled = face->GetDIB(QNB_DIB_DISABLED, nullptr);
    ASSERT_NE(nullptr, disabled);
    EXPECT_NE(normal, disabled);
}

TEST_F(ComboWindow, NarrowFacesAndPlacementsOutsideThePicturesBuildWithoutFault)
{
    CQN_ComboBox narrow;
    MakeCombo(narrow, {"A"}, 10);
    MakeFace(narrow);
    ASSERT_NE(nullptr, narrow.getButtonWnd());
    const Image32 face = qntest::RenderClient(narrow.getButtonWnd()->m_hWnd);
    EXPECT_EQ(10, face.width);
    EXPECT_EQ(inputtest::Px(kButton), face.rgb(9, face.height / 2)); // the arrow part from x 0

    CQN_ComboBox outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 60, 110, 200), &m_host, 501));
    outside.Init(&m_host, &m_standard, &m_pressed, kComboPlacement, {30, 0, 48, 20}, 601, long(QNCB_STYLE_OTHER), 0,
                 0, 0);
    EXPECT_EQ(nullptr, outside.getButtonWnd());
    EXPECT_TRUE(::IsWindowVisible(outside.m_hWnd));
    outside.Init(&m_host, &m_standard, nullptr, kComboPlacement, kButtonPlacement, 601, long(QNCB_STYLE_OTHER), 0, 0,
                 0);
    EXPECT_EQ(nullptr, outside.getButtonWnd());
}

// A combo box far larger than its dialog, as a dialog file may place it (40,000 pixels wide: the
// platform makes it 32,767), and one wholly off the dialog: the pictures of its face, wherever they are
// held, are no larger than what can be seen of the dialog, and the face shows the skin's parts where
// they fall; a part that comes into view later is built then.
TEST_F(ComboWindow, AFaceFarLargerThanItsDialogHoldsOnlyWhatShows)
{
    CRect client;
    m_host.GetClientRect(&client);
    ASSERT_EQ(CSize(320, 200), client.Size());
    const COLORREF none = CLR_INVALID; // not a point of the face
    struct Case
    {
        CRect rect;   // the combo box's, in the dialog
        CPoint moved; // where it is moved after its first paint
        std::vector<std::pair<int, COLORREF>> before, after; // the dialog's x along the face's middle row
    };
    const Case cases[] = {
        {CRect(0, 10, 40000, 200), CPoint(0, 10), {{0, kLeft}, {5, kLeft}, {6, kColumn}, {319, kColumn}}, {}},
        {CRect(-32667, 10, 100, 200), CPoint(-32667, 10), {{0, kColumn}, {82, kColumn}, {83, kButton}, {99, kButton}}, {}},
        {CRect(20000, 10, 60000, 200), CPoint(20000, 10), {}, {}},
        // 400 wide, its left part showing first, then its right part.
        {CRect(100, 10, 500, 200), CPoint(-100, 10), {{100, kLeft}, {105, kLeft}, {106, kColumn}, {319, kColumn}},
         {{0, kColumn}, {282, kColumn}, {283, kButton}, {299, kButton}, {300, none}}},
    };
    // The most a face picture may hold: the dialog's width of the face's 20 rows, at 4 bytes a pixel.
    const size_t largestShown = size_t(client.Width()) * 20 * 4;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.Width());
        const auto heldBefore = qntest::BusyCrtHeapBlocks();
        CQN_ComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, c.rect, &m_host, kComboId));
        combo.AddString("A");
        MakeFace(combo);
        CQN_UniButton* face = combo.getButtonWnd();
        ASSERT_NE(nullptr, face);
        CRect faceRect;
        face->GetWindowRect(&faceRect);
        EXPECT_GT(faceRect.Width(), 300);
        // The largest block held since `before` is measured before a capture takes its own.
        const auto paintAndMeasure = [&](const std::map<const void*, size_t>& before, const char* when) {
            m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            EXPECT_LE(qntest::LargestNewCrtHeapBlock(before), largestShown) << "the largest picture held " << when;
        };
        const auto expectRow = [&](const std::vector<std::pair<int, COLORREF>>& row, const char* when) {
            const Image32 shown = qntest::CaptureWindow(m_host.m_hWnd);
            CRect placed;
            face->GetWindowRect(&placed);
            m_host.ScreenToClient(&placed);
            const int y = placed.top + 10;
            for (const auto& [x, colour] : row)
                if (colour != none)
                    EXPECT_EQ(inputtest::Px(colour), shown.rgb(x, y)) << when << " x " << x;
                else
                    EXPECT_NE(inputtest::Px(kColumn), shown.rgb(x, y)) << when << " x " << x;
        };
        paintAndMeasure(heldBefore, "first");
        expectRow(c.before, "first");
        const auto heldFirst = qntest::BusyCrtHeapBlocks();
        combo.SetWindowPos(nullptr, c.moved.x, c.moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        paintAndMeasure(heldFirst, "moved");
        expectRow(c.after, "moved");
    }
}

TEST_F(ComboWindow, AChoiceInTheDropDownSelectsAndNotifiesInItsOrder)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"A", "", "B"});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);

    Image32 pressedFace;
    int itemsWhileOpen = 0;
    UINT separatorState = 0;
    DropDown(combo, {VK_DOWN, VK_DOWN, '\r'}, [&] {
        pressedFace = qntest::RenderClient(face->m_hWnd);
        CQN_Menu* menu = combo.getMenuPopup();
        itemsWhileOpen = menu->GetMenuItemCount();
        separatorState = menu->GetMenuState(1, MF_BYPOSITION);
        EXPECT_EQ(1u, menu->GetMenuItemID(0));
        EXPECT_EQ(3u, menu->GetMenuItemID(2));
    });
    ExpectFace(pressedFace, kPressedLeft, kPressedColumn, kPressedButton, "pressed while open");
    EXPECT_EQ(3, itemsWhileOpen);
    EXPECT_NE(0u, separatorState & MF_SEPARATOR);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(CString("B"), face->GetText());
    const std::vector<std::string> expected = {"0x55E 500", "qncbSelChange", "SELENDOK", "SELCHANGE",
                                               "qncbSelChange"};
    EXPECT_EQ(expected, m_log.events);
    EXPECT_EQ(1, m_listener.dropDowns);
    EXPECT_EQ(0u, combo.getMenuPopup()->GetMenuItemCount()); // empty again
    ExpectFace(qntest::RenderClient(face->m_hWnd), kLeft, kColumn, kButton, "normal again");

    // A dismissed drop-down changes nothing.
    m_log.events.clear();
    DropDown(combo, {VK_ESCAPE});
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_TRUE(m_log.events.empty());
    EXPECT_EQ(0u, combo.getMenuPopup()->GetMenuItemCount());

    // Without reflection's target messages: the listeners alone hear of the choice.
    combo.SetFlags(long(QNCB_STYLE_OTHER | QNCB_DISABLE_MESSAGES));
    DropDown(combo, {VK_DOWN, '\r'});
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_EQ(std::vector<std::string>{"qncbSelChange"}, m_log.events);
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, ThePopupOpensAtTheAnchorOfItsAlignment)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"A", "B", "C"});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);
    CRect button;
    face->GetWindowRect(&button);
    const int arrow = kButtonPlacement.right - kButtonPlacement.left;
    struct Case
    {
        ENQNCBMenuAlignment alignment;
        CPoint anchor; // the popup's top right (the default flags align its right edge)
    };
    const Case cases[] = {
        {QNCB_MENUALIGN_BUTTONTOPLEFT, CPoint(button.right - arrow, button.top)},
        {QNCB_MENUALIGN_BUTTONBOTTOMRIGHT, CPoint(button.right, button.bottom)},
        {QNCB_MENUALIGN_BOTTOMLEFT, CPoint(button.left, button.bottom)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.alignment));
        combo.SetMenuAlignment(c.alignment);
        CRect popup;
        DropDown(combo, {VK_ESCAPE}, [&] { ::GetWindowRect(::FindWindowA("#32768", nullptr), &popup); });
        EXPECT_EQ(c.anchor, CPoint(popup.right, popup.top));
    }

    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, TheFaceShowsTheMenuPictureOfTheCurrentItemAndMaySizeTheComboToIt)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"Red", "Green"});
    MakeFace(combo, QNCB_STYLE_OTHER | QNCB_CUSTOM_MENU_PICTURES);
    CQN_DIB red = inputtest::SolidPicture(30, 12, RGB(200, 0, 0));
    CQN_DIB green = inputtest::SolidPicture(40, 14, RGB(0, 200, 0));
    std::vector<CQN_DIB*> pictures = {&red, &green};
    ASSERT_TRUE(combo.SetMenuPictures(&pictures));
    EXPECT_FALSE(combo.SetMenuPictures(nullptr));
    combo.SetCustomMenuPictureInfo(CSize(4, 3), QNCB_CMP_PICTURE_SIZE);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);
    // The first paint sizes the combo box (the platform keeps its own height; the face takes the
    // whole size), the next shows the picture at the offset.
    combo.SetCurSel(1);
    for (int pass = 0; pass < 2; ++pass)
    {
        face->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        qntest::PumpLayer();
    }
    CRect size;
    combo.GetWindowRect(&size);
    EXPECT_EQ(44, size.Width()) << "the picture's width plus the offset";
    const Image32 shot = qntest::RenderClient(face->m_hWnd);
    EXPECT_EQ(CSize(44, 17), CSize(shot.width, shot.height));
    const uint32_t shown = inputtest::Px(RGB(0, 200, 0));
    EXPECT_EQ(shown, shot.rgb(4, 3)) << "at the offset";
    EXPECT_EQ(shown, shot.rgb(43, 16));
    EXPECT_NE(shown, shot.rgb(3, 2));
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, TheFaceFollowsSelectStringAndLoadedTextsAndDisabledItemsTakeNoKeys)
{
    auto SelectString = [](CQN_ComboBox& box, const char* prefix) {
        return int(box.SendMessage(CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(prefix)));
    };
    CQN_ComboBox combo;
    MakeCombo(combo, {"One", "Two", "Three"});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);

    // CB_SELECTSTRING selects as the platform does and shows the item, through the listener.
    EXPECT_EQ(1, SelectString(combo, "Tw"));
    EXPECT_EQ(CString("Two"), face->GetText());
    m_listener.item0 = "Zero";
    EXPECT_EQ(0, SelectString(combo, "On"));
    EXPECT_EQ(CString("Zero"), face->GetText());
    combo.SetFlags(long(QNCB_STYLE_OTHER | QNCB_FIXED_TEXT));
    EXPECT_EQ(2, SelectString(combo, "Th"));
    EXPECT_EQ(CString("Zero"), face->GetText()) << "a fixed text stays";
    combo.SetFlags(long(QNCB_STYLE_OTHER));

    // A text loaded by its id goes to the face.
    const HMODULE resources = LoadLibraryA("qngui_inputres.dll");
    ASSERT_NE(nullptr, resources);
    combo.SetWindowTextID(IDS_INPUT_COMBO_TEXT);
    EXPECT_EQ(CString("Loaded face text"), face->GetText());
    combo.SetWindowTextID(IDS_INPUT_COMBO_TEXT + 1); // no such string: nothing changes
    EXPECT_EQ(CString("Loaded face text"), face->GetText());
    FreeLibrary(resources);

    // WM_CHARTOITEM: the platform's answer, but no action (-2) for a disabled item. The platform's
    // part is played by a window whose items are a, b (disabled) and c, and which answers a
    // character with its item.
    CQN_ComboBox keys;
    ASSERT_TRUE(keys.SubclassWindow(::CreateWindowExA(0, CharToItemClass(), "", WS_CHILD, 0, 0, 10, 10,
                                                      m_host.m_hWnd, nullptr, ::GetModuleHandleA(nullptr), nullptr)));
    keys.SetFlags(long(QNCB_STYLE_ENABLE_DISABLE));
    struct Key
    {
        char key;
        LRESULT answer;
    };
    for (const Key& k : {Key{'a', 0}, Key{'b', -2}, Key{'c', 2}, Key{'z', 25}, Key{'-', -1}})
    {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.answer, keys.SendMessage(WM_CHARTOITEM, MAKEWPARAM(k.key, 0), 0));
    }
    keys.DestroyWindow();
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, AFaceOverADialogThatIsNotTheParentStaysOverTheComboBox)
{
    // The combo box sits on a panel inside the dialog; its face lives in the dialog.
    CWnd panel;
    ASSERT_TRUE(panel.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(40, 30, 260, 180),
                             &m_host, 900));
    CQN_ComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 20, 110, 200), &panel, kComboId));
    combo.AddString("A");
    combo.Init(&m_host, &m_standard, &m_pressed, kComboPlacement, kButtonPlacement, kFaceId, long(QNCB_STYLE_OTHER),
               long(QNCB_DEFAULT_BUTTONFLAGS), long(QNCB_DEFAULT_BUTTONXFLAGS), 0);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_TRUE(face && face->m_hWnd);
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(face->m_hWnd));
    auto onScreen = [](HWND window) {
        CRect r;
        ::GetWindowRect(window, &r);
        return r;
    };
    qntest::PumpLayer();
    EXPECT_EQ(onScreen(combo.m_hWnd).TopLeft(), onScreen(face->m_hWnd).TopLeft());
    combo.SetWindowPos(nullptr, 30, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    qntest::PumpLayer();
    EXPECT_EQ(onScreen(combo.m_hWnd).TopLeft(), onScreen(face->m_hWnd).TopLeft()) << "after a move";
    // A face moved away on its own goes back over the combo box.
    face->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    qntest::PumpLayer();
    EXPECT_EQ(onScreen(combo.m_hWnd).TopLeft(), onScreen(face->m_hWnd).TopLeft()) << "moved back";
    combo.DestroyWindow();
}

TEST_F(ComboWindow, SeparatorsBreaksDisabledItemsAndListenerTextsShapeTheDropDown)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"A", "$----------$", "$----------$", "B|", "C"});
    MakeFace(combo, QNCB_STYLE_OTHER | QNCB_STYLE_ENABLE_DISABLE | QNCB_INTERPRET_SEPARATOR |
                        QNCB_IGNORE_SEPARATORS_ON_SEL | QNCB_INTERPRET_MENUBREAK);
    combo.SetMenuBreakString("|");
    for (int i = 0; i < 5; ++i)
        combo.SetItemData(i, QNCB_ITEM_ENABLED);
    combo.EnableItem(4, FALSE);
    m_listener.item0 = "Renamed";

    EXPECT_EQ(3, combo.SetCurSel(1)); // the platform's answer: the real index of B
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(3, int(combo.SendMessage(CB_GETCURSEL)));

    std::vector<std::string> texts;
    std::vector<UINT> states;
    DropDown(combo, {VK_ESCAPE}, [&] {
        CQN_Menu* menu = combo.getMenuPopup();
        for (int i = 0; i < int(menu->GetMenuItemCount()); ++i)
        {
            CString text;
            menu->GetMenuStringA(UINT(i), text, MF_BYPOSITION);
            texts.push_back(std::string(text));
            states.push_back(menu->GetMenuState(UINT(i), MF_BYPOSITION));
        }
    });
    const std::vector<std::string> expectedTexts = {"Renamed", "", "", "B", "C"};
    EXPECT_EQ(expectedTexts, texts);
    ASSERT_EQ(5u, states.size());
    EXPECT_NE(0u, states[1] & MF_SEPARATOR);
    EXPECT_NE(0u, states[2] & MF_SEPARATOR);
    EXPECT_NE(0u, states[3] & MF_MENUBREAK);
    EXPECT_NE(0u, states[4] & MF_DISABLED);
    EXPECT_EQ(0u, states[0] & (MF_DISABLED | MF_MENUBREAK));

    // Choosing A keeps the real indices: the selection goes back to 0.
    DropDown(combo, {VK_HOME, '\r'});
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_EQ(CString("Renamed"), combo.getButtonWnd()->GetText()); // the listener's text on the face
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, KeysOnTheFaceButtonStepThroughTheItemsAndOpenTheDropDown)
{
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i)
        names.push_back(i == 12 ? "" : "item " + std::to_string(i));
    std::vector<const char*> items;
    for (const std::string& name : names)
        items.push_back(name.c_str());
    CQN_ComboBox combo;
    MakeCombo(combo, items);
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    ASSERT_NE(nullptr, face);
    face->SetFocus();

    auto press = [&](UINT message, UINT key) {
        MSG msg = {face->m_hWnd, message, key, 1, 0, {0, 0}};
        CQN_Sender sender(face, int(kFaceId));
        return combo.qnbPreTranslateKeyDown(&sender, &msg);
    };
    EXPECT_EQ(1, press(WM_KEYDOWN, VK_NEXT)); // no selection yet: the first item, without notification
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_TRUE(m_log.events.empty());
    EXPECT_EQ(1, press(WM_KEYDOWN, VK_NEXT));
    EXPECT_EQ(10, combo.GetCurSel()); // the eleventh
    EXPECT_EQ(5u, m_log.events.size());
    press(WM_KEYDOWN, VK_DOWN);
    press(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(13, combo.GetCurSel()); // the empty item is stepped over
    press(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(11, combo.GetCurSel());
    press(WM_KEYDOWN, VK_NEXT);
    press(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(24, combo.GetCurSel());
    m_log.events.clear();
    press(WM_KEYDOWN, VK_NEXT); // on the last item nothing happens
    EXPECT_EQ(24, combo.GetCurSel());
    EXPECT_TRUE(m_log.events.empty());
    EXPECT_EQ(0, press(WM_KEYDOWN, VK_LEFT));

    // Through the button's own pre-translation, as a host's message loop runs it.
    face->PostMessage(WM_KEYDOWN, VK_PRIOR, 1);
    qntest::PumpLayer();
    EXPECT_EQ(14, combo.GetCurSel());

    // Alt+Down opens the drop-down.
    bool opened = false;
    WhileOpen open;
    open.during = [&] { opened = combo.getMenuPopup()->GetMenuItemCount() == 25; };
    open.keys = {VK_ESCAPE};
    open.owner = m_host.m_hWnd;
    WhileOpen::current = &open;
    SetTimer(nullptr, 0, 50, &WhileOpen::Tick);
    EXPECT_EQ(1, press(WM_SYSKEYDOWN, VK_DOWN));
    EXPECT_TRUE(opened);

    combo.SetFlags(long(QNCB_STYLE_OTHER | QNCB_NO_UNIBUTTON_KEYNAVI));
    EXPECT_EQ(0, press(WM_KEYDOWN, VK_NEXT));
    EXPECT_EQ(0, press(WM_SYSKEYDOWN, VK_DOWN));
    EXPECT_EQ(14, combo.GetCurSel());
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, AHostMenuIsAppendedAboveTheCommandBaseAndItsCommandsReachTheListeners)
{
    CMenu host;
    ASSERT_TRUE(host.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 7, "Deep");
    host.AppendMenu(MF_STRING, 40, "Forty");
    host.AppendMenu(MF_POPUP, UINT_PTR(sub.m_hMenu), "Sub");
    host.AppendMenu(MF_SEPARATOR, 0, nullptr);
    host.AppendMenu(MF_STRING, 12, "Twelve");

    CQN_ComboBox combo;
    MakeCombo(combo, {"A", "B"});
    MakeFace(combo);
    combo.addMenu(&host, false);
    combo.setMenuCommandBase();
    EXPECT_EQ(40u, combo.getMenuCommandBase()); // the popup entry's 0xFFFFFFFF does not count

    int count = 0;
    UINT firstId = 0;
    DropDown(combo, {VK_DOWN, VK_DOWN, VK_DOWN, '\r'}, [&] {
        count = combo.getMenuPopup()->GetMenuItemCount();
        firstId = combo.getMenuPopup()->GetMenuItemID(0);
    });
    EXPECT_EQ(6, count);
    EXPECT_EQ(41u, firstId);
    EXPECT_EQ(std::vector<UINT>{40}, m_listener.customCommands);
    EXPECT_EQ(-1, combo.GetCurSel());

    // A holder's first submenu is the one appended.
    CMenu holder;
    ASSERT_TRUE(holder.CreateMenu());
    holder.AppendMenu(MF_POPUP, UINT_PTR(host.Detach()), "File");
    combo.addMenu(&holder, true);
    combo.setMenuCommandBase();
    EXPECT_EQ(40u, combo.getMenuCommandBase());
    DropDown(combo, {VK_DOWN, VK_DOWN, VK_DOWN, '\r'});
    EXPECT_EQ((std::vector<UINT>{40, 40}), m_listener.customCommands);
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, AnAttachedMenuSuppliesTextsAndIsTheList)
{
    CQN_Menu attached(nullptr, 0); // plain string items
    attached.AppendMenuA(MF_STRING, 0, "Zero", 0);
    attached.AppendMenuA(MF_STRING, 1, "X", 0); // one character counts as no text
    attached.AppendMenuA(MF_STRING, 2, "Two", 0);
    CQN_ComboBox combo;
    MakeCombo(combo, {});
    MakeFace(combo);
    combo.AttachCQNMenu(&attached);
    EXPECT_EQ(&attached, combo.getMenuPopup());

    const LRESULT length = combo.SendMessage(CB_GETLBTEXTLEN, 2);
    ASSERT_EQ(3, length);
    std::vector<char> buffer(size_t(length) + 1, '#');
    EXPECT_EQ(3, combo.SendMessage(CB_GETLBTEXT, 2, LPARAM(buffer.data())));
    EXPECT_STREQ("Two", buffer.data());
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(CB_ERR, combo.SendMessage(CB_GETLBTEXTLEN, 1));
    EXPECT_EQ(CB_ERR, combo.SendMessage(CB_GETLBTEXT, 1, LPARAM(buffer.data())));

    combo.EnableItem(2, FALSE);
    EXPECT_NE(0u, attached.GetMenuState(2, MF_BYCOMMAND) & MF_DISABLED);
    combo.EnableItem(2, TRUE);
    EXPECT_EQ(0u, attached.GetMenuState(2, MF_BYCOMMAND) & MF_DISABLED);
    combo.DestroyWindow();
    combo.unregisterListener(&m_listener);
}

// Draws item `id` of the combo box into a picture of 120 x 24 as the list would.
Image32 DrawListItem(CQN_ComboBox& combo, UINT id, UINT state, UINT_PTR data)
{
    qntest::TestDib dib(120, 24);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = kComboId;
    dis.itemID = id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = combo.m_hWnd;
    dis.hDC = dib.dc();
    dis.rcItem = {0, 0, 120, 24};
    dis.itemData = data;
    combo.DrawItem(&dis);
    return dib.Read();
}

bool HasInk(const Image32& image, COLORREF ink)
{
    for (int y = 2; y < image.height; ++y)
        for (int x = 2; x < image.width; ++x)
            if (image.rgb(x, y) == inputtest::Px(ink))
                return true;
    return false;
}

TEST_F(ComboWindow, TextItemsShowTheirEnabledSelectedAndDisabledColours)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"WWWW", "MMMM"});
    EXPECT_EQ(QNCB_STYLE_ENABLE_DISABLE, DWORD(combo.GetFlags())); // set when the window was attached
    EXPECT_TRUE(combo.IsItemEnabled(0));                             // items added meanwhile are enabled
    combo.EnableItem(1, FALSE);
    EXPECT_FALSE(combo.IsItemEnabled(1));
    EXPECT_TRUE(combo.IsItemEnabled(7)); // past the end

    const struct
    {
        UINT id, state;
        COLORREF paper, ink;
    } cases[] = {
        {0, 0, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)},
        {0, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {1, ODS_SELECTED, GetSysColor(COLOR_WINDOW), RGB(128, 128, 128)}, // never highlighted
    };
    for (const auto& c : cases)
    {
        const Image32 item = DrawListItem(combo, c.id, c.state, combo.GetItemData(int(c.id)));
        EXPECT_EQ(inputtest::Px(c.paper), item.rgb(1, 1)) << c.id << " " << c.state;
        EXPECT_TRUE(HasInk(item, c.ink)) << c.id << " " << c.state;
    }
    combo.EnableWindow(FALSE);
    EXPECT_TRUE(HasInk(DrawListItem(combo, 0, 0, combo.GetItemData(0)), RGB(128, 128, 128)));
    // Without the style nothing marks items: every item counts as enabled.
    combo.SetFlags(long(QNCB_STYLE_BITMAP));
    EXPECT_TRUE(combo.IsItemEnabled(1));
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, PictureItemsSetTheHeightsAndOnlyTheComboBoxsOwnBitmapsAreDrawn)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {});
    combo.SetFlags(long(QNCB_STYLE_BITMAP));
    CBitmap small, tall;
    ASSERT_TRUE(small.CreateBitmap(20, 16, 1, 32, nullptr));
    ASSERT_TRUE(tall.CreateBitmap(12, 24, 1, 32, nullptr));
    EXPECT_EQ(0, combo.AddBitmap(&small, "small"));
    EXPECT_EQ(1, combo.InsertBitmap(1, &tall, nullptr));
    EXPECT_EQ(30, combo.GetItemHeight(0));
    // The selection field too, as the platform reads back a height of 30 set on it.
    CComboBox reference;
    ASSERT_TRUE(reference.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 CRect(0, 0, 50, 100), &m_host, 999));
    reference.SetItemHeight(-1, 30);
    EXPECT_EQ(reference.GetItemHeight(-1), combo.GetItemHeight(-1));
    MEASUREITEMSTRUCT mis = {ODT_COMBOBOX, kComboId, 0, 0, 0, 0};
    combo.MeasureItem(&mis);
    EXPECT_EQ(22u, mis.itemWidth);
    EXPECT_EQ(26u, mis.itemHeight);

    // A picture without text is centred; foreign item data draws no picture.
    const Image32 pictured = DrawListItem(combo, 1, 0, combo.GetItemData(1));
    EXPECT_EQ(0u, pictured.rgb(60, 12)); // the black bitmap in the middle
    EXPECT_EQ(inputtest::Px(GetSysColor(COLOR_WINDOW)), pictured.rgb(2, 2));
    const Image32 foreign = DrawListItem(combo, 1, 0, QNCB_ITEM_ENABLED);
    EXPECT_EQ(inputtest::Px(GetSysColor(COLOR_WINDOW)), foreign.rgb(60, 12));

    // A loaded file waits for the next drawing.
    std::vector<BYTE> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    BITMAPINFOHEADER info = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    file.insert(file.end(), reinterpret_cast<BYTE*>(&info), reinterpret_cast<BYTE*>(&info) + sizeof(info));
    file.resize(file.size() + 16, 0xFF);
    const std::string path = qntest::OutputPath("combo_item.bmp");
    {
        CFile out;
        ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write(file.data(), UINT(file.size()));
    }
    combo.LoadBitmaptoList(path.c_str(), nullptr, "loaded");
    EXPECT_EQ(2, combo.GetCount());
    DrawListItem(combo, 0, 0, combo.GetItemData(0));
    EXPECT_EQ(3, combo.GetCount());
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(CString("loaded"), text);
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, ACustomComboPutsItsEditOverTheEditPartAndItsButtonOverTheArrow)
{
    CQN_ComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 130, 200), &m_host, kComboId));
    combo.AddString("one");
    combo.AddString("two");
    tagsQNEInitProperties edit;
    edit.options = QNE_OPT_INITFLAGS;
    tagsQNBInitProperties button;
    button.options = QNB_OPT_INIT;
    EXPECT_TRUE(combo.InitCustomCombo(&button, &edit));
    EXPECT_NE(0u, DWORD(combo.GetFlags()) & QNCB_STYLE_CUSTOMCOMBO);
    EXPECT_NE(0u, combo.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(::IsWindowVisible(combo.m_hWnd));

    HWND editPart = ::FindWindowExA(combo.m_hWnd, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, editPart);
    EXPECT_NE(nullptr, dynamic_cast<CQN_Edit*>(CWnd::FromHandlePermanent(editPart)));

    HWND arrow = ::GetDlgItem(combo.m_hWnd, int(QNCB_CUSTOM_BUTTON_ID));
    ASSERT_NE(nullptr, arrow);
    CRect client, area;
    combo.GetClientRect(&client);
    ::GetWindowRect(arrow, &area);
    combo.ScreenToClient(&area);
    EXPECT_EQ(client.right, area.right);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL) + GetSystemMetrics(SM_CXEDGE), area.Width());

    // Pressing the arrow button opens the native list.
    CQN_UniButton* arrowButton = dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(arrow));
    ASSERT_NE(nullptr, arrowButton);
    CPoint inside(2, 2);
    CQN_Sender sender(arrowButton, int(QNCB_CUSTOM_BUTTON_ID));
    combo.qnbLButtonDown(&sender, MK_LBUTTON, &inside);
    EXPECT_TRUE(combo.SendMessage(CB_GETDROPPEDSTATE) != 0);
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
    ReleaseCapture();

    // A listener that sets the button up itself keeps the record from being applied.
    struct Taker : CQN_ComboBoxListener
    {
        int asked = 0;
        bool qncbCreateDropDownButton(CQN_Sender*, CWnd*, tagsQNBInitProperties*) override
        {
            ++asked;
            return true;
        }
    } taker;
    CQN_ComboBox second;
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 60, 130, 200), &m_host, 502));
    second.registerListener(&taker, 0);
    second.InitCustomCombo(&button, nullptr);
    EXPECT_EQ(1, taker.asked);
    CQN_UniButton* taken =
        dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(::GetDlgItem(second.m_hWnd, QNCB_CUSTOM_BUTTON_ID)));
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(0, taken->getIsInitialized());
    second.unregisterListener(&taker);
}

TEST_F(ComboWindow, CreateDefaultComboAppliesTheRecord)
{
    EXPECT_EQ(0, CQN_ComboBox().CreateDefaultCombo(nullptr, 1, nullptr));
    tagsQNCBInitProperties record;
    CQN_ComboBox missing;
    record.options = QNCB_OPT_SUBCLASS;
    EXPECT_EQ(0, missing.CreateDefaultCombo(&m_host, 4711, &record));
    EXPECT_EQ(0, missing.CreateDefaultCombo(&m_host, 4711, nullptr));

    record.options = QNCB_OPT_CREATE | QNCB_OPT_MOVEWINDOW | QNCB_OPT_INIT | QNCB_OPT_LEFTPIXELS | QNCB_OPT_MENUCOLOR |
                     QNCB_OPT_TEXTCOLOR | QNCB_OPT_MENUALIGN | QNCB_OPT_MENUPOPUPFLAGS | QNCB_OPT_MENUBREAK |
                     QNCB_OPT_MENUPROPS;
    record.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
    record.rect = {20, 30, 140, 200};
    record.comboFlags = QNCB_STYLE_OTHER;
    record.standardDIB = &m_standard;
    record.pressedDIB = &m_pressed;
    record.comboPlacement = kComboPlacement;
    record.buttonPlacement = kButtonPlacement;
    record.leftPixels = 4;
    record.menuColor = RGB(1, 2, 3);
    record.menuSelectedColor = RGB(4, 5, 6);
    record.textColor = RGB(7, 8, 9);
    record.selectedTextColor = RGB(10, 11, 12);
    record.menuAlignment = QNCB_MENUALIGN_BOTTOMLEFT;
    record.menuPopupFlagsToAdd = TPM_BOTTOMALIGN;
    record.menuPopupFlagsToRemove = TPM_RIGHTALIGN;
    record.menuBreak = "#";
    record.menuProps.dwOptions = QNM_OPT_TEXTHEIGHT;
    record.menuProps.nTextHeight = 17;
    record.menuProps.nSelTextHeight = 17;
    CQN_ComboBox combo;
    ASSERT_EQ(1, combo.CreateDefaultCombo(&m_host, kComboId, &record));
    EXPECT_NE(0u, combo.GetStyle() & CBS_OWNERDRAWFIXED);
    ASSERT_NE(nullptr, combo.getButtonWnd());
    EXPECT_NE(0u, combo.getButtonCtrlID()); // a free id of the parent
    EXPECT_EQ(4, combo.getButtonWnd()->GetTextOffset().left);
    EXPECT_EQ(RGB(1, 2, 3), combo.getMenuColor(false));
    EXPECT_EQ(RGB(10, 11, 12), combo.getTextColor(true));
    EXPECT_EQ(RGB(1, 2, 3), combo.getTextColorDisabled()); // -1 took the menu colour
    EXPECT_EQ(DWORD(QNCB_MENUALIGN_BOTTOMLEFT), combo.SetMenuAlignment(QNCB_MENUALIGN_BUTTONTOPLEFT));
    EXPECT_EQ(UINT(TPM_RETURNCMD | TPM_NONOTIFY | TPM_BOTTOMALIGN), combo.SetMenuPopupFlags(0, 0));
    EXPECT_EQ("#", combo.GetMenuBreakString());
    EXPECT_EQ(17, combo.getMenuPopup()->GetMenuLayout().nTextHeight);
    EXPECT_EQ(0, combo.getIsInitialized());
    CRect rect;
    combo.getButtonWnd()->GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(20, rect.left);
    EXPECT_EQ(120, rect.Width());
    // The box and its list lie where the platform puts a box made at the record's rectangle.
    CComboBox plain;
    ASSERT_TRUE(plain.Create(record.style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(record.rect), &m_host, 4712));
    CRect dropped, plainDropped;
    combo.GetDroppedControlRect(&dropped);
    plain.GetDroppedControlRect(&plainDropped);
    EXPECT_TRUE(dropped == plainDropped) << dropped.top << ", " << dropped.bottom << " against " << plainDropped.top
                                         << ", " << plainDropped.bottom;
    plain.DestroyWindow();
}

// A box made for a skinned face is made hidden; the face shows where the record asked the box to,
// and the box itself shows when no face could be made.
TEST_F(ComboWindow, ABoxMadeForAFaceShowsTheFaceOrItselfAsTheRecordAsks)
{
    const struct
    {
        bool pictures, visible;
        bool faceShows, boxShows;
    } cases[] = {
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, true},
        {false, false, false, false},
    };
    UINT id = kComboId;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pictures " << c.pictures << ", visible " << c.visible);
        tagsQNCBInitProperties record;
        record.options = QNCB_OPT_CREATE | QNCB_OPT_MOVEWINDOW | QNCB_OPT_INIT;
        record.style = WS_CHILD | (c.visible ? WS_VISIBLE : 0) | CBS_DROPDOWNLIST;
        record.rect = {20, 30, 140, 200};
        record.comboFlags = QNCB_STYLE_OTHER;
        record.standardDIB = c.pictures ? &m_standard : nullptr;
        record.pressedDIB = c.pictures ? &m_pressed : nullptr;
        record.comboPlacement = kComboPlacement;
        record.buttonPlacement = kButtonPlacement;
        CQN_ComboBox combo;
        ASSERT_EQ(1, combo.CreateDefaultCombo(&m_host, ++id, &record));
        EXPECT_EQ(c.boxShows, (combo.GetStyle() & WS_VISIBLE) != 0);
        CQN_UniButton* face = combo.getButtonWnd();
        EXPECT_EQ(c.pictures, face && face->GetSafeHwnd());
        if (face && face->GetSafeHwnd())
        {
            EXPECT_EQ(c.faceShows, (face->GetStyle() & WS_VISIBLE) != 0);
        }
        combo.DestroyWindow();
    }
}

TEST_F(ComboWindow, AThousandCombosWithFacesAndFilledDropDownsLeaveNothingBehind)
{
    auto round = [&] {
        CQN_ComboBox combo;
        MakeCombo(combo, {"one", "two", "three"});
        MakeFace(combo);
        LOGFONTA font = {};
        font.lfHeight = 12;
        combo.changeFont(font);
        CQN_Menu* menu = combo.getMenuPopup();
        for (UINT id = 1; id <= 20; ++id)
            menu->AppendMenuA(MF_STRING, id, "An item of the drop-down", 0);
        menu->ClearMenu();
        combo.ResetContent();
        combo.unregisterListener(&m_listener);
    };
    round(); // first-use allocations
    const size_t heapBefore = qntest::BusyCrtHeapBytes();
    const AFX_GDI_COUNTS gdiBefore = AfxGetGdiObjectCounts();
    for (int i = 0; i < 1000; ++i)
        round();
    AfxDeleteTempObjects();
    const AFX_GDI_COUNTS gdiAfter = AfxGetGdiObjectCounts();
    EXPECT_EQ(gdiBefore.nBrushes, gdiAfter.nBrushes);
    EXPECT_EQ(gdiBefore.nFonts, gdiAfter.nFonts);
    EXPECT_EQ(gdiBefore.nBitmaps, gdiAfter.nBitmaps);
    EXPECT_EQ(gdiBefore.nDCs, gdiAfter.nDCs);
    EXPECT_EQ(gdiBefore.nMenus, gdiAfter.nMenus);
    EXPECT_LE(qntest::BusyCrtHeapBytes(), heapBefore + 4096);
}
TEST_F(ComboWindow, ColoursAndFontsReachTheFaceButtonTheMenuAndTheCustomEdit)
{
    CQN_ComboBox combo;
    MakeCombo(combo, {"A"});
    MakeFace(combo);
    CQN_UniButton* face = combo.getButtonWnd();
    CQN_Menu* menu = combo.getMenuPopup();
    ASSERT_NE(nullptr, face);
    const COLORREF menuDisabled = menu->GetMenuLayout().crDisabledText;
    combo.setMenuColor(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(RGB(1, 2, 3), menu->GetMenuLayout().crMenu);
    EXPECT_EQ(RGB(4, 5, 6), menu->GetMenuLayout().crSelMenu);
    combo.setTextColor(RGB(10, 20, 30), RGB(40, 50, 60), DWORD(-1));
    EXPECT_EQ(RGB(10, 20, 30), menu->GetMenuLayout().crText);
    EXPECT_EQ(RGB(40, 50, 60), menu->GetMenuLayout().crSelText);
    EXPECT_EQ(menuDisabled, menu->GetMenuLayout().crDisabledText); // the menu keeps its own
    EXPECT_EQ(RGB(10, 20, 30), face->GetColor(1));
    EXPECT_EQ(RGB(40, 50, 60), face->GetColor(8));
    EXPECT_EQ(RGB(1, 2, 3), face->GetColor(4)); // the face's disabled text takes the menu colour
    combo.setTextColor(RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90));
    EXPECT_EQ(RGB(70, 80, 90), menu->GetMenuLayout().crDisabledText);
    EXPECT_EQ(RGB(70, 80, 90), face->GetColor(4));

    LOGFONTA font = {};
    font.lfHeight = -19;
    lstrcpynA(font.lfFaceName, "Tahoma", LF_FACESIZE);
    combo.changeFont(font);
    LOGFONTA seen = {};
    combo.getFont(seen);
    EXPECT_EQ(-19, seen.lfHeight);
    menu->GetFont(&seen);
    EXPECT_STREQ("Tahoma", seen.lfFaceName);
    CFont* faceFont = face->GetFont(WORD(1));
    ASSERT_NE(nullptr, faceFont);
    faceFont->GetLogFont(&seen);
    EXPECT_EQ(-19, seen.lfHeight);

    // A custom combo's edit takes the text colour and the font.
    CQN_ComboBox custom;
    ASSERT_TRUE(custom.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 60, 130, 200), &m_host, 503));
    tagsQNEInitProperties edit;
    custom.InitCustomCombo(nullptr, &edit);
    CQN_Edit* customEdit =
        dynamic_cast<CQN_Edit*>(CWnd::FromHandlePermanent(::FindWindowExA(custom.m_hWnd, nullptr, "Edit", nullptr)));
    ASSERT_NE(nullptr, customEdit);
    custom.setTextColor(RGB(200, 100, 50), 0, 0);
    const RGBAColor<short> text = customEdit->getTextColor();
    EXPECT_EQ(200, text.r);
    EXPECT_EQ(100, text.g);
    EXPECT_EQ(50, text.b);
    custom.changeFont(font);
    LOGFONTA editFont = {};
    ::GetObjectA(HGDIOBJ(customEdit->SendMessage(WM_GETFONT)), sizeof(editFont), &editFont);
    EXPECT_EQ(-19, editFont.lfHeight);
    combo.unregisterListener(&m_listener);
}

TEST_F(ComboWindow, ACustomComboFromARecordTakesItsFrameSkinAndPlacesItsEditByTheMargins)
{
    // A 12 x 12 skin: a 3-pixel band in red around a white centre.
    CQN_DIB skin;
    skin.Create(12, 12, 24, 0);
    Paint(skin, 0, 12, RGB(220, 20, 20));
    for (int y = 3; y < 9; ++y)
    {
        BYTE* row = skin.GetLinePtr(y);
        for (int x = 3; x < 9; ++x)
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 255;
    }
    tagsQNEInitProperties edit;
    tagsQNCBInitProperties record;
    record.options = QNCB_OPT_CREATE | QNCB_OPT_CUSTOMCOMBO | QNCB_OPT_CUSTOMEDIT_MARGIN;
    record.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWN;
    record.rect = {10, 10, 170, 200};
    record.customEdit = &edit;
    record.customBackgroundDIB = &skin;
    record.customBackgroundOptions.borders = {3, 3, 3, 3};
    record.customBackgroundOptions.inner = {3, 3, 3, 3};
    record.customBackgroundOptions.center = 1;
    record.customEditMargin = {2, 1, 4, 3};
    CQN_ComboBox combo;
    ASSERT_EQ(1, combo.CreateDefaultCombo(&m_host, kComboId, &record));
    const HWND editPart = ::FindWindowExA(combo.m_hWnd, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, editPart);
    CRect placed;
    ::GetWindowRect(editPart, &placed);
    combo.ScreenToClient(&placed);
    EXPECT_EQ(2, placed.left);
    EXPECT_EQ(1, placed.top);

    // The frame's bands are the skin's, on screen after a repaint of the whole combo box: left and
    // bottom 3 pixels deep, the left and top ones up to the edit, which its margins put at (2, 1).
    combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qntest::PumpLayer();
    const Image32 shot = qntest::CaptureWindow(combo.m_hWnd);
    const uint32_t band = inputtest::Px(RGB(220, 20, 20));
    const int w = shot.width, h = shot.height;
    for (const CPoint p : {CPoint(0, h / 2), CPoint(1, h / 2), CPoint(w / 2, 0), CPoint(40, h - 1), CPoint(40, h - 3),
                           CPoint(0, 0), CPoint(0, h - 1)})
        EXPECT_EQ(band, shot.rgb(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_NE(band, shot.rgb(w / 2, h / 2)) << "inside the frame";
}

} // namespace
