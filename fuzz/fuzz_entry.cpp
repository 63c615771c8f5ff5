// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// libFuzzer target for the calculation core: arbitrary bytes go through
// ParseNumber, ReadEntry, EvaluateMeasurement and FormatBmi, and every outcome
// is checked against what bmi.h promises, worked out another way: the number
// form as a regular expression, values against strtod, display texts against
// printf's digits and read back, verdicts against the bands of the BMI scale.
// A violation prints what was fed in and aborts, which libFuzzer reports as a
// crash.
//
// Input layout: FuzzedDataProvider takes numbers from the end and texts from
// the front. From the last byte backwards:
//   unit byte       < 0x80: the index of a row of kUnitSystems (byte modulo
//                   their number); else 4 more bytes give any int
//   separator byte  < 0xF0: '.', ',' or U+066B by (byte % 3); else 4 more
//                   bytes give any char32_t
//   flags byte      bit 0: hand ReadEntry the wrong number of fields, one
//                   more than the unit system has or, with bit 1, one fewer
//   8 bytes         a double's bit pattern (least significant byte first in
//                   the file) that FormatBmi formats directly
//   the rest        the field texts, each but the last ended by '\' and one
//                   byte other than '\' ("\\" is one backslash)

#include <fuzzer/FuzzedDataProvider.h>
#include <regex.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"

