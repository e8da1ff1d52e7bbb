// Where a tool tip goes and what it covers, computed without a window: the placement and shape of
// the window at a show point, the position of a static picture in its area, and where a line of
// text starts. The window only applies what these answer.
#pragma once
#include <windows.h>

#include "QN_ToolTip.h"

namespace qnlibs::tooltip::detail
{
struct PlacementInput
{
    POINT show;  // screen point the tip shows at
    SIZE window; // the window's size as the text made it
    RECT bounds; // where the tip must fit
    UINT style;  // QNTT_STYLE_ROUNDED, QNTT_STYLE_BALLOON
    SIZE round;  // ellipse of the rounded corners
    bool above;  // QNTT_FLAG_ABOVE
};

struct Placement
{
    enum Shape
    {
        ePlain,
        eRounded,
        eBalloon
    };
    Shape shape = ePlain;
    POINT position = {0, 0}; // screen
    SIZE size = {0, 0};
    POINT contentOffset = {0, 0};
    POINT stem[3] = {};       // balloon: apex, then the two inner points
    RECT body = {0, 0, 0, 0}; // the region besides the stem (the whole window for the other shapes)
    bool roundBody = false;   // body is a round rectangle with the round size as its ellipse
};

Placement PlaceToolTip(const PlacementInput& in);

// The top-left corner of a picture of `picture` size in `area` for alignment 0 (top left) to 8
// (bottom right), row by row; an alignment above 8 answers `previous`.
POINT StaticPicturePosition(UINT alignment, const RECT& area, SIZE picture, POINT start, POINT previous);

// The section line `line` of `count` lines belongs to: the footer's last lines win over the header's
// first ones.
const CQN_ToolTip::SectionRecord& SectionOfLine(const CQN_ToolTip::ToolLayout& tool, int line, int count);
// What a section adds around its lines: across (spacing left and right, both borders) and down
// (spacing top and bottom, both borders).
int SectionExtraWidth(const CQN_ToolTip::SectionRecord& section);
int SectionExtraHeight(const CQN_ToolTip::SectionRecord& section);

// Where a line of `width` starts in a client area from `clientLeft` to `clientRight`.
int LineStartX(UINT alignment, int width, int clientLeft, int clientRight, const CQN_ToolTip::ToolLayout& tool,
               const CQN_ToolTip::SectionRecord& section);
} // namespace qnlibs::tooltip::detail
