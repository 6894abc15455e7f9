#!/usr/bin/env bash
# The native Wayland part of docs/desktops.md, as `make desktops` writes it: runs
# the Wayland tests (each starts its own headless compositor) and prints their
# table, one row a check and one column a compositor, with the compositors' versions
# and what each does by its own policy.
# Usage: scripts/wayland-desktops.sh BUILD_FOLDER   (the tests built there)
set -euo pipefail
build=$1
tests="$build/tests/wayland/wayland_tests"

# "OK name" or "FAILED name" for every test that ran.
results=$("$tests" --gtest_color=no 2>&1 | sed -n 's/^\[ *\(OK\|FAILED\) *\] \([^ ,]*\).*/\1 \2/p' | sort -u || true)

# The cell for the tests whose names match a pattern: yes when all passed.
cell() {
  local pattern=$1 matched
  case "$pattern" in
    -) echo "n/a"; return ;;
    none) echo "none offered"; return ;;
  esac
  matched=$(grep -E "^[A-Z]+ ($pattern)" <<<"$results" || true)
  if [[ -z "$matched" ]]; then
    echo "not run"
  elif grep -q '^FAILED' <<<"$matched"; then
    echo "**no**"
  else
    echo "yes"
  fi
}

# Label, then the tests that check it under weston, sway, kwin and mutter (extended
# regular expressions over the tests' names), separated by ";".
rows=(
  "Mapped, its one size;.*FacePicture.*/WestonAtScale1;.*FacePicture.*/SwayAtScale1;.*Mapping.*/Kwin\$;.*Mapping.*/Mutter"
  "Face pixel for pixel, corners transparent, scale 1;.*FacePicture.*/WestonAtScale1;.*FacePicture.*/SwayAtScale1;-;-"
  "Face pixel for pixel, corners transparent, scale 2 (kwin: its buffer at 2, one pixel a pixel);.*FacePicture.*/WestonAtScale2;.*FacePicture.*/SwayAtScale2;.*Mapping.*/KwinAt200;-"
  "At 150 %: drawn at 2, one pixel a pixel (fractional scale);-;-;.*Mapping.*/KwinAt150;-"
  "A calculation by clicks (1 2 + 3 = gives 15);-;SwayInput\\.ClickedKeysCalculate;-;-"
  "A held key shows pressed, a lost release puts it back;-;SwayInput\\.AHeldKey.*|SwayInput\\.AKeyHeldBy.*;-;-"
  "Title-strip drag;-;SwayInput\\.TheTitleStripDragsTheWindow;-;-"
  "Divide-by-zero box over the calculator, dismissed by OK, Return, keypad Enter, Space, Escape;-;.*BoxDismissal.*|SwayInput\\.FAlone.*;-;-"
  "Close box, Alt+F4, the compositor's close end it;-;.*Ends\\..*|SwayInput\\.ShiftAltF4.*;-;-"
  "Follows a change of the output's scale;-;SwayInput\\.AScaleChange.*;-;-"
  "The arrow over the window;-;SwayInput\\.ThePointerOverTheWindowShowsAnArrow;-;-"
  "No task-bar entry;none;none;.*Mapping.*/Kwin.*;none"
  "Compositor gone, no memory for the picture, a socket that never answers: a message and a status;BadInput\\.A.*;-;-;-"
)

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"; }

echo "## Native Wayland"
echo
echo "The calculator's own Wayland window, from the Wayland tests (\`tests/wayland/\`, which \`make check\`"
echo "and \`make test\` run too): each test starts its compositor headless on one 640 x 480 output, in a"
echo "fresh home with a private runtime folder and settings of its own, and the calculator on it with"
echo "no DISPLAY, so that it must choose Wayland. \"n/a\": the compositor lets no client take pictures"
echo "or give input there (see below); \"none offered\": the compositor offers no protocol for it."
echo
echo "| Check | Weston | Sway | Kwin | Mutter |"
echo "|---|---|---|---|---|"
for row in "${rows[@]}"; do
  IFS=';' read -r label weston sway kwin mutter <<<"$row"
  line="| $label |"
  for pattern in "$weston" "$sway" "$kwin" "$mutter"; do
    line+=" $(cell "$pattern") |"
  done
  echo "$line"
