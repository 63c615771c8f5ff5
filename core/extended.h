// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The one place that knows how the machine's floating point computes.
//
// Every step of a calculation is computed at extended precision (a 64-bit
// significand, rounded to nearest with ties to even, with the x87 exponent
// range) and rounded to double when it is stored; the next step starts from
// the stored double. The same input must give the same stored doubles and the
// same text on every machine, so every machine computes in that one format:
//
// - g++ and clang on x86 give `long double` that format (the x87 unit). There
//   the hardware does each step, under the precision and rounding control set
//   by ExtendedPrecisionScope below.
// - Elsewhere `long double` is something else: plain double on MSVC and ARM32,
//   IEEE quad on AArch64 Linux. Steps in either store other doubles for some
//   inputs (in double, for about one entry in ten), and some of those show
//   another text or verdict. There each step is computed in software, with
//   integers, in the same format and with the same rounding (SoftExtended,
//   soft_extended.h).
// - Building with BMI_SOFT_EXTENDED defined (the CMake option of that name)
//   takes the software path on x86 as well: the tests then prove it against
//   the hardware on the same machine.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "soft_extended.h"

namespace bmi {

// long double is the x87 format: a 64-bit significand and its exponent range
// (the 68000's extended format has the same significand width, not the same
// range).
inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64 &&
                                         std::numeric_limits<long double>::min_exponent == -16381 &&
                                         std::numeric_limits<long double>::max_exponent == 16384;

// The x87 control word and MXCSR can be read and set (g++ and clang on x86).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
inline constexpr bool kSetsFloatingPointState = true;
#else
inline constexpr bool kSetsFloatingPointState = false;
#endif

#if defined(BMI_SOFT_EXTENDED)
inline constexpr bool kSoftwareAsked = true;
#else
inline constexpr bool kSoftwareAsked = false;
#endif

// The hardware computes the steps only where long double is the x87 format
// and its precision control can be set; a compiler that gives the format but
// no way to set the control (its default may be 53 bits) takes the software
// path like any other machine.
inline constexpr bool kHardwareExtended =
    kLongDoubleIsX87 && kSetsFloatingPointState && !kSoftwareAsked;

using Extended = std::conditional_t<kHardwareExtended, long double, SoftExtended>;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "calculations run in the x87 extended format");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

// The checks on a result, for either path (SoftExtended has its own).
inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline long double Abs(long double x) { return std::fabs(x); }

// Integers with up to kExactDigits decimal digits, and the powers of ten up to
// 10^kExactPowerOfTen (5^27 < 2^64), are exact in Extended; one multiplication
// or division of the two is then the correctly rounded value of a decimal.
inline constexpr int kExactDigits = 19;
inline constexpr int kExactPowerOfTen = 27;

// The two functions below are templates only so that the path not taken is
// not compiled.

// A 64-bit integer as Extended, exactly.
template <typename T = Extended>
T ExactExtended(std::uint64_t value) {
  if constexpr (std::is_same_v<T, long double>) {
    return static_cast<long double>(value);
  } else {
    return SoftExtended::FromUint64(value);
  }
}

// The least magnitude that rounds to infinity when stored as a double: halfway
// between the largest double and 2^1024 (a tie, which rounds to the even side),
// that is the largest double plus half its unit in the last place, 2^970.
inline constexpr Extended kDoubleOverflow =
    Extended{std::numeric_limits<double>::max()} + Extended{0x1p+970};

// digits x 10^exponent10 rounded once to the nearest Extended, ties to even,
// for ASCII digits. The hardware path hands it to strtold as digits and an
// exponent only, a form that reads alike in every C locale since it holds no
// decimal point; strtold follows the x87 rounding mode, which the core's
// entry points set to nearest (ExtendedPrecisionScope).
template <typename T = Extended>
T RoundDecimal(std::string digits, int exponent10) {
  if constexpr (std::is_same_v<T, long double>) {
    digits += 'e';
    digits += std::to_string(exponent10);
    return std::strtold(digits.c_str(), nullptr);
  } else {
    return SoftExtended::FromDecimal(digits, exponent10);
  }
}

// Past this many significant digits only whether the rest is all zeros can
// change how a decimal rounds to Extended: every point halfway between two
// Extended values (the subnormal ones and the overflow threshold included) is
// written with at most this many significant digits; (2^65 - 1) x 2^-16446
// has the most. A decimal cut to this many digits, with a digit 1 appended
// when the rest is not all zeros, lies between the same two halfway points as
// the whole, so it rounds alike.
inline constexpr std::size_t kDigitsToRound = 11'515;

