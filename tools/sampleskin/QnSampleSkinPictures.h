// The sample skin's pictures: the four state sheets (0 standard, 1 pressed, 2 highlighted,
// 3 disabled), the dialog's nine-grid background and its region picture (magenta outside).
#pragma once
#include <windows.h>

#include "QnPictureCanvas.h"

namespace qnsample
{
qnstyle::Canvas DrawStateSheet(int state);
qnstyle::Canvas DrawDialogBackground();
qnstyle::Canvas DrawDialogRegion();
} // namespace qnsample
