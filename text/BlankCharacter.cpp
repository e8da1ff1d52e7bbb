/*
 * Picks the text by kind, with a space for a kind outside the enum, and stores it through
 * InitText, because the SetText override ignores what it is given.
 */
#include <windows.h>

#include "BlankCharacter.h"

namespace
{
const char* TextOfKind(int kind)
{
    switch (kind)
    {
    case SpecialCharacter::Tab:
        return "\t";
    case SpecialCharacter::LineBreak:
        return "\n";
    default:
        return " ";
    }
}
} // namespace

SpecialCharacter::SpecialCharacter() : SpecialCharacter(Space) {}

SpecialCharacter::SpecialCharacter(int kind) : m_kind(kind)
{
    InitText(TextOfKind(kind));
}

void SpecialCharacter::SetText(const std::string& text)
{
    // The text follows from the kind alone.
    (void)text;
}
