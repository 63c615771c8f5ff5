// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QPainter>
#include <QSet>
#include <QTest>

#include "gradient.h"
#include "pixels.h"

// Paints gradients into an image in memory, with no window, and compares single pixels read back
// from it with worked-out colours. Each slot ending in _data fills a table, and the slot of the
// same name runs once per row of it, fetching the columns by name. Make builds the gradient and
// Paint renders it; the text colour checks draw nothing and ask TextColourOn directly. Gradient is
// declared a metatype because the test tables hold it in a column.
Q_DECLARE_METATYPE(Gradient)

namespace {

// Stands for "not painted". Its channels differ from one another, so a white to black blend, whose
// channels stay equal, can't produce it by chance.
const QColor kMarker(1, 2, 3);

QImage Paint(const Gradient& gradient, QSize size, QRect area = {}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kMarker);
  QPainter painter(&image);
  // An area left out arrives as a null QRect and means the full image. A given area leaves the
  // marker visible around it.
  PaintGradient(painter, area.isNull() ? image.rect() : area, gradient);
  return image;
}

// The defaults describe a plain top to bottom blend, so a row names just what it varies. Rows that
// must get past the mode to reach speed or steps pass {}, which is the enumerator with value 0 and
// not this default argument.
Gradient Make(QColor from, QColor to, int angle = 0, int balance = 50,
              Gradient::BalanceMode mode = Gradient::BalanceMode::Normal, int speed = 100,
              int steps = 255) {
  Gradient gradient;
  gradient.FromColor = from;
  gradient.ToColor = to;
  gradient.AngleDegree = angle;
  gradient.Balance = balance;
  gradient.Mode = mode;
  gradient.SpeedPercent = speed;
  gradient.MaxColorSteps = steps;
  return gradient;
}

}  // namespace

class GradientTest : public QObject {
  Q_OBJECT

 private slots:
  void colourAt_data();
  void colourAt();
  void bands_data();
  void bands();
  void fillsExactlyItsRect_data();
  void fillsExactlyItsRect();
  void textStaysReadable_data();
  void textStaysReadable();
};

// On a 101-pixel length each pixel is its own band, so row or column n sits
// at n percent of the length.
void GradientTest::colourAt_data() {
  QTest::addColumn<Gradient>("gradient");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QColor>("expected");

  const QColor white(Qt::white), black(Qt::black), grey(128, 128, 128);
  const auto reverse = Gradient::BalanceMode::ReverseFromColor;
  const QSize tall(10, 101), wide(101, 10), square(101, 101);

  QTest::newRow("top row is FromColor") << Make(white, black) << tall << QPoint(5, 0) << white;
  QTest::newRow("bottom row is ToColor") << Make(white, black) << tall << QPoint(5, 100) << black;
  QTest::newRow("balance 50 meets halfway in the middle")
      << Make(white, black) << tall << QPoint(5, 50) << grey;
  QTest::newRow("balance 25 meets halfway at a quarter")
      << Make(white, black, 0, 25) << tall << QPoint(5, 25) << grey;
  // The first half of the blend ends at 25 percent, and the second half is spread over the
  // remaining 75. Row 50 is 25 of those 75 along: 1/2 + 1/2 * 25/75 = 2/3, and 255 * 1/3 = 85.
  QTest::newRow("balance 25 is two thirds of the way at the middle")
      << Make(white, black, 0, 25) << tall << QPoint(5, 50) << QColor(85, 85, 85);
  QTest::newRow("channels blend apart") << Make(QColor(10, 200, 30), QColor(250, 40, 130)) << tall
                                        << QPoint(5, 50) << QColor(130, 120, 80);
  QTest::newRow("reverse starts on FromColor")
      << Make(white, black, 0, 30, reverse) << tall << QPoint(5, 0) << white;
  QTest::newRow("reverse ends on FromColor")
      << Make(white, black, 0, 30, reverse) << tall << QPoint(5, 100) << white;
  QTest::newRow("reverse is ToColor at the balance point")
      << Make(white, black, 0, 30, reverse) << tall << QPoint(5, 30) << black;
  // The way back runs from row 30 to row 100, so its middle is row 30 + 70 / 2 = 65.
  QTest::newRow("reverse is halfway back after the balance point")
      << Make(white, black, 0, 30, reverse) << tall << QPoint(5, 65) << grey;
  // The blend stops short of ToColor: red is 255 - 0.9 * 200 = 75 and green 255 - 0.9 * 100 = 165,
  // while blue is 255 at both ends and doesn't move.
  QTest::newRow("speed 90 ends 90 percent of the way")
      << Make(white, QColor(55, 155, 255), 0, 50, {}, 90) << tall << QPoint(5, 100)
      << QColor(75, 165, 255);
  // Speed scales the whole course and not just its end: half of 90 percent is 45, and 255 * 0.55
  // is about 140.
  QTest::newRow("speed 90 is 45 percent of the way in the middle")
      << Make(white, black, 0, 50, {}, 90) << tall << QPoint(5, 50) << QColor(140, 140, 140);
  QTest::newRow("angle 90 starts on the left")
      << Make(white, black, 90) << wide << QPoint(0, 5) << white;
  QTest::newRow("angle 90 ends on the right")
      << Make(white, black, 90) << wide << QPoint(100, 5) << black;
  QTest::newRow("angle 180 runs bottom to top")
      << Make(white, black, 180) << tall << QPoint(5, 100) << white;
  QTest::newRow("angle 45 starts in the top-left corner")
      << Make(white, black, 45) << square << QPoint(0, 0) << white;
  QTest::newRow("angle 45 ends in the bottom-right corner")
      << Make(white, black, 45) << square << QPoint(100, 100) << black;
  // Both remaining corners lie midway along the direction of the blend, so the top-right one has
  // half of each colour.
  QTest::newRow("angle 45 is halfway on the other diagonal")
      << Make(white, black, 45) << square << QPoint(100, 0) << grey;
}

