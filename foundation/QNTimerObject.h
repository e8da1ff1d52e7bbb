// CQNTimerObject: the process-wide timer token, of which at most one lives at a time (the library's
// utilities object holds it). A second construction throws CQNTextException; once the living one is
// destroyed a new one may be made.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class QNGUI_API CQNTimerObject
{
  public:
    CQNTimerObject();
    CQNTimerObject(const CQNTimerObject&) = delete;
    CQNTimerObject& operator=(const CQNTimerObject&) = delete;
    virtual ~CQNTimerObject();

  private:
    static volatile LONG s_nInstances;
};
