// What the pages built on the sample skin share: the sample files written once per run, skinned
// child dialogs loaded from the sample dialog files, their controls by name, the mouse resting on a
// control, and rich tool tips styled from a folder's files.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QNBDDCharacteristics.h"
#include "QN_BeautyDialog.h"
#include "QN_ToolTip.h"

// The sample skin and dialog files in a folder of the temporary folder, written on first use; ""
// when they cannot be written.
const std::string& DemoSampleFolder();

// Opens a sample page: a window of the given client size in the pages' grey that clips its
// children; its paint function holds `state` (the page's dialogs and controls) until the window
// goes. Null when the window does not open.
CWnd* OpenDemoSamplePage(const char* title, int width, int height, std::shared_ptr<void> state);

// The skinned dialogs of one page, each loaded from a dialog file into a child dialog of the page.
class CDemoSampleDialogs
{
  public:
    // Loads `file` of `folder` into a new child dialog of `parent` with its top-left corner at `at`
    // (the file gives its size). Null when the dialog does not open or the file does not load.
    CQN_BeautyDialog* Load(CWnd* parent, CPoint at, const char* file, const std::string& folder = DemoSampleFolder());

    // A control of a loaded dialog by its section name, as the type the file made; null when it is
    // not there or of another type.
    template <class Control> static Control* Find(CQN_BeautyDialog* dialog, const char* name)
    {
        QN_CONTROL_CHARACTERISTICS record;
        if (!dialog || dialog->GetControlCharacteristicByControlName(name, &record) < 0)
            return nullptr;
        return dynamic_cast<Control*>(record.object);
    }

  private:
    // Shows the file's text of each edit field of the dialog (a number field's as its value).
    static void ShowEditTexts(CQN_BeautyDialog& dialog);

    std::vector<std::unique_ptr<CQN_BeautyDialog>> m_dialogs;
};

// Rests the real cursor on `control` at the point of its client area, delivers the move and lets
// the control's hover timers run for `ms` milliseconds.
void DemoRestMouse(CWnd* control, CPoint at, DWORD ms = 100);

// Once the page is up, runs `open` (which opens a popup with a modal loop of its own, a menu), takes
// the page's screenshot from the screen while the popup is open and ends the popup.
void DemoCaptureWithPopup(HWND page, std::function<void()> open);

// A rich tool tip whose style file and link pictures are read from a folder.
class CDemoToolTip : public CQN_ToolTip
{
  public:
    CDemoToolTip(std::string folder, std::string styleFile) : m_folder(std::move(folder)), m_style(std::move(styleFile))
    {
    }
    // Where the first link of the tip went when it was painted.
    CPoint FirstLinkCentre();

  protected:
    void VerifySurfaceIniPath(char* buffer, int size, const char*, const char*, const char*, const char*) override;
    void VerifyDefaultLnkBitmapPath(char* buffer, int size, const char*, const char*, const char* name, const char*,
                                    TTooltipBitmap) override;

  private:
    std::string m_folder; // with its separator
    std::string m_style;
};
