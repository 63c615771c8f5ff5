// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The x87 extended format computed with integers, for machines whose long
// double is something else: a 64-bit significand with its integer bit
// written out, a 15-bit exponent, and each operation rounded once to nearest
// with ties to even, as the x87 unit does under a 64-bit precision control.
// Results too small for the normal range keep as many significand bits as
// the exponent allows (subnormal numbers), results beyond the largest value
// become infinity, and conversion to double rounds once more, to nearest with
// ties to even, into double's range. Every result is, bit for bit, the one
// the x87 unit gives for the same operands (tests/core/soft_extended_test.cpp
// checks this against the hardware); only the payload of a NaN may differ.
//
// Everything but reading a long decimal is constexpr, so that constants can
// be computed at compile time with the same arithmetic, and written with
// 64-bit integers only, so that it builds the same with every compiler.

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <string_view>

namespace bmi {

class SoftExtended {
 public:
  constexpr SoftExtended() noexcept = default;  // +0

  // Every double is an extended value, so this is exact; implicit, as the
  // conversion from double to long double is.
  constexpr SoftExtended(double value) noexcept  // NOLINT(google-explicit-constructor)
      : SoftExtended(FromDouble(value)) {}

  // Exact: every 64-bit integer is an extended value.
  static constexpr SoftExtended FromUint64(std::uint64_t value) noexcept {
    if (value == 0) return {};
    const int zeros = std::countl_zero(value);
    return FromBits(static_cast<std::uint16_t>(kBias + 63 - zeros), value << zeros);
  }

  // The value of an x87 encoding: the sign (bit 15) and biased exponent, and
  // the significand with its integer bit. Only the encodings the x87 unit
  // itself writes are meaningful (no pseudo-denormals or unnormals).
  static constexpr SoftExtended FromBits(std::uint16_t signExponent,
                                         std::uint64_t significand) noexcept {
    SoftExtended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }

  // digits x 10^exponent10, rounded once: the nearest value, ties to even;
  // infinity beyond the largest value, 0 below half the least subnormal.
  // digits are ASCII 0-9, any number of them (leading zeros allowed).
  //   ("705", -1) -> 70.5     ("1", 5000) -> infinity     ("1", -5000) -> 0
  static SoftExtended FromDecimal(std::string_view digits, int exponent10);

  constexpr std::uint16_t SignExponent() const noexcept { return signExponent_; }
  constexpr std::uint64_t Significand() const noexcept { return significand_; }

