// The report list: what its layer holds after a paint (background picture, row texts at their
// offset, the header's titles and separators, the highlight and its restoration), the cells it
// leaves out, when its listeners hear of the layer, scrolling by thumb positions, keys, horizontal
// scrolling with the header, its home place, the skinned bars it keeps in step and moves aside for,
// custom-draw colours and one repaint per paint pass.
#include <windows.h>

#include <afxcmn.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "EditTestSupport.h"
#include "QN_Fader.h"
#include "QN_ListCtrl.h"
#include "QN_UniButton.h"
#include "QnTestCapture.h"
#include "ScrollBarTestSupport.h"

#include <gtest/gtest.h>

using edittest::HostDialog;
using edittest::PumpLayer;
using qntest::FromColorRef;
using qntest::Image32;

namespace
{
constexpr UINT kListId = 4001;
constexpr COLORREF kHeaderPicture = RGB(20, 30, 40);
constexpr COLORREF kHeaderColor = RGB(250, 250, 250);

// The rows' background: a colour of its own for every pixel position (to 255).
COLORREF PictureAt(int x, int y)
{
    return RGB(x & 0xFF, y & 0xFF, 90);
}

int BarSkinThickness()
{
    return valuetest::BarSkin::kThickness;
}

struct LayerNotices : CQN_ListCtrlListener
{
    int count = 0;
    CQNDCLayer* last = nullptr;
    std::function<void()> then; // what the host does in its answer, once
    void qnlcLayerUpdated(CQN_Sender* sender, CQNDCLayer* layer) override
    {
        ++count;
        last = layer;
        EXPECT_EQ(sender->m_nCtrlID, int(kListId));
        if (then)
            std::exchange(then, nullptr)();
    }
};

class ReportList : public ::testing::Test
{
  protected:
    // A list of `rows` rows and `columns` columns of `width` pixels in a list window of the rectangle,
    // set up as an owner would: layer, picture, header, text offset, flags.
    void Make(int rows, int columns = 3, int width = 70, CRect rect = CRect(10, 10, 250, 170),
              DWORD style = LVS_OWNERDRAWFIXED)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | style, rect, &host, kListId));
        for (int c = 0; c < columns; ++c)
            list.InsertColumn(c, ("Col" + std::to_string(c)).c_str(), LVCFMT_LEFT, width);
        for (int r = 0; r < rows; ++r)
        {
            list.InsertItem(r, ("r" + std::to_string(r)).c_str());
            for (int c = 1; c < columns; ++c)
                list.SetItemText(r, c, ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
        }
        CRect client;
        list.GetClientRect(&client);
        CClientDC dc(&list);
        list.GetLayer()(dc.GetSafeHdc(), &client);
        ASSERT_TRUE(list.GetLayer().IsInitialized());
        edittest::MakePicture(list.GetPicture(), 256, 256, PictureAt);
        LOGFONTA font = {};
        font.lfHeight = -12;
        font.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
        ASSERT_TRUE(list.GetRowFont().CreateFontIndirect(&font));
        ASSERT_TRUE(list.AttachHeader());
        CQN_HeaderCtrl& header = list.GetQNHeader();
        header.SetLayer(&list.GetLayer());
        edittest::MakePicture(header.GetPicture(), 400, 40, [](int, int) { return kHeaderPicture; });
        header.SetColor(kHeaderColor);
        header.SetDrawingEnabled(true);
        list.SetHeaderInUse(true);
        list.SetListFlags(QNLC_FLAG_CUSTOMDRAW);
        list.SetDrawingEnabled(true);
        list.CQN_ListCtrlListenerAccu::registerListener(&notices, 0);
    }

    // Paints the list as the platform does (erase, then the rows) and reads the layer back.
    Image32 Paint()
    {
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return Layer();
    }
    Image32 Layer()
    {
        CRect client;
        list.GetClientRect(&client);
        return qntest::CaptureDC(list.GetLayer().getMemHDC(), client);
    }
    CRect Cell(int row, int column)
    {
        CRect cell;
        list.GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        return cell;
    }
    int HeaderHeight()
    {
        CRect rect;
        list.GetQNHeader().GetClientRect(&rect);
        return rect.Height();
    }
    void Select(int row)
    {
        for (int r = 0; r < list.GetItemCount(); ++r)
            list.SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }

    // The box of the pixels in r that are not the picture's, or of the colour when given.
    static CRect Ink(const Image32& image, CRect r, COLORREF color = CLR_INVALID)
    {
        r.IntersectRect(&r, CRect(0, 0, image.width, image.height));
        CRect box;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const uint32_t pixel = image.rgb(x, y);
                if (color == CLR_INVALID ? pixel == FromColorRef(PictureAt(x, y)) : pixel != FromColorRef(color))
                    continue;
                const CRect dot(x, y, x + 1, y + 1);
                if (box.IsRectEmpty())
                    box = dot;
                else
                    box.UnionRect(&box, &dot);
            }
        return box;
    }

    HostDialog host;
    CQN_ListCtrl list;
    LayerNotices notices;
};
} // namespace

