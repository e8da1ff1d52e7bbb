// The tree list's frame preparation: scroll faders skinned from the frame pictures or from the
// host's owner-drawn background, substitutes for pictures that do not load, faders that follow their
// style bits, the frame picture behind the rows and the cut lower-right corner.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QNTreeListDiagnostics.h"
#include "QN_Fader.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
constexpr RECT kMain{0, 0, 200, 200};
constexpr RECT kVertical{180, 0, 200, 180};
constexpr RECT kHorizontal{0, 180, 180, 200};

// A control with missing frame picture files and fader areas along the right and bottom edges.
struct FrameFixture
{
    explicit FrameFixture(DWORD style, const char* normal = "Z:\\no\\such\\normal.bmp",
                          const char* pressed = "Z:\\no\\such\\pressed.bmp")
    {
        parent = std::make_unique<CRecordingParent>();
        wnd = CreateTreeListCtrl(parent.get(), kMain, normal, pressed, 1001, QNTLC_IDB_GLYPHS, 0, 0);
        tree = dynamic_cast<CQNTreeListBaseV1_19*>(wnd);
        tree->RegisterNotifyMessage(kNotifyMessage, parent.get());
        tree->SetStyleFlags(style);
    }
    ~FrameFixture() { DestroyTreeListCtrl(wnd); }
    void Lay()
    {
        tree->SetLayoutRect(4, &kVertical);
        tree->SetLayoutRect(5, &kHorizontal);
        const RECT area{0, 0, 180, 180};
        tree->SetLayoutRect(3, &area);
        tree->SetLayoutRect(1 | 0x80000000u, &kMain);
    }
    HWND Fader(UINT id) const { return ::GetDlgItem(wnd->GetSafeHwnd(), static_cast<int>(id)); }
    // How many pixels of the fader's picture have the colour.
    static int Count(const qntest::Image32& image, uint32_t rgb)
    {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                count += image.rgb(x, y) == rgb;
        return count;
    }

    std::unique_ptr<CRecordingParent> parent;
    CWnd* wnd = nullptr;
    CQNTreeListBaseV1_19* tree = nullptr;
};
} // namespace

TEST(TreeListFrame, FadersTakeTheFramePicturesAndTheirSubstitutes)
{
    FrameFixture f(QNTV_VFADER | QNTV_HFADER);
    f.Lay();
    const HWND vertical = f.Fader(1006);
    const HWND horizontal = f.Fader(1007);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    RECT placed = {};
    ::GetWindowRect(vertical, &placed);
    f.wnd->ScreenToClient(&placed);
    EXPECT_TRUE(EqualRect(&placed, &kVertical));
    // The files are missing: the normal picture is black, the pressed one 0x3264C8 (as a COLORREF).
    const uint32_t pressed = qntest::Rgb(0xC8, 0x64, 0x32);
    for (HWND fader : {vertical, horizontal})
    {
        const qntest::Image32 image = qntest::RenderClient(fader, 0x123456);
        EXPECT_GT(FrameFixture::Count(image, 0x000000), 0);
        EXPECT_GT(FrameFixture::Count(image, pressed), 0);
        EXPECT_EQ(FrameFixture::Count(image, 0x123456), 0);
    }
}

TEST(TreeListFrame, FadersFromTheOwnerDrawnBackground)
{
    FrameFixture f(QNTV_VFADER | QNTV_HFADER | QNTV_OWNERDRAW_BG, "", "");
    std::vector<DWORD> states;
    f.parent->answer = [&states](int code, LPARAM argument) -> LRESULT {
        if (code != TLCN_DRAWBG)
            return 0;
        const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
        states.push_back(draw->state);
        const HBRUSH brush = ::CreateSolidBrush(draw->state == 4 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        ::FillRect(draw->hDC, &draw->rcDraw, brush);
        ::DeleteObject(brush);
        return 0;
    };
    f.Lay();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], 1u);
    EXPECT_EQ(states[1], 4u);
    for (UINT id : {1006u, 1007u})
    {
        ASSERT_NE(f.Fader(id), nullptr) << id;
        const qntest::Image32 image = qntest::RenderClient(f.Fader(id), 0x123456);
        EXPECT_GT(FrameFixture::Count(image, qntest::Rgb(255, 0, 0)), 0) << id;
        EXPECT_GT(FrameFixture::Count(image, qntest::Rgb(0, 0, 255)), 0) << id;
    }
}

