// Combo boxes drawn from skins made in code: skinned faces at rest, under the mouse, disabled and
// pressed; a drop-down's items drawn by its menu (a separator, a second column, a disabled item and
// the current item highlighted); a custom combo with its edit field, arrow button and frame; and
// owner-drawn lists of text items (one disabled) and of pictures.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNBInitProperties.h"
#include "QNEInitProperties.h"
#include "QN_Edit.h"
#include "QN_ComboBox.h"
#include "QN_DIB.h"
#include "QN_Menu.h"
#include "QN_UniButton.h"

namespace demo_combos_page
{
// Size of the client area; Open adds the caption and borders to it.
constexpr int kWidth = 560;
constexpr int kHeight = 400;
constexpr COLORREF kPage = RGB(228, 231, 236);
constexpr COLORREF kLabel = RGB(40, 44, 52);
// Both rectangles are in face-sheet pixels and split its 58 x 22 at x = 40, the column where
// FaceSheet changes from body to arrow colour. Move one and the other has to follow.
constexpr RECT kComboPlacement = {0, 0, 40, 22};
constexpr RECT kButtonPlacement = {40, 0, 58, 22};

// A face sheet: a rounded left part, the column that tiles, and the arrow part with a triangle.
CQN_DIB FaceSheet(COLORREF body, COLORREF arrow)
{
    CQN_DIB sheet;
    sheet.Create(58, 22, 24, 0);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 58; ++x)
        {
            const bool edge = y == 0 || y == 21 || x == 0 || x == 57;
            COLORREF color = x >= 40 ? arrow : body;
            if (edge)
                color = RGB(30, 34, 40);
            // The arrow points down from (48, 9): row dy runs from -4 + dy to 4 - dy, which is 9
            // pixels wide at dy = 0 and a single one at dy = 4. It is set last, so it lies over
            // the body colour.
            const int dx = x - 48, dy = y - 9;
            if (x >= 40 && dy >= 0 && dy < 5 && dx >= -4 + dy && dx <= 4 - dy)
                color = RGB(240, 240, 240);
            Put(sheet, x, y, color);
        }
    return sheet;
}

// A frame skin of 12 x 12 with a 3-pixel band.
CQN_DIB FrameSkin()
{
    CQN_DIB skin;
    skin.Create(12, 12, 24, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            // Distance to the nearest side. The band gets lighter inwards: red is 60, 100 and 140
            // for distances 0, 1 and 2. Its 3 pixels must match the borders given to SetCustomDIB
            // in Open.
            const int edge = std::min(std::min(x, y), std::min(11 - x, 11 - y));
            Put(skin, x, y, edge < 3 ? RGB(60 + 40 * edge, 90 + 40 * edge, 150) : RGB(250, 250, 250));
        }
    return skin;
}

// The custom combo's arrow button: a frame-coloured edge around a body with a light triangle.
CQN_DIB ArrowSkin(CSize size, COLORREF body)
{
    CQN_DIB skin;
    skin.Create(size.cx, size.cy, 24, 0);
    // The triangle is 5 rows high, so starting 2 above the middle centres it: at height 22 it
    // fills rows 9 to 13.
    const int midX = size.cx / 2, midY = size.cy / 2 - 2;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
        {
            const int edge = std::min(std::min(x, y), std::min(int(size.cx) - 1 - x, int(size.cy) - 1 - y));
            COLORREF color = edge < 1 ? RGB(60, 90, 150) : body;
            const int dy = y - midY, dx = x - midX;
            if (dy >= 0 && dy < 5 && dx >= -4 + dy && dx <= 4 - dy)
                color = RGB(240, 240, 240);
            Put(skin, x, y, color);
        }
    return skin;
}

