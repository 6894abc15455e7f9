/*
 * Lays out one test's home on disk in the constructor, then hands out environments that point into
 * it. The folders come first because fonts.conf is written inside them and names the font cache
 * made there; For only builds a list and touches no file.
 */
#include "tests/x11/fresh_home.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace deskcalc::x11test {
namespace {

// The fonts every program of the desktop sees: DejaVu (fonts-dejavu-core) and
// nothing else the machine has, the common family names bound to it.
void WriteFontSettings(const std::string& path, const std::string& cache) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
      << "  <cachedir>" << cache << "</cachedir>\n";
  for (const auto& [family, face] : {std::pair{"sans-serif", "DejaVu Sans"}, std::pair{"sans", "DejaVu Sans"},
                                     std::pair{"serif", "DejaVu Serif"}, std::pair{"monospace", "DejaVu Sans Mono"},
                                     std::pair{"mono", "DejaVu Sans Mono"}}) {
    out << "  <alias><family>" << family << "</family><prefer><family>" << face << "</family></prefer></alias>\n";
  }
  out << "</fontconfig>\n";
  // A failed open leaves the stream failed through the writes above, so this one check covers it
  // too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

FreshHome::FreshHome(std::string folder) : folder_(std::move(folder)) {
  for (const char* sub : {"/config", "/data", "/cache/fontconfig", "/run"}) {
    // Parents are made as well: "/cache/fontconfig" also gives the "/cache" that For names as
    // XDG_CACHE_HOME. A folder already there is no error.
    std::filesystem::create_directories(folder_ + sub);
  }
  // Set explicitly, since the mode the folder was created with depends on the umask.
  chmod(RuntimeFolder().c_str(), 0700);  // private, as a desktop session's own
  WriteFontSettings(folder_ + "/fonts.conf", folder_ + "/cache/fontconfig");
}

Environment FreshHome::For(const std::string& display, const Environment& more) const {
  Environment environment{{"HOME", folder_},
                          {"PATH", "/usr/bin:/bin"},
                          {"LANG", "C.UTF-8"},
                          {"XDG_CONFIG_HOME", ConfigFolder()},
                          {"XDG_DATA_HOME", folder_ + "/data"},
                          {"XDG_CACHE_HOME", folder_ + "/cache"},
                          {"XDG_RUNTIME_DIR", RuntimeFolder()},
                          {"XDG_CONFIG_DIRS", "/etc/xdg"},
                          {"XDG_DATA_DIRS", "/usr/share"},
                          {"FONTCONFIG_FILE", folder_ + "/fonts.conf"}};
  if (!display.empty()) environment.emplace_back("DISPLAY", display);
  // Appended, not merged: a name already set above stands in the list twice, with the pair from
  // `more` last.
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

}  // namespace deskcalc::x11test
