// Conversion of a coordinate to the nearest int, halves away from zero; integers pass unchanged.
#pragma once
#include <cmath>
#include <type_traits>

namespace qnlibs::detail
{
template <class T> int RoundToInt(T value)
{
    if constexpr (std::is_integral_v<T>)
        return static_cast<int>(value);
    else
        return static_cast<int>(std::round(static_cast<double>(value)));
}
} // namespace qnlibs::detail
