// IQN_LayeredWindowListener: paints the content of a layered window on its WM_PAINT.
#pragma once
#include <windows.h>

#include <afxwin.h>

class IQN_LayeredWindowListener
{
  public:
    virtual ~IQN_LayeredWindowListener() = default;
    virtual void qnlwOnPaint(CDC* paintDC, const CRect* clientRect) = 0;
};
