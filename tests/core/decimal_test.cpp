// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The arithmetic behind ParseNumber, with counts no test could write out as
// text: where the first significant digit of a decimal stands, and how a
// decimal longer than rounding needs is cut without changing how it rounds.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "decimal.h"
#include "exact.h"
#include "test_support.h"

namespace {

using bmi::kDecimalExponentLimit;
using bmi_test::RowName;

constexpr std::size_t kSizeMax = std::numeric_limits<std::size_t>::max();
// A count beyond int, and beyond 32 bits where std::size_t is wider, that a
// long exponent must cancel exactly: 10^12, or 4 x 10^9 for a 32-bit size_t.
constexpr std::size_t kLongCount = std::numeric_limits<std::size_t>::digits > 32
                                       ? static_cast<std::size_t>(1'000'000'000'000ULL)
                                       : std::size_t{4'000'000'000U};
const std::string kLongDigits = std::to_string(kLongCount);

// The digits of one past the largest count, 2^64 (or 2^32): 2^N - 1 ends in
// 1, 3, 5 or 7, so the one added carries into no other digit.
std::string OnePastSizeMax() {
  std::string digits = std::to_string(kSizeMax);
  ++digits.back();
  return digits;
}

struct ExponentRow : bmi_test::NamedRow {
  bool negativeExponent;
  std::string exponentDigits;
  std::size_t integerDigits;
  std::size_t fractionZeros;
  int k;
};

class DecimalExponent : public testing::TestWithParam<ExponentRow> {};

TEST_P(DecimalExponent, IsExactUpToTheLimit) {
  const ExponentRow& row = GetParam();
  EXPECT_EQ(bmi::DecimalExponent(row.negativeExponent, row.exponentDigits, row.integerDigits,
                                 row.fractionZeros),
            row.k);
}

// clang-format off
const ExponentRow kExponents[] = {
    {"123.45e2", false, "2", 3, 0, 5},
    {"0.00123", false, "", 0, 2, -2},
    {"7e-3", true, "3", 1, 0, -2},
    {"exponent with leading zeros", false, "000000000000000000000000001", 0, 0, 1},
    // "0." + 999,999,997 zeros + "1e1000000000000" is beyond every range, not 100.
    {"999999997 fraction zeros and e1000000000000", false, "1000000000000", 0, 999'999'997,
     kDecimalExponentLimit},
    // "1" + 1,000,000,002 zeros + "e-1000000000000" is 0, not 100.
    {"1000000002 integer zeros and e-1000000000000", true, "1000000000000", 1'000'000'003, 0,
     -kDecimalExponentLimit},
    {"fraction zeros cancel a long exponent", false, kLongDigits, 0, kLongCount, 0},
    {"integer digits cancel a long negative exponent", true, kLongDigits, kLongCount + 1, 0, 1},
    {"just inside the limit after a long cancellation", false, kLongDigits, 0,
     kLongCount - 9'999, 9'999},
    {"just past the limit after a long cancellation", true, kLongDigits, kLongCount - 10'001, 0,
     -kDecimalExponentLimit},
    // Sums beyond the width of std::size_t: an exponent of 2^64 (2^32 where
    // std::size_t has 32 bits) against the largest count.
    {"2^N against the largest fraction-zero count", false, OnePastSizeMax(), 0, kSizeMax, 1},
    {"-2^N against the largest integer count", true, OnePastSizeMax(), kSizeMax, 0, -1},
    {"largest count against a 30-digit exponent", false, "1" + std::string(30, '0'), 0, kSizeMax,
     kDecimalExponentLimit},
    {"largest count against a 5000-digit negative exponent", true, std::string(5000, '9'),
     kSizeMax, 0, -kDecimalExponentLimit},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, DecimalExponent, testing::ValuesIn(kExponents), RowName{});

// Cutting a long decimal: (2^64 - 3) x 2^-16446 lies halfway between
// the subnormal Extended values (2^63 - 2) x 2^-16445 (even) and
// (2^63 - 1) x 2^-16445, and has 11,515 significant digits, as many as any
// halfway point. Written exactly it ties to the even side; any nonzero digit
// after it, however far, takes it up. A cut one digit short, or one that ignored
// the rest, or one that always added a digit, gets one of the rows wrong.
struct CutRow : bmi_test::NamedRow {
  // Where the digits of the halfway point go, and what follows them.
  bool inIntegerPart;
  std::string integerTail;   // after the halfway digits when they are integer digits
  std::string fractionTail;  // after them (or after the separator) otherwise
  bool roundsUp;
};

class LongDecimalCut : public testing::TestWithParam<CutRow> {};

TEST_P(LongDecimalCut, RoundsAsTheWholeDecimal) {
  const CutRow& row = GetParam();
  const std::uint64_t significand = std::numeric_limits<std::uint64_t>::max() - 2;  // 2^64 - 3
  const exact::DecimalExpansion tie = exact::ExactDecimal({false, significand, -16446});
  ASSERT_EQ(tie.digits.size(), bmi::kDigitsToRound);

  std::string intDigits;
  std::string fracDigits;
  if (row.inIntegerPart) {
    intDigits = tie.digits + row.integerTail;
    fracDigits = row.fractionTail;
  } else {
    fracDigits = tie.digits + row.fractionTail;
  }
  // The first digit has weight 10^tie.exponent10.
  const long long exponent = row.inIntegerPart
                                 ? tie.exponent10 - static_cast<long long>(intDigits.size()) + 1
                                 : tie.exponent10 + 1;
  const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
  const bmi::Extended got =
      bmi::DecimalToExtended(intDigits, fracDigits, exponent < 0, exponentDigits);

  // Subnormal: biased exponent 0, the significand without its integer bit.
  const bmi_test::ExtendedBits below{0, (1ULL << 63) - 2};
  const bmi_test::ExtendedBits above{0, (1ULL << 63) - 1};
  EXPECT_EQ(bmi_test::BitsOf(got), row.roundsUp ? above : below);
}

const std::string kZeros(20'000, '0');

const CutRow kCuts[] = {
    {"exact tie goes to even", false, "", "", false},
    {"zeros after the tie change nothing", false, "", kZeros, false},
    {"a far nonzero fraction digit rounds up", false, "", kZeros + "1", true},
    {"integer digits: zeros after the tie change nothing", true, kZeros, kZeros, false},
    {"integer digits: a far nonzero integer digit rounds up", true, kZeros + "1", "", true},
    {"integer digits: a nonzero fraction digit past them rounds up", true, kZeros, kZeros + "1",
     true},
};
INSTANTIATE_TEST_SUITE_P(Table, LongDecimalCut, testing::ValuesIn(kCuts), RowName{});

}  // namespace
