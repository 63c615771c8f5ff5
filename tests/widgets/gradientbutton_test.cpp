// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "gradientbutton.h"
#include "pixels.h"

using State = GradientButton::State;
Q_DECLARE_METATYPE(State)

namespace {

// Each state gets its own end colour and border colours, so a grab tells
// which style was painted.
struct Look {
  State state;
  QColor toColour, highlight, shadow;
};

const Look kLooks[] = {
    {State::Normal, QColor(0, 0, 255), QColor(0, 0, 128), QColor(0, 0, 64)},
    {State::Hot, QColor(255, 0, 0), QColor(0, 255, 255), QColor(0, 0, 255)},
    {State::Down, QColor(0, 128, 0), QColor(0, 0, 255), QColor(0, 255, 255)},
    {State::Disabled, QColor(128, 0, 128), QColor(128, 0, 0), QColor(64, 0, 0)},
};

enum class Action { None, Hover, Leave, HoldMouse, HoldSpace, Disable, HoverDisabled };

void SendKey(QEvent::Type type, int key, bool autoRepeat) {
  QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r", autoRepeat);
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// Moves the mouse over the widget and waits until it is known there: a
// platform with a real cursor (Windows) reports the move later.
bool MoveMouseOver(QWidget* widget) {
  QTest::mouseMove(widget);
  return QTest::qWaitFor([widget] { return widget->underMouse(); });
}

}  // namespace

Q_DECLARE_METATYPE(Action)

class GradientButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void stateLook_data();
  void stateLook();
  void keysClickOnce_data();
  void keysClickOnce();
  void focusRectangle_data();
  void focusRectangle();
  void sizeHintFitsText_data();
  void sizeHintFitsText();

 private:
  QWidget* window_ = nullptr;
  QLineEdit* edit_ = nullptr;
  GradientButton* button_ = nullptr;
};

void GradientButtonTest::init() {
  window_ = new QWidget;
  window_->resize(165, 135);
  edit_ = new QLineEdit(window_);
  edit_->setGeometry(10, 10, 145, 24);
  button_ = new GradientButton(window_);
  button_->setGeometry(10, 44, 145, 81);
  button_->setText("CALCULATE");
  for (const Look& look : kLooks) {
    Gradient gradient;
    gradient.ToColor = look.toColour;
    button_->setStateStyle(look.state, {gradient, look.highlight, look.shadow});
  }
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_));
  edit_->setFocus();
  QVERIFY(MoveMouseOver(edit_));
  QCOMPARE(button_->state(), State::Normal);
}

// The next window opens where this one was; leaving the mouse over the
// button would make its successor start hot.
void GradientButtonTest::cleanup() {
  QTest::mouseMove(edit_);
  delete window_;
}

void GradientButtonTest::stateLook_data() {
  QTest::addColumn<Action>("action");
  QTest::addColumn<State>("expected");
  QTest::newRow("normal") << Action::None << State::Normal;
  QTest::newRow("hot while the mouse is over it") << Action::Hover << State::Hot;
  QTest::newRow("normal again once the mouse left") << Action::Leave << State::Normal;
  QTest::newRow("down while a mouse button is held") << Action::HoldMouse << State::Down;
  QTest::newRow("down while Space is held") << Action::HoldSpace << State::Down;
  QTest::newRow("disabled") << Action::Disable << State::Disabled;
  QTest::newRow("disabled wins over hot") << Action::HoverDisabled << State::Disabled;
}

// Sampled away from the text and the focus rectangle: the bottom row inside
// the border shows the state's ToColor, the border its two colours.
void GradientButtonTest::stateLook() {
  QFETCH(Action, action);
  QFETCH(State, expected);

  switch (action) {
    case Action::None: break;
    case Action::Hover: QVERIFY(MoveMouseOver(button_)); break;
    case Action::Leave:
      QVERIFY(MoveMouseOver(button_));
      QVERIFY(MoveMouseOver(edit_));
      break;
    case Action::HoldMouse: QTest::mousePress(button_, Qt::LeftButton); break;
    case Action::HoldSpace:
      button_->setFocus();
      SendKey(QEvent::KeyPress, Qt::Key_Space, false);
      break;
    case Action::Disable: button_->setEnabled(false); break;
    case Action::HoverDisabled:
      QVERIFY(MoveMouseOver(button_));
      button_->setEnabled(false);
      break;
  }

  QCOMPARE(button_->state(), expected);
  const Look& look = kLooks[static_cast<int>(expected)];
  const QImage image = button_->grab().toImage();
  QCOMPARE_COLOUR(image.pixelColor(5, 1), QColor(Qt::white));
  QCOMPARE_COLOUR(image.pixelColor(5, 79), look.toColour);
  QCOMPARE_COLOUR(image.pixelColor(72, 0), look.highlight);
  QCOMPARE_COLOUR(image.pixelColor(0, 40), look.highlight);
  QCOMPARE_COLOUR(image.pixelColor(72, 80), look.shadow);
  QCOMPARE_COLOUR(image.pixelColor(144, 40), look.shadow);

  if (action == Action::HoldMouse) QTest::mouseRelease(button_, Qt::LeftButton);
}

