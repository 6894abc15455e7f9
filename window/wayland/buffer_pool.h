// The buffers one surface draws into, in turn: a free one of the size asked for,
// else a new one. A buffer that cannot be had ends the program with a message.
#pragma once

#include <memory>
#include <vector>

#include "window/wayland/shm_buffer.h"

namespace deskcalc {

class BufferPool final {
 public:
  explicit BufferPool(wl_shm* shm) : shm_(shm) {}

  // A buffer of width x height pixels that the compositor does not read now.
  ShmBuffer& Next(int width, int height);

 private:
  wl_shm* shm_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace deskcalc
