// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// ReadEntry followed by EvaluateMeasurement, as the calculate command runs
// them: the worked entries, the verdict bands, and what stays stored after
// each kind of failure.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"
#include "test_support.h"

namespace {

using bmi::Measurement;
using bmi::UnitSystem;
using bmi::Verdict;
using bmi_test::RowName;
using bmi_test::SameDouble;
using Cause = bmi::CalculationError::Cause;

const Verdict kUnderweight{"You are underweight !!!", bmi::clRed};
const Verdict kIdeal{"Your weight is ideal.", bmi::clLime};
const Verdict kNormal{"Your weight is normal.", bmi::clGreen};
const Verdict kOverweight{"You are overweight.", bmi::clOlive};
const Verdict kObesity{"You suffer from obesity !!!", bmi::clRed};

// The first selector index without a row of kUnitSystems.
constexpr int kPastTheRows = static_cast<int>(std::size(bmi::kUnitSystems));

// The views point into the strings of fields, which outlive the call to ReadEntry, so nothing is
// copied. What ReadEntry throws passes straight through, and the failure tests rely on that.
void Read(Measurement& m, UnitSystem system, const std::vector<std::string>& fields,
          char32_t separator) {
  const std::vector<std::string_view> views(fields.begin(), fields.end());
  bmi::ReadEntry(m, system, views, separator);
}

// One entry as typed and what must come of it. The text and the verdict are checked for every row;
// the three optional numbers let a row pin down exact stored values only where they matter. They
// come last, so a row can simply leave them out, or write std::nullopt to skip one and reach the
// next.
struct EntryRow : bmi_test::NamedRow {
  UnitSystem system;
  std::vector<std::string> fields;
  // A code point rather than a char, because the Arabic separator U+066B takes two bytes in UTF-8.
  // It is compared with text that holds those bytes, as in "70\xD9\xAB" "5".
  char32_t separator;
  std::string text;
  Verdict verdict;
  std::optional<double> bmi = std::nullopt;  // checked exactly when given
  std::optional<double> heightCm = std::nullopt;
  std::optional<double> weightKg = std::nullopt;
};

class Entry : public testing::TestWithParam<EntryRow> {};

// Runs both halves on one Measurement. The same separator is used for reading and for writing, so
// 70,5 kg at 175 cm comes back as "23,02" and not "23.02".
TEST_P(Entry, ReadsAndEvaluates) {
  const EntryRow& row = GetParam();
  Measurement m;
  Read(m, row.system, row.fields, row.separator);
  const bmi::Evaluation evaluation = bmi::EvaluateMeasurement(m, row.separator);
  EXPECT_EQ(evaluation.text, row.text);
  // The message is needed besides the colour: underweight and obesity are both clRed, so a mix-up
  // of those two would pass on colour alone.
  EXPECT_EQ(evaluation.verdict.message, row.verdict.message);
  EXPECT_EQ(evaluation.verdict.colour, row.verdict.colour);
  if (row.bmi) {
    EXPECT_PRED_FORMAT2(SameDouble, m.Bmi, *row.bmi);
  }
  // The height is stored in centimetres whatever the unit system: 5 ft 9 in is 5 x 12 + 9 = 69 in,
  // and 69 x 2.54 = 175.26. An empty inches field counts as 0, so 6 ft gives 72 x 2.54 = 182.88.
  if (row.heightCm) {
    EXPECT_PRED_FORMAT2(SameDouble, m.HeightCm, *row.heightCm);
  }
  // Pounds are stored as kilograms: 180 lb becomes 180 x 0.45359237 = 81.6466266.
  if (row.weightKg) {
    EXPECT_PRED_FORMAT2(SameDouble, m.WeightKg, *row.weightKg);
  }
}

// 154 lb: the extended product rounds to the double nearest 69.85322498; plain
// double arithmetic would give the next one up, 0x1.1769b3cf24ebdp+6.
constexpr double k154Pounds = 69.85322498;

// clang-format off
const EntryRow kEntries[] = {
    {"70 kg 175 cm", UnitSystem::Metric, {"70", "175"}, '.', "22.86", kIdeal, 0x1.6db6db6db6db7p+4},
    {"76 kg 200 cm is 19 underweight", UnitSystem::Metric, {"76", "200"}, '.', "19.00",
     kUnderweight, 19},
    {"100 kg 200 cm is 25 ideal", UnitSystem::Metric, {"100", "200"}, '.', "25.00", kIdeal, 25},
    {"112 kg 200 cm is 28 normal", UnitSystem::Metric, {"112", "200"}, '.', "28.00", kNormal, 28},
    {"120 kg 200 cm is 30 overweight", UnitSystem::Metric, {"120", "200"}, '.', "30.00",
     kOverweight, 30},
    {"124 kg 200 cm is 31 obesity", UnitSystem::Metric, {"124", "200"}, '.', "31.00", kObesity, 31},
    {"96.5 kg 200 cm ties away", UnitSystem::Metric, {"96.5", "200"}, '.', "24.13", kIdeal, 24.125},
    {"0 kg 180 cm", UnitSystem::Metric, {"0", "180"}, '.', "0.00", kUnderweight, 0},
    {"-80 kg 200 cm", UnitSystem::Metric, {"-80", "200"}, '.', "-20.00", kUnderweight, -20},
    {"negative height squared like a positive one", UnitSystem::Metric, {"70", "-175"}, '.',
     "22.86", kIdeal, 0x1.6db6db6db6db7p+4},
    {"spaces and an exponent", UnitSystem::Metric, {" 70 ", "1.75e2"}, '.', "22.86", kIdeal},
    {"lone separator as weight", UnitSystem::Metric, {".", "175"}, '.', "0.00", kUnderweight, 0},
    {"comma under a comma locale", UnitSystem::Metric, {"70,5", "175"}, ',', "23,02", kIdeal,
     0x1.705397829cbc1p+4},
    {"Arabic separator in and out", UnitSystem::Metric, {"70\xD9\xAB" "5", "175"}, U'\u066B',
     "23\xD9\xAB" "02", kIdeal},
    {"selector index past the rows reads Metric", static_cast<UnitSystem>(kPastTheRows),
     {"70", "175"}, '.', "22.86", kIdeal},
    {"selector index -1 reads Metric", static_cast<UnitSystem>(-1), {"70", "175"}, '.', "22.86",
     kIdeal},
    // A square too small for a normal double is no failure, nor is a Bmi.
    {"subnormal square", UnitSystem::Metric, {"1e-300", "1e-158"}, '.', "1.0000111E+20", kObesity,
     0x1.5af2d4ad97fd9p+66},
    {"subnormal Bmi", UnitSystem::Metric, {"1e-300", "1e10"}, '.', "0.00", kUnderweight,
     0x134d761p-1074},
    {"154 lb 5 ft 9 in", UnitSystem::Standard, {"154", "5", "9"}, '.', "22.74", kIdeal,
     std::nullopt, 175.26, k154Pounds},
    {"180 lb 6 ft inches empty", UnitSystem::Standard, {"180", "6", ""}, '.', "24.41", kIdeal,
     std::nullopt, 182.88, 81.6466266},
    {"pounds empty 6 ft", UnitSystem::Standard, {"", "6", ""}, '.', "0.00", kUnderweight,
     0, 182.88, 0},
    {"feet empty 69 in", UnitSystem::Standard, {"154", "", "69"}, '.', "22.74", kIdeal,
     std::nullopt, 175.26},
    {"fractional feet", UnitSystem::Standard, {"154", "5,75", ""}, ',', "22,74", kIdeal,
     std::nullopt, 175.26},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, Entry, testing::ValuesIn(kEntries), RowName{});

// Index 0 and 1 are the two real rows; anything else must fall back to Metric instead of reading
// outside kUnitSystems.
TEST(UnitSystemAt, AnIndexWithoutARowIsMetric) {
  EXPECT_EQ(bmi::UnitSystemAt(0), UnitSystem::Metric);
  EXPECT_EQ(bmi::UnitSystemAt(1), UnitSystem::Standard);
  // The first index past the end and -1 catch a bound that is off by one. The two extremes of int
  // catch a check that looks at one side only, or arithmetic on the index that overflows.
  for (const int index :
       {kPastTheRows, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    EXPECT_EQ(bmi::UnitSystemAt(index), UnitSystem::Metric) << "index " << index;
}

struct VerdictRow : bmi_test::NamedRow {
  double bmi;
  Verdict verdict;
};

class VerdictBands : public testing::TestWithParam<VerdictRow> {};

// The conditions of neighbouring bands overlap, so the order of the rows decides: at 19.5 both row
// 1 and row 2 hold, and the later one gives the ideal verdict. A search that stopped at the first
// match would report underweight there.
TEST_P(VerdictBands, LastRowThatHoldsWins) {
  const VerdictRow& row = GetParam();
  const Verdict verdict = bmi::VerdictFor(row.bmi);
  // The value is printed as a hexfloat because a bound and the double just above it look the same
  // in a short decimal.
  EXPECT_EQ(verdict.message, row.verdict.message) << "for " << bmi_test::Hexfloat(row.bmi);
  EXPECT_EQ(verdict.colour, row.verdict.colour) << "for " << bmi_test::Hexfloat(row.bmi);
}

// The smallest step up from x. All the bounds tested with it lie between 16 and 32, where
// neighbouring doubles are 2^-48 apart, so no wider gap in a band can hide.
double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

// Each of the bounds 19, 25, 28 and 30 appears twice: the bound itself belongs to the lower band
// and the next double to the upper one. Changing a > to a >= in the table of bands would break one
// row of such a pair.
const VerdictRow kVerdicts[] = {
    {"lowest double", std::numeric_limits<double>::lowest(), kUnderweight},
    {"negative", -20, kUnderweight},
    {"zero", 0, kUnderweight},
    {"19 belongs below", 19, kUnderweight},
    {"just above 19", Above(19), kIdeal},
    {"19.5 where rows 1 and 2 both hold", 19.5, kIdeal},
    {"20", 20, kIdeal},
    {"25 belongs below", 25, kIdeal},
    {"just above 25", Above(25), kNormal},
    {"25.5 where rows 2 and 3 both hold", 25.5, kNormal},
    {"28 belongs below", 28, kNormal},
    {"just above 28", Above(28), kOverweight},
    {"28.5 where rows 3 and 4 both hold", 28.5, kOverweight},
    {"30 belongs below", 30, kOverweight},
    {"just above 30", Above(30), kObesity},
    {"30.5 where rows 4 and 5 both hold", 30.5, kObesity},
    {"31", 31, kObesity},
    {"largest double", std::numeric_limits<double>::max(), kObesity},
    {"NaN falls in the first row only", std::nan(""), kUnderweight},
};
INSTANTIATE_TEST_SUITE_P(Table, VerdictBands, testing::ValuesIn(kVerdicts), RowName{});

// What each value of the Measurement holds after a failed attempt: a number,
// or kKept for the value it had before.
using After = std::optional<double>;
// An empty optional and not a number, because 0 is a result that some rows really expect.
constexpr std::nullopt_t kKept = std::nullopt;

// The expected values stand in the order in which a Measurement is brace-initialised further down:
// centimetres, kilograms, metres, square, Bmi. Keep the two in step when adding a row.
struct FailureRow : bmi_test::NamedRow {
  UnitSystem system;
  std::vector<std::string> fields;
  Cause cause;
  After heightCm, weightKg, heightM, heightMSquared, bmi;
};

// Starts from a completed calculation, so that every kept value is visible.
class Failure : public testing::TestWithParam<FailureRow> {
 protected:
  // 70 kg and 175 cm leave 1.75 in HeightM, 3.0625 in HeightMSquared and about 22.86 in Bmi, so
  // none of the five values is 0 when the failing attempt starts.
  void SetUp() override {
    Read(m_, UnitSystem::Metric, {"70", "175"}, '.');
    bmi::EvaluateMeasurement(m_, '.');
    // The copy has to come after the evaluation; taken earlier, it would lack the values that
    // EvaluateMeasurement stores, and every kKept for them would compare with the wrong number.
    before_ = m_;
  }
  Measurement m_;
  Measurement before_;
};

TEST_P(Failure, KeepsWhatItShould) {
  const FailureRow& row = GetParam();
  // Reading and evaluating share one callable because a row may fail in either. If Read throws,
  // the evaluation never starts, which is why the reading rows expect all five values kept.
  // EXPECT_TRUE lets the test go on to the stored values even when the cause is wrong.
  EXPECT_TRUE(bmi_test::RaisesCause(
      [&] {
        Read(m_, row.system, row.fields, '.');
        bmi::EvaluateMeasurement(m_, '.');
      },
      row.cause));
  // value_or picks the row's number if there is one and otherwise the value from before the
  // attempt.
  EXPECT_PRED_FORMAT2(SameDouble, m_.HeightCm, row.heightCm.value_or(before_.HeightCm));
  EXPECT_PRED_FORMAT2(SameDouble, m_.WeightKg, row.weightKg.value_or(before_.WeightKg));
  EXPECT_PRED_FORMAT2(SameDouble, m_.HeightM, row.heightM.value_or(before_.HeightM));
  // With a height of 1e300 cm, HeightM already holds about 1e298 when its square, near 1e596, goes
  // out of range. The new HeightM therefore stays while HeightMSquared is still 3.0625.
  EXPECT_PRED_FORMAT2(SameDouble, m_.HeightMSquared,
                      row.heightMSquared.value_or(before_.HeightMSquared));
  // Every row has kKept here: a failed attempt leaves the last good Bmi in place, also when the
  // division itself is what fails.
  EXPECT_PRED_FORMAT2(SameDouble, m_.Bmi, row.bmi.value_or(before_.Bmi));
}

// clang-format off
const FailureRow kFailures[] = {
    // Reading fails: nothing is stored.
    {"rejected weight", UnitSystem::Metric, {"70kg", "180"}, Cause::RejectedText,
     kKept, kKept, kKept, kKept, kKept},
    {"rejected height after a valid weight", UnitSystem::Metric, {"80", "1,8e2"},
     Cause::RejectedText, kKept, kKept, kKept, kKept, kKept},
    {"empty kilogram field", UnitSystem::Metric, {"", "180"}, Cause::RejectedText,
     kKept, kKept, kKept, kKept, kKept},
    {"weight beyond the double range", UnitSystem::Metric, {"1e309", "180"}, Cause::OutOfRange,
     kKept, kKept, kKept, kKept, kKept},
    {"height beyond the double range", UnitSystem::Metric, {"80", "-1e309"}, Cause::OutOfRange,
     kKept, kKept, kKept, kKept, kKept},
    {"inches of one space", UnitSystem::Standard, {"150", "6", " "}, Cause::RejectedText,
     kKept, kKept, kKept, kKept, kKept},
    {"rejected pounds", UnitSystem::Standard, {"150 lb", "6", ""}, Cause::RejectedText,
     kKept, kKept, kKept, kKept, kKept},
    {"feet times 12 beyond the double range", UnitSystem::Standard, {"150", "1e308", ""},
     Cause::OutOfRange, kKept, kKept, kKept, kKept, kKept},
    {"feet and inches beyond the double range", UnitSystem::Standard, {"150", "1e307", "1.7e308"},
     Cause::OutOfRange, kKept, kKept, kKept, kKept, kKept},
    {"inches times 2.54 beyond the double range", UnitSystem::Standard, {"150", "", "1e308"},
     Cause::OutOfRange, kKept, kKept, kKept, kKept, kKept},
    // Evaluation fails: the new entry stays, and so do the steps before the failing one.
    {"zero height", UnitSystem::Metric, {"70", "0"}, Cause::DivisionByZero, 0, 70, 0, 0, kKept},
    {"0 over 0", UnitSystem::Metric, {"0", "0"}, Cause::DivisionByZero, 0, 0, 0, 0, kKept},
    {"all standard fields empty", UnitSystem::Standard, {"", "", ""}, Cause::DivisionByZero,
     0, 0, 0, 0, kKept},
    {"square underflows to 0", UnitSystem::Metric, {"70", "1e-170"}, Cause::DivisionByZero,
     0x1.3529ba7d19eafp-565, 70, 0x1.8bba884e35a7ap-572, 0, kKept},
    {"square beyond the double range", UnitSystem::Metric, {"70", "1e300"}, Cause::OutOfRange,
     0x1.7e43c8800759cp+996, 70, 0x1.e94c85c298c4dp+989, kKept, kKept},
    {"Bmi beyond the double range", UnitSystem::Metric, {"1e300", "1e-100"}, Cause::OutOfRange,
     0x1.bff2ee48e0530p-333, 1e300, 0x1.1eaff4a98553dp-339, 0x1.410d9f9b2f7f2p-678, kKept},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, Failure, testing::ValuesIn(kFailures), RowName{});

// Reading never yields a NaN: in an evaluation, NotANumber needs one stored by
// hand.
TEST(EvaluateStoredNaN, FailsAtTheStepThatMeetsIt) {
  const double nan = std::nan("");
  // HeightM, HeightMSquared and Bmi start at 1, 2 and 3, values that no step would produce from
  // this entry, so a value that was overwritten shows up at once.
  Measurement heightNaN{nan, 70, 1, 2, 3};
  EXPECT_TRUE(
      bmi_test::RaisesCause([&] { bmi::EvaluateMeasurement(heightNaN, '.'); }, Cause::NotANumber));
  // The conversion to metres is the first step to meet the NaN, and it must throw before it stores
  // anything.
  EXPECT_PRED_FORMAT2(SameDouble, heightNaN.HeightM, 1);

  Measurement weightNaN{200, nan, 1, 2, 3};
  EXPECT_TRUE(
      bmi_test::RaisesCause([&] { bmi::EvaluateMeasurement(weightNaN, '.'); }, Cause::NotANumber));
  // The height steps do not touch the weight, so they complete: 200 cm is 2 m and the square is 4.
  // The NaN is met only in the division, which leaves Bmi at 3.
  EXPECT_PRED_FORMAT2(SameDouble, weightNaN.HeightMSquared, 4);
  EXPECT_PRED_FORMAT2(SameDouble, weightNaN.Bmi, 3);
}

// One Measurement goes through both attempts. The first leaves a zero height and square behind,
// and the second must overwrite them rather than fail on them or mix them in.
TEST(EntryRules, ValidEntryAfterAFailedOneGivesANormalResult) {
  Measurement m;
  // Both statements form a single macro argument, since the commas of the braced list are inside
  // the parentheses of the call to Read. The entry itself is readable; the throw comes from
  // dividing by the zero square.
  EXPECT_THROW(Read(m, UnitSystem::Metric, {"70", "0"}, '.');
               bmi::EvaluateMeasurement(m, '.'), bmi::CalculationError);
  Read(m, UnitSystem::Standard, {"154", "5", "9"}, '.');
  const bmi::Evaluation evaluation = bmi::EvaluateMeasurement(m, '.');
  EXPECT_EQ(evaluation.text, "22.74");
  EXPECT_EQ(evaluation.verdict, kIdeal);
  EXPECT_PRED_FORMAT2(SameDouble, m.HeightCm, 175.26);
}

// A wrong count is a mistake of the calling code and not of the person typing, so it is reported
// as std::invalid_argument and not as a CalculationError with a cause.
TEST(EntryRules, WrongNumberOfFieldsIsInvalidArgument) {
  for (const bmi::Units& units : bmi::kUnitSystems) {
    // One field too few and one too many for each system: 1 and 3 for Metric, 2 and 4 for
    // Standard.
    for (const std::size_t count : {units.fields.size() - 1, units.fields.size() + 1}) {
      Measurement m;
      // Every field is "70", a valid number in any position, so only the count can be at fault.
      // The parentheses after the vector type matter: they ask for count copies of the text.
      EXPECT_THROW(Read(m, units.system, std::vector<std::string>(count, "70"), '.'),
                   std::invalid_argument)
          << units.selectorText << " with " << count << " fields";
      // A new Measurement has a weight of 0, so any weight stored before the count was checked
      // would show as 70.
      EXPECT_PRED_FORMAT2(SameDouble, m.WeightKg, 0);
    }
  }
}

}  // namespace
