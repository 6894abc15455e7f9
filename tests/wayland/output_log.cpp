#include "tests/wayland/output_log.h"

#include <regex>

namespace deskcalc::waylandtest {

namespace {

// The first group of each match of `pattern` in the log, first to last.
std::vector<std::string> Matches(const std::string& log, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

}  // namespace

std::vector<std::string> BoundOutputs(const std::string& log) {
  static const std::regex kBind(R"(-> wl_registry@\d+\.bind\(\d+, "wl_output", \d+, new id \[unknown\]@(\d+)\))");
  return Matches(log, kBind);
}

int OutputLeft(const std::string& log, const std::string& id) {
  const std::regex geometry("wl_output@" + id + R"(\.geometry\((-?\d+), )");
  const std::vector<std::string> told = Matches(log, geometry);
  return told.empty() ? -1 : std::stoi(told.back());
}

std::string LastEntered(const std::string& log) {
  // The window's surface is the one made a toplevel's: the cursor's and the
  // message box's enter outputs too.
  static const std::regex kWindow(R"(get_xdg_surface\(new id xdg_surface@\d+, wl_surface@(\d+)\))");
  const std::vector<std::string> window = Matches(log, kWindow);
  if (window.empty()) return "";
  const std::regex enter("wl_surface@" + window.front() + R"(\.enter\(wl_output@(\d+)\))");
  const std::vector<std::string> entered = Matches(log, enter);
  return entered.empty() ? "" : entered.back();
}

bool LetGo(const std::string& log, const std::string& id) {
  // The global's name, from the bind that made `id`; the removal of that name;
  // then the release of the object (wl_output version 3, which every compositor
  // here offers: a plain destroy would not show in the log).
  const std::regex bind(R"(-> wl_registry@\d+\.bind\((\d+), "wl_output", \d+, new id \[unknown\]@)" + id + R"(\))");
  std::smatch made;
  if (!std::regex_search(log, made, bind)) return false;
  const std::string removal = ".global_remove(" + made[1].str() + ")";
  const std::size_t removed = log.find(removal, static_cast<std::size_t>(made.position(0)));
  if (removed == std::string::npos) return false;
  return log.find("-> wl_output@" + id + ".release()", removed) != std::string::npos;
}

}  // namespace deskcalc::waylandtest