void GradientButtonTest::keysClickOnce_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("repeats");
  QTest::addColumn<int>("clicksBeforeRelease");
  QTest::newRow("Space clicks on release") << int(Qt::Key_Space) << 0 << 0;
  QTest::newRow("Return clicks on press") << int(Qt::Key_Return) << 0 << 1;
  QTest::newRow("Enter clicks on press") << int(Qt::Key_Enter) << 0 << 1;
  QTest::newRow("Space held with repeats") << int(Qt::Key_Space) << 5 << 0;
  QTest::newRow("Return held with repeats") << int(Qt::Key_Return) << 5 << 1;
  QTest::newRow("Enter held with repeats") << int(Qt::Key_Enter) << 5 << 1;
}

// A held key repeats as release-press pairs marked as repeats, then ends
// with a real release.
void GradientButtonTest::keysClickOnce() {
  QFETCH(int, key);
  QFETCH(int, repeats);
  QFETCH(int, clicksBeforeRelease);

  button_->setFocus();
  QVERIFY(button_->hasFocus());
  QSignalSpy clicks(button_, &QAbstractButton::clicked);
  SendKey(QEvent::KeyPress, key, false);
  for (int i = 0; i < repeats; ++i) {
    SendKey(QEvent::KeyRelease, key, true);
    SendKey(QEvent::KeyPress, key, true);
  }
  QCOMPARE(clicks.count(), clicksBeforeRelease);
  SendKey(QEvent::KeyRelease, key, false);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(button_->state(), State::Normal);
}

void GradientButtonTest::focusRectangle_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("expected");
  QTest::newRow("without focus") << "none" << false;
  QTest::newRow("focus by Tab") << "tab" << true;
  QTest::newRow("focus by a click") << "click" << true;
}

// Row 3 lies inside the border and above the text: one colour across unless
// the dotted focus rectangle runs along it.
void GradientButtonTest::focusRectangle() {
  QFETCH(QString, how);
  QFETCH(bool, expected);

  if (how == "tab") QTest::keyClick(edit_, Qt::Key_Tab);
  if (how == "click") QTest::mouseClick(button_, Qt::LeftButton);
  QCOMPARE(button_->hasFocus(), expected);

  const QImage image = button_->grab().toImage();
  const QColor plain = image.pixelColor(1, 3);
  int dots = 0;
  for (int x = 3; x < 142; ++x) dots += image.pixelColor(x, 3) != plain;
  QCOMPARE(dots > 20, expected);
  QVERIFY(dots < 120);
}

void GradientButtonTest::sizeHintFitsText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("pixelSize");
  QTest::newRow("short text, small font") << "OK" << 11;
  QTest::newRow("long text, large font") << "CALCULATE NOW" << 24;
}

void GradientButtonTest::sizeHintFitsText() {
  QFETCH(QString, text);
  QFETCH(int, pixelSize);
  QFont font = button_->font();
  font.setPixelSize(pixelSize);
  button_->setFont(font);
  button_->setText(text);
  const QFontMetrics metrics(font);
  const QSize hint = button_->sizeHint();
  // Room for the text inside the border and the focus rectangle.
  QVERIFY(hint.width() >= metrics.horizontalAdvance(text) + 2 * 5);
  QVERIFY(hint.height() >= metrics.height() + 2 * 5);
  QVERIFY(hint.width() <= metrics.horizontalAdvance(text) + 4 * metrics.height());
}

QTEST_MAIN(GradientButtonTest)
#include "gradientbutton_test.moc"