void GradientTest::colourAt() {
  QFETCH(Gradient, gradient);
  QFETCH(QSize, size);
  QFETCH(QPoint, point);
  QFETCH(QColor, expected);
  QCOMPARE_COLOUR(Paint(gradient, size).pixelColor(point), expected);
}

void GradientTest::bands_data() {
  QTest::addColumn<int>("steps");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("expectedBands");

  QTest::newRow("one step is one solid colour") << 1 << 100 << 1;
  QTest::newRow("two steps") << 2 << 100 << 2;
  // 100 rows don't divide by 7: bands of 14 rows leave 2 over, so two bands have to be 15 rows
  // high.
  QTest::newRow("seven steps on an uneven height") << 7 << 100 << 7;
  QTest::newRow("more steps than pixels: one band a row") << 255 << 73 << 73;
  // 600 rows over 255 bands gives bands of 2 or 3 rows. White to black has 256 grey levels, enough
  // for neighbouring bands to differ.
  QTest::newRow("255 steps on a tall rect") << 255 << 600 << 255;
}

// Counts the solid bands down one column; they must also run monotonically
// from white to black, each band a run of equal rows.
void GradientTest::bands() {
  QFETCH(int, steps);
  QFETCH(int, height);
  QFETCH(int, expectedBands);

  const QImage image = Paint(Make(Qt::white, Qt::black, 0, 50, {}, 100, steps), QSize(4, height));
  int bands = 1;
  int shortest = height, longest = 0, run = 1;
  // Runs one past the last row so that the final band is closed and measured like the others.
  for (int y = 1; y <= height; ++y) {
    // The bound is tested first, because at y == height there is no pixel to read.
    if (y < height && image.pixel(2, y) == image.pixel(2, y - 1)) {
      ++run;
      continue;
    }
    shortest = std::min(shortest, run);
    longest = std::max(longest, run);
    run = 1;
    // The end of the image closes a band but starts none, so it must not be counted, nor compared
    // with a row below.
    if (y == height) break;
    ++bands;
    // A lighter row after a darker one fails here, even if the number of bands comes out right.
    QVERIFY2(qGray(image.pixel(2, y)) < qGray(image.pixel(2, y - 1)),
             qPrintable(QString::number(y)));
  }
  QCOMPARE(bands, expectedBands);
  QVERIFY2(longest - shortest <= 1,
           qPrintable(QStringLiteral("bands of %1 to %2 rows").arg(shortest).arg(longest)));
  // A single step has one colour, which can't be both white and black. With two or more, both ends
  // must be reached exactly, without the tolerance of the colour macros.
  if (steps > 1) {
    QCOMPARE(image.pixelColor(2, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(2, height - 1), QColor(Qt::black));
  }
}

// Every pixel of the rect is painted and none outside it, at any angle.
void GradientTest::fillsExactlyItsRect_data() {
  QTest::addColumn<int>("angle");
  for (int angle : {0, 30, 45, 90, 135, 180, 250, 315, -60})
    QTest::addRow("angle %d", angle) << angle;
}

void GradientTest::fillsExactlyItsRect() {
  QFETCH(int, angle);
  // Covers columns 10 to 62 and rows 7 to 37, leaving unpainted margins on all four sides of the
  // 75 by 50 image, so spilling over any edge shows.
  const QRect area(10, 7, 53, 31);
  const QImage image = Paint(Make(Qt::white, Qt::black, angle), QSize(75, 50), area);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool untouched = image.pixelColor(x, y) == kMarker;
      // One comparison checks both directions: a pixel inside must have lost the marker, and a
      // pixel outside must still have it.
      QVERIFY2(untouched != area.contains(x, y),
               qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }
  }
}

void GradientTest::textStaysReadable_data() {
  QTest::addColumn<QColor>("fromColor");
  QTest::addColumn<QColor>("toColor");
  QTest::addColumn<QColor>("preferred");
  QTest::addColumn<QColor>("expected");

  const QColor white(Qt::white), black(Qt::black);
  QTest::newRow("dark palette text on a light gradient turns black")
      << white << QColor(215, 211, 204) << white << black;
  QTest::newRow("light palette text stays") << white << QColor(215, 211, 204) << black << black;
  QTest::newRow("coloured text that reads stays")
      << white << QColor(0, 255, 0) << QColor(0, 0, 128) << QColor(0, 0, 128);
  QTest::newRow("dark text on a dark gradient turns white")
      << QColor(60, 60, 60) << black << black << white;
  // Black stands out well from the bright red but hardly from the maroon, so the answer has to
  // take both ends into account.
  QTest::newRow("red to maroon takes white text")
      << QColor(255, 0, 0) << QColor(128, 0, 0) << black << white;
}

void GradientTest::textStaysReadable() {
  QFETCH(QColor, fromColor);
  QFETCH(QColor, toColor);
  QFETCH(QColor, preferred);
  QFETCH(QColor, expected);
  QCOMPARE(TextColourOn(Make(fromColor, toColor), preferred), expected);
}

QTEST_MAIN(GradientTest)
#include "gradient_test.moc"
