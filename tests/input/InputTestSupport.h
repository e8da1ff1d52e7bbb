// What the input-control tests share: a test look for menus in colours that tell every part
// apart, fonts made from a menu's own font descriptions, drawing one menu item into a picture,
// solid pictures and icons made in code, and a window of the MFC layer to own popups and editors.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QN_DIB.h"
#include "QN_Menu.h"
#include "QnLayerPump.h"
#include "QnTestCapture.h"

namespace inputtest
{
constexpr COLORREF kMenu = RGB(20, 40, 60);
constexpr COLORREF kSelMenu = RGB(200, 180, 40);
constexpr COLORREF kText = RGB(240, 240, 250);
constexpr COLORREF kSelText = RGB(10, 10, 120);
constexpr COLORREF kDisabled = RGB(128, 100, 100);
constexpr COLORREF kHeadBkg = RGB(90, 20, 20);
constexpr COLORREF kHeadText = RGB(250, 220, 120);
constexpr COLORREF kHeadLine = RGB(30, 230, 90);
constexpr COLORREF kDefault = RGB(255, 120, 0);
constexpr COLORREF kSelDefault = RGB(0, 255, 255);

// The colours above; the default item's after the text colours (SetTextColor resets them).
inline void ApplyTestLook(CQN_Menu& menu)
{
    menu.SetTextColor(kText, kSelText);
    menu.SetMenuColor(kMenu, kSelMenu);
    menu.SetDisabledTextColor(kDisabled);
    menu.SetHeadLineProperies(kHeadBkg, kHeadText, kHeadLine, 0);
    LOGFONTA font;
    menu.GetFont(&font);
    font.lfWeight = FW_BOLD;
    menu.SetDefaultItemProperties(font, kDefault, kSelDefault);
}

// A font made from a description, as the menu makes its own.
class Font
{
  public:
    explicit Font(const LOGFONTA& description) : m_font(CreateFontIndirectA(&description)) {}
    ~Font() { DeleteObject(m_font); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT get() const { return m_font; }

  private:
    HFONT m_font;
};

inline int TextWidth(const LOGFONTA& description, const std::string& text)
{
    Font font(description);
    HDC dc = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    HGDIOBJ old = SelectObject(dc, font.get());
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    return extent.cx;
}

// The item data of a position.
inline ULONG_PTR ItemData(CMenu& menu, UINT position)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    GetMenuItemInfoA(menu.m_hMenu, position, TRUE, &info);
    return info.dwItemData;
}

// The item at a position drawn by the menu into a picture of the item's size plus a border of 4
// pixels in black.
struct DrawnItem
{
    qntest::Image32 image;
    RECT item; // where the item lies in the image
};
inline DrawnItem DrawItem(CQN_Menu& menu, UINT position, int width, int height, UINT state = 0,
                          UINT action = ODA_DRAWENTIRE)
{
    qntest::TestDib dib(width + 8, height + 8);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = menu.GetMenuItemID(int(position));
    if (dis.itemID == UINT(-1))
        dis.itemID = UINT(UINT_PTR(GetSubMenu(menu.m_hMenu, int(position))));
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
    dis.hDC = dib.dc();
    dis.rcItem = {4, 4, 4 + width, 4 + height};
    dis.itemData = ItemData(menu, position);
    menu.DrawItem(&dis);
    return {dib.Read(), dis.rcItem};
}

// A 24-bit picture of one colour.
inline CQN_DIB SolidPicture(int width, int height, COLORREF color)
{
    CQN_DIB picture;
    picture.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            row[3 * x] = GetBValue(color);
            row[3 * x + 1] = GetGValue(color);
            row[3 * x + 2] = GetRValue(color);
        }
    }
    return picture;
}

// A square icon of one colour, all opaque; the caller destroys it.
inline HICON SolidIcon(int size, COLORREF color)
{
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits == nullptr)
        return nullptr;
    std::fill_n(static_cast<uint32_t*>(bits), size * size, qntest::FromColorRef(color));
    const std::vector<BYTE> zeros(size_t((size + 15) / 16 * 2) * size, 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, zeros.data());
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// A visible top-level window of the layer at (x, y).
inline BOOL CreateOwner(CWnd& wnd, int cx = 300, int cy = 200, int x = 40, int y = 40)
{
    return wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(NULL, IDC_ARROW)), "owner",
                        WS_POPUP | WS_VISIBLE, x, y, cx, cy, NULL, NULL);
}

using qntest::PumpLayerUntil;

using qntest::Px;
} // namespace inputtest
