#include "window/x11/atoms.h"

#include <X11/Xlib.h>

namespace deskcalc {

Atoms::Atoms(Display* display) {
  std::array<char*, kAtomNames.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = const_cast<char*>(kAtomNames[i]);
  std::array<Atom, kAtomNames.size()> atoms{};
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
  for (std::size_t i = 0; i < atoms.size(); ++i) ids_[i] = atoms[i];
}

}  // namespace deskcalc