// The page is its own owner: it is created on the heap and deletes itself once its window is gone.
// Open builds the skins first and then the controls that are given their addresses, while OnPaint
// draws only the background and the open drop-down, since the controls are child windows that
// paint themselves.
class CCombosPage : public CWnd
{
  public:
    // Reports false when the frame window cannot be made. Nothing may touch a member after that,
    // as MFC can call PostNcDestroy during a failed creation, and that deletes the page.
    bool Open()
    {
        const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
        // Starts as the wanted client area and is grown by the frame for the same styles the
        // window is created with; otherwise caption and borders would eat into the layout.
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        if (!CreateEx(0, windowClass, "Combo boxes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 60,
                      60, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        m_standard = FaceSheet(RGB(70, 110, 170), RGB(40, 70, 120));
        m_pressed = FaceSheet(RGB(40, 70, 120), RGB(20, 40, 80));
        m_frame = FrameSkin();

        const char* looks[] = {"At rest", "Mouse over", "Disabled", "Pressed"};
        // The index ties a row to its label in `looks`; the lines after the loop put numbers 1, 2
        // and 3 into the state their label names.
        for (int i = 0; i < 4; ++i)
        {
            const int y = 16 + 34 * i;
            Label(looks[i], 16, y);
            CQN_ComboBox& combo = m_faces[i];
            // The height of 200 includes the dropped list; the closed box takes its height from
            // the control itself.
            combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(120, y, 260, y + 200), this, 100 + i);
            for (const char* item : {"Sine", "Square", "Triangle"})
                combo.AddString(item);
            // The fourth combo wraps round to the first of the three items.
            combo.SetCurSel(i % 3);
            combo.Init(this, &m_standard, &m_pressed, kComboPlacement, kButtonPlacement, 200 + i,
                       long(QNCB_STYLE_OTHER), long(QNCB_DEFAULT_BUTTONFLAGS), long(QNCB_DEFAULT_BUTTONXFLAGS), 0);
            combo.setTextColor(RGB(250, 250, 250), RGB(255, 230, 120), RGB(150, 160, 175));
        }
        // Hover and pressed looks are set by hand, as no mouse is involved. The button is asked
        // for and tested, because getButtonWnd returns a pointer that may be null.
        if (CQN_UniButton* hover = m_faces[1].getButtonWnd())
            hover->HiliteButton(1);
        m_faces[2].EnableWindow(FALSE);
        if (CQN_UniButton* pressed = m_faces[3].getButtonWnd())
            pressed->ChangeState(1);

        // The drop-down as the combo box builds it, drawn by its menu beside the faces.
        m_dropDown.SetMenuColor(RGB(36, 40, 48), RGB(70, 110, 170));
        m_dropDown.SetTextColor(RGB(230, 232, 236), RGB(255, 255, 255));
        m_dropDown.SetDisabledTextColor(RGB(110, 116, 126));
        m_dropDown.SetTextHeight(14, 14);
        // OnPaint depends on this order: position 1 is drawn as selected, and position 4, the item
        // with MF_MENUBREAK, starts the second column. Adding or moving an item means changing the
        // numbers there.
        m_dropDown.AppendMenuA(MF_STRING, 1, "Sine", 0);
        m_dropDown.AppendMenuA(MF_STRING, 2, "Square", 0);
        m_dropDown.AppendMenuA(MF_SEPARATOR, 0, nullptr, 0);
        m_dropDown.AppendMenuA(MF_STRING | MF_DISABLED, 4, "Noise", 0);
        m_dropDown.AppendMenuA(MF_STRING | MF_MENUBREAK, 5, "Saw", 0);
        m_dropDown.AppendMenuA(MF_STRING, 6, "Pulse", 0);

        Label("Custom combo", 16, 170);
        m_custom.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(120, 166, 300, 300), this, 300);
        m_custom.AddString("48 kHz");
        m_custom.AddString("96 kHz");
        tagsQNGUIGenericOptions frameOptions;
        // The same 3 pixels as the band FrameSkin draws; inner.right is used again below for the
        // arrow's width.
        frameOptions.borders = {3, 3, 3, 3};
        frameOptions.inner = {3, 3, 3, 3};
        frameOptions.center = 1;
        m_custom.SetCustomDIB(&m_frame, frameOptions);
        tagsQNEInitProperties edit;
        edit.options = QNE_OPT_INITFLAGS;
        edit.flags = QNE_STANDARD_EDIT;
        // The arrow button covers the frame's right band and the scroll-bar width, over the full
        // height: its pictures are made to that size.
        CRect client;
        // The size is read back after creation since the height passed to Create covers the list
        // as well, not just the closed box.
        m_custom.GetClientRect(&client);
        // With a scroll bar 17 pixels wide this gives 3 + 17 = 20.
        const CSize arrowSize(int(frameOptions.inner.right) + GetSystemMetrics(SM_CXVSCROLL), client.Height());
        m_arrow = ArrowSkin(arrowSize, RGB(70, 110, 170));
        m_arrowPressed = ArrowSkin(arrowSize, RGB(40, 70, 120));
        tagsQNBInitProperties arrow;
        arrow.options = QNB_OPT_INIT;
        // The pictures are members while these two records are locals, so the pictures outlast
        // Open. The disabled state shares the standard picture.
        arrow.standardDIB = &m_arrow;
        arrow.pressedDIB = &m_arrowPressed;
        arrow.disabledDIB = &m_arrow;
        arrow.placement = {0, 0, arrowSize.cx, arrowSize.cy};
        m_custom.InitCustomCombo(&arrow, &edit);
        // This text is not among the list's items; CBS_DROPDOWN allows that because it has an edit
        // field.
        m_custom.SetWindowText("44.1 kHz");

        Label("Text items", 16, 214);
        // CBS_SIMPLE keeps the list open all the time, so its items can be seen without a click.
        // CBS_NOINTEGRALHEIGHT keeps the given height instead of trimming it to whole items.
        m_texts.Create(WS_CHILD | WS_VISIBLE | CBS_SIMPLE | CBS_NOINTEGRALHEIGHT | WS_VSCROLL, CRect(120, 210, 260, 330), this,
                       400);
        for (const char* item : {"Left", "Centre", "Right (off)", "Surround"})
            m_texts.AddString(item);
        // Addresses the third string by index, so it has to follow the AddString loop; without
        // CBS_SORT the items stay in the order they were added.
        m_texts.EnableItem(2, FALSE);
        m_texts.SetCurSel(1);

        Label("Pictures", 290, 214);
        m_pictures.Create(WS_CHILD | WS_VISIBLE | CBS_SIMPLE | WS_VSCROLL, CRect(360, 210, 540, 380), this, 500);
        m_pictures.SetFlags(long(QNCB_STYLE_BITMAP));
        const COLORREF swatches[] = {RGB(200, 60, 60), RGB(60, 170, 90), RGB(60, 100, 200)};
        const char* names[] = {"Red channel", "", "Blue channel"};
        for (int i = 0; i < 3; ++i)
        {
            auto bitmap = std::make_unique<CBitmap>();
            CClientDC dc(this);
            // The bitmap is made compatible with the window's context, because a new memory
            // context starts out monochrome. The heights 16, 20 and 24 give list items of
            // different sizes.
            bitmap->CreateCompatibleBitmap(&dc, 24, 16 + 4 * i);
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(bitmap.get());
            memory.FillSolidRect(0, 0, 24, 16 + 4 * i, swatches[i]);
            // The old bitmap goes back before the context is destroyed and before the picture is
            // handed on, as a bitmap can be selected into only one context at a time.
            memory.SelectObject(old);
            m_pictures.AddBitmap(bitmap.get(), names[i]);
            // The list was given a plain pointer; this vector owns the bitmap and keeps it alive
            // with the page.
            m_bitmaps.push_back(std::move(bitmap));
        }
        return true;
    }

