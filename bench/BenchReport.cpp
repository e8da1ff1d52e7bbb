/*
 * Turns a measured runner into a padded Markdown table or a JSON document. PrintTable collects
 * lines of cells, with small helpers wording the figure, ratio, target and growth, and PrintLines
 * pads them once all widths are known. WriteJson walks the same rows and variants but writes raw
 * numbers instead of rounded text. Both read medians and notes, so they belong after the runner's
 * RunAll.
 */
#include <windows.h>

#include "BenchReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qnbench
{
namespace
{
// Fixed decimals: 0 to 2 places.
std::string Decimals(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", places, value);
    return text;
}

std::string FormatRatio(double ratio)
{
    // RatioOf answers 0 when either side has no time, so a dash stands for "no comparison", not
    // for a very slow library.
    if (ratio <= 0)
        return "-";
    return FormatFigure(ratio) + "x";
}

std::string TargetText(const CBenchRow& row, const CBenchRow::SVariant& variant)
{
    if (variant.target <= 0)
        return "";
    return ">= " + FormatFigure(variant.target) + "x " + (row.TargetMet(variant) ? "met" : "MISSED");
}

std::string Figure(double value, const SUnit& unit)
{
    return value > 0 ? FormatFigure(value) + " " + unit.name : "-";
}

typedef std::vector<std::string> Line;

// The same variant in the series' row before this one; null when there is none.
const CBenchRow::SVariant* PreviousInSeries(const CBenchRunner& runner, const CBenchRow& row,
                                            const CBenchRow::SVariant& variant, long long* size,
                                            const CBenchRow** previousRow = nullptr)
{
    if (row.SeriesName().empty())
        return nullptr;
    const CBenchRow* previous = nullptr;
    // Takes the largest size below this row's, so the order in which the rows were added does not
    // matter. A row of equal size never counts as previous.
    for (const auto& other : runner.Rows())
    {
        if (other->SeriesName() == row.SeriesName() && other->SeriesSize() < row.SeriesSize() &&
            (!previous || other->SeriesSize() > previous->SeriesSize()))
            previous = other.get();
    }
    if (!previous)
        return nullptr;
    *size = previous->SeriesSize();
    if (previousRow)
        *previousRow = previous;
    // Variants are matched by name, so a series must name them alike in each row. The size and row
    // outputs are already set here even if no name matches; callers go by the returned pointer.
    for (const CBenchRow::SVariant& candidate : previous->Variants())
        if (candidate.name == variant.name)
            return &candidate;
    return nullptr;
}

// Time growth against the series' previous size, with the target scaled to the size step
// (kSeriesGrowthTarget per tenfold).
std::string GrowthText(const CBenchRunner& runner, const CBenchRow& row, const CBenchRow::SVariant& variant)
{
    // Tested before the general skip: a library-only run marks alternatives with a projection of
    // 0, which would otherwise read as "~0 s projected".
    if (variant.skipped && !variant.library && runner.Options().libraryOnly)
        return "left out (library only)";
    if (variant.skipped)
        return "skipped, ~" + FormatFigure(variant.projected) + " s projected";
    long long previousSize = 0;
    const CBenchRow* previousRow = nullptr;
    const CBenchRow::SVariant* previous = PreviousInSeries(runner, row, variant, &previousSize, &previousRow);
    // Growth needs two real medians. The size test also keeps the division below from a zero or
    // negative previous size.
    if (!previous || previous->skipped || previous->median <= 0 || variant.median <= 0 || previousSize <= 0)
        return "";
    // A time per something the row counted (a page of a pass) grows as that figure does, whatever
    // the count of them at each size.
    const double growth = row.Unit().throughput
                              ? variant.median / previous->median
                              : row.Unit().FromSeconds(variant.median) / previousRow->Unit().FromSeconds(previous->median);
    // The number of tenfold steps between the sizes. From 1000 to 10000 it is 1, so a target of 20
    // allows 20x; from 1000 to 2000 it is about 0.301, and 20 to that power allows about 2.46x.
    const double step = std::log10(double(row.SeriesSize()) / double(previousSize));
    const double allowed = std::pow(row.GrowthTarget(), step);
    return FormatFigure(growth) + "x (<= " + FormatFigure(allowed) + "x " + (growth <= allowed ? "met" : "MISSED") +
           ")";
}

void PrintLines(std::FILE* out, const std::vector<Line>& lines)
{
    std::vector<size_t> widths;
    for (const Line& line : lines)
        for (size_t i = 0; i < line.size(); ++i)
        {
            // The index rises by one from 0, so adding a single entry is always enough to reach
            // it.
            if (widths.size() <= i)
                widths.push_back(0);
            widths[i] = std::max(widths[i], line[i].size());
        }
    for (size_t n = 0; n < lines.size(); ++n)
    {
        std::string text = "|";
        for (size_t i = 0; i < widths.size(); ++i)
        {
            // Lines may have fewer cells than the widest one; the rest print as blanks. The
            // padding cannot go negative, because each width is the maximum over all lines.
            const std::string cell = i < lines[n].size() ? lines[n][i] : "";
            text += " " + cell + std::string(widths[i] - cell.size(), ' ') + " |";
        }
        std::fprintf(out, "%s\n", text.c_str());
        // Markdown needs a separator under the header, which is the first line. The two extra
        // dashes cover the spaces on either side of a cell.
        if (n == 0)
        {
            text = "|";
            for (size_t width : widths)
                text += std::string(width + 2, '-') + "|";
            std::fprintf(out, "%s\n", text.c_str());
        }
    }
}

std::string JsonString(const std::string& text)
{
    std::string result = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            result += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            result += escape;
        }
        else
            result += c;
    }
    return result + "\"";
}

