// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "bmi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "decimal.h"

namespace bmi {
namespace {

using Cause = CalculationError::Cause;

// One character as UTF-8 bytes.
struct Utf8Char {
  char bytes[4];
  std::size_t size;
  std::string_view View() const { return {bytes, size}; }
};

// The separator's UTF-8 bytes, or std::invalid_argument when it would make the
// grammar ambiguous or is no character at all.
Utf8Char EncodeSeparator(char32_t c) {
  if (!IsUsableSeparator(c)) throw std::invalid_argument("decimal separator");
  Utf8Char out{};
  if (c < 0x80) {
    out.bytes[0] = static_cast<char>(c);
    out.size = 1;
  } else if (c < 0x800) {
    out.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    out.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 2;
  } else if (c < 0x10000) {
    out.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    out.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 3;
  } else {
    out.bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    out.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 4;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds an extended result to the double that is stored. Inputs are finite,
// so infinity can only mean the result left the double range.
double Store(Extended x) {
  if (IsNaN(x)) throw CalculationError(Cause::NotANumber);
  if (Abs(x) >= kDoubleOverflow) throw CalculationError(Cause::OutOfRange);
  return static_cast<double>(x);
}

double ParseWith(std::string_view text, std::string_view sep) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t intBegin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intBegin, i - intBegin);

  std::string_view fracDigits;
  bool hasSeparator = false;
  if (text.substr(i).starts_with(sep)) {
    hasSeparator = true;
    i += sep.size();
    const std::size_t fracBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    fracDigits = text.substr(fracBegin, i - fracBegin);
  }
  if (intDigits.empty() && !hasSeparator) throw CalculationError(Cause::RejectedText);

  bool negativeExponent = false;
  std::string_view exponentDigits;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const std::size_t exponentBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    exponentDigits = text.substr(exponentBegin, i - exponentBegin);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw CalculationError(Cause::RejectedText);

  // A value too small for the extended range comes back as 0 or subnormal, no
  // failure; only one too large for it (infinity) rejects the text.
  const Extended value = DecimalToExtended(intDigits, fracDigits, negativeExponent, exponentDigits);
  if (IsInf(value)) throw CalculationError(Cause::RejectedText);
  const double stored = Store(value);
  return negative ? -stored : stored;
}

// What a unit system's fields say, in kilograms and centimetres.
struct MetricEntry {
  double weightKg;
  double heightCm;
};

// The conversion of each unit system, from the values of its fields in
// reading order.
MetricEntry FromMetric(std::span<const double> values) { return {values[0], values[1]}; }

MetricEntry FromStandard(std::span<const double> values) {
  const double pounds = values[0];
  const double feet = values[1];
  const double inches = values[2];
  const double weightKg = Store(Extended{pounds} * kKilogramsPerPound);
  const double feetAsInches = Store(Extended{feet} * kInchesPerFoot);
  const double allInches = Store(Extended{feetAsInches} + inches);
  return {weightKg, Store(Extended{allInches} * kCentimetresPerInch)};
}

// In the order of kUnitSystems.
constexpr MetricEntry (*kConversions[])(std::span<const double>) = {FromMetric, FromStandard};
static_assert(std::size(kConversions) == std::size(kUnitSystems),
              "every unit system has its conversion");

// Every finite value falls in a band: the first row has no lower bound, the
// last no upper bound, and each row begins below the end of the row before
// it. A row that ends below 35 before one that begins above 35 would leave
// 35 itself in no band, and VerdictFor would call it underweight.
constexpr bool BandsCoverEveryValue() {
  const std::size_t last = std::size(kVerdictBands) - 1;
  if (kVerdictBands[0].hasAbove || kVerdictBands[last].hasBelow) return false;
  for (std::size_t k = 1; k <= last; ++k) {
    const VerdictBand& before = kVerdictBands[k - 1];
    const VerdictBand& band = kVerdictBands[k];
    if (!before.hasBelow || !band.hasAbove || !(band.above < before.below)) return false;
    if (band.hasBelow && !(band.above < band.below)) return false;
  }
  return true;
}
static_assert(BandsCoverEveryValue(), "the verdict bands leave no finite value out");

constexpr std::size_t kMostFields = [] {
  std::size_t most = 0;
  for (const Units& units : kUnitSystems) most = std::max(most, units.fields.size());
  return most;
}();

}  // namespace

const char* CalculationError::what() const noexcept {
  switch (cause_) {
    case Cause::RejectedText: return "the text is not a number";
    case Cause::DivisionByZero: return "division by zero";
    case Cause::OutOfRange: return "the result is beyond the double range";
    case Cause::NotANumber: return "the result is not a number";
  }
  return "calculation failed";
}

Verdict VerdictFor(double bmi) {
  Verdict verdict = kVerdictBands[0].verdict;
  for (const VerdictBand& band : kVerdictBands) {
    if (band.Holds(bmi)) verdict = band.verdict;
  }
  return verdict;
}

double ParseNumber(std::string_view text, char32_t separator) {
  const ExtendedPrecisionScope precision;
  return ParseWith(text, EncodeSeparator(separator).View());
}

void ReadEntry(Measurement& m, UnitSystem system, std::span<const std::string_view> fields,
               char32_t separator) {
  const ExtendedPrecisionScope precision;
  const Utf8Char sep = EncodeSeparator(separator);
  const Units& units = UnitsOf(system);
  if (fields.size() != units.fields.size()) {
    throw std::invalid_argument("the number of fields is not the unit system's");
  }
  std::array<double, kMostFields> values{};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const bool zero = fields[k].empty() && units.emptyField == EmptyField::ReadsAsZero;
    values[k] = zero ? 0.0 : ParseWith(fields[k], sep.View());
  }
  const MetricEntry entry =
      kConversions[static_cast<std::size_t>(units.system)]({values.data(), fields.size()});
  // Only now that every field has been read and converted is anything stored.
  m.HeightCm = entry.heightCm;
  m.WeightKg = entry.weightKg;
}

