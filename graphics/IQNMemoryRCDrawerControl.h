// IQNMemoryRCDrawerControl: what the drawing manager reads of the control behind a drawer, from the
// control's Visibility, IsEnabled, Position, Size and Alpha properties. The control base of the
// library's controls implements it; a drawer that does not is no control to the manager and is
// neither composed nor hit.
#pragma once
#include <windows.h>

#include "QNPoint.h"
#include "QNSize.h"

class IQNMemoryRCDrawerControl
{
  public:
    virtual ~IQNMemoryRCDrawerControl() = default;
    // 0 visible, 1 hidden.
    virtual int GetDrawerVisibility() = 0;
    // Non-zero when enabled.
    virtual int GetDrawerIsEnabled() = 0;
    // In the composite's coordinates.
    virtual CQNPoint<int> GetDrawerPosition() = 0;
    virtual CQNSize<int> GetDrawerSize() = 0;
    // Constant alpha of the control's blend into the composite.
    virtual unsigned char GetDrawerAlpha() = 0;
};
