#include "window/fltk_alert.h"

#include <string>

#include <FL/fl_ask.H>

namespace deskcalc {

void FltkAlert::Show(std::string_view text, std::string_view title) {
  fl_message_title(std::string(title).c_str());  // the toolkit keeps its own copy
  fl_close = "OK";
  // Runs the alert's own event loop until the button is pressed.
  fl_alert("%s", std::string(text).c_str());
}

}  // namespace deskcalc
