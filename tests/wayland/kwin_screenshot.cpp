#include "tests/wayland/kwin_screenshot.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace deskcalc::waylandtest {

namespace {

// QImage's formats of 32-bit pixels, as kwin numbers them in its reply: RGB32,
// ARGB32 and ARGB32 premultiplied.
constexpr std::int64_t kFirst32BitFormat = 4;
constexpr std::int64_t kLast32BitFormat = 6;

// One end of a pipe, closed with it.
class PipeEnd final {
 public:
  explicit PipeEnd(int fd) : fd_(fd) {}
  ~PipeEnd() { Close(); }
  PipeEnd(const PipeEnd&) = delete;
  PipeEnd& operator=(const PipeEnd&) = delete;
  [[nodiscard]] int Fd() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// All that comes through `from` until its writer closes it.
std::vector<unsigned char> ReadToEnd(int from, std::chrono::steady_clock::time_point until) {
  std::vector<unsigned char> bytes;
  unsigned char chunk[1 << 16];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      throw std::runtime_error("kwin wrote " + std::to_string(bytes.size()) + " bytes of its screenshot and no more in time");
    }
    pollfd watched{from, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error("cannot wait on the screenshot's pipe");
    if (ready == 0) continue;
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) throw std::runtime_error("cannot read the screenshot's pipe");
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

std::int64_t Number(const BusReply& reply, const char* key) {
  const auto found = reply.numbers.find(key);
  if (found == reply.numbers.end()) throw std::runtime_error(std::string("kwin's screenshot reply has no ") + key);
  return found->second;
}

}  // namespace

x11test::Image KwinScreenshot(SessionBus& bus, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for kwin's screenshot");
  PipeEnd reading(ends[0]);
  PipeEnd writing(ends[1]);
  // The pixels as the screen has them, not scaled to its size in kwin's units.
  bus.Begin({"org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen"},
            {BusOptions{{"native-resolution", true}, {"include-cursor", false}}, UnixFd{writing.Fd()}});
  // kwin's copy alone left open: the pipe ends when kwin has written all, or
  // refused and let its copy go.
  writing.Close();
  std::vector<unsigned char> bytes;
  try {
    bytes = ReadToEnd(reading.Fd(), until);
  } catch (...) {
    try {
      bus.Finish();
    } catch (const std::runtime_error&) {
    }
    throw;
  }
  const BusReply reply = bus.Finish();
  const std::int64_t width = Number(reply, "width");
  const std::int64_t height = Number(reply, "height");
  const std::int64_t stride = Number(reply, "stride");
  const std::int64_t format = Number(reply, "format");
  if (width <= 0 || height <= 0 || stride < width * 4) {
    throw std::runtime_error("kwin's screenshot is " + std::to_string(width) + " x " + std::to_string(height) +
                             " with rows of " + std::to_string(stride) + " bytes");
  }
  if (format < kFirst32BitFormat || format > kLast32BitFormat) {
    throw std::runtime_error("kwin's screenshot has pixels of QImage format " + std::to_string(format) +
                             ", not 32-bit (A)RGB");
  }
  if (static_cast<std::int64_t>(bytes.size()) < stride * height) {
    throw std::runtime_error("kwin's screenshot has " + std::to_string(bytes.size()) + " bytes, not " +
                             std::to_string(stride * height));
  }
  // Each pixel one 32-bit word in the machine's order, 0xAARRGGBB; the screen's
  // are opaque, so the premultiplied ones are the same colours.
  x11test::Image image{static_cast<int>(width), static_cast<int>(height), {}};
  image.pixels.reserve(static_cast<std::size_t>(width * height));
  for (std::int64_t y = 0; y < height; ++y) {
    const unsigned char* row = bytes.data() + y * stride;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t word = 0;
      std::memcpy(&word, row + x * 4, 4);
      image.pixels.push_back(word & 0xffffffu);
    }
  }
  return image;
}

}  // namespace deskcalc::waylandtest
