// The background brushes of the tool tips' window classes, one per colour. A class registered with
// a brush keeps using it, and the layer names classes after their brush, so each colour's brush is
// made once and kept: creating tips again registers no further class. Released at unload.
#pragma once
#include <windows.h>

namespace qnlibs::tooltip::detail
{
// The brush of the colour; null when none can be made.
HBRUSH ClassBrush(COLORREF color);
void ReleaseClassBrushes();
} // namespace qnlibs::tooltip::detail
