// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The main window as a user meets it: controls found by name, driven by key
// and mouse events, results read from texts and from painted pixels.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Gewicht.h"
#include "clickablepicture.h"
#include "gradientbutton.h"
#include "gradientpanel.h"
#include "pixels.h"

namespace {

// Runs its function when the scope ends, also when a check fails and returns.
template <class Function>
class Restore {
 public:
  explicit Restore(Function function) : function_(std::move(function)) {}
  ~Restore() { function_(); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  Function function_;
};

template <class Control = QWidget>
Control* Find(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QLatin1String(name));
  if (!control)
    qFatal("the window has no %s named %s", Control::staticMetaObject.className(), name);
  return control;
}

// The colour painted at a point given in logical pixels.
QColor PixelAt(const QPixmap& picture, QPointF logical) {
  const qreal ratio = picture.devicePixelRatio();
  return picture.toImage().pixelColor((logical * ratio).toPoint());
}

// The header colour as painted, midway across: two rows inside the bevel
// at the bottom, and at the top, where the gradient starts white. Those rows
// lie a few rows inside the gradient's ends, where its colour is a few steps
// short of theirs (up to 7 at a scale factor of 2).
constexpr int kHeaderTolerance = 8;
QColor HeaderBottom(GradientPanel* header) {
  const QRect inside = header->contentsRect();
  return PixelAt(header->grab(), QPointF(inside.center().x(), inside.bottom() - 1.5));
}
QColor HeaderTop(GradientPanel* header) {
  const QRect inside = header->contentsRect();
  return PixelAt(header->grab(), QPointF(inside.center().x(), inside.top() + 1.5));
}

// Where a field draws its text, inside its frame, as its style lays it out.
QRect TextArea(QLineEdit* field) {
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
  return field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
}

struct Greys {
  int darkest = 255;
  int lightest = 0;
  int mean = 0;
};

// The grey levels painted inside a widget, less a margin of logical pixels
// at its edges.
Greys GreysOf(QWidget* widget, int margin = 0) {
  const QImage image =
      widget->grab(widget->rect().adjusted(margin, margin, -margin, -margin)).toImage();
  Greys greys;
  qint64 sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      greys.darkest = qMin(greys.darkest, grey);
      greys.lightest = qMax(greys.lightest, grey);
      sum += grey;
    }
  greys.mean = int(sum / (qint64(image.width()) * image.height()));
  return greys;
}

// The box, in device pixels, of what is painted on a picture unlike its
// ground, the colour of its top-right pixel: the ink of a text.
QRect InkOf(const QImage& image) {
  const QColor ground = image.pixelColor(image.width() - 1, 0);
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!Near(image.pixelColor(x, y), ground, 48)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The ink inside an area, in device pixels, of a picture whose ground
// changes from row to row, as a vertical gradient's does: each row against
// its pixel at the area's right edge.
QRect InkOnRows(const QImage& image, const QRect& area) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QColor ground = image.pixelColor(area.right(), y);
    for (int x = area.left(); x <= area.right(); ++x)
      if (!Near(image.pixelColor(x, y), ground, 48)) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

// A control painted as it is and again grown by `more` logical pixels to the
// right and below: the ink of a text it cuts shows only in the second.
std::pair<QImage, QImage> PaintedAndGrown(QWidget* control, QSize more) {
  const QSize size = control->size();
  QImage painted = control->grab().toImage();
  control->resize(size + more);
  QImage grown = control->grab().toImage();
  control->resize(size);
  return {std::move(painted), std::move(grown)};
}

// The decimal separators the window can be given: that of every locale Qt
// knows, as the program takes it from the user's.
QList<char32_t> LocaleSeparators() {
  QList<char32_t> separators;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const char32_t separator = TForm1::DecimalSeparatorOf(locale);
    if (!separators.contains(separator)) separators << separator;
  }
  std::sort(separators.begin(), separators.end());
  return separators;
}

QString SeparatorName(char32_t separator) {
  return separator < 0x80
             ? QStringLiteral("'%1'").arg(QChar(separator))
             : QStringLiteral("U+%1").arg(uint(separator), 4, 16, QChar(u'0')).toUpper();
}

// The first column, in its parent, of the controls to a widget's right that
// share rows with it, or the parent's width: the room its text has.
int RoomRightOf(const QWidget* widget) {
  const QRect place = widget->geometry();
  int right = widget->parentWidget()->width();
  for (const QObject* object : widget->parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(object);
    if (!other || other == widget || !other->isVisibleTo(widget->parentWidget())) continue;
    const QRect otherPlace = other->geometry();
    if (otherPlace.left() > place.left() && otherPlace.top() <= place.bottom() &&
        otherPlace.bottom() >= place.top())
      right = qMin(right, otherPlace.left());
  }
  return right;
}

// What a test gives the window: a measurement of its own, zero at start, and
// a URL opener that records what it is asked to open and answers as told.
struct Injected {
  enum class Opener { Opens, Fails, Throws };

  bmi::Measurement measurement;
  QList<QUrl> opened;
  Opener opener = Opener::Opens;

  bool Open(const QUrl& url) {
    opened << url;
    if (opener == Opener::Throws) throw std::runtime_error("no browser");
    return opener == Opener::Opens;
  }
};

// The injected state is built before the window that uses it.
class TestWindow : public Injected, public TForm1 {
 public:
  explicit TestWindow(char32_t separator)
      : TForm1(measurement, std::bind_front(&Injected::Open, this), separator) {}
};

// Whether a program may activate its own window. Not on Wayland, where the
// compositor hands out the keyboard focus, and weston without screen or
// keyboard (the wayland test) hands out none: there the window is only
// exposed, and key presses go to its widgets directly.
bool CanActivate() {
  return QGuiApplicationPrivate::platformIntegration()->hasCapability(
      QPlatformIntegration::WindowActivation);
}

// The widget that has the keyboard focus, or, where the window cannot be
// activated, the one the window gives it when it is.
QWidget* FocusWidget(const QWidget& window) {
  return CanActivate() ? QApplication::focusWidget() : window.focusWidget();
}

// The window, shown and active (or, where windows cannot be activated,
// exposed), reading and writing numbers with separator, or with the user's
// locale's when none is given. A window that does not get there fails the
// test.
std::unique_ptr<TestWindow> OpenWindow(std::optional<char32_t> separator = U'.') {
  auto window = std::make_unique<TestWindow>(
      separator.value_or(TForm1::DecimalSeparatorOf(QLocale::system())));
  window->show();
  if (CanActivate()) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
      QTest::qFail("the window did not become active", __FILE__, __LINE__);
  } else if (!QTest::qWaitForWindowExposed(window.get())) {
    QTest::qFail("the window was not exposed", __FILE__, __LINE__);
  }
  return window;
}

// Types text as key presses; characters beyond ASCII arrive as key events
// carrying their text, as an input method delivers them.
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    if (character.unicode() < 0x80)
      QTest::keyClick(widget, character.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                          Qt::NoModifier);
  }
}

// Replaces a field's text as a user does: click into it, select all, delete,
// type.
void Retype(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  Type(field, text);
}

