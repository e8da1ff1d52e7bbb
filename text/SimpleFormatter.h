// Breaks the text entities of a source container into lines that fit a width and puts them into
// its owner as one block of lines: words that no longer fit start a new line, a line break ends
// one, a word wider than the width overflows on a line of its own. Each line is aligned left,
// centred or right, and the words of a line share one baseline. Positions are relative to the
// layout's origin.
#pragma once
#include <windows.h>

#include "IFormatter.h"
#include "QNGUIExport.h"

class QNGUI_API SimpleFormatter : public IFormatter
{
  public:
    SimpleFormatter();
    SimpleFormatter(int horizontalAlignment, int verticalAlignment);

    // Overrides
    void Format(IRenderTarget& target, const RECT& available, const SmartPointer<IGraphicalEntity>& source) override;
    void SetOwner(FormattingEntity* owner) override { m_owner = owner; }
    FormattingEntity* GetOwner() override { return m_owner; }
    void SetHorizontalAlignment(int alignment) override { m_horizontal = alignment; }
    void SetVerticalAlignment(int alignment) override { m_vertical = alignment; }
    int GetHorizontalAlignment() override { return m_horizontal; }
    int GetVerticalAlignment() override { return m_vertical; }

    // Implementation
    // Measures the line into `lineRect`, shifts it for the alignment and puts every word of it on
    // the baseline at the line's top + height - `descent`.
    void AlignLine(IGraphicalEntity& line, IRenderTarget& target, RECT& lineRect, int descent, const RECT& available);

  private:
    FormattingEntity* m_owner = nullptr;
    int m_horizontal = 0;
    int m_vertical = 0;
};
