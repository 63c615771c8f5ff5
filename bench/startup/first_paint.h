// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "firstframe.h"

// Closes a window once its first frame has gone to the window system
// (AfterFirstFrame), which ends the program. Just before, if
// STARTUP_FRAME_FD names an open file descriptor, it writes there the time of
// that moment on the steady clock, in nanoseconds, for the one who started
// the program to compare with its own clock (on Linux; on Windows the end
// of the program marks it).
inline void CloseAfterFirstPaint(QWidget* window) {
  AfterFirstFrame(window, [window] {
#ifndef _WIN32
    if (const char* descriptor = std::getenv("STARTUP_FRAME_FD")) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      char line[32];
      const int length =
          std::snprintf(line, sizeof line, "%lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      if (length > 0 && write(std::atoi(descriptor), line, static_cast<std::size_t>(length)) < 0)
        std::perror("STARTUP_FRAME_FD");
    }
#endif
    window->close();
  });
}
