/*
 * Holds one benchmark row: its variants, units, notes and checks, and the ratios drawn from the
 * medians. The building calls return the row for chaining, and Prepare, Amount and LeaveOutAbove
 * act on the variant added last, so their place in the chain matters. The runner then fills in
 * samples and medians, calls RunCheck and RunSummary, and drops the closures while the figures
 * stay for the report.
 */
#include <windows.h>

#include "BenchRow.h"

#include <cstdio>
#include <utility>

namespace qnbench
{
double SUnit::FromSeconds(double seconds) const
{
    // No time means not measured; 0 also avoids a division by zero. For 0.002 s, a throughput
    // factor of 8 gives 4000 and a latency factor of 1e6 gives 2000.
    if (seconds <= 0)
        return 0;
    return throughput ? factor / seconds : seconds * factor;
}

SUnit Throughput(const char* name, double amountPerOperation)
{
    return SUnit{name, amountPerOperation, true};
}

SUnit Latency(const char* name, double factorFromSeconds)
{
    return SUnit{name, factorFromSeconds, false};
}

CBenchRow::CBenchRow(std::string group, std::string name, SUnit unit)
    : m_group(std::move(group)), m_name(std::move(name)), m_unit(std::move(unit))
{
}

CBenchRow& CBenchRow::Library(const std::string& name, std::function<void()> run)
{
    SVariant variant;
    variant.name = name;
    variant.library = true;
    variant.run = std::move(run);
    m_variants.push_back(std::move(variant));
    return *this;
}

CBenchRow& CBenchRow::Alternative(const std::string& name, std::function<void()> run, double target)
{
    SVariant variant;
    variant.name = name;
    variant.target = target;
    variant.run = std::move(run);
    m_variants.push_back(std::move(variant));
    return *this;
}

CBenchRow& CBenchRow::Also(SUnit unit)
{
    m_second = std::move(unit);
    m_hasSecond = true;
    return *this;
}

CBenchRow& CBenchRow::Check(std::function<std::string(std::string& note)> check)
{
    m_check = std::move(check);
    return *this;
}

CBenchRow& CBenchRow::Note(const std::string& note)
{
    m_note = m_note.empty() ? note : m_note + "; " + note;
    return *this;
}

CBenchRow& CBenchRow::Summary(std::function<std::string(const CBenchRow& row)> summary)
{
    m_summary = std::move(summary);
    return *this;
}

CBenchRow& CBenchRow::Prepare(std::function<void()> prepare)
{
    // Without a variant to attach to, the call has no effect.
    if (!m_variants.empty())
        m_variants.back().prepare = std::move(prepare);
    return *this;
}

CBenchRow& CBenchRow::Amount(std::function<double()> amount)
{
    if (!m_variants.empty())
    {
        m_variants.back().amount = std::move(amount);
        m_variants.back().byAmount = true;
    }
    return *this;
}

CBenchRow& CBenchRow::LeaveOutAbove(long long size, const std::string& note)
{
    // The size is still 0 until Series is called, and the library's variant is never removed.
    // Prepare and Amount go before this call: after a removal they would change the variant before
    // it.
    if (m_seriesSize > size && !m_variants.empty() && !m_variants.back().library)
    {
        m_variants.pop_back();
        Note(note);
    }
    return *this;
}

CBenchRow& CBenchRow::Series(const std::string& series, long long size, double growthTarget)
{
    m_series = series;
    m_seriesSize = size;
    m_growthTarget = growthTarget;
    return *this;
}

const CBenchRow::SVariant* CBenchRow::LibraryVariant() const
{
    for (const SVariant& variant : m_variants)
        if (variant.library)
            return &variant;
    return nullptr;
}

double CBenchRow::RatioOf(const SVariant& variant) const
{
    const SVariant* library = LibraryVariant();
    if (!library || library->median <= 0 || variant.median <= 0)
        return 0;
    // Times are inverse to speeds, so the alternative's time goes on top: 1 s against the
    // library's 0.5 s gives 2.
    return variant.median / library->median;
}

bool CBenchRow::TargetMet(const SVariant& variant) const
{
    // A variant without a target passes. One with a target but no time has ratio 0 and does not.
    return variant.target <= 0 || RatioOf(variant) >= variant.target;
}

void CBenchRow::RunCheck()
{
    if (!m_check)
        return;
    std::string note;
    // Any note the check writes is kept whether or not it passes.
    m_failure = m_check(note);
    if (!note.empty())
        Note(note);
}

void CBenchRow::RunSummary()
{
    if (!m_summary)
        return;
    const std::string note = m_summary(*this);
    if (!note.empty())
        Note(note);
}

void CBenchRow::DropOperations()
{
    for (SVariant& variant : m_variants)
    {
        variant.run = nullptr;
        variant.prepare = nullptr;
        variant.amount = nullptr;
    }
    // The amount closures go but byAmount stays, since later rows of a series still read it.
    m_check = nullptr;
    m_summary = nullptr;
}
std::function<std::string(const CBenchRow&)> FrameShareSummary(std::string what)
{
    // Captured by value, because the closure outlives this call. A median of 0.001 s gives 6.0%.
    return [what](const CBenchRow& row) -> std::string {
        const CBenchRow::SVariant* library = row.LibraryVariant();
        if (!library || library->median <= 0)
            return "";
        char text[64];
        std::snprintf(text, sizeof(text), " takes %.1f%% of a 60 Hz frame", library->median * 60.0 * 100.0);
        return what + text;
    };
}
} // namespace qnbench
