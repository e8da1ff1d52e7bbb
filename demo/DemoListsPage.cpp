// Combined faders, lists and fields as a host makes them: two combined faders with their gain and
// pan edits in a group that lights its labels (the active edits framed), a list box with its own
// colours, a selected item and a skinned bar, a rich edit field in a background colour with a
// skinned bar, and a report list with a header over a picture made in code, a selected row, its
// layer put on screen by a listener and a skinned bar beside it. The bars' skins are made in code.
#include <windows.h>

#include <afxcmn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "QNBInitProperties.h"
#include "QNSBInitProperties.h"
#include "QN_CombiFader.h"
#include "QN_CombiFaderGroup.h"
#include "QN_Edit.h"
#include "QN_Static.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_ScrollBar.h"

namespace demo_lists_page
{
// Builds one page window and fills it with a list box, a rich edit field, a report list and two
// combined faders, each a child of the page. The skin object paints its pictures in its
// constructor and gives out bar records that point back into itself, so the controls draw on one
// shared set. The report list draws into a layer, which the page, as its listener, copies to the
// screen. Faders, edits and labels are tied together by numeric ids.
constexpr int kWidth = 560;
constexpr int kHeight = 470;
constexpr COLORREF kPage = RGB(46, 52, 64);
// In page coordinates, 340 by 280 pixels. The list's window, its home rectangle and both bars are
// placed from it, so a change here moves them together.
const CRect kReportPlace(200, 20, 540, 300);
constexpr int kBar = 16;
constexpr int kCap = 12; // the combined faders' thumbs

// The skinned bars' pieces: arrows with a light triangle, a dark track and a blue thumb.
struct SBarSkin
{
    CQN_DIB arrows[4]; // up, down, left, right
    CQN_DIB track[2], thumb[2]; // horizontal, vertical
    CQN_DIB cap; // three upright thumbs stacked: normal, at the default, flashing
    // Each record keeps the addresses of pictures in this same object. A copy of the skin would
    // carry records that still point at the original's arrows, so keep it in one place for as long
    // as the controls use it.
    tagsQNBInitProperties arrowRecords[4];
    tagsQNFInitProperties faderRecords[2];

    template <class F> static void Paint(CQN_DIB& dib, int width, int height, F colour)
    {
        dib.Create(width, height, 24, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Put(dib, x, y, colour(x, y));
    }

    SBarSkin()
    {
        for (int i = 0; i < 4; ++i)
        {
            Paint(arrows[i], kBar, kBar, [i](int x, int y) {
                // Turns the four directions into one upward case: along counts pixels from the
                // side the arrow points to, across is the distance from the middle line at 8.
                const int along = i == 0 ? y : i == 1 ? kBar - 1 - y : i == 2 ? x : kBar - 1 - x;
                const int across = std::abs((i < 2 ? x : y) - kBar / 2);
                // The triangle widens by one pixel on either side per step. For the up arrow, row
                // 5 lights only column 8 and row 10 lights columns 3 to 13.
                if (along >= 5 && along <= 10 && across <= along - 5)
                    return RGB(220, 226, 232);
                return RGB(70, 78, 92);
            });
            arrowRecords[i].options = QNB_OPT_INIT;
            arrowRecords[i].standardDIB = &arrows[i];
            arrowRecords[i].pressedDIB = &arrows[i];
            arrowRecords[i].placement = {0, 0, kBar, kBar};
        }
        for (int vertical = 0; vertical < 2; ++vertical)
        {
            const int length = 300;
            Paint(track[vertical], vertical ? kBar : length, vertical ? length : kBar,
                  [](int, int) { return RGB(36, 40, 50); });
            // Each half of a thumb comes from its own end of the picture: as long as the longest thumb.
            const int thumbLength = 300;
            Paint(thumb[vertical], vertical ? kBar : thumbLength, vertical ? thumbLength : kBar,
                  [vertical](int x, int y) {
                      const int across = vertical ? x : y;
                      const int along = vertical ? y : x;
                      if (across < 2 || across > kBar - 3 || along < 2 || along > thumbLength - 3)
                          return RGB(36, 40, 50);
                      return RGB(110, 150, 220);
                  });
            GadgetFaderRecord(faderRecords[vertical], track[vertical], thumb[vertical], vertical != 0);
        }
        const COLORREF caps[] = {RGB(196, 200, 208), RGB(120, 200, 140), RGB(250, 220, 90)};
        Paint(cap, kBar, 3 * kCap, [&caps](int x, int y) {
            const int at = y % kCap;
            if (x == 0 || x == kBar - 1 || at == 0 || at == kCap - 1)
                return RGB(30, 34, 42);
            return at == kCap / 2 ? RGB(40, 40, 40) : caps[y / kCap];
        });
    }

    // A bar record whose children are made from the blocks; rect and id are the caller's.
    tagsQNSBInitProperties Record(bool vertical, const CRect& rect)
    {
        // The record is returned by value, but its button and fader entries point at this skin's
        // own records, so it is only good while the skin exists.
        tagsQNSBInitProperties r;
        r.options = QNSB_OPT_CREATE | QNSB_OPT_INIT | QNSB_OPT_CREATEQNCONTROLS | QNSB_OPT_BUTTONLESS |
                    QNSB_OPT_BUTTONMORE | QNSB_OPT_FADERSCROLL;
        r.style = WS_CHILD | (vertical ? SBS_VERT : SBS_HORZ);
        r.rect = rect;
        r.flags = QNSB_FLAG_USEQNCONTROLS;
        const DWORD child = WS_CHILD | WS_VISIBLE;
        r.buttonLess = {0, &arrowRecords[vertical ? 0 : 2], child, 0, {0, 0, kBar, kBar}, {}};
        r.buttonMore = {0, &arrowRecords[vertical ? 1 : 3], child, 0, {0, 0, kBar, kBar}, {}};
        r.faderScroll = {0, &faderRecords[vertical ? 1 : 0], child | SS_NOTIFY, 0, {}, {}};
        return r;
    }
};

class CListsPage : public CDemoPageWindow, public CQN_ListCtrlListener
{
  public:
    CListsPage() : CDemoPageWindow(kPage) {}