// The floating-point state a calculation needs, for the life of one call of
// the core: an x87 significand of 64 bits (precision control), rounding to
// nearest with ties to even, every exception masked, and on x86-64 no
// flushing of subnormal numbers to zero in the SSE unit, which does the core's
// double comparisons. The caller's state comes back when the scope ends.
//
// - Precision: with a 53-bit precision control (what some runtimes start
//   with) or a 24-bit one (what Direct3D 9 sets unless told to keep the
//   caller's), every "extended" step is silently a shorter step with a wider
//   exponent: 53.8901635 kg and 151 cm would show 23.64 instead of 23.63.
// - Rounding: each step must round to nearest, and so must strtold, which
//   reads long texts and follows the x87 rounding mode: rounding upward,
//   "0.3000000000000000000000001" would read as the double above 0.3.
// - Exceptions: the core finds its failures by looking at its results. A
//   caller that unmasked an exception would otherwise get a signal from inside
//   strtold for "1e5000", or from comparing a subnormal square, instead of a
//   CalculationError. When such a caller's x87 masks come back, the x87
//   exception flags are cleared first: a set flag that is unmasked fires at
//   the next x87 instruction, for something the core has already handled.
//   (SSE has no pending exceptions; its flags are left as they are.)
// - Subnormals: with denormals-are-zero set (as a library built with gcc's
//   -ffast-math does when it is loaded), a subnormal square of the height
//   would compare equal to 0.
//
// Set for each call, not once at start-up: a plugin may be loaded, and the
// state changed, at any time, also after the window is up. Reading the two
// control registers costs a few nanoseconds a call; they are only written
// when they differ from what the calculation needs.
//
// On the software path the steps use no floating-point unit; only the SSE
// state is set there, for the double comparisons. Away from x86 this is a
// no-op.
class ExtendedPrecisionScope {
 public:
  ExtendedPrecisionScope() noexcept {
    if constexpr (kSetsFloatingPointState) {
      if constexpr (kHardwareExtended) {
        x87_ = ReadX87ControlWord();
        const auto x87 = static_cast<std::uint16_t>((x87_ & ~kX87Fields) | kX87Calculation);
        x87Changed_ = x87 != x87_;
        if (x87Changed_) WriteX87ControlWord(x87);
      }
      sse_ = ReadSseControl();
      const std::uint32_t sse = (sse_ & ~kSseFields) | kSseCalculation;
      sseChanged_ = sse != sse_;
      if (sseChanged_) WriteSseControl(sse);
    }
  }

  ~ExtendedPrecisionScope() {
    if constexpr (kSetsFloatingPointState) {
      if (sseChanged_) WriteSseControl((ReadSseControl() & kSseFlags) | (sse_ & ~kSseFlags));
      if (x87Changed_) {
        if ((x87_ & kX87Masks) != kX87Masks) ClearX87Flags();
        WriteX87ControlWord(x87_);
      }
    }
  }

  ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
  ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

 private:
  // x87 control word: exception masks (bits 0-5), precision control (8-9,
  // 0b11 = 64 bits), rounding control (10-11, 0b00 = nearest).
  static constexpr std::uint16_t kX87Masks = 0x003F;
  static constexpr std::uint16_t kX87Fields = 0x0F3F;
  static constexpr std::uint16_t kX87Calculation = 0x033F;
  // MXCSR: exception flags (bits 0-5), denormals-are-zero (6), exception masks
  // (7-12), rounding control (13-14, 0b00 = nearest), flush-to-zero (15).
  static constexpr std::uint32_t kSseFlags = 0x003F;
  static constexpr std::uint32_t kSseFields = 0xFFC0;
  static constexpr std::uint32_t kSseCalculation = 0x1F80;

  // The "memory" clobbers keep the compiler from moving the calculation's
  // loads and stores across a change of state.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  static std::uint16_t ReadX87ControlWord() noexcept {
    std::uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
    return word;
  }
  static void WriteX87ControlWord(std::uint16_t word) noexcept {
    __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
  }
  static void ClearX87Flags() noexcept { __asm__ __volatile__("fnclex" : : : "memory"); }
#else
  static std::uint16_t ReadX87ControlWord() noexcept { return 0; }
  static void WriteX87ControlWord(std::uint16_t) noexcept {}
  static void ClearX87Flags() noexcept {}
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && defined(__SSE2__)
  static std::uint32_t ReadSseControl() noexcept {
    std::uint32_t word;
    __asm__ __volatile__("stmxcsr %0" : "=m"(word) : : "memory");
    return word;
  }
  static void WriteSseControl(std::uint32_t word) noexcept {
    __asm__ __volatile__("ldmxcsr %0" : : "m"(word) : "memory");
  }
#else
  // Without SSE the doubles live in the x87 unit too.
  static std::uint32_t ReadSseControl() noexcept { return kSseCalculation; }
  static void WriteSseControl(std::uint32_t) noexcept {}
#endif

  std::uint16_t x87_ = 0;
  std::uint32_t sse_ = 0;
  bool x87Changed_ = false;
  bool sseChanged_ = false;
};

}  // namespace bmi
