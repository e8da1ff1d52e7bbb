/*
 * Works out where a label's plain text goes and with which DrawText format, without touching a
 * device context. StaticTextRect takes margins and offsets off the label's size; PlanStaticText
 * takes such a rectangle with the measured text size, tests the kinds of text in a fixed order and
 * fills a plan for the first that applies. Nothing is kept between calls, so the result depends on
 * the arguments alone.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/StaticTextLayout.h"

#include "QN_StaticFlags.h"

namespace qngui::statics::detail
{
namespace
{
// A value of its own is needed because 0 is a valid DrawText format: top left.
constexpr UINT kNoFormat = 0xFFFFFFFFu;

UINT PrefixFormat(unsigned int flags)
{
    return (flags & QNS_NO_PREFIX) ? DT_NOPREFIX : 0;
}

UINT MultiLineFormat(unsigned int flags, unsigned int style, EStaticAlignment alignment)
{
    UINT format = DT_WORDBREAK | DT_EXPANDTABS | PrefixFormat(flags);
    if (alignment == EStaticAlignment::Right)
        return format | DT_RIGHT;
    if (alignment == EStaticAlignment::Left)
        return format;
    if ((flags & QNS_GETTEXT) == 0)
        return format | DT_CENTER;
    // A label that took its text from a dialog item takes the item's alignment too.
    const unsigned int type = style & SS_TYPEMASK;
    // The type is a number within SS_TYPEMASK, not a set of bits, so it is compared whole.
    if (type == SS_RIGHT)
        format |= DT_RIGHT;
    else if (type == SS_CENTER)
        format |= DT_CENTER;
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so line breaks in such a text
    // no longer break the line.
    if (style & SS_CENTERIMAGE)
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}
} // namespace

EStaticAlignment StaticAlignmentOf(unsigned int flags)
{
    if (flags & QNS_TEXTALIGN_CENTER)
        return EStaticAlignment::Center;
    if (flags & QNS_TEXTALIGN_LEFT)
        return EStaticAlignment::Left;
    if (flags & QNS_TEXTALIGN_RIGHT)
        return EStaticAlignment::Right;
    return EStaticAlignment::Center;
}

CRect StaticTextRect(const CSize& size, const CRect& margin, const CRect& offset)
{
    return CRect(margin.left + offset.left, margin.top + offset.top, size.cx - margin.right - offset.right,
                 size.cy - margin.bottom - offset.bottom);
}

SStaticTextPlan PlanStaticText(unsigned int flags, unsigned int style, const CRect& textRect, const SIZE& extent,
                               UINT textFormat, long scrollOffset)
{
    const EStaticAlignment alignment = StaticAlignmentOf(flags);
    const bool scrolls = (flags & QNS_SCROLL_STRING) != 0;
    SStaticTextPlan plan;
    plan.textOutput.rect = textRect;

    // Scrolling overrides an explicit format only; the path and multi-line flags are tested before
    // the scrolling branch and win over it.
    if (textFormat != kNoFormat && !scrolls)
    {
        plan.kind = EStaticTextKind::ExplicitFormat;
        plan.textOutput.format = textFormat;
        return plan;
    }
    if (flags & QNS_DRAW_PATH_TEXT)
    {
        plan.kind = EStaticTextKind::Path;
        const UINT side = alignment == EStaticAlignment::Left    ? DT_LEFT
                          : alignment == EStaticAlignment::Right ? DT_RIGHT
                                                                 : DT_CENTER;
        plan.textOutput.format = DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | side;
        return plan;
    }
    if (flags & QNS_MULTILINE)
    {
        plan.kind = EStaticTextKind::MultiLine;
        plan.textOutput.format = MultiLineFormat(flags, style, alignment);
        return plan;
    }

    plan.kind = EStaticTextKind::SingleLine;
    plan.shadow = (flags & QNS_3DTEXT) != 0;
    // For a rectangle from 5 to 25 and a text 12 high this is 5 + 10 - 6 + 1 = 10.
    const int y = textRect.top + textRect.Height() / 2 - extent.cy / 2 + 1;
    if (scrolls)
    {
        // The text's left edge moves with the offset; margin and offset count twice here, as they
        // always have for scrolling labels.
        const int x = textRect.left - static_cast<int>(scrollOffset);
        // With left 10, right 110 and an offset of 4, x is 6 and right 114, so the rectangle runs
        // from 16 to 120.
        const int right = textRect.right + static_cast<int>(scrollOffset);
        plan.textOutput.rect.SetRect(textRect.left + x, textRect.top + y, right + x, textRect.bottom + y);
        plan.textOutput.format = PrefixFormat(flags);
        plan.shadowOutput.atPoint = true;
        plan.shadowOutput.point = POINT{x + 1, y + 1};
        return plan;
    }
    const UINT side = alignment == EStaticAlignment::Left    ? 0
                      : alignment == EStaticAlignment::Right ? DT_RIGHT
                                                             : DT_CENTER;
    // Only the top moves: without DT_SINGLELINE DrawText starts at the top, so the centred y has
    // to be put there.
    plan.textOutput.rect.top = y;
    plan.textOutput.format = PrefixFormat(flags) | side;
    plan.shadowOutput.rect = plan.textOutput.rect;
    plan.shadowOutput.rect.OffsetRect(1, 1);
    plan.shadowOutput.format = plan.textOutput.format;
    return plan;
}
} // namespace qngui::statics::detail