    // The page window has to exist first, since each Add method passes it as the parent. Only its
    // failure is reported; a list box, rich edit or report list that cannot be created is left out
    // and the page still opens.
    BOOL Open()
    {
        if (!OpenPageWindow("Lists", kWidth, kHeight))
            return FALSE;
        AddListBox();
        AddRichEdit();
        AddReportList();
        AddCombiFaders();
        return TRUE;
    }

    // The report list's layer, copied to where the list stands.
    void qnlcLayerUpdated(CQN_Sender*, CQNDCLayer* layer) override
    {
        if (!layer || !layer->IsInitialized())
            return;
        CClientDC dc(&m_report);
        HDC target = dc.GetSafeHdc();
        CRect client;
        m_report.GetClientRect(&client);
        layer->bltLayerToDC(&target, &client);
    }

  private:
    void AddListBox()
    {
        tagsQNLInitProperties record;
        record.options = QNL_OPT_CREATE | QNL_OPT_INIT | QNL_OPT_SETCOLOR | QNL_OPT_SETFONT | QNL_OPT_SETITEMHEIGHT |
                         QNL_OPT_QNSCROLLBARS;
        // LBS_NOINTEGRALHEIGHT keeps the window at the height asked for instead of shrinking it to
        // whole rows. LBS_SORT is absent, so the names stay in the order they are added.
        record.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        record.rect = {20, 20, 164, 160};
        tagsQNSBInitProperties bar = m_skin.Record(true, CRect());
        record.scrollBarV = &bar;
        record.flags = QNL_FLG_QN_VSCROLLBAR;
        record.backgroundColor = RGB(30, 34, 42);
        record.textColor = RGB(200, 210, 220);
        record.selectedBackgroundColor = RGB(240, 180, 60);
        record.selectedTextColor = RGB(30, 20, 10);
        record.font.lfHeight = -13;
        lstrcpynA(record.font.lfFaceName, "Arial", LF_FACESIZE);
        // Seven rows of 20 fill the 140 pixels of height, so the eleven names below do not fit and
        // the bar has something to scroll.
        record.itemHeight = 20;
        if (!m_list.CreateDefaultListBox(this, 101, &record))
            return;
        for (const char* name : {"Kick", "Snare", "Hi-hat", "Toms", "Overheads", "Room", "Bass", "Guitar", "Keys",
                                 "Vocals", "Choir"})
            m_list.AddString(name);
        m_list.SetCurSel(2);
        m_list.UpdateScrollBars();

    }

    void AddRichEdit()
    {
        tagsQNREInitProperties record;
        record.options = QNRE_OPT_CREATE | QNRE_OPT_INIT | QNRE_OPT_BACKGROUNDCOLOR | QNRE_OPT_QNSCROLLBARV |
                         QNRE_OPT_CREATEQNSCROLLBARS;
        record.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
        record.rect = {20, 180, 180, 300};
        record.flags = QNRE_FLAG_USEQNSCROLLBARS;
        record.backgroundColor = RGB(220, 230, 200);
        tagsQNSBInitProperties bar = m_skin.Record(true, CRect());
        record.scrollBarV = &bar;
        // Record leaves WS_VISIBLE out of the bar's own style, so the field's record supplies it.
        record.scrollBarVStyle = WS_VISIBLE;
        if (!m_richEdit.CreateDefaultRichEdit(this, 102, &record))
            return;
        m_richEdit.SetWindowText("Session notes:\r\nsecond take of the chorus,\r\nvocals 2 dB down,\r\nbass DI "
                                 "and amp blended,\r\nkeys doubled an octave up,\r\nroom mics at -12 dB,\r\n"
                                 "final mix on Friday.");
    }

