#include "window/x11/atoms.h"

#include <X11/Xlib.h>

namespace deskcalc {

Atoms::Atoms(Display* display) : display_(display) { Ask(0, static_cast<std::size_t>(kFirstLaterAtom)); }

void Atoms::AskTheRest() const {
  if (rest_asked_) return;
  rest_asked_ = true;
  Ask(static_cast<std::size_t>(kFirstLaterAtom), kAtomNames.size());
}

void Atoms::Ask(std::size_t first, std::size_t end) const {
  std::array<char*, kAtomNames.size()> names{};
  std::array<Atom, kAtomNames.size()> atoms{};
  const std::size_t count = end - first;
  for (std::size_t i = 0; i < count; ++i) names[i] = const_cast<char*>(kAtomNames[first + i]);
  // Xlib sends every request of the batch before it reads the first reply, and keeps
  // the answers for its own later lookups (WM_LOCALE_NAME, WM_PROTOCOLS).
  XInternAtoms(display_, names.data(), static_cast<int>(count), False, atoms.data());
  for (std::size_t i = 0; i < count; ++i) ids_[first + i] = atoms[i];
}

}  // namespace deskcalc