// Steps through the items with the arrow keys to the one wanted, as a
// keyboard user does.
void Pick(QComboBox* combo, const QString& item) {
  const int row = combo->findText(item);
  QVERIFY2(row >= 0, qPrintable(item));
  for (int step = 0; step < combo->count() && combo->currentIndex() != row; ++step)
    QTest::keyClick(combo, combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
  QCOMPARE(combo->currentIndex(), row);
}

// One user action of a scenario: "pick <item>", "type <field> <text>" (an
// empty text clears the field), "paste <field> <text>" (at the end of what
// it holds) or "calculate".
void Perform(TForm1& window, const QString& step) {
  const QString verb = step.section(u' ', 0, 0);
  if (verb == u"pick") {
    Pick(Find<QComboBox>(window, "ComboBox1"), step.section(u' ', 1));
  } else if (verb == u"type") {
    const QByteArray name = step.section(u' ', 1, 1).toLatin1();
    auto* field = Find<QLineEdit>(window, name.constData());
    QVERIFY2(field->isVisible(), "a user can only type into a field that is shown");
    Retype(field, step.section(u' ', 2));
  } else if (verb == u"paste") {
    const QByteArray name = step.section(u' ', 1, 1).toLatin1();
    auto* field = Find<QLineEdit>(window, name.constData());
    QGuiApplication::clipboard()->setText(step.section(u' ', 2));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  } else if (verb == u"calculate") {
    QTest::mouseClick(Find(window, "cyAdvButton1"), Qt::LeftButton);
  } else {
    QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
  }
}

const QColor kStart(215, 211, 204);
const QColor kLime(0, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kRed(255, 0, 0);

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startState();
  void frame();
  void geometry_data();
  void geometry();
  void banner();
  void fontsAndFit();
  void textsDrawnWhole();
  void resultDrawnWhole_data();
  void resultDrawnWhole();
  void widestResultFitsTheFrame();
  void headerDrawnWhole();
  void scenarios_data();
  void scenarios();
  void commandChain();
  void unitPages();
  void keyboard_data();
  void keyboard();
  void bannerLink_data();
  void bannerLink();
  void localeSeparator_data();
  void localeSeparator();
  void userLocale();
  void darkDesktop();
  void accessibility();
  void closingEndsTheProgram();
};

void WindowTest::startState() {
  const auto window = OpenWindow();
  auto* header = Find<GradientPanel>(*window, "panel2");
  auto* combo = Find<QComboBox>(*window, "ComboBox1");
  auto* notebook = Find<QStackedWidget>(*window, "Notebook1");

  QCOMPARE(window->windowTitle(), QStringLiteral("Do You Have The Ideal Weight?"));
  QCOMPARE(header->caption(), QStringLiteral("BMI Calculator"));
  QCOMPARE(header->toColor(), kStart);
  QCOMPARE_COLOUR_NEAR(HeaderBottom(header), kStart, kHeaderTolerance);
  QCOMPARE_COLOUR_NEAR(HeaderTop(header), Qt::white, kHeaderTolerance);

  // A selector item and a page for each unit system (WindowTest::unitPages
  // checks each page's fields), the first two as the window's description
  // has them.
  QCOMPARE(combo->count(), int(std::size(bmi::kUnitSystems)));
  QCOMPARE(combo->itemText(0), QStringLiteral("Metric BMI"));
  QCOMPARE(combo->itemText(1), QStringLiteral("Standard BMI"));
  QCOMPARE(combo->currentText(), QStringLiteral("Standard BMI"));
  QVERIFY(!combo->isEditable());
  QCOMPARE(notebook->count(), combo->count());
  QCOMPARE(notebook->currentIndex(), 0);
  QCOMPARE(notebook->currentWidget()->objectName(), QStringLiteral("Default"));
  QVERIFY(notebook->widget(1)->objectName().isEmpty());
  for (QLineEdit* field : notebook->findChildren<QLineEdit*>()) {
    QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(field->isVisible(), notebook->currentWidget()->isAncestorOf(field));
  }
  QCOMPARE(Find<QLabel>(*window, "Label3")->text(), QStringLiteral("Your BMI "));
  QCOMPARE(Find<QLabel>(*window, "Label2")->text(), QStringLiteral("0"));
  QCOMPARE(Find<QLabel>(*window, "Label19")->text(), QStringLiteral("Standard / metric"));
  QCOMPARE(Find<QLabel>(*window, "Label21")->text(), QStringLiteral("Please Enter your Data:"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label11", "Weight"}, {"Label12", "pounds"}, {"Label13", "Height"},
      {"Label14", "feet"},   {"Label15", "inches"}, {"Label16", "Weight"},
      {"Label17", "kg"},     {"Label20", "Height"}, {"Label18", "cm"}};
  for (const auto& [name, text] : labels)
    QCOMPARE(Find<QLabel>(*window, name)->text(), QLatin1String(text));

  auto* calculate = Find<GradientButton>(*window, "cyAdvButton1");
  QCOMPARE(calculate->text(), QStringLiteral("CALCULATE"));
  QVERIFY(calculate->isVisible() && calculate->isEnabled());
  // The commands behind CALCULATE are no controls: no button but CALCULATE.
  QCOMPARE(window->findChildren<QAbstractButton*>(), QList<QAbstractButton*>{calculate});

  QVERIFY(window->windowHandle()->isExposed());
  QCOMPARE(FocusWidget(*window), combo);
}

void WindowTest::frame() {
  const auto window = OpenWindow();
  QCOMPARE(window->size(), QSize(564, 501));
  QCOMPARE(window->minimumSize(), window->size());
  QCOMPARE(window->maximumSize(), window->size());
  const Qt::WindowFlags flags = window->windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowTitleHint);
  QVERIFY(flags & Qt::CustomizeWindowHint);
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

  // A Wayland client cannot place its window: the compositor does.
  if (!QGuiApplication::platformName().startsWith(u"wayland")) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = window->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
  }

  const QList<QSize> sizes = window->windowIcon().availableSizes();
  for (int size : {16, 24, 32, 48, 64})
    QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

void WindowTest::geometry_data() {
  QTest::addColumn<QString>("parent");  // "page N": the notebook's page N
  QTest::addColumn<QRect>("place");     // width and height -1: sized to the text

  const auto row = [](const char* name, const char* parent, int x, int y, int w = -1, int h = -1) {
    QTest::newRow(name) << QString::fromLatin1(parent) << QRect(x, y, w, h);
  };
  row("Panel1", "Form1", 0, 73, 564, 428);
  row("Bevel1", "Panel1", 16, 120, 537, 57);
  row("Label2", "Panel1", 256, 132, 129, 23);
  row("Label3", "Panel1", 192, 138);
  row("Image1", "Panel1", 1, 190, 562, 237);
  row("Label19", "Panel1", 208, 8);
  row("Label21", "Panel1", 16, 6);
  row("ComboBox1", "Panel1", 208, 24, 97, 21);
  row("Notebook1", "Panel1", 8, 16, 177, 105);
  row("cyAdvButton1", "Panel1", 336, 16, 145, 81);
  row("panel2", "Form1", 0, 0, 564, 73);
  row("Label11", "page 0", 8, 16);
  row("Edit1", "page 0", 48, 8, 81, 21);
  row("Label12", "page 0", 136, 16);
  row("Label13", "page 0", 8, 40);
  row("Edit2", "page 0", 48, 40, 81, 21);
  row("Label14", "page 0", 136, 48);
  row("Edit3", "page 0", 48, 72, 81, 21);
  row("Label15", "page 0", 136, 80);
  row("Label16", "page 1", 8, 16);
  row("Edit4", "page 1", 48, 8, 81, 21);
  row("Label17", "page 1", 136, 16);
  row("Label20", "page 1", 8, 40);
  row("Edit5", "page 1", 48, 40, 81, 21);
  row("Label18", "page 1", 136, 48);
}

void WindowTest::geometry() {
  QFETCH(QString, parent);
  QFETCH(QRect, place);
  const auto window = OpenWindow();
  auto* notebook = Find<QStackedWidget>(*window, "Notebook1");
  QWidget* expectedParent = parent == u"Form1"            ? window.get()
                            : parent.startsWith(u"page ") ? notebook->widget(parent.mid(5).toInt())
                                                          : Find(*window, qPrintable(parent));
  auto* control = Find(*window, QTest::currentDataTag());

  QCOMPARE(control->parentWidget(), expectedParent);
  QCOMPARE(control->pos(), place.topLeft());
  if (place.width() >= 0) {
    QCOMPARE(control->size(), place.size());
  } else {
    QVERIFY(control->width() >= control->sizeHint().width());
    QVERIFY(control->height() >= control->sizeHint().height());
  }
  // Each control lies inside its parent, not beyond its edge. A page has
  // the notebook's size only while it is shown: until then it is as large
  // as it is made, and hides nothing.
  const QRect inside = parent.startsWith(u"page ")
                           ? QRect(QPoint(), notebook->contentsRect().size())
                           : expectedParent->rect();
  QVERIFY2(inside.contains(control->geometry()),
           qPrintable(QStringLiteral("%1 reaches %2, %3")
                          .arg(QTest::currentDataTag())
                          .arg(control->geometry().right())
                          .arg(control->geometry().bottom())));
}

void WindowTest::banner() {
  // Decoded by the JPEG image plugin: without it the pictures are null.
  QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"), "no JPEG image plugin");
  const QImage picture(QStringLiteral(":/banner.jpg"));
  const QImage sharper(QStringLiteral(":/banner@2x.jpg"));
  QCOMPARE(picture.size(), QSize(560, 237));
  QCOMPARE(sharper.size(), QSize(1120, 474));

  const auto window = OpenWindow();
  auto* image = Find<ClickablePicture>(*window, "Image1");
  QCOMPARE(image->pictureSize(), QSize(560, 237));
  QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);
  // Docked to the bottom inside the frame, the picture centred on it.
  auto* panel = Find<QFrame>(*window, "Panel1");
  QCOMPARE(image->geometry().bottom(), panel->contentsRect().bottom());
  const qreal margin = (image->width() - image->pictureSize().width()) / 2.0;

  // What is drawn is the picture with as many pixels as the screen has: at
  // a ratio above 1 it carries the detail of the sharper picture, far closer
  // to it than the picture of 560 x 237 pixels stretched.
  const QImage shown = image->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  const QSize pixels = (QSizeF(picture.size()) * ratio).toSize();
  const QPoint origin = (QPointF(margin, 0) * ratio).toPoint();
  const auto differenceTo = [&](const QImage& reference) {
    const QImage scaled = reference.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 difference = 0, samples = 0;
    for (int y = 1; y < pixels.height() - 1; y += 3)
      for (int x = 1; x < pixels.width() - 1; x += 3) {
        const QColor painted = shown.pixelColor(origin + QPoint(x, y));
        const QColor expected = scaled.pixelColor(x, y);
        difference += qAbs(painted.red() - expected.red()) +
                      qAbs(painted.green() - expected.green()) +
                      qAbs(painted.blue() - expected.blue());
        ++samples;
      }
    return double(difference) / double(samples);
  };
  const double toSharp = differenceTo(ratio > 1 ? sharper : picture);
  QVERIFY2(toSharp < 6, qPrintable(QStringLiteral("mean difference %1").arg(toSharp)));
  if (ratio > 1) {
    const double toStretched = differenceTo(picture);
    QVERIFY2(toSharp * 3 < toStretched,
             qPrintable(QStringLiteral(
                            "mean difference %1 to the sharper picture, %2 to the stretched one")
                            .arg(toSharp)
                            .arg(toStretched)));
  }
}

