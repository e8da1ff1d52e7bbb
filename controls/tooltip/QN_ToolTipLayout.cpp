// Text layout: a text set on the tip is measured line by line, wrapped at the tool's forced width and
// the window sized to it.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "QN_ToolTip.h"
#include "detail/ToolTipGeometry.h"
#include "detail/ToolTipTextWalk.h"

using namespace qnlibs::tooltip::detail;

namespace
{
// A null text or a length of zero or less counts as 0 wide, so runs without characters add nothing
// to a line.
int TextWidth(CDC& dc, const char* text, int length)
{
    return text && length > 0 ? dc.GetTextExtent(text, length).cx : 0;
}
} // namespace

// The font stays owned by m_fonts. An index past its end gives null, which LinkWidth and DrawLink
// both allow for.
CFont* CQN_ToolTip::LinkFont(const LinkRecord& link)
{
    return link.nFont < m_fonts.size() ? m_fonts[link.nFont].pFont.get() : nullptr;
}

// The result must match the advance DrawLink returns for a sliced link, because the line start is
// computed from widths measured here. With slices of 6 and 6 and a caption 40 wide, both give 52.
int CQN_ToolTip::LinkWidth(CDC& dc, const LinkRecord& link)
{
    CFont* font = LinkFont(link);
    CSelectObject selection(dc.GetSafeHdc(), font ? font->GetSafeHandle() : nullptr);
    const char* text = link.pszText.get();
    const int textWidth = text ? TextWidth(dc, text, int(strlen(text))) : 0;
    if (!link.bGraphic)
        return textWidth;
    const int pictureWidth = link.pPlain ? std::max(0, link.pPlain->GetWidth()) : 0;
    if (!text)
        return pictureWidth;
    // NewLink sets both slices to -1, so a picture counts as sliced only once both are 0 or more.
    if (link.nLeftSlice >= 0 && link.nRightSlice >= 0)
        return link.nLeftSlice + textWidth + link.nRightSlice;
    return std::max(textWidth, pictureWidth);
}

// Fills tool.lines and the horizontal extent of each link as it measures. WrapText and the
// painting read those values, so this has to run again whenever the text changes.
SIZE CQN_ToolTip::MeasureText(CDC& dc, ToolEntry& tool, const char* rawText)
{
    const bool singleLine = (m_dwShowFlags & QNTT_FLAG_SINGLELINE) != 0;
    const std::string text = LayoutText(rawText, singleLine);
    SIZE whole = {0, 0};
    // This call does not break at '\n', so cy is the height of one line in the base font. It
    // becomes the starting height of each line record, and its cx is not used.
    GetTextExtentPoint32A(dc.GetSafeHdc(), text.c_str(), int(text.size()), &whole);
    const int cy = whole.cy;
    // One more line than there are breaks: "a\nb" gives two records, and an empty text still gives
    // one. The walker indexes these records as it goes.
    const size_t lineCount = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    tool.lines.assign(lineCount, LineRecord{0, cy});

    struct Measure
    {
        CQN_ToolTip& tip;
        CDC& dc;
        ToolEntry& tool;
        size_t line = 0;
        void Run(const char* bytes, int count) { tool.lines[line].cx += TextWidth(dc, bytes, count); }
        void Link(size_t index)
        {
            LinkRecord& link = tool.links[index];
            LineRecord& current = tool.lines[line];
            const int width = tip.LinkWidth(dc, link);
            // At this stage the rectangle is relative to the start of its line and only its width
            // matters, since WrapText reads it. PaintContent later replaces it with client
            // coordinates.
            link.rect.left = current.cx;
            link.rect.right = current.cx + width;
            current.cx += width;
            // A picture taller than the text raises the whole line. The height is taken as an
            // absolute value because a DIB may report a negative one.
            if (link.bGraphic && link.pPlain)
                current.cy = std::max(current.cy, std::abs(link.pPlain->GetHeight()));
        }
        void LineEnd() { ++line; }
    } measure{*this, dc, tool};
    WalkTipText(text, tool.links.size(), measure);

    const int count = int(tool.lines.size());
    int width = tool.rcSpacing.left + tool.rcSpacing.right + 2 * tool.nBorderSize;
    int height = tool.rcSpacing.top + tool.rcSpacing.bottom + 2 * tool.nBorderSize;
    int headerHeight = 0, footerHeight = 0;
    for (int j = 0; j < count; ++j)
    {
        const LineRecord& line = tool.lines[size_t(j)];
        const int extras = SectionExtraWidth(SectionOfLine(tool, j, count));
        if (line.cx + extras > width)
            width = tool.rcSpacing.left + tool.rcSpacing.right + tool.nBorderSize + line.cx + extras;
        height += line.cy;
        if (j < tool.header.nNumOfLines)
            headerHeight += line.cy;
        if (tool.footer.nNumOfLines > 0 && j >= count - tool.footer.nNumOfLines)
            footerHeight += line.cy;
    }
    // Extra height is added to both the section and the total, so that the subtraction for the
    // body below leaves header and footer out completely.
    if (tool.header.nNumOfLines > 0)
    {
        headerHeight += SectionExtraHeight(tool.header);
        height += SectionExtraHeight(tool.header);
    }
    if (tool.footer.nNumOfLines > 0)
    {
        footerHeight += SectionExtraHeight(tool.footer);
        height += SectionExtraHeight(tool.footer);
    }
    tool.header.nHeight = headerHeight;
    tool.footer.nHeight = footerHeight;
    // The body takes what is left, including the tool's outer spacing and border, before its own
    // extra height is added. With outer parts of 6, three lines of 16, one header and one footer
    // line and extras of 4, the height is 62, header and footer are 20 each and the body is 22;
    // the window then gets 66.
    tool.body.nHeight = height - headerHeight - footerHeight;
    height += SectionExtraHeight(tool.body);
    // PaintBackground picks its branch by this flag, so it has to follow the line count of the
    // latest measurement.
    if (count >= 2)
        m_dwShowFlags |= QNTT_FLAG_SECTIONED;
    else
        m_dwShowFlags &= ~QNTT_FLAG_SECTIONED;
    return {width, height};
}

