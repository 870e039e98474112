// Times a program from its start to the moment a top-level window of it is
// named with a given prefix, and reads its peak resident memory then.
//
//   startup_probe FOLDER PREFIX PROGRAM [ARGS...]
// prints "<milliseconds> <peak resident KiB>" and ends the program; with
// STARTUP_PROBE_LINGER_MS set, that many milliseconds after the name shows.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string WindowName(Display* display, Window window) {
  static const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  // The length 1024 counts 32-bit units, so at most 4096 bytes of the name are read. `count` is
  // then the number of bytes. When the window has no `_NET_WM_NAME` of type `UTF8_STRING`, or the
  // call fails, `name` stays empty.
  if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

// `VmHWM` is the highest resident set size the process has reached so far. `stol` skips the spaces
// after the tag and stops at the trailing unit, so "VmHWM:   51234 kB" gives 51234. The result is
// -1 when the status file cannot be read or has no such line.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A window may be destroyed between its CreateNotify and the `XSelectInput` or property read that
// follows. The default Xlib error handler would then end the probe.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows may vanish

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_probe FOLDER PREFIX PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string prefix = argv[2];
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  // Errors about windows that are already gone must not stop the wait.
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  // Top-level windows are children of the root, so this selection reports every one of them as a
  // CreateNotify. It must be in place before the child starts, or an early window could be missed.
  XSelectInput(display, root, SubstructureNotifyMask);
  // Flushes the selection to the server and waits for it there, so it is active before the clock
  // starts.
  XSync(display, False);

  // Timing starts before `fork`, so process creation and exec count toward the result.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child runs PROGRAM inside FOLDER, with `argv[3]` as its own `argv[0]`. Exit code 126
    // means the folder could not be entered; 127 means exec failed.
    if (chdir(argv[1]) != 0) _exit(126);
    execv(argv[3], argv + 3);
    _exit(127);
  }
  const int fd = ConnectionNumber(display);
  const auto deadline = start + std::chrono::seconds(30);
  int result = 1;
  // The wait is capped at 30 seconds; `result` stays 1 if no name matches by then.
  while (std::chrono::steady_clock::now() < deadline) {
    // With no queued event, wait on the connection's socket for up to 100 ms, so the deadline is
    // still checked while the server is silent.
    if (XPending(display) == 0) {
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(fd, &fds);
      timeval wait{0, 100000};
      select(fd + 1, &fds, nullptr, nullptr, &wait);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    Window window = 0;
    // A new top-level window is watched for property changes, so a caption set later arrives as a
    // PropertyNotify. Its name is also checked at once, in case it was already set.
    if (event.type == CreateNotify) {
      window = event.xcreatewindow.window;
      XSelectInput(display, window, PropertyChangeMask);
    } else if (event.type == PropertyNotify) {
      window = event.xproperty.window;
    }
    // `rfind(prefix, 0) == 0` holds only when the name starts with `prefix`. Any property change
    // on a watched window triggers a fresh read of its name.
    if (window && WindowName(display, window).rfind(prefix, 0) == 0) {
      const auto ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%.1f %ld\n", ms, PeakResidentKiB(pid));
      std::fflush(stdout);
      result = 0;
      // Keeps the program alive after the match; a value that is not a number gives 0 ms.
      if (const char* linger = std::getenv("STARTUP_PROBE_LINGER_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(linger)));
      break;
    }
  }
  // The child is stopped and reaped whether it matched or timed out.
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return result;
}
