// Loads the module of one window system's side from the program's own folder of
// modules and finds its entry. It runs nothing; a module that cannot be loaded is
// told on stderr, as the installation's fault it is.
#pragma once

namespace deskcalc {

enum class Side { X11, Wayland };

class SideModule final {
 public:
  explicit SideModule(Side side);
  ~SideModule();
  SideModule(const SideModule&) = delete;
  SideModule& operator=(const SideModule&) = delete;

  // The entry named, or null when the module or its entry is missing.
  void* Entry(const char* name) const;

 private:
  void* handle_ = nullptr;
  const char* file_;
};

}  // namespace deskcalc
