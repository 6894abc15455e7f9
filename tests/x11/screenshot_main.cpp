// deskcalc_screenshot: renders the calculator on a private X server after a short
// calculation (12.5 X 4 =, the tall equals key held down again) and writes the
// window, its cut corners transparent, as a PNG. With --message it renders
// instead the divide-by-zero message box over the calculator under openbox, at
// the display scale DISPLAY_SCALE (Xft.dpi 96 times it), with the desktop around.
// Usage: deskcalc_screenshot OUTPUT.png [SCALE]   (SCALE: whole-pixel enlargement, default 1)
//        deskcalc_screenshot --message DISPLAY_SCALE OUTPUT.png
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11/calculator_app.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/screen_image.h"
#include "tests/x11/desktop.h"
#include "tests/x11/x_server.h"
#include "tests/x11/x_window.h"

namespace deskcalc::x11test {
namespace {

// These three constants belong together: Run types kKeys, waits for the readout to show kReadout
// and then holds kHeldKey down. A changed sum needs its new result here too, or the wait runs out
// and Run gives 1.
constexpr const char* kKeys = "1 2 . 5 X 4 =";
constexpr const char* kReadout = "50";
constexpr const char* kHeldKey = "=";

// RGBA rows, `scale` times larger, pixels outside `shape` transparent.
std::vector<unsigned char> Rgba(const Image& image, const std::vector<XRectangle>& shape, int scale) {
  std::vector<unsigned char> out;
  for (int y = 0; y < image.height * scale; ++y) {
    for (int x = 0; x < image.width * scale; ++x) {
      // Integer division repeats each source pixel: at scale 3, output columns 0 to 2 read source
      // column 0 and column 3 reads column 1. The shape is tested at the same source pixel, so the
      // cut corners grow with the picture.
      const std::uint32_t rgb = image.At(x / scale, y / scale);
      const bool inside = ShapeContains(shape, x / scale, y / scale);
      // The casts keep the low eight bits, so 0x12AB34 gives 0x12, 0xAB, 0x34. Red, green, blue,
      // alpha is the byte order that PNG_COLOR_TYPE_RGBA expects in WritePng.
      out.push_back(static_cast<unsigned char>(rgb >> 16));
      out.push_back(static_cast<unsigned char>(rgb >> 8));
      out.push_back(static_cast<unsigned char>(rgb));
      out.push_back(inside ? 255 : 0);
    }
  }
  return out;
}

// Expects width x height x 4 bytes in `rgba`, rows top to bottom without padding. Throws
// std::runtime_error when the file cannot be opened or libpng reports an error.
void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // setjmp gives 0 on the first pass; an error in a later libpng call jumps back here with another
  // value, so one branch cleans up for all of them. The null checks come first because png_jmpbuf
  // needs a valid struct.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("libpng failed on " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Row y starts at byte y x width x 4: for a width of 106, row 2 starts at 848. Widening to
    // size_t before multiplying keeps the product out of int range limits.
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

int Run(const std::string& output, int scale) {
  // The process id keeps runs at the same time in separate directories. The directory is removed
  // only after the picture is written, so a failed run leaves it behind.
  const auto log_dir = std::filesystem::temp_directory_path() / ("deskcalc-screenshot-" + std::to_string(getpid()));
  std::filesystem::create_directories(log_dir);
  DesktopSession desktop(Desktop::NoManager, log_dir.string());
  XServer& server = desktop.Server();
  CalculatorApp app(server, DESKCALC_BINARY);
  app.Type(kKeys);
  if (!WaitUntil(kWaitLimit, [&] { return ShowsCaption(app.Readout(), kReadout); })) {
    std::cerr << "deskcalc_screenshot: after " << kKeys << " the readout does not show " << kReadout << ":\n"
              << Art(app.Readout());
    return 1;
  }
  // No release follows, so the key is still down when the window is read.
  app.PressKey(KeyRow(kHeldKey), kLeft);
  // A fixed pause, with no condition checked, for the program to draw the held key.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Image window = app.Shot(kWholeWindow);
  const auto shape = BoundingShape(server.Connection(), app.Client());
  WritePng(output, window.width * scale, window.height * scale, Rgba(window, shape, scale));
  std::filesystem::remove_all(log_dir);
  return 0;
}

// The box and the calculator after 8 / 0 =, framed by openbox, opaque.
int RunMessage(const std::string& output, int display_scale) {
  const auto log_dir = std::filesystem::temp_directory_path() / ("deskcalc-screenshot-" + std::to_string(getpid()));
  std::filesystem::create_directories(log_dir);
  DesktopSession desktop(Desktop::Openbox, log_dir.string(), ScreenSize{1280, 960});
  XServer& server = desktop.Server();
  // Loaded before the calculator starts, so the resource is already there at its start-up. A
  // display scale of 2 gives 192.
  server.LoadResources("Xft.dpi:\t" + std::to_string(96 * display_scale) + "\n");
  CalculatorApp app(server, DESKCALC_BINARY, display_scale);
  app.Type("8 / 0 =");
  Display* display = server.Connection();
  const Window box = app.WaitForMessage();
  if (box == kXNone) {
    std::cerr << "deskcalc_screenshot: after 8 / 0 = no message box shows\n";
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The top-level window is measured rather than the box itself, so that openbox's frame is inside
  // the picture.
  const auto frame = ScreenBox(display, TopLevelOf(display, box));
  if (!frame) throw std::runtime_error("the message box is gone");
  const Box calculator = app.Place();
  const int margin = 12 * display_scale;
  // The smallest rectangle around both windows, plus the margin on each side. With left edges at
  // 300 and 270 and a display scale of 2, left is 270 - 24 = 246. The result must lie on the
  // screen, as Grab requires.
  const int left = std::min(frame->x, calculator.x) - margin;
  const int top = std::min(frame->y, calculator.y) - margin;
  const int right = std::max(frame->x + frame->width, calculator.x + calculator.width) + margin;
  const int bottom = std::max(frame->y + frame->height, calculator.y + calculator.height) + margin;
  const Image shot = Grab(display, left, top, right - left, bottom - top);
  // One rectangle over the whole shot makes Rgba give every pixel alpha 255.
  const std::vector<XRectangle> everything{{0, 0, static_cast<unsigned short>(shot.width),
                                            static_cast<unsigned short>(shot.height)}};
  WritePng(output, shot.width, shot.height, Rgba(shot, everything, 1));
  std::filesystem::remove_all(log_dir);
  return 0;
}

}  // namespace
}  // namespace deskcalc::x11test

namespace {

// The status of one shot; a failure is said on standard error and gives 1.
int Reported(const std::function<int()>& shot) {
  // Catching here also makes the stack unwind, so the destructors of the session and the
  // calculator run before the program exits.
  try {
    return shot();
  } catch (const std::exception& e) {
    std::cerr << "deskcalc_screenshot: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--message") {
    const int display_scale = std::atoi(argv[2]);
    // atoi gives 0 for text that does not start with a number, which this range check turns away.
    // Status 2 means wrong arguments, 1 a shot that failed.
    if (display_scale < 1 || display_scale > 4) {
      std::cerr << "deskcalc_screenshot: DISPLAY_SCALE is a whole number from 1 to 4\n";
      return 2;
    }
    return Reported([&] { return deskcalc::x11test::RunMessage(argv[3], display_scale); });
  }
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: deskcalc_screenshot OUTPUT.png [SCALE]\n"
                 "       deskcalc_screenshot --message DISPLAY_SCALE OUTPUT.png\n";
    return 2;
  }
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (scale < 1 || scale > 8) {
    std::cerr << "deskcalc_screenshot: SCALE is a whole number from 1 to 8\n";
    return 2;
  }
  return Reported([&] { return deskcalc::x11test::Run(argv[1], scale); });
}
