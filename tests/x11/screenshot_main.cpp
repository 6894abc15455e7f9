// deskcalc_screenshot: renders the calculator on a private X server after a short
// calculation (12.5 X 4 =, the tall equals key held down again) and writes the
// window, its cut corners transparent, as a PNG.
// Usage: deskcalc_screenshot OUTPUT.png [SCALE]   (SCALE: whole-pixel enlargement, default 1)
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11/calculator_app.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/screen_image.h"
#include "tests/x11/x_server.h"
#include "tests/x11/x_window.h"

namespace deskcalc::x11test {
namespace {

constexpr const char* kKeys = "1 2 . 5 X 4 =";
constexpr const char* kReadout = "50";
constexpr const char* kHeldKey = "=";

// RGBA rows, `scale` times larger, pixels outside `shape` transparent.
std::vector<unsigned char> Rgba(const Image& image, const std::vector<XRectangle>& shape, int scale) {
  std::vector<unsigned char> out;
  for (int y = 0; y < image.height * scale; ++y) {
    for (int x = 0; x < image.width * scale; ++x) {
      const std::uint32_t rgb = image.At(x / scale, y / scale);
      const bool inside = ShapeContains(shape, x / scale, y / scale);
      out.push_back(static_cast<unsigned char>(rgb >> 16));
      out.push_back(static_cast<unsigned char>(rgb >> 8));
      out.push_back(static_cast<unsigned char>(rgb));
      out.push_back(inside ? 255 : 0);
    }
  }
  return out;
}

void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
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
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

int Run(const std::string& output, int scale) {
  const auto log_dir = std::filesystem::temp_directory_path() / ("deskcalc-screenshot-" + std::to_string(getpid()));
  std::filesystem::create_directories(log_dir);
  XServer server(WindowManager::NoManager, log_dir.string());
  CalculatorApp app(server, DESKCALC_BINARY);
  app.Type(kKeys);
  if (!WaitUntil(kWaitLimit, [&] { return ShowsCaption(app.Readout(), kReadout); })) {
    std::cerr << "deskcalc_screenshot: after " << kKeys << " the readout does not show " << kReadout << ":\n"
              << Art(app.Readout());
    return 1;
  }
  app.PressKey(KeyRow(kHeldKey), kLeft);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Image window = app.Shot(kWholeWindow);
  const auto shape = BoundingShape(server.display(), app.client());
  WritePng(output, window.width * scale, window.height * scale, Rgba(window, shape, scale));
  std::filesystem::remove_all(log_dir);
  return 0;
}

}  // namespace
}  // namespace deskcalc::x11test

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: deskcalc_screenshot OUTPUT.png [SCALE]\n";
    return 2;
  }
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (scale < 1 || scale > 8) {
    std::cerr << "deskcalc_screenshot: SCALE is a whole number from 1 to 8\n";
    return 2;
  }
  try {
    return deskcalc::x11test::Run(argv[1], scale);
  } catch (const std::exception& e) {
    std::cerr << "deskcalc_screenshot: " << e.what() << "\n";
    return 1;
  }
}
