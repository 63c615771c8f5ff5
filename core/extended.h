// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The one place that knows how wide the machine's floating point is.
//
// Every step of a calculation is computed at extended precision (a 64-bit
// significand) and rounded to double when it is stored; the next step starts
// from the stored double. g++ and clang on x86-64 give `long double` that
// width (the x87 format). Where `long double` is something else (plain double
// on MSVC and ARM32, IEEE quad on AArch64 Linux), the same code builds and
// computes every step in double instead, so results stay the same as on a
// machine without extended registers rather than becoming "more exact" than
// the rules allow.
//
// The width alone is not enough: on x86 the x87 control word decides how many
// significand bits each step keeps and how it rounds, and any library loaded
// into the process (a plugin, a graphics driver, a runtime built for another
// language) may change it at any time. ExtendedPrecisionScope, below, sets it
// for each calculation and puts the caller's back afterwards.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace bmi {

inline constexpr bool kHasExtended = std::numeric_limits<long double>::digits == 64;

using Extended = std::conditional_t<kHasExtended, long double, double>;

static_assert(std::numeric_limits<Extended>::digits == 64 ||
                  (!kHasExtended && std::numeric_limits<Extended>::digits == 53),
              "calculations run with a 64-bit significand, or in plain double");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

// Integers with up to kExactDigits decimal digits, and the powers of ten up to
// 10^kExactPowerOfTen, are exact in Extended; one multiplication or division of
// the two is then the correctly rounded value of a decimal.
inline constexpr int kExactDigits = kHasExtended ? 19 : 15;
inline constexpr int kExactPowerOfTen = kHasExtended ? 27 : 22;

// The least magnitude that rounds to infinity when stored as a double: halfway
// between the largest double and 2^1024 (a tie, which rounds to the even side).
inline constexpr Extended kDoubleOverflow =
    kHasExtended ? 0x1.fffffffffffff8p+1023L : std::numeric_limits<double>::infinity();

// Decimal text to the nearest Extended, correctly rounded, in any C locale:
// the text is digits with an optional exponent, never a decimal point.
inline Extended StrToExtended(const char* text, char** end) {
  if constexpr (kHasExtended) {
    return std::strtold(text, end);
  } else {
    return std::strtod(text, end);
  }
}

// Past this many significant digits only whether the rest is all zeros can
// change how a decimal rounds to Extended: every point halfway between two
// Extended values (the subnormal ones and the overflow threshold included) is
// written with at most this many significant digits; (2^65 - 1) x 2^-16446
// has the most (for double, (2^54 - 1) x 2^-1075, with 768). A decimal cut to
// this many digits, with a digit 1 appended when the rest is not all zeros,
// lies between the same two halfway points as the whole, so it rounds alike.
inline constexpr std::size_t kDigitsToRound = kHasExtended ? 11'515 : 768;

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
// Where Extended is plain double there is no x87 unit to set and this is a
// no-op: every step is a double step anyway.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
inline constexpr bool kSetsFloatingPointState = kHasExtended;
#else
inline constexpr bool kSetsFloatingPointState = false;
#endif
static_assert(kSetsFloatingPointState || !kHasExtended,
              "long double has a 64-bit significand here, but its precision control is "
              "unknown: set it in ExtendedPrecisionScope");

class ExtendedPrecisionScope {
 public:
  ExtendedPrecisionScope() noexcept {
    if constexpr (kSetsFloatingPointState) {
      x87_ = ReadX87ControlWord();
      const auto x87 = static_cast<std::uint16_t>((x87_ & ~kX87Fields) | kX87Calculation);
      x87Changed_ = x87 != x87_;
      if (x87Changed_) WriteX87ControlWord(x87);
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
