// Where the label drawer puts its plain text: the alignment its flags give, the text rectangle, and
// for each kind of text (explicit format, path, multi-line, single line with or without scrolling)
// the DrawText format, rectangle or point of the text and of its 3-D shadow. Pure functions, so that
// the geometry is tested without a DC; the drawer only measures and draws.
// Also the number of characters that fit a label (GetMatchingCharacters), found by bisection.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

namespace qngui::statics::detail
{
enum class EStaticAlignment
{
    Left,
    Center,
    Right,
};

// Centre wins over left, left over right; no bit centres.
QNGUI_API EStaticAlignment StaticAlignmentOf(unsigned int flags);

// (margin left + offset left, margin top + offset top, cx - margin right - offset right,
// cy - margin bottom - offset bottom).
QNGUI_API CRect StaticTextRect(const CSize& size, const CRect& margin, const CRect& offset);

enum class EStaticTextKind
{
    ExplicitFormat, // the drawer's own DrawText format (not while the text scrolls)
    Path,           // path ellipsis on one line
    MultiLine,      // word-wrapped
    SingleLine,     // one line, with its 3-D shadow and scrolling
};

// One output: DrawText into `rect` with `format`, or TextOut at `point`.
struct SStaticTextOutput
{
    CRect rect;
    UINT format = 0;
    bool atPoint = false;
    POINT point = {0, 0};
};

struct SStaticTextPlan
{
    EStaticTextKind kind = EStaticTextKind::SingleLine;
    bool shadow = false; // the 3-D shadow comes first, in white
    SStaticTextOutput shadowOutput;
    SStaticTextOutput textOutput;
};

// The outputs of a plain text measuring `extent` in `textRect`. `textFormat` 0xFFFFFFFF means that
// no explicit format is set; `style` is the window style (read for QNS_GETTEXT multi-line text).
// A single line that does not scroll is drawn by DrawText into the text rectangle with its top moved
// to the vertically centred y and the alignment's DT_CENTER or DT_RIGHT, the shadow into that
// rectangle moved one pixel right and down. A scrolling line starts at left - scroll offset; its
// shadow is a TextOut one pixel right of and below the text's point.
QNGUI_API SStaticTextPlan PlanStaticText(unsigned int flags, unsigned int style, const CRect& textRect,
                                         const SIZE& extent, UINT textFormat, long scrollOffset);

// The longest text the label measures: 2047 characters.
constexpr int kStaticMaxTextLength = 2047;

// How many "w" fit a client width, as GetMatchingCharacters answers: 2047 when the whole run is not
// wider than the client; otherwise one less than the longest run of at most 2046 that is narrower
// than the client (or measures 0), and never less than 3. widthOf(n) is the width of n "w"; widths
// only grow with n, so the run is found by bisection.
template <class Measure> long MatchingCharacters(int clientWidth, Measure&& widthOf)
{
    if (widthOf(kStaticMaxTextLength) <= clientWidth)
        return kStaticMaxTextLength;
    int fits = 3; // the longest run known to fit; 3 while none is known
    int tooWide = kStaticMaxTextLength;
    while (tooWide - fits > 1)
    {
        const int middle = fits + (tooWide - fits) / 2;
        const int width = widthOf(middle);
        if (width < clientWidth || width == 0)
            fits = middle;
        else
            tooWide = middle;
    }
    return fits <= 4 ? 3 : fits - 1;
}
} // namespace qngui::statics::detail
