#include <windows.h>

#include "BenchRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace qnbench
{
namespace
{
struct SGroup
{
    int order;
    int sequence;
    const char* name;
    CBenchRunner::GroupFn fn;
};

std::vector<SGroup>& Groups()
{
    static std::vector<SGroup> groups;
    return groups;
}

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / frequency;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

bool Contains(const std::string& text, const std::string& part)
{
    return part.empty() || text.find(part) != std::string::npos;
}

// Variants slower than this per operation get fewer rounds, so that one slow alternative does not
// stretch the run to minutes.
constexpr double kSlowOperationSeconds = 0.4;
constexpr int kSlowRounds = 3;
// Variants slower than this (the platform's tree view at a million items) are timed once: the
// timing run after the first touches is their only sample.
constexpr double kVerySlowOperationSeconds = 5;
// A series variant whose previous size took longer than this per operation skips the next size, and
// so does one on which the previous size spent longer than kSeriesSkipWallSeconds in all (the
// platform's tree view deletes in quadratic time, and its rows delete between samples).
constexpr double kSeriesSkipSeconds = 30;
constexpr double kSeriesSkipWallSeconds = 120;

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}
} // namespace

volatile unsigned long long g_consumed;

void Consume(unsigned long long value)
{
    g_consumed = g_consumed + value;
}

CBenchRunner::CBenchRunner(const SBenchOptions& options) : m_options(options)
{
    if (m_options.tiny)
    {
        m_options.rounds = 1;
        m_options.minSampleSeconds = 0;
    }
    m_options.rounds = std::max(1, m_options.rounds);
}

CBenchRunner::~CBenchRunner()
{
    if (!m_temp.empty())
        RemoveFolder(m_temp);
}

void CBenchRunner::Register(int order, const char* group, GroupFn fn)
{
    std::vector<SGroup>& groups = Groups();
    groups.push_back({order, int(groups.size()), group, fn});
}

CBenchRow& CBenchRunner::Row(const std::string& name, SUnit unit)
{
    m_rows.push_back(std::make_unique<CBenchRow>(m_group, name, std::move(unit)));
    return *m_rows.back();
}

void CBenchRunner::Fail(const std::string& reason)
{
    m_failures.push_back(m_group + ": " + reason);
}

const std::string& CBenchRunner::TempFolder()
{
    if (m_temp.empty())
    {
        char base[MAX_PATH];
        const DWORD length = GetTempPathA(MAX_PATH, base);
        std::string folder = (length ? std::string(base, length) : std::string(".\\")) + "qnbench-" +
                             std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        m_temp = folder;
    }
    return m_temp;
}

