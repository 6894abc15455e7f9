// The floor's Wayland window: an xdg-shell toplevel titled `title` and one
// 106 x 168 wl_shm buffer, white, shown until the compositor goes. Plain C calls
// only, so that a program of it alone loads no C++ library.
#pragma once

// False when no compositor with a shell and shared memory answers.
bool ShowFloorWindow(const char* title);
