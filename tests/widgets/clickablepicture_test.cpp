// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "clickablepicture.h"
#include "pixels.h"

class ClickablePictureTest : public QObject {
  Q_OBJECT

 private slots:
  void clicks_data();
  void clicks();
  void pressedByAssistiveTechnology();
  void sharperPictureOnlyWhenTheScreenHasMorePixels();
};

void ClickablePictureTest::clicks_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QPoint>("release");  // where the button comes up
  QTest::addColumn<int>("clicks");

  QTest::newRow("left button pressed and released over it")
      << int(Qt::LeftButton) << QPoint(10, 10) << 1;
  QTest::newRow("released outside") << int(Qt::LeftButton) << QPoint(200, 10) << 0;
  QTest::newRow("right button") << int(Qt::RightButton) << QPoint(10, 10) << 0;
}

void ClickablePictureTest::clicks() {
  QFETCH(int, button);
  QFETCH(QPoint, release);
  QFETCH(int, clicks);
  ClickablePicture picture;
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture.setPicture(image);
  picture.resize(picture.sizeHint());
  QSignalSpy clicked(&picture, &ClickablePicture::clicked);
  QTest::mousePress(&picture, Qt::MouseButton(button), {}, QPoint(10, 10));
  QTest::mouseRelease(&picture, Qt::MouseButton(button), {}, release);
  QCOMPARE(clicked.count(), clicks);
}

// A link to a screen reader, pressed as the mouse clicks it; no stop of
// the keyboard order.
void ClickablePictureTest::pressedByAssistiveTechnology() {
  ClickablePicture picture;
  picture.setAccessibleName(QStringLiteral("Visit the page"));
  QSignalSpy clicked(&picture, &ClickablePicture::clicked);
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&picture);
  QCOMPARE(link->role(), QAccessible::Link);
  QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Visit the page"));
  QVERIFY(!link->state().focusable);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(clicked.count(), 1);
}

// On a screen of one device pixel per logical pixel the sharper picture is
// never read; the picture is drawn centred.
void ClickablePictureTest::sharperPictureOnlyWhenTheScreenHasMorePixels() {
  if (qApp->devicePixelRatio() != 1) QSKIP("for a screen of one device pixel per logical pixel");
  int reads = 0;
  ClickablePicture picture;
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture.setPicture(image, [&reads] {
    ++reads;
    return QImage();
  });
  picture.resize(60, 20);
  const QImage shown = picture.grab().toImage();
  QCOMPARE(reads, 0);
  QCOMPARE_COLOUR(shown.pixelColor(10, 10), QColor(Qt::red));
  QCOMPARE_COLOUR(shown.pixelColor(49, 10), QColor(Qt::red));
  QVERIFY(shown.pixelColor(5, 10) != QColor(Qt::red));
}

QTEST_MAIN(ClickablePictureTest)
#include "clickablepicture_test.moc"
