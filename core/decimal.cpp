// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "decimal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace bmi {
namespace {

// Holds an exponent far beyond any count a std::string_view can hold, plus or
// minus two such counts.
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 WideInt;
#else
using WideInt = std::int64_t;
static_assert(sizeof(std::size_t) <= 4,
              "DecimalExponent needs an integer type more than twice as wide as std::size_t");
#endif

constexpr auto kPowersOfTen = [] {
  std::array<Extended, kExactPowerOfTen + 1> powers{};
  Extended power = 1;
  for (Extended& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// DecimalToExtended past its exact fast path: digits from the first nonzero
// one, the value 0.(intDigits fracDigits) x 10^k. Past kDigitsToRound digits
// only whether the rest is all zeros matters; a digit 1 stands for a rest
// that is not.
Extended RoundLongDecimal(std::string_view intDigits, std::string_view fracDigits, int k) {
  const std::size_t count = intDigits.size() + fracDigits.size();
  const std::size_t kept = std::min(count, kDigitsToRound);
  const std::size_t keptInt = std::min(intDigits.size(), kept);
  std::string digits;
  digits.reserve(kept + 16);
  digits.append(intDigits.substr(0, keptInt)).append(fracDigits.substr(0, kept - keptInt));
  constexpr auto npos = std::string_view::npos;
  if (kept < count && (intDigits.find_first_not_of('0', keptInt) != npos ||
                       fracDigits.find_first_not_of('0', kept - keptInt) != npos)) {
    digits += '1';
  }
  const int exponent = k - static_cast<int>(digits.size());
  return RoundDecimal(std::move(digits), exponent);
}

}  // namespace

int DecimalExponent(bool negativeExponent, std::string_view exponentDigits,
                    std::size_t integerDigits, std::size_t fractionZeros) {
  // From 2^(bits of size_t + 16) on, the written exponent outweighs either
  // count by far more than the limit, and further digits only take it further.
  constexpr WideInt kFarBeyond = WideInt{1} << (std::numeric_limits<std::size_t>::digits + 16);
  WideInt exponent = 0;
  for (const char c : exponentDigits) {
    if (exponent >= kFarBeyond) break;
    exponent = exponent * 10 + (c - '0');
  }
  if (negativeExponent) exponent = -exponent;
  const WideInt k =
      exponent + static_cast<WideInt>(integerDigits) - static_cast<WideInt>(fractionZeros);
  return static_cast<int>(std::clamp<WideInt>(k, -kDecimalExponentLimit, kDecimalExponentLimit));
}

Extended DecimalToExtended(std::string_view intDigits, std::string_view fracDigits,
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
    // Both factors exact: one rounding, as the long way would give, without its cost.
    if (exponent >= -kExactPowerOfTen && exponent <= kExactPowerOfTen) {
      std::uint64_t mantissa = 0;
      for (const char c : intDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      for (const char c : fracDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      const Extended exact = ExactExtended(mantissa);
      return exponent < 0 ? exact / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                          : exact * kPowersOfTen[static_cast<std::size_t>(exponent)];
    }
  }

  return RoundLongDecimal(intDigits, fracDigits, k);
}

}  // namespace bmi
