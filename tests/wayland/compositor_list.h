// The headless Wayland compositors the Wayland tests start, and what each lets a
// test do: take pictures of its screen, move its pointer and type on its keyboard,
// change an output's scale while it runs, unplug an output and plug one in. Plain
// data: starting them is the session's job.
#pragma once

#include <array>
#include <string_view>

namespace deskcalc::waylandtest {

enum class Compositor { Weston, Sway, Kwin, Mutter };

struct CompositorTraits {
  Compositor compositor;
  std::string_view name;  // as in the tests' names
  bool pictures;          // a screenshot client works on it (weston-screenshooter, grim, kwin's D-Bus service)
  bool input;             // virtual pointer and keyboard (wlroots' protocols, kwin's fake input)
  bool rescales;          // an output's scale changes while it runs
  bool scales_at_start;   // it starts at a whole scale of 2 when asked
  // On a private X server, each output a window of it: closing one unplugs that
  // output, and the compositor carries on with the others.
  bool unplugs;
  bool plugs;             // and it makes a new output (a new window) when told
};

inline constexpr std::array<CompositorTraits, 4> kCompositors{{
    {Compositor::Weston, "Weston", true, false, false, true, true, false},
    {Compositor::Sway, "Sway", true, true, true, true, true, true},
    {Compositor::Kwin, "Kwin", true, true, true, false, false, false},
    {Compositor::Mutter, "Mutter", false, false, false, false, false, false},
}};

constexpr const CompositorTraits& TraitsOf(Compositor compositor) {
  for (const CompositorTraits& traits : kCompositors) {
    if (traits.compositor == compositor) return traits;
  }
  return kCompositors[0];
}

}  // namespace deskcalc::waylandtest
