// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QTest>
#include <QWidget>

#include "firstframe.h"

namespace {

class CountedPaints : public QWidget {
 public:
  int paints = 0;
  bool painting = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    painting = true;
    ++paints;
    painting = false;
  }
};

}  // namespace

class FirstFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void callsOnceAfterTheFirstPaint();
};

// Not before the window has painted, not from inside its paint, and not again
// for a later one.
void FirstFrameTest::callsOnceAfterTheFirstPaint() {
  CountedPaints window;
  window.resize(100, 50);
  int calls = 0;
  int paintsBefore = 0;
  AfterFirstFrame(&window, [&] {
    ++calls;
    paintsBefore = window.paints;
    QVERIFY(!window.painting);
  });
  QCoreApplication::processEvents();
  QCOMPARE(calls, 0);

  window.show();
  QVERIFY(QTest::qWaitFor([&] { return calls > 0; }));
  QCOMPARE(calls, 1);
  QVERIFY(paintsBefore >= 1);

  const int paints = window.paints;
  window.repaint();
  QCOMPARE(window.paints, paints + 1);
  QCoreApplication::processEvents();
  QCOMPARE(calls, 1);
}

QTEST_MAIN(FirstFrameTest)
#include "firstframe_test.moc"
