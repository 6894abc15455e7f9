// What the command line asks for: the calculator itself, or one of the two answers
// every packaged program gives (--help, --version). It reads the arguments only;
// printing and the exit status are left to main.
#pragma once

#include <string_view>

namespace deskcalc {

enum class CommandLineRequest { Run, Help, Version, Refused };

// Nothing runs the calculator; --help or --version alone answers; anything else,
// X programs' usual options (-display, -geometry) included, is refused.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// The text --help prints on standard output.
std::string_view UsageText();

}  // namespace deskcalc
