#include "window/wayland/run_on_wayland.h"

#include <csignal>
#include <cstdlib>

#include "window/wayland/arrow_cursor.h"
#include "window/wayland/calc_toplevel.h"
#include "window/wayland/seat_input.h"
#include "window/wayland/wayland_connection.h"

namespace deskcalc {

void RunOnWayland(WaylandConnection& connection) {
  // Shared memory beyond the file-size limit is refused with an error, which the
  // buffer's maker reports, instead of the signal that would kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
  ArrowCursor cursor(connection);
  SeatInput seat(connection, cursor);
  CalcToplevel window(connection, seat);
  window.Show();
  // The program ends only by the close box, Alt+F4, the compositor's close or a
  // lost connection, at once.
  connection.RunUntil([] { return false; });
  std::abort();
}

}  // namespace deskcalc
