// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The banner, clicked, opens the publisher's page through the Windows shell,
// with the opener the program gives the window: the shell starts whatever
// the registry names as the handler of https addresses. The test names
// itself as that handler, and reads back what it was handed.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "Gewicht.h"

namespace {

// Started as the handler: shell_test --record FILE ADDRESS.
constexpr const char* kRecord = "--record";

int Record(const char* file, const char* address) {
  QFile out(QString::fromLocal8Bit(file));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  out.write(address);
  return 0;
}

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void bannerOpensThePageThroughTheShell();
};

void ShellTest::bannerOpensThePageThroughTheShell() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString record = QDir::toNativeSeparators(folder.filePath(QStringLiteral("opened.txt")));
  // The machine's handler, in the test's own Wine prefix: Wine reads
  // classes from the machine's part of the registry only, and on Windows
  // the user's choice of browser would take precedence over a class of the
  // user's own.
  QSettings classes(
      QStringLiteral(R"(HKEY_LOCAL_MACHINE\Software\Classes\https\shell\open\command)"),
      QSettings::NativeFormat);
  const QVariant handler = classes.value(QStringLiteral("Default"));
  const auto restore = qScopeGuard([&classes, handler] {
    classes.setValue(QStringLiteral("Default"), handler);
    classes.sync();
  });
  classes.setValue(QStringLiteral("Default"),
                   QStringLiteral(R"("%1" %2 "%3" "%4")")
                       .arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                            QLatin1String(kRecord), record, QStringLiteral("%1")));
  classes.sync();
  QCOMPARE(classes.status(), QSettings::NoError);

  bmi::Measurement measurement;
  TForm1 window(measurement, &QDesktopServices::openUrl, U'.');
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);

  // QTest::qWaitFor rather than QTRY_VERIFY, whose expansion in Qt 6.8
  // narrows a 64-bit count of milliseconds to an int.
  QVERIFY(QTest::qWaitFor([&record] { return QFileInfo(record).size() > 0; }, 20000));
  QFile opened(record);
  QVERIFY(opened.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromLocal8Bit(opened.readAll()), QLatin1String(TForm1::kPublisherAddress));
}

int main(int argc, char* argv[]) {
  if (argc == 4 && std::strcmp(argv[1], kRecord) == 0) return Record(argv[2], argv[3]);
  QApplication application(argc, argv);
  ShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