TEST_F(ReportList, TheLayerHoldsThePictureTheRowTextsAndTheHeader)
{
    Make(3);
    const int headerHeight = HeaderHeight();
    ASSERT_GT(headerHeight, 5);
    const Image32 plain = Paint();

    // The picture under the rows and below them, from its top left at the header's bottom.
    const CRect lastRow = Cell(2, 0);
    EXPECT_EQ(plain.rgb(200, lastRow.bottom + 10), FromColorRef(PictureAt(200, lastRow.bottom + 10 - headerHeight)));
    // The row texts in the row colour, inside their cells.
    for (int column = 0; column < 3; ++column)
    {
        SCOPED_TRACE(column);
        const CRect cell = Cell(1, column == 0 ? 1 : column);
        const CRect text = Ink(plain, column == 0 ? Cell(1, 1) : cell, CQN_ListCtrl::kRowTextColor);
        EXPECT_FALSE(text.IsRectEmpty());
        EXPECT_TRUE(CRect().IntersectRect(&text, &cell));
    }
    // The header: its picture, a separator before every column but the first and after the last,
    // the titles in its colour.
    const CRect second = Cell(0, 1), third = Cell(0, 2);
    EXPECT_EQ(plain.rgb(second.left - 5, headerHeight - 2), FromColorRef(kHeaderPicture));
    EXPECT_TRUE(qntest::RegionIs(plain, {second.left, 3, second.left + 2, headerHeight}, FromColorRef(kHeaderColor)));
    EXPECT_TRUE(qntest::RegionIs(plain, {third.left, 3, third.left + 2, headerHeight}, FromColorRef(kHeaderColor)));
    EXPECT_TRUE(qntest::RegionIs(plain, {third.right, 3, third.right + 2, headerHeight}, FromColorRef(kHeaderColor)));
    EXPECT_EQ(plain.rgb(Cell(0, 0).left + 1, headerHeight - 1), FromColorRef(kHeaderPicture)) << "no separator first";
    EXPECT_FALSE(Ink(plain, {second.left + 3, 0, second.right - 3, headerHeight}, kHeaderColor).IsRectEmpty());

    // The text offset moves every row text by itself.
    list.SetTextOffset(CPoint(6, 3));
    const Image32 moved = Paint();
    const CRect before = Ink(plain, Cell(1, 1), CQN_ListCtrl::kRowTextColor);
    const CRect after = Ink(moved, CRect(Cell(1, 1).left, Cell(1, 1).top, Cell(1, 1).right, Cell(1, 1).bottom + 3),
                            CQN_ListCtrl::kRowTextColor);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(6, 3));
}

