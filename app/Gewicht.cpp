// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "Gewicht.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <algorithm>
#include <string_view>
#include <utility>

#include "accessibility.h"
#include "clickablepicture.h"
#include "gradientbutton.h"
#include "gradientpanel.h"
#include "statusmessage.h"
#include "wholeinputlimit.h"

bmi::Measurement Measurement;
TForm1* Form1 = nullptr;

namespace {

// The window's own colours; the verdict colours are the core's.
constexpr QColor clRed(255, 0, 0);
constexpr QColor clNavy(0, 0, 128);
constexpr QColor clBlue(0, 0, 255);
constexpr QColor clAqua(0, 255, 255);
constexpr QColor clMaroon(128, 0, 0);
constexpr QColor clSkyBlue(166, 202, 240);
constexpr QColor HeaderDefaultColour(215, 211, 204);
// The panel under the controls, and the light button face of its controls.
constexpr QColor kPaper(255, 255, 255);
constexpr QColor kLightButtonFace(240, 240, 240);

// The gradients run from white at the top, unless said otherwise, with the
// defaults of Gradient for everything not given.
Gradient HeaderGradient() { return {.ToColor = HeaderDefaultColour}; }

std::array<GradientButton::Style, 4> CalculateButtonStyles(QColor highlight) {
  using State = GradientButton::State;
  std::array<GradientButton::Style, 4> styles;
  styles[static_cast<int>(State::Normal)] = {
      {.ToColor = highlight, .SpeedPercent = 90}, clNavy, clNavy};
  styles[static_cast<int>(State::Hot)] = {
      {.ToColor = clRed, .Mode = Gradient::BalanceMode::ReverseFromColor}, clAqua, clBlue};
  styles[static_cast<int>(State::Down)] = {{.ToColor = clSkyBlue}, clBlue, clAqua};
  styles[static_cast<int>(State::Disabled)] = {
      {.FromColor = clRed, .ToColor = clMaroon, .SpeedPercent = 90}, clMaroon, clMaroon};
  return styles;
}

// White by design, with the light controls of a light desktop on it whatever
// the desktop's colours: on a dark desktop its text stays dark. The
// selection and link colours stay the desktop's.
QPalette PaperPalette(const QPalette& desktop) {
  QPalette paper(kLightButtonFace, kPaper);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::Link,
                            QPalette::LinkVisited, QPalette::ToolTipBase, QPalette::ToolTipText})
      paper.setBrush(group, role, desktop.brush(group, role));
  return paper;
}

// Where a unit system's entry page is kept.
std::size_t Index(bmi::UnitSystem system) { return static_cast<std::size_t>(system); }