// Needs a MeasureText run before it, for the line widths and for the link rectangles that give
// each marker its width. With characters 10 wide and 75 available, "aaa bbb ccc" is cut once the
// blank after "bbb" brings the sum to 80, which gives "aaa bbb" and "ccc".
std::string CQN_ToolTip::WrapText(CDC& dc, ToolEntry& tool)
{
    const char* text = tool.pszText ? tool.pszText.get() : "";
    // As large as the whole text with its terminator, so no line is truncated when it is copied
    // out.
    std::vector<char> line(strlen(text) + 1);
    const int count = GetLineBreakNumber(text) + 1;
    size_t link = 0; // the next marker's link, counted over the whole text
    auto linkWidth = [&tool](size_t index) { return tool.links[index].rect.right - tool.links[index].rect.left; };
    auto characterLength = [](const char* at, size_t left) {
        // A lead byte and its trail byte move as one character, so a cut cannot split them. A lead
        // byte at the very end counts as one.
        return left > 1 && isleadbyte(static_cast<unsigned char>(*at)) ? size_t(2) : size_t(1);
    };

    std::string out;
    for (int j = 0; j < count; ++j)
    {
        GetStringWithoutLineBreak(text, j, line.data(), int(line.size()));
        const SectionRecord& section = SectionOfLine(tool, j, count);
        const int available = tool.nForcedWidth - 2 * (section.nBorderSize + tool.nBorderSize) -
                              section.rcSpacing.right - section.rcSpacing.left;
        const int measured = size_t(j) < tool.lines.size() ? tool.lines[size_t(j)].cx : 0;
        std::string rest = line.data();
        while (!rest.empty())
        {
            // A line that fits, or a section with no room at all, goes out whole. Its markers must
            // still be counted, or later lines would take the widths of the wrong links.
            if (available <= 0 || measured <= available)
            {
                for (char c : rest)
                    link += IsLinkMarker(c) && link < tool.links.size() ? 1 : 0;
                out += rest + '\n';
                break;
            }
            // Characters go into the piece until it is as wide as the space and a blank lies
            // behind it; the piece then ends at the last blank. A longer word stays whole.
            int sum = 0;
            size_t candidate = 0, linkAtCandidate = link, at = 0, links = link;
            bool cut = false;
            while (at < rest.size() && !cut)
            {
                const char c = rest[at];
                // A blank at position 0 is no place to cut, as the piece before it would be empty;
                // candidate 0 therefore means that none was found yet.
                if (c == ' ' && at > 0)
                {
                    candidate = at;
                    linkAtCandidate = links;
                }
                const size_t length = characterLength(rest.c_str() + at, rest.size() - at);
                if (IsLinkMarker(c) && links < tool.links.size())
                    sum += linkWidth(links++);
                else
                    sum += TextWidth(dc, rest.c_str() + at, int(length));
                at += length;
                cut = sum >= available && candidate > 0;
            }
            if (!cut)
            {
                link = links;
                out += rest + '\n';
                break;
            }
            out += rest.substr(0, candidate) + '\n';
            // Markers behind the cut were already counted in this pass but belong to the next
            // piece, so the count goes back to its value at the blank.
            link = linkAtCandidate;
            // The blanks at the cut are dropped so that the next piece starts with a character. If
            // only blanks remain, the rest becomes empty and the loop ends.
            const size_t next = rest.find_first_not_of(' ', candidate);
            rest.erase(0, next == std::string::npos ? rest.size() : next);
        }
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

LRESULT CQN_ToolTip::OnSetText(WPARAM, LPARAM lParam)
{
    ToolEntry* tool = GetEntry(m_nActiveId);
    // The text of the message may be the tool's own, which wrapping replaces: it stays alive until
    // the window has stored it.
    std::unique_ptr<char[]> previousText;
    if (tool)
    {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        CClientDC dc(this);
        CSelectObject selection(dc, &m_fntFont);
        SIZE size = MeasureText(dc, *tool, text);
        // A negative forced width means no limit, and a single-line tip is not wrapped at all.
        if (tool->nForcedWidth >= 0 && size.cx > tool->nForcedWidth && !(m_dwShowFlags & QNTT_FLAG_SINGLELINE))
        {
            const std::string wrapped = WrapText(dc, *tool);
            previousText = std::move(tool->pszText);
            tool->pszText = AllocStringBuffer(wrapped.c_str());
            // Wrapping changes the number of lines and the place of the links, so the first
            // measurement no longer holds.
            size = MeasureText(dc, *tool, tool->pszText.get());
        }
        CRect window;
        GetWindowRect(&window);
        CSize wanted(size.cx, size.cy);
        // The flag serves for one text and is then cleared. A window of 200 by 50 with a text that
        // needs 180 by 70 becomes 200 by 70.
        if (m_dwShowFlags & QNTT_FLAG_GROWONLY)
        {
            wanted.cx = std::max<LONG>(wanted.cx, window.Width());
            wanted.cy = std::max<LONG>(wanted.cy, window.Height());
            m_dwShowFlags &= ~QNTT_FLAG_GROWONLY;
        }
        if (wanted != window.Size())
            MoveWindow(window.left, window.top, wanted.cx, wanted.cy, TRUE);
    }
    // Default passes on the message as it arrived, so the window stores the text of lParam and not
    // the wrapped one. That is why previousText has to live until here.
    return Default();
}

int CQN_ToolTip::GetLineBreakNumber(const char* text)
{
    return text ? int(std::count(text, text + strlen(text), '\n')) : 0;
}

// Returns false and leaves the buffer untouched when the text has fewer lines than index asks for.
// A line too long for the buffer is cut to size - 1 bytes, so the result is terminated in either
// case.
bool CQN_ToolTip::GetStringWithoutLineBreak(const char* text, int index, char* buffer, int size)
{
    if (!text || index < 0 || !buffer || size <= 0)
        return false;
    const char* start = text;
    for (int i = 0; i < index; ++i)
    {
        start = strchr(start, '\n');
        if (!start)
            return false;
        ++start;
    }
    const char* end = strchr(start, '\n');
    const size_t length = end ? size_t(end - start) : strlen(start);
    const size_t copied = std::min(length, size_t(size) - 1);
    memcpy(buffer, start, copied);
    buffer[copied] = '\0';
    return true;
}
