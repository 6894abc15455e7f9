#include "window/model/xft_dpi.h"

#include <locale.h>
#include <stdlib.h>

#include <optional>

#include "window/model/display_scale.h"

namespace deskcalc {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Binding(char c) { return c == '.' || c == '*'; }

// How closely a setting's name matches the query Xft makes, level by level (the
// program "Xft", class "Program"; the option "dpi", class "Name"): for each level
// whether a component matches it rather than a loose binding passing over it,
// then a name before a class before "?", then a tight binding before a loose
// one. Greater is closer, compared from the first level on, as Xlib decides
// between settings; nothing when the name does not match at all.
std::optional<std::array<int, 6>> Closeness(std::string_view name) {
  struct Level {
    bool loose = false;
    std::string_view component;
  };
  std::array<Level, 2> levels{};
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < name.size()) {
    Level level;
    // A run of bindings is loose when any of them is.
    for (; at < name.size() && Binding(name[at]); ++at) level.loose = level.loose || name[at] == '*';
    if (at == name.size()) return std::nullopt;  // a name ends with a component
    const std::size_t start = at;
    while (at < name.size() && !Binding(name[at])) ++at;
    level.component = name.substr(start, at - start);
    if (count == levels.size()) return std::nullopt;  // more levels than the query has
    levels[count++] = level;
  }
  const auto first_kind = [](std::string_view c) { return c == "Xft" ? 3 : c == "Program" ? 2 : c == "?" ? 1 : 0; };
  // "?" cannot stand last in a name.
  const auto last_kind = [](std::string_view c) { return c == "dpi" ? 3 : c == "Name" ? 2 : 0; };
  if (count == 2) {
    const int first = first_kind(levels[0].component);
    const int last = last_kind(levels[1].component);
    if (first == 0 || last == 0) return std::nullopt;
    return std::array<int, 6>{1, first, levels[0].loose ? 0 : 1, 1, last, levels[1].loose ? 0 : 1};
  }
  // One component: only a loose binding before it passes over the first level.
  if (count == 1 && levels[0].loose) {
    const int last = last_kind(levels[0].component);
    if (last == 0) return std::nullopt;
    return std::array<int, 6>{0, 0, 0, 1, last, 0};
  }
  return std::nullopt;
}

bool Octal(char c) { return c >= '0' && c <= '7'; }

// A value with the escapes of resource text undone: backslash and space, tab,
// "n", three octal digits or another backslash; any other backslash stays.
std::string Unescaped(std::string_view raw) {
  std::string value;
  value.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c != '\\' || i + 1 == raw.size()) {
      value += c;
      continue;
    }
    const char next = raw[i + 1];
    if (next == ' ' || next == '\t' || next == '\\') {
      value += next;
      ++i;
    } else if (next == 'n') {
      value += '\n';
      ++i;
    } else if (i + 3 < raw.size() && Octal(raw[i + 1]) && Octal(raw[i + 2]) && Octal(raw[i + 3])) {
      value += static_cast<char>(((raw[i + 1] - '0') << 6) | ((raw[i + 2] - '0') << 3) | (raw[i + 3] - '0'));
      i += 3;
    } else {
      value += c;
    }
  }
  return value;
}

}  // namespace

void XftDpiScan::Read(std::string_view text) {
  bool backslash_kept = false;  // the pending backslash is in line_, not cut off
  for (const char c : text) {
    if (c == '\0') break;
    if (c == '\n') {
      if (backslash_) {
        // A backslash before the line's end joins the next line to it.
        if (backslash_kept) line_.pop_back();
        backslash_ = false;
        continue;
      }
      EndLine();
      continue;
    }
    backslash_ = c == '\\' && !backslash_;
    backslash_kept = false;
    if (line_.size() < kMostLineBytes) {
      line_ += c;
      backslash_kept = backslash_;
    }
  }
  // The text's end ends its last line: the next text starts afresh.
  EndLine();
  backslash_ = false;
}

void XftDpiScan::EndLine() {
  Weigh(line_);
  line_.clear();
}

void XftDpiScan::Weigh(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && Blank(line[at])) ++at;
  // Empty lines, comments ("!") and directives ("#include" among them) set nothing.
  if (at == line.size() || line[at] == '!' || line[at] == '#') return;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ':' && !Blank(line[at])) ++at;
  const std::string_view name = line.substr(start, at - start);
  while (at < line.size() && Blank(line[at])) ++at;
  if (at == line.size() || line[at] != ':') return;
  ++at;
  while (at < line.size() && Blank(line[at])) ++at;
  const std::optional<std::array<int, 6>> closeness = Closeness(name);
  if (!closeness) return;
  // Of two settings as close, the later one: the same name set again.
  if (found_ && *closeness < best_) return;
  found_ = true;
  best_ = *closeness;
  value_ = Unescaped(line.substr(at));
}

double XftDpi(const char* resources) {
  XftDpiScan scan;
  if (resources != nullptr) scan.Read(resources);
  return scan.Dpi();
}

double XftDpiScan::Dpi() const {
  if (!found_) return kDefaultDpi;
  const char* const text = value_.c_str();
  char* end = nullptr;
  // As the desktop writes it, with a point, whatever the user's locale.
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const double read = c_locale != static_cast<locale_t>(nullptr) ? strtod_l(text, &end, c_locale) : strtod(text, &end);
  if (c_locale != static_cast<locale_t>(nullptr)) freelocale(c_locale);
  return end == text ? kDefaultDpi : read;
}

}  // namespace deskcalc
