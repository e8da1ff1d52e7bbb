// Lists as a mixer's browser pages them: one page of a report list (40 rows of 8 columns) repainted
// into its layer, beside the platform's list view printing the same page; and a list box of 10,000
// items erased with its horizontal extent kept in step, beside measuring every item at every erase.
#include <windows.h>

#include <afxcmn.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BenchRunner.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"

using namespace qnbench;

namespace
{
// The columns take 8 x 70 = 560 pixels; the list rectangle, the host's width and the text check's
// scan width are all derived from these numbers.
constexpr int kColumns = 8, kColumnWidth = 70, kPageRows = 40;

// A parent of the layer, so that the lists' notifications are reflected to them.
struct SHost
{
    SHost()
    {
        window.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, kColumns * kColumnWidth + 40, 900,
                        nullptr, nullptr);
    }
    ~SHost() { window.DestroyWindow(); }
    CWnd window;
};

void Fill(CListCtrl& list, int rows)
{
    // Painting is held off until every row is in, so filling costs no repaint per insert; the
    // matching SetRedraw(TRUE) below must be reached.
    list.SetRedraw(FALSE);
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, ("Column " + std::to_string(c)).c_str(), LVCFMT_LEFT, kColumnWidth);
    for (int r = 0; r < rows; ++r)
    {
        // The item has to exist before its other cells can be set, and it brings the text of
        // column 0, which is why the next loop starts at 1. Row 50, column 2 gets 100 % 97 = 3, so
        // "-3 dB".
        list.InsertItem(r, ("Track " + std::to_string(r)).c_str());
        for (int c = 1; c < kColumns; ++c)
            list.SetItemText(r, c, ("-" + std::to_string(r * c % 97) + " dB").c_str());
    }
    list.SetRedraw(TRUE);
}

// Whether the cell shows text: a pixel other than the first one of its row.
bool ShowsText(HDC dc, const CRect& cell)
{
    // The ground colour is sampled near the right edge, which short left-aligned text does not
    // reach. If the whole cell lies outside the bitmap, GetPixel returns CLR_INVALID everywhere,
    // nothing differs and the answer is false.
    const COLORREF ground = ::GetPixel(dc, cell.right - 2, cell.top + 1);
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.left + kColumnWidth / 2; ++x)
            if (::GetPixel(dc, x, y) != ground)
                return true;
    return false;
}

// Both lists with the same rows and the same size, each with its own off-screen target. An early
// return from the constructor leaves ready false, and AddListRows then adds no rows.
struct SReportPage
{
    explicit SReportPage(int rows)
    {
        const CRect rect(0, 0, kColumns * kColumnWidth + 20, 860);
        const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT;
        if (!skinned.Create(style | LVS_OWNERDRAWFIXED, rect, &host.window, 1) ||
            !platform.Create(style, rect, &host.window, 2))
            return;
        // Both lists share one rectangle on the host; the platform's can be hidden because it is
        // only ever asked to print into a memory DC.
        platform.ShowWindow(SW_HIDE);
        Fill(skinned, rows);
        Fill(platform, rows);
        // Exactly a page of 40 whole rows below the header.
        CRect row, header;
        // Row height can only be read from an existing item, so this follows Fill. With a header
        // of 24 and rows of 17 pixels, for example, the height becomes 24 + 40 * 17 + 2 = 706.
        skinned.GetItemRect(0, &row, LVIR_BOUNDS);
        skinned.GetHeaderCtrl()->GetClientRect(&header);
        const int height = header.Height() + kPageRows * row.Height() + 2;
        for (CListCtrl* list : {static_cast<CListCtrl*>(&skinned), &platform})
            list->SetWindowPos(nullptr, 0, 0, rect.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        // Read after the resize, because the layer, the picture and the print surface all take
        // their size from it.
        skinned.GetClientRect(&client);
        CClientDC dc(&skinned);
        skinned.GetLayer()(dc.GetSafeHdc(), &client);
        skinned.GetPicture().Create(client.Width(), client.Height(), 24, 0);
        skinned.GetPicture().ColorFill(RGB(40, 44, 52));
        skinned.GetRowFont().CreatePointFont(80, "Arial");
        skinned.SetListFlags(QNLC_FLAG_CUSTOMDRAW);
        skinned.SetDrawingEnabled(true);
        printed.CreateCompatibleDC(&dc);
        // Made from the window's DC, not from the new memory DC: that one still holds its default
        // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
        surface.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        printed.SelectObject(&surface);
        ready = true;
    }
    // The DC goes first, since a bitmap cannot be deleted while it is selected into one, and the
    // surface member is destroyed before the printed member.
    ~SReportPage() { printed.DeleteDC(); }

    // Declared ahead of the lists, so the parent window exists when they are created and outlasts
    // them on destruction.
    SHost host;
    CQN_ListCtrl skinned;
    CListCtrl platform;
    CDC printed;
    CBitmap surface;
    bool ready = false;
};

struct SLongList
{
    explicit SLongList(int items)
    {
        tagsQNLInitProperties record;
        record.options = QNL_OPT_CREATE | QNL_OPT_INIT | QNL_OPT_SETFONT;
        // LBS_NOINTEGRALHEIGHT stops the box from shrinking to a whole number of items, so it
        // keeps the 200 x 300 size that the bitmap below is made for.
        record.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOINTEGRALHEIGHT;
        record.rect = {0, 0, 200, 300};
        record.flags = QNL_FLG_QN_HSCROLLBAR;
        // A negative height asks for a character height of 12 pixels rather than a cell height.
        record.font.lfHeight = -12;
        lstrcpynA(record.font.lfFaceName, "Arial", LF_FACESIZE);
        if (!list.CreateDefaultListBox(&host.window, 3, &record))
            return;
        list.SetRedraw(FALSE);
        // Items 0, 37, 74 and so on get the longer text, so the widest item is neither unique to
        // one end of the list nor simply the last one.
        for (int i = 0; i < items; ++i)
            list.AddString(("Sample " + std::to_string(i) + (i % 37 == 0 ? " with a longer name" : "")).c_str());
        list.SetRedraw(TRUE);
        CClientDC dc(&list);
        memory.CreateCompatibleDC(&dc);
        surface.CreateCompatibleBitmap(&dc, 200, 300);
        memory.SelectObject(&surface);
        ready = true;
    }
    ~SLongList() { memory.DeleteDC(); }

