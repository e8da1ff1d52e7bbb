// What the drop-down container tests share: an owner dialog that records WM_NCACTIVATE, a header
// window that records BM_SETSTATE, a nested dialog that records its own commands, a recording host
// listener, and the popup's layered attributes and fade steps.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "QN_DropDownContainer.h"
#include "QN_DropDownDialog.h"
#include "SkinTestSupport.h"

namespace ddtest
{
using Log = std::vector<std::string>;

// A top-level skinned dialog as the container's parent window.
class Owner : public skintest::TestDialog
{
  public:
    explicit Owner(const CRect& window = CRect(100, 100, 500, 400));
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // (wParam, lParam) of every WM_NCACTIVATE.
    std::vector<std::pair<WPARAM, LPARAM>> ncActivates;
};

// A child window that is a click header, logging "<name>:setstate <wParam>".
class Header : public CWnd, public CQN_DropDownContainerOpener
{
  public:
    Header(CWnd& parent, const CRect& rect, UINT id, Log& log, std::string name);
    ~Header() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    Log& m_log;
    std::string m_name;
};

// A nested dialog of the given window size (made as a popup; the container makes it a child), with one
// push button of id 301; it logs "dialog:command <id> <code>" and its deletion.
class Nested : public skintest::TestDialog
{
  public:
    Nested(Log& log, int width = 120, int height = 80);
    ~Nested() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    Log& m_log;
};

// Logs "host:command <value>", "host:clicked <value>", "host:characteristics", "host:control <id>".
struct HostListener : CQN_DropDownContainerListener
{
    explicit HostListener(Log& log) : m_log(log) {}
    bool answer = true;
    bool qnddclOnCommand(CQN_Sender* sender, int command) override;
    void qnddclOnClickHeaderClicked(CQN_Sender* sender, UINT value) override;
    void qnddclOnDialogCharacteristicsInitialized(CQN_Sender* sender, CQN_BeautyDialog* dialog,
                                                  CQNIniFileReader* reader) override;
    void qnddclOnDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog, int ctrlId) override;
    void* lastSender = nullptr;
    CQN_BeautyDialog* lastDialog = nullptr;

  private:
    Log& m_log;
};

struct LayeredState
{
    bool read = false;
    BYTE alpha = 0;
    COLORREF key = 0;
    DWORD flags = 0;
};
LayeredState ReadLayered(CWnd& popup);

// Gives the fade `milliseconds` since its last tick and delivers the tick; answers the alpha after it.
int FadeStep(CQN_DropDownDialog& popup, double milliseconds);

// Brings a window to the front, activated, and lets the activation messages run.
void Activate(HWND window);

// The window rectangle, screen coordinates.
CRect WindowRect(HWND window);
} // namespace ddtest