  // The nearest double, ties to even; infinity beyond the double range.
  explicit constexpr operator double() const noexcept {
    const std::uint64_t sign = Negative() ? kDoubleSign : 0;
    if (Biased() == kMaxBiased) {
      const std::uint64_t nan =
          (significand_ << 1) == 0 ? 0 : kDoubleQuiet | (significand_ << 1 >> 12);
      return std::bit_cast<double>(sign | kDoubleInfinity | nan);
    }
    if (IsZero()) return std::bit_cast<double>(sign);
    const Unpacked u = Unpack();
    int biased = u.exponent + kDoubleBias;
    if (biased >= kDoubleMaxBiased) return std::bit_cast<double>(sign | kDoubleInfinity);
    // 53 significand bits, fewer for a subnormal double.
    int drop = 64 - 53;
    if (biased < 1) {
      drop += 1 - biased;
      biased = 0;
    }
    std::uint64_t high = u.significand;
    std::uint64_t low = 0;
    ShiftRightSticky(high, low, drop);
    if (RoundsUp(high, low)) ++high;
    // high is now at most 2^53 (2^52 for a subnormal); a carry into that bit
    // moves on into the exponent field through the addition.
    const std::uint64_t bits =
        biased == 0 ? high : (static_cast<std::uint64_t>(biased - 1) << 52) + high;
    if (bits >= kDoubleInfinity) return std::bit_cast<double>(sign | kDoubleInfinity);
    return std::bit_cast<double>(sign | bits);
  }

  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
    const bool negative = a.Negative() != b.Negative();
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (IsInf(a) || IsInf(b)) return a.IsZero() || b.IsZero() ? NaN() : Infinity(negative);
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const Unpacked ua = a.Unpack();
    const Unpacked ub = b.Unpack();
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    Multiply64(ua.significand, ub.significand, high, low);
    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    int exponent = ua.exponent + ub.exponent + 1;
    if ((high & kIntegerBit) == 0) {
      high = high << 1 | low >> 63;
      low <<= 1;
      --exponent;
    }
    return Round(negative, exponent, high, low);
  }

  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept {
    const bool negative = a.Negative() != b.Negative();
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (IsInf(a)) return IsInf(b) ? NaN() : Infinity(negative);
    if (IsInf(b)) return Zero(negative);
    if (b.IsZero()) return a.IsZero() ? NaN() : Infinity(negative);
    if (a.IsZero()) return Zero(negative);
    const Unpacked ua = a.Unpack();
    const Unpacked ub = b.Unpack();
    // The dividend scaled so that the quotient has exactly 64 bits:
    // a x 2^64 / b when a < b, a x 2^63 / b otherwise.
    int exponent = ua.exponent - ub.exponent;
    std::uint64_t high = ua.significand >> 1;
    std::uint64_t low = ua.significand << 63;
    if (ua.significand < ub.significand) {
      high = ua.significand;
      low = 0;
      --exponent;
    }
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = Divide128(high, low, ub.significand, remainder);
    // remainder <=> b - remainder is 2 x remainder <=> b, without overflow.
    return Round(negative, exponent, quotient,
                 RestBits(remainder == 0, remainder <=> ub.significand - remainder));
  }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (IsInf(a)) return IsInf(b) && a.Negative() != b.Negative() ? NaN() : a;
    if (IsInf(b)) return b;
    if (b.IsZero()) return a.IsZero() ? Zero(a.Negative() && b.Negative()) : a;
    if (a.IsZero()) return b;
    Unpacked big = a.Unpack();
    Unpacked small = b.Unpack();
    if (big.exponent < small.exponent ||
        (big.exponent == small.exponent && big.significand < small.significand)) {
      const Unpacked larger = small;
      small = big;
      big = larger;
    }
    // The smaller operand aligned to the larger in 128 bits; what falls below
    // them is kept as one sticky bit, which is all the rounding needs.
    std::uint64_t smallHigh = small.significand;
    std::uint64_t smallLow = 0;
    if (big.exponent > small.exponent) {
      ShiftRightSticky(smallHigh, smallLow, big.exponent - small.exponent);
    }
    int exponent = big.exponent;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (big.negative == small.negative) {
      high = big.significand + smallHigh;
      low = smallLow;
      if (high < smallHigh) {  // carried out of bit 63
        ShiftRightSticky(high, low, 1);
        high |= kIntegerBit;
        ++exponent;
      }
    } else {
      // No borrow out: |big| >= |small|. Where much cancels, the two were
      // within one bit of each other, so nothing was lost to the sticky bit
      // and the difference is exact.
      low = 0 - smallLow;
      high = big.significand - smallHigh - (smallLow != 0 ? 1 : 0);
      if (high == 0 && low == 0) return Zero(false);
      if (high == 0) {
        high = low;
        low = 0;
        exponent -= 64;
      }
      const int zeros = std::countl_zero(high);
      if (zeros > 0) {
        high = high << zeros | low >> (64 - zeros);
        low <<= zeros;
        exponent -= zeros;
      }
    }
    return Round(big.negative, exponent, high, low);
  }

  constexpr SoftExtended& operator*=(SoftExtended other) noexcept { return *this = *this * other; }
  constexpr SoftExtended& operator/=(SoftExtended other) noexcept { return *this = *this / other; }
  constexpr SoftExtended& operator+=(SoftExtended other) noexcept { return *this = *this + other; }

  // As IEEE 754 compares: NaN is unordered, -0 equals +0.
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept {
    if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.Negative() != b.Negative()) {
      return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Biased exponent, then significand, orders the magnitudes of every
    // encoding the unit writes, subnormals and infinity included.
    std::strong_ordering magnitude = a.Biased() <=> b.Biased();
    if (magnitude == 0) magnitude = a.significand_ <=> b.significand_;
    return a.Negative() ? 0 <=> magnitude : magnitude;
  }
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept {
    return (a <=> b) == 0;
  }

  friend constexpr bool IsNaN(SoftExtended x) noexcept {
    return x.Biased() == kMaxBiased && (x.significand_ << 1) != 0;
  }
  friend constexpr bool IsInf(SoftExtended x) noexcept {
    return x.Biased() == kMaxBiased && (x.significand_ << 1) == 0;
  }
  friend constexpr SoftExtended Abs(SoftExtended x) noexcept {
    return FromBits(static_cast<std::uint16_t>(x.signExponent_ & ~kSignBit), x.significand_);
  }

  static constexpr SoftExtended Infinity(bool negative) noexcept {
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kMaxBiased),
                    kIntegerBit);
  }
  // The NaN the x87 unit makes of an invalid operation ("real indefinite").
  static constexpr SoftExtended NaN() noexcept {
    return FromBits(kSignBit | kMaxBiased, kIntegerBit | kIntegerBit >> 1);
  }

 private:
  static constexpr int kBias = 16383;
  static constexpr int kMaxBiased = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kHalf = kIntegerBit;  // one half, as the bits below a significand
  static constexpr int kDoubleBias = 1023;
  static constexpr int kDoubleMaxBiased = 0x7FF;
  static constexpr std::uint64_t kDoubleSign = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
  static constexpr std::uint64_t kDoubleQuiet = std::uint64_t{1} << 51;

  // A finite nonzero value as significand x 2^(exponent - 63), the
  // significand's top bit set (a subnormal is normalized here).
  struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
  };

  constexpr bool Negative() const noexcept { return (signExponent_ & kSignBit) != 0; }
  constexpr int Biased() const noexcept { return signExponent_ & kMaxBiased; }
  constexpr bool IsZero() const noexcept { return Biased() == 0 && significand_ == 0; }

  constexpr Unpacked Unpack() const noexcept {
    if (Biased() == 0) {
      const int zeros = std::countl_zero(significand_);
      return {Negative(), 1 - kBias - zeros, significand_ << zeros};
    }
    return {Negative(), Biased() - kBias, significand_};
  }

  static constexpr SoftExtended Zero(bool negative) noexcept {
    return FromBits(negative ? kSignBit : std::uint16_t{0}, 0);
  }

  static constexpr SoftExtended FromDouble(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint16_t sign = (bits & kDoubleSign) != 0 ? kSignBit : std::uint16_t{0};
    const int biased = static_cast<int>(bits >> 52) & kDoubleMaxBiased;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == kDoubleMaxBiased) {
      if (fraction == 0) return Infinity(sign != 0);
      return FromBits(static_cast<std::uint16_t>(sign | kMaxBiased),
                      kIntegerBit | kIntegerBit >> 1 | fraction << 11);
    }
    if (biased == 0) {
      if (fraction == 0) return Zero(sign != 0);
      // A subnormal double, fraction x 2^-1074, is a normal extended value.
      const int zeros = std::countl_zero(fraction);
      return FromBits(static_cast<std::uint16_t>(sign | (kBias + 63 - zeros - 1074)),
                      fraction << zeros);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (biased - kDoubleBias + kBias)),
                    kIntegerBit | fraction << 11);
  }

  // Shifts the 128-bit high:low right by count >= 1 bits; any nonzero bit
  // shifted out sets bit 0 of low.
  static constexpr void ShiftRightSticky(std::uint64_t& high, std::uint64_t& low,
                                         int count) noexcept {
    if (count < 64) {
      const bool lost = (low << (64 - count)) != 0;
      low = high << (64 - count) | low >> count | (lost ? 1 : 0);
      high >>= count;
    } else if (count == 64) {
      low = high | (low != 0 ? 1 : 0);
      high = 0;
    } else if (count < 128) {
      const bool lost = (high << (128 - count)) != 0 || low != 0;
      low = high >> (count - 64) | (lost ? 1 : 0);
      high = 0;
    } else {
      low = (high | low) != 0 ? 1 : 0;
      high = 0;
    }
  }

  // Whether high, followed by the bits of low, rounds up to nearest, ties to even.
  static constexpr bool RoundsUp(std::uint64_t high, std::uint64_t low) noexcept {
    return low > kHalf || (low == kHalf && (high & 1) != 0);
  }

  // The bits below a quotient's significand, from its remainder: whether it
  // is 0, and how twice the remainder compares with the divisor. They stand
  // for 0, 1/4, 1/2 or 3/4: the rest lies in 0, (0, 1/2), 1/2 or (1/2, 1),
  // and every value inside one of those rounds alike, at any position.
  static constexpr std::uint64_t RestBits(bool zero, std::strong_ordering twiceVsDivisor) noexcept {
    if (zero) return 0;
    if (twiceVsDivisor < 0) return kHalf >> 1;
    return twiceVsDivisor == 0 ? kHalf : kHalf | kHalf >> 1;
  }

  // The value (high + low / 2^64) x 2^(exponent - 63), high's top bit set,
  // rounded to the extended format.
  static constexpr SoftExtended Round(bool negative, int exponent, std::uint64_t high,
                                      std::uint64_t low) noexcept {
    int biased = exponent + kBias;
    if (biased >= kMaxBiased) return Infinity(negative);
    if (biased < 1) {
      // Below the normal range the significand keeps only the bits down to
      // 2^-16445, and rounds there: once, not first to 64 bits.
      ShiftRightSticky(high, low, 1 - biased);
      biased = 0;
    }
    if (RoundsUp(high, low)) {
      ++high;
      if (high == 0) {  // all ones rounded up: the next power of two
        high = kIntegerBit;
        ++biased;
      } else if (biased == 0 && high == kIntegerBit) {  // the largest subnormal rounded up
        biased = 1;
      }
    }
    if (biased >= kMaxBiased) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | biased), high);
  }

  // The 128-bit product of a and b, from four products of 32-bit halves.
  static constexpr void Multiply64(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                                   std::uint64_t& low) noexcept {
    constexpr std::uint64_t kMask = 0xFFFF'FFFF;
    const std::uint64_t lowLow = (a & kMask) * (b & kMask);
    const std::uint64_t lowHigh = (a & kMask) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & kMask);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kMask) + (highLow & kMask);
    low = middle << 32 | (lowLow & kMask);
    high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  }

  // (high x 2^64 + low) / divisor for a divisor with its top bit set and
  // high < divisor, so that the quotient fits in 64 bits; also the
  // remainder. Long division in base 2^32: each of the two quotient digits
  // is estimated from the leading digits and corrected at most twice.
  static constexpr std::uint64_t Divide128(std::uint64_t high, std::uint64_t low,
                                           std::uint64_t divisor,
                                           std::uint64_t& remainder) noexcept {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & (kBase - 1);
    const std::uint64_t digit1 = low >> 32;
    const std::uint64_t digit0 = low & (kBase - 1);

    // Each step divides a partial remainder (below divisor x 2^32) followed by
    // one more digit. Products and differences wrap modulo 2^64, but the
    // results they give are below the divisor, so they come out right.
    const auto step = [&](std::uint64_t partial, std::uint64_t digit, std::uint64_t& rest) {
      std::uint64_t q = partial / divisorHigh;
      std::uint64_t r = partial - q * divisorHigh;
      while (q >= kBase || q * divisorLow > (r << 32 | digit)) {
        --q;
        r += divisorHigh;
        if (r >= kBase) break;
      }
      rest = (partial << 32 | digit) - q * divisor;
      return q;
    };
    std::uint64_t partial = 0;
    const std::uint64_t q1 = step(high, digit1, partial);
    const std::uint64_t q0 = step(partial, digit0, remainder);
    return q1 << 32 | q0;
  }

  std::uint16_t signExponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace bmi

// What long double reports on x86 with g++ and clang, for the same format.
template <>
class std::numeric_limits<bmi::SoftExtended> {
  using T = bmi::SoftExtended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr float_round_style round_style = round_to_nearest;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;

  static constexpr T min() noexcept { return T::FromBits(0x0001, std::uint64_t{1} << 63); }
  static constexpr T max() noexcept { return T::FromBits(0x7FFE, ~std::uint64_t{0}); }
  static constexpr T lowest() noexcept { return T::FromBits(0xFFFE, ~std::uint64_t{0}); }
  static constexpr T epsilon() noexcept { return T::FromBits(0x3FFF - 63, std::uint64_t{1} << 63); }
  static constexpr T denorm_min() noexcept { return T::FromBits(0x0000, 1); }
  static constexpr T infinity() noexcept { return T::Infinity(false); }
  static constexpr T quiet_NaN() noexcept { return T::FromBits(0x7FFF, std::uint64_t{3} << 62); }
};
