// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// Checks of painted colours, for the tests of the widgets and of the window.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTest>
#include <cstdlib>

// Whether a painted colour is within `tolerance` steps of the expected one in
// every channel.
inline bool Near(const QColor& actual, const QColor& expected, int tolerance) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// "(red, green, blue)".
inline QByteArray Describe(const QColor& colour) {
  return QStringLiteral("(%1, %2, %3)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .toUtf8();
}

#define QCOMPARE_COLOUR_NEAR(actual, expected, tolerance)                                      \
  do {                                                                                         \
    const QColor a_ = (actual), e_ = (expected);                                               \
    QVERIFY2(Near(a_, e_, (tolerance)), "got " + Describe(a_) + ", expected " + Describe(e_)); \
  } while (false)

// Where a colour is painted as such, it may still be one step off in a
// channel: a blend halfway between two channel values may round either way.
#define QCOMPARE_COLOUR(actual, expected) QCOMPARE_COLOUR_NEAR(actual, expected, 1)
