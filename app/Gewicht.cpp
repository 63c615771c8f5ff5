// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "Gewicht.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <array>
#include <string_view>
#include <utility>

#include "gradientbutton.h"
#include "gradientpanel.h"

bmi::Measurement Measurement;
TForm1* Form1 = nullptr;

std::function<bool(const QUrl&)> TForm1::OpenUrl = &QDesktopServices::openUrl;

namespace {

QColor ToQColor(bmi::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont WindowFont(int pixelSize, bool bold) {
#ifndef Q_OS_WIN
  // The family exists on Windows only. Naming close ones here lets the font
  // database take them at once instead of searching for a fallback.
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return true;
  }();
  Q_UNUSED(substituted);
#endif
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Left to guess a file's format, QImageReader loads every image plugin to ask
// it about the file; told the format, it loads only the plugin that reads it,
// or none for PNG, which Qt reads itself.
QPixmap ReadPicture(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* AutoSizedLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

// An entry field with its caption and unit label on a notebook page; the
// labels name the field for assistive technology.
QLineEdit* EntryRow(QWidget* page, QLabel** caption, const char* captionName,
                    const QString& captionText, int captionTop, QLabel** unit,
                    const char* unitName, const QString& unitText, int unitTop,
                    const char* fieldName, int fieldTop, const QString& accessibleName) {
  auto* field = Place(new QLineEdit(page), fieldName, 48, fieldTop, 81, 21);
  field->setAccessibleName(accessibleName);
  if (caption) {
    *caption = AutoSizedLabel(page, captionName, captionText, 8, captionTop);
    (*caption)->setBuddy(field);
  }
  *unit = AutoSizedLabel(page, unitName, unitText, 136, unitTop);
  (*unit)->setBuddy(field);
  return field;
}

}  // namespace

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

char32_t TForm1::DecimalSeparatorOf(const QLocale& locale) {
  const QList<uint> characters = locale.decimalPoint().toUcs4();
  if (characters.isEmpty()) return U'.';
  const char32_t separator = characters.front();
  // U+FFFD stands for a decimal point that did not decode.
  return bmi::IsUsableSeparator(separator) && separator != U'\uFFFD' ? separator : U'.';
}

TForm1::TForm1(QWidget* parent) : TForm1(DecimalSeparatorOf(QLocale::system()), parent) {}

TForm1::TForm1(char32_t decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      separator_(decimalSeparator) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Do You Have The Ideal Weight?"));
  setFixedSize(564, 501);
  // The background is the palette's Window colour, which is the desktop's
  // button face (Qt takes it from there on Windows).
  setFont(WindowFont(11, false));

  // The sizes of title bars and task bars up to twice 96 dpi. Larger ones
  // are the launchers' (installed icon theme, executable icon): an X11
  // window decodes and sends every size it has when shown, and the 128 and
  // 256 pixel icons would add about a tenth to the start-up time.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64})
    icon.addPixmap(ReadPicture(QStringLiteral(":/icons/icon-%1.png").arg(size), "png"));
  setWindowIcon(icon);

  CreateControls();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
  Panel1 = Place(new QFrame(this), "Panel1", 0, 73, 564, 428);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  // White by design, with the light controls of a light desktop on it
  // whatever the desktop's colours: on a dark desktop its text stays dark.
  // The selection colours stay the desktop's.
  QPalette paper(QColor(240, 240, 240), Qt::white);
  const QPalette desktop = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::Link,
                            QPalette::LinkVisited, QPalette::ToolTipBase, QPalette::ToolTipText})
      paper.setBrush(group, role, desktop.brush(group, role));
  Panel1->setPalette(paper);
  Panel1->setBackgroundRole(QPalette::Window);
  Panel1->setAutoFillBackground(true);

  Bevel1 = Place(new QFrame(Panel1), "Bevel1", 16, 120, 537, 57);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Label2 = Place(new QLabel(QStringLiteral("0"), Panel1), "Label2", 256, 132, 129, 23);
  Label2->setFont(WindowFont(19, true));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Its name is its text, so a screen reader reads the number and hears when
  // it changes; the label before it says what the number is.
  Label2->setAccessibleDescription(QStringLiteral("Your BMI"));

