// CQN_TabCtrlListener and its accumulator: a tab control (CQN_TabCtrl) that lays out its button tabs
// lets its listeners paint the page below the tabs. Header only: the tab control is not exported, so
// neither are these. A paint notification is not entered again while one runs.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_ListenerAccu.h"
#include "QN_Sender.h"

class CDC;

class CQN_TabCtrlListener : public CQN_Listener
{
  public:
    // The page rectangle is in the tab control's client coordinates.
    virtual void qntcPaintPage(CQN_Sender*, CDC*, RECT*) {}
};

class CQN_TabCtrlListenerAccu : public CQN_ListenerAccu
{
  public:
    enum : long
    {
        MaskPaintPage = 0x1,
    };

    // Operations
    // Answers whether the caller may go on (QNLifeToken.h); `painted` whether a listener was asked to
    // paint the page (none while a paint notification runs or without listeners).
    CQNGoesOn NotifyPaintPage(CQN_Sender* sender, CDC* dc, RECT* page, bool& painted)
    {
        painted = false;
        return Notify<CQN_TabCtrlListener>(m_bBusy, BYTE(1), MaskPaintPage, [&](CQN_TabCtrlListener* listener) {
            painted = true;
            listener->qntcPaintPage(sender, dc, page);
            return true;
        });
    }
};
