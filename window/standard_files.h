// Standard input, output and error held open at start: one the caller closed is
// opened on /dev/null, so that no file the program opens later (the X server's
// connection) takes its number and gets text meant for the user.
#pragma once

namespace deskcalc {

void HoldStandardFiles();

}  // namespace deskcalc