void WindowTest::fontsAndFit() {
  const auto window = OpenWindow();
  QCOMPARE(window->font().pixelSize(), 11);
#ifdef Q_OS_WIN
  // Windows' MS Sans Serif is bitmaps for 96 dpi, which Qt's DirectWrite
  // font database does not draw: Tahoma, which every Windows has, at every
  // scale.
  const QStringList families{QStringLiteral("Tahoma")};
#else
  const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QCOMPARE(window->font().family(), QStringLiteral("MS Sans Serif"));
#endif
  // The face drawn is the one asked for, found by name, never a fallback.
  for (const QWidget* control :
       {static_cast<QWidget*>(window.get()), Find(*window, "Label2"), Find(*window, "panel2")}) {
    const QFontInfo drawn(control->font());
    QVERIFY2(families.contains(drawn.family()), qPrintable(drawn.family()));
    QCOMPARE(drawn.pixelSize(), control->font().pixelSize());
    QCOMPARE(drawn.bold(), control->font().bold());
  }
  auto* result = Find<QLabel>(*window, "Label2");
  QCOMPARE(result->font().pixelSize(), 19);
  QVERIFY(result->font().bold());
  auto* header = Find<GradientPanel>(*window, "panel2");
  QCOMPARE(header->font().pixelSize(), 16);
  QVERIFY(header->font().bold());
  auto* calculate = Find<GradientButton>(*window, "cyAdvButton1");
  QCOMPARE(calculate->font(), window->font());

  // Nothing clipped with the font this machine has.
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label == result) continue;
    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
  }
  const QFontMetrics resultMetrics(result->font());
  QVERIFY(resultMetrics.height() <= result->height());
  QVERIFY(resultMetrics.horizontalAdvance(QStringLiteral("-1234567.90")) <= result->width());

  const QFontMetrics headerMetrics(header->font());
  for (const auto& band : bmi::kVerdictBands)
    QVERIFY(headerMetrics.horizontalAdvance(QString::fromUtf8(band.verdict.message.data())) <
            header->contentsRect().width());
  QVERIFY(headerMetrics.height() < header->contentsRect().height());
  QVERIFY(calculate->fontMetrics().horizontalAdvance(calculate->text()) + 8 < calculate->width());

  auto* combo = Find<QComboBox>(*window, "ComboBox1");
  QStyleOptionComboBox comboOption;
  comboOption.initFrom(combo);
  comboOption.editable = false;
  const QRect itemArea = combo->style()->subControlRect(QStyle::CC_ComboBox, &comboOption,
                                                        QStyle::SC_ComboBoxEditField, combo);
  for (int i = 0; i < combo->count(); ++i)
    QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= itemArea.width(),
             qPrintable(combo->itemText(i)));
  QVERIFY(combo->fontMetrics().height() <= itemArea.height());

  for (QLineEdit* field : Find(*window, "Notebook1")->findChildren<QLineEdit*>()) {
    const QRect textArea = TextArea(field);
    const QByteArray name = field->objectName().toLatin1();
    QVERIFY2(field->fontMetrics().height() <= textArea.height(), name.constData());
    QVERIFY2(field->fontMetrics().horizontalAdvance(QStringLiteral("1234.56")) <= textArea.width(),
             name.constData());
  }

  // Side by side on a row, captions, fields and units do not overlap.
  const std::pair<const char*, const char*> rows[] = {
      {"Label11", "Edit1"}, {"Edit1", "Label12"},   {"Label13", "Edit2"},
      {"Edit2", "Label14"}, {"Edit3", "Label15"},   {"Label16", "Edit4"},
      {"Edit4", "Label17"}, {"Label20", "Edit5"},   {"Edit5", "Label18"},
      {"Label3", "Label2"}, {"Label21", "Label19"}, {"Label19", "cyAdvButton1"}};
  for (const auto& [left, right] : rows) {
    QVERIFY2(Find(*window, left)->geometry().right() < Find(*window, right)->geometry().left(),
             qPrintable(QStringLiteral("%1 runs into %2").arg(left, right)));
  }
}

