// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// FormatBmi: two decimals, ties away from zero on the 18-digit decimal value,
// at most eight significant digits, scientific form beyond eight integer digits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bmi.h"
#include "test_support.h"

namespace {

using bmi_test::RowName;
using Cause = bmi::CalculationError::Cause;

struct FormatRow : bmi_test::NamedRow {
  double value;
  char32_t separator;
  std::string text;
};

class FormatBmiText : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatBmiText, Is) {
  const FormatRow& row = GetParam();
  EXPECT_EQ(bmi::FormatBmi(row.value, row.separator), row.text)
      << "for " << bmi_test::Hexfloat(row.value);
}

const FormatRow kFormats[] = {
    {"22.857 rounds up", 22.857142857142858, '.', "22.86"},
    {"whole number", 19, '.', "19.00"},
    {"one decimal", 0.5, '.', "0.50"},
    // Ties that are real in binary go away from zero.
    {"24.125 ties away", 24.125, '.', "24.13"},
    {"-24.125 ties away from zero", -24.125, '.', "-24.13"},
    {"0.125 ties away", 0.125, '.', "0.13"},
    {"0.375 ties away", 0.375, '.', "0.38"},
    // Looks like a tie, is stored as 1.00499999999999989...
    {"1.005 is below its tie", 1.005, '.', "1.00"},
    // Stored as -0.00500000000000000010...
    {"-0.005 is beyond its tie", -0.005, '.', "-0.01"},
    {"99.996 carries", 99.996, '.', "100.00"},
    {"0.999 carries into the units", 0.999, '.', "1.00"},
    {"-0.004 prints without a sign", -0.004, '.', "0.00"},
    {"negative zero prints without a sign", -0.0, '.', "0.00"},
    {"zero", 0, '.', "0.00"},
    {"least subnormal", 0x1p-1074, '.', "0.00"},
    {"negative subnormal prints without a sign", -0x1p-1074, '.', "0.00"},
    {"comma", 22.857142857142858, ',', "22,86"},
    {"Arabic separator", 22.857142857142858, U'\u066B', std::string("22\xD9\xAB") + "86"},
    // Past eight significant digits, digits print as 0.
    {"1234567.891 keeps eight digits", 1234567.891, ',', "1234567,90"},
    {"tie at the 8th significant digit", 1234567.25, '.', "1234567.30"},
    {"negative tie at the 8th significant digit", -1234567.25, '.', "-1234567.30"},
    {"12345678.5 rounds at the units", 12345678.5, '.', "12345679.00"},
    {"carry to eight integer digits stays fixed", 9999999.96, '.', "10000000.00"},
    {"99999999.4 stays fixed", 99999999.4, '.', "99999999.00"},
    // More than eight integer digits: scientific.
    {"99999999.5 carries into scientific", 99999999.5, '.', "1.0000000E+8"},
    {"100000000 is scientific", 1e8, '.', "1.0000000E+8"},
    {"123456789 is scientific", 123456789.0, '.', "1.2345679E+8"},
    {"scientific ties away", 123456785.0, '.', "1.2345679E+8"},
    {"negative scientific with a comma", -1.5e300, ',', "-1,5000000E+300"},
    {"largest double", std::numeric_limits<double>::max(), '.', "1.7976931E+308"},
    // Exactly 12345698499999999983616: its 18 digits are 123456985000000000,
    // which then ties away; rounding the exact value once would give ...98E+22.
    {"18 significant digits first", 0x1.4ea17df7b7ce7p+73, '.', "1.2345699E+22"},
};
INSTANTIATE_TEST_SUITE_P(Table, FormatBmiText, testing::ValuesIn(kFormats), RowName{});

struct FormatFailRow : bmi_test::NamedRow {
  double value;
  Cause cause;
};

class FormatBmiFails : public testing::TestWithParam<FormatFailRow> {};

TEST_P(FormatBmiFails, RaisesItsCause) {
  const FormatFailRow& row = GetParam();
  EXPECT_TRUE(bmi_test::RaisesCause([&] { bmi::FormatBmi(row.value, '.'); }, row.cause));
}

const FormatFailRow kFormatFails[] = {
    {"NaN", std::nan(""), Cause::NotANumber},
    {"infinity", std::numeric_limits<double>::infinity(), Cause::OutOfRange},
    {"negative infinity", -std::numeric_limits<double>::infinity(), Cause::OutOfRange},
};
INSTANTIATE_TEST_SUITE_P(Table, FormatBmiFails, testing::ValuesIn(kFormatFails), RowName{});

}  // namespace
