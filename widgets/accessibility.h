// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

// How Qt's plain widgets present themselves to assistive technology (screen
// readers through AT-SPI on Linux, UI Automation on Windows). Knows nothing
// of what a window shows.

namespace accessibility {

// Presents Qt's plain widgets as a screen reader needs them:
// - a top-level QWidget as a window (Qt: "client", which AT-SPI calls a
//   filler, no window to a screen reader);
// - a QFrame as a panel, or a separator when it draws a line (Qt: "border",
//   which Qt 6.4's AT-SPI bridge presents as a frame, the role of a
//   top-level window: Orca takes the panel around the controls for their
//   window, finds it never active and drops every focus event in it. Qt
//   6.8's bridge presents a border as a panel, but its UI Automation, like
//   6.4's, as a custom control, so this stays);
// - a QStackedWidget as a panel (Qt: "layered pane", which a screen reader
//   speaks along with the fields on it);
// - a plain QWidget inside a window (a page of a QStackedWidget, say) as a
//   panel (Qt: "client", a filler);
// - all these containers without their explicitly hidden children, as
//   those are not in the window either;
// - a drop-down QComboBox named by its label, with its current item as its
//   text, which Orca reads as its value (Qt's is named by its current item
//   on Linux, and Qt 6.4's list has no selection);
// - for Orca 43, which comes with Qt before 6.8, a QLineEdit with its text
//   as one run of attributes (Qt's gives runs of no characters, and Orca 43
//   drops the last character of what it reads).
// For Orca 43 also makes a line edit reached with Tab select its text just
// after the focus is told, not before: told of the selection first, Orca 43
// takes the field as focused already and does not announce it.
// Installing again does nothing; install before the widgets are first
// asked for (before the window is shown).
void InstallFactory();

}  // namespace accessibility