// Every text as painted, at the scale of the screen, with the face the
// platform really draws: whole, inside its own control and clear of the
// control beside it, and in glyphs of the font's size. Metrics alone miss a
// face that is drawn wider than it is measured, or a text cut at the edge of
// its label by a face the label was not sized for. Each control is widened
// for a moment, so that what it would cut shows.
void WindowTest::textsDrawnWhole() {
  const auto window = OpenWindow();
  auto* notebook = Find<QStackedWidget>(*window, "Notebook1");
  QList<QLabel*> labels = window->findChildren<QLabel*>();
  labels.removeOne(Find<QLabel>(*window, "Label2"));  // sized by its text: resultDrawnWhole
  for (QLabel* label : labels) {
    const QString name = label->objectName();
    QWidget* page = label->parentWidget();
    if (notebook->indexOf(page) >= 0) notebook->setCurrentWidget(page);
    const QSize size = label->size();
    label->resize(size.width() + 100, size.height());
    const QImage painted = label->grab().toImage();
    label->resize(size);
    const qreal ratio = painted.devicePixelRatio();
    const QRect ink = InkOf(painted);
    QVERIFY2(!ink.isEmpty(), qPrintable(name + QStringLiteral(" paints nothing")));

    const qreal inkRight = (ink.right() + 1) / ratio;
    QVERIFY2(inkRight <= size.width(),
             qPrintable(QStringLiteral("%1 \"%2\" is cut: its ink reaches %3, the label %4")
                            .arg(name, label->text())
                            .arg(inkRight)
                            .arg(size.width())));
    const int room = RoomRightOf(label) - label->x();
    QVERIFY2(inkRight <= room,
             qPrintable(QStringLiteral("%1 \"%2\" runs %3 pixels into the control beside it")
                            .arg(name, label->text())
                            .arg(inkRight - room)));

    // Glyphs of the font's size, scaled with the screen: not a bitmap of
    // another size, nor one blown up. Measured on the text's outlines, as
    // they are before hinting fits them to the pixels of one scale: hinted
    // at 96 dpi, a word without tall letters ("stones") stands a pixel
    // higher than its outlines, and that pixel scaled is more than the
    // tolerance.
    QPainterPath outlines;
    outlines.addText(0, 0, label->font(), label->text());
    const qreal expected = outlines.boundingRect().height() * ratio;
    QVERIFY2(qAbs(ink.height() - expected) <= qMax(2.0, expected / 8),
             qPrintable(QStringLiteral("%1: ink %2 device pixels high, the font's %3")
                            .arg(name)
                            .arg(ink.height())
                            .arg(expected)));
  }
  notebook->setCurrentIndex(0);

  // Each item of the unit selector inside the box it is shown in, left of
  // the arrow: as far to the right, painted at the selector's own width, as
  // when the selector is widened, and no farther than its text field.
  auto* combo = Find<QComboBox>(*window, "ComboBox1");
  const int current = combo->currentIndex();
  const QSize size = combo->size();
  // Without the focus, which some styles show as a selection narrower than
  // the field.
  Find(*window, "cyAdvButton1")->setFocus();
  const auto editField = [combo] {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, combo);
  };
  const QRect shownField = editField();
  // The rightmost ink, in device pixels, in the rows of the text field and
  // left of `end`, against the ground of each row in `ground`, where no text
  // reaches: the style may shade the box from top to bottom.
  const auto inkRight = [&](const QImage& painted, int end, const QImage& ground, int groundX) {
    const qreal ratio = painted.devicePixelRatio();
    int right = -1;
    for (int y = qRound(shownField.top() * ratio); y < qRound((shownField.bottom() + 1) * ratio);
         ++y) {
      const QColor background = ground.pixelColor(groundX, y);
      for (int x = qRound(shownField.left() * ratio); x < end; ++x)
        if (!Near(painted.pixelColor(x, y), background, 48)) right = qMax(right, x);
    }
    return right;
  };
  for (int i = 0; i < combo->count(); ++i) {
    combo->setCurrentIndex(i);
    const QImage shown = combo->grab().toImage();
    combo->resize(size.width() + 100, size.height());
    const QRect widenedField = editField();
    const QImage widened = combo->grab().toImage();
    combo->resize(size);
    const qreal ratio = shown.devicePixelRatio();
    const int fieldEnd = qRound((shownField.right() + 1) * ratio);
    const int groundX = qRound((widenedField.right() + 1) * ratio) - 2;
    const int whole = inkRight(widened, groundX, widened, groundX);
    const int seen = inkRight(shown, fieldEnd, widened, groundX);
    QVERIFY2(whole >= 0, qPrintable(combo->itemText(i)));
    QVERIFY2(whole < fieldEnd && seen == whole,
             qPrintable(QStringLiteral("\"%1\" reaches %2, its box ends at %3, shown up to %4")
                            .arg(combo->itemText(i))
                            .arg((whole + 1) / ratio)
                            .arg(shownField.right() + 1)
                            .arg((seen + 1) / ratio)));
  }
  combo->setCurrentIndex(current);
}

// The result as painted, typed and calculated as a user does: whole, and
// inside the frame around it, for the longest texts the core writes (a
// sign, eight digits, the separator, E, a sign and three digits) with every
// separator a locale has. A result that fits the label as the window lays it
// out keeps that place and size.
void WindowTest::resultDrawnWhole_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("weight");  // in kilograms, with 1 cm: the BMI is 10000 times it
  QTest::addColumn<QString>("result");  // with '.' for the separator

  const std::pair<const char*, const char*> rows[] = {
      {"-8.8888888e303", "-8.8888888E+307"},  // every digit but the exponent's an 8
      {"-1.7976931e304", "-1.7976931E+308"},  // the largest exponent
      {"-8888.8888", "-88888888.00"},         // the most digits before the separator
      {"0.0022857142857", "22.86"},           // an ordinary result
  };
  for (const char32_t separator : LocaleSeparators()) {
    const QString point = QString::fromUcs4(&separator, 1);
    for (const auto& [weight, result] : rows)
      QTest::addRow("%s %s", qPrintable(SeparatorName(separator)), result)
          << point << QString::fromLatin1(weight).replace(u'.', point)
          << QString::fromLatin1(result).replace(u'.', point);
  }
}

void WindowTest::resultDrawnWhole() {
  QFETCH(QString, separator);
  QFETCH(QString, weight);
  QFETCH(QString, result);
  const auto window = OpenWindow(separator.toUcs4().front());
  for (const QString& step :
       {QStringLiteral("pick Metric BMI"), QStringLiteral("type Edit4 ") + weight,
        QStringLiteral("type Edit5 1"), QStringLiteral("calculate")}) {
    Perform(*window, step);
    if (QTest::currentTestFailed()) return;
  }
  auto* label = Find<QLabel>(*window, "Label2");
  QCOMPARE(label->text(), result);

  const auto [painted, grown] = PaintedAndGrown(label, QSize(200, 20));
  const qreal ratio = painted.devicePixelRatio();
  const QRect ink = InkOf(painted);
  const QRect whole = InkOf(grown);
  QVERIFY2(ink == whole,
           qPrintable(QStringLiteral("\"%1\" is cut: its ink reaches %2, %3 of %4, %5 in a label "
                                     "of %6 x %7")
                          .arg(result)
                          .arg(ink.right() + 1)
                          .arg(ink.bottom() + 1)
                          .arg(whole.right() + 1)
                          .arg(whole.bottom() + 1)
                          .arg(label->width() * ratio)
                          .arg(label->height() * ratio)));
  auto* frame = Find<QFrame>(*window, "Bevel1");
  const int frameEnd = frame->x() + frame->contentsRect().right() + 1;
  const qreal inkEnd = label->x() + (whole.right() + 1) / ratio;
  QVERIFY2(inkEnd <= frameEnd, qPrintable(QStringLiteral("\"%1\" reaches %2, the frame ends at %3")
                                              .arg(result)
                                              .arg(inkEnd)
                                              .arg(frameEnd)));
  const QRect laidOut(256, 132, 129, 23);
  if (inkEnd <= laidOut.right() + 1)
    QCOMPARE(label->geometry(), laidOut);
  else
    QCOMPARE(label->geometry().topLeft(), laidOut.topLeft());

  // An ordinary result after it has the label as it is laid out again.
  Perform(*window, QStringLiteral("type Edit4 0") + separator + QStringLiteral("0007"));
  Perform(*window, QStringLiteral("calculate"));
  QCOMPARE(label->text(), QStringLiteral("7") + separator + QStringLiteral("00"));
  QCOMPARE(label->geometry(), laidOut);
}

