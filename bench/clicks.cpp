/*
 * Drives calculators with synthetic mouse clicks and records what each click costs the program and
 * the X server. MeasureClicks rotates the programs through the rounds and hands each one to
 * MeasureOne, which launches it, finds its two keys on the root window and runs MeasureKey on
 * both. CPU time and context switches are differences of /proc counters around a long run of
 * clicks; requests and events come from a separate, shorter run recorded over a second X
 * connection. A second launch at scale 2 gives the memory figure. Runtime errors become NaN
 * entries, so the remaining programs are still measured.
 */
#include "bench/clicks.h"

#include "tests/x11/xlib.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "bench/footprint.h"
#include "bench/screen_point.h"

namespace deskcalc::bench {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// After each press and each release the program is given this long to finish
// with it, so that no two events reach it in one read and the work is always
// the work of one event.
constexpr auto kPace = std::chrono::milliseconds(3);
constexpr int kWarmUpClicks = 20;


struct KeyPoints {
  ScreenPoint digit;  // the 5
  ScreenPoint clear;  // the key that clears everything
};

// CPU time of every thread of `pid` so far, in microseconds (the scheduler's own
// count, to the nanosecond).
double CpuMicroseconds(pid_t pid) {
  double ns = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream stat(task.path() / "schedstat");
    double on_cpu = 0;
    // The first field of schedstat is the time spent on a CPU, in nanoseconds; a thread whose file
    // cannot be read adds nothing.
    if (stat >> on_cpu) ns += on_cpu;
  }
  return ns / 1000.0;
}

double ContextSwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  double total = 0;
  for (std::string line; std::getline(status, line);) {
    // Matching at position 0 keeps the two counters apart, since "nonvoluntary_ctxt_switches:"
    // contains the other name.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      total += std::stod(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

// Translates the window's (0, 0) to root coordinates, which is what the fake pointer motion needs,
// whatever frame a window manager has put around the client.
ScreenPoint Origin(Display* display, Window window) {
  ScreenPoint at;
  Window child = x11test::kXNone;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &at.x, &at.y, &child);
  return at;
}

// Appends each child ahead of its own subtree. The window itself is not added, and one that cannot
// be queried adds nothing.
void Descendants(Display* display, Window window, std::vector<Window>& out) {
  Window root = x11test::kXNone;
  Window parent = x11test::kXNone;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back(children[i]);
    Descendants(display, children[i], out);
  }
  if (children != nullptr) XFree(children);
}

