// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// Exact arithmetic for the tests: unsigned big integers, rationals, rounding a
// rational to a given number of significant bits, and the exact decimal
// expansion of a double. Deliberately naive and slow; it shares nothing with
// the code under test (no strtod, strtold, to_chars or printf).

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace exact {

class BigUint {
 public:
  BigUint() = default;
  BigUint(std::uint64_t value);  // NOLINT: implicit on purpose, like an integer

  static BigUint Pow(std::uint32_t base, unsigned exponent);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  std::uint64_t ToUint64() const;  // the value must fit
  std::string ToDecimal() const;   // "0" for zero

  BigUint& operator<<=(int bits);
  BigUint& operator>>=(int bits);
  friend BigUint operator<<(BigUint a, int bits) { return a <<= bits; }
  friend BigUint operator>>(BigUint a, int bits) { return a >>= bits; }
  friend BigUint operator+(const BigUint& a, const BigUint& b);
  friend BigUint operator-(const BigUint& a, const BigUint& b);  // requires a >= b
  friend BigUint operator*(const BigUint& a, const BigUint& b);
  // Quotient and remainder; the cost grows with the quotient's bit length.
  friend void DivMod(const BigUint& a, const BigUint& b, BigUint& quotient, BigUint& remainder);
  friend std::strong_ordering operator<=>(const BigUint& a, const BigUint& b);
  friend bool operator==(const BigUint& a, const BigUint& b) = default;

 private:
  std::uint32_t DivSmall(std::uint32_t divisor);  // divides in place, returns the remainder
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

// A signed fraction, not reduced. The denominator is never zero.
struct Rational {
  bool negative = false;
  BigUint num;
  BigUint den = 1;

  static Rational FromDouble(double value);  // exact; value must be finite
  // (negative ? -1 : 1) * digits * 10^exponent10, digits being ASCII 0-9.
  static Rational FromDecimal(bool negative, const std::string& digits, int exponent10);

  bool IsZero() const { return num.IsZero(); }
  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);  // b must not be zero
  friend bool operator==(const Rational& a, const Rational& b);
};

// (negative ? -1 : 1) * significand * 2^exponent.
struct Binary {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;

  static Binary FromDouble(double value);  // exact; value must be finite
  Rational ToRational() const;
  // The double of that value; it must be a double in the normal range (or 0).
  double ToDouble() const;
};

// The nearest value with at most `bits` (<= 64) significant bits, ties to the
// even significand; the exponent is unbounded (no subnormals, no overflow).
Binary RoundToBits(const Rational& value, int bits);

// floor(log2(|value|)) for a nonzero value.
int Log2Floor(const Rational& value);

// The exact decimal expansion of a binary value: all its significant digits
// (no leading or trailing zeros; empty for zero) and the decimal weight of the
// first one, so 0.15625 is {"15625", -1}.
struct DecimalExpansion {
  bool negative = false;
  std::string digits;
  int exponent10 = 0;
};
DecimalExpansion ExactDecimal(const Binary& value);
DecimalExpansion ExactDecimal(double value);  // value must be finite

}  // namespace exact