// The frame has room for the widest result the format allows, beyond what
// the core can reach: a sign, the widest digit of the face everywhere, any
// locale's separator and a three-digit exponent, painted as wide as the
// result may grow.
void WindowTest::widestResultFitsTheFrame() {
  const auto window = OpenWindow();
  auto* label = Find<QLabel>(*window, "Label2");
  auto* frame = Find<QFrame>(*window, "Bevel1");
  const int room = frame->x() + frame->contentsRect().right() + 1 - label->x();
  const QFontMetricsF metrics(label->font());
  QChar widest = u'0';
  for (const QChar digit : QStringLiteral("123456789"))
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  label->resize(room, label->height());
  for (const char32_t separator : LocaleSeparators()) {
    const QString text = QStringLiteral("-") + widest + QString::fromUcs4(&separator, 1) +
                         QString(7, widest) + QStringLiteral("E+") + QString(3, widest);
    label->setText(text);
    const auto [painted, grown] = PaintedAndGrown(label, QSize(200, 0));
    const QRect ink = InkOf(painted);
    QVERIFY2(ink == InkOf(grown) && (ink.right() + 1) / painted.devicePixelRatio() <= room,
             qPrintable(QStringLiteral("\"%1\" needs %2 pixels, the frame leaves %3")
                            .arg(text)
                            .arg((InkOf(grown).right() + 1) / painted.devicePixelRatio())
                            .arg(room)));
  }
}

// Every caption the header can show, each verdict and "Error", painted whole
// inside its bevel.
void WindowTest::headerDrawnWhole() {
  const auto window = OpenWindow();
  auto* header = Find<GradientPanel>(*window, "panel2");
  QStringList captions{QStringLiteral("Error")};
  for (const auto& band : bmi::kVerdictBands)
    captions << QString::fromUtf8(band.verdict.message.data(),
                                  qsizetype(band.verdict.message.size()));
  const QSize more(200, 0);
  for (const QString& caption : captions) {
    header->setCaption(caption);
    const auto [painted, grown] = PaintedAndGrown(header, more);
    const qreal ratio = painted.devicePixelRatio();
    const auto deviceArea = [ratio](QRect logical) {
      return QRect((logical.topLeft() * ratio), (logical.size() * ratio)).adjusted(1, 1, -1, -1);
    };
    const QRect inside = deviceArea(header->contentsRect());
    const QRect ink = InkOnRows(painted, inside);
    const QRect whole =
        InkOnRows(grown, deviceArea(header->contentsRect().adjusted(0, 0, more.width(), 0)));
    QVERIFY2(!ink.isEmpty() && ink.size() == whole.size() && inside.contains(ink),
             qPrintable(QStringLiteral("\"%1\": ink %2 x %3 at %4, whole %5 x %6, the bevel's "
                                       "inside %7 x %8")
                            .arg(caption)
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(ink.left())
                            .arg(whole.width())
                            .arg(whole.height())
                            .arg(inside.width())
                            .arg(inside.height())));
  }
}

void WindowTest::scenarios_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<int>("page");
  QTest::addColumn<QStringList>("fields");  // "Edit4=70": texts that must still be there

  const QColor lime = kLime, olive = kOlive, red = kRed;
  const QStringList standard154 = {"type Edit1 154", "type Edit2 5", "type Edit3 9"};

  // clang-format off
  QTest::newRow("empty Standard fields fail on 0/0")
      << "." << QStringList{"calculate"} << "Error" << "0" << kStart << 0 << QStringList{};
  QTest::newRow("Standard 154 pounds 5 feet 9 inches")
      << "." << standard154 + QStringList{"calculate"} << "Your weight is ideal." << "22.74" << lime << 0
      << QStringList{"Edit1=154", "Edit2=5", "Edit3=9"};
  QTest::newRow("cleared height after a result keeps it")
      << "." << standard154 + QStringList{"calculate", "type Edit2 ", "type Edit3 ", "calculate"} << "Error"
      << "22.74" << lime << 0 << QStringList{"Edit1=154", "Edit2=", "Edit3="};
  QTest::newRow("switching to Metric shows its earlier texts, calculates nothing")
      << "." << QStringList{"pick Metric BMI", "type Edit4 70", "pick Standard BMI", "pick Metric BMI"}
      << "BMI Calculator" << "0" << kStart << 1 << QStringList{"Edit4=70", "Edit5="};
  QTest::newRow("empty kilograms fail despite valid Standard fields")
      << "." << standard154 + QStringList{"pick Metric BMI", "type Edit5 175", "calculate"} << "Error" << "0"
      << kStart << 1 << QStringList{"Edit1=154", "Edit5=175"};
  QTest::newRow("back to Standard keeps its texts")
      << "." << standard154 + QStringList{"pick Metric BMI", "type Edit4 80", "pick Standard BMI"}
      << "BMI Calculator" << "0" << kStart << 0 << QStringList{"Edit1=154", "Edit2=5", "Edit3=9", "Edit4=80"};
  QTest::newRow("Metric 120 kg 200 cm overweight")
      << "." << QStringList{"pick Metric BMI", "type Edit4 120", "type Edit5 200", "calculate"}
      << "You are overweight." << "30.00" << olive << 1 << QStringList{};
  QTest::newRow("Metric 124 kg after 120 kg obesity")
      << "." << QStringList{"pick Metric BMI", "type Edit4 120", "type Edit5 200", "calculate", "type Edit4 124", "calculate"}
      << "You suffer from obesity !!!" << "31.00" << red << 1 << QStringList{};
  QTest::newRow("valid entry after a failure")
      << "." << QStringList{"calculate"} + standard154 + QStringList{"calculate"} << "Your weight is ideal."
      << "22.74" << lime << 0 << QStringList{};
  QTest::newRow("a paste too long for the field is refused whole")
      << "." << QStringList{"pick Metric BMI", "paste Edit4 70" + QString(40000, u' ') + "kg", "type Edit5 175", "calculate"}
      << "Error" << "0" << kStart << 1 << QStringList{"Edit4="};
  QTest::newRow("a paste as long as the field holds is taken")
      << "." << QStringList{"pick Metric BMI", "paste Edit4 70" + QString(32765, u' '), "type Edit5 175", "calculate"}
      << "Your weight is ideal." << "22.86" << lime << 1 << QStringList{};
  QTest::newRow("point locale reads 70.5")
      << "." << QStringList{"pick Metric BMI", "type Edit4 70.5", "type Edit5 175", "calculate"}
      << "Your weight is ideal." << "23.02" << lime << 1 << QStringList{};
  QTest::newRow("point locale rejects 70,5")
      << "." << QStringList{"pick Metric BMI", "type Edit4 70,5", "type Edit5 175", "calculate"} << "Error" << "0"
      << kStart << 1 << QStringList{};
  QTest::newRow("comma locale reads 70,5 and writes a comma")
      << "," << QStringList{"pick Metric BMI", "type Edit4 70,5", "type Edit5 175", "calculate"}
      << "Your weight is ideal." << "23,02" << lime << 1 << QStringList{};
  QTest::newRow("comma locale rejects 70.5")
      << "," << QStringList{"pick Metric BMI", "type Edit4 70.5", "type Edit5 175", "calculate"} << "Error" << "0"
      << kStart << 1 << QStringList{};
  QTest::newRow("comma locale Standard 154 5 9")
      << "," << standard154 + QStringList{"calculate"} << "Your weight is ideal." << "22,74" << lime << 0
      << QStringList{};
  QTest::newRow("Arabic decimal separator U+066B")
      << QStringLiteral("\u066B") << QStringList{"pick Metric BMI", QStringLiteral("type Edit4 70\u066B5"), "type Edit5 175", "calculate"}
      << "Your weight is ideal." << QStringLiteral("23\u066B02") << lime << 1 << QStringList{};
  // clang-format on
}

