/*
 * Finds the calculator in screenshots of the compositor's screen and compares it, pixel by pixel,
 * with the program's own pictures. The free functions judge one still image; the class runs the
 * program and takes shots until one passes or the time is up. WaitShown comes first: it stores the
 * window's place, from which the readout, the message box and the key centres are then worked out.
 */
#include "tests/wayland/calculator_on_wayland.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "layout/message_places.h"
#include "layout/places.h"
#include "tests/x11/expected_box.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::waylandtest {

namespace {

using x11test::FromPicture;

bool InReadout(int x, int y, int scale) {
  const layout::PixelRect r = layout::ToPixels(layout::kReadout, scale);
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Each face pixel's colour at `scale`, the background where the outline leaves it
// out; the readout's box left to ShowsCaption. The face picture alone is the
// window at rest, the close box's normal face and the readout's "0." in it.
struct FaceCheck {
  int scale;
  Image face;
  // Worked out from face, so it must stay declared after it.
  std::vector<bool> beyond;  // of the face at scale 1

  explicit FaceCheck(int s)
      : scale(s), face(FromPicture(art::Face())), beyond(x11test::BeyondOutline(face)) {}
  // Each face pixel covers a square of scale x scale window pixels, so a division finds it: at
  // scale 2, window pixel (7, 5) is face pixel (3, 2).
  [[nodiscard]] std::uint32_t Expected(int x, int y) const {
    const int fx = x / scale;
    const int fy = y / scale;
    if (beyond[static_cast<std::size_t>(fy * face.width + fx)]) return kBackground;
    return face.At(fx, fy);
  }
};

}  // namespace

// The smallest box around every pixel that is not background, or nothing on an empty screen.
// Anything else drawn widens it: columns 10 to 115 give a width of 106. With `parked`, the top
// left corner is left out, since the pointer rests there.
std::optional<ScreenBox> Drawn(const Image& screen, bool parked) {
  int x0 = screen.width;
  int y0 = screen.height;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) == kBackground || (parked && x < kParkingSize && y < kParkingSize)) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return std::nullopt;
  return ScreenBox{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool ShowsFace(const Image& screen, const ScreenBox& box, int scale, std::string_view caption) {
  return FaceDifference(screen, box, scale, caption).empty();
}

// Empty when all agrees, otherwise the first kind of difference found. Size and position are
// checked before any pixel is read, so the loops stay within the screenshot.
std::string FaceDifference(const Image& screen, const ScreenBox& box, int scale, std::string_view caption) {
  const layout::PixelRect whole = layout::ToPixels(layout::kWindow, scale);
  if (box.w != whole.w || box.h != whole.h) {
    return "the window is " + std::to_string(box.w) + " x " + std::to_string(box.h) + ", not " +
           std::to_string(whole.w) + " x " + std::to_string(whole.h);
  }
  if (box.x < 0 || box.y < 0 || box.x + box.w > screen.width || box.y + box.h > screen.height) {
    return "the window is not wholly on the screen";
  }
  const FaceCheck check(scale);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      if (InReadout(x, y, scale)) continue;
      const std::uint32_t seen = screen.At(box.x + x, box.y + y);
      const std::uint32_t wanted = check.Expected(x, y);
      if (seen == wanted) continue;
      // All wrong pixels are counted, but only the first is described.
      if (wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d) is %06x, not %06x", x, y, seen, wanted);
        first = text;
      }
    }
  }
  if (wrong > 0) return std::to_string(wrong) + " pixels differ from the face, the first " + first;
  const layout::PixelRect r = layout::ToPixels(layout::kReadout, scale);
  if (!x11test::ShowsCaption(x11test::Crop(screen, box.x + r.x, box.y + r.y, r.w, r.h), caption, scale)) {
    return "the readout does not show \"" + std::string(caption) + "\":\n" +
           x11test::Art(x11test::Crop(screen, box.x + r.x, box.y + r.y, r.w, r.h));
  }
  return "";
}