namespace {

using bmi::CalculationError;
using Cause = CalculationError::Cause;

struct Input {
  int unitIndex = 0;
  char32_t separator = U'.';
  std::vector<std::string> fields;
  double rawValue = 0;
};

const Input* current = nullptr;

void PrintEscaped(std::string_view text) {
  std::fputc('"', stderr);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fputc('"', stderr);
}

[[noreturn]] void Fail(const char* rule, std::string_view detail = {}) {
  std::fprintf(stderr, "\n*** BMI core rule violated: %s\n", rule);
  if (!detail.empty()) {
    std::fputs("    detail: ", stderr);
    PrintEscaped(detail);
    std::fputc('\n', stderr);
  }
  if (current != nullptr) {
    std::fprintf(stderr, "    unit index %d, separator U+%04X, direct value %a, fields:",
                 current->unitIndex, static_cast<unsigned>(current->separator), current->rawValue);
    for (const std::string& field : current->fields) {
      std::fputc(' ', stderr);
      PrintEscaped(field);
    }
    std::fputc('\n', stderr);
  }
  std::abort();
}

void Check(bool ok, const char* rule, std::string_view detail = {}) {
  if (!ok) Fail(rule, detail);
}

std::string Hex(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", value);
  return buf;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameMeasurement(const bmi::Measurement& a, const bmi::Measurement& b) {
  return SameBits(a.HeightCm, b.HeightCm) && SameBits(a.WeightKg, b.WeightKg) &&
         SameBits(a.HeightM, b.HeightM) && SameBits(a.HeightMSquared, b.HeightMSquared) &&
         SameBits(a.Bmi, b.Bmi);
}

// The code point of a well-formed UTF-8 text of one character, or nothing.
std::optional<char32_t> DecodeOne(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (bytes.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// The separator as the core writes it, read from the text of 0.5, which is
// "0", the separator and "50"; checked to be the character it was given.
std::string WrittenSeparator(char32_t separator) {
  const std::string half = bmi::FormatBmi(0.5, separator);
  Check(half.size() >= 4 && half.starts_with('0') && half.ends_with("50"),
        "0.5 is written as 0, the separator and 50", half);
  const std::string sep = half.substr(1, half.size() - 3);
  Check(DecodeOne(sep) == separator, "the separator is written as its own UTF-8 character", sep);
  return sep;
}

// The separator as a literal of a POSIX extended regular expression. In the C
// locale every byte is one character, so the bytes of a multi-byte separator
// stand for themselves.
std::string RegexLiteral(std::string_view sep) {
  std::string out;
  for (const char ch : sep) {
    if (std::strchr(".[]\\()*+?{}|^$", ch) != nullptr && ch != '\0') out += '\\';
    out += ch;
  }
  return out;
}

// POSIX regular expressions (glibc, C locale) run without recursion, so long
// texts are safe; compiled ones are kept for the separators in use.
class RegexPair {
 public:
  explicit RegexPair(std::string_view sep) {
    const std::string s = RegexLiteral(sep);
    const std::string number =
        "^ *[+-]?([0-9]+(" + s + "[0-9]*)?|" + s + "[0-9]*)([Ee][+-]?[0-9]*)? *$";
    const std::string bmiText =
        "^(-?(0|[1-9][0-9]{0,7})" + s + "[0-9]{2}|-?[1-9]" + s + "[0-9]{7}E[+-][1-9][0-9]*)$";
    Check(regcomp(&number_, number.c_str(), REG_EXTENDED | REG_NOSUB) == 0,
          "fuzz harness: number pattern compiles", number);
    Check(regcomp(&bmiText_, bmiText.c_str(), REG_EXTENDED | REG_NOSUB) == 0,
          "fuzz harness: BMI text pattern compiles", bmiText);
  }
  RegexPair(const RegexPair&) = delete;
  RegexPair& operator=(const RegexPair&) = delete;
  ~RegexPair() {
    regfree(&number_);
    regfree(&bmiText_);
  }

  // A NUL byte never belongs to either form, and regexec would stop at it.
  bool IsNumber(const std::string& text) const { return Matches(number_, text); }
  bool IsBmiText(const std::string& text) const { return Matches(bmiText_, text); }

 private:
  static bool Matches(const regex_t& re, const std::string& text) {
    if (text.find('\0') != std::string::npos) return false;
    return regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
  }
  regex_t number_;
  regex_t bmiText_;
};

const RegexPair& RegexesFor(char32_t separator, const std::string& sep) {
  static std::map<char32_t, std::unique_ptr<RegexPair>> cache;
  if (cache.size() > 64) cache.clear();
  auto& slot = cache[separator];
  if (!slot) slot = std::make_unique<RegexPair>(sep);
  return *slot;
}

// The parts of a text that matched the number pattern, taken apart without
// the core, to know how large its value is and to rebuild it for strtod.
struct NumberParts {
  bool negative = false;
  std::string intDigits;
  std::string fracDigits;
  std::int64_t exponent = 0;  // clamped to +-kExponentClamp
};

constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

NumberParts SplitNumber(std::string_view text, std::string_view sep) {
  NumberParts parts;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    parts.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  auto takeDigits = [&text](std::string& out) {
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
      out += text.front();
      text.remove_prefix(1);
    }
  };
  takeDigits(parts.intDigits);
  if (text.starts_with(sep)) {
    text.remove_prefix(sep.size());
    takeDigits(parts.fracDigits);
  }
  if (!text.empty()) {  // the exponent: E or e, a sign, digits
    text.remove_prefix(1);
    bool negativeExponent = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      negativeExponent = text.front() == '-';
      text.remove_prefix(1);
    }
    for (const char ch : text) {
      parts.exponent = std::min(kExponentClamp, parts.exponent * 10 + (ch - '0'));
    }
    if (negativeExponent) parts.exponent = -parts.exponent;
  }
  return parts;
}

enum class Range { Zero, Double, DoubleEdge, Extended, ExtendedEdge, Beyond };

// The value lies in [10^(k-1), 10^k): below 10^308 it fits a double, from
// 10^309 on it does not; the largest extended value is about 1.19e4932.
Range RangeOf(const NumberParts& parts) {
  const std::string all = parts.intDigits + parts.fracDigits;
  const std::size_t firstNonZero = all.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return Range::Zero;
  const std::int64_t k = parts.exponent + static_cast<std::int64_t>(parts.intDigits.size()) -
                         static_cast<std::int64_t>(firstNonZero);
  if (k <= 308) return Range::Double;
  if (k == 309) return Range::DoubleEdge;
  if (k <= 4932) return Range::Extended;
  if (k == 4933) return Range::ExtendedEdge;
  return Range::Beyond;
}

// The correctly rounded double from strtod. ParseNumber rounds to extended
// first, so it may land on the neighbour of this value, never further.
bool CloseToStrtod(const NumberParts& parts, double value) {
  std::string text = parts.negative ? "-" : "";
  text += parts.intDigits.empty() ? "0" : parts.intDigits;
  text += '.';
  text += parts.fracDigits;
  text += 'e';
  text += std::to_string(parts.exponent);
  const double reference = std::strtod(text.c_str(), nullptr);
  return value == reference || value == std::nextafter(reference, HUGE_VAL) ||
         value == std::nextafter(reference, -HUGE_VAL);
}

std::optional<CalculationError> CatchCalculation(auto&& call) {
  try {
    call();
  } catch (const CalculationError& error) {
    return error;
  } catch (const std::exception& other) {
    Fail("only CalculationError may leave a call with a good separator", other.what());
  }
  return std::nullopt;
}

void ExpectInvalidArgument(auto&& call, const char* rule) {
  try {
    call();
  } catch (const std::invalid_argument&) {
    return;
  } catch (const std::exception& other) {
    Fail(rule, other.what());
  }
  Fail(rule, "no exception");
}

// With any separator it accepts, a text means one thing: the separator alone
// reads as 0, between digits it splits them, and the exponent, the sign and
// the spaces keep their meaning.
void CheckUnambiguous(const std::string& sep) {
  const char32_t separator = current->separator;
  const std::pair<std::string, double> texts[] = {
      {sep, 0},     {"1" + sep + "5", 1.5},   {"1e2", 100},
      {"1E2", 100}, {"-1" + sep + "5", -1.5}, {"+15", 15},
      {" 15 ", 15}};
  for (const auto& row : texts) {
    double read = 0;
    const auto error = CatchCalculation([&] { read = bmi::ParseNumber(row.first, separator); });
    Check(!error && read == row.second, "a separator leaves no text ambiguous", row.first);
  }
}

// The display text of a value by the rules of bmi.h, worked out on decimal
// strings from printf's 18 significant digits.
std::string ExpectedBmiText(double value, const std::string& sep) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));  // "d.ddd...de+XX"
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 17);
  int exponent = std::atoi(buf + 20);

  // Keeps the digits down to weight 10^last and rounds half up on the
  // magnitude; returns the kept digits, one more when the carry ripples out.
  auto roundAt = [&](int last) {
    const int kept = exponent - last + 1;
    std::string out = kept > 0 ? digits.substr(0, static_cast<std::size_t>(kept)) : "";
    if (kept >= 0 && digits[static_cast<std::size_t>(kept)] >= '5') {
      int k = static_cast<int>(out.size()) - 1;
      for (; k >= 0 && out[static_cast<std::size_t>(k)] == '9'; --k) {
        out[static_cast<std::size_t>(k)] = '0';
      }
      if (k >= 0) {
        ++out[static_cast<std::size_t>(k)];
      } else {
        out.insert(0, "1");
      }
    }
    return out;
  };

  if (exponent < 8) {
    const int last = std::max(-2, exponent - 7);
    std::string hundredths = roundAt(last) + std::string(static_cast<std::size_t>(last + 2), '0');
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string whole = hundredths.substr(0, hundredths.size() - 2);
    while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
    if (whole.size() <= 8) {
      const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
      return (value < 0 && !zero ? "-" : "") + whole + sep +
             hundredths.substr(hundredths.size() - 2);
    }
  }
  std::string mantissa = roundAt(exponent - 7);
  if (mantissa.size() > 8) {
    mantissa.pop_back();
    ++exponent;
  }
  return (value < 0 ? "-" : "") + mantissa.substr(0, 1) + sep + mantissa.substr(1) + "E+" +
         std::to_string(exponent);
}

