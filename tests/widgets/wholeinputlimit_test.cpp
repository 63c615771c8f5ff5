// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "wholeinputlimit.h"

namespace {

// Drives a line edit limited to ten characters through the clipboard, the keyboard and an input
// method, and checks that an insertion which would pass the limit is refused whole, never cut to
// fit. Each test applies the limit to a fresh field before any text goes in, then compares what
// the field holds.
constexpr int kLimit = 10;

}  // namespace

class WholeInputLimitTest : public QObject {
  Q_OBJECT

 private slots:
  void paste_data();
  void paste();
  void typingAtTheLimit();
  void inputMethodText();
};

void WholeInputLimitTest::paste_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("selectAll");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("after");

  // clang-format off
  QTest::newRow("fits") << "12" << false << "345" << "12345";
  QTest::newRow("fills to the limit") << "12345" << false << "67890" << "1234567890";
  QTest::newRow("one over the limit is refused whole") << "12345" << false << "678901" << "12345";
  // Cut to ten characters, this paste would leave 70 and eight spaces, so the empty result tells
  // refusal from cutting.
  QTest::newRow("a long paste into an empty field is refused whole")
      << "" << false << "70" + QString(40000, u' ') + "kg" << "";
  // The ten selected characters go as three arrive: 10 - 10 + 3 = 3, within the limit.
  QTest::newRow("replacing a selection counts what it replaces")
      << "1234567890" << true << "abc" << "abc";
  // clang-format on
}

void WholeInputLimitTest::paste() {
  QFETCH(QString, before);
  QFETCH(bool, selectAll);
  QFETCH(QString, pasted);
  QFETCH(QString, after);

  QLineEdit field;
  WholeInputLimit::Apply(&field, kLimit);
  field.setText(before);
  if (selectAll) field.selectAll();
  QGuiApplication::clipboard()->setText(pasted);
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(field.text(), after);
}

void WholeInputLimitTest::typingAtTheLimit() {
  QLineEdit field;
  WholeInputLimit::Apply(&field, kLimit);
  // Each key is an insertion of its own, so the first ten stay and only the eleventh is refused.
  QTest::keyClicks(&field, "12345678901");
  QCOMPARE(field.text(), QStringLiteral("1234567890"));
}

void WholeInputLimitTest::inputMethodText() {
  QLineEdit field;
  WholeInputLimit::Apply(&field, kLimit);
  field.setText(QStringLiteral("123"));
  QInputMethodEvent tooLong;
  // 3 + 8 = 11 characters, one too many; the seven committed below make exactly ten.
  tooLong.setCommitString(QStringLiteral("45678901"));
  QCoreApplication::sendEvent(&field, &tooLong);
  QCOMPARE(field.text(), QStringLiteral("123"));
  QInputMethodEvent fits;
  fits.setCommitString(QStringLiteral("4567890"));
  QCoreApplication::sendEvent(&field, &fits);
  QCOMPARE(field.text(), QStringLiteral("1234567890"));
}

QTEST_MAIN(WholeInputLimitTest)
#include "wholeinputlimit_test.moc"
