// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QPainter>
#include <QTest>

#include "gradientpanel.h"
#include "pixels.h"

namespace {

// White towards this light grey is the gradient init() gives each panel; tests that need another
// colour replace one end of it.
const QColor kFrom(Qt::white);
const QColor kTo(215, 211, 204);

// Counts paint events, to see that a setter schedules a repaint rather
// than only changing what the next grab() would draw.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Returning false lets the event go on to the panel, which still paints itself; the filter just
  // watches.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Returns the smallest rectangle holding all pixels with a lightness below 80, or an empty one if
// there are none. Uniting with the initial null rectangle yields the first dark pixel itself, so
// no special case is needed.
QRect DarkPixelBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() < 80) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

// Each test, and each row of its table, gets a new panel from init() and loses it in cleanup(), so
// palettes, fonts and captions set by one don't reach the next. Most checks read pixels from
// grab(), which renders the panel without showing it; settersRepaint is the one that puts it on
// screen, since it waits for a real repaint.
class GradientPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void gradientRows_data();
  void gradientRows();
  void settersRepaint_data();
  void settersRepaint();
  void captionDarkAndCentred_data();
  void captionDarkAndCentred();
  void raisedBevel();
  void captionIsAccessibleName();
  void sizeHintFitsCaption_data();
  void sizeHintFitsCaption();

 private:
  GradientPanel* panel_ = nullptr;
};

void GradientPanelTest::init() {
  panel_ = new GradientPanel;
  // The pixel positions in the tests follow from this size: column 282 and row 36 are the middle,
  // column 563 and row 72 the last. Changing it means working them out again.
  panel_->resize(564, 73);
  Gradient degrade;
  degrade.FromColor = kFrom;
  degrade.ToColor = kTo;
  panel_->setDegrade(degrade);
  panel_->setCaption("BMI Calculator");
}

void GradientPanelTest::cleanup() { delete panel_; }

// The bevel takes the outer pixel; the 71 rows inside run from FromColor to
// ToColor, halfway on row 36.
void GradientPanelTest::gradientRows_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QColor>("expected");
  QTest::newRow("top row is FromColor") << 1 << kFrom;
  // Row 36 is 35 of the 70 steps between rows 1 and 71. Halfway from 255 to 215, 211 and 204 is
  // 235, 233 and 229.5, the last rounded up.
  QTest::newRow("middle row is halfway") << 36 << QColor(235, 233, 230);
  QTest::newRow("bottom row is ToColor") << 71 << kTo;
}

void GradientPanelTest::gradientRows() {
  QFETCH(int, row);
  QFETCH(QColor, expected);
  const QImage image = panel_->grab().toImage();
  // Columns 20 and 540 lie near the two sides, clear of the centred caption.
  QCOMPARE_COLOUR(image.pixelColor(20, row), expected);
  QCOMPARE_COLOUR(image.pixelColor(540, row), expected);
}

void GradientPanelTest::settersRepaint_data() {
  QTest::addColumn<QString>("setter");
  QTest::addColumn<int>("row");
  QTest::addColumn<QColor>("expected");
  QTest::newRow("setToColor") << "setToColor" << 71 << QColor(0, 255, 0);
  QTest::newRow("setDegrade") << "setDegrade" << 1 << QColor(0, 0, 128);
  // A new caption leaves the gradient alone, so the bottom row keeps its colour; what this row
  // really checks is the repaint.
  QTest::newRow("setCaption") << "setCaption" << 71 << kTo;
}

void GradientPanelTest::settersRepaint() {
  QFETCH(QString, setter);
  QFETCH(int, row);
  QFETCH(QColor, expected);

  panel_->show();
  // A hidden widget gets no paint events from an update, so the panel has to be on screen before
  // the setter is called.
  QVERIFY(QTest::qWaitForWindowExposed(panel_));
  PaintCounter counter;
  panel_->installEventFilter(&counter);
  // Paints still pending from showing the window are delivered now and fall into the count below,
  // so they can't pass for the setter's own repaint.
  QCoreApplication::processEvents();
  const int before = counter.paints;

  if (setter == "setToColor") {
    panel_->setToColor(expected);
  } else if (setter == "setDegrade") {
    // Changes one field of a copy, so the other settings of the panel's gradient stay as they
    // were.
    Gradient degrade = panel_->Degrade();
    degrade.FromColor = expected;
    panel_->setDegrade(degrade);
  } else {
    // Any setter name not matched above ends up here, so a new row in the table needs a branch of
    // its own.
    panel_->setCaption("Error");
  }
  // QTest::qWaitFor rather than QTRY_VERIFY, whose expansion in Qt 6.8
  // narrows a duration to int, which -Wconversion reports in this file.
  QVERIFY2(QTest::qWaitFor([&] { return counter.paints > before; }), "no repaint");
  // Grabbing sends the panel a paint event too, so it has to come after the wait and not before.
  QCOMPARE_COLOUR(panel_->grab().toImage().pixelColor(20, row), expected);
}

