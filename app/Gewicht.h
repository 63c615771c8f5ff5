// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// The main window of the BMI calculator: its controls, and the commands that
// bind them to the calculation core.

#include <QWidget>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include "bmi.h"

class ClickablePicture;
class GradientButton;
class GradientPanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QLocale;
class QStackedWidget;
class QUrl;
class StatusMessage;

// The one measurement of the program, shared by the calculate and the
// evaluation command: zero at start, never reset.
extern bmi::Measurement Measurement;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The publisher's home page, opened by a click on the banner
  // (BMI_VENDOR_URL in CMakeLists.txt).
  static constexpr const char* kPublisherAddress = BMI_PUBLISHER_ADDRESS;

  // Hands a web address to the desktop. Whatever it returns or throws, the
  // window stays as it is.
  using UrlOpener = std::function<bool(const QUrl&)>;

  // The decimal separator of a locale, for reading and writing numbers.
  static char32_t DecimalSeparatorOf(const QLocale& locale);

  // The window stores what is entered in measurement, opens the publisher's
  // page with openUrl and reads and writes numbers with decimalSeparator. The
  // program gives it the module-level Measurement, the desktop's opener and
  // the separator of the user's locale.
  TForm1(bmi::Measurement& measurement, UrlOpener openUrl, char32_t decimalSeparator,
         QWidget* parent = nullptr);
  ~TForm1() override;

 protected:
  bool event(QEvent* event) override;

 private slots:
  void FormCreate();
  void FormActivate();
  void ComboBox1Change();
  void cyAdvButton1Click();
  void Image1Click();

 private:
  // The entry page of a unit system, with its fields in the order the core
  // reads them (bmi::Units::fields).
  struct EntryPage {
    QWidget* page;
    std::vector<QLineEdit*> fields;
  };

  // The calculate command and, inside its failure guard, the evaluation
  // command: CALCULATE runs Button2Click, which runs Button1Click.
  void Button2Click();
  void Button1Click();
  void ShowResult(const QString& text);

  const EntryPage& EntryPageOf(bmi::UnitSystem system) const;

  void CreatePanel();
  void CreateResultLine();
  void CreateBanner();
  void CreateUnitSelector();
  void CreateEntryPages();
  void CreateCalculateButton();
  void CreateHeader();
  void CreateStatusMessage();
  void SetKeyboardOrder();
  void ConnectHandlers();

  bmi::Measurement& measurement_;
  const UrlOpener openUrl_;
  const char32_t separator_;
  bool centred_ = false;
  std::array<EntryPage, std::size(bmi::kUnitSystems)> entryPages_{};  // by bmi::UnitSystem

  QFrame* Panel1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  ClickablePicture* Image1 = nullptr;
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
  GradientButton* cyAdvButton1 = nullptr;
  GradientPanel* panel2 = nullptr;
  StatusMessage* Status1 = nullptr;
};

// The main window, while it exists.
extern TForm1* Form1;
