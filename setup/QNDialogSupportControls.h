// What the dialog support asks of the library's skinned controls. Dialog code often holds nothing
// but a CWnd* or a child id, so CQNDialogSupport recognises a skinned control by a run-time cast of
// the window to one of these interfaces and then talks to it only through the interface. Each
// control class implements the interface that names it, under the names of its own members, so a
// control's own member overrides the interface's:
//
//   CQN_ComboBox       IQNDlgSupportComboBox       (also its listener-free show/visible calls)
//   CQN_UniButton      IQNDlgSupportListenerHost   (CQN_UniButtonListener)
//   CQN_Fader          IQNDlgSupportListenerHost   (CQN_FaderListener) and IQNDlgSupportFader
//   CQN_Edit           IQNDlgSupportListenerHost   (CQN_EditListener) and IQNDlgSupportEdit
//   CQN_Knob           IQNDlgSupportKnob
//   CQN_SimpleControl  IQNDlgSupportSimpleControl  (the class itself, not the other controls)
//
// No other class implements them, so "implements the interface" and "is that control" agree.
#pragma once
#include <windows.h>

class CQN_Listener;
class CQN_ListenerAccu;

// A combo box whose drop-down button window may stand for it (style bit QNCB_STYLE_OTHER).
class IQNDlgSupportComboBox
{
  public:
    virtual ~IQNDlgSupportComboBox() = default;
    virtual BOOL ShowWindow(int command) = 0;
    virtual BOOL IsWindowVisible() const = 0;
};

// A control with a listener accumulator on which a dialog may register itself.
class IQNDlgSupportListenerHost
{
  public:
    virtual ~IQNDlgSupportListenerHost() = default;
    // The control's accumulator when `listener` implements this control's listener interface, else null.
    virtual CQN_ListenerAccu* GetListenerAccuFor(CQN_Listener* listener) = 0;
};

// The fader's range and value setters (no clamping) and its page step.
class IQNDlgSupportFader
{
  public:
    virtual ~IQNDlgSupportFader() = default;
    virtual void setMinimum(long value) = 0;
    virtual void setMaximum(long value) = 0;
    virtual void setDefaultValue(long value) = 0;
    virtual void setValue(long value) = 0;
    // Answers the previous page step.
    virtual int SetPageSize(int size) = 0;
};

// The knob's range and position setters (no clamping).
class IQNDlgSupportKnob
{
  public:
    virtual ~IQNDlgSupportKnob() = default;
    virtual void setKnobRange(long value) = 0;
    virtual void setKnobDefaultPosition(long value) = 0;
    virtual void setKnobPosition(long value) = 0;
};

// The numeric edit's limits, step, number format, text and cursors.
class IQNDlgSupportEdit
{
  public:
    virtual ~IQNDlgSupportEdit() = default;
    virtual void SetMin(float value) = 0;
    virtual void SetMax(float value) = 0;
    virtual void SetSteps(float value) = 0;
    virtual void SetFormatString(const char* format) = 0;
    // The edit's value-name table, when it has one, may replace the text before it is shown.
    virtual void SetWindowTextA(const char* text) = 0;
    virtual void SetCursorIDs(short first, short second, short third) = 0;
};

// The simple control's two ids: the one it reports to its parent and its own.
class IQNDlgSupportSimpleControl
{
  public:
    virtual ~IQNDlgSupportSimpleControl() = default;
    virtual int GetNotifyCtrlID() = 0;
    virtual UINT getCtrlID() = 0;
};
