/*
 * Runs an Xvfb child process, or attaches to a display that already exists, and keeps two client
 * connections to it: one for requests and one handed to the image reader. When it starts the
 * server itself, it learns the display number through a pipe, connects, paints the root and then
 * opens the second connection, so a constructor that returns leaves both open. Resizing and
 * loading resources go over the first connection and sync before they return.
 */
#include "tests/x11/x_server.h"

#include "tests/x11/xlib.h"
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {
namespace {

// Errors from windows that vanish between two requests are expected while programs
// start and end; every query checks its own result instead.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Reads the display number Xvfb writes to its -displayfd pipe once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
  // The number may arrive in pieces, so bytes are gathered until a newline shows it is whole: "9"
  // followed by "9\n" is display 99, not 9.
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (text.find('\n') == std::string::npos) {
    // The wait is worked out afresh from one fixed deadline, so interrupted polls and partial
    // reads do not stretch the total.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Zero is end of file: no process holds the write end any more. StartServer closes its own
    // copy first; otherwise an Xvfb that died early would be noticed only at the timeout.
    if (n <= 0) throw std::runtime_error("Xvfb ended before it reported its display");
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

XServer::XServer(const std::string& log_dir, ScreenSize screen, ProcessGroup group)
    : log_dir_(log_dir), screen_(screen), group_(group) {
  // Xlib keeps one error handler for the whole process, and its default ends the program on a
  // protocol error, so this goes in before the first connection.
  XSetErrorHandler(IgnoreXError);
  StartServer();
}

// server_ stays empty here, so destruction closes the connections and leaves the other party's
// server running; ServerPid has no process to ask in this case.
XServer::XServer(const Existing& existing, const std::string& log_dir, ScreenSize screen)
    : log_dir_(log_dir), screen_(screen), group_(ProcessGroup::Own), name_(existing.name) {
  XSetErrorHandler(IgnoreXError);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + name_);
  OpenImageReader();
}

XServer::~XServer() {
  if (images_ != nullptr) {
    // ReadImagesOver paired the two connections, so the pairing is withdrawn while both are still
    // open.
    ForgetImageReader(display_);
    XCloseDisplay(images_);
  }
  if (display_ != nullptr) XCloseDisplay(display_);
  // The server goes last: Xlib exits the whole process when it finds a connection's server gone.
  server_.reset();
}

void XServer::StartServer() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(screen_.width) + "x" + std::to_string(screen_.height) + "x" + std::to_string(screen_.depth);
  // The child is told the pipe's write end by number, so that descriptor has to stay open in it
  // under the same number; keep_fd below names it. Without -noreset the server would start over,
  // root properties lost, whenever its last client left.
  std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", screen, "-dpi", "96",
                                "-nolisten", "tcp", "-noreset",
                                // The server's own fonts alone, whichever font packages the machine has.
                                "-fp", "built-ins"};
  if (screen_.second_screen) argv.insert(argv.end(), {"-screen", "1", screen});
  if (screen_.visual_class >= 0) argv.insert(argv.end(), {"-cc", std::to_string(screen_.visual_class)});
  if (!screen_.composite) argv.insert(argv.end(), {"-extension", "Composite"});
  try {
    server_ = std::make_unique<Child>(ChildOptions{
        .argv = argv,
        .environment = {{"PATH", "/usr/bin:/bin"}},
        .log_path = log_dir_ + "/xvfb.log",
        .keep_fd = pipe_fds[1],
        .group = group_,
        .inherited = Inherited::Nothing});
    close(pipe_fds[1]);
    // The suffix makes the second screen the connection's default, and so the one Root() gives:
    // display 7 becomes ":7.1" instead of ":7".
    name_ = ":" + ReadDisplayNumber(pipe_fds[0], std::chrono::seconds(10)) + (screen_.second_screen ? ".1" : "");
  } catch (...) {
    close(pipe_fds[0]);
    throw;
  }
  close(pipe_fds[0]);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + name_);
  // Setting the background paints nothing by itself; the clear does, and the sync has both carried
  // out before a caller can look at the screen.
  XSetWindowBackground(display_, Root(), kDesktopColour);
  XClearWindow(display_, Root());
  XSync(display_, False);
  OpenImageReader();
}

