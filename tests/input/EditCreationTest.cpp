// Creating edit fields from init-property records, as templates, the factory and combo boxes do.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>

#include "EditTestSupport.h"

namespace
{
using namespace edittest;

constexpr DWORD kBareRecord = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;

CRect WindowInParent(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    window.GetParent()->ScreenToClient(&rect);
    return rect;
}

TEST(EditCreateDefault, AppliesEveryOptionInItsOrder)
{
    HostDialog host;
    CQN_DIB picture;
    MakeNineGridSkin(picture, 60, 20, 5);
    const COLORREF green = RGB(10, 200, 30);
    const COLORREF blue = RGB(0, 0, 160);

    tagsQNEInitProperties record;
    record.options = QNE_OPT_CREATE | QNE_OPT_MOVEWINDOW | QNE_OPT_NONCLIENTEDGE | QNE_OPT_INIT | QNE_OPT_INITFLAGS |
                     QNE_OPT_CUSTOMCOLORS | QNE_OPT_BACKGROUND | QNE_OPT_BORDERINDENT | QNE_OPT_ACTIVEBORDER |
                     QNE_OPT_LEVELDISPLAY | QNE_OPT_FORMATSTRING | QNE_OPT_FONTINDIRECT |
                     QNE_OPT_SET_DEFAULT_GUI_FONT;
    record.style = kBareRecord;
    record.rect = {20, 20, 120, 44};
    record.nonClientEdge = {1, 1, 1, 1};
    record.flags = QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN | QNE_BITMAPSIZE | QNE_LEVELDISPLAY;
    record.steps = 0.5f;
    record.maximum = 50.0f;
    record.minimum = -50.0f;
    record.backgroundColor = green;
    record.textColor = blue;
    record.dialogColor = RGB(200, 200, 0);
    record.background = &picture;
    record.backgroundOptions.borders = {5, 5, 5, 5};
    record.backgroundOptions.center = 1;
    record.borderIndent = {4, 4, 4, 4};
    record.activeCorner = {6, 6};
    record.activeWidth = 2;
    record.activeColor = RGB(255, 0, 0);
    std::strcpy(record.format, "%.3f");
    record.logFont.lfHeight = -12;
    std::strcpy(record.logFont.lfFaceName, "Arial");

    CQN_Edit edit;
    ASSERT_EQ(1, edit.CreateDefaultEdit(&host, kEditId, &record));
    // Created at 100 x 24; the owner-drawn border grew it by the default indent of 3 (once, though
    // both Init and InitFlags ran); the picture then gave it its own size of 60 x 20; the record's
    // indent of 4 finally moved every edge out by one more pixel.
    EXPECT_EQ(CRect(16, 16, 78, 38), WindowInParent(edit));
    CRect client;
    edit.GetClientRect(&client);
    EXPECT_EQ(CSize(62 - 2 * 5, 22 - 2 * 5), client.Size()); // less the non-client edge and the indent
    EXPECT_EQ(CRect(5, 5, 5, 5), edit.GetFrameOffset());
    EXPECT_EQ(50.0f, edit.GetMaxFloat());
    EXPECT_EQ(-50.0f, edit.GetMinFloat());
    EXPECT_EQ(0.5f, edit.GetStepsFloat());
    EXPECT_STREQ("%.3f", edit.GetFormatString());
    // The stock font came after the record's font.
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), reinterpret_cast<HGDIOBJ>(edit.SendMessage(WM_GETFONT)));
    const RGBAColor<short> text = edit.TextColor.Get();
    EXPECT_EQ(0, text.r);
    EXPECT_EQ(160, text.b);
    const RGBAColor<short> background = edit.BackgroundColor.Get();
    EXPECT_EQ(200, background.g);
    // The picture fills the frame band; the client area shows the part inside its borders (through
    // the pattern brush, which a picture takes in place of the background colour).
    edit.SetEditValue(1.0, "", false);
    const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 5, 5}, Px(kCells[0])));
    EXPECT_TRUE(qntest::RegionIs(image, {6, 6, 50, 15}, Px(kCells[4])));
    // No end-of-creation call: the control is not marked initialised.
    EXPECT_EQ(0, edit.IsInitialized.Get());
}

TEST(EditCreateDefault, ARecordWithoutCustomColoursSetsTheTextColourAndNoBackground)
{
    HostDialog host;
    CQN_Edit edit;
    ASSERT_TRUE(edit.Create(kBareRecord, CRect(20, 20, 120, 40), &host, kEditId));
    edit.SetCustomColors(RGB(10, 200, 30), RGB(255, 255, 255), CLR_INVALID, CLR_INVALID);
    tagsQNEInitProperties record; // text colour 0: black
    ASSERT_EQ(1, edit.CreateDefaultEdit(&host, kEditId, &record));
    const RGBAColor<short> text = edit.TextColor.Get();
    EXPECT_EQ(0, text.r + text.g + text.b);
    const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {20, 4, 90, 14}, Px(GetSysColor(COLOR_WINDOW))));
}

TEST(EditCreateDefault, AnswersZeroWithoutParentRecordOrDialogItem)
{
    HostDialog host;
    ASSERT_TRUE(::CreateWindowExA(0, "EDIT", "", kEditStyle, 10, 10, 100, 24, host.m_hWnd, HMENU(UINT_PTR(kEditId)),
                                  nullptr, nullptr));
    tagsQNEInitProperties record;
    record.options = QNE_OPT_SUBCLASS | QNE_OPT_INIT;
    record.flags = QNE_FLOAT_EDIT;
    record.maximum = 7.0f;
    CQN_Edit edit;
    EXPECT_EQ(0, edit.CreateDefaultEdit(nullptr, kEditId, &record));
    EXPECT_EQ(0, edit.CreateDefaultEdit(&host, kEditId, nullptr));
    EXPECT_EQ(0, edit.CreateDefaultEdit(&host, kEditId + 50, &record));
    EXPECT_EQ(nullptr, edit.m_hWnd);
    EXPECT_EQ(0.0f, edit.GetMaxFloat());
    EXPECT_EQ(1, edit.CreateDefaultEdit(&host, kEditId, &record));
    EXPECT_EQ(::GetDlgItem(host.m_hWnd, kEditId), edit.m_hWnd);
    EXPECT_EQ(7.0f, edit.GetMaxFloat());
    EXPECT_EQ(0, edit.IsInitialized.Get());
}
} // namespace
