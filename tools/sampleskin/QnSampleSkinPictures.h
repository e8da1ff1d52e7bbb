// The sample skin's pictures: the four state sheets (0 standard, 1 pressed, 2 highlighted,
// 3 disabled), the dialog's nine-grid background, its region picture (magenta outside) and the
// point field's nodes.
#pragma once
#include <windows.h>

#include "QnPictureCanvas.h"

namespace qnsample
{
qnstyle::Canvas DrawStateSheet(int state);
qnstyle::Canvas DrawDialogBackground();
qnstyle::Canvas DrawDialogRegion();
// The point field's node pictures 0 to 2.
qnstyle::Canvas DrawNode(int kind);
} // namespace qnsample
