// The table of hosts that destroy what notifies them: one row per control family, notification and
// what the host's handler destroys. A row builds a modeless dialog of the layer with the control, a
// host that answers the notification by destroying the control's window, deleting the control, or
// deleting the dialog with its controls (for the tree list also the reported item, its parent or
// every item), then gives the control the input a user gives it (clicks, keys, wheel, drags) through
// the window system and the layer's pump. The probe counts what still reaches the host afterwards.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Faults.h"
#include "HeldFrees.h"
#include "QN_DIB.h"

class CQN_UniButton;

namespace reentry
{
// What a row's host saw: whether its handler destroyed (the notification came), and how many of the
// control's notifications arrived after that.
struct Probe
{
    bool armed = false;      // set when the user's input starts; what the set-up brings is not counted
    bool destroying = false; // what the control says while the host destroys it is part of that
    bool destroyed = false;
    int late = 0;
    std::string firstLate; // what came first after the destruction
    // Called by every recording point; answers true while the host still takes notifications.
    bool Arrived(const std::string& what = "a notification")
    {
        if (destroying)
            return false;
        if (destroyed && late++ == 0)
            firstLate = what;
        return armed && !destroyed;
    }
    // The host's destruction; what it frees is held with a pattern until the row ends (HeldFrees).
    template <class Fn> void Destroy(Fn&& destroy)
    {
        destroying = true;
        {
            const HeldFrees held;
            destroy();
        }
        destroying = false;
        destroyed = true;
    }
};

// Runs `run` once for every notification the host's action brings, the nth run with a host that
// destroys at the nth (run answers in its probe), until a run whose host found no nth notification;
// every run's probe is folded into `probe`. Closes a path whose every step may reach the host.
void AtEveryNotification(Probe& probe, const std::function<void(Probe&, int nth)>& run);

struct Row
{
    std::string name; // family, notification and what the host destroys
    std::function<void(Probe&)> run;
    // Which access violations while the row runs fail it: a read through a pointer taken from freed
    // memory faults on the pattern, and the window system swallows the fault inside a paint or a
    // handler. Only the library's own for a row whose platform control faults by itself.
    FaultsCounted faults = FaultsCounted::All;
};
// gtest prints a row by its name.
void PrintTo(const Row& row, std::ostream* out);

// What the host destroys from inside the notification.
enum class Kill
{
    Window, // DestroyWindow on the control; the object stays until the row ends
    Object, // delete the control (a heap object)
    Dialog, // delete the dialog with the controls it holds
};
const char* KillName(Kill kill);
constexpr Kill kAllKills[] = {Kill::Window, Kill::Object, Kill::Dialog};

// A dialog template without items (DWORD-aligned as the dialog manager wants it) of the style; the
// template lives as long as the program.
const DLGTEMPLATE* EmptyDialogTemplate(DWORD style);

// A visible modeless dialog of the layer, made on the heap so that a handler can delete it. The hook
// sees every message first; answering true ends the message there (the hook may have deleted the
// dialog then).
class HostDialog : public CDialog
{
  public:
    using Hook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
    HostDialog();
    ~HostDialog() override;
    Hook hook;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
};

// The control (a CWnd on the heap) and its dialog, destroyed as the row's kill says; the pointers
// left are freed by Finish. A kill of the dialog deletes the controls with it, as a skinned dialog
// deletes the controls it made.
struct Scene
{
    HostDialog* dialog = new HostDialog;
    std::vector<CWnd*> controls; // deleted with the dialog, last made first
    void Destroy(Kill kill, CWnd*& control);
    // Lets posted notifications arrive, then frees what is left.
    void Finish();
};

// The host's hook: `ours` picks the control's messages; the first of them that is `message` (or, with
// `message` 0, WM_COMMAND with notification code `code`) makes the host destroy as `kill` says, and every
// one of them after that counts as late. A row whose handler is a listener passes message 0, code -1.
HostDialog::Hook DestroyOn(Probe& probe, Scene& scene, Kill kill, CWnd*& control,
                           std::function<bool(UINT, WPARAM, LPARAM)> ours, UINT message, int code);
// The host destroys when its dialog is asked to erase into a DC that is not its own: a control
// taking what lies under it.
HostDialog::Hook DestroyOnEraseForControl(Probe& probe, Scene& scene, Kill kill, CWnd*& control);
// WM_COMMAND and WM_NOTIFY messages of the control with that id.
bool FromControl(UINT message, WPARAM wParam, LPARAM lParam, UINT id);

// Input as a user gives it: the pointer moves there, the messages are posted to the window and
// dispatched through the layer's pump.
void Click(HWND window, POINT at, bool right = false);
void DoubleClick(HWND window, POINT at);
void Drag(HWND window, POINT from, POINT to);
void Key(HWND window, UINT key);
void Char(HWND window, char character);
void Wheel(HWND window, POINT at, short delta);
void Settle();
// "WM_COMMAND 0x3e9 code 5" and the like, for the report of a late message.
std::string Describe(UINT message, WPARAM wParam, LPARAM lParam);

// A 24-bit picture of solid bands, one colour per band of `band` pixels across.
CQN_DIB Bands(int width, int height, int band);
// A universal button at `rect` on `parent`, every state drawn from one 60 x 20 sheet of bands.
CQN_UniButton* SkinnedButton(CWnd* parent, UINT id, RECT rect, DWORD flags = 0);

void AddInputRows(std::vector<Row>& rows);
void AddValueRows(std::vector<Row>& rows);
void AddTreeListRows(std::vector<Row>& rows);
void AddPickerRows(std::vector<Row>& rows);
void AddPlatformRows(std::vector<Row>& rows);
void AddPopupRows(std::vector<Row>& rows);
void AddListboxDragRows(std::vector<Row>& rows);
void AddDrawingRows(std::vector<Row>& rows);
void AddCreationRows(std::vector<Row>& rows);
void AddMemoryDrawingRows(std::vector<Row>& rows);
} // namespace reentry
