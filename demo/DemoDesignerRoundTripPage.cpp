// The designer's round trip: a sample dialog file is loaded, three of its controls are moved as a
// designer would drag them, the dialog records their places (GetControlWindows) and writes its file
// back (SaveCharacteristics) into the demo's output folder, and the written file is loaded into a
// second dialog. Left: the dialog before the save, with its controls moved to the places the file
// leaves free; right: the dialog loaded from the written file, which matches it. The captions stand
// above the dialogs.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QnSampleSkin.h"

namespace demo_designer_round_trip_page
{
constexpr char kFile[] = "sample_families.ini";

struct SPage
{
    CDemoSampleDialogs dialogs;
    std::string saved;
};

// Moves a control of the dialog by the given distance.
void Move(CQN_BeautyDialog* dialog, const char* name, int dx, int dy)
{
    QN_CONTROL_CHARACTERISTICS record;
    if (dialog->GetControlCharacteristicByControlName(name, &record) < 0 || !record.object ||
        !record.object->GetSafeHwnd())
        return;
    CRect place;
    record.object->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
    place.OffsetRect(dx, dy);
    record.object->MoveWindow(&place);
}

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    const HWND window = CreateDemoPaintWindow("Designer round trip", 900, 345, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(120, 128, 140));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(15, 8, "before the save: button, number field and knob moved");
        dc.TextOut(455, 8, page->saved.empty() ? "the file was not written" : "loaded from the written file");
    });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    // The sample files in the output folder: the save writes the dialog file there, with its backup.
    const std::string folder = DemoOutputFolder() + "designer-roundtrip\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!qnsample::WriteSampleFiles(folder))
        return window;
    CQN_BeautyDialog* before = page->dialogs.Load(pageWindow, CPoint(15, 32), kFile, folder);
    if (!before)
        return window;
    // Into the places the file leaves free: the button right of the combo box, the number field up
    // where the button was, the knob to the right.
    Move(before, "Button", 234, 30);
    Move(before, "Value", 0, -30);
    Move(before, "Drive", 24, 0);
    before->GetControlWindows();
    char saved[MAX_PATH] = {}, backup[MAX_PATH] = {};
    if (!before->SaveCharacteristics(nullptr, saved, backup))
        return window;
    page->saved = saved;
    page->dialogs.Load(pageWindow, CPoint(455, 32), kFile, folder);
    return window;
}

DemoPageRegistration registration("designer-roundtrip", Create);
} // namespace demo_designer_round_trip_page
