// Buttons and labels of the sample skin, loaded from its dialog file "sample_buttons.ini" into its
// shaped, skinned dialog: push buttons normal, under the mouse, pressed and disabled; check boxes on,
// off and disabled; a radio group; a button with an icon and one with a markup caption; labels
// normal, active and disabled; and a rich tool tip in the skin's tip style. Every state comes from
// the controls' own operations or from input sent to them; the tip is a window of its own, so the
// page is taken from the screen.
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnSampleSkin.h"

namespace demo_sample_buttons_page
{
struct SPage
{
    CDemoSampleDialogs dialogs;
    std::unique_ptr<CDemoToolTip> tip;
};

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CWnd* pageWindow = OpenDemoSamplePage("Sample skin: buttons and labels", 460, 360, page);
    if (!pageWindow)
        return nullptr;
    const HWND window = pageWindow->m_hWnd;
    // The page comes up first: the tip stays above it.
    pageWindow->ShowWindow(SW_SHOW);
    CQN_BeautyDialog* dialog = page->dialogs.Load(pageWindow, CPoint(15, 15), "sample_buttons.ini");
    if (!dialog)
        return window;
    using D = CDemoSampleDialogs;
    if (auto* box = D::Find<CQN_UniButton>(dialog, "Metronome"))
        box->SetCheck(1, TRUE);
    if (auto* box = D::Find<CQN_UniButton>(dialog, "Locked"))
        box->SetCheck(1, TRUE);
    if (auto* radio = D::Find<CQN_UniButton>(dialog, "Mid"))
        radio->SetCheck(1, TRUE);
    if (auto* label = D::Find<CQN_Static>(dialog, "Lit"))
        label->SetActive(1);
    dialog->UpdateWindow();

    // The tip, as the hint label would show it.
    if (auto* hint = D::Find<CQN_Static>(dialog, "Hint"))
    {
        page->tip = std::make_unique<CDemoToolTip>(DemoSampleFolder(), qnsample::kToolTipFile);
        if (page->tip->Create(pageWindow, 0, qnsample::kToolTipStyle))
        {
            page->tip->SetTool("Channel 2\nGain -6.0 dB, pan centre\nDouble-click to edit", 0);
            CRect place;
            hint->GetWindowRect(&place);
            CPoint at(place.left + 200, place.bottom + 12);
            page->tip->ActionToolTip(0, &at, 0);
            page->tip->UpdateWindow();
        }
    }
    // Under the mouse, then pressed: the press holds the mouse.
    DemoRestMouse(D::Find<CQN_UniButton>(dialog, "Hover"), CPoint(45, 13));
    if (auto* pressed = D::Find<CQN_UniButton>(dialog, "Press"))
        pressed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    return window;
}

DemoPageRegistration registration("sample-buttons", Create, true);
} // namespace demo_sample_buttons_page