TEST_F(ReportList, ASelectedRowIsHighlightedAndTheRowThatLosesItIsRestored)
{
    Make(5);
    list.SetHighlightFillColor(RGB(255, 255, 255));
    list.SetHighlightTextColor(RGB(0, 0, 0));
    Paint();
    EXPECT_EQ(list.GetHighlightedRow(), -1);

    // A row selected for the first time is filled and becomes the highlighted row.
    Select(1);
    EXPECT_TRUE(list.RedrawVisibleRows());
    Image32 layer = Layer();
    EXPECT_EQ(list.GetHighlightedRow(), 1);
    const CRect first = Cell(1, 2);
    EXPECT_EQ(layer.rgb(first.right - 3, first.bottom - 2), qntest::Rgb(255, 255, 255));
    EXPECT_FALSE(Ink(layer, first, RGB(0, 0, 0)).IsRectEmpty()) << "its text in the highlight text colour";

    // Another row selected: it is highlighted; the old one shows the picture with its text in the
    // highlight fill colour.
    Select(3);
    EXPECT_TRUE(list.RedrawVisibleRows());
    layer = Layer();
    EXPECT_EQ(list.GetHighlightedRow(), 3);
    const CRect now = Cell(3, 2);
    EXPECT_EQ(layer.rgb(now.right - 3, now.bottom - 2), qntest::Rgb(255, 255, 255));
    EXPECT_EQ(layer.rgb(first.right - 3, first.bottom - 2), FromColorRef(PictureAt(first.right - 3, first.bottom - 2)));
    EXPECT_FALSE(Ink(layer, first, RGB(255, 255, 255)).IsRectEmpty());
    EXPECT_TRUE(Ink(layer, first, CQN_ListCtrl::kRowTextColor).IsRectEmpty());

    // Deleting the highlighted row forgets it; painting goes on without reading it.
    list.DeleteItem(3);
    EXPECT_EQ(list.GetHighlightedRow(), -1);
    Select(0);
    EXPECT_TRUE(list.RedrawVisibleRows());
    EXPECT_EQ(list.GetHighlightedRow(), 0);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetHighlightedRow(), -1);
}

// Rows inserted or deleted above the highlighted row move it; the row that loses the highlight later
// is the one that had it.
TEST_F(ReportList, TheHighlightFollowsItsRowWhenRowsAboveComeAndGo)
{
    Make(6);
    list.SetHighlightFillColor(RGB(255, 255, 255));
    list.SetHighlightTextColor(RGB(0, 0, 0));
    Paint();
    Select(3);
    EXPECT_TRUE(list.RedrawVisibleRows());
    ASSERT_EQ(list.GetHighlightedRow(), 3);

    list.DeleteItem(1);
    EXPECT_EQ(list.GetHighlightedRow(), 2);
    list.DeleteItem(4);
    EXPECT_EQ(list.GetHighlightedRow(), 2) << "a row below changes nothing";
    list.InsertItem(0, "new");
    EXPECT_EQ(list.GetHighlightedRow(), 3);
    list.InsertItem(3, "new");
    EXPECT_EQ(list.GetHighlightedRow(), 4) << "inserted at its place: the row moves down";
    list.InsertItem(6, "new");
    EXPECT_EQ(list.GetHighlightedRow(), 4);
    ASSERT_EQ(std::string(list.GetItemText(4, 0)), "r3");

    // Another row selected: the row that had the highlight shows the picture with its text in the
    // highlight fill colour.
    Select(6);
    EXPECT_TRUE(list.RedrawVisibleRows());
    const Image32 layer = Layer();
    EXPECT_EQ(list.GetHighlightedRow(), 6);
    const CRect old = Cell(4, 2);
    EXPECT_EQ(layer.rgb(old.right - 3, old.bottom - 2), FromColorRef(PictureAt(old.right - 3, old.bottom - 2)));
    EXPECT_FALSE(Ink(layer, old, RGB(255, 255, 255)).IsRectEmpty());
    EXPECT_TRUE(Ink(layer, old, CQN_ListCtrl::kRowTextColor).IsRectEmpty());
}

TEST_F(ReportList, CellsThatReachTheBottomAreLeftOut)
{
    Make(20);
    CDC* layer = CDC::FromHandle(list.GetLayer().getMemHDC());
    CRect client;
    list.GetClientRect(&client);
    layer->FillSolidRect(&client, RGB(255, 0, 255));
    EXPECT_TRUE(list.RedrawVisibleRows());
    const Image32 image = Layer();
    const int top = list.GetTopIndex();
    const int perPage = list.GetCountPerPage();
    const CRect whole = Cell(top + perPage - 1, 1), partial = Cell(top + perPage, 1);
    ASSERT_LT(whole.bottom, client.bottom);
    ASSERT_GE(partial.bottom, client.bottom);
    EXPECT_NE(image.rgb(whole.right - 2, whole.top + 1), qntest::Rgb(255, 0, 255));
    EXPECT_TRUE(
        qntest::RegionIs(image, {partial.left, partial.top, partial.right, client.bottom}, qntest::Rgb(255, 0, 255)));
}

