// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>

// Painted colours are compared with a tolerance of one step per channel:
// a blend halfway between two channel values may round either way.
inline bool Near(const QColor& actual, const QColor& expected, int tolerance = 1) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline QByteArray Describe(const QColor& actual, const QColor& expected) {
  return QStringLiteral("got (%1, %2, %3), expected (%4, %5, %6)")
      .arg(actual.red()).arg(actual.green()).arg(actual.blue())
      .arg(expected.red()).arg(expected.green()).arg(expected.blue())
      .toUtf8();
}

#define QCOMPARE_COLOR(actual, expected)                      \
  do {                                                        \
    const QColor a_ = (actual), e_ = (expected);              \
    QVERIFY2(Near(a_, e_), Describe(a_, e_).constData());     \
  } while (false)