  protected:
    // The last call a window object gets, so deleting here is the end of it; the page must
    // therefore come from `new` and never live on the stack.
    void PostNcDestroy() override { delete this; }

  private:
    void Label(const char* text, int x, int y)
    {
        auto label = std::make_unique<CWnd>();
        // The text sits 3 pixels below y, to line up with the text in the control beside it.
        label->CreateEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(x, y + 3, x + 100, y + 21), this, 0);
        // The wrapper has to be kept: destroying a CWnd destroys its window too, and the label
        // would vanish at the end of this method.
        m_labels.push_back(std::move(label));
    }

    // Shows the menu without opening it: for each item it fills the record Windows would send with
    // WM_DRAWITEM and calls the menu's DrawItem directly.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kPage);
        // Two columns of three items, the second item highlighted as the current one.
        const int columnWidth = 110;
        const int itemHeight = 20;
        for (UINT position = 0; position < m_dropDown.GetMenuItemCount(); ++position)
        {
            // Positions 0 to 3 form the first column and later ones the second, counted from the
            // top again: position 5 is column 1, row 5 - 4 = 1.
            const int column = position >= 4 ? 1 : 0;
            const int row = int(position) - column * 4;
            MENUITEMINFOA info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA | MIIM_ID | MIIM_STATE | MIIM_FTYPE;
            ::GetMenuItemInfoA(m_dropDown.m_hMenu, position, TRUE, &info);
            const bool separator = (info.fType & MFT_SEPARATOR) != 0;
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_MENU;
            dis.itemID = info.wID;
            dis.itemAction = ODA_DRAWENTIRE;
            // Turns the menu's state into the owner-draw bits. MFS_DISABLED covers two bits and
            // MF_DISABLED sets one of them, so the test is for any bit and not for equality.
            dis.itemState = (position == 1 ? ODS_SELECTED : 0) | ((info.fState & MFS_DISABLED) ? ODS_DISABLED : 0);
            // For a menu this field carries the menu handle, not a window, hence the cast.
            dis.hwndItem = reinterpret_cast<HWND>(m_dropDown.m_hMenu);
            dis.hDC = dc.GetSafeHdc();
            // A separator is only 8 pixels high but keeps a full row: position 2 covers 60 to 68,
            // and the next item starts at 80.
            const int top = 20 + row * itemHeight;
            dis.rcItem = {300 + column * columnWidth, top, 300 + (column + 1) * columnWidth,
                          top + (separator ? 8 : itemHeight)};
            dis.itemData = info.dwItemData;
            m_dropDown.DrawItem(&dis);
        }
    }
    // Claims the erase as done, because OnPaint fills the whole client area; erasing first would
    // only flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

    CQN_DIB m_standard;
    // The skins are declared before the combo boxes that hold their addresses, and members are
    // destroyed in reverse order, so the controls go first.
    CQN_DIB m_pressed;
    CQN_DIB m_frame;
    CQN_DIB m_arrow;
    CQN_DIB m_arrowPressed;
    CQN_ComboBox m_faces[4];
    CQN_Menu m_dropDown;
    CQN_ComboBox m_custom;
    CQN_ComboBox m_texts;
    CQN_ComboBox m_pictures;
    std::vector<std::unique_ptr<CBitmap>> m_bitmaps;
    // Owns the static controls made by Label, which nothing looks up again.
    std::vector<std::unique_ptr<CWnd>> m_labels;
};

BEGIN_MESSAGE_MAP(CCombosPage, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CCombosPage>();
}

const DemoPageRegistration registration("combos", &Create);
} // namespace demo_combos_page