void WindowTest::scenarios() {
  QFETCH(QString, separator);
  QFETCH(QStringList, steps);
  QFETCH(QString, caption);
  QFETCH(QString, result);
  QFETCH(QColor, colour);
  QFETCH(int, page);
  QFETCH(QStringList, fields);

  // The clipboard lives with the keyboard: a compositor without one (the
  // wayland test's) has none to paste from.
  if (!CanActivate() && !steps.filter(QRegularExpression(QStringLiteral("^paste "))).isEmpty())
    QSKIP("no clipboard where the window cannot have the keyboard");
  const auto window = OpenWindow(separator.toUcs4().front());
  for (const QString& step : steps) {
    Perform(*window, step);
    if (QTest::currentTestFailed()) return;
  }

  auto* header = Find<GradientPanel>(*window, "panel2");
  QCOMPARE(header->caption(), caption);
  QCOMPARE(Find<QLabel>(*window, "Label2")->text(), result);
  QCOMPARE(header->toColor(), colour);
  QCOMPARE_COLOUR_NEAR(HeaderBottom(header), colour, kHeaderTolerance);
  QCOMPARE_COLOUR_NEAR(HeaderTop(header), Qt::white, kHeaderTolerance);
  QCOMPARE(Find<QStackedWidget>(*window, "Notebook1")->currentIndex(), page);
  for (const QString& field : fields) {
    const QByteArray name = field.section(u'=', 0, 0).toLatin1();
    QCOMPARE(Find<QLineEdit>(*window, name.constData())->text(), field.section(u'=', 1));
  }
}

// CALCULATE reads and stores the entry, then evaluates it, under one guard:
// what each failure leaves in the measurement shows where the chain stopped.
void WindowTest::commandChain() {
  const auto window = OpenWindow();
  const bmi::Measurement& m = window->measurement;
  auto* header = Find<GradientPanel>(*window, "panel2");
  auto* result = Find<QLabel>(*window, "Label2");
  Perform(*window, "type Edit1 154");
  Perform(*window, "type Edit2 6");
  Perform(*window, "calculate");
  QVERIFY(m.HeightCm == 182.88);
  QVERIFY(m.HeightM > 0 && m.HeightMSquared > 0 && m.Bmi > 0);
  QCOMPARE(result->text(), QStringLiteral("20.89"));
  const bmi::Measurement read = m;
  const auto unchanged = [&read, &m] { return std::memcmp(&read, &m, sizeof m) == 0; };

  // A rejected field stops the chain before anything is stored.
  Perform(*window, "type Edit3 9 in");
  Perform(*window, "calculate");
  QVERIFY(unchanged());
  QCOMPARE(header->caption(), QStringLiteral("Error"));
  QCOMPARE(result->text(), QStringLiteral("20.89"));
  QCOMPARE(header->toColor(), kLime);

  // A zero height is stored, then the evaluation fails under the same guard:
  // the steps before the division stay stored, the BMI does not change.
  Perform(*window, "type Edit2 0");
  Perform(*window, "type Edit3 ");
  Perform(*window, "calculate");
  QVERIFY(m.HeightCm == 0 && m.WeightKg == read.WeightKg);
  QVERIFY(m.HeightM == 0 && m.HeightMSquared == 0 && m.Bmi == read.Bmi);
  QCOMPARE(header->caption(), QStringLiteral("Error"));
  QCOMPARE(result->text(), QStringLiteral("20.89"));
  QCOMPARE(header->toColor(), kLime);
}

// Every unit system of the core has its page: picking its selector text
// shows the fields the core reads, in reading order, each named by what it
// takes, with its unit beside it.
void WindowTest::unitPages() {
  const auto window = OpenWindow();
  auto* combo = Find<QComboBox>(*window, "ComboBox1");
  auto* notebook = Find<QStackedWidget>(*window, "Notebook1");
  QCOMPARE(combo->count(), int(std::size(bmi::kUnitSystems)));
  for (const bmi::Units& units : bmi::kUnitSystems) {
    const QString selector =
        QString::fromUtf8(units.selectorText.data(), qsizetype(units.selectorText.size()));
    Pick(combo, selector);
    QList<QLineEdit*> fields = notebook->currentWidget()->findChildren<QLineEdit*>();
    std::sort(fields.begin(), fields.end(),
              [](QLineEdit* a, QLineEdit* b) { return a->y() < b->y(); });
    QCOMPARE(std::size_t(fields.size()), units.fields.size());
    for (std::size_t k = 0; k < units.fields.size(); ++k) {
      const bmi::EntryField& expected = units.fields[k];
      QLineEdit* field = fields[qsizetype(k)];
      QCOMPARE(field->accessibleName().toStdString(), std::string(expected.name));
      const QList<QLabel*> labels = notebook->currentWidget()->findChildren<QLabel*>();
      const bool unitBeside = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
        return label->x() > field->geometry().right() && label->y() <= field->geometry().bottom() &&
               label->geometry().bottom() >= field->y() &&
               label->text().toStdString() == expected.unit;
      });
      QVERIFY2(unitBeside,
               qPrintable(selector + QStringLiteral(": no unit beside ") + field->objectName()));
    }
  }
}

void WindowTest::keyboard_data() {
  QTest::addColumn<int>("units");            // the selector's index, picked with the arrow keys
  QTest::addColumn<QStringList>("fields");   // in tab order
  QTest::addColumn<QStringList>("entries");  // typed into them
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("result");

  const int standard = int(bmi::UnitSystem::Standard);
  const int metric = int(bmi::UnitSystem::Metric);
  const QStringList standardFields{"Edit1", "Edit2", "Edit3"};
  // clang-format off
  QTest::newRow("Standard page, Space") << standard << standardFields << QStringList{"154", "5", "9"} << int(Qt::Key_Space) << "22.74";
  QTest::newRow("Standard page, Return") << standard << standardFields << QStringList{"154", "5", "9"} << int(Qt::Key_Return) << "22.74";
  QTest::newRow("Metric page, keypad Enter") << metric << QStringList{"Edit4", "Edit5"} << QStringList{"70", "175"} << int(Qt::Key_Enter) << "22.86";
  // clang-format on
}

void WindowTest::keyboard() {
  QFETCH(int, units);
  QFETCH(QStringList, fields);
  QFETCH(QStringList, entries);
  QFETCH(int, key);
  QFETCH(QString, result);

  const auto window = OpenWindow();
  QVERIFY(!CanActivate() || window->isActiveWindow());
  auto* combo = Find<QComboBox>(*window, "ComboBox1");
  QCOMPARE(FocusWidget(*window), combo);
  for (int k = 0; k < combo->count() && combo->currentIndex() != units; ++k)
    QTest::keyClick(combo, combo->currentIndex() > units ? Qt::Key_Up : Qt::Key_Down);
  QCOMPARE(combo->currentIndex(), units);
  QVERIFY(Find<QStackedWidget>(*window, "Notebook1")
              ->currentWidget()
              ->isAncestorOf(Find(*window, fields.front().toLatin1().constData())));

  for (qsizetype i = 0; i < fields.size(); ++i) {
    QTest::keyClick(FocusWidget(*window), Qt::Key_Tab);
    QCOMPARE(FocusWidget(*window)->objectName(), fields[i]);
    Type(FocusWidget(*window), entries[i]);
  }
  QTest::keyClick(FocusWidget(*window), Qt::Key_Tab);
  QCOMPARE(FocusWidget(*window)->objectName(), QStringLiteral("cyAdvButton1"));
  QCOMPARE(Find<QLabel>(*window, "Label2")->text(), QStringLiteral("0"));

  QTest::keyClick(FocusWidget(*window), Qt::Key(key));
  QCOMPARE(Find<QLabel>(*window, "Label2")->text(), result);

  QTest::keyClick(FocusWidget(*window), Qt::Key_Tab);
  QCOMPARE(FocusWidget(*window), combo);
}

