// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The calculation under a floating-point state that other code in the process
// left behind: each row switches the x87 control word or MXCSR as a plugin or
// driver might, runs the same entries, and checks that they come out as they
// do in the default state and that the caller's state is back after each call.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"
#include "test_support.h"

namespace {

using bmi::Measurement;
using bmi::UnitSystem;
using bmi_test::RowName;
using bmi_test::SameDouble;

// Written apart from the core's own access, so that a fault there cannot hide
// behind the same fault here.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
std::uint16_t ReadX87() {
  std::uint16_t word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}
// Flags are cleared first: one left set and unmasked would fire at once.
void WriteX87(std::uint16_t word) { __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(word)); }
#else
std::uint16_t ReadX87() { return 0; }
void WriteX87(std::uint16_t) {}
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && defined(__SSE2__)
std::uint32_t ReadSse() {
  std::uint32_t word;
  __asm__ __volatile__("stmxcsr %0" : "=m"(word));
  return word;
}
void WriteSse(std::uint32_t word) { __asm__ __volatile__("ldmxcsr %0" : : "m"(word)); }
#else
std::uint32_t ReadSse() { return 0; }
void WriteSse(std::uint32_t) {}
#endif

constexpr std::uint32_t kSseFlags = 0x3F;  // sticky; a calculation may raise them

struct StateRow : bmi_test::NamedRow {
  std::uint16_t x87Clear, x87Set;  // bits of the x87 control word
  std::uint32_t sseClear, sseSet;  // bits of MXCSR
};

class ForeignFloatingPointState : public testing::TestWithParam<StateRow> {
 protected:
  void SetUp() override {
    if (!bmi::kSetsFloatingPointState) {
      GTEST_SKIP() << "no x87 unit to set here: every step is a double step";
    }
    const StateRow& row = GetParam();
    x87Before_ = ReadX87();
    sseBefore_ = ReadSse();
    x87_ = static_cast<std::uint16_t>((x87Before_ & ~row.x87Clear) | row.x87Set);
    sse_ = (sseBefore_ & ~row.sseClear & ~kSseFlags) | row.sseSet;
    WriteX87(x87_);
    WriteSse(sse_);
    switched_ = true;
    ASSERT_EQ(ReadX87(), x87_);
    ASSERT_EQ(ReadSse() & ~kSseFlags, sse_);
  }

  void TearDown() override {
    if (!switched_) return;
    WriteX87(x87Before_);
    WriteSse(sseBefore_);
  }

  void ExpectCallersState(const char* call) {
    EXPECT_EQ(ReadX87(), x87_) << "x87 control word after " << call;
    EXPECT_EQ(ReadSse() & ~kSseFlags, sse_) << "MXCSR after " << call;
  }

  Measurement ReadAndEvaluate(UnitSystem system, std::vector<std::string_view> fields,
                              std::string& text) {
    Measurement m;
    bmi::ReadEntry(m, system, fields, '.');
    ExpectCallersState("ReadEntry");
    text = bmi::EvaluateMeasurement(m, '.').text;
    ExpectCallersState("EvaluateMeasurement");
    return m;
  }

 private:
  bool switched_ = false;
  std::uint16_t x87Before_ = 0;
  std::uint16_t x87_ = 0;
  std::uint32_t sseBefore_ = 0;
  std::uint32_t sse_ = 0;
};

TEST_P(ForeignFloatingPointState, CalculatesAsUsualAndLeavesItAsItWas) {
  // One extended division (the short-text path of ParseNumber).
  double value = bmi::ParseNumber("70.94563824951179498", '.');
  ExpectCallersState("ParseNumber");
  EXPECT_PRED_FORMAT2(SameDouble, value, 0x1.1bc85564adffep+6);

  // The long-text path (strtold on the x87 unit, which follows its rounding mode).
  value = bmi::ParseNumber("0.3000000000000000000000001", '.');
  ExpectCallersState("ParseNumber");
  EXPECT_PRED_FORMAT2(SameDouble, value, 0x1.3333333333333p-2);

  // Beyond the extended range: a CalculationError, not a trap.
  EXPECT_TRUE(bmi_test::RaisesCause([] { bmi::ParseNumber("1e5000", '.'); },
                                    bmi::CalculationError::Cause::RejectedText));
  ExpectCallersState("ParseNumber that failed");

  std::string text;
  // 53.8901635 / 1.51^2 is exactly 23.635: a double step lands on the other side.
  Measurement m = ReadAndEvaluate(UnitSystem::Metric, {"53.8901635", "151"}, text);
  EXPECT_PRED_FORMAT2(SameDouble, m.Bmi, 0x1.7a28f5c28f5c2p+4);
  EXPECT_EQ(text, "23.63");

  // 0.45359237 held at extended precision.
  m = ReadAndEvaluate(UnitSystem::Standard, {"100.5", "5", "9"}, text);
  EXPECT_PRED_FORMAT2(SameDouble, m.WeightKg, 0x1.6cb0322a9f90dp+5);
  EXPECT_EQ(text, "14.84");

  // A subnormal square of the height is not 0.
  m = ReadAndEvaluate(UnitSystem::Metric, {"1e-300", "1e-158"}, text);
  EXPECT_PRED_FORMAT2(SameDouble, m.Bmi, 0x1.5af2d4ad97fd9p+66);
  EXPECT_EQ(text, "1.0000111E+20");

  EXPECT_EQ(bmi::FormatBmi(24.125, '.'), "24.13");
  ExpectCallersState("FormatBmi");

  // Nothing the core raised is left pending for the caller's next x87
  // instruction (exact, so it raises nothing itself).
  volatile long double two = 1;
  two = two + two;
  EXPECT_EQ(static_cast<double>(two), 2.0);
}

// x87 control word: precision control in bits 8-9 (0b10 53 bits, 0b00 24
// bits), rounding control in bits 10-11, exception masks in bits 0-5. MXCSR:
// denormals-are-zero bit 6, flush-to-zero bit 15, exception masks bits 7-12
// (the inexact mask, bit 12, stays set: unmasked, any inexact double step of
// the test framework itself would trap).
const StateRow kStates[] = {
    {"53-bit significand", 0x0300, 0x0200, 0, 0},
    {"24-bit significand", 0x0300, 0x0000, 0, 0},
    {"rounding upward", 0x0C00, 0x0800, 0, 0},
    {"rounding downward", 0x0C00, 0x0400, 0, 0},
    {"rounding toward zero", 0x0C00, 0x0C00, 0, 0},
    {"every x87 exception unmasked", 0x003F, 0x0000, 0, 0},
    {"denormals are zero and flush to zero", 0, 0, 0x8040, 0x8040},
    {"SSE exceptions unmasked but inexact", 0, 0, 0x0F80, 0x0000},
};
INSTANTIATE_TEST_SUITE_P(Table, ForeignFloatingPointState, testing::ValuesIn(kStates), RowName{});

}  // namespace
