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
    untried) echo "not tried"; return ;;
    noplug) echo "cannot plug"; return ;;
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
  "Face pixel for pixel, corners transparent, scale 1;.*FacePicture.*/WestonAtScale1;.*FacePicture.*/SwayAtScale1;.*FacePicture.*/KwinAtScale1;-"
  "Face pixel for pixel, corners transparent, scale 2;.*FacePicture.*/WestonAtScale2;.*FacePicture.*/SwayAtScale2;.*FacePicture.*/KwinAtScale2|.*Mapping.*/KwinAt200;-"
  "At 150 %: drawn at 2, shown pixel for pixel, corners transparent (fractional scale);-;-;.*FacePicture.*/KwinAt150.*|.*Mapping.*/KwinAt150;-"
  "A calculation by clicks (1 2 + 3 = gives 15);-;.*/Input\\.ClickedKeysCalculate/Sway;.*/Input\\.ClickedKeysCalculate/Kwin;-"
  "A held key shows pressed, a lost release puts it back;-;.*/Input\\.A(HeldKey|KeyHeldBy).*/Sway;.*/Input\\.A(HeldKey|KeyHeldBy).*/Kwin;-"
  "Title-strip drag;-;.*/Input\\.TheTitleStripDragsTheWindow/Sway;.*/Input\\.TheTitleStripDragsTheWindow/Kwin;-"
  "Divide-by-zero box over the calculator, dismissed by OK, Return, keypad Enter, Space, Escape;-;.*BoxDismissal.*/Sway.*|.*/Input\\.FAlone.*/Sway;.*BoxDismissal.*/Kwin.*|.*/Input\\.FAlone.*/Kwin;-"
  "Close box, Alt+F4, the compositor's close end it (kwin: the close box and Alt+F4, over the box too);-;.*Ends\\..*/(CloseBox|AltF4|AltF4OverTheBox|CompositorsClose|CompositorsCloseOverTheBox);.*KwinInput\\..*/(CloseBox|AltF4)\$|.*Ends\\..*/KwinAltF4OverTheBox;-"
  "The close box's other buttons, F4 with Shift, Ctrl or alone end nothing;-;SwayInput\\.ShiftAltF4.*;.*KwinInput\\..*/(CloseBoxRightButton|CloseBoxMiddleButton|ShiftF4|CtrlF4|F4)\$;-"
  "Follows a change of the output's scale;-;.*ScaleChange\\..*/Sway\$;.*ScaleChange\\..*/Kwin\$;-"
  "The arrow over the window;-;.*/Input\\.ThePointerOverTheWindowShowsAnArrow/Sway;.*/Input\\.ThePointerOverTheWindowShowsAnArrow/Kwin;-"
  "No task-bar entry;none;none;.*Mapping.*/Kwin.*;none"
  "Compositor gone, no memory for the picture, a socket that never answers: a message and a status;BadInput\\.A.*;-;-;-"
  "The window's output unplugged, another left: the window goes on there (the protocol; sway: the picture, and clicks calculate);.*OutputUnplugged.*/Weston;.*OutputUnplugged.*/Sway\$;untried;untried"
  "The same from an output at scale 2 to one at 1: drawn at 1 there (its buffer's size);-;.*OutputUnplugged.*/SwayFromScale2;untried;untried"
  "The only output unplugged, a new one plugged in: the window comes back as it was, an open box too, and takes clicks;noplug;.*OnlyOutputReplugged.*;untried;untried"
)

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"; }

echo "## Native Wayland"
echo
echo "The calculator's own Wayland window, from the Wayland tests (\`tests/wayland/\`, which \`make check\`"
echo "and \`make test\` run too): each test starts its compositor headless on one 640 x 480 output (the"
echo "output tests: on a private X server, each output a window of it), in a fresh home with a private runtime folder and settings of its own, and the calculator on it with"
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
  (`cap_sys_resource`), which a container may not grant. Its screen is 640 x 480 in its own
  units, S times that in pixels (1280 x 960 at 2). Its screenshots, fake input and output
  configuration are for clients it trusts by their desktop file: the session writes one into
  the fresh home (`XDG_DATA_HOME/applications`) whose `Exec` is the test program itself, with
  `X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,kde_output_management_v2,kde_output_device_v2`
  and `X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2`. kwin then offers that one
  client `org_kde_kwin_fake_input` (version 4: a place to move to in its units, the screen's
  pixels divided by the scale; buttons, keys), `kde_output_management_v2` and
  `kde_output_device_v2`, and answers its `org.kde.KWin.ScreenShot2.CaptureActiveScreen` (`native-resolution` on, the
  cursor left out) on the session bus, whose address `dbus-run-session` hands kwin and the
  session writes down: kwin writes the screen's pixels, raw 32-bit ARGB, into a pipe passed with
  the call and gives their width, height, stride and format in its reply (the calls through
  libdbus-1, each with a timeout). kwin without a desktop shell shows black, which the
  calculator's outline and title strip meet: the session maps a plain background of its own, a
  surface in the plasma shell's desktop role (below every window, with an empty input region),
  and starts the calculator once kwin's pictures show it over the whole screen. A new scale
  goes through the output configuration: the test binds both globals, finds the one output
  device, makes a configuration (`create_configuration`), sets the device's scale in it (fixed
  point, so 1.5 too), applies it and waits, with a timeout, for `applied` or `failed`; kwin
  applies it to the virtual output. That output keeps its pixels when its scale changes (started
  at 2, it has 1280 x 960 of them, which at scale 1 are 1280 x 960 of its units), so the
  background is as large in kwin's units as the screen is in pixels, and covers it at any
  scale from 1 up; the scale-change test starts at 2 and goes down from there. The pointer
  parks a pixel in from the screen's corner, away from kwin's screen edge there. What needs no
  picture is read from the protocol (`WAYLAND_DEBUG`): the surface entered an output, its
  buffer's size, the viewport's, and the keys the program has handled.
