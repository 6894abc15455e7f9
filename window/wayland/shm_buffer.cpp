/*
 * Makes a picture buffer whose pixels the program and the compositor share. Make sizes an
 * anonymous memory file, maps it, and hands the same file to the compositor through a pool, from
 * which the buffer comes. Released then clears the busy mark that Attached set.
 */
#include "window/wayland/shm_buffer.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

namespace deskcalc {

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, int width, int height, std::string& why) {
  std::unique_ptr<ShmBuffer> made(new ShmBuffer(width, height));
  const int stride = width * 4;
  made->bytes_ = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("deskcalc-buffer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    why = std::string("no shared memory: ") + std::strerror(errno);
    return nullptr;
  }
  int error = 0;
  // A signal can interrupt the sizing, which is then tried again; another error is kept for the
  // message.
  while (ftruncate(fd, static_cast<off_t>(made->bytes_)) != 0) {
    if (errno == EINTR) continue;
    error = errno;
    break;
  }
  void* map = MAP_FAILED;
  if (error == 0) {
    map = mmap(nullptr, made->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) error = errno;
  }
  if (error != 0) {
    close(fd);
    why = std::string("no shared memory for ") + std::to_string(made->bytes_) + " bytes: " + std::strerror(error);
    return nullptr;
  }
  made->pixels_ = static_cast<std::uint32_t*>(map);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(made->bytes_));
  made->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
  // The buffer and the mapping keep the memory alive, so pool and descriptor can go at once.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener kListener{Released};
  // The listener holds the object's address, which stays the same when the unique_ptr moves to the
  // caller.
  wl_buffer_add_listener(made->buffer_, &kListener, made.get());
  return made;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
}

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

}  // namespace deskcalc
