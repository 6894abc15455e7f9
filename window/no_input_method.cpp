#include "window/no_input_method.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <FL/Fl.H>
#include <X11/Xlib.h>

// The stand-in for XOpenIM: no input method. Used only when the link redirects the
// toolkit's calls here.
extern "C" XIM __wrap_XOpenIM(Display*, struct _XrmHashBucketRec*, char*, char*) {
  return nullptr;
}

namespace deskcalc {

namespace {

// As the toolkit's own warning handler prints, less the one expected note.
void Warn(const char* format, ...) {
  if (std::strcmp(format, "XOpenIM() failed") == 0) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace

void QuietAboutMissingInputMethod() { Fl::warning = Warn; }

}  // namespace deskcalc