namespace {

// The display text keeps two decimals, or eight significant digits where
// those end before the second decimal; it is worked out on the first eighteen
// significant decimal digits of the value, not on its binary digits.
constexpr int kDecimals = 2;
constexpr int kSignificantDigits = 8;
constexpr int kTakenDigits = 18;

// A magnitude as decimal digits: digits[0] has weight 10^exponent.
struct DecimalDigits {
  std::array<char, kTakenDigits> digits;
  int exponent;
};

DecimalDigits TakeDigits(double magnitude) {
  // "d.ddddddddddddddddde+X": the digits, less the point, then the exponent.
  char buffer[kTakenDigits + 16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, kTakenDigits - 1);
  DecimalDigits taken{};
  taken.digits[0] = buffer[0];
  std::copy_n(buffer + 2, kTakenDigits - 1, taken.digits.begin() + 1);
  const char* exponentSign = buffer + kTakenDigits + 2;  // after the digits and the 'e'
  std::from_chars(exponentSign + 1, written.ptr, taken.exponent);
  if (*exponentSign == '-') taken.exponent = -taken.exponent;
  return taken;
}

// The digits kept by the display, as an integer whose last digit has weight
// 10^last: rounded half up on the magnitude (ties away from zero), the carry
// included, so the integer may have one digit more than was kept.
struct RoundedDigits {
  std::uint64_t value;
  int last;
};

RoundedDigits RoundDigits(const DecimalDigits& taken) {
  const int last = std::max(-kDecimals, taken.exponent - (kSignificantDigits - 1));
  const int kept = taken.exponent - last + 1;  // from -1 (all dropped) to kSignificantDigits
  std::uint64_t value = 0;
  for (int k = 0; k < kept; ++k) {
    value = value * 10 + static_cast<unsigned>(taken.digits[static_cast<std::size_t>(k)] - '0');
  }
  if (kept >= 0 && taken.digits[static_cast<std::size_t>(kept)] >= '5') ++value;
  return {value, last};
}

std::string WriteText(bool negative, RoundedDigits rounded, int exponent, std::string_view sep) {
  constexpr std::uint64_t kCarriedOut = 100'000'000;  // 10^kSignificantDigits
  std::string text;
  // Fixed-point while the rounded integer part has at most eight digits.
  const bool carriedToNinthDigit =
      exponent == kSignificantDigits - 1 && rounded.value == kCarriedOut;
  if (exponent < kSignificantDigits && !carriedToNinthDigit) {
    std::uint64_t hundredths = rounded.value;
    for (int k = -kDecimals; k < rounded.last; ++k) hundredths *= 10;
    if (negative && hundredths != 0) text += '-';
    text += std::to_string(hundredths / 100);
    text.append(sep);
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
  }

  // Scientific: from here on the rounded digits are the eight significant ones.
  if (rounded.value == kCarriedOut) {
    rounded.value /= 10;
    ++exponent;
  }
  const std::string mantissa = std::to_string(rounded.value);
  if (negative) text += '-';
  text += mantissa[0];
  text.append(sep);
  text.append(mantissa, 1);
  text += "E+";
  text += std::to_string(exponent);
  return text;
}

std::string FormatWith(double value, std::string_view sep) {
  if (std::isnan(value)) throw CalculationError(Cause::NotANumber);
  if (std::isinf(value)) throw CalculationError(Cause::OutOfRange);
  const DecimalDigits taken = TakeDigits(std::fabs(value));
  return WriteText(value < 0, RoundDigits(taken), taken.exponent, sep);
}

}  // namespace

std::string FormatBmi(double value, char32_t separator) {
  const ExtendedPrecisionScope precision;
  return FormatWith(value, EncodeSeparator(separator).View());
}

Evaluation EvaluateMeasurement(Measurement& m, char32_t separator) {
  const ExtendedPrecisionScope precision;
  const Utf8Char sep = EncodeSeparator(separator);
  m.HeightM = Store(Extended{m.HeightCm} / 100);
  m.HeightMSquared = Store(Extended{m.HeightM} * m.HeightM);
  if (m.HeightMSquared == 0) throw CalculationError(Cause::DivisionByZero);
  m.Bmi = Store(Extended{m.WeightKg} / m.HeightMSquared);
  return {FormatWith(m.Bmi, sep.View()), VerdictFor(m.Bmi)};
}

}  // namespace bmi
