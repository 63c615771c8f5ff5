// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// Decimal digits to an Extended value: the arithmetic behind ParseNumber, apart
// from its grammar, so that it can be checked with counts no test could write
// out as text. The common path is defined here, inline, so that ParseNumber
// stays one function for it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "extended.h"

namespace bmi {

// Beyond this decimal exponent every value is 0 or beyond every range, whatever
// its digits: at most 10^10000, it is past the largest Extended (about 10^4932);
// below 10^-10000 it rounds to 0 (the least Extended is about 10^-4951).
inline constexpr int kDecimalExponentLimit = 10'000;
static_assert(kDecimalExponentLimit > std::numeric_limits<Extended>::max_exponent10 + 64 &&
              -kDecimalExponentLimit < std::numeric_limits<Extended>::min_exponent10 - 64);

namespace decimal_detail {

// DecimalToExtended past its exact fast path, where strtold does the work:
// digits from the first nonzero one, the value 0.(intDigits fracDigits) x 10^k.
Extended RoundLongDecimal(std::string_view intDigits, std::string_view fracDigits, int k);

// Holds an exponent far beyond any count a std::string_view can hold, plus or
// minus two such counts.
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 WideInt;
#else
using WideInt = std::int64_t;
static_assert(sizeof(std::size_t) <= 4,
              "DecimalExponent needs an integer type more than twice as wide as std::size_t");
#endif

inline constexpr auto kPowersOfTen = [] {
  std::array<Extended, kExactPowerOfTen + 1> powers{};
  Extended power = 1;
  for (Extended& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace decimal_detail

// Where the first significant digit of a decimal stands. A number whose first
// nonzero digit is d1 has the value 0.d1 d2 d3 ... x 10^k, so it lies in
// [10^(k-1), 10^k), with
//   k = E + I - Z
// where E is the written exponent (negativeExponent and exponentDigits, any
// number of ASCII digits, none meaning 0), I the integer digits from the first
// nonzero one on, and Z the zeros between the separator and the first nonzero
// digit (I and Z are never both above 0).
//   "123.45e2"        E 2,  I 3     -> 5     12345 = 0.12345 x 10^5
//   "0.00123"         E 0,  Z 2     -> -2    0.123 x 10^-2
//   "7e-3"            E -3, I 1     -> -2    0.007 = 0.7 x 10^-2
//   "0.5e000000001"   E 1,  Z 0     -> 1     5 = 0.5 x 10^1
//   "0." + 999,999,997 zeros + "1e1000000000000"
//                     E 10^12, Z 999,999,997      -> 999,000,000,003, beyond
//   "1" + 1,000,000,002 zeros + "e-1000000000000"
//                     E -10^12, I 1,000,000,003   -> -998,999,999,997, so 0
// The sum is exact for any exponent and any counts a std::string_view can hold;
// only the result is then clamped to [-kDecimalExponentLimit,
// kDecimalExponentLimit], where the outcome no longer depends on it.
inline int DecimalExponent(bool negativeExponent, std::string_view exponentDigits,
                           std::size_t integerDigits, std::size_t fractionZeros) {
  // From 2^(bits of size_t + 16) on, the written exponent outweighs either
  // count by far more than the limit, and further digits only take it further.
  using decimal_detail::WideInt;
  constexpr WideInt kFarBeyond = WideInt{1} << (std::numeric_limits<std::size_t>::digits + 16);
  WideInt exponent = 0;
  for (const char c : exponentDigits) {
    if (exponent >= kFarBeyond) break;
    exponent = exponent * 10 + (c - '0');
  }
  if (negativeExponent) exponent = -exponent;
  const WideInt k =
      exponent + static_cast<WideInt>(integerDigits) - static_cast<WideInt>(fractionZeros);
  return static_cast<int>(
      std::clamp<WideInt>(k, -kDecimalExponentLimit, kDecimalExponentLimit));
}

// The value of intDigits.fracDigits x 10^E, rounded once to the nearest
// Extended (ties to even), for ASCII digit strings of any length, E as for
// DecimalExponent. A value beyond the Extended range gives infinity; one below
// half its least subnormal gives 0. Uses the current rounding mode, which the
// core's entry points set to nearest (see ExtendedPrecisionScope).
//   ("70", "5", false, "")       -> 70.5
//   ("", "001", false, "3")      -> 1
//   ("1", "", false, "5000")     -> infinity
inline Extended DecimalToExtended(std::string_view intDigits, std::string_view fracDigits,
                                  bool negativeExponent, std::string_view exponentDigits) {
  const std::size_t firstNonZero = intDigits.find_first_not_of('0');
  intDigits.remove_prefix(firstNonZero == std::string_view::npos ? intDigits.size() : firstNonZero);
  std::size_t fractionZeros = 0;
  if (intDigits.empty()) {
    fractionZeros = fracDigits.find_first_not_of('0');
    if (fractionZeros == std::string_view::npos) return 0;
    fracDigits.remove_prefix(fractionZeros);
  }
  const int k = DecimalExponent(negativeExponent, exponentDigits, intDigits.size(), fractionZeros);
  if (k >= kDecimalExponentLimit) return std::numeric_limits<Extended>::infinity();
  if (k <= -kDecimalExponentLimit) return 0;

  // From here the value is (intDigits fracDigits) x 10^(k - count).
  const std::size_t count = intDigits.size() + fracDigits.size();
  if (count <= kExactDigits) {
    const int exponent = k - static_cast<int>(count);
    // Both factors exact: one rounding, as strtold would do, without its cost.
    if (exponent >= -kExactPowerOfTen && exponent <= kExactPowerOfTen) {
      std::uint64_t mantissa = 0;
      for (const char c : intDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      for (const char c : fracDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      const Extended exact = static_cast<Extended>(mantissa);
      const auto& powers = decimal_detail::kPowersOfTen;
      return exponent < 0 ? exact / powers[static_cast<std::size_t>(-exponent)]
                          : exact * powers[static_cast<std::size_t>(exponent)];
    }
  }

  return decimal_detail::RoundLongDecimal(intDigits, fracDigits, k);
}

}  // namespace bmi
