// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "exact.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace exact {

// Limbs are 32 bits each, least significant first, with no zero limb at the top; 2^32 is {0, 1}
// and zero is an empty vector. Comparison and BitLength depend on this form, so each operation
// that can leave zeros on top ends with Trim.
BigUint::BigUint(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Squares the factor once per bit of the exponent and multiplies it in where the bit is set: for
// 5^5, binary 101, the result is 5 and then 5 x 625 = 3125. An exponent of 0 gives 1.
BigUint BigUint::Pow(std::uint32_t base, unsigned exponent) {
  BigUint result = 1;
  BigUint factor = base;
  while (exponent != 0) {
    if (exponent & 1U) result = result * factor;
    exponent >>= 1;
    // No squaring after the last bit; it would be the largest product of all and go unused.
    if (exponent != 0) factor = factor * factor;
  }
  return result;
}

void BigUint::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// The position of the highest set bit plus one, and 0 for zero: {0, 1} gives 32 + 1 = 33.
int BigUint::BitLength() const {
  if (limbs_.empty()) return 0;
  int bits = static_cast<int>(limbs_.size() - 1) * 32;
  for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

std::uint64_t BigUint::ToUint64() const {
  assert(limbs_.size() <= 2);
  std::uint64_t value = 0;
  for (std::size_t k = limbs_.size(); k-- > 0;) value = value << 32 | limbs_[k];
  return value;
}

// Long division in place from the top limb down; the quotient stays in the object and the
// remainder is returned. The remainder is always below the divisor, so each partial quotient fits
// in 32 bits. The divisor must not be 0.
std::uint32_t BigUint::DivSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t k = limbs_.size(); k-- > 0;) {
    const std::uint64_t current = remainder << 32 | limbs_[k];
    limbs_[k] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigUint::ToDecimal() const {
  if (IsZero()) return "0";
  BigUint rest = *this;
  std::string reversed;
  while (!rest.IsZero()) {
    // 10^9 is the largest power of ten that fits in a limb, so each pass yields nine digits,
    // lowest first.
    std::uint32_t chunk = rest.DivSmall(1'000'000'000);
    // All nine digits are written even when the chunk is small, since zeros inside the number
    // count: 1,000,000,005 gives chunks 5 and 1. Only the zeros left at the top are removed
    // afterwards.
    for (int k = 0; k < 9; ++k) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

BigUint& BigUint::operator<<=(int bits) {
  assert(bits >= 0);
  if (IsZero() || bits == 0) return *this;
  const int whole = bits / 32;
  const int part = bits % 32;
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
  // Whole limbs are already moved. With part 0 the carry would need a shift by 32, which is
  // undefined for a 32-bit value.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::size_t k = static_cast<std::size_t>(whole); k < limbs_.size(); ++k) {
      const std::uint32_t limb = limbs_[k];
      limbs_[k] = limb << part | carry;
      carry = limb >> (32 - part);
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  return *this;
}

BigUint& BigUint::operator>>=(int bits) {
  assert(bits >= 0);
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  if (whole >= limbs_.size()) {
    limbs_.clear();
    return *this;
  }
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  if (part != 0) {
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      // Going upwards, the next limb is read before it is itself shifted.
      const std::uint32_t high = k + 1 < limbs_.size() ? limbs_[k + 1] : 0;
      limbs_[k] = limbs_[k] >> part | high << (32 - part);
    }
  }
  Trim();
  return *this;
}

BigUint operator+(const BigUint& a, const BigUint& b) {
  BigUint sum;
  const std::size_t n = std::max(a.limbs_.size(), b.limbs_.size());
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < n; ++k) {
    carry += k < a.limbs_.size() ? a.limbs_[k] : 0;
    carry += k < b.limbs_.size() ? b.limbs_[k] : 0;
    sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  if (carry != 0) sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
  return sum;
}

// Needs a >= b, as there is no negative BigUint; a's limbs then cover b's and the last borrow is
// 0.
BigUint operator-(const BigUint& a, const BigUint& b) {
  assert(a >= b);
  BigUint difference = a;
  std::int64_t borrow = 0;
  for (std::size_t k = 0; k < difference.limbs_.size(); ++k) {
    std::int64_t limb = static_cast<std::int64_t>(difference.limbs_[k]) - borrow -
                        (k < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[k]) : 0);
    borrow = limb < 0 ? 1 : 0;
    if (limb < 0) limb += std::int64_t{1} << 32;
    difference.limbs_[k] = static_cast<std::uint32_t>(limb);
  }
  // High limbs may have become zero: 2^32 - 1 leaves {0xFFFFFFFF, 0}.
  difference.Trim();
  return difference;
}

BigUint operator*(const BigUint& a, const BigUint& b) {
  if (a.IsZero() || b.IsZero()) return {};
  BigUint product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 x (2^32 - 1) is exactly 2^64 - 1.
      const std::uint64_t current =
          std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(current);
      carry = current >> 32;
    }
    // Earlier rows end one limb lower, so this limb is still 0 and plain assignment is enough.
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

// Binary long division that keeps a = quotient x b + remainder at each step. For 13 / 3 the shift
// starts at 2: 12 fits, leaving 1 and a quotient of 4, and 6 and 3 no longer fit. If a is shorter
// than b, the loop is skipped and a is the remainder. The quotient must be a different object from
// a and b, because it is cleared first.
void DivMod(const BigUint& a, const BigUint& b, BigUint& quotient, BigUint& remainder) {
  assert(!b.IsZero());
  quotient = {};
  remainder = a;
  for (int shift = a.BitLength() - b.BitLength(); shift >= 0; --shift) {
    const BigUint part = b << shift;
    if (part <= remainder) {
      remainder = remainder - part;
      quotient = quotient + (BigUint{1} << shift);
    }
  }
}

std::strong_ordering operator<=>(const BigUint& a, const BigUint& b) {
  // More limbs means a larger number only because the top limb is never zero.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t k = a.limbs_.size(); k-- > 0;) {
    if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] <=> b.limbs_[k];
  }
  return std::strong_ordering::equal;
}

Rational Rational::FromDouble(double value) { return Binary::FromDouble(value).ToRational(); }

// Here exponent10 belongs to the last digit, unlike in DecimalExpansion, where it is the weight of
// the first: "175" with -2 is 175/100. The fraction is not reduced.
Rational Rational::FromDecimal(bool negative, const std::string& digits, int exponent10) {
  BigUint integer;
  for (char c : digits)
    integer = integer * BigUint{10} + BigUint{static_cast<std::uint64_t>(c - '0')};
  Rational value;
  value.negative = negative;
  const BigUint scale = BigUint::Pow(10, static_cast<unsigned>(std::abs(exponent10)));
  value.num = exponent10 >= 0 ? integer * scale : integer;
  value.den = exponent10 >= 0 ? BigUint{1} : scale;
  return value;
}

Rational operator+(const Rational& a, const Rational& b) {
  const BigUint left = a.num * b.den;
  const BigUint right = b.num * a.den;
  Rational sum;
  sum.den = a.den * b.den;
  if (a.negative == b.negative) {
    sum.negative = a.negative;
    sum.num = left + right;
  } else if (left >= right) {
    sum.negative = a.negative;
    sum.num = left - right;
  } else {
    sum.negative = b.negative;
    sum.num = right - left;
  }
  return sum;
}

Rational operator*(const Rational& a, const Rational& b) {
  return {a.negative != b.negative, a.num * b.num, a.den * b.den};
}

Rational operator/(const Rational& a, const Rational& b) {
  assert(!b.IsZero());
  return {a.negative != b.negative, a.num * b.den, a.den * b.num};
}

// Fractions are not kept in lowest terms, so 1/2 and 2/4 must match by cross-multiplication. Zeros
// are equal whatever their signs.
bool operator==(const Rational& a, const Rational& b) {
  if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
  return a.negative == b.negative && a.num * b.den == b.num * a.den;
}

// 1.0 splits into 0.5 and exponent 1, which gives 2^52 x 2^-52. Zero keeps its sign with a
// significand of 0.
Binary Binary::FromDouble(double value) {
  assert(std::isfinite(value));
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  // frexp and ldexp only move the exponent: the 53-bit integer is exact.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  return {std::signbit(value), significand, exponent - 53};
}

Rational Binary::ToRational() const {
  Rational value;
  value.negative = negative;
  value.num = BigUint{significand} << std::max(exponent, 0);
  value.den = BigUint{1} << std::max(-exponent, 0);
  return value;
}

double Binary::ToDouble() const {
  assert(significand < (std::uint64_t{1} << 53));
  // Exact: a significand of at most 53 bits scaled by a power of two.
  const double magnitude = std::ldexp(static_cast<double>(significand), exponent);
  // Below 2^-1022 ldexp might have to round, so only zero and normal magnitudes are accepted.
  assert(magnitude == 0 || std::fabs(magnitude) >= 0x1p-1022);
  return negative ? -magnitude : magnitude;
}

int Log2Floor(const Rational& value) {
  assert(!value.IsZero());
  // Bit lengths alone cannot settle it: 7/4 and 4/7 both give 0, but the floors are 0 and -1. The
  // comparison below decides.
  int estimate = value.num.BitLength() - value.den.BitLength();  // floor is estimate or estimate-1
  const BigUint scaledNum = estimate < 0 ? value.num << -estimate : value.num;
  const BigUint scaledDen = estimate > 0 ? value.den << estimate : value.den;
  return scaledNum >= scaledDen ? estimate : estimate - 1;
}

// Rounds to nearest, ties to even, in exact arithmetic. With 2 bits, 5 is 2 x 2 remainder 1, a tie
// that stays at the even 2 and gives 4.
Binary RoundToBits(const Rational& value, int bits) {
  assert(bits >= 1 && bits <= 64);
  if (value.IsZero()) return {value.negative, 0, 0};
  // Scale by 2^-exponent so that the integer part has exactly `bits` bits.
  int exponent = Log2Floor(value) - bits + 1;
  const BigUint num = exponent < 0 ? value.num << -exponent : value.num;
  const BigUint den = exponent > 0 ? value.den << exponent : value.den;
  BigUint quotient;
  BigUint remainder;
  DivMod(num, den, quotient, remainder);
  std::uint64_t significand = quotient.ToUint64();
  const auto twiceRemainder = remainder << 1;
  if (twiceRemainder > den || (twiceRemainder == den && (significand & 1U) != 0)) {
    ++significand;
    // Rounding up may carry into one bit more: 7 at 2 bits goes from 3 to 4, stored as 2 with the
    // exponent raised, so 8. At 64 bits the carry wraps to 0 instead.
    if (bits < 64 ? significand == std::uint64_t{1} << bits : significand == 0) {
      significand = std::uint64_t{1} << (bits - 1);
      ++exponent;
    }
  }
  return {value.negative, significand, exponent};
}

DecimalExpansion ExactDecimal(const Binary& value) {
  DecimalExpansion expansion;
  expansion.negative = value.negative;
  // Zero has to leave here, or stripping its only digit below would empty the string.
  if (value.significand == 0) return expansion;
  BigUint integer = value.significand;
  // m * 2^-k = m * 5^k * 10^-k
  int shift10 = 0;
  if (value.exponent >= 0) {
    integer <<= value.exponent;
  } else {
    integer = integer * BigUint::Pow(5, static_cast<unsigned>(-value.exponent));
    shift10 = value.exponent;
  }
  std::string digits = integer.ToDecimal();
  // Taken before trailing zeros go, since it depends on the full length: 3 x 2^-3 becomes 375 with
  // shift -3, so the first digit has weight 10^-1.
  expansion.exponent10 = static_cast<int>(digits.size()) - 1 + shift10;
  while (digits.back() == '0') digits.pop_back();
  expansion.digits = digits;
  return expansion;
}

DecimalExpansion ExactDecimal(double value) { return ExactDecimal(Binary::FromDouble(value)); }

}  // namespace exact