std::string JsonNumber(double value)
{
    // JSON has no way to write infinity or NaN as a number.
    if (!std::isfinite(value))
        return "null";
    char text[64];
    std::snprintf(text, sizeof(text), "%.6g", value);
    return text;
}
} // namespace

std::string FormatFigure(double value)
{
    const char* suffix = "";
    // Thousands are shortened only from 10000, so 9850 prints as "9850" and 33100 as "33.1k".
    if (value >= 1e9)
    {
        value /= 1e9;
        suffix = "G";
    }
    else if (value >= 1e6)
    {
        value /= 1e6;
        suffix = "M";
    }
    else if (value >= 1e4)
    {
        value /= 1e3;
        suffix = "k";
    }
    if (value >= 1 || value == 0)
        return Decimals(value, value >= 100 ? 0 : value >= 10 ? 1 : 2) + suffix;
    // Reached by values below 1, such as 0.01234, which gives "0.0123". No suffix is lost here,
    // since a value scaled down above is still at least 1.
    char text[64];
    std::snprintf(text, sizeof(text), "%.3g", value);
    return text;
}

void PrintTable(std::FILE* out, const CBenchRunner& runner)
{
    std::vector<Line> lines;
    // The cells pushed for each variant below, and those of the FAILED line, follow this column
    // order; a new column has to be added in all three places.
    lines.push_back({"benchmark", "variant", "median", "also", "library is", "target", "growth"});
    for (const auto& row : runner.Rows())
    {
        bool first = true;
        for (const CBenchRow::SVariant& variant : row->Variants())
        {
            const double value = row->Unit().FromSeconds(variant.median);
            const SUnit* second = row->SecondUnit();
            Line line;
            // The row's name stands only beside its first variant, so the variants below it read
            // as one block.
            line.push_back(first ? row->Name() : "");
            line.push_back(variant.library ? "**" + variant.name + "**" : variant.name);
            line.push_back(Figure(value, row->Unit()));
            line.push_back(second ? Figure(second->FromSeconds(variant.median), *second) : "");
            line.push_back(variant.library ? "" : FormatRatio(row->RatioOf(variant)));
            line.push_back(TargetText(*row, variant));
            line.push_back(GrowthText(runner, *row, variant));
            lines.push_back(line);
            first = false;
        }
        // The runner stops at a failed check before it computes medians, so the figures above this
        // line are dashes.
        if (!row->Failure().empty())
            lines.push_back({"", "FAILED (see below)", "", "", "", "", ""});
    }
    PrintLines(out, lines);
    std::fprintf(out, "\n\"library is\": how many times as fast the library's variant (bold) is as that one.\n");
    std::fprintf(out, "\"growth\": how many times as long as at the series' previous size (at most %gx per tenfold unless the row's target says less).\n",
                 CBenchRow::kSeriesGrowthTarget);
    // A failed row shows its failure in place of its note; the JSON carries both.
    for (const auto& row : runner.Rows())
    {
        if (!row->Failure().empty())
            std::fprintf(out, "- %s: FAILED: %s\n", row->Name().c_str(), row->Failure().c_str());
        else if (!row->NoteText().empty())
            std::fprintf(out, "- %s: %s\n", row->Name().c_str(), row->NoteText().c_str());
    }
    // Failures that belong to no single row, such as a group whose set-up threw.
    for (const std::string& failure : runner.Failures())
        std::fprintf(out, "FAILED: %s\n", failure.c_str());
}