// A control that a host or a dialog file makes far larger than its parent (40,000 pixels): each
// fader's picture still comes from the host's background where the fader lies, and nothing of the
// background outside the fader areas reaches it.
TEST(TreeListFrame, FadersOfAFarLargerControlFromTheOwnerDrawnBackground)
{
    FrameFixture f(QNTV_VFADER | QNTV_HFADER | QNTV_OWNERDRAW_BG, "", "");
    const uint32_t black = qntest::Rgb(0, 0, 0), red = qntest::Rgb(255, 0, 0), blue = qntest::Rgb(0, 0, 255);
    f.parent->answer = [](int code, LPARAM argument) -> LRESULT {
        if (code != TLCN_DRAWBG)
            return 0;
        // Black, and the state's colour only over the fader areas.
        const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
        CDC* dc = CDC::FromHandle(draw->hDC);
        dc->FillSolidRect(&draw->rcDraw, RGB(0, 0, 0));
        for (const RECT& area : {kVertical, kHorizontal})
            dc->FillSolidRect(&area, draw->state == 4 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        return 0;
    };
    f.tree->SetLayoutRect(4, &kVertical);
    f.tree->SetLayoutRect(5, &kHorizontal);
    const RECT area{0, 0, 180, 180};
    f.tree->SetLayoutRect(3, &area);
    const RECT main{0, 0, 40000, 40000};
    f.tree->SetLayoutRect(1 | 0x80000000u, &main);
    CRect client;
    f.wnd->GetClientRect(&client);
    // The platform may hold a window to 32,767 pixels.
    ASSERT_GT(client.Width(), 30000);
    for (UINT id : {1006u, 1007u})
    {
        ASSERT_NE(f.Fader(id), nullptr) << id;
        const qntest::Image32 image = qntest::RenderClient(f.Fader(id), 0x123456);
        EXPECT_GT(FrameFixture::Count(image, red), 0) << id;
        EXPECT_GT(FrameFixture::Count(image, blue), 0) << id;
        EXPECT_EQ(FrameFixture::Count(image, black), 0) << id;
        EXPECT_EQ(FrameFixture::Count(image, 0x123456), 0) << id;
    }
}

// Frame picture files that do not load, on a control that a host or a dialog file makes far larger
// than its parent (40,000 pixels), with a fader as long as the control: the substitutes hold no more
// than a small solid piece, and the frame, the fader's track and its thumb still show their colours
// wherever they can be seen.
TEST(TreeListFrame, SubstitutesOfAFarLargerControlAreSmallPiecesThatStillFillTheFrame)
{
    CRecordingParent parent;
    parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT main{0, 0, 40000, 40000};
    CWnd* wnd = CreateTreeListCtrl(&parent, main, "Z:\\no\\such\\normal.bmp", "Z:\\no\\such\\pressed.bmp", 1001,
                                   QNTLC_IDB_GLYPHS, 0, 0);
    auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(wnd);
    ASSERT_NE(tree, nullptr);
    tree->RegisterNotifyMessage(kNotifyMessage, &parent);
    const RECT vertical{280, 0, 300, 40000};
    tree->SetLayoutRect(4, &vertical);
    const RECT area{0, 0, 280, 40000};
    tree->SetLayoutRect(3, &area);
    tree->SetLayoutRect(1 | 0x80000000u, &main);
    tree->SetStyleFlags(QNTV_VFADER);
    CRect client;
    wnd->GetClientRect(&client);
    // The platform may hold a window to 32,767 pixels.
    ASSERT_GT(client.Height(), 30000);
    for (int which : {0, 1})
    {
        const SIZE picture = qnlibs::treelist::diagnostics::FramePictureSize(wnd, which);
        EXPECT_GT(picture.cx, 0) << which;
        EXPECT_LE(picture.cx, 300) << which;
        EXPECT_LE(picture.cy, 200) << which;
    }
    const uint32_t black = qntest::Rgb(0, 0, 0), pressed = qntest::Rgb(0xC8, 0x64, 0x32);
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const qntest::Image32 shown = qntest::CaptureWindow(parent.m_hWnd);
    // The frame behind the (empty) item area, and the fader's track below its thumb at the top.
    for (const POINT at : {POINT{10, 10}, POINT{270, 190}, POINT{290, 190}})
        EXPECT_EQ(shown.rgb(at.x, at.y), black) << at.x << ", " << at.y;
    int thumb = 0;
    for (int y = 0; y < 200; ++y)
        thumb += shown.rgb(290, y) == pressed;
    EXPECT_GT(thumb, 0);
    DestroyTreeListCtrl(wnd);
}

// A fader as long as a control that is far larger than its parent, skinned from the host's
// background: its background picture holds only what shows of it, with the host's pixels, and the
// fader shows them where the thumb is not.
TEST(TreeListFrame, ALongFaderFromTheOwnerDrawnBackgroundHoldsOnlyWhatShows)
{
    CRecordingParent parent;
    parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT main{0, 0, 40000, 40000};
    const RECT vertical{280, 0, 300, 40000};
    const uint32_t red = qntest::Rgb(255, 0, 0), green = qntest::Rgb(0, 255, 0);
    parent.answer = [&](int code, LPARAM argument) -> LRESULT {
        if (code != TLCN_DRAWBG)
            return 0;
        // Along the fader: red above y 100, green below; blue when pressed.
        const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
        CDC* dc = CDC::FromHandle(draw->hDC);
        dc->FillSolidRect(&draw->rcDraw, RGB(0, 0, 0));
        dc->FillSolidRect(280, 0, 20, 100, draw->state == 4 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        dc->FillSolidRect(280, 100, 20, 39900, draw->state == 4 ? RGB(0, 0, 255) : RGB(0, 255, 0));
        return 0;
    };
    CWnd* wnd = CreateTreeListCtrl(&parent, main, "", "", 1001, QNTLC_IDB_GLYPHS, 0, 0);
    auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(wnd);
    ASSERT_NE(tree, nullptr);
    tree->RegisterNotifyMessage(kNotifyMessage, &parent);
    tree->SetItemHeight(20);
    // Both faders, as a new control has them; the horizontal one out of sight at the bottom.
    tree->SetStyleFlags(QNTV_VFADER | QNTV_HFADER | QNTV_OWNERDRAW_BG);
    tree->SetLayoutRect(4, &vertical);
    const RECT horizontal{0, 39980, 280, 40000};
    tree->SetLayoutRect(5, &horizontal);
    const RECT area{0, 0, 280, 40000};
    tree->SetLayoutRect(3, &area);
    tree->SetLayoutRect(1 | 0x80000000u, &main);
    CRect client;
    wnd->GetClientRect(&client);
    // The platform may hold a window to 32,767 pixels.
    ASSERT_GT(client.Height(), 30000);
    CQN_Fader* fader = dynamic_cast<CQN_Fader*>(CWnd::FromHandle(::GetDlgItem(wnd->m_hWnd, 1006)));
    ASSERT_NE(fader, nullptr);
    CQN_DIB* background = fader->GetDIB(0);
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->GetHeight(), 0);
    EXPECT_LE(background->GetHeight(), 200);
    EXPECT_LE(background->GetWidth(), 20);

    // Three times as many rows as the area holds, scrolled to the end: the thumb lies at the far end
    // of the fader, and its start shows the host's background.
    for (int i = 0; i < 6000; ++i)
        tree->InsertTextItem("row", nullptr, nullptr);
    qnlibs::treelist::diagnostics::SetScrollPosition(wnd, POINT{0, 120000});
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const qntest::Image32 shown = qntest::CaptureWindow(parent.m_hWnd);
    EXPECT_EQ(shown.rgb(290, 50), red);
    EXPECT_EQ(shown.rgb(290, 150), green);
    background = fader->GetDIB(0);
    ASSERT_NE(background, nullptr);
    EXPECT_LE(background->GetHeight(), 200);
    DestroyTreeListCtrl(wnd);
}

TEST(TreeListFrame, FadersComeAndGoWithTheirStyleBits)
{
    FrameFixture f(QNTV_VFADER | QNTV_HFADER);
    f.Lay();
    ASSERT_NE(f.Fader(1006), nullptr);
    f.tree->SetStyleFlags(QNTV_HFADER);
    EXPECT_EQ(f.Fader(1006), nullptr);
    EXPECT_NE(f.Fader(1007), nullptr);
    f.tree->SetStyleFlags(QNTV_VFADER);
    EXPECT_NE(f.Fader(1006), nullptr);
    EXPECT_EQ(f.Fader(1007), nullptr);
}

TEST(TreeListFrame, FramePictureBehindTheRowsAndTheCutCorner)
{
    FrameFixture f(0, "", "");
    // A picture given to the control replaces any file for good.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = -200;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> bits(200 * 200, qntest::Rgb(20, 140, 60));
    ASSERT_EQ(f.tree->SetFrameDIB(&info, bits.data(), 0), 1);
    EXPECT_EQ(f.tree->SetFrameDIB(nullptr, bits.data(), 0), 0);
    EXPECT_EQ(f.tree->GetLastError(0), E_POINTER);
    f.tree->SetItemHeight(20);
    const RECT area{0, 0, 200, 200};
    f.tree->SetLayoutRect(3, &area);
    f.tree->InsertTextItem("row", nullptr, nullptr);
    const qntest::Image32 image = qntest::RenderClient(f.wnd->GetSafeHwnd(), 0x123456);
    EXPECT_EQ(image.rgb(100, 100), qntest::Rgb(20, 140, 60));
    EXPECT_EQ(image.rgb(190, 10), qntest::Rgb(20, 140, 60)); // unselected rows are transparent over it
    // The lower-right corner of the fader areas' size is cut out of the window.
    f.tree->SetLayoutRect(4, &kVertical);
    f.tree->SetLayoutRect(5, &kHorizontal);
    f.tree->SetExtendedStyleFlags(QNTVX_CUT_LOWER_RIGHT_CORNER);
    f.wnd->SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    f.wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 200));
    const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(f.wnd->GetSafeHwnd(), region), ERROR);
    EXPECT_TRUE(::PtInRegion(region, 10, 10));
    EXPECT_TRUE(::PtInRegion(region, 190, 170));
    EXPECT_FALSE(::PtInRegion(region, 190, 190));
    ::DeleteObject(region);
}
