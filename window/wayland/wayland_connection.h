// The connection to a Wayland compositor and the globals the calculator uses: it
// binds what the compositor offers, keeps its outputs and their scales, answers
// its pings and dispatches its events. A connection lost or refused ends the
// program with a message. It draws nothing and reads no input.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_subcompositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct xdg_wm_base;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct zxdg_decoration_manager_v1;
struct org_kde_plasma_shell;

namespace deskcalc {

// Told when the compositor's outputs or its seat change.
class GlobalsWatcher {
 public:
  virtual ~GlobalsWatcher() = default;
  // An output came, or told a new scale.
  virtual void OutputsChanged() = 0;
  // An output went (unplugged): `output` is destroyed once this returns.
  virtual void OutputGone(wl_output* output) = 0;
};

// Told when the compositor offers a seat, at the start or later.
class SeatReader {
 public:
  virtual ~SeatReader() = default;
  virtual void SeatOffered() = 0;
};

// Work that waits until the events of one read have all been dispatched: the
// calculator acts on input there, outside the library's dispatching, so that its
// message box can wait for events of its own.
class PendingWork {
 public:
  virtual ~PendingWork() = default;
  // Does one piece of the waiting work; false when there was none.
  virtual bool RunOne() = 0;
};

struct Output {
  std::uint32_t name = 0;  // the global's
  wl_output* output = nullptr;
  int scale = 1;          // as last told whole (the done event)
  int pending_scale = 1;  // told, not yet done
};

class WaylandConnection final {
 public:
  // The compositor that WAYLAND_DISPLAY names (or the default socket), once it has
  // answered and offers a shell (xdg_wm_base), surfaces and shared memory; nothing
  // when there is none, it cannot be reached or it lacks one of them.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  [[nodiscard]] wl_display* Display() const { return display_; }
  [[nodiscard]] wl_compositor* Compositor() const { return compositor_; }
  [[nodiscard]] std::uint32_t CompositorVersion() const { return compositor_version_; }
  [[nodiscard]] wl_subcompositor* Subcompositor() const { return subcompositor_; }
  [[nodiscard]] wl_shm* Shm() const { return shm_; }
  [[nodiscard]] xdg_wm_base* Shell() const { return shell_; }
  // The optional ones: nullptr where the compositor offers none. The seat is
  // bound on the first call, so that its reader listens from its first event.
  wl_seat* BindSeat();
  [[nodiscard]] wl_seat* Seat() const { return seat_; }
  [[nodiscard]] std::uint32_t SeatVersion() const { return seat_version_; }
  [[nodiscard]] wp_viewporter* Viewporter() const { return viewporter_; }
  [[nodiscard]] wp_fractional_scale_manager_v1* FractionalScale() const { return fractional_; }
  [[nodiscard]] zxdg_decoration_manager_v1* Decorations() const { return decorations_; }
  [[nodiscard]] org_kde_plasma_shell* PlasmaShell() const { return plasma_shell_; }

  [[nodiscard]] const std::vector<Output>& Outputs() const { return outputs_; }
  // The scale `output` last told; 0 for one not known.
  [[nodiscard]] int ScaleOf(const wl_output* output) const;

  // One watcher at a time; nullptr for none.
  void Watch(GlobalsWatcher* watcher) { watcher_ = watcher; }
  void SetPendingWork(PendingWork* work) { work_ = work; }
  // One reader of the seat at a time; nullptr for none.
  void ReadSeat(SeatReader* reader) { seat_reader_ = reader; }

  // Handles events, and the work they leave, until `done` says so.
  template <typename Done>
  void RunUntil(Done done) {
    while (!done()) {
      if (work_ != nullptr && work_->RunOne()) continue;
      DispatchOnce();
    }
  }
  // Sends every request made so far.
  void Flush();
  // Sends what is queued and waits until the compositor has handled it all and
  // sent its answers, dispatching them.
  void Roundtrip();

  // A message on stderr, then the program ends with status 1.
  [[noreturn]] static void Fail(const char* what);

 private:
  WaylandConnection() = default;
  // Waits for events and dispatches them; a lost connection ends the program.
  void DispatchOnce();
  [[noreturn]] void Lost();

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  void AddOutput(std::uint32_t name, std::uint32_t version);
  static void OutputScale(void* data, wl_output* output, std::int32_t factor);
  static void OutputDone(void* data, wl_output* output);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  std::uint32_t compositor_version_ = 0;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* shell_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::uint32_t seat_name_ = 0;
  std::uint32_t seat_version_ = 0;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractional_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  org_kde_plasma_shell* plasma_shell_ = nullptr;
  std::vector<Output> outputs_;
  GlobalsWatcher* watcher_ = nullptr;
  PendingWork* work_ = nullptr;
  SeatReader* seat_reader_ = nullptr;
};

}  // namespace deskcalc