TEST_F(ReportList, ListenersHearOfEveryPassAndOfEveryPage)
{
    Make(40);
    Paint();
    const int perPage = list.GetCountPerPage();
    ASSERT_GT(perPage, 2);
    // Count pages from a known start: a pass of whole pages ends a page exactly at its end.
    EXPECT_TRUE(list.RedrawRows(0, perPage - 1));
    notices.count = 0;
    EXPECT_TRUE(list.RedrawRows(0, 2 * perPage - 1));
    EXPECT_EQ(notices.count, 3) << "two pages and the end of the pass";
    EXPECT_EQ(notices.last, &list.GetLayer());

    // One platform paint pass repaints the visible rows once and tells the listeners at its end.
    notices.count = 0;
    list.Invalidate(FALSE);
    list.UpdateWindow();
    EXPECT_GE(notices.count, 1);
    EXPECT_LE(notices.count, 2) << "one repaint for the whole pass, not one per row";

    // Drawing disabled: nothing is painted, the pass is still told.
    list.SetDrawingEnabled(false);
    CDC::FromHandle(list.GetLayer().getMemHDC())->FillSolidRect(0, 0, 400, 400, RGB(255, 0, 255));
    notices.count = 0;
    EXPECT_TRUE(list.RedrawRows(0, 0));
    EXPECT_EQ(notices.count, 1);
    EXPECT_TRUE(qntest::RegionIs(Layer(), Cell(0, 1), qntest::Rgb(255, 0, 255)));
}

TEST_F(ReportList, ThumbPositionsScrollOnceAndLineCodesAreIgnored)
{
    Make(40);
    Paint();
    struct Step
    {
        UINT code;
        UINT position;
        int top;
    };
    const Step steps[] = {
        {SB_THUMBTRACK, 5, 5},      {SB_THUMBPOSITION, 5, 5}, {SB_LINEDOWN, 0, 5},   {SB_PAGEDOWN, 0, 5},
        {SB_THUMBPOSITION, 12, 12}, {SB_LINEUP, 0, 12},       {SB_THUMBTRACK, 2, 2}, {SB_ENDSCROLL, 0, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.code);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, step.position), 0);
        EXPECT_EQ(list.GetTopIndex(), step.top);
        EXPECT_EQ(list.GetVerticalPosition(), step.top);
    }
}

TEST_F(ReportList, KeysMoveTheSelectionAndTheNextScrollMessageIsIgnored)
{
    Make(40);
    Paint();
    Select(0);
    list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    list.SetFocus();
    PumpLayer();
    const int perPage = list.GetCountPerPage();
    for (int i = 0; i < perPage + 3; ++i)
        edittest::PressKey(list.m_hWnd, VK_DOWN);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), perPage + 3);
    ASSERT_GT(list.GetTopIndex(), 0) << "the selection left the page";
    EXPECT_EQ(list.GetVerticalPosition(), list.GetTopIndex());
    EXPECT_EQ(list.GetHighlightedRow(), perPage + 3) << "repainted with the selection";
    // The scroll message the key caused is not taken as the user's.
    const int top = list.GetTopIndex();
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(list.GetTopIndex(), top);
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ReportList, HorizontalScrollingMovesTheHeaderAndStopsOnceTheColumnsFit)
{
    Make(5, 3, 150);
    Paint();
    ASSERT_EQ(list.GetQNHeader().GetTotalWidth(), 450);
    notices.count = 0;
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    EXPECT_EQ(list.GetHorizontalPosition(), 3);
    EXPECT_EQ(list.GetQNHeader().GetHorizontalOffset(), -30);
    EXPECT_EQ(Cell(0, 1).left, 150 - 30);
    EXPECT_GE(notices.count, 1);
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(list.GetHorizontalPosition(), 3) << "line codes are ignored";

    // Once the columns fit, scrolling right does nothing, scrolling left goes on.
    for (int c = 0; c < 3; ++c)
        list.SetColumnWidth(c, 40);
    Paint();
    ASSERT_EQ(list.GetQNHeader().GetTotalWidth(), 120);
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    EXPECT_EQ(list.GetHorizontalPosition(), 3);
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(list.GetHorizontalPosition(), 1);
    EXPECT_EQ(list.GetQNHeader().GetHorizontalOffset(), -10);

    // Without a header that takes part nothing scrolls.
    list.SetHeaderInUse(false);
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(list.GetHorizontalPosition(), 1);
}