void WindowTest::bannerLink_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("opener");
  QTest::addColumn<int>("calls");

  const auto opens = int(Injected::Opener::Opens);
  QTest::newRow("left click opens the publisher's page") << int(Qt::LeftButton) << opens << 1;
  QTest::newRow("opener reports failure")
      << int(Qt::LeftButton) << int(Injected::Opener::Fails) << 1;
  QTest::newRow("opener throws") << int(Qt::LeftButton) << int(Injected::Opener::Throws) << 1;
  QTest::newRow("right click opens nothing") << int(Qt::RightButton) << opens << 0;
  QTest::newRow("assistive technology presses it") << int(Qt::NoButton) << opens << 1;
}

void WindowTest::bannerLink() {
  QFETCH(int, button);
  QFETCH(int, opener);
  QFETCH(int, calls);

  const auto window = OpenWindow();
  window->opener = Injected::Opener(opener);
  const QList<QUrl>& opened = window->opened;
  // A result on screen, and the focus on the button: no blinking text cursor.
  Perform(*window, "type Edit1 154");
  Perform(*window, "type Edit2 6");
  Perform(*window, "calculate");
  const QImage before = window->grab().toImage();
  if (button == Qt::NoButton) {
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(Find(*window, "Image1"))->actionInterface();
    QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
  } else {
    QTest::mouseClick(Find(*window, "Image1"), Qt::MouseButton(button));
  }

  QCOMPARE(opened.size(), calls);
  if (calls) QCOMPARE(opened.front(), QUrl(QString::fromLatin1(TForm1::kPublisherAddress)));
  QCOMPARE(Find<GradientPanel>(*window, "panel2")->caption(),
           QStringLiteral("Your weight is ideal."));
  QVERIFY2(window->grab().toImage() == before, "the window changed");
  QCOMPARE(QApplication::activeWindow(), window.get());
}

void WindowTest::localeSeparator_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<uint>("separator");

  QTest::newRow("C") << QLocale::c() << uint(U'.');
  QTest::newRow("English, United States")
      << QLocale(QLocale::English, QLocale::UnitedStates) << uint(U'.');
  QTest::newRow("German, Germany") << QLocale(QLocale::German, QLocale::Germany) << uint(U',');
  QTest::newRow("French, France") << QLocale(QLocale::French, QLocale::France) << uint(U',');
  QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << uint(U'\u066B');
}

void WindowTest::localeSeparator() {
  QFETCH(QLocale, locale);
  QFETCH(uint, separator);
  QCOMPARE(uint(TForm1::DecimalSeparatorOf(locale)), separator);
}

// End to end with the separator of the user's locale as Qt reads it from the
// environment; ctest runs this under a point and under a comma locale.
void WindowTest::userLocale() {
  if (!qEnvironmentVariableIsSet("BMI_EXPECTED_DECIMAL_POINT"))
    QSKIP("ctest runs this under a named locale, with the decimal point it has");
  const QString point = QLocale::system().decimalPoint();
  QCOMPARE(point, qEnvironmentVariable("BMI_EXPECTED_DECIMAL_POINT"));
  const QString other = point == u"," ? QStringLiteral(".") : QStringLiteral(",");

  const auto window = OpenWindow(std::nullopt);
  auto* label2 = Find<QLabel>(*window, "Label2");
  auto* header = Find<GradientPanel>(*window, "panel2");
  Perform(*window, "pick Metric BMI");
  Perform(*window, "type Edit4 70" + point + "5");
  Perform(*window, "type Edit5 175");
  Perform(*window, "calculate");
  QCOMPARE(label2->text(), "23" + point + "02");
  QCOMPARE(header->caption(), QStringLiteral("Your weight is ideal."));

  Perform(*window, "type Edit4 70" + other + "5");
  Perform(*window, "calculate");
  QCOMPARE(header->caption(), QStringLiteral("Error"));
  QCOMPARE(label2->text(), "23" + point + "02");
}

void WindowTest::darkDesktop() {
  const QPalette light = QApplication::palette();
  const Restore restore([light] { QApplication::setPalette(light); });
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(dark);

  const auto window = OpenWindow();
  Perform(*window, "type Edit1 154");
  Perform(*window, "type Edit2 5");
  Perform(*window, "type Edit3 9");
  Perform(*window, "calculate");

  // The panel where no control lies: between CALCULATE and the result's
  // frame, under the unit selector.
  auto* panel = Find<QFrame>(*window, "Panel1");
  const QPointF between(Find(*window, "ComboBox1")->geometry().center().x(),
                        (Find(*window, "cyAdvButton1")->geometry().bottom() +
                         Find(*window, "Bevel1")->geometry().top()) /
                            2.0);
  QCOMPARE(PixelAt(panel->grab(), between), QColor(Qt::white));
  // Dark text on light ground: on the white panel, in its fields and its
  // unit selector, and on the light header and button (inside their frames,
  // where only the text is dark).
  const std::tuple<const char*, int, bool> readable[] = {
      {"Label21", 0, true},   {"Label11", 0, true}, {"Label12", 0, true},
      {"Label3", 0, true},    {"Label2", 0, true},  {"Edit1", 3, true},
      {"ComboBox1", 3, true}, {"panel2", 2, false}, {"cyAdvButton1", 6, false}};
  for (const auto& [name, margin, light] : readable) {
    const Greys greys = GreysOf(Find(*window, name), margin);
    QVERIFY2(greys.darkest < 80,
             qPrintable(QStringLiteral("%1: darkest grey %2").arg(name).arg(greys.darkest)));
    QVERIFY2(greys.lightest > 200,
             qPrintable(QStringLiteral("%1: lightest grey %2").arg(name).arg(greys.lightest)));
    if (light)
      QVERIFY2(greys.mean > 180,
               qPrintable(QStringLiteral("%1: mean grey %2").arg(name).arg(greys.mean)));
  }
  // A field's ground, right of its text.
  auto* weight = Find<QLineEdit>(*window, "Edit1");
  const QRect textArea = TextArea(weight);
  QCOMPARE(PixelAt(weight->grab(), QPointF(textArea.right() - 2, textArea.center().y())),
           QColor(Qt::white));
}

