// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// A second baseline: the empty window with one line of text in the window's
// font, to tell the price of any text at all (the font database) from the
// price of the program's window.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QWidget window;
  window.setFixedSize(564, 501);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  window.setFont(font);
  QLabel text(QStringLiteral("Please Enter your Data:"), &window);
  text.move(16, 79);
  CloseAfterFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
