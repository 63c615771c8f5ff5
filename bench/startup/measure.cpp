// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// Runs a program on the X display and prints when its window was mapped and
// when its first frame was painted, its wall time and CPU time (user +
// system) in milliseconds and its peak resident memory in KiB:
// "map_ms frame_ms wall_ms cpu_ms rss_kib". The map time is what the X
// server tells of the first window mapped on the screen after the start (a
// virtual screen has no window manager to map frames of its own). The frame
// time is what the program tells through the pipe named by STARTUP_FRAME_FD
// once its first paint has gone to the X server; mapped but not yet painted,
// a window shows nothing of its own. The rest comes from wait4's resource
// usage. Exits with 1 if the program fails, maps no window or tells no
// frame.
//   startup_measure PROGRAM [ARGUMENT...]

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double ToMilliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Whether the X server has told of a window mapped on the root window.
bool WindowMapped(xcb_connection_t* x) {
  bool mapped = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) mapped = true;
    std::free(event);
  }
  return mapped;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_generic_error_t* error = xcb_request_check(
          x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &events))) {
    std::fprintf(stderr, "%s: cannot watch the screen (X error %d)\n", argv[0], error->error_code);
    return 1;
  }

  int frameTold[2];
  if (pipe2(frameTold, O_CLOEXEC) != 0) return 1;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int writer = dup(frameTold[1]);  // without close-on-exec
    if (writer < 0 || setenv("STARTUP_FRAME_FD", std::to_string(writer).c_str(), 1) != 0)
      _exit(127);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  close(frameTold[1]);
  // Woken by the X server or by the program's end, never by a clock.
  const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  pollfd wakers[] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {exited, POLLIN, 0}};
  std::optional<Clock::time_point> mapped;
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (!mapped && WindowMapped(x)) mapped = Clock::now();
    poll(wakers, exited >= 0 ? 2 : 1, exited >= 0 ? -1 : 10);
  }
  const auto end = Clock::now();
  if (!mapped && WindowMapped(x)) mapped = end;
  xcb_disconnect(x);
  if (!mapped) {
    std::fprintf(stderr, "%s: %s mapped no window\n", argv[0], argv[1]);
    return 1;
  }
  char told[32] = {};
  const ssize_t length = read(frameTold[0], told, sizeof told - 1);
  if (length <= 0) {
    std::fprintf(stderr, "%s: %s told no first frame\n", argv[0], argv[1]);
    return 1;
  }
  const Clock::time_point frame{std::chrono::nanoseconds(std::strtoll(told, nullptr, 10))};
  std::printf("%.3f %.3f %.3f %.3f %ld\n", Milliseconds(*mapped - start).count(),
              Milliseconds(frame - start).count(), Milliseconds(end - start).count(),
              ToMilliseconds(usage.ru_utime) + ToMilliseconds(usage.ru_stime), usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
