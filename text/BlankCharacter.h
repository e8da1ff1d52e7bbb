// SpecialCharacter: a space, tab or line break of a markup caption. Its text is fixed by its kind;
// a line break is never placed on a line, it ends one.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "SimpleString.h"

class QNGUI_API SpecialCharacter : public SimpleString
{
  public:
    enum EKind
    {
        Space = 0,
        Tab = 1,
        LineBreak = 2,
    };

    SpecialCharacter();
    explicit SpecialCharacter(int kind);

    // Overrides
    bool IsLineBreak() override { return m_kind == LineBreak; }
    void SetText(const std::string& text) override;

    // Attributes
    int GetKind() const { return m_kind; }

  private:
    int m_kind;
};
