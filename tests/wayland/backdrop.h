// A plain coloured desktop of the test's own for a compositor that draws none of
// its own (kwin without a desktop shell shows black, which the calculator's outline
// and title strip meet): one surface in the plasma shell's desktop role, below
// every window, the whole screen in one colour, taking no input. Kept on the
// screen, answering the compositor, for as long as it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

struct wl_display;

namespace deskcalc::waylandtest {

class Backdrop final {
 public:
  // Mapped at (0, 0) with the size `width` x `height` in the compositor's units; once
  // this returns the compositor has it, though it may not have drawn it yet. Throws
  // std::runtime_error where the compositor offers no plasma shell.
  Backdrop(const std::string& socket, int width, int height, std::uint32_t rgb);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

 private:
  struct Objects;
  void Answer();
  // Every object let go and the connection closed.
  void Release();

  wl_display* display_ = nullptr;
  std::unique_ptr<Objects> objects_;
  int stop_ = -1;  // an eventfd that ends the answering thread
  std::thread answering_;
};

}  // namespace deskcalc::waylandtest
