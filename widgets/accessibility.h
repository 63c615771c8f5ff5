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
//   which AT-SPI calls a frame, the role of a top-level window: Orca takes
//   the panel around the controls for their window, finds it never active
//   and drops every focus event in it);
// - a QStackedWidget as a panel (Qt: "layered pane", which a screen reader
//   speaks along with the fields on it);
// - a plain QWidget inside a window (a page of a QStackedWidget, say) as a
//   panel (Qt: "client", a filler);
// - all these containers without their explicitly hidden children, as
//   those are not in the window either;
// - a drop-down QComboBox with its current item as its text, which Orca
//   reads as its value (Qt 6.4's has neither text nor selection);
// - a QLineEdit with its text as one run of attributes (Qt's gives runs of
//   no characters, and Orca drops the last character of what it reads).
// Also makes a line edit reached with Tab select its text just after the
// focus is told, not before: told of the selection first, Orca takes the
// field as focused already and does not announce it.
// Installing again does nothing; install before the widgets are first
// asked for (before the window is shown).
void InstallFactory();

}  // namespace accessibility
