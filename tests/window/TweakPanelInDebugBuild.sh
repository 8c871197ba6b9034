#!/usr/bin/env bash
# Starts a debug build of the game on a virtual screen, opens the tweak panel with F1 and, with the keyboard alone,
# shows the frame-rate figures, docks the panel to the right and closes it again; the figures must then be on the
# game's screen. Then it forces the dunk game's distraction and starts that mini-game from the panel, which the game
# must then play. SHOTS, if given, is a folder that receives the screens.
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

# Waits up to six minutes for the game's log file to say that it entered a state: a debug build draws a mini-game ahead behind
# its loading screen slowly, and the more so beside the other tests.
await() {
    for _ in $(seq 3600); do
        grep -qsx "[0-9:.]* Game state $1" "$work/data/cremio/cremio.log" && return 0
        sleep 0.1
    done
    echo "The game never reached $1. It said:" >&2
    cat "$work/game.log" "$work/data/cremio/cremio.log" >&2
    exit 1
}
await MainMenu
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
# Types into the search field, which lies elsewhere while the panel is docked.
search() {
    click "${2:-0.59}" "${3:-0.058}"
    key End
    for _ in $(seq 24); do xdotool key --window "$window" BackSpace; done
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
    cat "$work/game.log" "$work/data/cremio/cremio.log" >&2
    exit 1
fi

# Back in full screen, the buttons: the distraction that extra ingredients fly in, forced, and the dunk game started,
# which closes the panel. The game plays it with that distraction.
key F1
sleep 1
search "view mode" 0.81 0.042
key Down Left Left
sleep 1
search "spawnsabotage"
# One key at a time: the selection moves in the frame after a key.
key Down
key Return
shot Forced
search "mixingparis"
key Down
key Return
await SpPreGame
sleep 2
shot PreGame
# Continue, again every few seconds until the game goes on: a loaded machine's debug build may show the button late.
for _ in $(seq 72); do
    grep -qsx "[0-9:.]* Game state SpInGame" "$work/data/cremio/cremio.log" && break
    click 0.5 0.9
    sleep 4.4
done
await SpInGame
sleep 9
shot Distracted

if grep -q '^error' "$work/game.log"; then
    grep '^error' "$work/game.log" >&2
    exit 1
fi
kill "$server"
