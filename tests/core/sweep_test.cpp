// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// A random sweep against exact arithmetic: random texts through ParseNumber,
// random entries through ReadEntry and EvaluateMeasurement, and the display
// text of each result, every expected value worked out with exact rationals
// (exact.h) and the rounding rules applied by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"
#include "exact.h"
#include "test_support.h"

namespace {

using bmi_test::Hexfloat;
using bmi_test::Mismatches;
using bmi_test::Random;
using exact::Rational;

constexpr std::uint64_t kGeneratorStart = 0x9E37'79B9'7F4A'7C15;  // fixed start value
constexpr int kParseCases = 3000;
constexpr int kEntryCases = 3000;

// The significand of every extended step.
constexpr int kExtendedBits = 64;

struct Separator {
  char32_t code;
  std::string utf8;
};
const Separator kSeparators[] = {{U'.', "."}, {U',', ","}, {U'\u066B', "\xD9\xAB"}};

// The value every stored step holds: the exact result rounded to the extended
// width, then to double.
double Stored(const Rational& exactValue) {
  const exact::Binary wide = exact::RoundToBits(exactValue, kExtendedBits);
  return exact::RoundToBits(wide.ToRational(), 53).ToDouble();
}

Rational Exact(double value) { return Rational::FromDouble(value); }

bool Normal(const Rational& value) {
  if (value.IsZero()) return true;
  const int log2 = exact::Log2Floor(value);
  return log2 > -1000 && log2 < 1000;
}

// A text of the accepted form and the number it stands for.
struct NumberText {
  std::string text;
  Rational value;
};

struct Shape {
  int maxIntDigits;
  int maxFracDigits;
  int maxExponent;  // 0: no exponent part
  bool negative;    // a minus sign may appear
};

NumberText RandomNumber(Random& r, const Separator& separator, const Shape& shape) {
  for (;;) {
    NumberText number;
    std::string& text = number.text;
    text.append(static_cast<std::size_t>(r.Below(3)), ' ');
    const bool negative = shape.negative && r.OneIn(3);
    if (negative) {
      text += '-';
    } else if (r.OneIn(6)) {
      text += '+';
    }
    std::string intDigits = r.Digits(r.Between(0, shape.maxIntDigits));
    const bool hasSeparator = shape.maxFracDigits > 0 && !r.OneIn(3);
    const std::string fracDigits = hasSeparator ? r.Digits(r.Between(0, shape.maxFracDigits)) : "";
    if (intDigits.empty() && !hasSeparator) intDigits = r.Digits(1);
    text += intDigits;
    if (hasSeparator) text += separator.utf8 + fracDigits;
    int exponent = 0;
    if (shape.maxExponent > 0 && r.OneIn(2)) {
      exponent = r.Between(-shape.maxExponent, shape.maxExponent);
      text += r.OneIn(2) ? 'e' : 'E';
      if (exponent < 0) {
        text += '-';
      } else if (r.OneIn(2)) {
        text += '+';
      }
      if (exponent != 0 || r.OneIn(2)) {  // "E" alone means E0
        if (r.OneIn(4)) text += '0';
        text += std::to_string(std::abs(exponent));
      }
    }
    text.append(static_cast<std::size_t>(r.Below(3)), ' ');
    number.value = Rational::FromDecimal(negative, intDigits + fracDigits,
                                         exponent - static_cast<int>(fracDigits.size()));
    if (!number.value.IsZero() && Normal(number.value)) return number;
  }
}

// Adds one unit of the last digit (the first digit has weight 10^exponent10);
// a carry out of the first digit makes a new first digit.
void RaiseLastDigit(std::string& digits, int& exponent10) {
  std::size_t k = digits.size();
  while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
  if (k == 0) {
    digits.insert(digits.begin(), '1');
    ++exponent10;
  } else {
    ++digits[k - 1];
  }
}

// A text close to, or exactly at, the point halfway between two neighbouring
// doubles: where rounding to extended first matters.
NumberText NearTie(Random& r, const Separator& separator) {
  const std::uint64_t significand = (r.Bits() >> 11) | (std::uint64_t{1} << 52);
  // Half of them near 1, where a short text is read with one extended step.
  const int exponent2 = r.OneIn(2) ? r.Between(-60, 60) : r.Between(-1000, 1000);
  const exact::Binary tie{false, 2 * significand + 1, exponent2 - 53};
  const exact::DecimalExpansion expansion = exact::ExactDecimal(tie);
  std::string digits = expansion.digits;
  int exponent10 = expansion.exponent10;
  switch (r.Below(3)) {
    case 0:  // exactly the tie
      break;
    case 1:  // truncated: just below
      digits.resize(std::min(digits.size(), static_cast<std::size_t>(r.Between(16, 30))));
      break;
    default:  // truncated and the last digit raised: just above
      digits.resize(std::min(digits.size(), static_cast<std::size_t>(r.Between(16, 30))));
      RaiseLastDigit(digits, exponent10);
  }
  NumberText number;
  number.text =
      digits.substr(0, 1) + separator.utf8 + digits.substr(1) + "e" + std::to_string(exponent10);
  number.value =
      Rational::FromDecimal(false, digits, exponent10 - static_cast<int>(digits.size()) + 1);
  return number;
}

// Rounds the digits (the first of weight 10^exponent10) so that none of weight
// below 10^lowest remains; a first dropped digit of 5 or more rounds the
// magnitude up. Empty digits stand for zero.
void RoundDecimal(std::string& digits, int& exponent10, int lowest) {
  const int keep = exponent10 - lowest + 1;
  if (keep >= static_cast<int>(digits.size())) return;
  if (keep < 0) {
    digits.clear();
    return;
  }
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) RaiseLastDigit(digits, exponent10);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// The display text worked out on the exact decimal expansion.
std::string ExpectedText(double value, const std::string& separator) {
  const exact::DecimalExpansion expansion = exact::ExactDecimal(value);
  std::string digits = expansion.digits;
  int exponent10 = expansion.exponent10;
  RoundDecimal(digits, exponent10, exponent10 - 17);  // 18 significant digits

  std::string fixed = digits;
  int fixedExponent = exponent10;
  RoundDecimal(fixed, fixedExponent, std::max(-2, exponent10 - 7));
  const std::string sign = expansion.negative ? "-" : "";
  auto digitOfWeight = [](const std::string& d, int exponent, int weight) {
    const int index = exponent - weight;
    return index >= 0 && index < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(index)]
                                                            : '0';
  };
  if (fixed.empty()) return "0" + separator + "00";
  if (fixedExponent < 8) {
    std::string integer;
    for (int weight = fixedExponent; weight >= 0; --weight) {
      integer += digitOfWeight(fixed, fixedExponent, weight);
    }
    if (integer.empty()) integer = "0";
    return sign + integer + separator + digitOfWeight(fixed, fixedExponent, -1) +
           digitOfWeight(fixed, fixedExponent, -2);
  }
  std::string mantissa = digits;
  int mantissaExponent = exponent10;
  RoundDecimal(mantissa, mantissaExponent, exponent10 - 7);
  mantissa.resize(8, '0');
  return sign + mantissa.substr(0, 1) + separator + mantissa.substr(1) + "E+" +
         std::to_string(mantissaExponent);
}

