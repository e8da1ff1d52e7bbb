/*
 * Ignores its arguments and answers false, so a font description comes back exactly as it was
 * passed.
 */
#include <windows.h>

#include "QNLocaleSupport.h"

namespace qngui::locale
{
bool CQNLocaleSupport::AdjustLogFont(HWND window, LOGFONTA* font, int adjust, unsigned charset, int mode)
{
    (void)window;
    (void)font;
    (void)adjust;
    (void)charset;
    (void)mode;
    return false;
}
} // namespace qngui::locale