// The text of a BMI: its form, its digits, the value it reads back as, and
// the same text again.
void CheckBmiText(const std::string& text, double value, const std::string& sep,
                  const RegexPair& regexes) {
  Check(regexes.IsBmiText(text), "a BMI text is fixed with two decimals or 8-digit scientific",
        text);
  const std::string expected = ExpectedBmiText(value, sep);
  Check(text == expected, "a BMI text rounds at the 2nd decimal or 8th digit, ties away",
        text + " for " + Hex(value) + ", expected " + expected);
  // Read back, it lies within half a unit of its last kept digit: 0.005, or
  // half the eighth significant digit.
  double back = 0;
  const auto error = CatchCalculation([&] { back = bmi::ParseNumber(text, current->separator); });
  Check(!error, "a BMI text reads back as a number", text);
  const long double halfUnit = std::max(0.005L, std::fabs(static_cast<long double>(value)) * 5e-8L);
  Check(std::fabs(static_cast<long double>(back) - value) <= halfUnit * (1 + 1e-9L),
        "a BMI text reads back within half a unit of its last digit", text + " for " + Hex(value));
  Check(bmi::FormatBmi(value, current->separator) == text,
        "formatting the same value again gives the same text", text);
}

// The band of the BMI scale a value falls in, each whole-number boundary in
// the band below it.
bmi::Verdict VerdictOnTheScale(double bmi) {
  if (!(bmi > 19)) return {"You are underweight !!!", {255, 0, 0}};
  if (bmi <= 25) return {"Your weight is ideal.", {0, 255, 0}};
  if (bmi <= 28) return {"Your weight is normal.", {0, 128, 0}};
  if (bmi <= 30) return {"You are overweight.", {128, 128, 0}};
  return {"You suffer from obesity !!!", {255, 0, 0}};
}

