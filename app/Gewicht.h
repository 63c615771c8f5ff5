// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The main window of the BMI calculator: its controls, and the commands that
// bind them to the calculation core.

#include <QLabel>
#include <QWidget>
#include <exception>
#include <functional>

#include "bmi.h"

class GradientButton;
class GradientPanel;
class QComboBox;
class QFrame;
class QLineEdit;
class QLocale;
class QPushButton;
class QStackedWidget;
class QUrl;

// The one measurement of the program, shared by the calculate and the
// evaluation command: zero at start, never reset.
extern bmi::Measurement Measurement;

// A picture that reports a click of the left mouse button (pressed and
// released over it).
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The publisher's home page, opened by a click on the banner.
  static constexpr const char* kPublisherAddress = "https://www.example.com/";

  // Hands a web address to the desktop; QDesktopServices::openUrl unless
  // replaced (tests record the call instead of starting a browser). Whatever
  // it returns or throws, the window stays as it is.
  static std::function<bool(const QUrl&)> OpenUrl;

  // The decimal separator of locale, for reading and writing numbers: the
  // first character of its decimal point, or '.' when that is missing or a
  // character a number could not use as its separator (a digit, a sign, a
  // space, E or e).
  static char32_t DecimalSeparatorOf(const QLocale& locale);

  // Reads and writes numbers with the user's decimal separator
  // (QLocale::system()), taken once, here.
  explicit TForm1(QWidget* parent = nullptr);
  // Reads and writes numbers with decimalSeparator instead.
  explicit TForm1(char32_t decimalSeparator, QWidget* parent = nullptr);
  ~TForm1() override;

  char32_t decimalSeparator() const { return separator_; }

 protected:
  bool event(QEvent* event) override;

 private slots:
  void FormCreate();
  void FormActivate();
  void ComboBox1Change();
  void cyAdvButton1Click();
  void Button2Click();
  void Button1Click();
  void Image1Click();

 private:
  void CreateControls();

  const char32_t separator_;
  bool centred_ = false;
  // A failure of the evaluation command, carried back to the calculate
  // command's guard (an exception must not unwind Qt's signal delivery).
  std::exception_ptr evaluationFailure_;

  QFrame* Panel1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  ClickableLabel* Image1 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label21 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label14 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label20 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label18 = nullptr;
  QPushButton* Button2 = nullptr;
  GradientButton* cyAdvButton1 = nullptr;
  QPushButton* Button1 = nullptr;
  GradientPanel* panel2 = nullptr;
};

// The main window, while it exists.
extern TForm1* Form1;
