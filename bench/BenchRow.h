// CBenchRow: one line of the benchmark table: one piece of work done by the library and by the
// alternatives a user would pick instead, on the same inputs. The runner times every variant, takes
// the median of its samples and states how many times as fast the library is as each alternative.
//
// A row owns its variants' operations (closures over the row's inputs); the runner drops them once
// the row is measured, which frees the inputs. Ratios and targets are speed ratios: library speed
// divided by the alternative's, so 2.0 means the library needs half the time.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qnbench
{
// How a median time becomes the figure shown. Throughput: amount per operation divided by seconds
// ("MB/s" with the megabytes one operation handles). Latency: seconds times a factor ("us/draw"
// with 1e6, or 1e9 / n for "ns/change" when one operation makes n changes).
struct SUnit
{
    std::string name;
    double factor = 1;
    bool throughput = true;

    double FromSeconds(double seconds) const;
};

SUnit Throughput(const char* name, double amountPerOperation);
SUnit Latency(const char* name, double factorFromSeconds);

class CBenchRow
{
  public:
    struct SVariant
    {
        std::string name;
        bool library = false;
        double target = 0; // the library must be at least this many times as fast; 0: no target
        std::function<void()> run;
        std::function<void()> prepare; // runs before every operation, outside the time
        std::function<double()> amount; // set: each sample is what it answers after an operation
        bool byAmount = false;          // the samples are amounts, not seconds
        std::vector<double> samples;   // seconds per operation (or the amounts)
        double median = 0;
        double wallSeconds = 0; // everything the row spent on the variant, preparations included
        bool skipped = false;   // a series variant too slow at the previous size
        double projected = 0;   // its projected seconds per operation
    };

    CBenchRow(std::string group, std::string name, SUnit unit);

    // Operations: building (each answers the row, so that a registration reads as one statement)
    CBenchRow& Library(const std::string& name, std::function<void()> run);
    CBenchRow& Alternative(const std::string& name, std::function<void()> run, double target = 0);
    // A second figure per variant from the same time (keys per second beside megabytes per second).
    CBenchRow& Also(SUnit unit);
    // Runs once after every variant ran once; an answer other than empty fails the row (the
    // variants did not do the same work). Its text also goes into the row's note when it passes.
    CBenchRow& Check(std::function<std::string(std::string& note)> check);
    CBenchRow& Note(const std::string& note);
    // A note made from the measured medians (a share of a frame, say), added once they are known.
    CBenchRow& Summary(std::function<std::string(const CBenchRow& row)> summary);
    // Work the last added variant needs before each operation and must not be timed for (a tree to
    // sort, built anew each time).
    CBenchRow& Prepare(std::function<void()> prepare);
    // The last added variant is measured by an amount instead of a time (bytes per item after a
    // fill): after each operation the runner keeps what this answers as the sample. The row's unit
    // then takes the amount as it takes seconds, so a Latency unit with factor 1 shows it as it is,
    // and the library "is" N times as small as an alternative.
    CBenchRow& Amount(std::function<double()> amount);
    // The last added variant is left out when the row's series size is above the given size (an
    // alternative that cannot run at that size), and the note says why. Call after Series.
    CBenchRow& LeaveOutAbove(long long size, const std::string& note);
    // Changes the unit's factor once the figures of a row are known (pages per pass counted in the
    // first run); the report and the JSON read the factor only at the end.
    void ScaleUnit(double factor) { m_unit.factor = factor; }
    // Samples of at least this many seconds instead of the run's own minimum (a full run only): for
    // an operation far below a millisecond whose growth over sizes is judged, so that a burst of load
    // on a shared machine is averaged out within each sample.
    CBenchRow& MinSampleSeconds(double seconds)
    {
        m_minSampleSeconds = seconds;
        return *this;
    }
    double MinSample() const { return m_minSampleSeconds; }
    // The row is one size of a series: one operation at growing sizes. The report shows each
    // variant's time growth against the series' previous row, with a target of at most
    // kSeriesGrowthTarget per tenfold size, unless the row names a stricter one.
    CBenchRow& Series(const std::string& series, long long size, double growthTarget = kSeriesGrowthTarget);
    static constexpr double kSeriesGrowthTarget = 20;

    // Attributes
    const std::string& Group() const { return m_group; }
    const std::string& Name() const { return m_name; }
    const SUnit& Unit() const { return m_unit; }
    const SUnit* SecondUnit() const { return m_hasSecond ? &m_second : nullptr; }
    const std::string& NoteText() const { return m_note; }
    const std::string& Failure() const { return m_failure; }
    const std::string& SeriesName() const { return m_series; }
    long long SeriesSize() const { return m_seriesSize; }
    double GrowthTarget() const { return m_growthTarget; }
    std::vector<SVariant>& Variants() { return m_variants; }
    const std::vector<SVariant>& Variants() const { return m_variants; }
    // The library's variant; null when the row has none.
    const SVariant* LibraryVariant() const;
    // Library speed / this variant's speed; 0 when either has no time.
    double RatioOf(const SVariant& variant) const;
    bool TargetMet(const SVariant& variant) const;

    // Implementation (the runner)
    void RunCheck();
    void RunSummary();
    void DropOperations();

  private:
    std::string m_group;
    std::string m_name;
    SUnit m_unit;
    SUnit m_second;
    bool m_hasSecond = false;
    std::string m_note;
    std::string m_failure;
    std::function<std::string(std::string&)> m_check;
    std::function<std::string(const CBenchRow&)> m_summary;
    std::vector<SVariant> m_variants;
    std::string m_series;
    long long m_seriesSize = 0;
    double m_growthTarget = kSeriesGrowthTarget;
    double m_minSampleSeconds = 0;
};

// A summary for Summary(): "<what> takes N% of a 60 Hz frame", from the library variant's median.
std::function<std::string(const CBenchRow&)> FrameShareSummary(std::string what);
} // namespace qnbench