- mutter: `mutter --wayland --headless --no-x11 --virtual-monitor 640x480` inside
  `dbus-run-session`, with `GSETTINGS_BACKEND=memory`; read from the protocol alone
  (`WAYLAND_DEBUG`), as it lets no client here take pictures or give input.
- Outputs that come and go: neither headless backend here can take an output away (wlroots 0.15
  refuses to disable a headless output: `output HEADLESS-1 disable` fails its commit, and there
  is no `output unplug` in sway 1.7; weston's headless outputs stay). So those tests start the
  compositor on a private Xvfb with two outputs as windows (sway: `WLR_BACKENDS=x11`,
  `WLR_X11_OUTPUTS`, `output * resolution 640x480`; weston: `--backend=x11-backend.so
  --output-count=2`) and unplug one by closing its window (WM_DELETE_WINDOW), as a window
  manager would; sway makes a new output with `swaymsg create_output`, weston cannot. wlroots'
  X11 backend finds its atoms only among those that exist, so the test makes WM_PROTOCOLS and
  the rest first, as a window manager has on a desktop. weston draws its X seat's own pointer
  into its pictures there, so under weston the protocol log alone tells where the window went;
  and its shell client fails on an output unplugged before its desktop is drawn there, taking
  weston with it, so the tests unplug once both desktops show.

### What each compositor does by its own policy

- Place: a Wayland client cannot place itself. sway centres a new floating window on its
  output (the calculator floats there, as its minimum and maximum size are one); weston puts a
  new window where its shell likes; kwin takes the plasma shell's place, 270, 102 at scale 1;
  mutter places it itself.
- sway and kwin keep a window's place in their own units when the output's scale changes, so a
  window placed at scale 1 stands partly off the screen at scale 2 until it is moved (under
  kwin, from 1 to 2 on a 640 x 480 screen, the calculator's 270, 102 becomes pixel 540, 204,
  and 100 x 276 of its 212 x 336 pixels show). Either way the calculator draws at the new scale
  at once: under kwin at 150 % too, at 2 with the viewport, as when kwin starts at 150 %.
- sway, when a pointer goes while it holds a button down, now and then delivers none of a new
  pointer's first moves to the window (the calculator's protocol log shows none); moved again,
  the new pointer works the keys. The test of a key held by a pointer that goes moves the new
  pointer until a move of it reaches the calculator, then checks its click.
- An output unplugged: sway moves its workspaces, the calculator with them, to the output left,
  at the same place on it; with none left it keeps them aside and brings them back on the next
  output plugged in. weston moves the window to an output left. Either way the calculator sees
  the output's global go (it releases its wl_output) and its surface enter the other output,
  draws at that output's scale, and goes on.
- sway and weston draw no frame for the calculator: it asks for its own (xdg-decoration, which
  sway offers) and draws none; weston never draws frames for Wayland clients. kwin agrees to the
  client's own frame too. mutter offers no xdg-decoration and draws no frame for Wayland clients.
- Task bar: only kwin offers a way to keep a window off it (`org_kde_plasma_surface.set_skip_taskbar`,
  and the window switcher with `set_skip_switcher`). sway, weston and mutter offer none: their
  task lists and docks (sway's through the foreign-toplevel protocol) list the calculator.
- Scale: of the four, only kwin 5.27 offers fractional-scale-v1; weston 10, sway 1.7 and
  mutter 43 tell an output's whole scale (wl_output.scale), which the calculator draws at. At
  150 % under kwin it draws at 2 and asks the viewport for 141 x 224, so each buffer pixel is one
  screen pixel: 141 x 224 is 211.5 x 336 pixels at 150 %, and kwin shows the 212 x 336 buffer
  unscaled (at 405, 153 of its 960 x 720 pixels), each pixel the face's at 2, none blended, the
  desktop beyond the corners. Under a compositor with no fractional scale set to 150 %, it is
  the compositor that scales the whole-scale buffer.
- The message box is a subsurface of the calculator: every compositor keeps a subsurface over
  its parent and moves it with it, and the keyboard stays with the calculator's window, which
  hands the box its keys. A child toplevel (`set_parent`) is placed by the compositor's policy
  (sway centres it on the screen, weston where it likes); a popup takes the keyboard only with
  a grab, which a click elsewhere ends by dismissing it. The box has no title of its own there,
  nor a task-bar entry.
- The arrow: libwayland-cursor's theme from XCURSOR_THEME and XCURSOR_SIZE; sway draws the
  cursor into its screenshots, so the checks park the pointer in the screen's top-left corner
  before they look at the window whole (kwin leaves it out of its pictures when asked).
NOTES
