// The toolkit draws text with Xft and fontconfig, which bring freetype, libpng,
// zlib, brotli and expat with them: eight shared libraries to load and relocate,
// and memory to keep, at every start. The calculator shows text only in its alert
// (the readout has its own glyphs), so it starts without them: the link redirects
// (--wrap) the toolkit's calls to them to the stand-ins below, and the first call
// loads the libraries.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include <X11/Xft/Xft.h>

namespace {

// Without the libraries no text can be drawn: the program ends as it would have
// ended at start had they been linked in the usual way.
[[noreturn]] void CannotLoad() {
  std::fprintf(stderr, "deskcalc: cannot load the font libraries: %s\n", dlerror());
  std::_Exit(127);
}

void* FontStack() {
  // libXft names fontconfig and freetype as its own dependencies: they come along.
  static void* const library = [] {
    void* handle = dlopen("libXft.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) CannotLoad();
    return handle;
  }();
  return library;
}

// The function `name` of the font libraries, which has the type F.
template <typename F>
F* Function(const char* name) {
  void* symbol = dlsym(FontStack(), name);
  if (symbol == nullptr) CannotLoad();
  return reinterpret_cast<F*>(symbol);
}

}  // namespace

// A stand-in with the very signature of the library function `name` (checked), which
// looks the function up once and passes the call on.
#define DESKCALC_FORWARD(result, name, params, args)                        \
  extern "C" result __wrap_##name params {                                  \
    static auto* const real = Function<decltype(name)>(#name);              \
    return real args;                                                       \
  }                                                                         \
  static_assert(std::is_same_v<decltype(&__wrap_##name), decltype(&name)>, \
                "the stand-in for " #name " must have its signature")

DESKCALC_FORWARD(XftDraw*, XftDrawCreate, (Display * d, Drawable w, Visual* v, Colormap c),
                 (d, w, v, c));
DESKCALC_FORWARD(void, XftDrawChange, (XftDraw * draw, Drawable w), (draw, w));
DESKCALC_FORWARD(Bool, XftDrawSetClip, (XftDraw * draw, Region r), (draw, r));
DESKCALC_FORWARD(void, XftDrawString32,
                 (XftDraw * draw, const XftColor* color, XftFont* font, int x, int y,
                  const FcChar32* text, int length),
                 (draw, color, font, x, y, text, length));
DESKCALC_FORWARD(void, XftTextExtents32,
                 (Display * d, XftFont* font, const FcChar32* text, int length,
                  XGlyphInfo* extents),
                 (d, font, text, length, extents));
DESKCALC_FORWARD(FcPattern*, XftFontMatch,
                 (Display * d, int screen, const FcPattern* pattern, FcResult* result),
                 (d, screen, pattern, result));
DESKCALC_FORWARD(XftFont*, XftFontOpenPattern, (Display * d, FcPattern* pattern), (d, pattern));
DESKCALC_FORWARD(XftFont*, XftFontOpenXlfd, (Display * d, int screen, const char* xlfd),
                 (d, screen, xlfd));
DESKCALC_FORWARD(FcPattern*, FcPatternCreate, (), ());
DESKCALC_FORWARD(void, FcPatternDestroy, (FcPattern * p), (p));
DESKCALC_FORWARD(FcBool, FcPatternAddDouble, (FcPattern * p, const char* object, double d),
                 (p, object, d));
DESKCALC_FORWARD(FcBool, FcPatternAddInteger, (FcPattern * p, const char* object, int i),
                 (p, object, i));
DESKCALC_FORWARD(FcBool, FcPatternAddString,
                 (FcPattern * p, const char* object, const FcChar8* s), (p, object, s));
DESKCALC_FORWARD(FcBool, FcPatternAddMatrix,
                 (FcPattern * p, const char* object, const FcMatrix* m), (p, object, m));
DESKCALC_FORWARD(void, FcMatrixRotate, (FcMatrix * m, double c, double s), (m, c, s));
DESKCALC_FORWARD(FcBool, FcUtf8Len, (const FcChar8* text, int length, int* nchar, int* wchar),
                 (text, length, nchar, wchar));
DESKCALC_FORWARD(int, FcUtf8ToUcs4, (const FcChar8* text, FcChar32* dst, int length),
                 (text, dst, length));

#undef DESKCALC_FORWARD

// XftFontOpen takes its pattern as a list of arguments, which cannot be passed on
// as they are: the pattern is built here and opened as the library does it, by the
// best match among the installed fonts.
extern "C" XftFont* __wrap_XftFontOpen(Display* display, int screen, ...) {
  static auto* const build = Function<decltype(FcPatternVaBuild)>("FcPatternVaBuild");
  va_list elements;
  va_start(elements, screen);
  FcPattern* pattern = build(nullptr, elements);
  va_end(elements);
  if (pattern == nullptr) return nullptr;
  FcResult result{};
  FcPattern* match = __wrap_XftFontMatch(display, screen, pattern, &result);
  __wrap_FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  XftFont* font = __wrap_XftFontOpenPattern(display, match);
  // An opened font keeps its pattern; one that failed to open leaves it to us.
  if (font == nullptr) __wrap_FcPatternDestroy(match);
  return font;
}
