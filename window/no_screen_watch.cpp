// The calculator sits at a fixed place and never asks for the screen's size after
// it starts, so it does not watch for screen changes: the toolkit loads the X
// RandR library at start for that alone (a library to load and four round trips
// to the server before the window shows). The link redirects (--wrap) the toolkit's
// dlopen here, which reports that library missing; the toolkit then reads the
// screen through Xinerama only, as it does on servers without RandR.
#include <dlfcn.h>

#include <string_view>

extern "C" void* __real_dlopen(const char* file, int mode);

extern "C" void* __wrap_dlopen(const char* file, int mode) {
  if (file != nullptr && std::string_view(file).starts_with("libXrandr.so")) return nullptr;
  return __real_dlopen(file, mode);
}
