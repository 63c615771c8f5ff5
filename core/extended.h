// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The one place that knows how wide the machine's floating point is.
//
// Every step of a calculation is computed at extended precision (a 64-bit
// significand) and rounded to double when it is stored; the next step starts
// from the stored double. g++ and clang on x86-64 give `long double` that
// width (the x87 format). Where `long double` is something else (plain double
// on MSVC and ARM32, IEEE quad on AArch64 Linux), the same code builds and
// computes every step in double instead, so results stay the same as on a
// machine without extended registers rather than becoming "more exact" than
// the rules allow.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace bmi {

inline constexpr bool kHasExtended = std::numeric_limits<long double>::digits == 64;

using Extended = std::conditional_t<kHasExtended, long double, double>;

static_assert(std::numeric_limits<Extended>::digits == 64 ||
                  (!kHasExtended && std::numeric_limits<Extended>::digits == 53),
              "calculations run with a 64-bit significand, or in plain double");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

// Integers with up to kExactDigits decimal digits, and the powers of ten up to
// 10^kExactPowerOfTen, are exact in Extended; one multiplication or division of
// the two is then the correctly rounded value of a decimal.
inline constexpr int kExactDigits = kHasExtended ? 19 : 15;
inline constexpr int kExactPowerOfTen = kHasExtended ? 27 : 22;

// The least magnitude that rounds to infinity when stored as a double: halfway
// between the largest double and 2^1024 (a tie, which rounds to the even side).
inline constexpr Extended kDoubleOverflow =
    kHasExtended ? 0x1.fffffffffffff8p+1023L : std::numeric_limits<double>::infinity();

// Decimal text to the nearest Extended, correctly rounded, in any C locale:
// the text is digits with an optional exponent, never a decimal point.
inline Extended StrToExtended(const char* text, char** end) {
  if constexpr (kHasExtended) {
    return std::strtold(text, end);
  } else {
    return std::strtod(text, end);
  }
}

// Past this many significant digits only whether the rest is all zeros can
// change how a decimal rounds to Extended: every point halfway between two
// Extended values (the subnormal ones and the overflow threshold included) is
// written with at most this many significant digits; (2^65 - 1) x 2^-16446
// has the most (for double, (2^54 - 1) x 2^-1075, with 768). A decimal cut to
// this many digits, with a digit 1 appended when the rest is not all zeros,
// lies between the same two halfway points as the whole, so it rounds alike.
inline constexpr std::size_t kDigitsToRound = kHasExtended ? 11'515 : 768;

}  // namespace bmi
