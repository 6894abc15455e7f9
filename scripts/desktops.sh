#!/usr/bin/env bash
# What `make desktops` runs: installs what the large desktops need (mutter, kwin,
# XWayland) and the further window managers (xmonad, spectrwm, awesome, fvwm3, ctwm,
# evilwm, wm2, mwm) when missing, builds the program and its desktop checks, runs the
# checks under every desktop (several desktops side by side, each check with its
# own X server), prints the table and writes it with the date and the versions to
# docs/desktops.md, and after them the native Wayland window's checks under weston,
# sway, kwin and mutter (scripts/wayland-desktops.sh).
# Usage: scripts/desktops.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-4}

scripts/install-deps.sh --desktops

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target deskcalc_desktops wayland_tests

out="$build/desktops"
rm -rf "$out"
mkdir -p "$out"
checks="$build/tests/x11/deskcalc_desktops"
# The names the checks give the desktops, in the table's order, and each one's
# package: the checks' own list (tests/x11/desktop_list.cpp).
mapfile -t listed < <("$checks" --list)
desktops=()
packages=()
for line in "${listed[@]}"; do
  desktops+=("${line%%$'\t'*}")
  packages+=("${line#*$'\t'}")
done
printf '%s\n' "${desktops[@]}" |
  xargs -P "$jobs" -I{} sh -c '"$0" --gtest_filter="*/{}" --results="$1/{}.tsv" >"$1/{}.log" 2>&1 || true' \
    "$checks" "$out"

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"; }

