// CQNHighPerformanceTimer: a stopwatch over the performance counter, with which controls measure the
// time between two of their own window-timer ticks. Callers may read both fields and set the last
// reading themselves. Without a performance counter it answers 0.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class QNGUI_API CQNHighPerformanceTimer
{
  public:
    // Starts measuring now.
    CQNHighPerformanceTimer();
    virtual ~CQNHighPerformanceTimer();

    // Operations
    // Seconds since construction or the previous call; measuring restarts now.
    double GetElapsedSecondsAndRestart();

    // Attributes
    LONGLONG m_nLastCount;     // counter reading at the last restart
    double m_dSecondsPerCount; // 1 / counter frequency; 0 without a counter
};
