// The keywords of the markup vocabulary (element, attribute, value and colour names): one
// process-wide table of strings, built when the library loads and compared with by the language
// mapper. The table is defined with the library's other process-wide objects, so that library load
// can order it; it is exported so that a host can check its set-up.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

namespace qnlibs::markup
{
enum EMarkupKeyword
{
    kTextBlock,
    kLineBreak,
    kHyperLink,
    kHorizontalAlignment,
    kVerticalAlignment,
    kFontWeight,
    kFontFamily,
    kFontSize,
    kForeground,
    kBackground,
    kTextAlignment,
    kNavigateUrl,
    kContent,
    kMouseOver,
    kMouseDown,
    kLeft,
    kCenter,
    kRight,
    kTop,
    kBottom,
    kJustify,
    kBold,
    kItalic,
    kRed,
    kDarkRed,
    kGreen,
    kDarkGreen,
    kBlue,
    kLightBlue,
    kDarkBlue,
    kMarkupKeywordCount,
};

QNGUI_API extern const std::string g_MarkupKeywords[kMarkupKeywordCount];
} // namespace qnlibs::markup
