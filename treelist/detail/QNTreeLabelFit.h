// Fitting an icon label into its cell: lines split at line feeds, each cut at the last blank that
// fits or shortened when one word is too wide, and lines dropped from the end (marked "..") while
// they are taller than the cell. Pure: the caller measures text widths.
#pragma once
#include <functional>
#include <string>

#include "QNGUIExport.h"

namespace qnlibs::treelist
{
// measure(text, length) answers the width of the first length characters.
QNGUI_API std::string FitLabel(const std::string& text, int width, int height, int lineHeight, bool ellipsis,
                     const std::function<int(const char*, int)>& measure);
} // namespace qnlibs::treelist