QColor ToQColor(bmi::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's family, "MS Sans Serif", at 11, 16 and 19 pixels for 96 dpi.
// Windows has that family only as bitmaps made for 96 dpi (8, 10, 12, 14,
// 18 and 24 points): Qt draws 11 pixels with the 13-pixel one, and other
// scales with none of them, and the texts outgrow their room. There the
// window is drawn in Tahoma, at every scale: the scalable face that took
// over from it as the face of Windows' dialogs ("MS Shell Dlg 2"), which
// every Windows 10 and 11 has. Elsewhere the family is missing: Liberation
// Sans stands in for it, or DejaVu Sans.
QFont WindowFont(int pixelSize, bool bold) {
#ifdef Q_OS_WIN
  QFont font(QStringLiteral("Tahoma"));
#else
  // Naming the stand-ins lets the font database take them at once instead
  // of searching for a fallback.
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return true;
  }();
  Q_UNUSED(substituted);
  QFont font(QStringLiteral("MS Sans Serif"));
#endif
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Left to guess a file's format, QImageReader loads every image plugin to ask
// it about the file; told the format, it loads only the plugin that reads it,
// or none for PNG, which Qt reads itself.
QImage ReadPicture(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* LabelAt(QWidget* parent, const char* name, std::string_view text, int left, int top) {
  auto* label = new QLabel(FromUtf8(text), parent);
  label->setObjectName(QLatin1String(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

// The width of the result's label for every text that fits it.
constexpr int kResultWidth = 129;

// What an entry field holds: as much as a line edit holds by default.
constexpr int kFieldLength = 32767;

// An entry field of a notebook page. Its accessible name says what it takes
// and in which unit; the labels beside it are not made its buddies, since a
// screen reader reads a buddy in place of the name (Orca reads only the
// first: "Weight" without the unit, "inches" without "Height"). A paste
// that does not fit is refused whole rather than cut off, so the calculation
// only ever reads what the user put in.
QLineEdit* FieldAt(QWidget* page, const char* name, int top, const bmi::EntryField& entry) {
  auto* field = Place(new QLineEdit(page), name, 48, top, 81, 21);
  field->setAccessibleName(FromUtf8(entry.name));
  WholeInputLimit::Apply(field, kFieldLength);
  return field;
}

}  // namespace

char32_t TForm1::DecimalSeparatorOf(const QLocale& locale) {
  return bmi::DecimalSeparatorFrom(locale.decimalPoint().toStdU32String());
}

TForm1::TForm1(bmi::Measurement& measurement, UrlOpener openUrl, char32_t decimalSeparator,
               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      measurement_(measurement),
      openUrl_(std::move(openUrl)),
      separator_(decimalSeparator) {
  // Before assistive technology asks for anything, the window included:
  // setting its title already tells of a name change.
  accessibility::InstallFactory();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Do You Have The Ideal Weight?"));
  setFixedSize(564, 501);
  setFont(WindowFont(11, false));
  // No background of its own: the palette's Window colour is the desktop's
  // button face (Qt takes it from there on Windows).

  // The sizes of title bars and task bars up to twice 96 dpi. Larger ones
  // are the launchers' (installed icon theme, executable icon): an X11
  // window decodes and sends every size it has when shown, and the 128 and
  // 256 pixel icons would add about a tenth to the start-up time.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64})
    icon.addPixmap(
        QPixmap::fromImage(ReadPicture(QStringLiteral(":/icons/icon-%1.png").arg(size), "png")));
  setWindowIcon(icon);

  // In the order the window stores its controls, each parent before its
  // children.
  CreatePanel();
  CreateResultLine();
  CreateBanner();
  CreateUnitSelector();
  CreateEntryPages();
  CreateCalculateButton();
  CreateHeader();
  CreateStatusMessage();
  SetKeyboardOrder();
  ConnectHandlers();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreatePanel() {
  Panel1 = Place(new QFrame(this), "Panel1", 0, 73, 564, 428);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setPalette(PaperPalette(palette()));
  Panel1->setBackgroundRole(QPalette::Window);
  Panel1->setAutoFillBackground(true);
}

void TForm1::CreateResultLine() {
  Bevel1 = Place(new QFrame(Panel1), "Bevel1", 16, 120, 537, 57);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Label2 = Place(new QLabel(QStringLiteral("0"), Panel1), "Label2", 256, 132, kResultWidth, 23);
  Label2->setFont(WindowFont(19, true));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Its name is its text, so a screen reader reads the number and hears when
  // it changes; the label before it says what the number is.
  Label2->setAccessibleDescription(QStringLiteral("Your BMI"));

  Label3 = LabelAt(Panel1, "Label3", "Your BMI ", 192, 138);
  Label3->setBuddy(Label2);
}

void TForm1::CreateBanner() {
  Image1 = new ClickablePicture(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPicture(ReadPicture(QStringLiteral(":/banner.jpg"), "jpeg"),
                     [] { return ReadPicture(QStringLiteral(":/banner@2x.jpg"), "jpeg"); });
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setAccessibleName(QStringLiteral("Visit the publisher's web page"));
  // Docked to the bottom inside the border, as high as the picture.
  const QRect inside = Panel1->contentsRect();
  const int height = Image1->pictureSize().height();
  Image1->setGeometry(inside.left(), inside.bottom() + 1 - height, inside.width(), height);
}

void TForm1::CreateUnitSelector() {
  Label19 = LabelAt(Panel1, "Label19", "Standard / metric", 208, 8);
  Label21 = LabelAt(Panel1, "Label21", "Please Enter your Data:", 16, 6);

  ComboBox1 = Place(new QComboBox(Panel1), "ComboBox1", 208, 24, 97, 21);
  // In the order of bmi::UnitSystem, the selector's index.
  for (const bmi::Units& units : bmi::kUnitSystems)
    ComboBox1->addItem(FromUtf8(units.selectorText));
  ComboBox1->setCurrentIndex(static_cast<int>(bmi::UnitSystem::Standard));
  // Named by its label: Orca 48 reads a name of its own beside the label.
  Label19->setBuddy(ComboBox1);
}

void TForm1::CreateEntryPages() {
  Notebook1 = Place(new QStackedWidget(Panel1), "Notebook1", 8, 16, 177, 105);
  auto* standardPage = new QWidget;
  standardPage->setObjectName(QStringLiteral("Default"));
  auto* metricPage = new QWidget;
  Notebook1->addWidget(standardPage);
  Notebook1->addWidget(metricPage);

  // Each caption left of its field, each unit right of it; the fields in the
  // core's reading order, named and with units as the core describes them.
  const auto& standard = bmi::UnitsOf(bmi::UnitSystem::Standard).fields;
  Label11 = LabelAt(standardPage, "Label11", "Weight", 8, 16);
  Edit1 = FieldAt(standardPage, "Edit1", 8, standard[0]);
  Label12 = LabelAt(standardPage, "Label12", standard[0].unit, 136, 16);
  Label13 = LabelAt(standardPage, "Label13", "Height", 8, 40);
  Edit2 = FieldAt(standardPage, "Edit2", 40, standard[1]);
  Label14 = LabelAt(standardPage, "Label14", standard[1].unit, 136, 48);
  Edit3 = FieldAt(standardPage, "Edit3", 72, standard[2]);
  Label15 = LabelAt(standardPage, "Label15", standard[2].unit, 136, 80);

  const auto& metric = bmi::UnitsOf(bmi::UnitSystem::Metric).fields;
  Label16 = LabelAt(metricPage, "Label16", "Weight", 8, 16);
  Edit4 = FieldAt(metricPage, "Edit4", 8, metric[0]);
  Label17 = LabelAt(metricPage, "Label17", metric[0].unit, 136, 16);
  Label20 = LabelAt(metricPage, "Label20", "Height", 8, 40);
  Edit5 = FieldAt(metricPage, "Edit5", 40, metric[1]);
  Label18 = LabelAt(metricPage, "Label18", metric[1].unit, 136, 48);

  entryPages_[Index(bmi::UnitSystem::Standard)] = {standardPage, {Edit1, Edit2, Edit3}};
  entryPages_[Index(bmi::UnitSystem::Metric)] = {metricPage, {Edit4, Edit5}};
  Notebook1->setCurrentWidget(EntryPageOf(bmi::UnitSystemAt(ComboBox1->currentIndex())).page);
}

void TForm1::CreateCalculateButton() {
  cyAdvButton1 = Place(new GradientButton(Panel1), "cyAdvButton1", 336, 16, 145, 81);
  cyAdvButton1->setText(QStringLiteral("CALCULATE"));
  const auto styles = CalculateButtonStyles(palette().color(QPalette::Highlight));
  for (const auto state : {GradientButton::State::Normal, GradientButton::State::Hot,
                           GradientButton::State::Down, GradientButton::State::Disabled})
    cyAdvButton1->setStateStyle(state, styles[static_cast<int>(state)]);
}

void TForm1::CreateHeader() {
  panel2 = Place(new GradientPanel(this), "panel2", 0, 0, 564, 73);
  panel2->setPalette(Panel1->palette());  // its bevel and text as on the panel below
  panel2->setFont(WindowFont(16, true));
  panel2->setDegrade(HeaderGradient());
  panel2->setCaption(QStringLiteral("BMI Calculator"));
}

void TForm1::CreateStatusMessage() {
  // Says to screen readers what appears away from the focus: the result,
  // "Error", and the fields a switch of units brings.
  Status1 = new StatusMessage(this);
  Status1->setObjectName(QStringLiteral("Status1"));
}

void TForm1::SetKeyboardOrder() {
  QWidget* const order[] = {ComboBox1, Edit1, Edit2, Edit3, Edit4, Edit5, cyAdvButton1};
  for (std::size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
  ComboBox1->setFocus();
}

void TForm1::ConnectHandlers() {
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(cyAdvButton1, &GradientButton::clicked, this, &TForm1::cyAdvButton1Click);
  connect(Image1, &ClickablePicture::clicked, this, &TForm1::Image1Click);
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

const TForm1::EntryPage& TForm1::EntryPageOf(bmi::UnitSystem system) const {
  return entryPages_[Index(bmi::UnitsOf(system).system)];
}

void TForm1::FormCreate() {}

void TForm1::FormActivate() {}

void TForm1::ComboBox1Change() {
  const EntryPage& shown = EntryPageOf(bmi::UnitSystemAt(ComboBox1->currentIndex()));
  Notebook1->setCurrentWidget(shown.page);
  QStringList fields;
  for (const QLineEdit* field : shown.fields) fields << field->accessibleName();
  Status1->announce(ComboBox1->currentText() + QStringLiteral(": ") +
                    fields.join(QStringLiteral(", ")));
}

void TForm1::cyAdvButton1Click() { Button2Click(); }

void TForm1::Button2Click() {
  try {
    const bmi::UnitSystem system = bmi::UnitSystemAt(ComboBox1->currentIndex());
    std::vector<QByteArray> texts;
    std::vector<std::string_view> fields;
    for (const QLineEdit* field : EntryPageOf(system).fields)
      texts.push_back(field->text().toUtf8());
    for (const QByteArray& text : texts)
      fields.emplace_back(text.constData(), static_cast<std::size_t>(text.size()));
    bmi::ReadEntry(measurement_, system, fields, separator_);
    Button1Click();
  } catch (...) {
    // Whatever failed, the user sees "Error" and nothing else changes.
    panel2->setCaption(QStringLiteral("Error"));
    Status1->announce(panel2->caption());
  }
}

void TForm1::Button1Click() {
  const bmi::Evaluation evaluation = bmi::EvaluateMeasurement(measurement_, separator_);
  ShowResult(FromUtf8(evaluation.text));
  panel2->setCaption(FromUtf8(evaluation.verdict.message));
  panel2->setToColor(ToQColor(evaluation.verdict.colour));
  Status1->announce(Label3->text() + Label2->text() + QStringLiteral(". ") + panel2->caption());
}

// A result that fits the label keeps it as it is laid out; a longer one, as
// a result in scientific notation can be ("-1.7976931E+308"), widens it to
// the right as far as its text needs, inside the frame around it, so that
// no result shows cut.
void TForm1::ShowResult(const QString& text) {
  Label2->setText(text);
  const int frameEnd = Bevel1->x() + Bevel1->contentsRect().right() + 1;
  Label2->resize(std::clamp(Label2->sizeHint().width(), kResultWidth, frameEnd - Label2->x()),
                 Label2->height());
}

void TForm1::Image1Click() {
  try {
    openUrl_(QUrl(QString::fromLatin1(kPublisherAddress)));
  } catch (...) {
    // A failed link leaves the window as it is, and says nothing.
  }
}
