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

// The separator's UTF-8 bytes, or std::invalid_argument when it would make the
// grammar ambiguous or is no character at all.
struct Utf8Char {
  char bytes[4];
  std::size_t size;
  std::string_view view() const { return {bytes, size}; }
};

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
  if (std::isnan(x)) throw CalculationError(Cause::NotANumber);
  if (std::fabs(x) >= kDoubleOverflow) throw CalculationError(Cause::OutOfRange);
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

  // Underflow (ERANGE with a finite result) is not a failure.
  const Extended value = DecimalToExtended(intDigits, fracDigits, negativeExponent, exponentDigits);
  if (std::isinf(value)) throw CalculationError(Cause::RejectedText);
  const double stored = Store(value);
  return negative ? -stored : stored;
}

double ReadOptional(std::string_view text, std::string_view sep) {
  return text.empty() ? 0.0 : ParseWith(text, sep);
}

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
  return ParseWith(text, EncodeSeparator(separator).view());
}

void ReadEntry(Measurement& m, UnitSystem system, std::span<const std::string_view> fields,
               char32_t separator) {
  const ExtendedPrecisionScope precision;
  const Utf8Char sep = EncodeSeparator(separator);
  double weightKg = 0;
  double heightCm = 0;
  if (system == UnitSystem::Standard) {
    if (fields.size() != 3) throw std::invalid_argument("Standard reads 3 fields");
    const double pounds = ReadOptional(fields[0], sep.view());
    weightKg = Store(Extended{pounds} * kKilogramsPerPound);
    const double feet = ReadOptional(fields[1], sep.view());
    const double inches = ReadOptional(fields[2], sep.view());
    const double feetAsInches = Store(Extended{feet} * kInchesPerFoot);
    const double allInches = Store(Extended{feetAsInches} + inches);
    heightCm = Store(Extended{allInches} * kCentimetresPerInch);
  } else {
    if (fields.size() != 2) throw std::invalid_argument("Metric reads 2 fields");
    weightKg = ParseWith(fields[0], sep.view());
    heightCm = ParseWith(fields[1], sep.view());
  }
  // Only now that every field has been read is anything stored.
  m.HeightCm = heightCm;
  m.WeightKg = weightKg;
}

namespace {

std::string FormatWith(double value, std::string_view sep) {
  if (std::isnan(value)) throw CalculationError(Cause::NotANumber);
  if (std::isinf(value)) throw CalculationError(Cause::OutOfRange);

  // 18 significant digits, "d.ddddddddddddddddde+X"; the rounding below works
  // on these decimal digits, not on the binary value.
  char buf[48];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  char digits[18];
  digits[0] = buf[0];
  for (int k = 1; k < 18; ++k) digits[k] = buf[k + 1];
  int exponent = 0;
  std::from_chars(buf + 21, result.ptr, exponent);  // after "e+" or "e-"
  if (buf[20] == '-') exponent = -exponent;

  // The first digit has weight 10^exponent. Keep digits down to weight 10^last:
  // the 2nd decimal, or the 8th significant digit if that comes first.
  const int last = std::max(-2, exponent - 7);
  const int kept = exponent - last + 1;
  std::uint64_t rounded = 0;
  for (int k = 0; k < kept; ++k) rounded = rounded * 10 + static_cast<unsigned>(digits[k] - '0');
  if (kept >= 0 && digits[kept] >= '5') ++rounded;

  std::string text;
  const bool carriedToNinthDigit = exponent == 7 && rounded == 100'000'000;
  if (exponent < 8 && !carriedToNinthDigit) {
    std::uint64_t hundredths = rounded;
    for (int k = -2; k < last; ++k) hundredths *= 10;
    if (value < 0 && hundredths != 0) text += '-';
    text += std::to_string(hundredths / 100);
    text.append(sep);
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
  }

  // From exponent 7 on, the rounded digits are the 8 significant ones.
  if (rounded == 100'000'000) {
    rounded = 10'000'000;
    ++exponent;
  }
  const std::string mantissaDigits = std::to_string(rounded);
  if (value < 0) text += '-';
  text += mantissaDigits[0];
  text.append(sep);
  text.append(mantissaDigits, 1);
  text += "E+";
  text += std::to_string(exponent);
  return text;
}

}  // namespace

std::string FormatBmi(double value, char32_t separator) {
  const ExtendedPrecisionScope precision;
  return FormatWith(value, EncodeSeparator(separator).view());
}

Evaluation EvaluateMeasurement(Measurement& m, char32_t separator) {
  const ExtendedPrecisionScope precision;
  const Utf8Char sep = EncodeSeparator(separator);
  m.HeightM = Store(Extended{m.HeightCm} / 100);
  m.HeightMSquared = Store(Extended{m.HeightM} * m.HeightM);
  if (m.HeightMSquared == 0) throw CalculationError(Cause::DivisionByZero);
  m.Bmi = Store(Extended{m.WeightKg} / m.HeightMSquared);
  return {FormatWith(m.Bmi, sep.view()), VerdictFor(m.Bmi)};
}

}  // namespace bmi