    // Works in a fixed order: window and columns, layer and picture, font and header, listener,
    // bars, rows. Drawing is enabled last, so the first full paint finds everything in place and
    // the listener ready to show it.
    void AddReportList()
    {
        if (!m_report.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, kReportPlace, this, 103))
            return;
        const char* titles[] = {"Track", "Gain", "Pan"};
        // The widths add up to 320, which fits the 324 pixels left beside the 16-pixel vertical
        // bar.
        for (int c = 0; c < 3; ++c)
            m_report.InsertColumn(c, titles[c], LVCFMT_LEFT, c == 0 ? 140 : 90);
        CRect client;
        m_report.GetClientRect(&client);
        {
            CClientDC dc(&m_report);
            m_report.GetLayer()(dc.GetSafeHdc(), &client);
        }
        CQN_DIB& picture = m_report.GetPicture();
        picture.Create(client.Width(), client.Height(), 24, 0);
        for (int y = 0; y < client.Height(); ++y)
        {
            BYTE* row = picture.GetLinePtr(y);
            for (int x = 0; x < client.Width(); ++x)
            {
                // Runs from dark at the top to lighter at the bottom. For a height of 280, row 0
                // gives 40, row 140 gives 55 and row 279 gives 69, so the largest byte stored
                // below is 89.
                const int shade = 40 + (y * 30) / std::max(1, client.Height());
                // A 24-bit picture stores blue, green and red in that order. The larger amount
                // added to blue tints the grey, so the top row is RGB(40, 46, 60).
                row[3 * x] = BYTE(shade + 20);
                row[3 * x + 1] = BYTE(shade + 6);
                row[3 * x + 2] = BYTE(shade);
            }
        }
        LOGFONTA font = {};
        font.lfHeight = -13;
        lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
        m_report.GetRowFont().CreateFontIndirect(&font);
        m_report.SetTextOffset(CPoint(4, 2));
        m_report.SetHighlightFillColor(RGB(240, 180, 60));
        m_report.SetHighlightTextColor(RGB(30, 20, 10));
        if (m_report.AttachHeader())
        {
            CQN_HeaderCtrl& header = m_report.GetQNHeader();
            header.SetLayer(&m_report.GetLayer());
            header.GetPicture().Create(client.Width(), 40, 24, 0);
            header.GetPicture().ColorFill(RGB(24, 28, 36));
            header.SetColor(RGB(200, 210, 220));
            header.SetTextOffset(CPoint(6, 0));
            header.SetDrawingEnabled(true);
            m_report.SetHeaderInUse(true);
        }
        m_report.SetHomeRect(kReportPlace);
        m_report.SetListFlags(QNLC_FLAG_CUSTOMDRAW);
        // The destructor undoes this. It has to stand before drawing is enabled, or the first
        // paint would find no listener to copy the layer.
        m_report.CQN_ListCtrlListenerAccu::registerListener(this, 0);
        // Both bars: the list hides the horizontal one and makes room for the vertical one.
        for (int vertical = 0; vertical < 2; ++vertical)
        {
            const CRect place = vertical ? CRect(kReportPlace.right - kBar, kReportPlace.top, kReportPlace.right,
                                                 kReportPlace.bottom)
                                         : CRect(kReportPlace.left, kReportPlace.bottom, kReportPlace.right,
                                                 kReportPlace.bottom + kBar);
            tagsQNSBInitProperties bar = m_skin.Record(vertical != 0, place);
            auto* made = new CQN_ScrollBar;
            made->CreateDefaultScrollBar(this, UINT(104 + vertical), &bar);
            if (vertical)
                m_report.SetVerticalBar(made);
            else
                m_report.SetHorizontalBar(made);
        }
        const char* tracks[] = {"Kick",    "Snare",   "Hi-hat",  "Toms",    "Overheads", "Room",
                                "Bass",    "Guitar",  "Keys",    "Piano",   "Strings",   "Brass",
                                "Vocals",  "Choir",   "FX 1",    "FX 2",    "Bus A",     "Bus B",
                                "Talkback", "Click",  "Cue 1",   "Cue 2",   "Monitors",  "Master"};
        // The count must match the tracks array above; a larger one would read past its end.
        for (int r = 0; r < 24; ++r)
        {
            m_report.InsertItem(r, tracks[r]);
            // Integer division drops the fraction towards zero: row 1 gives -3 / 2 = -1, row 3
            // gives -9 / 2 = -4 and row 23 gives -34. The temporary string lasts until the call
            // returns.
            m_report.SetItemText(r, 1, (std::to_string(-r * 3 / 2) + ".0 dB").c_str());
            m_report.SetItemText(r, 2, r % 2 ? "L 20" : "R 15");
        }
        m_report.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        m_report.SetDrawingEnabled(true);
        m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    // Ids carry the wiring: labels 201 and 202, edits 211 to 214, faders 221 and 222, group 230.
    // The first fader has gain edit 211 and pan edit 212, the second 213 and 214.
    void AddCombiFaders()
    {
        const char* names[] = {"Gain", "Pan"};
        for (int i = 0; i < 2; ++i)
        {
            // A label is drawn once it is initialised: made from a record, in the page's colour.
            tagsQNSInitProperties record;
            record.options = QNS_OPT_CREATE | QNS_OPT_INIT | QNS_OPT_BKGCOLOR | QNS_OPT_ACTIVECOLOR;
            record.style = WS_CHILD | WS_VISIBLE;
            record.rect = RECT{20, 340 + 34 * i, 70, 360 + 34 * i};
            record.flags = QNS_USER_BACKGRND | QNS_TEXTALIGN_LEFT;
            record.fontHeight = -13;
            record.textColor = RGB(200, 210, 220);
            record.activeTextColor = RGB(240, 180, 60);
            record.backgroundColor = kPage;
            lstrcpynA(record.text, names[i], sizeof(record.text));
            m_labels.emplace_back(std::make_unique<CQN_Static>())->CreateDefaultStatic(this, UINT(201 + i), &record);
        }
        for (int f = 0; f < 2; ++f)
        {
            const int x = 80 + 150 * f;
            for (int i = 0; i < 2; ++i)
            {
                CQN_Edit& edit = *m_edits.emplace_back(std::make_unique<CQN_Edit>());
                edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(x, 338 + 34 * i, x + 80, 362 + 34 * i), this,
                            UINT(211 + 2 * f + i));
                edit.Init(0.5f, i == 0 ? 12.0f : 50.0f, i == 0 ? -60.0f : -50.0f, QNE_FLOAT_EDIT, nullptr, 0);
                edit.SetActiveBorder(CRect(2, 2, 2, 2), CSize(6, 6), 2, RGB(240, 180, 60));
                edit.SetEditValue(i == 0 ? -6.0 - 6 * f : 10.0 * (f == 0 ? -1 : 1), nullptr, false);
            }
            CQN_CombiFader& fader = *m_faders.emplace_back(std::make_unique<CQN_CombiFader>());
            fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(x + 96, 320, x + 120, 450), this, UINT(221 + f));
            // A fader shows a thumb only from a thumb picture: the skinned bars' vertical track and thumb.
            fader.Init(221 + f, 100, 50, 50, this, &m_skin.track[1], &m_skin.cap, 0, CRect(0, 0, kBar, 130),
                       CSize(kBar, kCap), 0, 1);
            fader.RegisterEdit(211 + 2 * f, 0, 100, 50, nullptr);
            fader.RegisterEdit(212 + 2 * f, 0, 100, 50, nullptr);
        }
        m_group.Create("", WS_CHILD, CRect(0, 0, 1, 1), this, 230);
        m_group.RegisterFader(221);
        m_group.RegisterFader(222);
        m_group.RegisterStatic(201);
        m_group.RegisterStatic(202);
        // Comes after fader 221 is registered and makes the first fader's gain edit the active
        // one.
        m_group.SetActiveEdit(221, 211);
    }

    // Held through pointers because a window object is bound to its handle: growing the vector
    // moves the pointers, not the controls.
    std::vector<std::unique_ptr<CQN_Static>> m_labels;
    std::vector<std::unique_ptr<CQN_Edit>> m_edits;
    std::vector<std::unique_ptr<CQN_CombiFader>> m_faders;
    CQN_CombiFaderGroup m_group;
    SBarSkin m_skin;
    CQN_ListBox m_list;
    CQN_RichEditCtrlEx m_richEdit;
    CQN_ListCtrl m_report;

  public:
    // Runs before the members are destroyed, so the list cannot call back into a page that is
    // already partly gone.
    ~CListsPage() override { m_report.CQN_ListCtrlListenerAccu::unregisterListener(this); }
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CListsPage>();
}

// An object at namespace scope, built before WinMain starts. The host makes the screenshot's file
// name from this string, so it must suit a file name and differ from the other pages' names.
DemoPageRegistration registration("faders-and-lists", Create);
} // namespace demo_lists_page
