// The utilities of CQNGUIUtils that act on dialog items and DCs.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "QNGUILibrary.h"
#include "QNGUIUtils.h"

namespace
{
// A modeless dialog with push buttons of the given ids, all visible and enabled.
class ItemDialog
{
  public:
    explicit ItemDialog(std::vector<int> ids = {1001, 1002, 1003})
    {
        // DLGTEMPLATE, then empty menu, class and title arrays.
        alignas(4) static const WORD dialogTemplate[] = {
            LOWORD(WS_POPUP), HIWORD(WS_POPUP), 0, 0, 0, 0, 0, 100, 60, 0, 0, 0};
        EXPECT_TRUE(m_dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(dialogTemplate)));
        for (int id : ids)
            CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 18, m_dialog.GetSafeHwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    ~ItemDialog() { m_dialog.DestroyWindow(); }

    CDialog* dialog() { return &m_dialog; }
    HWND item(int id) const { return ::GetDlgItem(m_dialog.GetSafeHwnd(), id); }

  private:
    CDialog m_dialog;
};
} // namespace

TEST(DialogItems, EnableAndShowWalkTheIdsUpToZero)
{
    ItemDialog d;
    ASSERT_NE(d.item(1003), nullptr);
    // 1005 has no item and is skipped; the ids after the 0 are not read.
    CQNGUIUtils::EnableWindow(d.dialog(), FALSE, 1001, 1005, 1002, 0, 1003);
    EXPECT_FALSE(IsWindowEnabled(d.item(1001)));
    EXPECT_FALSE(IsWindowEnabled(d.item(1002)));
    EXPECT_TRUE(IsWindowEnabled(d.item(1003)));
    CQNGUIUtils::EnableWindow(d.dialog(), TRUE, 1002, 0);
    EXPECT_TRUE(IsWindowEnabled(d.item(1002)));

    CQNGUIUtils::ShowWindow(d.dialog(), SW_HIDE, 1003, 1001, 0);
    EXPECT_FALSE(GetWindowLongA(d.item(1003), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(d.item(1001), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(d.item(1002), GWL_STYLE) & WS_VISIBLE);

    // A first id of 0 and a missing dialog do nothing.
    CQNGUIUtils::EnableWindow(d.dialog(), FALSE, 0, 1003);
    EXPECT_TRUE(IsWindowEnabled(d.item(1003)));
    CQNGUIUtils::EnableWindow(nullptr, FALSE, 1003, 0);
    CQNGUIUtils::ShowWindow(nullptr, SW_HIDE, 1003, 0);
}

TEST(DialogItems, FreeIdsStartAt101)
{
    ItemDialog used({101, 102, 104});
    EXPECT_EQ(QNGUI_GetFreeRessourceID(used.dialog()->GetSafeHwnd()), 103u);
    ItemDialog none(std::vector<int>{});
    EXPECT_EQ(QNGUI_GetFreeRessourceID(none.dialog()->GetSafeHwnd()), 101u);
    EXPECT_EQ(QNGUI_GetFreeRessourceID(nullptr), 0u);
}

TEST(DialogItems, ClippedCaptionsAreMeasuredNotMarked)
{
    // A white 32-bit DIB section: the check must leave every pixel and the rectangle as they were.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 40;
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    std::fill_n(static_cast<DWORD*>(bits), 40 * 20, 0x00FFFFFFu);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);
    CRect rect(2, 2, 10, 10);
    CQNGUIUtils::MarkClippedString(&dc, &rect, "A caption far too long for the rectangle", DT_SINGLELINE, nullptr);
    GdiFlush();
    EXPECT_EQ(rect, CRect(2, 2, 10, 10));
    const DWORD* pixel = static_cast<const DWORD*>(bits);
    EXPECT_EQ(std::count(pixel, pixel + 40 * 20, 0x00FFFFFFu), 40 * 20);
    CQNGUIUtils::MarkClippedString(nullptr, &rect, "x", 0, nullptr);
    CQNGUIUtils::MarkClippedString(&dc, nullptr, "x", 0, nullptr);
    CQNGUIUtils::MarkClippedString(&dc, &rect, nullptr, 0, nullptr);
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(bitmap);
}
