// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// Cases where computing each step at extended precision and rounding it to
// double when stored gives another double than plain double arithmetic, than
// rounding the exact result once, or than staying at extended precision
// across steps. Each row names the shortcut it tells apart and what that
// shortcut gives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"
#include "test_support.h"

namespace {

using bmi::Measurement;
using bmi::UnitSystem;
using bmi_test::Hexfloat;
using bmi_test::RowName;
using bmi_test::SameDouble;

struct Shortcut {
  const char* what;
  double gives;
};

std::string Explain(double got, const Shortcut& shortcut) {
  return got == shortcut.gives
             ? std::string("which is what ") + shortcut.what + " gives"
             : std::string(shortcut.what) + " would give " + Hexfloat(shortcut.gives);
}

struct ParseRow : bmi_test::NamedRow {
  std::string text;
  double value;
  Shortcut shortcut;
};

class ExtendedParse : public testing::TestWithParam<ParseRow> {};

TEST_P(ExtendedParse, RoundsToExtendedThenToDouble) {
  const ParseRow& row = GetParam();
  const double got = bmi::ParseNumber(row.text, '.');
  EXPECT_PRED_FORMAT2(SameDouble, got, row.value) << Explain(got, row.shortcut);
}

// Each text lies within half an extended unit of a point halfway between two
// doubles: it rounds to that point, which then goes to the even double.
// clang-format off
const ParseRow kParseRows[] = {
    // 1 + 3 * 2^-53 = 1.00000000000000033306690738754696...
    {"just below a tie goes up to the even double", "1.0000000000000003330669",
     0x1.0000000000002p+0, {"rounding straight to double (strtod)", 0x1.0000000000001p+0}},
    // 1 + 2^-53 = 1.00000000000000011102230246251565404...
    {"just above a tie goes down to the even double", "1.00000000000000011102230246251566",
     0x1p+0, {"rounding straight to double (strtod)", 0x1.0000000000001p+0}},
    {"a far digit past an exact tie is lost",
     "1.00000000000000011102230246251565404236316680908203125000001",
     0x1p+0, {"rounding straight to double (strtod)", 0x1.0000000000001p+0}},
    // 1 + 2^-53 + 2^-64 lies halfway between the extended values 1 + 2^-53 (even,
    // itself a double tie that goes to 1) and 1 + 2^-53 + 2^-63; a digit 1 after
    // 20,000 zeros, far past the digits that are rounded, takes it up.
    {"a nonzero digit far past an extended tie",
     "1.0000000000000001110765125711399292640635394491255283355712890625" +
         std::string(20'000, '0') + "1",
     0x1.0000000000001p+0, {"dropping the digits past the cut", 0x1p+0}},
    // Short enough to be read with one extended division.
    {"19 digits near a tie", "70.94563824951179498",
     0x1.1bc85564adffep+6, {"rounding straight to double (strtod)", 0x1.1bc85564adffdp+6}},
    // 2^-1075 = 2.47032822920623272088...e-324, halfway between 0 and the least subnormal.
    {"just above half the least subnormal underflows to 0", "2.4703282292062327209e-324",
     0, {"rounding straight to double (strtod)", 0x1p-1074}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, ExtendedParse, testing::ValuesIn(kParseRows), RowName{});

// 2^1024 - 2^970 = 1.797693134862315807937...e308 is halfway between the largest
// double and 2^1024; the text below it rounds to it in extended, then to 2^1024.
TEST(ExtendedParseRange, JustBelowTheOverflowThresholdIsOutOfRange) {
  EXPECT_TRUE(bmi_test::RaisesCause([] { bmi::ParseNumber("1.7976931348623158079e308", '.'); },
                                    bmi::CalculationError::Cause::OutOfRange))
      << "rounding straight to double (strtod) gives the largest double";
}

// Which value of the Measurement a row checks.
using MeasurementValue = double Measurement::*;

struct StepRow : bmi_test::NamedRow {
  UnitSystem system;
  std::vector<std::string> fields;
  MeasurementValue field;
  double value;
  std::string text;
  Shortcut shortcut;
};

class ExtendedSteps : public testing::TestWithParam<StepRow> {};

TEST_P(ExtendedSteps, RoundEachStepFromTheStoredDouble) {
  const StepRow& row = GetParam();
  const std::vector<std::string_view> fields(row.fields.begin(), row.fields.end());
  Measurement m;
  bmi::ReadEntry(m, row.system, fields, '.');
  const bmi::Evaluation evaluation = bmi::EvaluateMeasurement(m, '.');
  const double got = m.*row.field;
  EXPECT_PRED_FORMAT2(SameDouble, got, row.value) << Explain(got, row.shortcut);
  EXPECT_EQ(evaluation.text, row.text);
}

// clang-format off
const StepRow kStepRows[] = {
    {"0.45359237 held at extended", UnitSystem::Standard, {"100.5", "5", "9"},
     &Measurement::WeightKg, 0x1.6cb0322a9f90dp+5, "14.84",
     {"plain double arithmetic", 0x1.6cb0322a9f90ep+5}},
    {"pounds product rounded twice", UnitSystem::Standard, {"199.1", "5", "9"},
     &Measurement::WeightKg, 0x1.693dafc826974p+6, "29.40",
     {"one rounding of the exact product", 0x1.693dafc826973p+6}},
    {"2.54 held at extended", UnitSystem::Standard, {"150", "5", "0.5"},
     &Measurement::HeightCm, 0x1.33570a3d70a3dp+7, "28.81",
     {"plain double arithmetic", 0x1.33570a3d70a3ep+7}},
    {"inches product rounded twice", UnitSystem::Standard, {"150", "5", "8.9"},
     &Measurement::HeightCm, 0x1.5e03126e978d6p+7, "22.22",
     {"one rounding of the exact product", 0x1.5e03126e978d5p+7}},
    {"square rounded twice", UnitSystem::Metric, {"70", "223.11"},
     &Measurement::HeightMSquared, 0x1.3e9464b12f8d6p+2, "14.06",
     {"plain double arithmetic", 0x1.3e9464b12f8d7p+2}},
    // 62.9 / 1.6^2 is exactly 24.5703125.
    {"Bmi starts from the stored square", UnitSystem::Metric, {"62.9", "160"},
     &Measurement::Bmi, 0x1.891fffffffffep+4, "24.57",
     {"staying at extended precision until Bmi", 0x1.892p+4}},
    // 53.8901635 / 1.51^2 is exactly 23.635 and 55.5546365 / 1.51^2 exactly 24.365:
    // which side of the decimal tie the stored Bmi falls on decides the text.
    {"23.63 where plain double shows 23.64", UnitSystem::Metric, {"53.8901635", "151"},
     &Measurement::Bmi, 0x1.7a28f5c28f5c2p+4, "23.63",
     {"plain double arithmetic", 0x1.7a28f5c28f5c3p+4}},
    {"24.37 where plain double shows 24.36", UnitSystem::Metric, {"55.5546365", "151"},
     &Measurement::Bmi, 0x1.85d70a3d70a3ep+4, "24.37",
     {"plain double arithmetic", 0x1.85d70a3d70a3dp+4}},
    // Exactly 28 is normal; the double just above it is overweight.
    {"28 where plain double is above it", UnitSystem::Metric, {"83.9717955328", "173.176"},
     &Measurement::Bmi, 28, "28.00", {"plain double arithmetic", 0x1.c000000000001p+4}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, ExtendedSteps, testing::ValuesIn(kStepRows), RowName{});

}  // namespace