// The verdict bands as a partition of the number line.
std::string_view ExpectedMessage(double bmi) {
  if (bmi <= 19) return "You are underweight !!!";
  if (bmi <= 25) return "Your weight is ideal.";
  if (bmi <= 28) return "Your weight is normal.";
  if (bmi <= 30) return "You are overweight.";
  return "You suffer from obesity !!!";
}

void CompareDouble(Mismatches& mismatches, const std::string& where, const char* what, double got,
                   double want) {
  if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want)) {
    mismatches.Add(where,
                   std::string(what) + " is " + Hexfloat(got) + ", expected " + Hexfloat(want));
  }
}

struct Entry {
  bmi::UnitSystem system;
  std::vector<NumberText> fields;  // an empty text is an empty field
};

Entry RandomEntry(Random& r, const Separator& separator) {
  const bool wide = r.OneIn(5);  // magnitudes far from any body
  if (r.OneIn(2)) {
    const Shape weight{3, 3, wide ? 30 : 0, true};
    const Shape height{3, 2, wide ? 30 : 0, r.OneIn(10)};
    return {bmi::UnitSystem::Metric,
            {RandomNumber(r, separator, weight), RandomNumber(r, separator, height)}};
  }
  const Shape pounds{3, 2, wide ? 30 : 0, false};
  const Shape feet{1, 2, wide ? 30 : 0, false};
  const Shape inches{2, 2, wide ? 30 : 0, false};
  auto maybeEmpty = [&](const Shape& shape) {
    return r.OneIn(6) ? NumberText{} : RandomNumber(r, separator, shape);
  };
  Entry entry{bmi::UnitSystem::Standard,
              {maybeEmpty(pounds), maybeEmpty(feet), maybeEmpty(inches)}};
  if (entry.fields[1].text.empty() && entry.fields[2].text.empty()) {
    entry.fields[2] = RandomNumber(r, separator, inches);  // keep the height above 0
  }
  return entry;
}

