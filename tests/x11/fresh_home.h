// A desktop's home for one test: settings, data, cache and runtime folders of its
// own, the fonts of one package only, and an environment that names them and
// nothing of the caller's (no session bus, no settings folders, no PATH beyond the
// system's). It writes no window manager's settings: the desktop does that.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace deskcalc::x11test {

using Environment = std::vector<std::pair<std::string, std::string>>;

class FreshHome final {
 public:
  // Makes the folders under `folder`, which becomes HOME. Throws std::runtime_error.
  explicit FreshHome(std::string folder);

  [[nodiscard]] const std::string& Folder() const { return folder_; }
  [[nodiscard]] std::string ConfigFolder() const { return folder_ + "/config"; }  // XDG_CONFIG_HOME
  [[nodiscard]] std::string RuntimeFolder() const { return folder_ + "/run"; }    // XDG_RUNTIME_DIR

  // The whole environment of a program of the desktop on the X display `display`
  // ("" for none): the folders above, the system's own settings folders beside
  // them, the fonts file, the C locale, and `more` on top.
  [[nodiscard]] Environment For(const std::string& display, const Environment& more = {}) const;

 private:
  std::string folder_;
};

}  // namespace deskcalc::x11test
