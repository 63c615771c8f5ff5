// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// ParseNumber: the accepted grammar, the values it reads, and every way a text
// is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "bmi.h"
#include "test_support.h"

namespace {

using bmi_test::RowName;
using bmi_test::SameDouble;
using Cause = bmi::CalculationError::Cause;

// U+066B ARABIC DECIMAL SEPARATOR and its UTF-8 bytes.
constexpr char32_t kArabic = U'\u066B';
// U+066B in UTF-8: 0xD9 0xAB. Kept apart from the digits because a hex escape takes every hex
// digit after it, so "\xAB5" would be one escape. The tables below read this string while they are
// initialized, so it must stay defined above them.
const std::string kArabicUtf8 = "\xD9\xAB";

// An aggregate with a base: the first initializer of a row goes to NamedRow, the rest to these
// members in order.
struct AcceptRow : bmi_test::NamedRow {
  std::string text;
  // One code point, whereas the text holds its UTF-8 bytes, so U+066B is one value here and two
  // chars in the text.
  char32_t separator;
  // The double expected after all rounding. For 1e-320 that is 0x7e8 = 2024 steps of 2^-1074, the
  // spacing of the subnormals.
  double value;
};

class ParseAccepts : public testing::TestWithParam<AcceptRow> {};

TEST_P(ParseAccepts, ReadsTheValue) {
  const AcceptRow& row = GetParam();
  EXPECT_PRED_FORMAT2(SameDouble, bmi::ParseNumber(row.text, row.separator), row.value);
}

// Several rows have parts that would overflow or underflow alone while the whole does not. In the
// long fraction the 1 stands at decimal place 5001, so e5001 brings it back to exactly 1; a 1 with
// 400 zeros is beyond double until e-400 cancels them. A zero stays 0 under an exponent too long
// for any integer type, and a nonzero value that is too small reads as 0 instead of failing.
const AcceptRow kAccepted[] = {
    {"plain integer", "70", '.', 70},
    {"spaces around", "  70   ", '.', 70},
    {"plus sign", "+70", '.', 70},
    {"minus sign after spaces", "  -80", '.', -80},
    {"point under a point locale", "70.5", '.', 70.5},
    {"comma under a comma locale", "70,5", ',', 70.5},
    {"Arabic separator", "70" + kArabicUtf8 + "5", kArabic, 70.5},
    {"separator without fraction digits", "5.", '.', 5},
    {"fraction without integer digits", "-.25", '.', -0.25},
    {"lone point reads 0", ".", '.', 0},
    {"lone Arabic separator reads 0", kArabicUtf8, kArabic, 0},
    {"lone comma between spaces", " , ", ',', 0},
    {"lone separator with an exponent", ".e5", '.', 0},
    {"exponent", "1e2", '.', 100},
    {"upper-case E and a negative exponent", "25E-1", '.', 2.5},
    {"exponent with a plus", "7e+1 ", '.', 70},
    {"E without digits means E0", "-.5E", '.', -0.5},
    {"E and plus without digits", "3e+", '.', 3},
    {"E and minus without digits", "3E- ", '.', 3},
    {"leading zeros", "0070.50", '.', 70.5},
    {"zero with a huge exponent", "0e99999999999999999999", '.', 0},
    {"exponent with many leading zeros", "1e000000000000000000000000002", '.', 100},
    {"long fraction shifted by a long exponent", "0." + std::string(5000, '0') + "1e5001", '.', 1},
    {"integer digits beyond the exponent", "1" + std::string(400, '0') + "e-400", '.', 1},
    {"50 digits of pi", "3.1415926535897932384626433832795028841971693993751", '.',
     0x1.921fb54442d18p+1},
    {"a subnormal", "1e-320", '.', 0x7e8p-1074},
    {"the least subnormal", "4.9406564584124654e-324", '.', 0x1p-1074},
    {"underflow to 0 is no failure", "1e-400", '.', 0},
    {"underflow with an enormous exponent", "1e-99999999999999999999", '.', 0},
    {"the largest double", "1.7976931348623157e308", '.', std::numeric_limits<double>::max()},
};
// Makes one test per row, named through RowName. Row names must stay distinct, since gtest aborts
// on duplicate test names within an instantiation.
INSTANTIATE_TEST_SUITE_P(Table, ParseAccepts, testing::ValuesIn(kAccepted), RowName{});

struct FailRow : bmi_test::NamedRow {
  std::string text;
  char32_t separator;
  // RejectedText covers both bad grammar and values beyond the extended range, about 1.19e4932;
  // OutOfRange means the value fits there but not in a double. So 1e4000 is OutOfRange and 1e5000
  // is RejectedText.
  Cause cause;
};

class ParseFails : public testing::TestWithParam<FailRow> {};

TEST_P(ParseFails, RaisesItsCause) {
  const FailRow& row = GetParam();
  // The call goes in as a lambda so that the exception is raised inside RaisesCause, which
  // compares its cause.
  EXPECT_TRUE(bmi_test::RaisesCause([&] { bmi::ParseNumber(row.text, row.separator); }, row.cause));
}

// Some literals are split on purpose. "\xD9" directly followed by 5 would read as one hex escape,
// and "\0" followed by 5 as the octal escape \05. The embedded NUL row also passes the length 3,
// without which the string would end at the NUL and become the valid text "1".
const FailRow kFails[] = {
    {"empty", "", '.', Cause::RejectedText},
    {"spaces only", "   ", '.', Cause::RejectedText},
    {"bare plus", "+", '.', Cause::RejectedText},
    {"bare minus between spaces", " - ", '.', Cause::RejectedText},
    {"exponent without a number", "E5", '.', Cause::RejectedText},
    {"sign and exponent without a number", "-e2", '.', Cause::RejectedText},
    {"comma under a point locale", "1,5", '.', Cause::RejectedText},
    {"point under a comma locale", "1.5", ',', Cause::RejectedText},
    {"point under the Arabic separator", "1.5", kArabic, Cause::RejectedText},
    {"Arabic separator under a point locale", "1" + kArabicUtf8 + "5", '.', Cause::RejectedText},
    {"first byte of the Arabic separator only", std::string("1\xD9") + "5", kArabic,
     Cause::RejectedText},
    {"grouping with a space", "1 000", '.', Cause::RejectedText},
    {"grouping with a comma", "1,000.5", '.', Cause::RejectedText},
    {"grouping with a point under a comma locale", "1.000,5", ',', Cause::RejectedText},
    {"second separator", "1.5.0", '.', Cause::RejectedText},
    {"two separators in a row", "1..5", '.', Cause::RejectedText},
    {"separator in the exponent", "1e2.5", '.', Cause::RejectedText},
    {"hexadecimal", "0x10", '.', Cause::RejectedText},
    {"hexadecimal float", "0x1p3", '.', Cause::RejectedText},
    {"inf", "inf", '.', Cause::RejectedText},
    {"signed infinity", "-Infinity", '.', Cause::RejectedText},
    {"nan", "nan", '.', Cause::RejectedText},
    {"tab before", "\t1", '.', Cause::RejectedText},
    {"tab after", "1\t", '.', Cause::RejectedText},
    {"line break after", "1\n", '.', Cause::RejectedText},
    {"no-break space after", "1\xC2\xA0", '.', Cause::RejectedText},
    {"unit after a space", "70 kg", '.', Cause::RejectedText},
    {"unit without a space", "70kg", '.', Cause::RejectedText},
    {"space inside the digits", "7 0", '.', Cause::RejectedText},
    {"space after the sign", "- 5", '.', Cause::RejectedText},
    {"space before the exponent", "1 e2", '.', Cause::RejectedText},
    {"space inside the exponent", "1e 2", '.', Cause::RejectedText},
    {"two signs", "+-1", '.', Cause::RejectedText},
    {"two exponent signs", "1e+-2", '.', Cause::RejectedText},
    {"two exponents", "1e2e3", '.', Cause::RejectedText},
    {"Arabic-Indic digit", "\xD9\xA3", '.', Cause::RejectedText},
    {"fullwidth digit", "\xEF\xBC\x91", '.', Cause::RejectedText},
    {"embedded NUL",
     std::string("1\0"
                 "5",
                 3),
     '.', Cause::RejectedText},
    {"beyond the extended range", "1e5000", '.', Cause::RejectedText},
    {"negative beyond the extended range", "-1e5000", '.', Cause::RejectedText},
    {"enormous exponent", "1e99999999999999999999", '.', Cause::RejectedText},
    {"just beyond the double range", "1.8e308", '.', Cause::OutOfRange},
    {"1e309", "1e309", '.', Cause::OutOfRange},
    {"negative beyond the double range", "-1e309", '.', Cause::OutOfRange},
    {"1e4000 within the extended range", "1e4000", '.', Cause::OutOfRange},
};
INSTANTIATE_TEST_SUITE_P(Table, ParseFails, testing::ValuesIn(kFails), RowName{});

struct SeparatorRow : bmi_test::NamedRow {
  char32_t separator;
};

class BadSeparator : public testing::TestWithParam<SeparatorRow> {};

// A separator that would make the grammar ambiguous, or is no character, is a
// programming error rather than a bad text.
TEST_P(BadSeparator, IsInvalidArgumentEverywhere) {
  const char32_t separator = GetParam().separator;
  // "1" contains no separator and is valid by itself, so only the separator argument can cause the
  // exception.
  EXPECT_THROW(bmi::ParseNumber("1", separator), std::invalid_argument);
  bmi::Measurement m;
  // A valid Metric entry, again without a separator in either field.
  const std::string_view fields[] = {"70", "175"};
  EXPECT_THROW(bmi::ReadEntry(m, bmi::UnitSystem::Metric, fields, separator),
               std::invalid_argument);
  // The value is finite because NaN and the infinities raise a CalculationError of their own.
  EXPECT_THROW(bmi::FormatBmi(22.5, separator), std::invalid_argument);
}

// The digits are the two ends of 0-9, and 0xD800 and 0xDFFF the two ends of the surrogate range.
// Those are written as numbers because a character literal cannot name a surrogate; 0x110000 is
// one past the last code point, 0x10FFFF.
const SeparatorRow kBadSeparators[] = {
    {"NUL", U'\0'},
    {"space", U' '},
    {"digit 0", U'0'},
    {"digit 9", U'9'},
    {"plus", U'+'},
    {"minus", U'-'},
    {"lower-case e", U'e'},
    {"upper-case E", U'E'},
    {"lone high surrogate", char32_t{0xD800}},
    {"lone low surrogate", char32_t{0xDFFF}},
    {"beyond Unicode", char32_t{0x110000}},
};
INSTANTIATE_TEST_SUITE_P(Table, BadSeparator, testing::ValuesIn(kBadSeparators), RowName{});

struct LocalePointRow : bmi_test::NamedRow {
  // A string, not a character, since a locale may give none or several; only the first of several
  // is expected back.
  std::u32string decimalPoint;
  char32_t separator;
};

class SeparatorFromLocale : public testing::TestWithParam<LocalePointRow> {};

// Whatever a locale says its decimal point is, numbers get a separator they
// can use; one the grammar cannot take falls back to the point.
TEST_P(SeparatorFromLocale, IsUsable) {
  const LocalePointRow& row = GetParam();
  const char32_t separator = bmi::DecimalSeparatorFrom(row.decimalPoint);
  // Compared as integers, so a mismatch shows code point numbers.
  EXPECT_EQ(static_cast<std::uint32_t>(separator), static_cast<std::uint32_t>(row.separator));
  // Ties the result to the rule the core applies to separators, which the fallback must meet as
  // well.
  EXPECT_TRUE(bmi::IsUsableSeparator(separator));
}

// U+FFFD is a valid code point, but it is what decoders put in place of bytes they cannot decode,
// so it says nothing about the real decimal point and gives way to '.'.
const LocalePointRow kLocalePoints[] = {
    {"point", U".", U'.'},
    {"comma", U",", U','},
    {"Arabic separator", U"\u066B", kArabic},
    {"first of two characters", U",.", U','},
    {"empty falls back to the point", U"", U'.'},
    {"space falls back to the point", U" ", U'.'},
    {"digit falls back to the point", U"5", U'.'},
    {"minus falls back to the point", U"-", U'.'},
    {"undecodable U+FFFD falls back to the point", U"\uFFFD", U'.'},
};
INSTANTIATE_TEST_SUITE_P(Table, SeparatorFromLocale, testing::ValuesIn(kLocalePoints), RowName{});

}  // namespace
