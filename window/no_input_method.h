// The calculator takes no typed text, so it opens no X input method: opening one
// reads the locale's compose tables, a large part of the start-up. The
// toolkit's calls to XOpenIM are redirected at link time (--wrap) to a stand-in
// that reports none; the toolkit then reads keys without one, as Alt+F4 needs.
#pragma once

namespace deskcalc {

// Keeps the toolkit's note that no input method opened off stderr; every other
// toolkit warning is still printed. Call before the display is opened.
void QuietAboutMissingInputMethod();

}  // namespace deskcalc
