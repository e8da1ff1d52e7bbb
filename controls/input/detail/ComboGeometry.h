// The combo box's pure rules: where the three parts of a skinned face come from and go, the inner
// rectangle of a custom combo, the drop-down's anchor, the menu-break marker, and the selection
// indices that skip separators. Tested without a window; the combo box only applies them.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "QNGUIExport.h"

namespace qngui::input::detail
{
// One part of a face picture: the source piece and where it goes (its width there may differ from
// the source's when the piece is tiled).
struct SFacePart
{
    RECT source;
    int x;
    int width;
};

// The face of a combo box `width` wide from a sheet: the left part (`leftPixels` wide) at x 0, the
// one-pixel column after it tiled across the middle, and the button part at the right. A middle of
// negative width gets width 0; a button part that does not fit starts at x 0.
struct SFaceLayout
{
    SFacePart left;
    SFacePart middle;
    SFacePart button;
    int height;
};
QNGUI_API SFaceLayout ComboFaceLayout(const RECT& comboPlacement, const RECT& buttonPlacement, int leftPixels, int width);

// What of a face part falls in the face's columns [from, to): where it goes and the piece of its
// source that fills it there (a tiled part keeps its source column); width 0 when nothing does.
// Building each part of a face this way gives the pixels of the whole face cut at those columns.
QNGUI_API SFacePart FacePartInColumns(const SFacePart& part, int from, int to);

// Whether a placement lies inside a picture of the size given (and is not empty).
QNGUI_API bool PlacementInside(const RECT& placement, int width, int height);

// A custom combo's inner rectangle: the client rectangle shrunk by the frame insets (or, when they
// are all zero, by the system edge sizes), its right side moved left by the scroll-bar width.
QNGUI_API RECT ComboInnerRect(const RECT& client, const RECT& insets, SIZE edge, int scrollBarWidth);

// Where the drop-down opens for the face button's screen rectangle: 0 (and any other value) at the
// arrow part's top left, 1 at the bottom right, 2 at the bottom left.
QNGUI_API POINT DropDownAnchor(const RECT& button, int arrowWidth, DWORD alignment);

// Cuts the marker off a text whose first occurrence of it ends the text; answers whether it did.
QNGUI_API bool CutMenuBreak(std::string& text, const std::string& marker);

// Selection indices without separators: the real index of the n-th item that is not a separator
// (-1 stays -1; past the end answers the count of items walked), and the other way round.
using IsSeparatorAt = std::function<bool(int)>;
QNGUI_API int RealIndexFromSelection(int selection, int count, const IsSeparatorAt& isSeparator);
QNGUI_API int SelectionFromRealIndex(int real, const IsSeparatorAt& isSeparator);
} // namespace qngui::input::detail
