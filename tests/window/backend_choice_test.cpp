// The start-up's choice of window system from the environment's values, and where
// a Wayland compositor's socket is looked for. Needs no display.
#include <gtest/gtest.h>

#include "window/backend_choice.h"

namespace deskcalc {
namespace {

TEST(BackendChoice, TheVariableNamesOneWindowSystemOrLeavesTheChoiceToTheDesktop) {
  struct Case {
    const char* value;
    BackendAsked asked;
  } const cases[] = {
      {nullptr, BackendAsked::Either},   {"", BackendAsked::Either},       {"wayland", BackendAsked::Wayland},
      {"x11", BackendAsked::X11},        {"X11", BackendAsked::Unknown},   {"wayland,x11", BackendAsked::Unknown},
      {"xlib", BackendAsked::Unknown},   {" x11", BackendAsked::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBackendVariable(c.value), c.asked) << (c.value ? c.value : "(unset)");
  }
}

TEST(BackendChoice, TheSocketIsLookedForWhereLibwaylandLooks) {
  struct Case {
    const char* display;
    const char* runtime;
    std::optional<std::string> path;
  } const cases[] = {
      {nullptr, "/run/user/1000", "/run/user/1000/wayland-0"},
      {"", "/run/user/1000", "/run/user/1000/wayland-0"},
      {"wayland-1", "/run/user/1000", "/run/user/1000/wayland-1"},
      {"/tmp/compositor", nullptr, "/tmp/compositor"},  // an absolute name needs no runtime folder
      {"wayland-1", nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaylandSocketPath(c.display, c.runtime), c.path)
        << (c.display ? c.display : "(unset)") << " in " << (c.runtime ? c.runtime : "(unset)");
  }
}

}  // namespace
}  // namespace deskcalc
