// A skinned dialog built in code by the control factory from the built-in default style and the
// project's default pictures (written to the temporary folder first): every numbered button style,
// the four label styles, the five fader styles, both combo styles and the level meter, with some
// controls checked, pressed and disabled.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include "DemoPages.h"
#include "QNPeakMeterTypes.h"
#include "QN_BeautyDialog.h"
#include "QN_ComboBox.h"
#include "QN_CreateCtrl.h"
#include "QN_Fader.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnDefaultStylePictures.h"

namespace demo_default_style_page
{
constexpr int kWidth = 600, kHeight = 330;

struct SPage
{
    CQN_BeautyDialog dialog;
    CQN_CreateCtrl factory;
    UINT nextId = 1000;

    CQN_UniButton* Button(unsigned style, const CRect& rect, const char* text, DWORD flags = 0)
    {
        tagsQNBInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        record.SetText(text);
        return factory.CreateDefButton("", nullptr, ++nextId, style, flags, 0, QNB_OPT_CREATE, &record);
    }

    CQN_Static* Label(unsigned style, const CRect& rect, const char* text, unsigned int flags)
    {
        tagsQNSInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        lstrcpynA(record.text, text, sizeof(record.text));
        return factory.CreateDefStatic("", nullptr, ++nextId, style, flags, 0, QNS_OPT_CREATE, &record);
    }

    CQN_Fader* Fader(unsigned style, const CRect& rect, long value)
    {
        tagsQNFInitProperties record;
        record.style = WS_VISIBLE | SS_NOTIFY;
        record.rect = rect;
        record.maximum = 100;
        record.value = value;
        record.defaultValue = 50;
        CQN_Fader* fader = factory.CreateDefFader("", nullptr, ++nextId, style, 0, 0, QNF_OPT_CREATE, &record);
        return fader;
    }

    CQN_ComboBox* Combo(unsigned style, const CRect& rect, int selected)
    {
        tagsQNCBInitProperties record;
        record.style = WS_VISIBLE | CBS_DROPDOWNLIST;
        record.rect = rect;
        CQN_ComboBox* combo = factory.CreateDefCombo("", nullptr, ++nextId, 0, style, 0, 0, QNCB_OPT_CREATE, &record);
        if (combo)
        {
            for (const char* item : {"44.1 kHz", "48 kHz", "96 kHz"})
                combo->AddString(item);
            combo->SetCurSel(selected);
        }
        return combo;
    }