void XServer::OpenImageReader() {
  images_ = XOpenDisplay(name_.c_str());
  if (images_ == nullptr) throw std::runtime_error("cannot open a second connection to display " + name_);
  ReadImagesOver(display_, images_);
}

void XServer::ResizeScreen(ScreenSize size) {
  // Xvfb has one output and one CRTC, showing the one mode it started with: a
  // mode of the new size is made and given to the output, the screen made large
  // enough for both sizes, the CRTC set to the mode, and the screen given its size.
  XRRScreenResources* resources = XRRGetScreenResources(display_, Root());
  if (resources == nullptr || resources->ncrtc < 1 || resources->noutput < 1) {
    if (resources != nullptr) XRRFreeScreenResources(resources);
    throw std::runtime_error("the X server offers no RandR output");
  }
  // Zero is no valid X resource id, so it stands for "not found" here.
  RRMode mode = 0;
  for (int i = 0; i < resources->nmode && mode == 0; ++i) {
    if (static_cast<int>(resources->modes[i].width) == size.width &&
        static_cast<int>(resources->modes[i].height) == size.height) {
      mode = resources->modes[i].id;
    }
  }
  if (mode == 0) {
    std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    XRRModeInfo info{};
    info.width = static_cast<unsigned>(size.width);
    info.height = static_cast<unsigned>(size.height);
    // With no blanking the totals equal the visible size, and the refresh rate, dotClock / (hTotal
    // * vTotal), comes out at 60 Hz: 640 x 480 x 60 = 18432000.
    info.hTotal = info.width;
    info.vTotal = info.height;
    info.dotClock = static_cast<unsigned long>(size.width) * static_cast<unsigned long>(size.height) * 60;
    info.name = name.data();
    info.nameLength = static_cast<unsigned>(name.size());
    mode = XRRCreateMode(display_, Root(), &info);
    XRRAddOutputMode(display_, resources->outputs[0], mode);
  }
  // 96 dpi: 25.4 mm to the inch.
  const auto millimetres = [](int pixels) { return static_cast<int>(pixels * 254 / 960); };
  // The CRTC must fit within the screen before and after its mode changes: going from 400 x 480 to
  // 640 x 300 passes through 640 x 480.
  const int wide = std::max(size.width, screen_.width);
  const int tall = std::max(size.height, screen_.height);
  XRRSetScreenSize(display_, Root(), wide, tall, millimetres(wide), millimetres(tall));
  const Status set = XRRSetCrtcConfig(display_, resources, resources->crtcs[0], CurrentTime, 0, 0, mode, RR_Rotate_0,
                                      resources->outputs, 1);
  XRRSetScreenSize(display_, Root(), size.width, size.height, millimetres(size.width), millimetres(size.height));
  XSync(display_, False);
  XRRFreeScreenResources(resources);
  // The root's size, as the server has it now.
  Window root = kXNone;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // XRRSetScreenSize returns nothing and IgnoreXError swallows its errors, so the root's geometry
  // is asked for; if that fails too, the zeros above match no real size.
  XGetGeometry(display_, Root(), &root, &x, &y, &width, &height, &border, &depth);
  if (set != RRSetConfigSuccess || static_cast<int>(width) != size.width || static_cast<int>(height) != size.height) {
    throw std::runtime_error("the X server did not take the screen size " + std::to_string(size.width) + " x " +
                             std::to_string(size.height));
  }
  // Stored only after the server has agreed: after a throw, Screen() still gives the earlier size.
  screen_ = size;
}

void XServer::LoadResources(const std::string& text) {
  // Format 8 makes the length a count of bytes; the string's closing zero is not stored.
  XChangeProperty(display_, Root(), XInternAtom(display_, "RESOURCE_MANAGER", False), XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(display_, False);
}

}  // namespace deskcalc::x11test
