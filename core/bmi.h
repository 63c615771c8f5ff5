// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The calculation core of the BMI calculator: reading the entry texts,
// converting units, the body-mass index, its display text and its verdict.
// Standard library only. Texts are UTF-8; the decimal separator is one
// Unicode character passed by the caller (the window takes it from the
// user's locale), the same for reading and for writing. Each call below
// computes in the floating-point state it needs, whatever the caller's, and
// leaves the caller's as it was (see extended.h).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "extended.h"

namespace bmi {

// The one failure of a calculation. The user only ever sees "Error"; the cause
// is there for tests and debugging.
class CalculationError : public std::exception {
 public:
  enum class Cause {
    RejectedText,    // a field's text is not a number of the accepted form,
                     // or its value lies beyond the extended range
    DivisionByZero,  // the height squared is 0 (also 0/0)
    OutOfRange,      // a result lies beyond the double range
    NotANumber,      // a NaN to format or to compute with: FormatBmi(NaN), or a
                     // NaN stored into a Measurement by hand (reading yields none)
  };

  explicit CalculationError(Cause cause) noexcept : cause_(cause) {}
  Cause cause() const noexcept { return cause_; }
  const char* what() const noexcept override;

 private:
  Cause cause_;
};

// The one measurement of the program; all five values are 0 at start and
// are never reset.
struct Measurement {
  double HeightCm = 0;        // centimetres, as entered or converted
  double WeightKg = 0;        // kilograms, as entered or converted
  double HeightM = 0;         // HeightCm / 100
  double HeightMSquared = 0;  // HeightM * HeightM
  double Bmi = 0;             // WeightKg / HeightMSquared
};

// The index of the unit selector.
enum class UnitSystem : int { Metric = 0, Standard = 1 };

// What an empty entry field means.
enum class EmptyField {
  Rejected,     // nothing: ParseNumber rejects it
  ReadsAsZero,  // 0; a field of spaces is not empty and goes to ParseNumber
};

// One entry field of a unit system.
struct EntryField {
  std::string_view name;  // what it takes, in which unit: "Weight in pounds"
  std::string_view unit;  // the unit as shown beside the field: "pounds", "kg"
};

// A unit system as the user meets it: its text in the unit selector and the
// fields ReadEntry reads, in reading order. Its conversion to kilograms and
// centimetres is ReadEntry's (bmi.cpp).
struct Units {
  UnitSystem system;
  std::string_view selectorText;
  std::span<const EntryField> fields;
  EmptyField emptyField;
};

inline constexpr EntryField kMetricFields[] = {
    {"Weight in kilograms", "kg"},
    {"Height in centimetres", "cm"},
};
inline constexpr EntryField kStandardFields[] = {
    {"Weight in pounds", "pounds"},
    {"Height in feet", "feet"},
    {"Height, further inches", "inches"},
};

// Every unit system, in the order of the selector and of UnitSystem.
inline constexpr Units kUnitSystems[] = {
    {UnitSystem::Metric, "Metric BMI", kMetricFields, EmptyField::Rejected},
    {UnitSystem::Standard, "Standard BMI", kStandardFields, EmptyField::ReadsAsZero},
};
static_assert(
    [] {
      for (std::size_t index = 0; index < std::size(kUnitSystems); ++index)
        if (static_cast<std::size_t>(kUnitSystems[index].system) != index) return false;
      return true;
    }(),
    "kUnitSystems[i].system is UnitSystem(i)");

// The unit system at a selector index: that of kUnitSystems[selectorIndex];
// an index without a row, such as -1 or one past the last row, is read as
// Metric.
constexpr UnitSystem UnitSystemAt(int selectorIndex) {
  return selectorIndex >= 0 && selectorIndex < static_cast<int>(std::size(kUnitSystems))
             ? kUnitSystems[selectorIndex].system
             : UnitSystem::Metric;
}

// The row of kUnitSystems for a unit system; a value without a row (as from a
// cast selector index) has Metric's, as UnitSystemAt reads it.
constexpr const Units& UnitsOf(UnitSystem system) {
  return kUnitSystems[static_cast<std::size_t>(UnitSystemAt(static_cast<int>(system)))];
}

// 24-bit colour.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The colours of the verdicts.
inline constexpr Rgb clRed{255, 0, 0};
inline constexpr Rgb clLime{0, 255, 0};
inline constexpr Rgb clGreen{0, 128, 0};
inline constexpr Rgb clOlive{128, 128, 0};

struct Verdict {
  std::string_view message;
  Rgb colour;
  friend constexpr bool operator==(const Verdict&, const Verdict&) = default;
};

// One row of the verdict table: it holds when Bmi > above (if the row has a
// lower bound) and not (Bmi >= below) (if it has an upper bound).
struct VerdictBand {
  bool hasAbove;
  double above;
  bool hasBelow;
  double below;
  Verdict verdict;

