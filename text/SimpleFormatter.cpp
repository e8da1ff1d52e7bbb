/*
 * Flows the leaves of a source entity into lines under the owner, wrapping at the available width.
 * Format collects words into a line entity and calls AlignLine when that line is complete;
 * AlignLine places the words and hands back the line's rectangle, whose height decides where the
 * next line starts. The source's children are added to the new tree as they are, not copied, so
 * measuring and placing act on the same objects.
 */
#include <windows.h>

#include "SimpleFormatter.h"

#include "FormattingEntity.h"

SimpleFormatter::SimpleFormatter() = default;

SimpleFormatter::SimpleFormatter(int horizontalAlignment, int verticalAlignment)
    : m_horizontal(horizontalAlignment), m_vertical(verticalAlignment)
{
}

void SimpleFormatter::Format(IRenderTarget& target, const RECT& available, const SmartPointer<IGraphicalEntity>& source)
{
    // The result goes into the owner, so without one there is nothing to fill. Old children are
    // removed even when there is no source.
    if (!m_owner)
        return;
    m_owner->RemoveAllChildren();
    if (!source)
        return;

    const int availableWidth = available.right - available.left;
    // The largest descent of every leaf measured in this run, on any line: all lines share it.
    int descent = 0;
    bool newLine = true;
    GraphicalEntityPtr block;
    GraphicalEntityPtr line;
    RECT lineRect = {0, 0, 0, 0};
    int lineTop = 0;
    int x = 0;
    // A line is aligned once it is complete, with the descent known when its last word came: each
    // word would otherwise align all the words before it again.
    bool lineToAlign = false;
    int lineDescent = 0;
    auto alignLine = [&] {
        if (lineToAlign)
            AlignLine(*line, target, lineRect, lineDescent, available);
        lineToAlign = false;
    };

    try
    {
        for (unsigned i = 0; i < source->GetChildCount(); ++i)
        {
            GraphicalEntityPtr entity = source->GetChild(i);
            if (!entity)
                continue;
            // Containers go straight under the owner and take no part in the flow: the pen and the
            // current line stay as they are.
            if (entity->IsContainer())
            {
                m_owner->AddChild(entity);
                continue;
            }
            RECT r = entity->Measure(target);
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            if (entity->GetDescent() > descent)
                descent = entity->GetDescent();
            const bool lineBreak = entity->IsLineBreak();
            // An exact fit stays on the line: with 100 available and the pen at 70, a word 30 wide
            // fits and one 31 wide wraps. A first word wider than the whole width still gets
            // placed, on a line of its own.
            if (availableWidth < x + w || lineBreak)
                newLine = true;
            if (!block)
            {
                block = GraphicalEntityPtr(new FormattingEntity());
                block->SetPosition(0, 0);
                m_owner->AddChild(block);
            }
            if (newLine)
            {
                alignLine();
                lineTop += lineRect.bottom - lineRect.top;
                x = 0;
                line = GraphicalEntityPtr(new FormattingEntity());
                line->SetPosition(0, lineTop);
                block->AddChild(line);
            }
            if (!lineBreak && (h > 0 || w > 0))
            {
                line->AddChild(entity);
                lineToAlign = true;
                lineDescent = descent;
            }
            x += w;
            newLine = false;
        }
    }
    catch (...)
    {
        // What was placed before the failure stays placed.
        alignLine();
        throw;
    }
    alignLine();
}

void SimpleFormatter::AlignLine(IGraphicalEntity& line, IRenderTarget& target, RECT& lineRect, int descent,
                                const RECT& available)
{
    const POINT position = line.GetPosition();
    // Passed back to Format, which reads the height from it.
    lineRect = line.Measure(target);
    const int width = lineRect.right - lineRect.left;
    const int height = lineRect.bottom - lineRect.top;
    const int availableWidth = available.right - available.left;

    int x = 0;
    if (m_horizontal == 1)
    {
        lineRect.left = (availableWidth - width) / 2;
        lineRect.right = lineRect.left + width;
        x = lineRect.left;
    }
    else if (m_horizontal == 2)
    {
        lineRect.left = availableWidth - width;
        lineRect.right = lineRect.left + width;
        x = lineRect.left;
    }

    for (unsigned i = 0; i < line.GetChildCount(); ++i)
    {
        GraphicalEntityPtr child = line.GetChild(i);
        if (!child)
            continue;
        const RECT bounds = child->GetBounds();
        const int childHeight = bounds.bottom - bounds.top;
        // Puts all words on one baseline, at the shared descent above the line's bottom. For a
        // line at 20, 16 high, with descent 4, a word 10 high with descent 2 lands at 20 + 16 - 10
        // - 2 = 24; its baseline is 32, the same as that of a word 16 high with descent 4 placed
        // at 20.
        child->SetPosition(x, position.y + height - childHeight - (descent - child->GetDescent()));
        x += bounds.right - bounds.left;
    }
}
