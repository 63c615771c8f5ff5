// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// What a Windows screen reader hears of the window without moving the focus:
// each result, "Error" and each switch of units reach UI Automation as a
// notification of the window, raised by Qt's windows platform plugin. The
// test loads, in place of Windows' UI Automation core, the recorder built
// beside it (uiautomationcore.cpp), asks the window for its UI Automation
// root as a screen reader does first, and reads back what was raised.

#include <uiautomationcore.h>
#include <windows.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "Gewicht.h"

namespace {

// UI Automation's constants (UIAutomationCore.h, UIAutomationClient.h);
// MinGW-w64 10's headers lack the notifications'.
constexpr LPARAM kUiaRootObjectId = -25;
constexpr PROPERTYID kUiaNamePropertyId = 30005;
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingAll = 2;

using Recorded = const wchar_t* (*)(int, IUnknown**, int*, int*);

struct Notification {
  QString text;
  QString source;  // the name of the element that raised it
  int kind = -1;
  int processing = -1;
};

QList<Notification> Notifications(Recorded recorded) {
  QList<Notification> notifications;
  IUnknown* provider = nullptr;
  int kind = 0, processing = 0;
  for (int i = 0; const wchar_t* text = recorded(i, &provider, &kind, &processing); ++i) {
    Notification notification{QString::fromWCharArray(text), {}, kind, processing};
    IRawElementProviderSimple* element = nullptr;
    if (provider && SUCCEEDED(provider->QueryInterface(IID_PPV_ARGS(&element)))) {
      VARIANT name;
      VariantInit(&name);
      if (SUCCEEDED(element->GetPropertyValue(kUiaNamePropertyId, &name)) && name.vt == VT_BSTR)
        notification.source = QString::fromWCharArray(name.bstrVal);
      VariantClear(&name);
      element->Release();
    }
    notifications << notification;
  }
  return notifications;
}

void Type(QWidget* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

}  // namespace

class NotificationTest : public QObject {
  Q_OBJECT

 private slots:
  void statusMessagesAreNotifications();
};

void NotificationTest::statusMessagesAreNotifications() {
  const QString recorderPath =
      QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/uiautomationcore.dll");
  const HMODULE recorder = LoadLibraryW(reinterpret_cast<const wchar_t*>(recorderPath.utf16()));
  QVERIFY2(recorder, qPrintable(recorderPath));
  // Qt looks UI Automation up by its name: it must find the recorder.
  QCOMPARE(GetModuleHandleW(L"uiautomationcore"), recorder);
  // Through the generic function type, which GCC takes for any.
  const auto recorded = reinterpret_cast<Recorded>(
      reinterpret_cast<void (*)()>(GetProcAddress(recorder, "RecordedNotification")));
  QVERIFY(recorded);

  bmi::Measurement measurement;
  const auto opener = [](const QUrl&) { return true; };
  TForm1 window(measurement, opener, U'.');
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // A screen reader's first question: the window's root element. Until it
  // is asked, Qt raises nothing.
  const auto hwnd = reinterpret_cast<HWND>(window.winId());
  SendMessageW(hwnd, WM_GETOBJECT, 0, kUiaRootObjectId);

  auto* pounds = window.findChild<QLineEdit*>("Edit1");
  Type(pounds, "154");
  Type(window.findChild<QLineEdit*>("Edit2"), "5");
  Type(window.findChild<QLineEdit*>("Edit3"), "9");
  QWidget* calculate = window.findChild<QWidget*>("cyAdvButton1");
  QTest::mouseClick(calculate, Qt::LeftButton);
  Type(pounds, "x");
  QTest::mouseClick(calculate, Qt::LeftButton);
  auto* units = window.findChild<QComboBox*>("ComboBox1");
  units->setFocus();
  QTest::keyClick(units, Qt::Key_Up);

  const QStringList expected{
      QStringLiteral("Your BMI 22.74. Your weight is ideal."), QStringLiteral("Error"),
      QStringLiteral("Metric BMI: Weight in kilograms, Height in centimetres")};
  const QList<Notification> raised = Notifications(recorded);
  QStringList texts;
  for (const Notification& notification : raised) texts << notification.text;
  QCOMPARE(texts, expected);
  for (const Notification& notification : raised) {
    // On behalf of the window, spoken in turn, none dropped for the next.
    QCOMPARE(notification.source, window.windowTitle());
    QCOMPARE(notification.kind, kNotificationKindOther);
    QCOMPARE(notification.processing, kNotificationProcessingAll);
  }
}

QTEST_MAIN(NotificationTest)
#include "notification_test.moc"