  constexpr bool Holds(double bmi) const {
    return (!hasAbove || bmi > above) && (!hasBelow || !(bmi >= below));
  }
};

// Neighbouring rows overlap by one unit; the rows are applied in this order
// and the last one that holds decides, so each whole-number boundary belongs
// to the band below it: 19 is underweight, 25 ideal, 28 normal, 30 overweight.
inline constexpr VerdictBand kVerdictBands[] = {
    {false, 0, true, 20, {"You are underweight !!!", clRed}},
    {true, 19, true, 26, {"Your weight is ideal.", clLime}},
    {true, 25, true, 29, {"Your weight is normal.", clGreen}},
    {true, 28, true, 31, {"You are overweight.", clOlive}},
    {true, 30, false, 0, {"You suffer from obesity !!!", clRed}},
};

// The last row of kVerdictBands that holds for bmi. Every finite value has
// one; NaN falls in the first row only.
Verdict VerdictFor(double bmi);

// Conversion constants, held at extended precision: each the quotient of two
// exact integers, rounded once, as a decimal reads.
inline constexpr Extended kKilogramsPerPound = Extended{45359237.0} / 100000000.0;
inline constexpr Extended kCentimetresPerInch = Extended{254.0} / 100.0;
inline constexpr Extended kInchesPerFoot = 12;

// Whether c can be the decimal separator: a Unicode scalar value other than
// NUL, a space, an ASCII digit, a sign, 'E' or 'e', which would make a text
// mean two things. The calls below throw std::invalid_argument for any other.
constexpr bool IsUsableSeparator(char32_t c) {
  const bool ambiguous = c == U'\0' || c == U' ' || c == U'+' || c == U'-' || c == U'e' ||
                         c == U'E' || (c >= U'0' && c <= U'9');
  return !ambiguous && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// The separator for a locale whose decimal point is the text decimalPoint: its
// first character, or '.' when the text is empty, its first character is not
// usable, or it is U+FFFD, which stands for a decimal point that did not decode.
//   U"." -> '.'     U"," -> ','     U"\u066B" -> U+066B
//   U"" -> '.'      U" " -> '.'     U"\uFFFD" -> '.'
constexpr char32_t DecimalSeparatorFrom(std::u32string_view decimalPoint) {
  if (decimalPoint.empty()) return U'.';
  const char32_t first = decimalPoint.front();
  return IsUsableSeparator(first) && first != U'\uFFFD' ? first : U'.';
}

// Reads one entry field. Accepts exactly, left to right:
//   spaces (U+0020 only)  [+|-]  digits  [separator digits]
//   [E|e [+|-] digits]  spaces
// where the digits are ASCII 0-9, the digits and the separator part together
// hold at least one character, and an exponent without digits means E0.
// Returns the decimal value rounded to the nearest extended value, then to
// double (this can differ from rounding straight to double, as strtod does).
//   "70" -> 70      " 70 " -> 70     "1e2" -> 100     "." -> 0
//   "-.5E" -> -0.5  "1e-320" -> a subnormal   "1e-400" -> 0 (underflow is no failure)
// Raises CalculationError:
//   RejectedText: "", " ", "+", "E5", "1,5" under a '.' separator, "1 000",
//                 "0x10", "inf", "nan", "\t1", "70 kg", a value beyond the
//                 extended range ("1e5000")
//   OutOfRange:   a value beyond the double range ("1e309")
// Throws std::invalid_argument when !IsUsableSeparator(separator).
double ParseNumber(std::string_view text, char32_t separator);

// Reads the fields of one unit system (UnitsOf(system).fields, in that order,
// each through ParseNumber or its EmptyField rule), converts them and stores
// HeightCm and WeightKg, all or nothing: on failure the Measurement is
// unchanged.
//   Metric:   fields = {kilograms, centimetres}, stored as read (an empty
//             field is rejected).
//   Standard: fields = {pounds, feet, inches}; an empty field reads as 0 (a
//             field of spaces is not empty). WeightKg = pounds * 0.45359237;
//             HeightCm = (feet * 12 + inches) * 2.54, each product and the sum
//             computed at extended precision and rounded to double.
// Raises CalculationError for a rejected field (RejectedText) or a value
// beyond the double range (OutOfRange). Throws std::invalid_argument when the
// number of fields is not that of UnitsOf(system).fields, or for a bad
// separator.
void ReadEntry(Measurement& m, UnitSystem system, std::span<const std::string_view> fields,
               char32_t separator);

// The display text of a BMI: fixed-point with exactly two decimals.
//   1. The value is taken to 18 significant decimal digits.
//   2. Those digits are rounded at the 2nd decimal or at the 8th significant
//      digit, whichever comes first; a dropped digit of 5 or more rounds the
//      magnitude up (ties away from zero), and a carry ripples left.
//   3. Digits after the 8th significant one print as 0.
//   4. A value that rounds to zero prints without a sign.
//   FormatBmi(22.857142857142858, '.') -> "22.86"
//   FormatBmi(24.125, '.')  -> "24.13"    exact binary tie, away from zero
//   FormatBmi(-24.125, '.') -> "-24.13"
//   FormatBmi(1.005, '.')   -> "1.00"     stored as 1.00499999999999989...
//   FormatBmi(99.996, '.')  -> "100.00"   carry
//   FormatBmi(-0.004, '.')  -> "0.00"
//   FormatBmi(1234567.891, ',') -> "1234567,90"
//   FormatBmi(12345678.5, '.')  -> "12345679.00"
// When the rounded integer part needs more than 8 digits the text is scientific
// instead: 8 significant digits (rounded as above), an upper-case E and the
// signed decimal exponent without leading zeros:
//   FormatBmi(123456789.0, '.')  -> "1.2345679E+8"
//   FormatBmi(99999999.5, '.')   -> "1.0000000E+8"   the carry needs a 9th digit
//   FormatBmi(-1.5e300, ',')     -> "-1,5000000E+300"
// Raises CalculationError (NotANumber, OutOfRange) for NaN and infinities.
// Throws std::invalid_argument for a bad separator (as ParseNumber).
std::string FormatBmi(double value, char32_t separator);

struct Evaluation {
  std::string text;  // FormatBmi(Bmi)
  Verdict verdict;   // VerdictFor(Bmi)
};

// From HeightCm and WeightKg, in order and each step stored before the next:
//   HeightM = HeightCm / 100; HeightMSquared = HeightM * HeightM;
//   Bmi = WeightKg / HeightMSquared.
// Each step is computed at extended precision and rounded to double. A step
// that fails raises CalculationError and stores nothing; the steps before it
// stay stored:
//   DivisionByZero: HeightMSquared is 0 (HeightCm 0, or so small that its
//                   square underflows to 0), whatever the weight, 0 included.
//   OutOfRange:     a result beyond the double range.
// A result too small for a double becomes subnormal or 0 and is no failure.
// No plausibility check: a negative weight gives a negative BMI.
Evaluation EvaluateMeasurement(Measurement& m, char32_t separator);

}  // namespace bmi
