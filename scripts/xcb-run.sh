#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, on the first free display) with a window manager
# (openbox), on Qt's xcb platform: the window system then places, sizes and activates the windows as
# a desktop does, which the offscreen platform does not. Each run has its own server, so that runs
# side by side cannot take each other's focus. ALVANE_XCB_SCREEN sets the screen (1600x1000x24).
#   scripts/xcb-run.sh build/tests/AlvaneE2ETests --gtest_filter=CalcPaneLayout.*
set -uo pipefail
if [[ $# -eq 0 ]]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "xcb-run: $tool is missing (packages xvfb, openbox; scripts/setup.sh installs them)" >&2
    exit 2
  fi
done
work=$(mktemp -d)
xvfb=""
wm=""
finish() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
# The server writes its display number once it takes connections, and the window manager runs its
# start-up command once it manages the screen: both are waited for, not guessed at.
# Each pipe is held open both ways, so that a read can time out when nobody ever writes.
mkfifo "$work/display" "$work/ready"
exec 4<>"$work/display" 5<>"$work/ready"
Xvfb -displayfd 4 -screen 0 "${ALVANE_XCB_SCREEN:-1600x1000x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 60 -u 4 display || true
if [[ -z "${display:-}" ]]; then
  echo "xcb-run: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
HOME="$work" XDG_CONFIG_HOME="$work" openbox --startup "sh -c 'echo up >\"$work/ready\"'" \
  >"$work/openbox.log" 2>&1 &
wm=$!
if ! read -r -t 60 -u 5 _; then
  echo "xcb-run: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 2
fi
QT_QPA_PLATFORM=xcb "$@"
status=$?
exit "$status"
