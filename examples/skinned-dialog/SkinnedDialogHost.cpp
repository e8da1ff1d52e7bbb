// A host program of the installed library: it initialises the library, opens a skinned dialog from
// the sample skin's dialog file, hears a fader and a button through listeners while it drives them
// with real mouse messages, saves the dialog back and closes it. It checks every step itself and
// exits 0 only when all of them worked (1 otherwise, naming the step that failed).
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <string>

#include "QNBDDCharacteristics.h"
#include "QNGUILibrary.h"
#include "QN_BeautyDialog.h"
#include "QN_Fader.h"
#include "QN_UniButton.h"
#include "QnSampleSkin.h"

namespace
{
// Hears the dialog's fader and button.
class CMixerListener : public CQN_FaderListener, public CQN_UniButtonListener
{
  public:
    void qnfValueChanged(CQN_Sender*, long value, bool) override { lastValue = value, ++faderCalls; }
    void qnbLButtonClicked(CQN_Sender*, UINT, CPoint*) override { ++clicks; }

    long lastValue = -1;
    int faderCalls = 0;
    int clicks = 0;
};

// The control of a loaded dialog that its file calls `name`, as the class the file made it.
template <class Control> Control* Find(CQN_BeautyDialog& dialog, const char* name)
{
    QN_CONTROL_CHARACTERISTICS record;
    if (dialog.GetControlCharacteristicByControlName(name, &record) < 0)
        return nullptr;
    return dynamic_cast<Control*>(record.object);
}

void Send(CWnd& window, UINT message, UINT keys, CPoint at)
{
    window.SendMessage(message, keys, MAKELPARAM(at.x, at.y));
}

int Fail(const char* step)
{
    std::printf("example: %s failed\n", step);
    return 1;
}
} // namespace

int main()
{
    // 1. The library, and the sample skin written into a folder of the temporary folder.
    if (!QNGUI_InitQNGUILibrary("", "", 0, DEFAULT_CHARSET))
        return Fail("initialising the library");
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qngui-example\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!qnsample::WriteSampleFiles(folder))
        return Fail("writing the sample skin");

    // 2. A skinned dialog from the sample skin's dialog file.
    CQN_BeautyDialog dialog;
    alignas(4) WORD emptyTemplate[16] = {};
    reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
    if (!dialog.CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr) ||
        !dialog.BDD_Load(folder.c_str(), "sample_families.ini", &dialog))
        return Fail("opening the dialog");
    dialog.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    dialog.UpdateWindow();

    // 3. A listener on the fader "Gain" and the button "Button".
    auto* fader = Find<CQN_Fader>(dialog, "Gain");
    auto* button = Find<CQN_UniButton>(dialog, "Button");
    if (!fader || !button || !fader->GetDrawer())
        return Fail("finding the fader and the button");
    // The dialog file places the fader; its range is the host's: 0 to 100, at 50 (its default).
    fader->SetRange(0, 100, 50);
    fader->SetThumbPos(50, 0, 1);
    dialog.UpdateWindow();
    CMixerListener listener;
    fader->registerListener(static_cast<CQN_FaderListener*>(&listener), 0);
    button->registerListener(static_cast<CQN_UniButtonListener*>(&listener), 0);

    // 4. The thumb dragged to the far end of the fader, and a click on the button.
    const long before = fader->getValue();
    const CRect thumb = fader->GetDrawer()->ThumbRect.Get();
    CRect track;
    fader->GetClientRect(&track);
    const CPoint grip = thumb.CenterPoint();
    const CPoint end(grip.x > track.CenterPoint().x ? track.left - 20 : track.right + 20, grip.y);
    Send(*fader, WM_LBUTTONDOWN, MK_LBUTTON, grip);
    Send(*fader, WM_MOUSEMOVE, MK_LBUTTON, end);
    Send(*fader, WM_LBUTTONUP, 0, end);
    CRect face;
    button->GetClientRect(&face);
    Send(*button, WM_LBUTTONDOWN, MK_LBUTTON, face.CenterPoint());
    Send(*button, WM_LBUTTONUP, 0, face.CenterPoint());
    fader->unregisterListener(static_cast<CQN_FaderListener*>(&listener));
    button->unregisterListener(static_cast<CQN_UniButtonListener*>(&listener));
    if (listener.faderCalls == 0 || listener.lastValue != fader->getValue() || fader->getValue() == before)
        return Fail("dragging the fader");
    if (listener.clicks != 1)
        return Fail("clicking the button");

    // 5. The dialog written back over its file, as it stands now.
    dialog.GetControlWindows();
    char saved[MAX_PATH] = {};
    if (!dialog.SaveCharacteristics(nullptr, saved, nullptr) || folder + "sample_families.ini" != saved)
        return Fail("saving the dialog");

    // 6. Closed.
    dialog.DestroyWindow();
    std::printf("example: fader at %ld (from %ld), one click, dialog saved to %s\n", listener.lastValue, before, saved);
    return 0;
}
