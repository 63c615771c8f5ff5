// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// Decimal digits to an Extended value: the arithmetic behind ParseNumber, apart
// from its grammar, so that it can be checked with counts no test could write
// out as text.

#include <cstddef>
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
int DecimalExponent(bool negativeExponent, std::string_view exponentDigits,
                    std::size_t integerDigits, std::size_t fractionZeros);

// The value of intDigits.fracDigits x 10^E, rounded once to the nearest
// Extended (ties to even), for ASCII digit strings of any length, E as for
// DecimalExponent. A value beyond the Extended range gives infinity; one below
// half its least subnormal gives 0. On the hardware path this needs the x87
// state the core's entry points set (see ExtendedPrecisionScope).
//   ("70", "5", false, "")       -> 70.5
//   ("", "001", false, "3")      -> 1
//   ("1", "", false, "5000")     -> infinity
Extended DecimalToExtended(std::string_view intDigits, std::string_view fracDigits,
                           bool negativeExponent, std::string_view exponentDigits);

}  // namespace bmi