void GradientPanelTest::captionDarkAndCentred_data() {
  QTest::addColumn<QColor>("windowText");
  QTest::addColumn<QColor>("toColor");
  QTest::newRow("light palette") << QColor(Qt::black) << kTo;
  QTest::newRow("dark palette: white window text") << QColor(Qt::white) << kTo;
  QTest::newRow("dark palette on a navy gradient") << QColor(Qt::white) << QColor(0, 0, 128);
}

// The panel is white towards a colour, so its caption must stay dark
// whatever the desktop palette says.
void GradientPanelTest::captionDarkAndCentred() {
  QFETCH(QColor, windowText);
  QFETCH(QColor, toColor);
  QPalette palette = panel_->palette();
  palette.setColor(QPalette::WindowText, windowText);
  panel_->setPalette(palette);
  panel_->setToColor(toColor);
  QFont font = panel_->font();
  font.setBold(true);
  font.setPixelSize(16);
  panel_->setFont(font);

  // The dark rows at the bottom of a navy gradient are not the caption.
  const QImage image = panel_->grab().toImage().copy(0, 0, 564, 50);
  // Leaves out the bevel at the top and the sides, whose dark shade could count as text, then
  // shifts the result back by the same pixel into panel coordinates. Navy has a lightness of 64,
  // below the limit of 80, but at the lowest row kept here the blend is still at about 124.
  const QRect text = DarkPixelBounds(image.copy(1, 1, 562, 48)).translated(1, 1);
  QVERIFY2(text.width() > 50, "caption not drawn dark");
  QVERIFY2(std::abs(text.center().x() - 282) <= 2, qPrintable(QString::number(text.center().x())));
  QVERIFY2(std::abs(text.center().y() - 36) <= 3, qPrintable(QString::number(text.center().y())));

  panel_->setCaption(QString());
  // Without a caption nothing dark may remain, which also shows that the bounds measured above
  // came from the text and not from the background.
  QVERIFY(DarkPixelBounds(panel_->grab().toImage().copy(1, 1, 562, 48)).isEmpty());
}

void GradientPanelTest::raisedBevel() {
  // Two colours unlike each other and unlike the gradient, so each edge shows which palette role
  // it was drawn with.
  const QColor light(250, 240, 0), dark(20, 60, 90);
  QPalette palette = panel_->palette();
  palette.setColor(QPalette::Light, light);
  palette.setColor(QPalette::Dark, dark);
  panel_->setPalette(palette);
  const QImage image = panel_->grab().toImage();
  // The middle of each edge is sampled, away from the corners where the light and the dark lines
  // meet.
  QCOMPARE_COLOUR(image.pixelColor(282, 0), light);
  QCOMPARE_COLOUR(image.pixelColor(0, 36), light);
  QCOMPARE_COLOUR(image.pixelColor(282, 72), dark);
  QCOMPARE_COLOUR(image.pixelColor(563, 36), dark);
}

void GradientPanelTest::captionIsAccessibleName() {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(panel_);
  QVERIFY(accessible);
  // A panel: a screen reader takes Qt's "border" of a frame for a window.
  QCOMPARE(accessible->role(), QAccessible::Pane);
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("BMI Calculator"));
  panel_->setCaption("Your weight is ideal.");
  // Asks the interface obtained before the change, so the name has to follow the caption and can't
  // be a copy taken at the start.
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Your weight is ideal."));
}

void GradientPanelTest::sizeHintFitsCaption_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("pixelSize");
  QTest::newRow("short caption, small font") << "Error" << 11;
  QTest::newRow("long caption, large font") << "You suffer from obesity !!!" << 24;
}

void GradientPanelTest::sizeHintFitsCaption() {
  QFETCH(QString, caption);
  QFETCH(int, pixelSize);
  QFont font = panel_->font();
  font.setPixelSize(pixelSize);
  panel_->setFont(font);
  panel_->setCaption(caption);
  const QFontMetrics metrics(font);
  const QSize hint = panel_->sizeHint();
  QVERIFY(hint.width() >= metrics.horizontalAdvance(caption) + 2 * panel_->frameWidth());
  QVERIFY(hint.height() >= metrics.height() + 2 * panel_->frameWidth());
  // An upper limit as well, so that a hint far too wide for its text fails; the slack grows with
  // the font.
  QVERIFY(hint.width() <= metrics.horizontalAdvance(caption) + 4 * metrics.height());
}

QTEST_MAIN(GradientPanelTest)
#include "gradientpanel_test.moc"
