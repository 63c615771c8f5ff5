// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Some faults below are Orca 43's, which Debian 12 ships with Qt 6.4; Debian
// 13 ships Orca 48 with Qt 6.8. A program cannot ask which screen reader
// listens, nor its version, so the workarounds for Orca 43 are built with a
// Qt before 6.8, the one it comes with: Debian 13's build leaves them out.
constexpr bool kForOrca43 = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// A container that lists only the child widgets shown with it: an
// explicitly hidden control is no more in the tree than on the screen.
class Container : public QAccessibleWidget {
 public:
  Container(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return int(shownChildren().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shownChildren();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> shownChildren() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow() && child->isVisibleTo(widget())) shown.append(child);
    }
    return shown;
  }
};

// A drop-down list that shows its current item as its text, as the combo
// boxes of other toolkits do: a screen reader names it by its label and
// reads that text as its value. (Qt's own, 6.4 and 6.8 alike, has no text
// and is named by its current item on Linux: Orca 48 reads the item twice,
// "Standard / metric Metric BMI combo box Metric BMI", and Qt 6.4 gives its
// list no selection either, so Orca 43 finds the value nowhere.)
class ComboBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ComboBoxInterface(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
  }

  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return combo()->view() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view())
                                         : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == combo()->view() ? 0 : -1;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return combo()->currentText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = combo()->view() && combo()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      combo()->view() && combo()->view()->isVisible() ? combo()->hidePopup() : combo()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

  // The current item's text, read only, with no caret and no selection.
  QString text(int startOffset, int endOffset) const override {
    return combo()->currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(combo()->currentText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }
};

// For Orca 43 (kForOrca43): a single-line entry field. Qt's own reports
// its text attributes as runs of no characters (6.8 still does); Orca 43
// splits the line it reads by those runs and drops the last character ("15
// selected" for a field holding 154, nothing for one holding 9). Orca 48
// reads Qt's own field whole. Here the text is one run, as a field without
// attributes is; the rest is what Qt's own exposes.
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit LineEditInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
  bool plain() const { return edit()->echoMode() == QLineEdit::Normal; }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return plain() ? edit()->text() : edit()->displayText();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value)
      edit()->setText(text);
    else
      QAccessibleWidget::setText(t, text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !state.readOnly;
    state.passwordEdit = !plain();
    state.selectableText = true;
    return state;
  }

  // Text
  QString text(int startOffset, int endOffset) const override {
    if (!plain() || startOffset > endOffset) return QString();
    return edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(edit()->text().size()); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index == 0 && edit()->hasSelectedText()) {
      *startOffset = edit()->selectionStart();
      *endOffset = *startOffset + edit()->selectionLength();
    }
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int index) override {
    if (index == 0) edit()->deselect();
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    if (index == 0) edit()->setSelection(startOffset, endOffset - startOffset);
  }
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }
  QRect characterRect(int offset) const override {
    // Where the character would be drawn unscrolled, from the left edge of
    // the text area: good for the short entries of a form.
    QStyleOptionFrame option;
    option.initFrom(edit());
    option.lineWidth = edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit());
    const QRect area = edit()
                           ->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit())
                           .marginsRemoved(edit()->textMargins());
    const QFontMetrics metrics = edit()->fontMetrics();
    const QString shown = edit()->displayText();
    const int x = area.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect box(x, area.top() + (area.height() - metrics.height()) / 2,
                    metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return QRect(edit()->mapToGlobal(box.topLeft()), box.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
  }

  // Editable text
  void deleteText(int startOffset, int endOffset) override {
    edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override {
    edit()->setText(edit()->text().insert(offset, text));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
  }
};

// For Orca 43 (kForOrca43): Qt selects a line edit's text when the Tab key
// brings the focus to it, and tells assistive technology of that selection
// before it tells of the focus. Orca 43 takes the field as focused already
// and does not announce it ("Updating locusOfFocus ... Notify: False");
// Orca 48 announces it. Here the field takes the focus
// without that selection, so the focus is told first, and selects its text
// right after, unless the user has typed meanwhile.
class SelectAfterFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) ||
        field->hasSelectedText() || !field->inputMask().isEmpty())
      return false;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &focusIn);
    QMetaObject::invokeMethod(
        field,
        [field, text = field->text(), cursor = field->cursorPosition()] {
          if (field->hasFocus() && !field->hasSelectedText() && field->text() == text &&
              field->cursorPosition() == cursor)
            field->selectAll();
        },
        Qt::QueuedConnection);
    return true;
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == u"QComboBox" && !static_cast<QComboBox*>(widget)->isEditable())
    return new ComboBoxInterface(static_cast<QComboBox*>(widget));
  // Not the fields inside spin boxes and combo boxes: their owners present them.
  if (kForOrca43 && className == u"QLineEdit" && widget->objectName() != u"qt_spinbox_lineedit" &&
      !qobject_cast<QComboBox*>(widget->parentWidget()))
    return new LineEditInterface(static_cast<QLineEdit*>(widget));
  if (className == u"QStackedWidget") return new Container(widget, QAccessible::Pane);
  // A frame that is a window of its own (a combo box's pop-up list) stays
  // what Qt makes of it.
  if (className == u"QFrame" && !widget->isWindow()) {
    const QFrame::Shape shape = static_cast<QFrame*>(widget)->frameShape();
    if (shape == QFrame::HLine || shape == QFrame::VLine)
      return new QAccessibleWidget(widget, QAccessible::Separator);
    return new Container(widget, QAccessible::Pane);
  }
  if (className == u"QWidget")
    return new Container(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
  return nullptr;
}

}  // namespace

namespace accessibility {

void InstallFactory() {
  QAccessible::installFactory(&Factory);
  static SelectAfterFocus* selectAfterFocus = nullptr;
  if (kForOrca43 && !selectAfterFocus && qApp) {
    selectAfterFocus = new SelectAfterFocus(qApp);
    qApp->installEventFilter(selectAfterFocus);
  }
}

}  // namespace accessibility
