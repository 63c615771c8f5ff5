// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "soft_extended.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bmi {
namespace {

// Unsigned integers as large as reading a decimal needs (10^11515 and 5^16500
// have about 38,300 bits): 32-bit limbs, least significant first, no leading
// zero limbs.
class Natural {
 public:
  explicit Natural(std::uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(limbs_.size() * 32) - std::countl_zero(limbs_.back());
  }

  bool Bit(long long index) const {
    if (index < 0) return false;
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && (limbs_[limb] >> (index % 32) & 1U) != 0;
  }

  // Bits index .. index + 63 as an integer; bits below 0 count as 0.
  std::uint64_t Bits64(long long index) const {
    std::uint64_t bits = 0;
    for (int k = 63; k >= 0; --k) bits = bits << 1 | (Bit(index + k) ? 1U : 0U);
    return bits;
  }

  // Whether any bit below index is set.
  bool AnyBelow(long long index) const {
    if (index <= 0) return false;
    const auto whole = std::min(static_cast<std::size_t>(index / 32), limbs_.size());
    for (std::size_t k = 0; k < whole; ++k) {
      if (limbs_[k] != 0) return true;
    }
    const auto part = static_cast<int>(index % 32);
    return whole < limbs_.size() && part != 0 && (limbs_[whole] & ((1U << part) - 1)) != 0;
  }

  // *this = *this x factor + addend.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void MultiplyByPowerOfFive(int exponent) {
    constexpr int kStep = 13;  // 5^13 < 2^32
    constexpr std::uint32_t kFiveToTheStep = 1'220'703'125;
    for (; exponent >= kStep; exponent -= kStep) MultiplyAdd(kFiveToTheStep, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyAdd(rest, 0);
  }

  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = limb << part | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
  }

  void ShiftRightOne() {
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint32_t high = k + 1 < limbs_.size() ? limbs_[k + 1] : 0;
      limbs_[k] = limbs_[k] >> 1 | high << 31;
    }
    Trim();
  }

  // *this -= other, for other <= *this.
  void Subtract(const Natural& other) {
    std::uint32_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint64_t take =
          std::uint64_t{k < other.limbs_.size() ? other.limbs_[k] : 0U} + borrow;
      borrow = limbs_[k] < take ? 1 : 0;
      limbs_[k] = static_cast<std::uint32_t>(limbs_[k] - take);
      if (borrow == 0 && k >= other.limbs_.size()) break;
    }
    Trim();
  }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t k = a.limbs_.size(); k-- > 0;) {
      if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] <=> b.limbs_[k];
    }
    return std::strong_ordering::equal;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// Beyond these the value is infinity or 0 whatever its digits: the largest
// extended value is about 1.19 x 10^4932, half the least subnormal about
// 1.82 x 10^-4951.
constexpr long long kFirstDigitOverflows = 4933;     // a first digit of weight 10^4933
constexpr long long kAllBelowHalfSubnormal = -4951;  // every digit below 10^-4951

}  // namespace

SoftExtended SoftExtended::FromDecimal(std::string_view digits, int exponent10) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {};
  digits.remove_prefix(first);
  long long exponent = exponent10;
  while (digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  // The first digit has weight 10^(exponent + size - 1).
  const long long firstWeight = exponent + static_cast<long long>(digits.size()) - 1;
  if (firstWeight >= kFirstDigitOverflows) return Infinity(false);
  if (firstWeight < kAllBelowHalfSubnormal) return {};

  // The value is numerator / denominator x 2^exponent, with the powers of ten
  // split into powers of five and of two.
  Natural numerator(0);
  for (std::size_t k = 0; k < digits.size(); k += 9) {
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t j = k; j < digits.size() && j < k + 9; ++j) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
      scale *= 10;
    }
    numerator.MultiplyAdd(scale, chunk);
  }

  if (exponent >= 0) {
    numerator.MultiplyByPowerOfFive(static_cast<int>(exponent));
    const int length = numerator.BitLength();
    const std::uint64_t high = numerator.Bits64(length - 64);
    std::uint64_t low = numerator.Bits64(length - 128);
    if (numerator.AnyBelow(length - 128)) low |= 1;
    return Round(false, static_cast<int>(exponent) + length - 1, high, low);
  }

  Natural denominator(1);
  denominator.MultiplyByPowerOfFive(static_cast<int>(-exponent));
  // Scaled so that the quotient lies in (2^62, 2^64).
  const int scale = 63 + denominator.BitLength() - numerator.BitLength();
  if (scale > 0) {
    numerator.ShiftLeft(scale);
  } else {
    denominator.ShiftLeft(-scale);
  }
  // Long division, one quotient bit at a time; the numerator ends as the
  // remainder.
  Natural shifted = denominator;
  shifted.ShiftLeft(63);
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    if (numerator >= shifted) {
      numerator.Subtract(shifted);
      quotient |= std::uint64_t{1} << bit;
    }
    if (bit > 0) shifted.ShiftRightOne();
  }
  int binaryExponent = static_cast<int>(exponent) - scale + 63;
  if ((quotient & kIntegerBit) == 0) {  // one more bit
    numerator.ShiftLeft(1);
    quotient <<= 1;
    if (numerator >= denominator) {
      numerator.Subtract(denominator);
      quotient |= 1;
    }
    --binaryExponent;
  }
  const bool exact = numerator.IsZero();
  numerator.ShiftLeft(1);
  return Round(false, binaryExponent, quotient, RestBits(exact, numerator <=> denominator));
}

}  // namespace bmi