{
  echo "# The calculator under the common desktops"
  echo
  echo "Made by \`make desktops\` on $(date -u +%Y-%m-%d) (Debian $(cat /etc/debian_version)): each check starts the"
  echo "desktop with its stock settings on a private X server (640 x 480), starts the calculator on it,"
  echo "and drives it with real input through XTest. \`make test\` runs the same checks under xfwm4, i3,"
  echo "fluxbox, dwm and bspwm, and the size requests and the desktop's moves under those and openbox, IceWM"
  echo "and none."
  echo
  echo "\"taken back\": the desktop did maximise the window or make it full-screen, and the calculator"
  echo "took the state back and returned to its size and place at once. \"refused\": the desktop left the"
  echo "window as it was. \"no key\": the desktop binds no key to that. \"n/a\": not checkable there (see below)."
  echo "\"its own frame\": the window is at its place and size inside a frame the desktop puts on every"
  echo "window whatever it asks (see below). \"lists maximise itself\": the desktop lists maximising among"
  echo "the window's allowed actions whatever its size hints say."
  echo
  awk -F'\t' -v order="${desktops[*]}" '
    BEGIN {
      n = split(order, columns, " ")
      label["MapsUndecoratedAtItsPlaceAndSize"] = "No frame, at its place, its size"
      label["ShapeCutsTheCorners"] = "Rounded shape"
      label["HasNoTaskbarEntry"] = "No task-bar button"
      label["MovesByTheTitleStripsLeftDrag"] = "Title-strip drag"
      label["CloseBoxEndsTheProgram"] = "Close box"
      label["AltF4EndsTheProgram"] = "Alt+F4"
      label["Calculates"] = "A calculation"
      label["FollowsAChangeOfTheDisplaysScale"] = "Follows a change of the display'"'"'s scale"
      label["DivisionByZeroShowsAMessageUntilDismissed"] = "Divide-by-zero message, over the calculator, dismissed, forty times"
      label["SaysItCannotBeResizedOrMaximised"] = "Says it has one size (size hints, Motif functions)"
      label["MaximiseRequest"] = "Maximise request (as wmctrl sends it)"
      label["FullScreenRequest"] = "Full-screen request (as wmctrl sends it)"
      label["StockMaximiseKeys"] = "The desktop'"'"'s own maximise keys"
      label["StockFullScreenKeys"] = "The desktop'"'"'s own full-screen keys"
      label["ByTheManagersOwnDrag"] = "Moved by the desktop'"'"'s Alt (or Super) drag, stays"
      label["ByTheManagersTitleBar"] = "Moved by the title bar the desktop puts on it, stays"
      label["ByAPagersRequest"] = "Moved by a pager'"'"'s request (as wmctrl -e sends it), stays"
      label["ByAnotherProgramsMove"] = "Moved by another program (unframed), stays"
      label["NoTaskbarEntryOnceTheManagerHasTheWindow"] = "No task-bar state once the manager has the window"
      label["MessageOverTheCalculatorAfterAMove"] = "Divide-by-zero message over the calculator after a move"
    }
    {
      if (!($1 in seen)) { seen[$1] = 1; rows[++m] = $1 }
      cell = $3 == "skipped" ? ($4 ~ /binds no key/ ? "no key" : "n/a") : $3 == "failed" ? "**no**" : \
             $4 == "did it, taken back" ? "taken back" : $4 == "refused" ? "refused" : \
             $4 == "framed by its own policy" ? "its own frame" : \
             $4 == "lists maximise by its own policy" ? "yes; lists maximise itself" : \
             $4 == "places dialogs by its own policy" ? "yes; places dialogs itself" : "yes"
      result[$1, $2] = cell
      if ($3 == "failed") failures[++f] = $2 ", " (label[$1] != "" ? label[$1] : $1) ": " $4
    }
    END {
      line = "| Check |"; rule = "|---|"
      for (c = 1; c <= n; ++c) { line = line " " columns[c] " |"; rule = rule "---|" }
      print line; print rule
      for (r = 1; r <= m; ++r) {
        line = "| " (label[rows[r]] != "" ? label[rows[r]] : rows[r]) " |"
        for (c = 1; c <= n; ++c) line = line " " ((rows[r], columns[c]) in result ? result[rows[r], columns[c]] : "not run") " |"
        print line
      }
      if (f > 0) { print ""; print "Failures:"; print ""; for (i = 1; i <= f; ++i) print "- " failures[i] }
    }' "$out"/*.tsv
  echo
  versions="Xvfb $(version xvfb)"
  declare -A seen_package=()
  for p in "${packages[@]}"; do
    if [[ -n "$p" && -z "${seen_package[$p]:-}" ]]; then
      seen_package[$p]=1
      versions+=", $p $(version "$p")"
    fi
  done
  echo "Versions: $versions, XWayland $(version xwayland)." | fold -s -w 100 | sed 's/ $//'
  echo
  cat <<'NOTES'
## How each desktop is started

Every desktop runs in a fresh home of its own (HOME and the XDG folders in the check's folder),
with nothing of the caller's environment but what it names: the system's stock settings folders
(/etc/xdg, /usr/share), PATH /usr/bin:/bin, the C locale, and a fonts file that offers DejaVu
(fonts-dejavu-core) alone. Xvfb has its built-in fonts alone.

- No window manager: Xvfb alone.
- openbox: `openbox --sm-disable`, its stock rc.xml.
- IceWM: `icewm`, its stock preferences and theme.
- xfwm4: `xfwm4 --compositor=on` inside `dbus-run-session`: its keys come from the Xfce
  settings daemon, which the session bus starts, with the stock shortcuts.
- i3: `i3 -c` a copy of /etc/i3/config without its `exec` lines (the programs a session starts)
  and without its bar's `status_command` (i3status).
- fluxbox: `fluxbox` with copies of its stock init, keys and window menu in ~/.fluxbox, but for
  the style's wallpaper (`background: unset` in ~/.fluxbox/overlay; `none` still runs fbsetbg):
  setting that needs a program fluxbox does not bring, and fluxbox says so in an xmessage window
  across the middle of the screen.
- dwm: `dwm`, as Debian builds it (its stock config.h).
- bspwm: `bspwm` with the example bspwmrc Debian ships, without its line that starts sxhkd (the
  key daemon: bspwm's keys are the user's own choice there).
- xmonad: `xmonad` with no ~/.xmonad: its built-in configuration.
- spectrwm: `spectrwm`, a copy of its stock /etc/spectrwm.conf with its bar's font DejaVu Sans
  Mono (`bar_font`): its stock bar font is none the fonts file offers, and without one it ends.
- awesome: `awesome`, its stock rc.lua (its first layout floats windows).
- fvwm3: `fvwm3`, its stock default configuration (a panel with a pager along the right edge).
- mutter: `mutter --x11 --replace` inside `dbus-run-session`, with `GSETTINGS_BACKEND=memory`:
  its schemas' defaults, no dconf database.
- kwin: `kwin_x11 --replace` inside `dbus-run-session`, with `QT_QPA_PLATFORM=xcb`.
- mutter on Wayland: `mutter --wayland --headless --virtual-monitor 640x480` inside
  `dbus-run-session` with a private `XDG_RUNTIME_DIR` and `GSETTINGS_BACKEND=memory`; the calculator runs on its XWayland, with
  the `XAUTHORITY` file mutter writes there.
- evilwm: `evilwm -fn fixed`: its stock font is none of the X server's own, and without a font
  it ends.
- wm2, mwm: `wm2`, `mwm`, their built-in settings.

## Limits of the desktops, not of the calculator

- mutter on Wayland: the screen cannot be read back through X, so the checks read the window's
  own pixels and leave the pixels around it and at its corners unchecked. The compositor moves a
  window with its own pointer, which XTest input given to XWayland does not move: the drag is
  not checkable there.
- xfwm4 leaves the window as it is for Alt+F10 and Alt+F11, the keys its stock shortcuts list for
  maximise and full screen.
- dwm (1 px), xmonad (1 px) and bspwm (2 px) draw a border of their own round every window,
  the calculator's too, and frame nothing; the checks look beyond it. The border is the
  manager's policy: no hint a window can give takes it away.
- awesome's stock rules put a title bar on every normal window and dialog whatever its Motif
  hints ask, and fvwm3's stock style frames every window (a 5 px border and a title bar); the
  checks find the window at its place and size inside, and leave the frame be.
- xmonad's stock configuration has no EWMH: it takes no state or move requests, and names no
  supported atoms.
- fvwm3 binds no key to a drag anywhere on a window; it moves a window by its title bar.
- spectrwm tiles a window of one size unless its type is a utility or a toolbar, and then
  ignores the window's own requests to move or resize: the calculator asks once for its size,
  then draws its face at the top-left of the tile, at rest (its float key, Alt+t, floats it).
  The calculator stays a normal window: as a utility window mutter and kwin give it its clicks
  through a grab of their own, and fast clicks were lost.
- awesome "maximises" a window of one size by moving it to the work area's corner, then
  ignores the request to take the maximised state back and every move the window asks for:
  the calculator asks once and leaves it there, as awesome wants, until the user maximises it
  back (Super+m).
- fvwm3 takes its maximised state back when asked, but deletes the window's whole
  `_NET_WM_STATE` on the way and ignores the request to add the no-task-bar state again, so a
  task bar would show the calculator after a maximise there.
- dwm keeps no `_NET_WM_STATE` but the full-screen one and lists no other state it supports:
  after a full-screen request it empties the property. The calculator asks for its no-task-bar
  state back with the EWMH message, which dwm ignores; it never writes the property itself on a
  mapped window, which EWMH leaves to the manager. The checks want the state back only where the
  manager lists it among what it supports.
- xmonad floats the message box at its size less its own border; the box asks once for its
  size and has it. On this machine the drag by the title strip under xmonad, and now and then the
  first click after the box closes, come to nothing, the same with the program as it was before
  its window-manager contract: not yet looked into.
- weston and sway (their XWayland, not among the desktops above and not checked here: their
  screens could not be captured headless) draw an X window in a square surface that does not
  follow the window's shape, and show its alpha. The calculator takes a visual with alpha where
  the server offers one and leaves the pixels outside its outline transparent, beside the shape:
  the corners show the desktop there too. The X server tests check it with xcompmgr, the window
  unshaped as such a compositor shows it.
- ctwm keeps no no-task-bar or no-pager state (its `_NET_SUPPORTED` lists neither) and replaces a
  new window's `_NET_WM_STATE` as it maps it: the calculator asks for the states back once it is
  mapped, ctwm ignores the request, and a task bar shows the calculator there. ctwm "maximises" a
  window of one size by moving it to the screen's corner with no maximised state, which stands
  as a move, and keeps its full-screen state when asked to drop it.
- i3 puts a new floating window's frame where the window asks its own area to stand, static
  gravity or not: the calculator asks its place back once as it maps and has it; the message box
  is placed once, before it maps, and stays offset by i3's frame (2 px across, 18 down). bspwm
  centres every new dialog on the screen, fvwm3 puts the box a few pixels lower than asked, and
  awesome places dialogs by its own rules: the box stays where the manager puts it (the checks
  want it on the screen at its size there, not over the calculator).
- spectrwm's own report claims the size the calculator asks for while the server's shows the
  tile: the calculator asks once and leaves the tile be, with no fight, until it has its own size
  again.
- mwm reads a window's size hints as it maps it, as ICCCM allows, and answers both requests for
  a new scale's size with the old one: the calculator then withdraws its window and maps it
  again, once, and mwm gives it the new size at its place. mwm puts a new window's frame, not its
  own area, where the window asks (static gravity or not), so the message box stands offset by
  mwm's frame from the calculator's centre.
- evilwm puts a new dialog under the pointer whatever its position hints, lists maximising among
  the window's allowed actions whatever its size hints, and keeps no no-task-bar state: it drops
  the calculator's as it maps the window and ignores the request for it.
- wm2 frames every window (a tab at its left), so its frame shows at the calculator's cut
  corners. It focuses a window by a click that it keeps for itself, and gives the focus back to
  no window when the message box closes: the calculator takes the keyboard focus back, but wm2
  still counts it unfocused and takes the next click for the focus, so that click presses no key.
NOTES
  echo
  scripts/wayland-desktops.sh "$build"
} | tee docs/desktops.md