  Label3 = AutoSizedLabel(Panel1, "Label3", QStringLiteral("Your BMI "), 192, 138);
  Label3->setBuddy(Label2);

  Image1 = new ClickableLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(ReadPicture(QStringLiteral(":/banner.jpg"), "jpeg"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setAccessibleName(QStringLiteral("Visit the publisher's web page"));
  // Docked to the bottom inside the border, as high as the picture.
  const QRect inside = Panel1->contentsRect();
  const int bannerHeight = Image1->pixmap().height();
  Image1->setGeometry(inside.left(), inside.bottom() + 1 - bannerHeight, inside.width(),
                      bannerHeight);

  Label19 = AutoSizedLabel(Panel1, "Label19", QStringLiteral("Standard / metric"), 208, 8);
  Label21 = AutoSizedLabel(Panel1, "Label21", QStringLiteral("Please Enter your Data:"), 16, 6);

  ComboBox1 = Place(new QComboBox(Panel1), "ComboBox1", 208, 24, 97, 21);
  ComboBox1->addItems({QStringLiteral("Metric BMI"), QStringLiteral("Standard BMI")});
  ComboBox1->setCurrentIndex(static_cast<int>(bmi::UnitSystem::Standard));
  ComboBox1->setAccessibleName(QStringLiteral("Unit system"));
  Label19->setBuddy(ComboBox1);

  Notebook1 = Place(new QStackedWidget(Panel1), "Notebook1", 8, 16, 177, 105);
  auto* standardPage = new QWidget;
  standardPage->setObjectName(QStringLiteral("Default"));
  auto* metricPage = new QWidget;
  Notebook1->addWidget(standardPage);
  Notebook1->addWidget(metricPage);
  Notebook1->setCurrentIndex(0);

  Edit1 = EntryRow(standardPage, &Label11, "Label11", QStringLiteral("Weight"), 16, &Label12,
                   "Label12", QStringLiteral("pounds"), 16, "Edit1", 8,
                   QStringLiteral("Weight in pounds"));
  Edit2 = EntryRow(standardPage, &Label13, "Label13", QStringLiteral("Height"), 40, &Label14,
                   "Label14", QStringLiteral("feet"), 48, "Edit2", 40,
                   QStringLiteral("Height in feet"));
  Edit3 = EntryRow(standardPage, nullptr, nullptr, QString(), 0, &Label15, "Label15",
                   QStringLiteral("inches"), 80, "Edit3", 72,
                   QStringLiteral("Height, further inches"));
  Edit4 = EntryRow(metricPage, &Label16, "Label16", QStringLiteral("Weight"), 16, &Label17,
                   "Label17", QStringLiteral("kg"), 16, "Edit4", 8,
                   QStringLiteral("Weight in kilograms"));
  Edit5 = EntryRow(metricPage, &Label20, "Label20", QStringLiteral("Height"), 40, &Label18,
                   "Label18", QStringLiteral("cm"), 48, "Edit5", 40,
                   QStringLiteral("Height in centimetres"));

  Button2 = Place(new QPushButton(QStringLiteral("Calculate"), Panel1), "Button2", 336, 16, 145, 73);
  Button2->setVisible(false);

  cyAdvButton1 = Place(new GradientButton(Panel1), "cyAdvButton1", 336, 16, 145, 81);
  cyAdvButton1->setText(QStringLiteral("CALCULATE"));
  const auto vertical = [](QColor from, QColor to) {
    Gradient gradient;
    gradient.FromColor = from;
    gradient.ToColor = to;
    gradient.AngleDegree = 0;
    gradient.Balance = 50;
    return gradient;
  };
  GradientButton::Style normal{vertical(Qt::white, palette().color(QPalette::Highlight)),
                               ToQColor(bmi::clNavy), ToQColor(bmi::clNavy)};
  normal.gradient.SpeedPercent = 90;
  GradientButton::Style hot{vertical(Qt::white, ToQColor(bmi::clRed)), ToQColor(bmi::clAqua),
                            ToQColor(bmi::clBlue)};
  hot.gradient.Mode = Gradient::BalanceMode::ReverseFromColor;
  const GradientButton::Style down{vertical(Qt::white, ToQColor(bmi::clSkyBlue)),
                                   ToQColor(bmi::clBlue), ToQColor(bmi::clAqua)};
  GradientButton::Style disabled{vertical(ToQColor(bmi::clRed), ToQColor(bmi::clMaroon)),
                                 ToQColor(bmi::clMaroon), ToQColor(bmi::clMaroon)};
  disabled.gradient.SpeedPercent = 90;
  cyAdvButton1->setStateStyle(GradientButton::State::Normal, normal);
  cyAdvButton1->setStateStyle(GradientButton::State::Hot, hot);
  cyAdvButton1->setStateStyle(GradientButton::State::Down, down);
  cyAdvButton1->setStateStyle(GradientButton::State::Disabled, disabled);

  Button1 = Place(new QPushButton(QStringLiteral("Button1"), this), "Button1", 136, 440, 113, 25);
  Button1->setVisible(false);

  panel2 = Place(new GradientPanel(this), "panel2", 0, 0, 564, 73);
  panel2->setPalette(Panel1->palette());  // its bevel and text as on the panel below
  panel2->setFont(WindowFont(16, true));
  Gradient header = vertical(Qt::white, ToQColor(bmi::HeaderDefaultColour));
  header.Mode = Gradient::BalanceMode::Normal;
  header.SpeedPercent = 100;
  header.MaxColorSteps = 255;
  panel2->setDegrade(header);
  panel2->setCaption(QStringLiteral("BMI Calculator"));

  setTabOrder(ComboBox1, Edit1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, Edit5);
  setTabOrder(Edit5, cyAdvButton1);
  ComboBox1->setFocus();

  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(cyAdvButton1, &GradientButton::clicked, this, &TForm1::cyAdvButton1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Image1, &ClickableLabel::clicked, this, &TForm1::Image1Click);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::Show && !centred_) {
    // Centred with its frame, which the platform knows once the window exists.
    // A Wayland client cannot place its window (the compositor does, and Qt
    // drops the move), so there it leaves the place alone.
    const bool placesItself = !QGuiApplication::platformName().startsWith(u"wayland");
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && placesItself)
      move(pos() + screen->availableGeometry().center() - frameGeometry().center());
    centred_ = true;
  }
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

void TForm1::FormCreate() {}

void TForm1::FormActivate() {}

void TForm1::ComboBox1Change() {
  Notebook1->setCurrentIndex(ComboBox1->currentIndex() == static_cast<int>(bmi::UnitSystem::Standard) ? 0 : 1);
}

void TForm1::cyAdvButton1Click() { Button2->click(); }

void TForm1::Button2Click() {
  try {
    const auto system = static_cast<bmi::UnitSystem>(ComboBox1->currentIndex());
    const bool standard = system == bmi::UnitSystem::Standard;
    const std::array<QByteArray, 3> texts =
        standard ? std::array{Edit1->text().toUtf8(), Edit2->text().toUtf8(), Edit3->text().toUtf8()}
                 : std::array{Edit4->text().toUtf8(), Edit5->text().toUtf8(), QByteArray()};
    std::array<std::string_view, 3> fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
      fields[i] = std::string_view(texts[i].constData(), static_cast<std::size_t>(texts[i].size()));
    bmi::ReadEntry(Measurement, system, std::span(fields.data(), standard ? 3 : 2), separator_);

    evaluationFailure_ = nullptr;
    Button1->click();
    if (evaluationFailure_) std::rethrow_exception(std::exchange(evaluationFailure_, nullptr));
  } catch (...) {
    panel2->setCaption(QStringLiteral("Error"));
  }
}

void TForm1::Button1Click() {
  // No guard here: the failure travels on to Button2Click's, only not
  // through Qt's signal delivery, which an exception must not unwind.
  try {
    const bmi::Evaluation evaluation = bmi::EvaluateMeasurement(Measurement, separator_);
    Label2->setText(FromUtf8(evaluation.text));
    panel2->setCaption(FromUtf8(evaluation.verdict.message));
    panel2->setToColor(ToQColor(evaluation.verdict.colour));
  } catch (...) {
    evaluationFailure_ = std::current_exception();
  }
}

void TForm1::Image1Click() {
  try {
    OpenUrl(QUrl(QString::fromLatin1(kPublisherAddress)));
  } catch (...) {
    // A failed link leaves the window as it is, and says nothing.
  }
}