// The program's output goes to log_, which must be declared before process_ to be ready for it.
CalculatorOnWayland::CalculatorOnWayland(const CompositorSession& session, std::vector<std::string> argv,
                                         const Environment& more)
    : session_(session),
      log_(session.LogDir() + "/deskcalc.log"),
      process_(x11test::ChildOptions{.argv = std::move(argv),
                                     .environment = session.ClientEnvironment(more),
                                     .log_path = log_,
                                     .inherited = x11test::Inherited::Nothing}) {}

// Tries at least once. A screenshot that could not be had counts as not ready yet, and the next is
// taken after a pause.
bool CalculatorOnWayland::WaitScreen(const std::function<bool(const Image&)>& ready) {
  const auto until = std::chrono::steady_clock::now() + kWaitLimit;
  do {
    if (const std::optional<Image> shot = session_.Screenshot(); shot && ready(*shot)) return true;
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

bool CalculatorOnWayland::WaitLog(const std::function<bool(const std::string&)>& ready) {
  const auto until = std::chrono::steady_clock::now() + kWaitLimit;
  // Waiting for the exit doubles as the pause between looks, and a program that has ended stops
  // the loop early.
  do {
    if (ready(Log())) return true;
  } while (!process_.WaitExit(20ms) && std::chrono::steady_clock::now() < until);
  // One more look, for what was written between the last one and the exit or the time limit.
  return ready(Log());
}

// Centred on the window, and it may reach past it: a box 200 wide over a window 106 wide at x =
// 100 starts at 100 - 47 = 53.
ScreenBox CalculatorOnWayland::BoxPlace() const {
  const layout::PixelRect box = layout::ToPixels(layout::kMessageBox, Scale());
  return {place_.x + (place_.w - box.w) / 2, place_.y + (place_.h - box.h) / 2, box.w, box.h};
}

// Every pixel of the box must match; one that is off by a pixel does not count.
bool CalculatorOnWayland::ShowsBox(const Image& screen) const {
  const ScreenBox at = BoxPlace();
  return x11test::Crop(screen, at.x, at.y, at.w, at.h) == x11test::ExpectedBox(Scale(), false);
}

// Parks the pointer first, so that it does not cover the window, and has Drawn skip that corner.
// The stored place changes only on success; after a failure the old one stands.
std::optional<ScreenBox> CalculatorOnWayland::WaitShown(std::string_view caption) {
  if (pointer_ != nullptr) pointer_->MoveTo(kParkedAt, kParkedAt);
  std::optional<ScreenBox> found;
  const bool shown = WaitScreen([&](const Image& shot) {
    found = Drawn(shot, pointer_ != nullptr);
    return found && ShowsFace(shot, *found, Scale(), caption);
  });
  if (!shown) return std::nullopt;
  place_ = *found;
  return place_;
}

// Looks at the readout alone, at the place WaitShown stored, so a window that has moved since is
// not followed.
bool CalculatorOnWayland::WaitCaption(std::string_view caption) {
  const layout::PixelRect r = layout::ToPixels(layout::kReadout, Scale());
  return WaitScreen([&](const Image& shot) {
    return x11test::ShowsCaption(x11test::Crop(shot, place_.x + r.x, place_.y + r.y, r.w, r.h), caption, Scale());
  });
}

std::pair<int, int> CalculatorOnWayland::KeyCentre(std::string_view name) const {
  const std::size_t row = layout::RowNamed(name);
  // RowNamed answers an unknown name with the table's size, which must not be used as an index.
  if (row == layout::kKeys.size()) throw std::invalid_argument("no key named \"" + std::string(name) + "\"");
  const layout::PixelRect key = layout::ToPixels(layout::kKeys[row].place, Scale());
  // In screen pixels, halves rounded down: a window at 100 with a key at 10, 15 wide, gives 100 +
  // 10 + 7 = 117.
  return {place_.x + key.x + key.w / 2, place_.y + key.y + key.h / 2};
}

// Reads the whole file afresh each time, so it also works while the program is still writing. A
// file that cannot be opened gives an empty string.
std::string CalculatorOnWayland::Log() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace deskcalc::waylandtest
