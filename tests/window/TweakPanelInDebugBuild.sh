#!/usr/bin/env bash
# Starts a debug build of the game on a virtual screen, opens the tweak panel with F1 and, with the keyboard alone,
# shows the frame-rate figures, docks the panel to the right and closes it again; the figures must then be on the
# game's screen. SHOTS, if given, is a folder that receives the screens.
set -euo pipefail
game=$1
shots=${2:-}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
unset SDL_VIDEODRIVER

SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config "$game" >"$work/game.log" 2>&1 &

for _ in $(seq 600); do
    grep -qx "Game state MainMenu" "$work/game.log" && break
    sleep 0.1
done
grep -qx "Game state MainMenu" "$work/game.log" || { cat "$work/game.log" >&2; exit 1; }
window=$(xdotool search --sync --name '^Cremio$' | head -1)
sleep 2

key() { xdotool key --window "$window" "$@" && sleep 0.6; }
# The top left of the window, where the frame-rate figures go, as a picture; and the whole screen into SHOTS.
corner() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$((X + 12))" -top "$((Y + 12))" -width 280 -height 130 | md5sum
}
shot() { [ -z "$shots" ] || xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$1.png"; }

# At a fraction of the window's width and height, from its top left.
click() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$(awk "BEGIN {print int($WIDTH * $1)}")" \
        "$(awk "BEGIN {print int($HEIGHT * $2)}")" click 1
    sleep 0.6
}
search() {
    click 0.59 0.058
    key End
    for _ in $(seq 16); do xdotool key --window "$window" BackSpace; done
    sleep 0.6
    xdotool type --window "$window" --delay 80 "$1"
    sleep 0.8
}

before=$(corner)
key F1
sleep 1
shot PanelOpen
# The switch of the frame-rate figures, then the way the panel docks: the keys move onto each and change it.
search "activated"
shot Searched
key Down Return
shot Switched
search "dpi"
shot Scaler
search "view mode"
shot Searched2
key Down Right Right
sleep 1
shot Docked
key F1
sleep 1
shot Closed
after=$(corner)

if [ "$before" = "$after" ]; then
    echo "The frame-rate figures never showed on the game's screen. It said:" >&2
    cat "$work/game.log" >&2
    exit 1
fi
if grep -q '^error' "$work/game.log"; then
    grep '^error' "$work/game.log" >&2
    exit 1
fi
kill "$server"