TEST_F(ReportList, FittingRowsTakeTheListHome)
{
    Make(3);
    list.SetHomeRect(CRect(20, 30, 230, 180));
    EXPECT_TRUE(list.SyncScrollBars(true));
    CRect placed;
    list.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 30, 230, 180));
    // Rows that do not fit move nothing while the bars are missing.
    for (int r = 3; r < 40; ++r)
        list.InsertItem(r, "more");
    list.SetHomeRect(CRect(0, 0, 100, 100));
    EXPECT_TRUE(list.SyncScrollBars(true));
    list.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 30, 230, 180));
    // Synchronisation switched off holds unless forced.
    list.SetSynchronisationOff(true);
    for (int r = 39; r >= 3; --r)
        list.DeleteItem(r);
    list.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 30, 230, 180));
}

TEST_F(ReportList, SkinnedBarsKeepInStepScrollTheListAndTakeRoomBesideIt)
{
    Make(40);
    valuetest::BarSkin skin;
    const CRect home(10, 10, 250, 170);
    auto* v = new CQN_ScrollBar;
    tagsQNSBInitProperties vRecord = skin.Record(true, CRect(250, 10, 270, 170), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(v->CreateDefaultScrollBar(&host, kListId + 10, &vRecord), 1);
    auto* h = new CQN_ScrollBar;
    tagsQNSBInitProperties hRecord = skin.Record(false, CRect(10, 170, 250, 190), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(h->CreateDefaultScrollBar(&host, kListId + 11, &hRecord), 1);
    list.SetVerticalBar(v);
    list.SetHorizontalBar(h);
    EXPECT_EQ(v->GetOwner(), &list);
    list.SetHomeRect(home);
    list.SetVerticalStepsInPixels(true);
    EXPECT_TRUE(list.SyncScrollBars(true));
    list.SetVerticalStepsInPixels(false);

    // The line steps are a row: its height down, its width across.
    const CRect row = Cell(0, 0) | Cell(0, 2);
    EXPECT_EQ(v->SetLineSize(CSize(1, 1)).cy, row.Height());
    EXPECT_EQ(h->SetLineSize(CSize(1, 1)).cx, row.Width());

    // The rows do not fit: the list gives the bar its room at the right of home.
    auto inHost = [&](CWnd* window) {
        CRect r;
        window->GetWindowRect(&r);
        host.ScreenToClient(&r);
        return r;
    };
    const int width = BarSkinThickness();
    EXPECT_EQ(inHost(&list), CRect(home.left, home.top, home.right - width, home.bottom));
    EXPECT_EQ(inHost(v->GetArrow(true)).TopLeft(), CPoint(home.right - width, home.top));
    EXPECT_EQ(inHost(v->GetArrow(false)).bottom, home.bottom);
    EXPECT_TRUE(v->IsWindowVisible());
    EXPECT_FALSE(h->IsWindowVisible()) << "with both bars the horizontal one hides";
    SCROLLINFO native = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(list.m_hWnd, SB_VERT, &native));
    SCROLLINFO skinned = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(v->CScrollBar::GetScrollInfo(&skinned, SIF_ALL));
    EXPECT_EQ(skinned.nMax, native.nMax);
    EXPECT_EQ(skinned.nPage, native.nPage);
    EXPECT_EQ(skinned.nPos, native.nPos);
    Paint();

    // Arrows and the thumb bring the top row to the bar's position, scrolling once.
    for (int i = 0; i < 2; ++i)
    {
        v->GetArrow(false)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        v->GetArrow(false)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    }
    EXPECT_EQ(v->CScrollBar::GetScrollPos(), 2);
    EXPECT_EQ(list.GetTopIndex(), 2);
    CQN_Fader& fader = *v->GetFader();
    fader.GetDrawer()->UpdateGeometry(&fader);
    const CPoint thumb = CRect(fader.GetDrawer()->ThumbRect.Get()).CenterPoint();
    valuetest::Press(fader, thumb);
    valuetest::Move(fader, CPoint(thumb.x, thumb.y + 20));
    EXPECT_GT(v->CScrollBar::GetScrollPos(), 2);
    EXPECT_EQ(list.GetTopIndex(), v->CScrollBar::GetScrollPos());
    valuetest::Move(fader, CPoint(thumb.x, 900));
    valuetest::Release(fader, CPoint(thumb.x, 900));
    EXPECT_EQ(v->CScrollBar::GetScrollPos(), 40 - int(native.nPage));
    EXPECT_EQ(list.GetTopIndex(), v->CScrollBar::GetScrollPos());
    EXPECT_EQ(list.GetVerticalPosition(), list.GetTopIndex());

    // Once the rows fit, the list goes home and the bar hides.
    list.DeleteAllItems();
    EXPECT_EQ(inHost(&list), home);
    EXPECT_FALSE(v->IsWindowVisible());
}

TEST_F(ReportList, WithOnlyAVerticalBarTheListNeverMovesAndTheBarNeverShows)
{
    Make(40);
    valuetest::BarSkin skin;
    auto* v = new CQN_ScrollBar;
    tagsQNSBInitProperties vRecord = skin.Record(true, CRect(250, 10, 270, 170), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(v->CreateDefaultScrollBar(&host, kListId + 10, &vRecord), 1);
    v->ShowWindow(SW_HIDE);
    list.SetListFlags(list.GetListFlags() | QNLC_FLAG_VBAR_NOT_OWNED);
    list.SetVerticalBar(v);
    list.SetHomeRect(CRect(0, 0, 200, 150));
    EXPECT_TRUE(list.SyncScrollBars(true));
    CRect placed;
    list.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(10, 10, 250, 170));
    EXPECT_FALSE(v->IsWindowVisible());
    // Not owned: the bar outlives the list's hold on it.
    list.SetVerticalBar(nullptr);
    EXPECT_TRUE(::IsWindow(v->m_hWnd));
    delete v;
}

TEST_F(ReportList, CustomDrawGivesTheSelectedColoursOnlyWithItsFlag)
{
    Make(3);
    Select(1);
    for (const DWORD flags : {DWORD(QNLC_FLAG_CUSTOMDRAW), DWORD(0)})
    {
        SCOPED_TRACE(flags);
        list.SetListFlags(flags);
        const bool custom = flags != 0;
        auto send = [&](DWORD stage, int item, NMLVCUSTOMDRAW& draw) {
            draw = {};
            draw.nmcd.hdr.hwndFrom = list.m_hWnd;
            draw.nmcd.hdr.idFrom = kListId;
            draw.nmcd.hdr.code = NM_CUSTOMDRAW;
            draw.nmcd.dwDrawStage = stage;
            draw.nmcd.dwItemSpec = DWORD_PTR(item);
            draw.clrText = RGB(1, 1, 1);
            draw.clrTextBk = RGB(2, 2, 2);
            return host.SendMessage(WM_NOTIFY, kListId, LPARAM(&draw));
        };
        NMLVCUSTOMDRAW draw;
        EXPECT_EQ(send(CDDS_PREPAINT, 0, draw), custom ? CDRF_NOTIFYITEMDRAW : 0);
        EXPECT_EQ(send(CDDS_ITEMPREPAINT, 1, draw), custom ? CDRF_NOTIFYPOSTPAINT : 0);
        EXPECT_EQ(draw.clrText, custom ? list.GetSelectedTextColor() : RGB(1, 1, 1));
        EXPECT_EQ(draw.clrTextBk, custom ? list.GetSelectedBackgroundColor() : RGB(2, 2, 2));
        send(CDDS_ITEMPREPAINT, 0, draw);
        EXPECT_EQ(draw.clrTextBk, RGB(2, 2, 2)) << "an unselected row keeps its colours";
        EXPECT_EQ(send(CDDS_ITEMPOSTPAINT, 0, draw), 0);
    }
    EXPECT_EQ(list.GetSelectedTextColor(), COLORREF(0xE5E5E5));
    EXPECT_EQ(list.GetSelectedBackgroundColor(), COLORREF(0xA57B73));
}

TEST_F(ReportList, AnErasedEmptyListTellsItsListeners)
{
    Make(0);
    notices.count = 0;
    Paint();
    EXPECT_GE(notices.count, 1);
    EXPECT_EQ(Layer().rgb(100, 100), FromColorRef(PictureAt(100, 100 - HeaderHeight())));
}

// Deleting every row repaints the emptied list, which tells the listeners: a listener that takes the
// list's window away there leaves nothing deleted to report.
TEST_F(ReportList, DeletingEveryRowAnswersFailureWhenTheRepaintsListenerDestroyedTheList)
{
    Make(5);
    Paint();
    bool destroyed = false;
    notices.then = [&] { destroyed = list.DestroyWindow() != FALSE; };
    EXPECT_FALSE(list.DeleteAllItems());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(list.m_hWnd, nullptr);
}
