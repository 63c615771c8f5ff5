// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include <QtWidgets/qtwidgetsglobal.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "bmi.h"

namespace {

constexpr char kUsage[] = "Usage: bmi-calculator [OPTION]...\n" BMI_SUMMARY ".\n";

constexpr char kOptions[] =
    "\n"
    "  -h, --help           show this help and exit\n"
    "  -v, --version        show the version and exit\n"
    "      --exit-after-first-frame\n"
    "                       show the window, and exit with status 0 once it\n"
    "                       has painted its first frame\n"
    "\n"
    "Qt's standard options work too, among them:\n"
#if QT_CONFIG(xcb)
    "  -platform NAME       window system: xcb (X11), wayland or offscreen\n"
#endif
    "  -style NAME          widget style, such as Fusion\n"
#if QT_CONFIG(style_stylesheet)
    "  -stylesheet FILE     Qt style sheet for the window\n"
#endif
    "  -reverse             lay the window out from right to left\n"
#if QT_CONFIG(xcb)
    "  -display DISPLAY     X server to show the window on\n"
#endif
    "\n"
    "The program reads and writes no files and keeps no settings.\n"
#ifdef BMI_MANUAL_PAGE
    "The manual page bmi-calculator(1) lists all the options.\n"
#endif
    ;

// The unit systems of the selector, one a line with the units of its
// fields: "  Metric BMI: kg, cm".
std::string UnitSystemsHelp() {
  // The leading newline, like the one that opens kOptions, leaves a blank line between the parts
  // of the help, which are printed one after another.
  std::string help = "\nThe unit systems of the window, with their units:\n";
  for (const bmi::Units& units : bmi::kUnitSystems) {
    help += "  ";
    help += units.selectorText;
    // The separator is ": " before the first unit and ", " before every later one, so kg and cm
    // come out as ": kg, cm" with nothing trailing. A system without fields would show its name
    // alone.
    const char* separator = ": ";
    for (const bmi::EntryField& field : units.fields) {
      help += separator;
      help += field.unit;
      separator = ", ";
    }
    help += '\n';
  }
  return help;
}

// Qt's notice goes wherever ours is shown, as its licence asks of a program
// that uses it. The Windows program, which has Qt linked in, carries the
// licences' texts beside it, with the notices of the rest of what is linked
// in. (The copyright lines here are the program's output, not this file's:
// REUSE-IgnoreStart)
// clang-format off
constexpr char kVersion[] =
    BMI_NAME " " BMI_VERSION "\n"
    "Copyright 2026 The BMI Calculator contributors\n"
    "Licence: MIT\n"
    "Built with Qt " QT_VERSION_STR "\n"
    "Copyright The Qt Company Ltd. and other contributors\n"
    "Licence: LGPL-3.0-only (the GPL-3.0 with additional permissions)\n"
#ifdef Q_OS_WIN
    "Both licences' texts are in LGPL-3.0.txt and GPL-3.0.txt beside the\n"
    "program; THIRD-PARTY-NOTICES.txt has the notices of all else linked in.\n"
#endif
    ;
// clang-format on
// REUSE-IgnoreEnd

// The options that Qt 6 takes out of argv: QCoreApplication, QGuiApplication,
// QApplication and the X11 plugin. Qt also accepts each as --name. A Qt
// without style sheets or without X11 (the Qt for Windows of
// scripts/windows.sh has neither) leaves their options in argv unread, so
// they are unknown options there.
struct QtOption {
  // Spelled with one dash, the form AnswerCommandLine reduces an argument to before it searches
  // the table.
  std::string_view name;
  bool takesValue;  // the next argument, whatever it looks like
};
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"-platform", true},     {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true},       {"-qwindowgeometry", true},    {"-qwindowicon", true},
    {"-qwindowtitle", true}, {"-reverse", false},           {"-session", true},
    {"-style", true},        {"-widgetcount", false},       {"-testability", false},
    {"-qmljsdebugger", true},
#if QT_CONFIG(style_stylesheet)
    {"-stylesheet", true},
#endif
    {"-nograb", false},      {"-dograb", false},
#if QT_CONFIG(xcb)
    // X11 only: -geometry, -title and -icon are the X11 names of the
    // -qwindow options.
    {"-display", true},      {"-name", true},               {"-visual", true},
    {"-geometry", true},     {"-title", true},              {"-icon", true},
#endif
};
// clang-format on
// These also take their value after '=' in the same argument.
constexpr std::string_view kQtOptionsWithEquals[] = {
    "-style=",
    "-qmljsdebugger=",
#if QT_CONFIG(style_stylesheet)
    "-stylesheet=",
#endif
};

// Returns the status as well as printing, so a caller can report a mistake and fill exitStatus in
// one expression.
int Mistake(const std::string& message) {
  std::fprintf(stderr,
               "bmi-calculator: %s\n"
               "Try 'bmi-calculator --help' for more information.\n",
               message.c_str());
  return 2;
}

std::string Quoted(std::string_view argument) { return "'" + std::string(argument) + "'"; }

}  // namespace

// Reads from left to right and stops at the first help, version or mistake: "--help --bogus"
// prints the help and gives 0, while "--bogus --help" reports the unknown option and gives 2.
// These early returns build a new CommandLine, so flags gathered before them are dropped.
CommandLine AnswerCommandLine(int argc, const char* const argv[]) {
  CommandLine commandLine;
  // Starts at 1 because argv[0] is the program's name; without further arguments the defaults are
  // returned.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(UnitSystemsHelp().c_str(), stdout);
      std::fputs(kOptions, stdout);
      return {.exitStatus = 0};
    }
    if (argument == "-v" || argument == "--version") {
      std::fputs(kVersion, stdout);
      return {.exitStatus = 0};
    }
    if (argument == "--exit-after-first-frame") {
      commandLine.exitAfterFirstFrame = true;
      continue;
    }
    std::string_view name = argument;
    // Drops one of two leading dashes, so "--style" is looked up as "-style". The argument itself
    // stays whole for the messages, which quote what the user typed.
    if (name.starts_with("--")) name.remove_prefix(1);
    const auto qt = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                 [name](const QtOption& option) { return option.name == name; });
    if (qt != std::end(kQtOptions)) {
      // RunProgram reads this on Windows, where it sets a style of its own only if the user named
      // none.
      if (name == "-style") commandLine.styleChosen = true;
      // The increment steps over the value, so in "-platform --help" the second word is taken as a
      // value and prints no help. With argc 2 and the option at 1, i becomes 2 and the value is
      // missing. Options without a value, such as -reverse, stop at the first operand and leave i
      // alone.
      if (qt->takesValue && ++i == argc) {
        return {.exitStatus = Mistake("option " + Quoted(argument) + " needs a value")};
      }
      continue;
    }
    // The value is part of this argument, so nothing more is skipped. Only the listed prefixes
    // match: "-platform=xcb" falls through to the unknown options.
    if (std::any_of(std::begin(kQtOptionsWithEquals), std::end(kQtOptionsWithEquals),
                    [name](std::string_view prefix) { return name.starts_with(prefix); })) {
      if (name.starts_with("-style=")) commandLine.styleChosen = true;
      continue;
    }
    // Only the wording depends on the dash: "-x" is an unknown option, "file" or an empty argument
    // an unexpected one.
    return {.exitStatus =
                Mistake((argument.starts_with('-') ? "unknown option " : "unexpected argument ") +
                        Quoted(argument))};
  }
  return commandLine;
}