void CheckFormat(double value, const std::string& sep, const RegexPair& regexes) {
  std::string text;
  const auto error = CatchCalculation([&] { text = bmi::FormatBmi(value, current->separator); });
  if (std::isnan(value)) {
    Check(error && error->cause() == Cause::NotANumber, "FormatBmi(NaN) raises NotANumber");
  } else if (std::isinf(value)) {
    Check(error && error->cause() == Cause::OutOfRange, "FormatBmi(infinity) raises OutOfRange");
  } else {
    Check(!error, "FormatBmi formats every finite value", Hex(value));
    CheckBmiText(text, value, sep, regexes);
  }
}

struct ParseOutcome {
  std::optional<double> value;
  std::optional<Cause> cause;
};

// ParseNumber on one field: accepted exactly when the independent pattern
// matches, unless the value is beyond the double or extended range.
ParseOutcome CheckParse(const std::string& field, const std::string& sep,
                        const RegexPair& regexes) {
  double value = 0;
  const auto error = CatchCalculation([&] { value = bmi::ParseNumber(field, current->separator); });
  if (!regexes.IsNumber(field)) {
    Check(error && error->cause() == Cause::RejectedText,
          "a text outside the number form is rejected", field);
    return {std::nullopt, error->cause()};
  }
  const NumberParts parts = SplitNumber(field, sep);
  switch (RangeOf(parts)) {
    case Range::Zero:
      Check(!error && value == 0, "a number whose digits are all 0 reads as 0", field);
      break;
    case Range::Double:
      Check(!error, "a number of the accepted form within the double range is accepted", field);
      Check(CloseToStrtod(parts, value), "a number reads as its nearest value",
            field + " read as " + Hex(value));
      break;
    case Range::DoubleEdge:
      Check(!error || error->cause() == Cause::OutOfRange,
            "a number near the double limit is accepted or out of range", field);
      if (!error) {
        Check(CloseToStrtod(parts, value), "a number reads as its nearest value",
              field + " read as " + Hex(value));
      }
      break;
    case Range::Extended:
      Check(error && error->cause() == Cause::OutOfRange,
            "a number beyond the double range is out of range", field);
      break;
    case Range::ExtendedEdge:
      Check(error && (error->cause() == Cause::OutOfRange || error->cause() == Cause::RejectedText),
            "a number near the extended limit is out of range or rejected", field);
      break;
    case Range::Beyond:
      Check(error && error->cause() == Cause::RejectedText,
            "a number beyond the extended range is rejected", field);
      break;
  }
  if (error) return {std::nullopt, error->cause()};
  return {value, std::nullopt};
}

// Whether a long double result lies clearly inside, clearly beyond, or at the
// edge of the double range.
enum class Fit { Inside, Edge, Beyond };

Fit FitOf(long double x) {
  const long double magnitude = std::fabs(x);
  if (magnitude < static_cast<long double>(DBL_MAX) * (1 - 1e-12L)) return Fit::Inside;
  if (magnitude > static_cast<long double>(DBL_MAX) * (1 + 1e-12L)) return Fit::Beyond;
  return Fit::Edge;
}

Fit Worst(std::initializer_list<Fit> fits) {
  Fit worst = Fit::Inside;
  for (const Fit fit : fits) worst = std::max(worst, fit);
  return worst;
}

bool Near(double actual, double expected, double scale) {
  return std::fabs(actual - expected) <= std::fabs(scale) * 1e-15 + 1e-320;
}

