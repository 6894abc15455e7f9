// The scale a Wayland compositor asks for, in 120ths, taken to the whole scale the
// calculator draws at, and the surface's size and pointer places that follow.
#include <gtest/gtest.h>

#include "layout/places.h"
#include "window/model/mouse_button.h"
#include "window/model/surface_scale.h"

namespace deskcalc {
namespace {

TEST(SurfaceScale, TheWholeScaleIsTheNearestAHalfGoingUp) {
  struct Case {
    int fraction;
    int whole;
  } const cases[] = {
      {0, 1},   {-120, 1}, {1, 1},   {120, 1}, {150, 1}, {179, 1},  // 125 % and 149 % give 1
      {180, 2}, {240, 2},  {299, 2}, {300, 3}, {360, 3}, {480, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeScaleOf(c.fraction), c.whole) << c.fraction << "/120";
}

TEST(SurfaceScale, TheDesktopSizeMakesEachBufferPixelOneScreenPixel) {
  const layout::PixelRect one = layout::ToPixels(layout::kWindow, 1);
  const layout::PixelRect two = layout::ToPixels(layout::kWindow, 2);
  struct Case {
    int pixels;
    int fraction;
    int extent;
  } const cases[] = {
      {one.w, 120, 106}, {one.h, 120, 168},  // scale 1
      {two.w, 240, 106}, {two.h, 240, 168},  // a whole scale: the buffer's size over it
      {two.w, 180, 141}, {two.h, 180, 224},  // 150 %: drawn at 2, shown 4/3 as large
      {one.w, 150, 85},  {one.w, 0, 106},    // 125 %: drawn at 1, shown smaller; no scale told: 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopExtent(c.pixels, c.fraction), c.extent) << c.pixels << " pixels at " << c.fraction << "/120";
  }
}

TEST(SurfaceScale, APointerPlaceFallsOnTheBufferPixelUnderIt) {
  struct Case {
    double at;
    int pixels;
    int extent;
    int pixel;
  } const cases[] = {
      {0.0, 106, 106, 0},  {105.99, 106, 106, 105}, {106.0, 106, 106, 105},  // the far edge: the last pixel
      {-0.5, 106, 106, -1}, {10.5, 212, 106, 21},   {70.6, 212, 141, 106},
      {1.0, 212, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BufferPixelAt(c.at, c.pixels, c.extent), c.pixel)
        << c.at << " on " << c.extent << " units over " << c.pixels << " pixels";
  }
}

TEST(SurfaceScale, LinuxButtonCodesAreNumberedAsXNumbersTheButtons) {
  struct Case {
    unsigned code;
    unsigned number;
    MouseButton button;
  } const cases[] = {
      {0x110, 1, MouseButton::Left},  {0x112, 2, MouseButton::Middle}, {0x111, 3, MouseButton::Right},
      {0x113, 8, MouseButton::Other},  // the side buttons, past the wheel's 4 to 7
      {0x114, 9, MouseButton::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonNumberOfInput(c.code), c.number) << std::hex << c.code;
    EXPECT_FALSE(IsWheel(ButtonNumberOfInput(c.code))) << std::hex << c.code;
    EXPECT_EQ(FromXButton(ButtonNumberOfInput(c.code)), c.button) << std::hex << c.code;
  }
}

}  // namespace
}  // namespace deskcalc
