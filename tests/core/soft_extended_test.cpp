// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// SoftExtended against the x87 unit, bit for bit, on a machine that has both:
// the arithmetic edge cases by name, every pair of a set of boundary
// operands, a few million random operands, and decimal texts against
// strtold. Skipped where long double is not the x87 format, or where the
// build takes the software path for the core (then the core's own tables
// run through it instead).
//
// A random run starts from a fixed seed; BMI_TEST_SEED=<number> in the
// environment starts it elsewhere. A mismatch names the seed and the
// operands in hexfloat and in bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "bmi.h"
#include "exact.h"
#include "test_support.h"

namespace {

using bmi::SoftExtended;
using bmi_test::BitsOf;
using bmi_test::ExtendedBits;
using bmi_test::Hexfloat;
using bmi_test::Mismatches;
using bmi_test::Random;
using bmi_test::RowName;

constexpr std::uint64_t kDefaultSeed = 0x5EED'0000'0000'0016;
constexpr int kRandomPairs = 1'500'000;  // two operands each, and one random double
constexpr int kRandomDecimals = 20'000;
constexpr int kNearTies = 3'000;

class SoftExtendedVsX87 : public testing::Test {
 protected:
  void SetUp() override {
    if (!bmi::kHardwareExtended) {
      GTEST_SKIP() << "no x87 unit to compare with in this build";
    }
  }

