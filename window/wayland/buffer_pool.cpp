#include "window/wayland/buffer_pool.h"

#include <algorithm>
#include <string>

#include "window/wayland/wayland_connection.h"

namespace deskcalc {

namespace {

// Two in turn are enough for a window that redraws on a click; a third covers a
// compositor that holds one back.
constexpr std::size_t kMostKept = 3;

}  // namespace

ShmBuffer& BufferPool::Next(int width, int height) {
  // Those of another scale's size are of no more use.
  std::erase_if(buffers_, [&](const std::unique_ptr<ShmBuffer>& b) {
    return b->Width() != width || b->Height() != height;
  });
  for (const std::unique_ptr<ShmBuffer>& buffer : buffers_) {
    if (!buffer->Busy()) return *buffer;
  }
  if (buffers_.size() >= kMostKept) buffers_.erase(buffers_.begin());
  std::string why;
  std::unique_ptr<ShmBuffer> made = ShmBuffer::Make(shm_, width, height, why);
  if (!made) {
    const std::string message = "cannot make a window buffer of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels (" + why + "); ending";
    WaylandConnection::Fail(message.c_str());
  }
  buffers_.push_back(std::move(made));
  return *buffers_.back();
}

}  // namespace deskcalc
