// The tag syntax of tip texts, read from any text without reading past its end: the scanner that
// splits a text into plain text, single tags and tag pairs, the conversion of plain text and the
// search for an attribute inside a tag. Tags do not nest.
#pragma once
#include <windows.h>

#include <string>

namespace qnlibs::tooltip::detail
{
// What the scanner finds, in text order. Ranges are inclusive of both ends and lie inside the text.
class ITagSink
{
  public:
    virtual ~ITagSink() = default;
    virtual void Plain(const char* first, const char* last) = 0;
    // "</NAME ...>": from its "<" to its ">".
    virtual void SingleTag(const char* tagStart, const char* tagEnd) = 0;
    // "<NAME ...>inner</...>": openEnd is the opening tag's ">", null when the opening tag lost its
    // end (a second opening tag took its place); innerLast is the byte before the closing "<".
    virtual void Pair(const char* openStart, const char* openEnd, const char* innerLast, const char* closeEnd) = 0;
};

void ScanTaggedText(const char* text, ITagSink& sink);

// Appends first..last: "&...;" loses the ampersand and the semicolon, an ampersand without a
// semicolon later in the range stays with the byte after it, and a double-byte lead byte keeps its
// trail byte when that lies in the range.
void AppendPlainText(std::string& out, const char* first, const char* last);

// The value of name="value" between tagStart and tagEnd (exclusive); false when the first
// occurrence has no closing quote before tagEnd or a value over 63 characters.
bool FindParameter(const char* name, std::string& value, const char* tagStart, const char* tagEnd);

// Whether the tag's name, right after its "<", begins with `name` (compared without case).
bool TagNameIs(const char* tagStart, const char* tagEnd, const char* name);
} // namespace qnlibs::tooltip::detail
