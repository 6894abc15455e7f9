// The floor of a Wayland client: the least a program does to show a 106 x 168
// window on a compositor (an xdg-shell toplevel and one wl_shm buffer, white), then
// it waits until it is ended. What the Wayland bench holds deskcalc against.
#include "bench/wayland_floor_window.h"

int main() { return ShowFloorWindow("floor") ? 0 : 1; }