void WindowTest::accessibility() {
  const auto window = OpenWindow();
  const std::pair<const char*, const char*> fields[] = {{"Edit1", "Weight in pounds"},
                                                        {"Edit2", "Height in feet"},
                                                        {"Edit3", "Height, further inches"},
                                                        {"Edit4", "Weight in kilograms"},
                                                        {"Edit5", "Height in centimetres"}};
  for (const auto& [name, accessibleName] : fields) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Find(*window, name));
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), QLatin1String(accessibleName));
    // A label of the field would be read in place of its name, which
    // alone says both what and in which unit.
    QVERIFY2(field->relations(QAccessible::Label).isEmpty(), name);
  }
  const std::pair<const char*, const char*> buddies[] = {{"Label19", "ComboBox1"},
                                                         {"Label3", "Label2"}};
  for (const auto& [label, buddy] : buddies)
    QCOMPARE(Find<QLabel>(*window, label)->buddy(), Find(*window, buddy));

  // What each part is: one window, panels inside it (never a second
  // window), the selector with its value, the banner a link.
  const std::pair<const char*, QAccessible::Role> roles[] = {
      {"Form1", QAccessible::Window},
      {"Panel1", QAccessible::Pane},
      {"Bevel1", QAccessible::Pane},
      {"panel2", QAccessible::Pane},
      {"Notebook1", QAccessible::Pane},
      {"Default", QAccessible::Pane},
      {"ComboBox1", QAccessible::ComboBox},
      {"Image1", QAccessible::Link},
      {"cyAdvButton1", QAccessible::PushButton}};
  for (const auto& [name, role] : roles) {
    QWidget* control = name == std::string_view("Form1") ? window.get() : Find(*window, name);
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->role(), role);
  }
  QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(Find(*window, "ComboBox1"));
  QCOMPARE(combo->textInterface()->text(0, combo->textInterface()->characterCount()),
           QStringLiteral("Standard BMI"));
  // Only what is shown is in the window's tree: not the page of the other
  // units, not the status message (with Qt 6.4, before its first message).
  // (The list of the unit selector is a pop-up window of its own, there to
  // be opened.)
  std::vector<QAccessibleInterface*> unvisited{QAccessible::queryAccessibleInterface(window.get())};
  while (!unvisited.empty()) {
    QAccessibleInterface* node = unvisited.back();
    unvisited.pop_back();
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (widget && widget->window() == window.get())
      QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    for (int i = 0; i < node->childCount(); ++i) unvisited.push_back(node->child(i));
  }

  // The header and the result are read by their names, which follow what
  // they show. Each result, and each switch of units, is also a status
  // message, which screen readers speak without moving the focus (they
  // ignore the name changes of objects away from the focus). No screen
  // reader listens on the offscreen platform: the test switches its
  // accessibility on and catches the events on their way.
  QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
  QVERIFY(platform);
  static std::vector<std::pair<QObject*, QAccessible::Event>> announced;
  static QStringList said;
  announced.clear();
  const bool wasActive = platform->isActive();
  const QAccessible::UpdateHandler bridge =
      QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        announced.emplace_back(event->object(), event->type());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
          said << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
      });
  platform->setActive(true);
  const Restore restore([&] {
    QAccessible::installUpdateHandler(bridge);
    platform->setActive(wasActive);
  });
  const auto wasAnnounced = [&](QObject* object,
                                QAccessible::Event type = QAccessible::NameChanged) {
    return std::count(announced.begin(), announced.end(), std::pair(object, type)) > 0;
  };
  // Since Qt 6.8, Qt's own announcement on behalf of the window says a
  // status message (AT-SPI and UI Automation pass it on). Qt 6.4 has none:
  // there it is a notification that appears anew with the text as its name.
  const auto saidAsStatus = [&](const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return wasAnnounced(window.get(), QAccessible::Announcement) && said == QStringList{text};
#else
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Find(*window, "Status1"));
    return status->role() == QAccessible::Notification &&
           wasAnnounced(status->object(), QAccessible::ObjectShow) &&
           status->text(QAccessible::Name) == text;
#endif
  };

  QAccessibleInterface* header = QAccessible::queryAccessibleInterface(Find(*window, "panel2"));
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Find(*window, "Label2"));
  QCOMPARE(header->text(QAccessible::Name), QStringLiteral("BMI Calculator"));
  QCOMPARE(result->text(QAccessible::Name), QStringLiteral("0"));
  QCOMPARE(result->text(QAccessible::Description), QStringLiteral("Your BMI"));

  Perform(*window, "type Edit1 154");
  Perform(*window, "type Edit2 5");
  Perform(*window, "type Edit3 9");
  QAccessibleTextInterface* weight =
      QAccessible::queryAccessibleInterface(Find(*window, "Edit1"))->textInterface();
  int runStart = -1, runEnd = -1;
  weight->attributes(2, &runStart, &runEnd);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // A field's text is one run of attributes: Orca 43 reads the line by
  // runs, and runs of no characters lose the last ones.
  QCOMPARE(std::pair(runStart, runEnd), std::pair(0, 3));
#else
  // Qt's own field since Qt 6.8, with its runs of no characters, which
  // Orca 48 reads whole.
  QCOMPARE(std::pair(runStart, runEnd), std::pair(2, 2));
#endif
  announced.clear();
  said.clear();
  Perform(*window, "calculate");
  QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Your weight is ideal."));
  QCOMPARE(result->text(QAccessible::Name), QStringLiteral("22.74"));
  QVERIFY2(wasAnnounced(header->object()), "a new verdict is announced");
  QVERIFY2(wasAnnounced(result->object()), "a new result is announced");
  QVERIFY2(saidAsStatus(QStringLiteral("Your BMI 22.74. Your weight is ideal.")),
           "the result is a status message");

  Perform(*window, "type Edit2 ");
  Perform(*window, "type Edit3 ");
  announced.clear();
  said.clear();
  Perform(*window, "calculate");
  QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Error"));
  QCOMPARE(result->text(QAccessible::Name), QStringLiteral("22.74"));
  QVERIFY2(wasAnnounced(header->object()), "\"Error\" is announced");
  QVERIFY2(saidAsStatus(QStringLiteral("Error")), "\"Error\" is a status message");

  announced.clear();
  said.clear();
  QTest::keyClick(Find(*window, "ComboBox1"), Qt::Key_Up);
  QVERIFY2(saidAsStatus(QStringLiteral("Metric BMI: Weight in kilograms, Height in centimetres")),
           "a switch of units is a status message");

  // Each control keeps its one accessible object, whatever switches of
  // units and moves of the focus come: a screen reader told of an object
  // that has since been replaced finds it gone and says nothing.
  std::vector<std::tuple<QWidget*, QAccessibleInterface*, QAccessible::Id>> objects;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(object, qPrintable(control->objectName()));
    objects.emplace_back(control, object, QAccessible::uniqueId(object));
  }
  // Back to standard units and to metric again, each time with a round of
  // Tab through the fields shown and CALCULATE.
  auto* selector = Find(*window, "ComboBox1");
  selector->setFocus();
  const std::pair<Qt::Key, QStringList> rounds[] = {
      {Qt::Key_Down, {"Edit1", "Edit2", "Edit3", "cyAdvButton1", "ComboBox1"}},
      {Qt::Key_Up, {"Edit4", "Edit5", "cyAdvButton1", "ComboBox1"}}};
  for (const auto& [key, order] : rounds) {
    QTest::keyClick(selector, key);
    QStringList visited;
    for (qsizetype stop = 0; stop < order.size(); ++stop) {
      QTest::keyClick(FocusWidget(*window), Qt::Key_Tab);
      visited << FocusWidget(*window)->objectName();
    }
    QCOMPARE(visited, order);
  }
  for (const auto& [control, object, id] : objects) {
    const QString name = QStringLiteral("%1 %2").arg(
        QLatin1String(control->metaObject()->className()), control->objectName());
    QVERIFY2(QAccessible::queryAccessibleInterface(control) == object &&
                 QAccessible::accessibleInterface(id) == object,
             qPrintable(name));
  }
}

void WindowTest::closingEndsTheProgram() {
  bmi::Measurement measurement;
  const TForm1::UrlOpener opensNothing = [](const QUrl&) { return true; };
  auto* window = new TForm1(measurement, opensNothing, U'.');
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QTimer::singleShot(0, window, &QWidget::close);
  QTimer hung;
  hung.setSingleShot(true);
  connect(&hung, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
  hung.start(10000);
  QCOMPARE(QApplication::exec(), 0);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
