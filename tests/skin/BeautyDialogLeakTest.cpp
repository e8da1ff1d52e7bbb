// A thousand lives of a fully dressed frameless dialog (background cache, region picture, caption
// font, four system buttons) leave the GDI counters, handles and windows where they started.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QnTestLeaks.h"
#include "SkinTestSupport.h"

TEST(SkinnedDialogLeak, AThousandDressedDialogsLeaveNothingBehind)
{
    // Font file and sheet are made once, before the first count, and serve all the lives.
    const std::string font = skintest::WriteStripFont();
    CQN_DIB sheet;
    skintest::MakePicture(sheet, 120, 80, RGB(30, 60, 90));
    skintest::FillPicture(sheet, RECT{0, 0, 6, 6}, RGB(255, 0, 255));
    // An ASSERT inside the lambda leaves only this life, not the test. The dialog goes at the
    // lambda's end, and what it holds has to go with it.
    auto life = [&] {
        skintest::TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(60, 60, 180, 140), WS_POPUP | WS_THICKFRAME | WS_CAPTION | WS_CLIPCHILDREN));
        tagsQNBDLGInitProperties record;
        record.options = QNBDLG_OPT_INIT | QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_REGIONDIB | QNBDLG_OPT_CAPTIONFONT;
        record.dialogFlags = QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_CACHE_BACKGROUND | QNBDLG_FLG_ALL_MENU_BUTTONS;
        record.backgroundColor = RGB(1, 2, 3);
        record.backgroundDib[0] = &sheet;
        record.backgroundPlacement[0] = RECT{0, 0, 120, 80};
        record.regionDib = &sheet;
        record.regionGenericOptions.center = 1;
        std::string name = font;
        record.captionFontMapper.flags = QNBDLG_CFM_USEDIALOGTEXT;
        record.captionFontMapper.fontName = &name[0];
        record.captionFontMapper.height = 20;
        ASSERT_EQ(dialog.CreateDefaultDialog(&record), 1);
        dialog.SetWindowText("AB");
        // A new size, from 120 x 80 to 130 x 90, makes the dialog build its cached background
        // again, so the old one has to be freed.
        dialog.SetWindowPos(nullptr, 0, 0, 130, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        skintest::EraseInto(dialog);
        for (long which : {32L, 64L, 128L, 256L})
        {
            CQN_UniButton* button = nullptr;
            ASSERT_TRUE(dialog.GetButton(which, &button, nullptr));
            ASSERT_NE(button, nullptr) << which;
        }
    };
    // Five lives first, so that what is created once and then kept is already in the first count.
    for (int i = 0; i < 5; ++i)
        life();
    const qntest::ResourceCounts before = qntest::CountResources();
    // One object lost per life would add up to 1000 here.
    for (int i = 0; i < 1000; ++i)
        life();
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}