bool WriteJson(const std::string& path, const CBenchRunner& runner)
{
    // Opened before the text is built, so a path that cannot be opened returns early. An existing
    // file is emptied at this point.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::string text = "{\n  \"tiny\": ";
    text += runner.Tiny() ? "true" : "false";
    text += ",\n  \"rounds\": " + std::to_string(runner.Options().rounds) + ",\n  \"rows\": [";
    bool firstRow = true;
    for (const auto& row : runner.Rows())
    {
        text += firstRow ? "\n" : ",\n";
        firstRow = false;
        text += "    {\"group\": " + JsonString(row->Group()) + ", \"name\": " + JsonString(row->Name()) +
                ", \"unit\": " + JsonString(row->Unit().name);
        if (const SUnit* second = row->SecondUnit())
            text += ", \"also_unit\": " + JsonString(second->name);
        text += ", \"note\": " + JsonString(row->NoteText());
        text += ", \"failure\": " + JsonString(row->Failure()) + ",\n     \"variants\": [";
        bool firstVariant = true;
        for (const CBenchRow::SVariant& variant : row->Variants())
        {
            text += firstVariant ? "\n" : ",\n";
            firstVariant = false;
            // A skipped variant has no key of its own: it appears with a median of 0 and 0
            // samples. For a variant measured by amount, median_seconds holds the amount, which
            // by_amount marks.
            text += "       {\"name\": " + JsonString(variant.name) +
                    ", \"library\": " + (variant.library ? "true" : "false") +
                    ", \"median_seconds\": " + JsonNumber(variant.median) +
                    ", \"value\": " + JsonNumber(row->Unit().FromSeconds(variant.median));
            if (const SUnit* second = row->SecondUnit())
                text += ", \"also\": " + JsonNumber(second->FromSeconds(variant.median));
            if (variant.byAmount)
                text += ", \"by_amount\": true";
            // Left out for the library's variant, which is what the others are compared with.
            if (!variant.library)
                text += ", \"library_speed_ratio\": " + JsonNumber(row->RatioOf(variant));
            if (variant.target > 0)
                text += ", \"target\": " + JsonNumber(variant.target) +
                        ", \"target_met\": " + (row->TargetMet(variant) ? "true" : "false");
            text += ", \"samples\": " + std::to_string(variant.samples.size()) + "}";
        }
        text += "]}";
    }
    text += "\n  ],\n  \"failures\": [";
    bool firstFailure = true;
    for (const std::string& failure : runner.Failures())
    {
        text += (firstFailure ? "" : ", ") + JsonString(failure);
        firstFailure = false;
    }
    text += "]\n}\n";
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close comes first in the condition so that it happens even after a short write. Its
    // result counts too, because buffered data may reach the disk only then.
    return std::fclose(file) == 0 && ok;
}
} // namespace qnbench