// xcalc's keys are windows of one size in rows; on Debian 12 the 5 is the third
// key of the ninth row and the clear-all key the fifth of the first.
KeyPoints XcalcKeys(Display* display, Window client) {
  std::vector<Window> windows;
  Descendants(display, client, windows);
  struct Placed {
    ScreenPoint at;  // the middle, on the root
    int w = 0;
    int h = 0;
  };
  std::vector<Placed> placed;
  std::map<std::pair<int, int>, int> sizes;
  for (Window w : windows) {
    XWindowAttributes a{};
    // Unmapped windows, and those with an unmapped ancestor, are not on the screen and would spoil
    // the count of sizes.
    if (XGetWindowAttributes(display, w, &a) == 0 || a.map_state != IsViewable) continue;
    const ScreenPoint origin = Origin(display, w);
    placed.push_back({{origin.x + a.width / 2, origin.y + a.height / 2}, a.width, a.height});
    ++sizes[{a.width, a.height}];
  }
  // The keys are recognised as the commonest window size: with 50 windows of 30 x 20 and one
  // display of 160 x 30, the 30 x 20 ones are taken. Fewer than 40 alike is treated as no grid at
  // all.
  const auto most = std::max_element(sizes.begin(), sizes.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == sizes.end() || most->second < 40) throw std::runtime_error("xcalc: no grid of keys found");
  std::vector<ScreenPoint> keys;
  for (const Placed& p : placed) {
    if (std::make_pair(p.w, p.h) == most->first) keys.push_back(p.at);
  }
  // Reading order, top to bottom and then left to right, so that the loop below can cut rows
  // wherever y changes. Keys of one row must share exactly the same middle y.
  std::sort(keys.begin(), keys.end(),
            [](ScreenPoint a, ScreenPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  std::vector<std::vector<ScreenPoint>> rows;
  for (ScreenPoint key : keys) {
    if (rows.empty() || rows.back().front().y != key.y) rows.emplace_back();
    rows.back().push_back(key);
  }
  if (rows.size() < 9 || rows[8].size() < 3 || rows[0].size() < 5) {
    throw std::runtime_error("xcalc: the keys are not laid out as expected");
  }
  // Indexes count from zero: rows[8][2] is the third key of the ninth row.
  return {rows[8][2], rows[0][4]};
}

KeyPoints FindKeys(Display* display, const ClickProgram& program, Window client) {
  switch (program.keys) {
    case Keys::Deskcalc: {
      const ScreenPoint window = Origin(display, client);
      return {KeyCentre('5', window), KeyCentre('C', window)};
    }
    case Keys::Xcalc:
      return XcalcKeys(display, client);
  }
  throw std::logic_error("unknown kind of keys");
}

void Click(Display* display) {
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  // XSync waits until the server has handled the press, so the pause starts after the event has
  // taken effect and not while it sits in Xlib's buffer.
  XSync(display, False);
  std::this_thread::sleep_for(kPace);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(kPace);
}

void MoveTo(Display* display, ScreenPoint at) {
  // Screen -1 means the screen the pointer is already on. The pause afterwards lets the program
  // deal with the pointer's arrival before anything is counted.
  XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// What the RECORD extension reports of one client while it is enabled.
struct Traffic {
  long requests = 0;
  long request_bytes = 0;
  long events = 0;
  bool ended = false;
};

// Xlib calls this from XRecordProcessReplies, on the calling thread, so the counters need no lock.
// The callback owns data and must free it in every case, also for categories it does not count.
void CountIntercepted(XPointer closure, XRecordInterceptData* data) {
  auto& traffic = *reinterpret_cast<Traffic*>(closure);
  switch (data->category) {
    case XRecordFromClient:
      ++traffic.requests;
      // data_len counts units of four bytes: a length of 6 adds 24 bytes.
      traffic.request_bytes += static_cast<long>(data->data_len) * 4;
      break;
    case XRecordFromServer:
      ++traffic.events;
      break;
    case XRecordEndOfData:
      traffic.ended = true;
      break;
    default:
      break;
  }
  XRecordFreeData(data);
}

// The requests `client` sends and the events it is sent during `clicks` clicks.
Traffic TraceClicks(Display* display, Window client, int clicks) {
  // RECORD wants two connections: this one carries the recorded data, while display controls the
  // context and sends the clicks.
  Display* data = XOpenDisplay(DisplayString(display));
  if (data == nullptr) throw std::runtime_error("cannot open a second connection for RECORD");
  XRecordRange* range = XRecordAllocRange();
  // The ranges take in every core request, every extension request (major opcodes from 128 up,
  // with any minor opcode) and the core events from KeyPress to MappingNotify.
  range->core_requests = {X_CreateWindow, X_NoOperation};
  range->ext_requests = {{128, 255}, {0, 65535}};
  range->delivered_events = {KeyPress, MappingNotify};
  // Any resource of a client names that client to RECORD, so the window's id stands for its whole
  // connection.
  XRecordClientSpec recorded = client;
  const XRecordContext context = XRecordCreateContext(display, 0, &recorded, 1, &range, 1);
  XFree(range);
  // The context was created on display but is enabled on data; without this sync the server could
  // see the enable request first.
  XSync(display, False);
  Traffic traffic;
  if (XRecordEnableContextAsync(data, context, CountIntercepted, reinterpret_cast<XPointer>(&traffic)) == 0) {
    XCloseDisplay(data);
    throw std::runtime_error("RECORD refused the context");
  }
  XRecordProcessReplies(data);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XRecordProcessReplies(data);
  // Baseline after a short settling time; what was recorded up to here is subtracted from the
  // result.
  const Traffic before = traffic;
  for (int i = 0; i < clicks; ++i) {
    Click(display);
    XRecordProcessReplies(data);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Disabling goes through the control connection. The server then sends the end-of-data record on
  // the other one, and the loop below drains it for about 1 s at most (200 times 5 ms).
  XRecordDisableContext(display, context);
  XSync(display, False);
  for (int i = 0; i < 200 && !traffic.ended; ++i) {
    XRecordProcessReplies(data);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  XRecordFreeContext(display, context);
  XSync(display, False);
  XCloseDisplay(data);
  return {traffic.requests - before.requests, traffic.request_bytes - before.request_bytes,
          traffic.events - before.events, true};
}

void MeasureKey(Display* display, pid_t server_pid, const Launch& launch, ScreenPoint key,
                const ClickOptions& options, ClickCosts& costs) {
  MoveTo(display, key);
  // These clicks bring the program to a steady state and are left out, because the counters are
  // read only after them.
  for (int i = 0; i < kWarmUpClicks; ++i) Click(display);
  const double program_before = CpuMicroseconds(launch.Pid());
  const double server_before = CpuMicroseconds(server_pid);
  const double switches_before = ContextSwitches(launch.Pid());
  for (int i = 0; i < options.clicks; ++i) Click(display);
  const double n = options.clicks;
  // The counter's growth divided by the clicks: 20000 us over 400 clicks is 50 us a click. Tracing
  // comes after all three differences are taken, so the cost of recording does not enter them.
  costs.program_us.push_back((CpuMicroseconds(launch.Pid()) - program_before) / n);
  costs.server_us.push_back((CpuMicroseconds(server_pid) - server_before) / n);
  costs.switches.push_back((ContextSwitches(launch.Pid()) - switches_before) / n);
  const Traffic traffic = TraceClicks(display, launch.Client(), options.traced_clicks);
  const double traced = options.traced_clicks;
  costs.requests.push_back(static_cast<double>(traffic.requests) / traced);
  costs.request_bytes.push_back(static_cast<double>(traffic.request_bytes) / traced);
  costs.events.push_back(static_cast<double>(traffic.events) / traced);
}

void MarkFailed(ClickCosts& costs) {
  for (auto* series : {&costs.program_us, &costs.server_us, &costs.requests, &costs.request_bytes, &costs.events,
                       &costs.switches}) {
    series->push_back(kNaN);
  }
}

void SetResources(Display* display, std::string_view text) {
  const Atom name = XInternAtom(display, "RESOURCE_MANAGER", False);
  if (text.empty()) {
    XDeleteProperty(display, DefaultRootWindow(display), name);
  } else {
    // Format 8 makes the length a count of bytes. The property is replaced whole, so resources set
    // earlier on the root do not survive.
    XChangeProperty(display, DefaultRootWindow(display), name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  }
  XSync(display, False);
}

void MeasureOne(Display* display, pid_t server_pid, MapWatch& watch, ClickResult& result,
                const Environment& environment, const std::string& log_path, const ClickOptions& options) {
  try {
    // The Launch lives only inside this block, so it is destroyed before the scale 2 launch
    // begins.
    const Launch launch(watch, result.program.program, environment, log_path);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const KeyPoints keys = FindKeys(display, result.program, launch.Client());
    MeasureKey(display, server_pid, launch, keys.digit, options, result.digit);
    MeasureKey(display, server_pid, launch, keys.clear, options, result.clear);
  } catch (const std::runtime_error& error) {
    std::cerr << "bench: " << result.program.program.name << ": clicks not measured: " << error.what() << "\n";
    MarkFailed(result.digit);
    MarkFailed(result.clear);
  }
  // At scale 2, the pictures as large as they are drawn.
  SetResources(display, "Xft.dpi:\t192\n");
  try {
    const Launch launch(watch, result.program.program, environment, log_path);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto footprint = ReadFootprint(launch.Pid());
    result.uss_scale2_kib.push_back(footprint ? static_cast<double>(footprint->uss_kib) : kNaN);
  } catch (const std::runtime_error& error) {
    std::cerr << "bench: " << result.program.program.name << ": scale 2 not measured: " << error.what() << "\n";
    result.uss_scale2_kib.push_back(kNaN);
  }
  // Reached after a caught failure too, so the next program does not start at scale 2.
  SetResources(display, "");
}

}  // namespace

std::vector<ClickResult> MeasureClicks(Display* display, pid_t server_pid, MapWatch& watch,
                                       const std::vector<ClickProgram>& programs,
                                       const Environment& environment, const std::string& log_dir,
                                       const ClickOptions& options) {
  std::vector<ClickResult> results;
  for (const ClickProgram& program : programs) results.push_back({program, {}, {}, {}});
  for (int round = 0; round < options.rounds; ++round) {
    for (std::size_t i = 0; i < results.size(); ++i) {
      // The start shifts by one each round: with three programs, round 1 runs 1, 2, 0. A slow
      // drift of the machine is thus spread over the programs, while results keep the order of
      // programs.
      ClickResult& result = results[(i + static_cast<std::size_t>(round)) % results.size()];
      MeasureOne(display, server_pid, watch, result, environment,
                 log_dir + "/" + result.program.program.name + "-clicks.log", options);
    }
    std::cerr << "bench: click round " << round + 1 << " of " << options.rounds << " done\n";
  }
  return results;
}

}  // namespace deskcalc::bench
