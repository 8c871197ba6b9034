#!/usr/bin/env bash
# Starts the real game in a window on a virtual screen, and clicks through the menu and Tavia's words to the world map,
# as a new player would with a mouse; then takes the screen away.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
unset SDL_VIDEODRIVER

SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config "$game" >"$work/game.log" 2>&1 &
running=$!

# Waits up to a minute for the game's log file to say that it entered a state.
await() {
    for _ in $(seq 600); do
        grep -qsx "[0-9:.]* Game state $1" "$work/data/cremio/cremio.log" && return 0
        sleep 0.1
    done
    echo "The game never reached $1. It said:" >&2
    cat "$work/game.log" "$work/data/cremio/cremio.log" >&2
    return 1
}
# At a fraction of the window's width and height, from its top left.
click() {
    local window width height
    window=$(xdotool search --sync --name '^Cremio$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$(awk "BEGIN {print int($WIDTH * $1)}")" \
        "$(awk "BEGIN {print int($HEIGHT * $2)}")" click 1
}

await MainMenu
# On a busy machine the menu may still be coming in when it is first clicked, so Single player is clicked again for as
# long as the game has not gone on, which it ignores once the menu has closed.
for _ in $(seq 40); do
    grep -qsx "[0-9:.]* Game state SpWorldMap" "$work/data/cremio/cremio.log" && break
    sleep 1
    click 0.5 0.8 # Single player
    sleep 1
    click 0.5 0.5 # on through what Tavia says
done
await SpWorldMap

# Losing its display ends the game, rather than leaving it running without one. On a busy machine its last frames and
# its shutdown can take a while, so it has three minutes.
kill "$server"
for _ in $(seq 1800); do
    kill -0 "$running" 2>/dev/null || exit 0
    sleep 0.1
done
echo "The game went on after its display had gone. It said:" >&2
cat "$work/game.log" "$work/data/cremio/cremio.log" >&2
exit 1
