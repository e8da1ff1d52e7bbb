// Rich tool tips over a mixer strip: a plain tip with header, body and footer, a rounded tip with a
// text link under the mouse and a graphic link, and a balloon with a static picture. The style file
// and the link pictures are made by the page; the tips are windows of their own, so the page is
// captured from the screen.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QN_DIB.h"
#include "QN_ToolTip.h"

namespace demo_tool_tips_page
{
constexpr int kWidth = 560;
constexpr int kHeight = 300;

const char kStyle[] = "[plain]\n"
                      "TT_BORDERCOLOR=60,60,90\nTT_BORDERSIZE=1\nTT_SPACING=3,3,3,3\n"
                      "TT_HR_NUMOFLINES=1\nTT_HR_BGCOLOR=205,210,235\nTT_HR_BORDERCOLOR=60,60,90\nTT_HR_BORDERSIZE=1\n"
                      "TT_HR_ALIGNMENT=0\nTT_BR_BGCOLOR=250,250,235\nTT_BR_ALIGNMENT=0\n"
                      "TT_FR_NUMOFLINES=1\nTT_FR_BGCOLOR=225,225,240\nTT_FR_ALIGNMENT=2\n"
                      "TT_FR_BORDERCOLOR=60,60,90\nTT_FR_BORDERSIZE=1\n"
                      "[rounded]\nTT_DWSTYLE=1\nTT_ROUNDED=12,12\nTT_BORDERCOLOR=0,110,60\nTT_BORDERSIZE=2\n"
                      "TT_BR_BGCOLOR=225,250,235\n"
                      "[balloon]\nTT_DWSTYLE=2\nTT_BORDERCOLOR=150,90,0\nTT_BORDERSIZE=2\n"
                      "TT_BR_BGCOLOR=255,245,215\nTT_BR_SPACING=24,3,3,3\nTT_BR_ALIGNMENT=0\n"
                      "[preset]\nLNK_ACTIONFLAG=5\nLNK_ACTION=17\nLNK_PLAIN=0,70,200\nLNK_MOVER=210,40,0\n"
                      "LNK_FONT=linkfont\n"
                      "[load]\nLNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=2\nLNK_ACTION=load\nLNK_STRETCH=5,5\n"
                      "LNK_TEXT=Load\n"
                      "[linkfont]\nUNDERLINE=1\n"
                      "[meter]\nTT_STATIC_RECT=40,0,56,16\nTT_STATIC_RGN=8\nTT_STATIC_START=4,4\n"
                      "TT_STATIC_ALIGNMENT=0\n";

std::string DemoFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qngui-demo-tooltips";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// A button face for the links (its corners magenta, left out where the ends are drawn), and beside
// it a small level meter for the static picture.
void SaveLinkPicture(const std::string& path, COLORREF end, COLORREF middle)
{
    CQN_DIB picture;
    picture.Create(56, 16, 24, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const bool corner = (x == 0 || x == 39) && (y == 0 || y == 15);
            Put(picture, x, y, corner ? RGB(255, 0, 255) : (x < 5 || x >= 35) ? end : middle);
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 40; x < 56; ++x)
        {
            const bool bar = (x - 40) % 4 != 3 && y > 0;
            const COLORREF level = y < 5 ? RGB(220, 40, 40) : y < 9 ? RGB(230, 200, 0) : RGB(40, 180, 60);
            Put(picture, x, y, bar ? level : RGB(30, 30, 34));
        }
    picture.SaveBmp(path.c_str());
}

void Paint(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, RGB(48, 52, 60));
    // Three channel strips with their faders.
    for (int i = 0; i < 3; ++i)
    {
        const CRect strip(20 + i * 70, 20, 80 + i * 70, client.bottom - 20);
        dc.FillSolidRect(&strip, RGB(70, 76, 88));
        dc.FillSolidRect(strip.CenterPoint().x - 2, strip.top + 20, 4, strip.Height() - 40, RGB(30, 30, 34));
        dc.FillSolidRect(strip.left + 12, strip.top + 60 + 40 * i, strip.Width() - 24, 14, RGB(200, 200, 210));
    }
}

HWND Create(HINSTANCE)
{
    const std::string folder = DemoFolder();
    HANDLE file = CreateFileA((folder + "\\tooltips.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, kStyle, DWORD(sizeof(kStyle) - 1), &written, nullptr);
    CloseHandle(file);
    SaveLinkPicture(folder + "\\LnkU.bmp", RGB(90, 90, 110), RGB(170, 170, 190));
    SaveLinkPicture(folder + "\\LnkH.bmp", RGB(90, 110, 90), RGB(170, 210, 170));
    SaveLinkPicture(folder + "\\LnkD.bmp", RGB(60, 60, 80), RGB(120, 120, 150));

    auto tips = std::make_shared<std::vector<std::unique_ptr<CDemoToolTip>>>();
    HWND page = CreateDemoPaintWindow("Tool tips", kWidth, kHeight,
                                      [tips](CDC& dc, const CRect& client) { Paint(dc, client); });
    if (!page)
        return nullptr;
    // The page comes up first: the tips stay above it.
    ShowWindow(page, SW_SHOW);
    UpdateWindow(page);
    CWnd* pPage = CWnd::FromHandle(page);
    auto show = [&](const char* style, const char* text, CPoint at) -> CDemoToolTip* {
        auto tip = std::make_unique<CDemoToolTip>(folder + "\\", "tooltips.ini");
        if (!tip->Create(pPage, 0, style))
            return nullptr;
        tip->SetTool(text, 0);
        pPage->ClientToScreen(&at);
        tip->ActionToolTip(0, &at, 0);
        tip->UpdateWindow();
        tips->push_back(std::move(tip));
        return tips->back().get();
    };
    show("plain", "Channel 2\nGain -6.0 dB, pan centre\nDouble-click to edit", CPoint(40, 40));
    CDemoToolTip* rounded =
        show("rounded", "Preset <TL INI=\"preset\">Warm Pad</TL> <GL INI=\"load\"></GL>", CPoint(290, 30));
    show("balloon", "</TT_STATIC INI=\"meter\">Peak hold is on\nfor this meter", CPoint(250, 170));
    // The text link as it looks under the mouse.
    if (rounded)
    {
        const CPoint link = rounded->FirstLinkCentre();
        rounded->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.x, link.y));
    }
    return page;
}

DemoPageRegistration registration("tool-tips", Create, true);
} // namespace demo_tool_tips_page