// What ReadEntry must store, from the fields that were parsed one by one.
void CheckReadEntry(const bmi::Measurement& before, const bmi::Measurement& after,
                    const std::optional<CalculationError>& error, const bmi::Units& units,
                    const std::vector<ParseOutcome>& parsed,
                    const std::vector<std::string>& fields) {
  if (error) Check(SameMeasurement(before, after), "a failed ReadEntry stores nothing");
  Check(SameBits(after.HeightM, before.HeightM) &&
            SameBits(after.HeightMSquared, before.HeightMSquared) &&
            SameBits(after.Bmi, before.Bmi),
        "ReadEntry stores only HeightCm and WeightKg");

  std::vector<double> values;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (units.emptyField == bmi::EmptyField::ReadsAsZero && fields[k].empty()) {
      values.push_back(0);
    } else if (parsed[k].value) {
      values.push_back(*parsed[k].value);
    } else {
      Check(error && error->cause() == *parsed[k].cause,
            "ReadEntry fails as ParseNumber does on the first field it does not accept", fields[k]);
      return;
    }
  }
  if (units.system == bmi::UnitSystem::Metric) {
    Check(!error, "ReadEntry accepts two numbers in Metric");
    Check(SameBits(after.WeightKg, values[0]) && SameBits(after.HeightCm, values[1]),
          "Metric stores the numbers as read");
    return;
  }
  Check(units.system == bmi::UnitSystem::Standard, "fuzz harness: each unit system has its check");
  const double pounds = values[0];
  const double feet = values[1];
  const double inches = values[2];
  const long double feetAsInches = static_cast<long double>(feet) * 12;
  const Fit fit = Worst({FitOf(static_cast<long double>(pounds) * 0.45359237L), FitOf(feetAsInches),
                         FitOf(feetAsInches + inches), FitOf((feetAsInches + inches) * 2.54L)});
  if (error) {
    Check(error->cause() == Cause::OutOfRange && fit != Fit::Inside,
          "Standard fails only when a converted value leaves the double range");
    return;
  }
  Check(fit != Fit::Beyond, "Standard fails when a converted value leaves the double range");
  const double weight = pounds * 0.45359237;
  Check(Near(after.WeightKg, weight, weight), "WeightKg = pounds * 0.45359237",
        Hex(after.WeightKg));
  if (fit == Fit::Inside) {
    const double scale = (std::fabs(feet * 12) + std::fabs(inches)) * 2.54;
    Check(Near(after.HeightCm, (feet * 12 + inches) * 2.54, scale),
          "HeightCm = (feet * 12 + inches) * 2.54", Hex(after.HeightCm));
  }
}

