// One picture's worth of shared memory handed to the compositor: width x height
// pixels of 0xAARRGGBB (alpha premultiplied), and whether the compositor still
// reads it. Memory only: what is drawn into it is the window's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct wl_buffer;
struct wl_shm;

namespace deskcalc {

class ShmBuffer final {
 public:
  // A buffer in fresh shared memory; nothing, and in `why` the reason, when the
  // memory cannot be had or the compositor's pool cannot be made.
  static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, int width, int height, std::string& why);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] std::uint32_t* Pixels() const { return pixels_; }
  [[nodiscard]] wl_buffer* Buffer() const { return buffer_; }
  // The compositor may read it from its attaching until it releases it.
  [[nodiscard]] bool Busy() const { return busy_; }
  void Attached() { busy_ = true; }

 private:
  ShmBuffer(int width, int height) : width_(width), height_(height) {}
  static void Released(void* data, wl_buffer* buffer);

  int width_;
  int height_;
  std::uint32_t* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  wl_buffer* buffer_ = nullptr;
  bool busy_ = false;
};

}  // namespace deskcalc
