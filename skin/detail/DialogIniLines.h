// The lines of a dialog INI file as the designer's writer needs them: which section each line stands
// in, which lines are entries (and of which key) and which are comments, include directives or other
// text. The writer rebuilds the keys it knows from its records and writes every other line back, so
// that saving a dialog never drops what a user wrote into the file.
// Sections are found as the library's INI reader finds them: names compared without case, a repeated
// header continuing the section it repeats, blank lines leaving no trace.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace qngui::skin::detail
{
struct SDialogIniLine
{
    std::string text;  // the line without leading blanks or its line break
    std::string key;   // the key of an entry line, trimmed; empty for any other line
    std::string value; // an entry's value as the reader answers it (trimmed, outer quotes removed)
    std::string raw;   // an entry's value as the line holds it (trimmed, quotes kept)
};

struct SDialogIniSection
{
    std::string name; // as its first header wrote it
    std::vector<SDialogIniLine> lines;
};

struct SDialogIniLines
{
    std::vector<SDialogIniLine> preamble; // the lines before the first section
    std::vector<SDialogIniSection> sections;

    // The index of the section of that name (compared without case), or -1.
    int Find(const std::string& name) const;
};

// Splits an ANSI text (up to length bytes or its first NUL) into lines and sections.
void ParseDialogIniLines(const char* text, size_t length, SDialogIniLines& out);

// The last entry of a key (compared without case) in a section's lines, which is the one the reader
// answers; null when none.
const SDialogIniLine* LastEntryOf(const std::vector<SDialogIniLine>& lines, const char* key);

// The longest values the designer reads, as buffer sizes with the terminator: those of section
// "dialog" and those of a control section. A longer value reads cut to one character less.
constexpr size_t kDialogValueSize = 260;
constexpr size_t kControlValueSize = 2048;

// An entry's value as reading it into a buffer of that size gives it.
std::string ValueAsRead(const SDialogIniLine& entry, size_t size);

// Whether a line is one of the headings the writer puts into every file it writes itself (the banner,
// the section headings and the alignment heading); previous tells whether the line before it was one,
// which is how the heading's bare "#" lines are told from a user's.
bool IsWriterHeading(const std::string& text, bool previous);

// The number of an alignment section ("ALIGNMENT" in exact case, then a decimal number read as the
// dialog reader reads it); 0 for any other name.
int AlignmentNumber(const std::string& name);
} // namespace qngui::skin::detail
