#include "detail/QNTreeLabelFit.h"

#include <algorithm>
#include <vector>

namespace qnlibs::treelist
{
namespace
{
// The longest prefix of text[0, length) that fits, found by bisection on the measured width: the
// same cut as shortening character by character, with a logarithmic number of measurements.
int LongestFit(const char* text, int length, int width, const std::function<int(const char*, int)>& measure)
{
    int low = 0;
    int high = length;
    while (low < high)
    {
        const int middle = (low + high + 1) / 2;
        if (measure(text, middle) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
} // namespace

std::string FitLabel(const std::string& text, int width, int height, int lineHeight, bool ellipsis,
                     const std::function<int(const char*, int)>& measure)
{
    std::vector<std::string> lines;
    const int markWidth = ellipsis ? measure("..", 2) : 0;
    size_t at = 0;
    while (at < text.size())
    {
        // Runs of line feeds and the blanks that start a line are passed over.
        while (at < text.size() && (text[at] == '\n' || text[at] == ' ' || text[at] == '\r'))
            ++at;
        if (at >= text.size())
            break;
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = end;
        // Cut the line at the last blank that fits; its rest goes on as a line of its own.
        while (!line.empty())
        {
            const int length = static_cast<int>(line.size());
            if (measure(line.c_str(), length) <= width)
            {
                lines.push_back(line);
                break;
            }
            const int fits = LongestFit(line.c_str(), length, width, measure);
            size_t blank = line.rfind(' ', static_cast<size_t>(fits));
            if (blank != std::string::npos && blank > 0 && static_cast<int>(blank) <= fits)
            {
                lines.push_back(line.substr(0, blank));
                size_t rest = blank;
                while (rest < line.size() && line[rest] == ' ')
                    ++rest;
                line = line.substr(rest);
                continue;
            }
            // One word too wide: shortened, its end marked.
            size_t word = line.find(' ');
            if (word == std::string::npos)
                word = line.size();
            const int kept = LongestFit(line.c_str(), static_cast<int>(word), std::max(0, width - markWidth), measure);
            lines.push_back(line.substr(0, static_cast<size_t>(kept)) + (ellipsis ? ".." : ""));
            size_t rest = word;
            while (rest < line.size() && line[rest] == ' ')
                ++rest;
            line = line.substr(rest);
        }
    }
    const int rowHeight = std::max(1, lineHeight);
    bool dropped = false;
    while (lines.size() > 1 && static_cast<int>(lines.size()) * rowHeight > height)
    {
        lines.pop_back();
        dropped = true;
    }
    if (dropped)
    {
        // The mark replaces as much of the last line's end as it needs to fit.
        std::string& last = lines.back();
        if (last.size() < 2 || last.compare(last.size() - 2, 2, "..") != 0)
        {
            const int kept =
                LongestFit(last.c_str(), static_cast<int>(last.size()), std::max(0, width - measure("..", 2)), measure);
            last.resize(static_cast<size_t>(kept));
            while (!last.empty() && last.back() == ' ')
                last.pop_back();
            last += "..";
        }
    }
    std::string fitted;
    for (size_t line = 0; line < lines.size(); ++line)
    {
        if (line > 0)
            fitted += '\n';
        fitted += lines[line];
    }
    return fitted;
}
} // namespace qnlibs::treelist
