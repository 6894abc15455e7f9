// The desktop's Xft.dpi found in X resource text as Xft finds it (Xlib's
// XGetDefault for "Xft" and "dpi": the names Xft.dpi, the classes Program.Name,
// Xlib's rules of which setting wins) and read as Xft reads it (strtod, in the C
// locale). Text only: no file is ever opened (#include lines are passed over),
// time is linear in the text, and the memory a scan holds is one line's worth,
// however long the text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace deskcalc {

class XftDpiScan final {
 public:
  // Reads one whole resource text; a setting of a later text goes before an
  // earlier text's setting of the same name, as in a database merged over
  // another (a screen's own resources over the display's). The text ends at its
  // first NUL, as a C string does.
  void Read(std::string_view text);

  // Whether any text read had an Xft.dpi setting, and its value as Xft reads it;
  // kDefaultDpi where none was found or its value is no number.
  [[nodiscard]] bool Found() const { return found_; }
  [[nodiscard]] double Dpi() const;

  // A logical line is read this far and no further: far more than any setting a
  // desktop writes, and the bound on what a scan holds.
  static constexpr std::size_t kMostLineBytes = 4096;

 private:
  void EndLine();
  void Weigh(std::string_view line);

  std::string line_;          // the logical line read so far, at most kMostLineBytes of it
  bool backslash_ = false;    // the last byte was a backslash no earlier one escaped
  bool found_ = false;
  std::array<int, 6> best_{};  // how closely the winning setting names Xft.dpi
  std::string value_;         // its value, escapes undone
};

// The dpi that one resource text (may be null) sets, or kDefaultDpi.
[[nodiscard]] double XftDpi(const char* resources);

}  // namespace deskcalc
