/*
 * Runs one Standard entry through reading and evaluation and checks the resulting BMI text.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "bmi.h"

TEST(Smoke, StandardEntry) {
  bmi::Measurement m;
  const std::string_view fields[] = {"154", "5", "9"};
  bmi::ReadEntry(m, bmi::UnitSystem::Standard, fields, U'.');
  EXPECT_EQ(bmi::EvaluateMeasurement(m, U'.').text, "22.74");
}