    // What an erase did when it measured every item: fill, measure, set the extent.
    void EraseMeasuringEveryItem()
    {
        CRect client;
        list.GetClientRect(&client);
        memory.FillSolidRect(&client, list.GetBackgroundColor());
        HDC dc = ::GetDC(list.m_hWnd);
        // Text extents depend on the selected font, so the list's own font is selected for
        // measuring and the old one put back before the DC is released.
        HGDIOBJ old = ::SelectObject(dc, list.GetListFont());
        int widest = 0;
        CString text;
        for (int i = 0, count = list.GetCount(); i < count; ++i)
        {
            list.GetText(i, text);
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
            widest = std::max(widest, int(extent.cx));
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(list.m_hWnd, dc);
        list.SetHorizontalExtent(widest);
    }

    SHost host;
    CQN_ListBox list;
    CDC memory;
    CBitmap surface;
    bool ready = false;
};

void AddListRows(CBenchRunner& runner)
{
    const bool tiny = runner.Tiny();
    // Even the tiny run has 45 rows, more than the 40 of a page, so the last row checked below is
    // there. The row lambdas share ownership, which keeps the windows alive after this function
    // returns.
    auto page = std::make_shared<SReportPage>(tiny ? 45 : 200);
    auto longList = std::make_shared<SLongList>(tiny ? 200 : 10000);
    if (!page->ready || !longList->ready)
    {
        runner.Fail("cannot make the lists' windows");
        return;
    }
    runner.Row("Report list: repaint one page (40 rows x 8 columns) into its layer", Latency("us/page", 1e6))
        .Library("CQN_ListCtrl::RedrawVisibleRows", [page] { static_cast<void>(page->skinned.RedrawVisibleRows()); })
        .Alternative("SysListView32 printing the page",
                     [page] {
                         // The list draws into the given DC instead of its window; PRF_ERASEBKGND
                         // makes the background part of the printed page.
                         page->platform.SendMessage(WM_PRINTCLIENT, WPARAM(page->printed.GetSafeHdc()),
                                                    PRF_CLIENT | PRF_ERASEBKGND);
                     })
        .Check([page](std::string&) -> std::string {
            if (page->skinned.GetCountPerPage() != kPageRows)
                return "a page holds " + std::to_string(page->skinned.GetCountPerPage()) + " rows";
            // With the top at row 0 this is row 39, whose last cell reads "-79 dB" (39 * 7 % 97).
            // The same index serves both lists, as neither is scrolled here.
            const int last = page->skinned.GetTopIndex() + kPageRows - 1;
            CRect cell;
            page->skinned.GetSubItemRect(last, kColumns - 1, LVIR_BOUNDS, cell);
            if (!ShowsText(page->skinned.GetLayer().getMemHDC(), cell))
                return "the layer does not show the page's last row";
            page->platform.GetSubItemRect(last, kColumns - 1, LVIR_BOUNDS, cell);
            if (!ShowsText(page->printed.GetSafeHdc(), cell))
                return "the platform's list does not show the page's last row";
            return "";
        });

    runner.Row("List box of 10,000 items: erase with the horizontal extent kept in step", Latency("us/erase", 1e6))
        .Library("CQN_ListBox (widest text kept)",
                 [longList] { longList->list.SendMessage(WM_ERASEBKGND, WPARAM(longList->memory.GetSafeHdc())); })
        .Alternative("measuring every item at every erase", [longList] { longList->EraseMeasuringEveryItem(); })
        .Check([longList](std::string&) -> std::string {
            const int kept = longList->list.GetMaxTextWidth();
            // Measuring once more sets the extent afresh, so the comparison does not depend on
            // which variant ran last. A kept width of 0 is refused as well, since two zeros would
            // otherwise agree.
            longList->EraseMeasuringEveryItem();
            if (longList->list.GetHorizontalExtent() != kept || kept <= 0)
                return "the kept width " + std::to_string(kept) + " is not the measured " +
                       std::to_string(longList->list.GetHorizontalExtent());
            return "";
        });
}
} // namespace

QN_BENCH_GROUP(74, "lists", AddListRows);
