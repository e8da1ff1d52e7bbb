// CBenchRunner: the benchmark program's engine. Groups of rows register themselves at start-up
// (QN_BENCH_GROUP); the runner builds each selected group's rows, times every variant of a row in
// interleaved rounds (so that a slow phase of the machine hits all variants alike), keeps the
// median and hands the finished rows to the report.
//
// Sizes: a group asks Tiny() and builds small inputs then; the tiny run only proves that every row
// works (one round, no minimum time) and its figures mean nothing.
// Scratch files: TempFolder() is a folder of this run, deleted with everything in it at the end.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRow.h"

namespace qnbench
{
struct SBenchOptions
{
    bool tiny = false;
    int rounds = 7;                 // samples per variant
    double minSampleSeconds = 0.05; // an operation is repeated until a sample lasts this long
    std::string filter;             // only groups or rows whose name holds this text
    bool libraryOnly = false;       // the alternatives are left out (a side-by-side run of two builds)
};

class CBenchRunner
{
  public:
    typedef void (*GroupFn)(CBenchRunner& runner);

    explicit CBenchRunner(const SBenchOptions& options);
    ~CBenchRunner();
    CBenchRunner(const CBenchRunner&) = delete;
    CBenchRunner& operator=(const CBenchRunner&) = delete;

    // Registration: groups run in ascending order, then in registration order.
    static void Register(int order, const char* group, GroupFn fn);

    // Operations
    // Inside a group: a new row of the group that is being built.
    CBenchRow& Row(const std::string& name, SUnit unit);
    // Builds and measures every selected group; false when a row failed its check or a group
    // could not set up its inputs.
    bool RunAll();
    // Inside a group: the group cannot run here (missing input); the run fails.
    void Fail(const std::string& reason);

    // Attributes
    bool Tiny() const { return m_options.tiny; }
    const SBenchOptions& Options() const { return m_options; }
    const std::string& TempFolder();
    const std::vector<std::unique_ptr<CBenchRow>>& Rows() const { return m_rows; }
    const std::vector<std::string>& Failures() const { return m_failures; }

  private:
    void Measure(CBenchRow& row);
    // Marks the variants of a series row whose previous size took too long as skipped.
    void SkipSlowSeriesVariants(CBenchRow& row);
    // Marks every variant but the library's as skipped (a library-only run).
    void SkipAlternatives(CBenchRow& row);
    double TimeOperations(CBenchRow::SVariant& variant, int count);

    SBenchOptions m_options;
    std::string m_group; // the group being built
    std::string m_temp;
    std::vector<std::unique_ptr<CBenchRow>> m_rows;
    std::vector<std::string> m_failures;
};

// Keeps a computed value alive so that the compiler cannot drop the work that produced it.
void Consume(unsigned long long value);

// For a row's check: false when the row being measured has a variant of that name that was skipped
// (its time projected from the series), so that the variant's window still holds what an earlier
// row left in it; true otherwise.
bool CurrentRowRuns(const std::string& variant);

struct CBenchRegistration
{
    CBenchRegistration(int order, const char* group, CBenchRunner::GroupFn fn)
    {
        CBenchRunner::Register(order, group, fn);
    }
};
} // namespace qnbench

// One group of rows: QN_BENCH_GROUP(30, "resize", AddResizeRows) in the group's source file.
#define QN_BENCH_GROUP(order, group, fn) static const qnbench::CBenchRegistration g_benchGroup_##fn(order, group, fn)
