// Skinned dialogs from a skin made in code: two frameless dialogs shaped by a region picture with
// rounded corners, a nine-grid background stretched to their size, a caption in a bitmap font (its
// glyph strip drawn and described here) and the four drawn system buttons; the left one active, the
// right one inactive. Each body holds labels and level bars over the stretched background.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "QN_BeautyDialog.h"
#include "QN_DIB.h"
#include "QN_Fader.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnSampleSkin.h"

namespace demo_skinned_dialog_page
{
// Both the sheets and the dialogs are 200 x 140, so the pictures match the window size.
constexpr int kWidth = 200, kHeight = 140, kCorner = 14;

// Moves the point to the nearest arc centre and compares squared distances. At (4, 4) the sum is
// 100 + 100 = 200, above 196, so it is outside; at (5, 5) it is 162, inside. Along a straight edge
// one difference is 0 and the other at most 14, giving 196; the strict comparison keeps that
// outermost row or column.
bool OutsideRoundedCorner(int x, int y)
{
    const int cx = x < kCorner ? kCorner : (x >= kWidth - kCorner ? kWidth - 1 - kCorner : x);
    const int cy = y < kCorner ? kCorner : (y >= kHeight - kCorner ? kHeight - 1 - kCorner : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > kCorner * kCorner;
}

// Background sheet: a rim, a caption band and a body; the region sheet keys out the corners.
void MakeSkin(CQN_DIB& background, CQN_DIB& region)
{
    background.Create(kWidth, kHeight, 24, 0);
    region.Create(kWidth, kHeight, 24, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool rim = x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3;
            // The 24 rows of the band match captionBarHeight in Add. Its blue reaches 110 + 23 * 3
            // = 179, and the body darkens downwards to 182, 184, 202 in the last row, so no
            // channel overflows.
            COLORREF c = y < 24 ? RGB(48, 70, 110 + y * 3) : RGB(228 - y / 3, 230 - y / 3, 236 - y / 4);
            if (rim)
                c = RGB(24, 30, 44);
            Put(background, x, y, c);
            // The shape lives in the region sheet alone; the background keeps its ordinary colours
            // in the corners.
            Put(region, x, y, OutsideRoundedCorner(x, y) ? RGB(255, 0, 255) : RGB(0, 0, 0));
        }
}

// The system buttons' glyphs, 10 x 10 each side by side: close, maximise, restore, minimise.
void MakeButtonGlyphs(CQN_DIB& glyphs)
{
    glyphs.Create(40, 10, 24, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // Splits the column into a cell and a place inside it: x = 27 is column 7 of cell 2,
            // the restore glyph. SkinButtons cuts the cells in this same order.
            const int gx = x % 10, button = x / 10;
            bool ink = false;
            if (button == 0)
                ink = gx == y || gx == 9 - y;
            else if (button == 1)
                ink = gx == 0 || gx == 9 || y == 0 || y == 1 || y == 9;
            else if (button == 2)
                ink = (y >= 3 && (gx == 0 || gx == 6 || y == 3 || y == 9) && gx <= 6) || (y == 0 && gx >= 3) ||
                      (gx == 9 && y <= 6);
            else
                ink = y >= 7 && y <= 8;
            Put(glyphs, x, y, ink ? RGB(240, 240, 250) : RGB(56, 82, 128));
        }
}

// The caption's bitmap font in the temporary folder; answers the name to load ("" on failure).
std::string WriteCaptionFont()
{
    char folder[MAX_PATH] = {};
    // GetTempPathA returns 0 on failure. On success the path ends in a backslash, so the file name
    // can follow directly.
    if (!::GetTempPathA(sizeof(folder), folder))
        return std::string();
    const std::string name = std::string(folder) + "qngui-demo-caption";
    return qnsample::WriteBitmapFont(name, "Arial", 14, FW_BOLD) ? name : std::string();
}

// Members are destroyed in reverse order: bars and labels first, then the dialogs that are their
// parents, and last the font name and pictures the dialogs were given.
struct SPage
{
    CQN_DIB background, region, glyphs;
    std::string font;
    std::vector<std::unique_ptr<CQN_BeautyDialog>> dialogs;
    std::vector<std::unique_ptr<CQN_Static>> labels;
    std::vector<std::unique_ptr<CQN_Fader>> bars;

    // The body: a label and a flat level bar per row, at the given values.
    void AddBody(CQN_BeautyDialog& dialog, const char* const names[3], const long values[3])
    {
        for (int row = 0; row < 3; ++row)
        {
            // Rows start at 36, 66 and 96, below the 24-pixel caption band, and the last label
            // ends at 114, inside the 140-pixel dialog.
            const int top = 36 + 30 * row;
            tagsQNSInitProperties record;
            record.options = QNS_OPT_CREATE | QNS_OPT_INIT;
            record.style = WS_CHILD | WS_VISIBLE;
            record.rect = RECT{14, top, 74, top + 18};
            record.flags = QNS_NO_BACKGRND | QNS_TEXTALIGN_LEFT;
            record.fontHeight = -12;
            record.textColor = RGB(30, 40, 60);
            // Cuts a name that is too long for the record and still ends it with a null.
            lstrcpynA(record.text, names[row], sizeof(record.text));
            auto label = std::make_unique<CQN_Static>();
            // Add stores the dialog after this call, so dialogs.size() counts the earlier ones:
            // labels get 2000 to 2002 in the first dialog and 2010 to 2012 in the second, bars the
            // same plus 100. A label that fails is dropped and its bar is still tried.
            if (label->CreateDefaultStatic(&dialog, static_cast<UINT>(2000 + 10 * dialogs.size() + row), &record))
                labels.push_back(std::move(label));
            auto bar = std::make_unique<CQN_Fader>();
            const UINT id = static_cast<UINT>(2100 + 10 * dialogs.size() + row);
            if (!bar->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(78, top + 4, 186, top + 14), &dialog, id))
                continue;
            bar->Init(static_cast<int>(id), 100, 50, values[row], &dialog, QNF_HORIZONTAL | QNF_SMALLCONTROL, 0, 1);
            bars.push_back(std::move(bar));
        }
    }

    void Add(CWnd* parent, const CPoint& at, const char* title, bool active)
    {
        auto dialog = std::make_unique<CQN_BeautyDialog>();
        // A zeroed template means no controls, and the three zero words after the structure mean
        // no menu, the default class and no title. Header and words take 24 of the 32 bytes.
        // Windows wants the template aligned to four bytes.
        alignas(4) static WORD emptyTemplate[16] = {};
        auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
        // Without WS_VISIBLE the dialog is created hidden; ShowWindow comes once skin, buttons and
        // body are in place.
        t->style = WS_CHILD | WS_CLIPCHILDREN | WS_THICKFRAME;
        if (!dialog->CreateIndirect(t, parent))
            return;
        // The template gives a size of zero, so the real size is set here, before the skin is
        // applied.
        dialog->SetWindowPos(nullptr, at.x, at.y, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        dialog->SetWindowText(title);
        tagsQNBDLGInitProperties record;
        record.options = QNBDLG_OPT_PREINITGENERIC | QNBDLG_OPT_INIT | QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_REGIONDIB |
                         QNBDLG_OPT_CAPTIONFONT | QNBDLG_OPT_CAPTIONBARHEIGHT;
        // The borders leave a centre of 180 x 104 on the sheet, and the top border of 26 takes in
        // the whole caption band.
        record.genericOptions.borders = RECT{10, 26, 10, 10};
        record.genericOptions.left = record.genericOptions.top = record.genericOptions.right =
            record.genericOptions.bottom = record.genericOptions.center = 1;
        record.dialogFlags = QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_GENERICDRAWING | QNBDLG_FLG_CACHE_BACKGROUND |
                             QNBDLG_FLG_CLOSE_BUTTON | QNBDLG_FLG_MAXIMIZE_BUTTON | QNBDLG_FLG_RESTORE_BUTTON |
                             QNBDLG_FLG_MINIMIZE_BUTTON;
        record.backgroundColor = 0xFFFFFFFF;
        record.backgroundDib[0] = &background;
        record.backgroundPlacement[0] = RECT{0, 0, kWidth, kHeight};
        record.regionDib = &region;
        // The region uses the same borders as the background, so outline and picture are divided
        // alike.
        record.regionGenericOptions = record.genericOptions;
        record.captionBarHeight = 24;
        record.captionFontMapper.flags = QNBDLG_CFM_USEDIALOGTEXT;
        // An empty name means the font could not be written, and a null pointer is passed instead.
        // Otherwise the pointer leads into the page's own string, which must not be changed
        // afterwards.
        record.captionFontMapper.fontName = font.empty() ? nullptr : &font[0];
        record.captionFontMapper.textColor = RGB(255, 240, 170);
        record.captionFontMapper.inactiveColor = RGB(150, 160, 180);
        record.captionFontMapper.backgroundColor = RGB(56, 82, 128);
        record.captionFontMapper.position = POINT{12, 4};
        record.captionFontMapper.height = 16;
        dialog->CreateDefaultDialog(&record);
        // Follows CreateDefaultDialog, whose flags ask for the four buttons that are looked up
        // here.
        SkinButtons(*dialog);
        static const char* const names[2][3] = {{"Input", "Output", "Return"}, {"Gain", "Trim", "Phones"}};
        static const long values[2][3] = {{70, 55, 30}, {40, 80, 65}};
        AddBody(*dialog, names[active ? 0 : 1], values[active ? 0 : 1]);
        CSize offset(8, 7);
        dialog->SetSystemButtonAlignment(&offset);
        static_cast<void>(dialog->AlignSystemMenuButtons()); // the demo has no listeners on the buttons
        dialog->ShowWindow(SW_SHOWNA);
        // Windows sends WM_ACTIVATE to top-level windows, and these dialogs are children, so the
        // state to be shown is sent by hand.
        dialog->SendMessage(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
        // Moving the owning pointer leaves the dialog object where it is, so the parent addresses
        // given to its labels and bars still hold.
        dialogs.push_back(std::move(dialog));
    }

    void SkinButtons(CQN_BeautyDialog& dialog)
    {
        // The order must match the glyph cells: entry 2, restore, takes the rectangle from 20 to
        // 30. A button the dialog does not provide is skipped.
        const long which[4] = {QNBDLG_FLG_CLOSE_BUTTON, QNBDLG_FLG_MAXIMIZE_BUTTON, QNBDLG_FLG_RESTORE_BUTTON,
                               QNBDLG_FLG_MINIMIZE_BUTTON};
        for (int i = 0; i < 4; ++i)
        {
            CQN_UniButton* button = nullptr;
            long id = 0;
            if (!dialog.GetButton(which[i], &button, &id) || !button)
                continue;
            tagsQNBInitProperties record;
            // Asks for initialisation without creation, because the button already exists and
            // keeps its id. Both states get the same picture.
            record.options = QNB_OPT_INIT;
            record.standardDIB = &glyphs;
            record.pressedDIB = &glyphs;
            record.placement = RECT{i * 10, 0, i * 10 + 10, 10};
            button->CreateDefaultButton(&dialog, static_cast<UINT>(id), &record);
        }
    }
};

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    // The sheets, glyphs and font name must be ready before Add, which puts their addresses into
    // the dialog's records.
    MakeSkin(page->background, page->region);
    MakeButtonGlyphs(page->glyphs);
    page->font = WriteCaptionFont();
    const HWND window = CreateDemoPaintWindow("Skinned dialogs", 460, 190, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(120, 128, 140));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(20, 8, "active");
        dc.TextOut(240, 8, "inactive");
    });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    // Keeps the page's full background fill from painting over the two dialogs.
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    page->Add(pageWindow, CPoint(20, 30), "Mixer", true);
    page->Add(pageWindow, CPoint(240, 30), "Device panel", false);
    return window;
}

DemoPageRegistration registration("skinned-dialog", Create);
} // namespace demo_skinned_dialog_page
