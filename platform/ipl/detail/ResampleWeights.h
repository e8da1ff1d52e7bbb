// The weights of one axis of a separable resize: for every output sample the first source sample
// it reads, how many it reads and with what weights (summing to 1). Built once per resize, so the
// row loops only multiply and add.
#pragma once

#include <vector>

namespace qnipl
{
enum class Filter
{
    Linear, // triangle, widened by the reduction factor when shrinking
    Cubic,  // Catmull-Rom, widened likewise
    Area,   // each output sample averages the source area it covers
};

struct AxisWeights
{
    int taps = 0;              // weights stored per output sample
    std::vector<int> first;    // first source sample, per output sample
    std::vector<int> count;    // source samples read, per output sample
    std::vector<float> weight; // taps per output sample, the first count of them used
};

// srcPerDst: source samples per output sample (source size / destination size for a whole resize).
// Sample centres sit at i + 0.5; samples beyond the edges repeat the edge sample. The weights are
// those of output samples dstFirst .. dstFirst + dstCount - 1 of the whole resize (a part of it).
AxisWeights BuildAxisWeights(int srcCount, int dstCount, double srcPerDst, Filter filter, int dstFirst = 0);
} // namespace qnipl
