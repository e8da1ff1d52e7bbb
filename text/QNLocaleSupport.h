// The one hook every font creator of the library passes a font description through before it
// creates the font, the place to adapt a font to the code page of the text it will show. It
// performs no substitution: the description is left as it is and the answer is false.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qngui::locale
{
class QNGUI_API CQNLocaleSupport
{
  public:
    // Every caller passes no window and 1, 0, 0 for the last three arguments. True would mean
    // that the description was changed.
    static bool AdjustLogFont(HWND window, LOGFONTA* font, int adjust, unsigned charset, int mode);
};
} // namespace qngui::locale