bool CBenchRunner::RunAll()
{
    std::vector<SGroup> groups = Groups();
    std::sort(groups.begin(), groups.end(), [](const SGroup& a, const SGroup& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const SGroup& group : groups)
    {
        const size_t first = m_rows.size();
        m_group = group.name;
        std::fprintf(stderr, "bench: %s\n", group.name);
        try
        {
            group.fn(*this);
        }
        catch (const std::exception& e)
        {
            Fail(std::string("set-up failed: ") + e.what());
        }
        // A filter that names the group keeps all its rows; otherwise only the rows it names.
        const bool wholeGroup = Contains(group.name, m_options.filter);
        for (size_t i = first; i < m_rows.size();)
        {
            if (wholeGroup || Contains(m_rows[i]->Name(), m_options.filter))
            {
                Measure(*m_rows[i]);
                ++i;
            }
            else
            {
                m_rows.erase(m_rows.begin() + std::ptrdiff_t(i));
            }
        }
        m_group.clear();
    }
    bool ok = m_failures.empty();
    for (const auto& row : m_rows)
        ok = ok && row->Failure().empty();
    return ok;
}

double CBenchRunner::TimeOperations(CBenchRow::SVariant& variant, int count)
{
    if (variant.amount)
    {
        for (int i = 0; i < count; ++i)
        {
            if (variant.prepare)
                variant.prepare();
            variant.run();
        }
        return variant.amount();
    }
    if (!variant.prepare)
    {
        const double start = Now();
        for (int i = 0; i < count; ++i)
            variant.run();
        return (Now() - start) / count;
    }
    double total = 0;
    for (int i = 0; i < count; ++i)
    {
        variant.prepare();
        const double start = Now();
        variant.run();
        total += Now() - start;
    }
    return total / count;
}

namespace
{
// A variant that does not run: nothing to prepare or time, and the seconds it would have taken.
void MarkSkipped(CBenchRow::SVariant& variant, double projected)
{
    variant.skipped = true;
    variant.projected = projected;
    variant.run = [] {};
    variant.prepare = nullptr;
}
} // namespace

void CBenchRunner::SkipSlowSeriesVariants(CBenchRow& row)
{
    if (row.SeriesName().empty())
        return;
    // The series' two rows before this one, newest first.
    std::vector<const CBenchRow*> earlier;
    for (auto it = m_rows.rbegin(); it != m_rows.rend() && earlier.size() < 2; ++it)
    {
        if (it->get() != &row && (*it)->SeriesName() == row.SeriesName() && (*it)->SeriesSize() < row.SeriesSize())
            earlier.push_back(it->get());
    }
    if (earlier.empty())
        return;
    auto find = [](const CBenchRow* in, const std::string& name) -> const CBenchRow::SVariant* {
        for (const CBenchRow::SVariant& variant : in->Variants())
            if (variant.name == name)
                return &variant;
        return nullptr;
    };
    for (CBenchRow::SVariant& variant : row.Variants())
    {
        const CBenchRow::SVariant* previous = find(earlier[0], variant.name);
        if (variant.library || !previous)
            continue;
        // An amount says nothing of the time: only the time spent on it counts then.
        const double previousSeconds =
            previous->byAmount ? 0 : previous->skipped ? previous->projected : previous->median;
        if (previousSeconds <= kSeriesSkipSeconds && !previous->skipped &&
            previous->wallSeconds <= kSeriesSkipWallSeconds)
            continue;
        // Projected with the growth seen one size before, else with the target's.
        double growth = CBenchRow::kSeriesGrowthTarget;
        const CBenchRow::SVariant* before = earlier.size() > 1 ? find(earlier[1], variant.name) : nullptr;
        if (before && !previous->skipped && before->median > 0)
            growth = previous->median / before->median;
        MarkSkipped(variant, previousSeconds * growth);
    }
}

void CBenchRunner::SkipAlternatives(CBenchRow& row)
{
    for (CBenchRow::SVariant& variant : row.Variants())
    {
        if (!variant.library && !variant.skipped)
            MarkSkipped(variant, 0);
    }
}

namespace
{
const CBenchRow* g_measured = nullptr;
}

bool CurrentRowRuns(const std::string& variant)
{
    if (!g_measured)
        return true;
    for (const CBenchRow::SVariant& at : g_measured->Variants())
        if (at.name == variant && at.skipped)
            return false;
    return true;
}

void CBenchRunner::Measure(CBenchRow& row)
{
    std::fprintf(stderr, "bench:   %s\n", row.Name().c_str());
    struct SMeasured
    {
        explicit SMeasured(const CBenchRow& measured) { g_measured = &measured; }
        ~SMeasured() { g_measured = nullptr; }
    } measured(row);
    std::vector<CBenchRow::SVariant>& variants = row.Variants();
    SkipSlowSeriesVariants(row);
    if (m_options.libraryOnly)
        SkipAlternatives(row);
    // The first run pays for first touches (pages, caches, lazily started subsystems); the second
    // tells how many operations fill a sample.
    std::vector<int> perSample(variants.size(), 1);
    std::vector<int> rounds(variants.size(), m_options.rounds);
    for (size_t v = 0; v < variants.size(); ++v)
    {
        if (variants[v].skipped)
        {
            rounds[v] = 0;
            continue;
        }
        const double started = Now();
        if (variants[v].prepare)
            variants[v].prepare();
        variants[v].run();
        const double once = TimeOperations(variants[v], 1);
        variants[v].wallSeconds += Now() - started;
        if (variants[v].byAmount)
        {
            // An amount needs no repeats within a sample, and a few samples whatever it costs.
            variants[v].samples.push_back(once);
            rounds[v] = std::min(rounds[v], kSlowRounds) - 1;
            continue;
        }
        if (m_options.minSampleSeconds > 0 && once > 0)
        {
            const double sample = std::max(m_options.minSampleSeconds, row.MinSample());
            perSample[v] = int(std::clamp(std::ceil(sample / once), 1.0, 1e7));
        }
        if (once > kSlowOperationSeconds)
            rounds[v] = std::min(rounds[v], kSlowRounds);
        if (once > kVerySlowOperationSeconds)
        {
            variants[v].samples.push_back(once);
            rounds[v] = 0;
        }
    }
    // The checks compare the variants' work, so a library-only run, which has no alternatives, leaves
    // them to the full runs.
    if (!m_options.libraryOnly)
        row.RunCheck();
    if (!row.Failure().empty())
    {
        std::fprintf(stderr, "bench:   FAILED: %s\n", row.Failure().c_str());
        row.DropOperations();
        return;
    }
    for (int round = 0; round < m_options.rounds; ++round)
        for (size_t v = 0; v < variants.size(); ++v)
            if (round < rounds[v])
            {
                const double started = Now();
                variants[v].samples.push_back(TimeOperations(variants[v], perSample[v]));
                variants[v].wallSeconds += Now() - started;
            }
    for (CBenchRow::SVariant& variant : variants)
        variant.median = Median(variant.samples);
    row.RunSummary();
    row.DropOperations();
}
} // namespace qnbench
