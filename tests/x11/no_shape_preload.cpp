// Loaded into the calculator (LD_PRELOAD) by the X server tests, it makes the
// server seem to lack the Shape extension, which Xvfb always has: Xlib and its
// extension library both ask through XQueryExtension. Every other extension is
// asked of the server as usual.
#include <dlfcn.h>

#include <cstring>

#include <X11/Xlib.h>

extern "C" Bool XQueryExtension(Display* display, const char* name, int* opcode, int* first_event,
                                int* first_error) {
  if (std::strcmp(name, "SHAPE") == 0) {
    *opcode = 0;
    *first_event = 0;
    *first_error = 0;
    return False;
  }
  // Xlib's own, asked of Xlib itself: the calculator loads Xlib with its X side,
  // after this library and out of the global scope, where RTLD_NEXT would not
  // find it.
  using Query = Bool (*)(Display*, const char*, int*, int*, int*);
  static const auto asked = [] {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Query>(xlib != nullptr ? dlsym(xlib, "XQueryExtension") : nullptr);
  }();
  if (asked == nullptr) return False;
  return asked(display, name, opcode, first_event, first_error);
}
