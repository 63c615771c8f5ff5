// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// Small helpers shared by the core tests.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>

#include "bmi.h"

namespace bmi_test {

inline std::string Hexfloat(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Doubles compared by their bits, so -0 differs from 0 and one ulp is a
// failure; both sides are printed as hexfloat.
inline testing::AssertionResult SameDouble(const char* gotExpr, const char* wantExpr, double got,
                                           double want) {
  if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << gotExpr << " is " << Hexfloat(got) << " (" << got << "), expected " << wantExpr << " = "
         << Hexfloat(want) << " (" << want << ")";
}

// An extended value as the x87 unit encodes it: the sign (bit 15) and the
// biased exponent, and the significand with its integer bit. Compared as
// bits, printed in hexadecimal.
struct ExtendedBits {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ExtendedBits& bits) {
    char text[48];
    std::snprintf(text, sizeof text, "{0x%04x, 0x%016llx}", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return os << text;
  }
};

inline ExtendedBits BitsOf(const bmi::SoftExtended& x) {
  return {x.SignExponent(), x.Significand()};
}

// Only for a long double in the x87 format, as it lies in memory on x86: the
// significand in the first eight bytes, then sign and exponent.
inline ExtendedBits BitsOf(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
}

// Failures of a sweep, reported one by one up to a limit; the sweep stops
// once it is reached.
class Mismatches {
 public:
  static constexpr int kMaxReported = 10;

  bool Full() const { return count_ >= kMaxReported; }
  void Add(const std::string& where, const std::string& what) {
    ++count_;
    ADD_FAILURE() << where << ": " << what;
  }

 private:
  int count_ = 0;
};

// mt19937_64's output is the same on every standard library; the
// distributions are not, so the mapping to ranges is done here.
class Random {
 public:
  explicit Random(std::uint64_t start) : engine_(start) {}
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  std::uint64_t Bits() { return engine_(); }
  std::string Digits(int count) {
    std::string digits;
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

 private:
  std::mt19937_64 engine_;
};

// The base of every table row: its name says which case it is. Printed by
// name, so test listings and failures show it rather than the row's bytes.
struct NamedRow {
  std::string name;
  friend std::ostream& operator<<(std::ostream& os, const NamedRow& row) {
    return os << '"' << row.name << '"';
  }
};

// The name of a table row as a test name: "24.125 ties away" -> 24_125_ties_away.
struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    std::string name = info.param.name;
    for (char& c : name) {
      const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!alnum) c = '_';
    }
    return name;
  }
};

inline const char* CauseName(bmi::CalculationError::Cause cause) {
  using Cause = bmi::CalculationError::Cause;
  switch (cause) {
    case Cause::RejectedText: return "RejectedText";
    case Cause::DivisionByZero: return "DivisionByZero";
    case Cause::OutOfRange: return "OutOfRange";
    case Cause::NotANumber: return "NotANumber";
  }
  return "?";
}

// Runs `call` and checks that it raises CalculationError with `want`.
template <typename Call>
testing::AssertionResult RaisesCause(Call&& call, bmi::CalculationError::Cause want) {
  try {
    call();
  } catch (const bmi::CalculationError& error) {
    if (error.cause() == want) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "raised " << CauseName(error.cause()) << ", expected " << CauseName(want);
  }
  return testing::AssertionFailure() << "raised nothing, expected " << CauseName(want);
}

}  // namespace bmi_test
