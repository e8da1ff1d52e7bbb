// Many create-and-destroy cycles of every control wrapper, menus and image lists, and repeated
// colour dialogs and message boxes, leave the layer's counts, the process's handles and the
// thread's temporary objects where they started.
#include <windows.h>

#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxwin.h>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "MfcTestHelpers.h"
#include "QnModalAnswer.h"
#include "QnTestHeap.h"
#include "TestResIds.h"

namespace
{
// The counts are compared exactly, so a hundred cycles catch a leak of one handle or object per
// cycle as surely as more would; a window costs milliseconds to make under Wine.
constexpr int kCycles = 100;
constexpr int kModalRuns = 20;

struct Counts
{
    AFX_GDI_COUNTS gdi;
    DWORD handles;
    int temporaries;
};

Counts Now()
{
    return {AfxGetGdiObjectCounts(), qntest::ProcessHandleCount(), AfxGetTempObjectCount()};
}

// Runs a few cycles first, so that what the platform makes once (classes, caches) is made, then
// the rest, and compares.
void ExpectNoLeak(const std::string& what, int nCycles, const std::function<void(int)>& cycle)
{
    const int nWarmUp = nCycles / 10 + 1;
    for (int i = 0; i < nWarmUp; ++i)
        cycle(i);
    const Counts before = Now();
    for (int i = nWarmUp; i < nCycles; ++i)
        cycle(i);
    const Counts after = Now();
    EXPECT_EQ(0, std::memcmp(&before.gdi, &after.gdi, sizeof(before.gdi))) << what << ": the layer's counts moved";
    EXPECT_EQ(before.handles, after.handles) << what;
    EXPECT_EQ(before.temporaries, after.temporaries) << what;
}

class LeakCycles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_module.get());
        // Not shown: the cycles measure the layer, not the display.
        ASSERT_TRUE(mfctest::CreatePopup(m_parent, 300, 200, WS_POPUP));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    mfctest::TestResourceModule m_module;
    CWnd m_parent;
};

class CCycleMenu : public CMenu
{
  public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 16; }
};
} // namespace

TEST_F(LeakCycles, EveryWrapperComesAndGoes)
{
    for (const mfctest::WrapperCase& c : mfctest::AllWrappers())
    {
        ExpectNoLeak(c.name, kCycles, [&](int) {
            std::unique_ptr<CWnd> pWnd(c.create(&m_parent, mfctest::kCreated));
            ASSERT_NE(nullptr, pWnd);
        });
    }
}

TEST_F(LeakCycles, MenusAndImageListsComeAndGo)
{
    ExpectNoLeak("menus", kCycles, [&](int i) {
        CCycleMenu popup;
        CCycleMenu sub;
        ASSERT_TRUE(popup.CreatePopupMenu());
        ASSERT_TRUE(sub.CreatePopupMenu());
        sub.AppendMenu(MF_OWNERDRAW, 11, nullptr);
        popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "sub");
        popup.AppendMenu(MF_STRING, 12, "item");
        CString text;
        popup.GetMenuString(12, text, MF_BYCOMMAND);
        popup.GetSubMenu(0); // the submenu's own object
        CMenu::FromHandle(::GetSubMenu(popup.m_hMenu, 0));
        if (i % 2 == 0)
            popup.DestroyMenu(); // the submenu's object lets go; else each object destroys its own
    });
    ExpectNoLeak("image lists", kCycles, [&](int) {
        CImageList fromBitmap;
        ASSERT_TRUE(fromBitmap.Create(IDB_TESTRES_STRIP, 16, 4, RGB(255, 0, 255)));
        CImageList empty;
        ASSERT_TRUE(empty.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4));
        HICON hIcon = fromBitmap.ExtractIcon(1);
        ::DestroyIcon(hIcon);
        CImageList::FromHandle(ImageList_Duplicate(fromBitmap))->DeleteImageList();
        AfxDeleteTempObjects();
    });
}

TEST_F(LeakCycles, ColourDialogsAndMessageBoxesComeAndGo)
{
    ExpectNoLeak("colour dialogs", kModalRuns, [&](int i) {
        CColorDialog dialog(RGB(i, 0, 0), CC_FULLOPEN, &m_parent);
        qntest::ModalAnswer answer(i % 2 == 0 ? IDOK : IDCANCEL);
        dialog.DoModal();
    });
    ExpectNoLeak("message boxes", kModalRuns, [&](int) {
        qntest::ModalAnswer answer(IDOK);
        EXPECT_EQ(IDOK, AfxMessageBox(IDS_TESTRES_GREETING));
    });
}