TEST(Sweep, AgreesWithExactArithmetic) {
  Random r(kGeneratorStart);
  Mismatches mismatches;

  // (a) ParseNumber: the decimal value rounded to extended, then to double.
  for (int n = 0; n < kParseCases && !mismatches.Full(); ++n) {
    const Separator& separator = kSeparators[r.Below(3)];
    const NumberText number =
        r.OneIn(2) ? RandomNumber(r, separator, {12, 12, 300, true}) : NearTie(r, separator);
    const std::string where = "ParseNumber(\"" + number.text + "\")";
    try {
      CompareDouble(mismatches, where, "the value", bmi::ParseNumber(number.text, separator.code),
                    Stored(number.value));
    } catch (const std::exception& error) {
      mismatches.Add(where, std::string("raised ") + error.what());
    }
  }

  // (b) ReadEntry and EvaluateMeasurement, step by step from the stored doubles,
  // and (c) the display text and verdict of the result.
  const Rational kilogramsPerPound =
      exact::RoundToBits(Rational::FromDecimal(false, "45359237", -8), kExtendedBits).ToRational();
  const Rational centimetresPerInch =
      exact::RoundToBits(Rational::FromDecimal(false, "254", -2), kExtendedBits).ToRational();
  const Rational twelve = Rational::FromDecimal(false, "12", 0);
  const Rational hundred = Rational::FromDecimal(false, "100", 0);

  for (int n = 0; n < kEntryCases && !mismatches.Full(); ++n) {
    const Separator& separator = kSeparators[r.Below(3)];
    const Entry entry = RandomEntry(r, separator);
    std::vector<std::string_view> texts;
    std::string where(bmi::UnitsOf(entry.system).selectorText);
    for (const NumberText& field : entry.fields) {
      texts.push_back(field.text);
      where += " \"" + field.text + "\"";
    }
    auto read = [](const NumberText& field) {
      return field.text.empty() ? 0.0 : Stored(field.value);
    };

    bmi::Measurement want;
    if (entry.system == bmi::UnitSystem::Metric) {
      want.WeightKg = read(entry.fields[0]);
      want.HeightCm = read(entry.fields[1]);
    } else {
      want.WeightKg = Stored(Exact(read(entry.fields[0])) * kilogramsPerPound);
      const double feetAsInches = Stored(Exact(read(entry.fields[1])) * twelve);
      const double inches = Stored(Exact(feetAsInches) + Exact(read(entry.fields[2])));
      want.HeightCm = Stored(Exact(inches) * centimetresPerInch);
    }
    want.HeightM = Stored(Exact(want.HeightCm) / hundred);
    want.HeightMSquared = Stored(Exact(want.HeightM) * Exact(want.HeightM));
    want.Bmi = Stored(Exact(want.WeightKg) / Exact(want.HeightMSquared));

    bmi::Measurement got;
    bmi::Evaluation evaluation;
    try {
      bmi::ReadEntry(got, entry.system, texts, separator.code);
      evaluation = bmi::EvaluateMeasurement(got, separator.code);
    } catch (const std::exception& error) {
      mismatches.Add(where, std::string("raised ") + error.what());
      continue;
    }
    CompareDouble(mismatches, where, "HeightCm", got.HeightCm, want.HeightCm);
    CompareDouble(mismatches, where, "WeightKg", got.WeightKg, want.WeightKg);
    CompareDouble(mismatches, where, "HeightM", got.HeightM, want.HeightM);
    CompareDouble(mismatches, where, "HeightMSquared", got.HeightMSquared, want.HeightMSquared);
    CompareDouble(mismatches, where, "Bmi", got.Bmi, want.Bmi);

    const std::string wantText = ExpectedText(got.Bmi, separator.utf8);
    if (evaluation.text != wantText) {
      mismatches.Add(where, "text of " + Hexfloat(got.Bmi) + " is \"" + evaluation.text +
                                "\", expected \"" + wantText + "\"");
    }
    if (evaluation.verdict.message != ExpectedMessage(got.Bmi)) {
      mismatches.Add(where, "verdict for " + Hexfloat(got.Bmi) + " is \"" +
                                std::string(evaluation.verdict.message) + "\"");
    }
  }
}

}  // namespace