  // The unit's precision, rounding and masks, as the core sets them.
  bmi::ExtendedPrecisionScope precision_;
};

long double Hardware(SoftExtended x) {
  const ExtendedBits bits = BitsOf(x);
  long double value = 0;
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signExponent, 2);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

SoftExtended Soft(long double x) {
  const ExtendedBits bits = BitsOf(x);
  return SoftExtended::FromBits(bits.signExponent, bits.significand);
}

std::string Describe(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La ", x);
  std::ostringstream out;
  out << text << BitsOf(x);
  return out.str();
}

bool IsNaNBits(const ExtendedBits& bits) {
  return (bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
}

// The same bits, or NaN on both sides (payloads may differ).
bool Same(const ExtendedBits& soft, const ExtendedBits& hardware) {
  return soft == hardware || (IsNaNBits(soft) && IsNaNBits(hardware));
}

bool SameDoubles(double soft, double hardware) {
  return std::bit_cast<std::uint64_t>(soft) == std::bit_cast<std::uint64_t>(hardware) ||
         (soft != soft && hardware != hardware);
}

enum class Operation { Multiply, Divide, Add };
const char* Name(Operation op) {
  switch (op) {
    case Operation::Multiply: return "*";
    case Operation::Divide: return "/";
    case Operation::Add: return "+";
  }
  return "?";
}

// The unit's result; volatile, so that the compiler neither folds it at
// compile time nor keeps it in a wider register.
long double OnHardware(Operation op, long double a, long double b) {
  volatile long double x = a;
  volatile long double y = b;
  volatile long double result = 0;
  switch (op) {
    case Operation::Multiply: result = x * y; break;
    case Operation::Divide: result = x / y; break;
    case Operation::Add: result = x + y; break;
  }
  return result;
}

SoftExtended InSoftware(Operation op, SoftExtended a, SoftExtended b) {
  switch (op) {
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
    case Operation::Add: return a + b;
  }
  return SoftExtended::NaN();
}

double StoredOnHardware(long double x) {
  volatile long double wide = x;
  volatile double stored = static_cast<double>(wide);
  return stored;
}

template <typename T>
std::string Text(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Compares one operation on a and b, the double each result stores as, and
// how a and b compare; describes the first difference, or returns "".
std::string Difference(Operation op, long double a, long double b) {
  const long double want = OnHardware(op, a, b);
  const SoftExtended got = InSoftware(op, Soft(a), Soft(b));
  const double stored = static_cast<double>(got);
  const double wantStored = StoredOnHardware(want);
  const volatile long double x = a;
  const volatile long double y = b;
  const SoftExtended sa = Soft(a);
  const SoftExtended sb = Soft(b);
  std::string what;
  if (!Same(BitsOf(got), BitsOf(want))) {
    what = "software " + Text(BitsOf(got)) + ", x87 " + Describe(want);
  } else if (!SameDoubles(stored, wantStored)) {
    what = "stored as " + Hexfloat(stored) + ", x87 " + Hexfloat(wantStored);
  } else if ((sa < sb) != (x < y) || (sa == sb) != (x == y) || (sa > sb) != (x > y)) {
    what = "compare as " + Text(sa < sb) + Text(sa == sb) + Text(sa > sb) + ", x87 " + Text(x < y) +
           Text(x == y) + Text(x > y);
  } else {
    return "";
  }
  return Describe(a) + ' ' + Name(op) + ' ' + Describe(b) + ": " + what;
}

std::string FromDoubleDifference(double d) {
  volatile double narrow = d;
  const volatile long double wide = narrow;
  if (Same(BitsOf(SoftExtended{d}), BitsOf(wide))) return "";
  return "from double " + Hexfloat(d) + ": software " + Text(BitsOf(SoftExtended{d})) + ", x87 " +
         Describe(wide);
}

TEST_F(SoftExtendedVsX87, LimitsAreLongDoubles) {
  using Soft = std::numeric_limits<SoftExtended>;
  using Long = std::numeric_limits<long double>;
  EXPECT_EQ(Soft::digits, Long::digits);
  EXPECT_EQ(Soft::digits10, Long::digits10);
  EXPECT_EQ(Soft::max_digits10, Long::max_digits10);
  EXPECT_EQ(Soft::min_exponent, Long::min_exponent);
  EXPECT_EQ(Soft::min_exponent10, Long::min_exponent10);
  EXPECT_EQ(Soft::max_exponent, Long::max_exponent);
  EXPECT_EQ(Soft::max_exponent10, Long::max_exponent10);
  EXPECT_EQ(Soft::is_iec559, Long::is_iec559);
  EXPECT_EQ(BitsOf(Soft::min()), BitsOf(Long::min()));
  EXPECT_EQ(BitsOf(Soft::max()), BitsOf(Long::max()));
  EXPECT_EQ(BitsOf(Soft::lowest()), BitsOf(Long::lowest()));
  EXPECT_EQ(BitsOf(Soft::epsilon()), BitsOf(Long::epsilon()));
  EXPECT_EQ(BitsOf(Soft::denorm_min()), BitsOf(Long::denorm_min()));
  EXPECT_EQ(BitsOf(Soft::infinity()), BitsOf(Long::infinity()));
  EXPECT_EQ(BitsOf(Soft::quiet_NaN()), BitsOf(Long::quiet_NaN()));
}

// The core's constants, written as exact quotients, are the decimals they
// stand for, as the compiler reads them: the x87 path stores what it did.
TEST_F(SoftExtendedVsX87, ConstantsAreTheDecimals) {
  EXPECT_EQ(BitsOf(bmi::kKilogramsPerPound), BitsOf(0.45359237L));
  EXPECT_EQ(BitsOf(bmi::kCentimetresPerInch), BitsOf(2.54L));
  EXPECT_EQ(BitsOf(bmi::kInchesPerFoot), BitsOf(12.0L));
  EXPECT_EQ(BitsOf(bmi::kDoubleOverflow), BitsOf(0x1.fffffffffffff8p+1023L));
  // The same quotients in software.
  EXPECT_EQ(BitsOf(SoftExtended{45359237.0} / 100000000.0), BitsOf(0.45359237L));
  EXPECT_EQ(BitsOf(SoftExtended{254.0} / 100.0), BitsOf(2.54L));
}

struct EdgeRow : bmi_test::NamedRow {
  Operation op;
  long double a;
  long double b;
};

class SoftExtendedEdge : public testing::TestWithParam<EdgeRow> {
 protected:
  bmi::ExtendedPrecisionScope precision_;
};

TEST_P(SoftExtendedEdge, MatchesTheX87Unit) {
  if (!bmi::kHardwareExtended) GTEST_SKIP() << "no x87 unit to compare with in this build";
  const EdgeRow& row = GetParam();
  EXPECT_EQ(Difference(row.op, row.a, row.b), "");
}

constexpr long double kUlpAtOne = 0x1p-63L;  // the unit in the last place in [1, 2)
constexpr long double kLeastNormal = 0x1p-16382L;
constexpr long double kLeastSubnormal = 0x1p-16445L;
constexpr long double kLargest = LDBL_MAX;
constexpr long double kDoubleMax = DBL_MAX;

// clang-format off
const EdgeRow kEdges[] = {
    // Ties at the 64th bit: exactly halfway, to the even significand.
    {"product tie rounds down to even", Operation::Multiply, 1 + 3 * kUlpAtOne, 1.5L},
    {"product tie rounds up to even", Operation::Multiply, 1 + kUlpAtOne, 1.5L},
    {"sum tie rounds down to even", Operation::Add, 1.0L, kUlpAtOne / 2},
    {"sum tie rounds up to even", Operation::Add, 1 + kUlpAtOne, kUlpAtOne / 2},
    {"sum just above a tie", Operation::Add, 1.0L, kUlpAtOne / 2 + 0x1p-120L},
    {"difference just below a tie", Operation::Add, 2.0L, -(kUlpAtOne / 2 + 0x1p-120L)},
    {"sum carries into a new binade", Operation::Add, 2 - kUlpAtOne, kUlpAtOne / 2},
    {"difference loses its leading bits", Operation::Add, 1 + kUlpAtOne, -1.0L},
    {"difference of equals is +0", Operation::Add, -1.5L, 1.5L},
    {"sum of -0 and -0 is -0", Operation::Add, -0.0L, -0.0L},
    {"far smaller addend only rounds", Operation::Add, 1.0L, -0x1p-200L},
    {"quotient of neighbours", Operation::Divide, 1 + kUlpAtOne, 1 + 2 * kUlpAtOne},
    {"quotient one third", Operation::Divide, 1.0L, 3.0L},
    {"quotient with a largest significand", Operation::Divide, 2 - kUlpAtOne, 1 + kUlpAtOne},
    // Double rounding on store: an extended result halfway between two
    // doubles goes to the even one, one just above it goes up.
    {"store of a double tie goes to even", Operation::Add, 1.0L, 0x1p-53L},
    {"store just above a double tie goes up", Operation::Add, 1.0L, 0x1p-53L + kUlpAtOne},
    {"store of a double tie goes up to even", Operation::Add, 1.0L, 0x3p-53L},
    {"product a double tie", Operation::Multiply, 1 + 0x1p-53L, 1.0L},
    // Subnormal results, extended and double.
    {"product becomes subnormal", Operation::Multiply, 0x1.8p-8000L, 0x1.0000000000000002p-8400L},
    {"product rounds to the least subnormal", Operation::Multiply, kLeastSubnormal, 0.75L},
    {"half the least subnormal ties to 0", Operation::Multiply, kLeastSubnormal, 0.5L},
    {"largest subnormal rounds up to the least normal", Operation::Multiply,
     0x1.fffffffffffffffep-16383L, 1 + kUlpAtOne},
    // (1 + 2^-63)^2 x 2^-16384 = (2^63 + 2) x 2^-16447 + 2^-16510: just above a
    // tie between two subnormals, which only its last bit tells.
    {"subnormal product just above a tie by its last bit", Operation::Multiply,
     0x1.0000000000000002p-8192L, 0x1.0000000000000002p-8192L},
    {"quotient becomes subnormal", Operation::Divide, kLeastNormal, 3.0L},
    {"subnormal sum is exact", Operation::Add, kLeastSubnormal, 0x3p-16445L},
    {"subnormal operand", Operation::Divide, 0x1.2345p-16420L, 0x1.8p-10L},
    {"store as a subnormal double", Operation::Multiply, 0x1.123456789abcdefp-1030L, 1.0L},
    {"store of half the least double ties to 0", Operation::Multiply, 0x1p-1075L, 1.0L},
    {"store just above half the least double", Operation::Multiply, 0x1.0000000000000002p-1075L,
     1.0L},
    // The overflow thresholds of double and of extended.
    {"store at the double overflow threshold", Operation::Add, kDoubleMax, 0x1p+970L},
    {"store just below the double overflow threshold", Operation::Add, kDoubleMax,
     0x1p+970L - 0x1p+960L},
    {"product beyond the extended range", Operation::Multiply, kLargest, 1 + kUlpAtOne},
    {"sum ties past the largest value", Operation::Add, kLargest, 0x1p+16319L},
    {"sum just below that tie", Operation::Add, kLargest, 0x1p+16318L},
    {"quotient beyond the extended range", Operation::Divide, kLargest, 0.5L},
    {"quotient beyond the extended range from below", Operation::Divide, 0x1p+8000L, 0x1p-8400L},
    // Infinities, zeros and NaN.
    {"zero times infinity", Operation::Multiply, 0.0L, LDBL_MAX * 2},
    {"infinity minus infinity", Operation::Add, LDBL_MAX * 2, -(LDBL_MAX * 2)},
    {"zero over zero", Operation::Divide, -0.0L, 0.0L},
    {"one over minus zero", Operation::Divide, 1.0L, -0.0L},
    {"finite over infinity", Operation::Divide, -3.0L, LDBL_MAX * 2},
    {"NaN operand", Operation::Add, std::numeric_limits<long double>::quiet_NaN(), 1.0L},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedEdge, testing::ValuesIn(kEdges), RowName{});

// Values at every boundary of the format and of double, both signs.
std::vector<long double> BoundaryOperands() {
  // clang-format off
  const long double positive[] = {
      0.0L, 1.0L, 1 + kUlpAtOne, 2 - kUlpAtOne, 1.5L, 3.0L, 0.1L, 1.0L / 3, 100.0L, 12.0L,
      0x1.6a09e667f3bcc908p+0L, 0.45359237L, 2.54L,
      kLargest, kLeastNormal, kLeastSubnormal, 0x1.fffffffffffffffep-16383L, 0x3p-16445L,
      0x1.2345p-16420L, 0x1p+8192L, 0x1p-8192L, 0x1p+16383L, 0x1p-16383L,
      kDoubleMax, 0x1.fffffffffffff8p+1023L, 0x1.fffffffffffff7fep+1023L, DBL_MIN, DBL_TRUE_MIN,
      0x1p-1075L, 0x1.0000000000000002p-1075L,
      1 + 0x1p-53L, 1 + 0x3p-53L, 1 + 0x1p-53L + kUlpAtOne,
      LDBL_MAX * 2, std::numeric_limits<long double>::quiet_NaN(),
  };
  // clang-format on
  std::vector<long double> operands;
  for (const long double x : positive) {
    operands.push_back(x);
    operands.push_back(-x);
  }
  return operands;
}

TEST_F(SoftExtendedVsX87, EveryPairOfBoundaryOperands) {
  const std::vector<long double> operands = BoundaryOperands();
  Mismatches mismatches;
  long long compared = 0;
  for (const long double a : operands) {
    for (const long double b : operands) {
      for (const Operation op : {Operation::Multiply, Operation::Divide, Operation::Add}) {
        if (mismatches.Full()) return;
        ++compared;
        if (const std::string what = Difference(op, a, b); !what.empty()) {
          mismatches.Add("boundary operands", what);
        }
      }
    }
  }
  for (const double d :
       {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0x1.8p-1070, DBL_MAX,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 0.1}) {
    if (const std::string what = FromDoubleDifference(d); !what.empty()) {
      mismatches.Add("boundary doubles", what);
    }
  }
  std::cout << "compared " << compared << " operations on " << operands.size()
            << " boundary operands\n";
}

std::uint64_t Seed() {
  const char* text = std::getenv("BMI_TEST_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

std::string SeedText(std::uint64_t seed) {
  char text[40];
  std::snprintf(text, sizeof text, "seed 0x%016" PRIx64, seed);
  return text;
}

// A random operand, most near 1 (where the bits of two operands overlap and
// ties are common), the rest near the ends of the double and extended ranges
// or anywhere. Significands often end in a long run of zeros or ones, or are
// a power of two plus a small integer, so that results fall on and next to
// ties and only their last bits tell which side.
long double RandomOperand(Random& r) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  std::uint64_t significand = r.Bits() | kTop;
  switch (r.Below(4)) {
    case 0:
    case 1: {
      const std::uint64_t low = (std::uint64_t{1} << r.Below(63)) - 1;
      significand = r.OneIn(2) ? significand & ~low : significand | low;
      break;
    }
    case 2: significand = kTop | r.Bits() >> r.Between(40, 63); break;
    default: break;
  }
  int biased = 0;
  switch (r.Below(8)) {
    case 0:
    case 1:
    case 2: biased = 16383 + r.Between(-70, 70); break;
    case 3: biased = 16383 + (r.OneIn(2) ? 1024 : -1022) + r.Between(-70, 70); break;
    case 4: biased = 16383 - 1074 + r.Between(-70, 70); break;
    case 5: biased = r.Between(0, 70); break;
    case 6: biased = 32766 - r.Between(0, 70); break;
    default: biased = r.Between(0, 32766); break;
  }
  if (biased == 0) significand &= ~(std::uint64_t{1} << 63);  // a subnormal
  const auto sign = static_cast<std::uint16_t>(r.OneIn(2) ? 0x8000 : 0);
  return Hardware(SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), significand));
}

TEST_F(SoftExtendedVsX87, RandomOperands) {
  const std::uint64_t seed = Seed();
  Random r(seed);
  Mismatches mismatches;
  long long operands = 0;
  for (int n = 0; n < kRandomPairs && !mismatches.Full(); ++n) {
    const long double a = RandomOperand(r);
    const long double b = RandomOperand(r);
    const double d = std::bit_cast<double>(r.Bits());
    operands += 3;
    for (const Operation op : {Operation::Multiply, Operation::Divide, Operation::Add}) {
      if (const std::string what = Difference(op, a, b); !what.empty()) {
        mismatches.Add(SeedText(seed) + ", pair " + std::to_string(n), what);
      }
    }
    if (const std::string what = FromDoubleDifference(d); !what.empty()) {
      mismatches.Add(SeedText(seed) + ", pair " + std::to_string(n), what);
    }
  }
  std::cout << "compared " << operands << " random operands (" << SeedText(seed) << ")\n";
}

// The decimal digits of a binary value m x 2^e, and the weight of the last.
struct Decimal {
  std::string digits;
  int exponent10;
};
Decimal ExactDigits(const exact::BigUint& m, int e) {
  if (e >= 0) return {(m << e).ToDecimal(), 0};
  return {(m * exact::BigUint::Pow(5, static_cast<unsigned>(-e))).ToDecimal(), e};
}

std::string DecimalDifference(const Decimal& decimal) {
  const std::string text = decimal.digits + "e" + std::to_string(decimal.exponent10);
  const long double want = std::strtold(text.c_str(), nullptr);
  const SoftExtended got = SoftExtended::FromDecimal(decimal.digits, decimal.exponent10);
  if (Same(BitsOf(got), BitsOf(want))) return "";
  std::ostringstream out;
  out << '"'
      << (text.size() > 80 ? text.substr(0, 40) + "..." + text.substr(text.size() - 30) : text)
      << "\": software " << BitsOf(got) << ", strtold " << Describe(want);
  return out.str();
}

TEST_F(SoftExtendedVsX87, DecimalsReadAsStrtold) {
  const std::uint64_t seed = Seed();
  Random r(seed);
  Mismatches mismatches;
  // Any digits, half of them at any exponent where the value is neither
  // certainly beyond the range nor certainly 0, half nearer 1, where the
  // numbers are shorter and the conversion faster.
  for (int n = 0; n < kRandomDecimals && !mismatches.Full(); ++n) {
    const int count = r.OneIn(10) ? r.Between(20, 400) : r.Between(1, 30);
    const int reach = r.OneIn(2) ? 4950 : 400;
    const Decimal decimal{r.Digits(count), r.Between(-reach - 10 - count, reach - 10 - count)};
    if (const std::string what = DecimalDifference(decimal); !what.empty()) {
      mismatches.Add(SeedText(seed), what);
    }
  }
  // Points halfway between two extended values, written exactly, cut short
  // (just below), and cut with the last digit raised (just above).
  for (int n = 0; n < kNearTies && !mismatches.Full(); ++n) {
    const std::uint64_t significand = r.Bits() | (std::uint64_t{1} << 63);
    // Few subnormal ones: each is 11,515 digits long, slow to write out.
    const bool subnormal = r.OneIn(100);
    const int e = subnormal ? -16446 : r.OneIn(2) ? r.Between(-128, 64) : r.Between(-2000, 2000);
    const exact::BigUint halfway = subnormal ? (exact::BigUint{significand >> 1} << 1) + 1
                                             : (exact::BigUint{significand} << 1) + 1;
    Decimal decimal = ExactDigits(halfway, e);
    switch (r.Below(3)) {
      case 0: break;
      case 1:
      case 2: {
        const std::size_t kept = std::min<std::size_t>(decimal.digits.size() - 1,
                                                       static_cast<std::size_t>(r.Between(20, 60)));
        decimal.exponent10 += static_cast<int>(decimal.digits.size() - kept);
        decimal.digits.resize(kept);
        if (decimal.digits.back() != '9' && r.OneIn(2)) ++decimal.digits.back();
        break;
      }
    }
    if (const std::string what = DecimalDifference(decimal); !what.empty()) {
      mismatches.Add(SeedText(seed), what);
    }
  }
}

}  // namespace
