#include "window/standard_files.h"

#include <fcntl.h>

#include <unistd.h>

#include <cerrno>

namespace deskcalc {

void HoldStandardFiles() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: the ones below it are open by now.
    const int opened = open("/dev/null", O_RDWR);
    if (opened != fd && opened != -1) close(opened);
  }
}

}  // namespace deskcalc
