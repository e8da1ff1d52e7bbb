// The one walk over a tip text that measuring, wrapping and painting share: runs of plain bytes, a
// marker for each of the tool's links in turn, and line ends. Marker bytes beyond the tool's links
// are plain text.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>

#include "QN_ToolTip.h"

namespace qnlibs::tooltip::detail
{
inline bool IsLinkMarker(char c)
{
    return c == QNTT_MARKER_GRAPHLINK || c == QNTT_MARKER_TEXTLINK;
}

// The text as it is laid out: on a single line, line feeds show as blanks.
inline std::string LayoutText(const char* text, bool singleLine)
{
    std::string out = text ? text : "";
    if (singleLine)
        std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// Visitor: Run(const char* bytes, int count) for every run (also empty ones), Link(size_t index)
// and LineEnd().
template <class Visitor> void WalkTipText(const std::string& text, size_t linkCount, Visitor& visitor)
{
    size_t link = 0, runStart = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        const char c = i < text.size() ? text[i] : '\0';
        const bool marker = IsLinkMarker(c) && link < linkCount;
        if (!marker && c != '\n' && c != '\0')
            continue;
        visitor.Run(text.data() + runStart, int(i - runStart));
        if (marker)
            visitor.Link(link++);
        else if (c == '\n')
            visitor.LineEnd();
        runStart = i + 1;
    }
}
} // namespace qnlibs::tooltip::detail