done
echo
echo "Versions: weston $(version weston), sway $(version sway), kwin_wayland $(version kwin-wayland)," \
  "mutter $(version mutter), grim $(version grim)." | fold -s -w 100 | sed 's/ $//'
echo
cat <<'NOTES'
### How each compositor is started

- weston: `weston --backend=headless-backend.so --use-pixman --debug`, a weston.ini of the test's
  own (a plain background, no panel, no animations, no input method); pictures through its
  screenshooter (`--debug` lets the client in; without `--use-pixman` the headless output draws
  nothing). It has no seat headless: no input.
- sway: `sway -c` a config of the test's own (a plain background, no borders, no Xwayland) with
  `WLR_BACKENDS=headless`, `WLR_RENDERER=pixman` and no libinput devices; as the unprivileged
  `nobody` when the tests run as root, since sway refuses root. Pictures through grim
  (screencopy), input through the test's own virtual pointer and keyboard (wlroots' protocols),
  commands (a scale, a close) through swaymsg.
- kwin: `kwin_wayland --virtual --width 640 --height 480 --scale S` inside `dbus-run-session`,
  with `QT_QPA_PLATFORM=offscreen`, from a copy of the binary without its file capability
  (`cap_sys_resource`), which a container may not grant. Its screenshots and fake input are for
  clients it trusts by their desktop file, so the checks read the protocol instead
  (`WAYLAND_DEBUG`): the surface entered an output, its buffer's size, the viewport's.
- mutter: `mutter --wayland --headless --no-x11 --virtual-monitor 640x480` inside
  `dbus-run-session`, with `GSETTINGS_BACKEND=memory`; read the same way as kwin.

### What each compositor does by its own policy

- Place: a Wayland client cannot place itself. sway centres a new floating window on its
  output (the calculator floats there, as its minimum and maximum size are one); weston puts a
  new window where its shell likes; kwin takes the plasma shell's place, 270, 102 at scale 1;
  mutter places it itself.
- sway keeps a floating window's place in its own units when the output's scale changes, so a
  window centred at scale 1 stands off the screen at scale 2 until it is moved.
- sway and weston draw no frame for the calculator: it asks for its own (xdg-decoration, which
  sway offers) and draws none; weston never draws frames for Wayland clients. kwin agrees to the
  client's own frame too. mutter offers no xdg-decoration and draws no frame for Wayland clients.
- Task bar: only kwin offers a way to keep a window off it (`org_kde_plasma_surface.set_skip_taskbar`,
  and the window switcher with `set_skip_switcher`). sway, weston and mutter offer none: their
  task lists and docks (sway's through the foreign-toplevel protocol) list the calculator.
- Scale: of the four, only kwin 5.27 offers fractional-scale-v1; weston 10, sway 1.7 and
  mutter 43 tell an output's whole scale (wl_output.scale), which the calculator draws at. At
  150 % under kwin it draws at 2 and asks the viewport for 141 x 224, so each buffer pixel is one
  screen pixel; under a compositor with no fractional scale set to 150 %, it is the compositor
  that scales the whole-scale buffer.
- The message box is a subsurface of the calculator: every compositor keeps a subsurface over
  its parent and moves it with it, and the keyboard stays with the calculator's window, which
  hands the box its keys. A child toplevel (`set_parent`) is placed by the compositor's policy
  (sway centres it on the screen, weston where it likes); a popup takes the keyboard only with
  a grab, which a click elsewhere ends by dismissing it. The box has no title of its own there,
  nor a task-bar entry.
- The arrow: libwayland-cursor's theme from XCURSOR_THEME and XCURSOR_SIZE; sway draws the
  cursor into its screenshots, so the checks park the pointer in the screen's top-left corner
  before they look at the window whole.
NOTES
