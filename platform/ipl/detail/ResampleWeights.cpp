/*
 * Turns an axis scale into normalised weights, one row per output sample. BuildAxisWeights gathers
 * raw weights for one output sample in a scratch array indexed by source sample, trims zero ends,
 * divides by their sum and stores the row as floats. Positions outside the source are folded onto
 * the nearest edge sample, so first and count stay within it.
 */
#include <windows.h>

#include "ResampleWeights.h"

#include <algorithm>
#include <cmath>

namespace qnipl
{
namespace
{
double Kernel(Filter filter, double t)
{
    t = std::fabs(t);
    if (filter == Filter::Linear)
        return t < 1 ? 1 - t : 0;
    // Catmull-Rom (a = -0.5): passes through the samples, so flat areas and unscaled axes stay exact.
    if (t < 1)
        return (1.5 * t - 2.5) * t * t + 1;
    if (t < 2)
        return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    return 0;
}

double Support(Filter filter)
{
    return filter == Filter::Cubic ? 2 : 1;
}
} // namespace

AxisWeights BuildAxisWeights(int srcCount, int dstCount, double srcPerDst, Filter filter, int dstFirst)
{
    AxisWeights axis;
    if (srcCount <= 0 || dstCount <= 0 || !(srcPerDst > 0))
        return axis;
    const double widen = std::max(1.0, srcPerDst);
    const double reach = filter == Filter::Area ? srcPerDst : Support(filter) * widen;
    // An upper bound on the samples one row can need: halving with Linear gives reach 2 and 6
    // slots, of which at most 5 are touched.
    axis.taps = int(std::ceil(2 * reach)) + 2;
    axis.first.assign(size_t(dstCount), 0);
    axis.count.assign(size_t(dstCount), 0);
    axis.weight.assign(size_t(dstCount) * axis.taps, 0.0f);

    std::vector<double> w(static_cast<size_t>(srcCount));
    for (int i = 0; i < dstCount; ++i)
    {
        const double x = double(dstFirst) + i;
        int lo, hi;
        if (filter == Filter::Area)
        {
            // The output sample covers [x, x + 1) * srcPerDst of the source.
            const double begin = x * srcPerDst, end = (x + 1) * srcPerDst;
            lo = int(std::floor(begin));
            hi = int(std::ceil(end)) - 1;
            for (int j = lo; j <= hi; ++j)
            {
                const double overlap = std::min(end, j + 1.0) - std::max(begin, double(j));
                const int at = std::clamp(j, 0, srcCount - 1);
                // The scratch array is not cleared between output samples, so a slot is zeroed
                // when first reached. Clamped positions never decrease: j = -2, -1, 0, 1 map to 0,
                // 0, 0, 1, and slot 0 adds up three weights.
                if (j == lo || at != std::clamp(j - 1, 0, srcCount - 1))
                    w[size_t(at)] = 0;
                w[size_t(at)] += std::max(0.0, overlap);
            }
        }
        else
        {
            // With srcPerDst 2, output 0 is centred at 0.5. Linear then visits -1 to 2 with
            // weights 0.25, 0.75, 0.75, 0.25, which fold and normalise to 0.5, 0.375, 0.125.
            const double centre = (x + 0.5) * srcPerDst - 0.5;
            lo = int(std::ceil(centre - reach));
            hi = int(std::floor(centre + reach));
            for (int j = lo; j <= hi; ++j)
            {
                const int at = std::clamp(j, 0, srcCount - 1);
                if (j == lo || at != std::clamp(j - 1, 0, srcCount - 1))
                    w[size_t(at)] = 0;
                w[size_t(at)] += Kernel(filter, (j - centre) / widen);
            }
        }
        int from = std::clamp(lo, 0, srcCount - 1);
        int to = std::clamp(hi, 0, srcCount - 1);
        // Zero weights at the ends cost work and nothing else.
        while (from < to && w[size_t(from)] == 0)
            ++from;
        while (to > from && w[size_t(to)] == 0)
            --to;
        double sum = 0;
        for (int j = from; j <= to; ++j)
            sum += w[size_t(j)];
        // Prevents a division by zero: one sample takes the whole weight.
        if (sum == 0)
        {
            w[size_t(from)] = sum = 1;
            to = from;
        }
        axis.first[size_t(i)] = from;
        axis.count[size_t(i)] = to - from + 1;
        float* out = &axis.weight[size_t(i) * axis.taps];
        for (int j = from; j <= to; ++j)
            out[j - from] = float(w[size_t(j)] / sum);
    }
    return axis;
}
} // namespace qnipl
