// CQN_ColorFrameListener: hears a framed panel (CQN_ColorFrame) report a left click on its caption
// band (with QNCOLF_FLG_NOTIFY_CAPTIONCLICKED). The sender carries the panel and its control id.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_ColorFrameListener : public CQN_Listener
{
  public:
    virtual void qncolfCaptionClicked(CQN_Sender*) {}
};
