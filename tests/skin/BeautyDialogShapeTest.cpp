// The skinned dialog's shape, read back with GetWindowRgn: a region picture with its colour key and
// tolerance (only the border bands scanned), rounded corners, a polygon anchored to the right and
// bottom edges, the picture winning over the corners, and the client rectangle of a dialog without
// non-client area.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "SkinTestSupport.h"

using skintest::TestDialog;

namespace
{
// Whether the window's region holds the point (window coordinates); every point without a region.
bool InShape(CWnd& window, int x, int y)
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(window.m_hWnd, region);
    const bool inside = kind == ERROR ? true : ::PtInRegion(region, x, y) != FALSE;
    ::DeleteObject(region);
    return inside;
}

bool HasRegion(CWnd& window)
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(window.m_hWnd, region);
    ::DeleteObject(region);
    return kind != ERROR;
}
} // namespace

TEST(SkinnedDialogShape, TheRegionPictureCutsKeyedPixelsOutOfTheBorderBands)
{
    // 100 x 60 like the window: the key (within the tolerance) at the top-left corner, a colour just
    // outside the tolerance at the top-right, and the key in the middle (never scanned).
    CQN_DIB picture;
    skintest::MakePicture(picture, 100, 60, RGB(10, 10, 10));
    skintest::FillPicture(picture, RECT{0, 0, 5, 5}, RGB(0xEB, 0x14, 0xEB));
    skintest::FillPicture(picture, RECT{95, 0, 100, 5}, RGB(0xE0, 0x00, 0xE0));
    skintest::FillPicture(picture, RECT{40, 25, 60, 35}, RGB(0xFF, 0x00, 0xFF));
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 140, 100)));
    tagsQNGUIGenericOptions options;
    options.left = options.top = options.right = options.bottom = options.center = 1;
    ASSERT_TRUE(dialog.SetRegionDIB(&picture, options));
    EXPECT_FALSE(InShape(dialog, 2, 2)) << "0xEB14EB falls out";
    EXPECT_TRUE(InShape(dialog, 97, 2)) << "0xE000E0 stays";
    EXPECT_TRUE(InShape(dialog, 50, 30)) << "the middle is not scanned";
    EXPECT_TRUE(InShape(dialog, 20, 2));
    EXPECT_FALSE(dialog.SetRegionDIB(nullptr, options));
}

TEST(SkinnedDialogShape, CornersPolygonsAndThePictureWinning)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 140, 100)));
    EXPECT_FALSE(HasRegion(dialog));
    ASSERT_TRUE(dialog.SetRoundedRegionCorners(SIZE{30, 30}));
    SIZE corners = {};
    EXPECT_TRUE(dialog.GetRoundedRegionCorners(&corners));
    EXPECT_EQ(corners.cx, 30);
    EXPECT_FALSE(dialog.GetRoundedRegionCorners(nullptr));
    EXPECT_FALSE(InShape(dialog, 1, 1));
    EXPECT_TRUE(InShape(dialog, 50, 1));
    EXPECT_FALSE(InShape(dialog, 98, 58));

    // A picture decides the shape over the corners.
    CQN_DIB picture;
    skintest::MakePicture(picture, 100, 60, RGB(10, 10, 10));
    skintest::FillPicture(picture, RECT{40, 0, 60, 5}, RGB(0xFF, 0x00, 0xFF));
    tagsQNGUIGenericOptions options;
    options.left = options.top = options.right = options.bottom = options.center = 1;
    ASSERT_TRUE(dialog.SetRegionDIB(&picture, options));
    EXPECT_TRUE(InShape(dialog, 1, 1));
    EXPECT_FALSE(InShape(dialog, 50, 1));
}

TEST(SkinnedDialogShape, APolygonFollowsTheRightAndBottomEdges)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 140, 100)));
    // A triangle: top-left, 10 from the right at the top, 10 from the bottom on the left (a negative
    // left or top counts the right or bottom value from that edge).
    tagsQNBDLGInitProperties record;
    record.options = QNBDLG_OPT_REGIONPOINTS;
    record.regionPoints = {CRect(0, 0, 0, 0), CRect(-1, 0, 10, 0), CRect(0, -1, 0, 10)};
    ASSERT_EQ(dialog.CreateDefaultDialog(&record), 1);
    EXPECT_FALSE(HasRegion(dialog)) << "the region follows at the next resize";
    dialog.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(InShape(dialog, 5, 5));
    EXPECT_TRUE(InShape(dialog, 180, 1));
    EXPECT_FALSE(InShape(dialog, 195, 1));
    EXPECT_FALSE(InShape(dialog, 150, 80));
    std::vector<CRect> none;
    EXPECT_TRUE(dialog.SetWindowRegionPoints(nullptr));
    EXPECT_FALSE(dialog.SetWindowRegionPoints(&none));
}

TEST(SkinnedDialogShape, WithoutNonClientAreaTheClientRectangleIsTheShape)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 240, 160), WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME));
    dialog.Init(QNBDLG_FLG_NO_NONCLIENT, 0xFFFFFFFF, nullptr, nullptr);
    const CRect hidden = dialog.GetHiddenNonClientWidths();
    ASSERT_GT(hidden.top, hidden.left);
    EXPECT_FALSE(InShape(dialog, hidden.left + 5, hidden.top - 1)) << "the caption is cut away";
    EXPECT_TRUE(InShape(dialog, hidden.left + 5, hidden.top + 1));
    // A rounded shape is replaced by the client rectangle when the window is resized.
    dialog.SetRoundedRegionCorners(SIZE{40, 40});
    dialog.SetWindowPos(nullptr, 0, 0, 220, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(InShape(dialog, hidden.left, hidden.top));
    EXPECT_FALSE(InShape(dialog, hidden.left - 1, hidden.top + 20));
    CRect region;
    dialog.GetRegionRect(&region);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(region.left - window.left, hidden.left);
    EXPECT_EQ(window.bottom - region.bottom, hidden.bottom);
}