    void Build()
    {
        // Buttons 1 to 5, each as tall as its placement; a reset button disabled.
        const char* pushes[] = {"Subline", "Default", "Small", "Reset", "Graph"};
        const int heights[] = {25, 25, 20, 20, 19};
        for (unsigned i = 0; i < 5; ++i)
            Button(i + 1, CRect(10 + int(i) * 88, 10, 90 + int(i) * 88, 10 + heights[i]), pushes[i]);
        if (CQN_UniButton* reset = Button(4, CRect(450, 10, 530, 30), "Off"))
            reset->EnableWindow(FALSE);

        // Check boxes 6 to 9 and radios 10 and 11; some checked, one disabled.
        const char* marks[] = {"Blue", "Red", "Graph", "Subline", "Radio", "Radio graph"};
        for (unsigned i = 0; i < 6; ++i)
        {
            const CRect rect(10 + int(i % 3) * 120, 45 + int(i / 3) * 26, 120 + int(i % 3) * 120, 66 + int(i / 3) * 26);
            CQN_UniButton* mark = Button(i + 6, rect, marks[i]);
            if (mark && (i == 0 || i == 4 || i == 2))
                mark->SetCheck(1, TRUE);
            if (mark && i == 3)
                mark->EnableWindow(FALSE);
        }

        // Setup segments 12 to 14 (the middle one pressed), copy and paste, the graph arrows.
        const char* segments[] = {"A", "B", "C"};
        const int left[] = {380, 413, 443}, right[] = {413, 443, 473};
        for (unsigned i = 0; i < 3; ++i)
            if (CQN_UniButton* segment = Button(i + 12, CRect(left[i], 45, right[i], 65), segments[i]))
                if (i == 1)
                    segment->SetCheck(1, TRUE);
        Button(15, CRect(490, 45, 516, 65), "");
        Button(16, CRect(520, 45, 546, 65), "");
        Button(17, CRect(380, 75, 396, 89), "");
        Button(18, CRect(400, 75, 416, 89), "");

        // Labels 1 to 4 and a disabled one. Each style carries the colour it stands on: the dialog's
        // for 1 and 2, the graph interior's for 3 and 4. Style 3 fills it by itself; the others fill
        // it when asked to, as here (a label that is told nothing fills light grey).
        Label(1, CRect(10, 104, 120, 120), "Label style 1", QNS_USER_BACKGRND);
        Label(2, CRect(125, 104, 235, 120), "Label style 2", QNS_USER_BACKGRND);
        Label(3, CRect(240, 104, 350, 120), "Label style 3", 0);
        Label(4, CRect(355, 104, 465, 120), "Label style 4", QNS_USER_BACKGRND);
        if (CQN_Static* disabled = Label(1, CRect(470, 104, 580, 120), "Disabled", QNS_USER_BACKGRND))
            disabled->EnableWindow(FALSE);

        // Faders 1 to 5; the small vertical one disabled.
        Fader(1, CRect(10, 130, 50, 300), 70);
        if (CQN_Fader* small = Fader(3, CRect(60, 130, 85, 240), 30))
            small->EnableWindow(FALSE);
        Fader(5, CRect(95, 130, 109, 240), 60);
        Fader(2, CRect(120, 250, 260, 265), 40);
        Fader(4, CRect(120, 280, 260, 294), 80);

        // Combo boxes 1 and 2.
        Combo(1, CRect(130, 140, 250, 161), 1);
        Combo(2, CRect(130, 175, 230, 196), 0);

        // The level meter with two levels and their held peaks.
        if (CQN_PeakMeterCtrl* meter = factory.CreateDefPeak(
                "", nullptr, ++nextId, 1, QNP_QOXPEAK | QNP_NEGATIVE | QNP_DRAWPEAKMAX, 0, QNPM_OPT_CREATE, nullptr))
        {
            meter->SetWindowPos(nullptr, 300, 130, 39, 167, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            meter->SetLevel(-3.0f, 0, 0, 1);
            meter->SetLevel(-12.0f, 0, 0, 1);
            meter->SetLevel(-8.0f, 0, 1, 1);
            meter->SetLevel(-20.0f, 0, 1, 1);
        }
    }
};

HWND Create(HINSTANCE)
{
    char temp[MAX_PATH] = {};
    if (!::GetTempPathA(sizeof(temp), temp))
        return nullptr;
    const std::string folder = std::string(temp) + "qngui-demo-style\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!qnstyle::WriteDefaultStylePictures(folder))
        return nullptr;

    // The page window's paint function holds the page, so the dialog (and with it the controls the
    // factory made) lives as long as the window.
    auto page = std::make_shared<SPage>();
    const HWND window =
        CreateDemoPaintWindow("Default style", kWidth + 20, kHeight + 20,
                              [page](CDC& dc, const CRect& all) { dc.FillSolidRect(&all, RGB(90, 96, 110)); });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    if (!CreateDemoChildDialog(page->dialog, pageWindow, CRect(10, 10, 10 + kWidth, 10 + kHeight)))
        return window;
    if (page->factory.Init("DefaultStyle", &page->dialog, 0, "", folder.c_str(), "", "", "", "") &&
        page->factory.InitDefDialog(&page->dialog, QNBDLG_FLG_CUSTOMBKGND))
        page->Build();
    page->dialog.ShowWindow(SW_SHOWNA);
    return window;
}

DemoPageRegistration registration("default-style", Create);
} // namespace demo_default_style_page
