// The program draws all its text itself, from its own pixel font: the readout and
// the message box. The statically linked toolkit still names the font libraries'
// functions, for drawing label text, so the link needs them; these stand-ins fill
// those names and the libraries are never loaded. No widget has a label, so none
// of them runs: one that did would be a fault in this program, and it stops loudly.
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void NoToolkitText(const char* name) {
  std::fprintf(stderr, "deskcalc: the toolkit asked to draw text (%s), which this program never does\n", name);
  std::abort();
}

}  // namespace

// Only the names matter to the link: the toolkit's calls never come here.
#define DESKCALC_NO_TEXT(name) \
  extern "C" void name() { NoToolkitText(#name); }

DESKCALC_NO_TEXT(XftDrawCreate)
DESKCALC_NO_TEXT(XftDrawChange)
DESKCALC_NO_TEXT(XftDrawSetClip)
DESKCALC_NO_TEXT(XftDrawString32)
DESKCALC_NO_TEXT(XftTextExtents32)
DESKCALC_NO_TEXT(XftFontMatch)
DESKCALC_NO_TEXT(XftFontOpen)
DESKCALC_NO_TEXT(XftFontOpenPattern)
DESKCALC_NO_TEXT(XftFontOpenXlfd)
DESKCALC_NO_TEXT(FcPatternCreate)
DESKCALC_NO_TEXT(FcPatternDestroy)
DESKCALC_NO_TEXT(FcPatternAddDouble)
DESKCALC_NO_TEXT(FcPatternAddInteger)
DESKCALC_NO_TEXT(FcPatternAddString)
DESKCALC_NO_TEXT(FcPatternAddMatrix)
DESKCALC_NO_TEXT(FcMatrixRotate)
DESKCALC_NO_TEXT(FcUtf8Len)
DESKCALC_NO_TEXT(FcUtf8ToUcs4)

#undef DESKCALC_NO_TEXT