void CheckEvaluation(const bmi::Measurement& before, const bmi::Measurement& after,
                     const std::optional<CalculationError>& error, const bmi::Evaluation& result,
                     const std::string& sep, const RegexPair& regexes) {
  Check(SameBits(after.HeightCm, before.HeightCm) && SameBits(after.WeightKg, before.WeightKg),
        "EvaluateMeasurement leaves HeightCm and WeightKg alone");
  if (error) {
    Check(SameBits(after.Bmi, before.Bmi), "a failed evaluation keeps the old Bmi");
    if (error->cause() == Cause::DivisionByZero) {
      Check(after.HeightMSquared == 0, "division by zero only when HeightMSquared is 0");
      return;
    }
    Check(error->cause() == Cause::OutOfRange, "an evaluation fails only by zero or range");
    const long double square = static_cast<long double>(after.HeightM) * after.HeightM;
    if (SameBits(after.HeightMSquared, before.HeightMSquared) && FitOf(square) != Fit::Inside) {
      return;  // the square left the range
    }
    Check(after.HeightMSquared != 0 &&
              FitOf(after.WeightKg / static_cast<long double>(after.HeightMSquared)) != Fit::Inside,
          "OutOfRange only for a result beyond the double range");
    return;
  }
  Check(after.HeightMSquared != 0, "a successful evaluation has a nonzero HeightMSquared");
  Check(Near(after.HeightM, after.HeightCm / 100, after.HeightCm / 100), "HeightM = HeightCm / 100",
        Hex(after.HeightM));
  if (std::fabs(after.HeightM) >= 1e-150) {
    Check(Near(after.HeightMSquared, after.HeightM * after.HeightM, after.HeightM * after.HeightM),
          "HeightMSquared = HeightM * HeightM", Hex(after.HeightMSquared));
  }
  Check(result.verdict == VerdictOnTheScale(after.Bmi), "the verdict is the band of Bmi",
        result.text);
  CheckBmiText(result.text, after.Bmi, sep, regexes);
  if (std::fabs(after.HeightMSquared) >= DBL_MIN) {
    const double bmi = after.WeightKg / after.HeightMSquared;
    if (std::isfinite(bmi) && (bmi == 0 || std::fabs(bmi) >= DBL_MIN)) {
      Check(std::fabs(after.Bmi - bmi) <= std::fabs(bmi) * 2.3e-16,
            "Bmi = WeightKg / HeightMSquared", Hex(after.Bmi));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  Input input;
  const auto unitByte = provider.ConsumeIntegral<std::uint8_t>();
  input.unitIndex = unitByte < 0x80 ? static_cast<int>(unitByte % std::size(bmi::kUnitSystems))
                                    : provider.ConsumeIntegral<int>();
  const auto separatorByte = provider.ConsumeIntegral<std::uint8_t>();
  constexpr char32_t kUsual[] = {U'.', U',', U'\u066B'};
  input.separator =
      separatorByte < 0xF0 ? kUsual[separatorByte % 3] : provider.ConsumeIntegral<std::uint32_t>();
  const auto flags = provider.ConsumeIntegral<std::uint8_t>();
  input.rawValue = std::bit_cast<double>(provider.ConsumeIntegral<std::uint64_t>());

  // Any index, as a selector might hand it: the core reads it as a unit system.
  const auto system = static_cast<bmi::UnitSystem>(input.unitIndex);
  const bmi::Units& units = bmi::UnitsOf(system);
  const bool wrongCount = (flags & 1) != 0;
  const std::size_t fieldCount = !wrongCount        ? units.fields.size()
                                 : (flags & 2) != 0 ? units.fields.size() - 1
                                                    : units.fields.size() + 1;
  for (std::size_t k = 0; k + 1 < fieldCount; ++k) {
    input.fields.push_back(provider.ConsumeRandomLengthString());
  }
  input.fields.push_back(provider.ConsumeRemainingBytesAsString());
  current = &input;

  const std::vector<std::string_view> views(input.fields.begin(), input.fields.end());
  const bmi::Measurement start{170.5, 65.25, 1.705, 2.907025, 22.4456};
  bmi::Measurement m = start;

  bool refused = false;
  try {
    bmi::FormatBmi(0.5, input.separator);
  } catch (const std::invalid_argument&) {
    refused = true;
  }
  if (refused) {
    Check(separatorByte >= 0xF0, "the point, the comma and U+066B are separators");
    const char* rule = "a refused separator throws std::invalid_argument everywhere";
    for (const std::string& field : input.fields) {
      ExpectInvalidArgument([&] { bmi::ParseNumber(field, input.separator); }, rule);
    }
    ExpectInvalidArgument([&] { bmi::ReadEntry(m, system, views, input.separator); }, rule);
    ExpectInvalidArgument([&] { bmi::EvaluateMeasurement(m, input.separator); }, rule);
    ExpectInvalidArgument([&] { bmi::FormatBmi(input.rawValue, input.separator); }, rule);
    Check(SameMeasurement(m, start), "a refused separator changes nothing");
    current = nullptr;
    return 0;
  }

  const std::string sep = WrittenSeparator(input.separator);
  CheckUnambiguous(sep);
  const RegexPair& regexes = RegexesFor(input.separator, sep);
  CheckFormat(input.rawValue, sep, regexes);

  std::vector<ParseOutcome> parsed;
  for (const std::string& field : input.fields) {
    parsed.push_back(CheckParse(field, sep, regexes));
    if (parsed.back().value) CheckFormat(*parsed.back().value, sep, regexes);
  }

  if (wrongCount) {
    ExpectInvalidArgument([&] { bmi::ReadEntry(m, system, views, input.separator); },
                          "the wrong number of fields throws std::invalid_argument");
    Check(SameMeasurement(m, start), "the wrong number of fields changes nothing");
    current = nullptr;
    return 0;
  }

  const auto readError =
      CatchCalculation([&] { bmi::ReadEntry(m, system, views, input.separator); });
  CheckReadEntry(start, m, readError, units, parsed, input.fields);
  if (!readError) {
    const bmi::Measurement read = m;
    bmi::Evaluation result;
    const auto evalError =
        CatchCalculation([&] { result = bmi::EvaluateMeasurement(m, input.separator); });
    CheckEvaluation(read, m, evalError, result, sep, regexes);
  }
  current = nullptr;
  return 0;
}
