// IceWM, a second real window manager, on a test's X server: started with its
// stock settings (none of this user's), ready once it manages the screen, ended
// with the object. It honours EWMH moves and binds Alt+F4 itself, as openbox does,
// and shows a task bar whose buttons a test can count.
#pragma once

#include "tests/x11/xlib.h"

#include <memory>
#include <optional>

#include "tests/x11/child_process.h"
#include "tests/x11/x_server.h"

namespace deskcalc::x11test {

class IceWm final {
 public:
  // The server must have no window manager of its own. Throws std::runtime_error.
  explicit IceWm(XServer& server);

  // The task bar's buttons, one per window it lists, or nullopt when it shows no task bar.
  [[nodiscard]] std::optional<int> TaskButtons() const;

 private:
  XServer& server_;
  std::unique_ptr<Child> process_;
};

}  // namespace deskcalc::x11test
