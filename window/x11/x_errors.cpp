#include "window/x11/x_errors.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

#include <X11/Xproto.h>

namespace deskcalc {

namespace {

// The most kinds of refusal told: a client that keeps changing things under the
// program gets a few lines on standard error, not a line for each of its changes.
constexpr std::size_t kMostToldKinds = 16;

struct Kind {
  unsigned char error = 0;
  unsigned char request = 0;
  unsigned char minor = 0;
};

// The handlers' state, for the whole process (see the header).
struct HandlerState {
  XWindowId calculator = 0;
  std::array<Kind, kMostToldKinds> told{};
  std::size_t told_count = 0;
  bool told_enough = false;
};
HandlerState handler_state;

bool Told(const Kind& kind) {
  for (std::size_t i = 0; i < handler_state.told_count; ++i) {
    const Kind& k = handler_state.told[i];
    if (k.error == kind.error && k.request == kind.request && k.minor == kind.minor) return true;
  }
  return false;
}

int OnError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && handler_state.calculator != 0 && error->resourceid == handler_state.calculator) {
    // Another client destroyed the calculator: it ends as if closed.
    std::_Exit(0);
  }
  const Kind kind{error->error_code, error->request_code, error->minor_code};
  if (Told(kind)) return 0;
  if (handler_state.told_count == kMostToldKinds) {
    if (!handler_state.told_enough) {
      std::fputs("deskcalc: more requests refused; no more are told\n", stderr);
      handler_state.told_enough = true;
    }
    return 0;
  }
  handler_state.told[handler_state.told_count++] = kind;
  // Named as Xlib names them; neither lookup talks to the server.
  std::array<char, 128> error_name{};
  XGetErrorText(display, error->error_code, error_name.data(), static_cast<int>(error_name.size()));
  const std::string number = std::to_string(error->request_code);
  std::array<char, 128> request_name{};
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), request_name.data(),
                        static_cast<int>(request_name.size()));
  std::fprintf(stderr,
               "deskcalc: the X server refused a request (%s, %s) about 0x%lx, which another program may have "
               "removed or changed; going on\n",
               error_name.data(), request_name.data(), error->resourceid);
  return 0;
}

[[noreturn]] int OnConnectionLost(Display* display) {
  std::fprintf(stderr, "deskcalc: the connection to the X server \"%s\" was lost\n", DisplayString(display));
  std::_Exit(1);
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

void EndQuietlyWhenGone(XWindowId window) { handler_state.calculator = window; }

}  // namespace deskcalc
