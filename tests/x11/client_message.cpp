/*
 * Both public calls build their event in Send and differ only in destination and event mask.
 */
#include "tests/x11/client_message.h"

#include "tests/x11/xlib.h"

#include <cstddef>
#include <stdexcept>

namespace deskcalc::x11test {
namespace {

void Send(Display* display, Window to, Window about, long mask, const char* type, std::initializer_list<long> data) {
  // data.l holds five longs; a sixth would be written past its end.
  if (data.size() > 5) throw std::invalid_argument("a client message holds five items");
  // Zeroed, so items left out go as 0: with three given, l[3] and l[4] stay 0.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  std::size_t i = 0;
  for (const long item : data) event.xclient.data.l[i++] = item;
  XSendEvent(display, to, False, mask, &event);
  // XSendEvent only queues the request in Xlib's buffer; this round trip makes the server process
  // it.
  XSync(display, False);
}

}  // namespace

void AskWindowManager(Display* display, Window window, const char* type, std::initializer_list<long> data) {
  Send(display, DefaultRootWindow(display), window, SubstructureRedirectMask | SubstructureNotifyMask, type, data);
}

void SendToWindow(Display* display, Window window, const char* type, std::initializer_list<long> data, long mask) {
  Send(display, window, window, mask, type, data);
}

}  // namespace deskcalc::x11test
