#include "window/side_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace deskcalc {
namespace {

const char* FileOf(Side side) {
  switch (side) {
    case Side::X11:
      return "deskcalc-x11.so";
    case Side::Wayland:
      return "deskcalc-wayland.so";
  }
  return "";
}

// The folder of the program's own file, as the kernel tells it; empty when it
// cannot be read.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string_view file(path, static_cast<std::size_t>(length));
  return std::string(file.substr(0, file.rfind('/')));
}

}  // namespace

SideModule::SideModule(Side side) : file_(FileOf(side)) {
  // Installed, the sides are in the program's own folder of the library tree
  // (DESKCALC_SIDES_FROM_PROGRAM, relative to the program, so that an unpacked copy
  // finds its own); in the build folder, beside the program.
  const std::string folder = ProgramFolder();
  const std::string places[] = {folder + "/" DESKCALC_SIDES_FROM_PROGRAM "/" + file_, folder + "/" + file_};
  for (const std::string& place : places) {
    if (folder.empty() || access(place.c_str(), F_OK) != 0) continue;
    // Bound at once, so that a library missing a symbol fails here with its name,
    // not later in the middle of a click.
    handle_ = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) std::fprintf(stderr, "deskcalc: cannot load %s: %s\n", place.c_str(), dlerror());
    return;
  }
  if (folder.empty()) {
    std::fprintf(stderr, "deskcalc: cannot find %s: the program's own folder is unknown\n", file_);
  } else {
    std::fprintf(stderr, "deskcalc: cannot find %s in %s/" DESKCALC_SIDES_FROM_PROGRAM " or %s\n", file_, folder.c_str(),
                 folder.c_str());
  }
}

SideModule::~SideModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* SideModule::Entry(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  void* entry = dlsym(handle_, name);
  if (entry == nullptr) std::fprintf(stderr, "deskcalc: %s has no %s\n", file_, name);
  return entry;
}

}  // namespace deskcalc
