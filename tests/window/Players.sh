# shellcheck shell=bash disable=SC2154
# What the window tests do as a player at a real game window, sourced by them. Each player has a folder of its own,
# $work/NAME, with the game's data, settings and pictures; a player given a desktop of its own has its number in
# $work/NAME/display, and otherwise uses the one in DISPLAY. The caller sets work, shots (where photographs go, or
# empty) and bin (the folder of the game); startServers sets cloudAddress and roomsAddress.
windowTools=$(dirname "${BASH_SOURCE[0]}")

# Starts the cloud and the room service, on ports of their own choosing, with their data in $work/server.
startServers() {
    local line
    mkdir -p "$work/server"
    coproc cloud { exec "$bin/cremio-server" --data "$work/server" --port 0; }
    read -r line <&"${cloud[0]}"
    cloudAddress=$(grep -o 'http://[0-9.:]*' <<<"$line")
    coproc rooms { exec "$bin/cremio-rooms" --port 0 --ticket-key "$work/server/RoomTicketKey.pub"; }
    read -r line <&"${rooms[0]}"
    roomsAddress=$(grep -o 'ws://[0-9.:]*' <<<"$line")
}

# Runs a command on the player's desktop.
on() {
    if [ -s "$work/$1/display" ]; then
        DISPLAY=:$(cat "$work/$1/display") "${@:2}"
    else
        "${@:2}"
    fi
}
# Starts the player's game, its window's top left LEFT pixels across its desktop.
start() {
    local name=$1 left=${2:-0}
    mkdir -p "$work/$name/config/cremio" "$work/$name/data" "$work/$name/pictures"
    printf '{"server": "%s", "roomServer": "%s", "serverTimeout": 30}\n' "$cloudAddress" "$roomsAddress" \
        >"$work/$name/config/cremio/Settings.json"
    local display=${DISPLAY:-}
    [ ! -s "$work/$name/display" ] || display=:$(cat "$work/$name/display")
    DISPLAY=$display SDL_VIDEO_WINDOW_POS=$left,0 SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/$name/data \
        XDG_CONFIG_HOME=$work/$name/config XDG_PICTURES_DIR=$work/$name/pictures BROWSER=true \
        "$bin/cremio" >"$work/$name/game.log" 2>&1 &
    echo $! >"$work/$name/pid"
}
# The game's log file, which holds what its console leaves out, each line after the time.
logOf() {
    echo "$work/$1/data/cremio/cremio.log"
}
window() {
    on "$1" xdotool search --sync --all --pid "$(cat "$work/$1/pid")" --name '^Cremio$' | head -1
}
# The state the game last said it entered.
state() {
    grep -so "^[0-9:.]* Game state [A-Za-z]*$" "$(logOf "$1")" | tail -1 | awk '{print $4}' || true
}
# Waits up to SECONDS (two minutes unless told) for the game to say that it entered a state.
await() {
    for _ in $(seq $((${3:-120} * 10))); do
        grep -qsx "[0-9:.]* Game state $2" "$(logOf "$1")" && return 0
        sleep 0.1
    done
    echo "$1 never reached $2 (last in $(state "$1"))" >&2
    photograph "$1-stuck"
    return 1
}
# Waits up to a number of seconds for a line in a game's log file, given as a fixed string that it holds.
said() {
    for _ in $(seq $(($3 * 10))); do
        grep -qsF -- "$2" "$(logOf "$1")" && return 0
        sleep 0.1
    done
    return 1
}
# Gives the window the keyboard, as a desktop does when its window is clicked. There is no window manager to do it.
# Keys are then typed as on a keyboard: keys sent to a window by name arrive without the Control key held.
focus() {
    on "$1" timeout 10 xdotool windowfocus --sync "$2" || echo "The window $2 did not take the keyboard" >&2
}
# At a fraction of the window's width and height, from its top left.
click() {
    local id WIDTH HEIGHT
    id=$(window "$1")
    focus "$1" "$id"
    eval "$(on "$1" xdotool getwindowgeometry --shell "$id")"
    on "$1" xdotool mousemove --window "$id" "$(awk "BEGIN {print int($WIDTH * $2)}")" \
        "$(awk "BEGIN {print int($HEIGHT * $3)}")" click 1
    sleep 0.4
}
# Holds the button down from one spot to another over SECONDS, in the window's pixels.
dragPixels() {
    local id step steps=12
    id=$(window "$1")
    on "$1" xdotool mousemove --window "$id" "$2" "$3" mousedown 1
    # A moment for the game to feel the press before the finger moves, and the last spot before it is lifted.
    sleep 0.15
    for step in $(seq 1 $steps); do
        on "$1" xdotool mousemove --window "$id" $(($2 + ($4 - $2) * step / steps)) $(($3 + ($5 - $3) * step / steps))
        sleep "$(awk "BEGIN {print $6 / $steps}")"
    done
    sleep 0.15
    on "$1" xdotool mouseup 1
}
# The same at fractions, as `click` takes them, over six tenths of a second.
drag() {
    local WIDTH HEIGHT
    eval "$(on "$1" xdotool getwindowgeometry --shell "$(window "$1")")"
    dragPixels "$1" "$(awk "BEGIN {print int($WIDTH * $2)}")" "$(awk "BEGIN {print int($HEIGHT * $3)}")" \
        "$(awk "BEGIN {print int($WIDTH * $4)}")" "$(awk "BEGIN {print int($HEIGHT * $5)}")" 0.6
    sleep 0.5
}
# Picks a figure, slides past the decorating, and gives a name.
avatar() {
    await "$1" MpCreateAvatar
    sleep 4
    click "$1" 0.28 0.32 # a figure
    click "$1" 0.5 0.95  # Decorate
    sleep 4
    drag "$1" 0.5 0.78 0.5 0.42 # a party hat onto it
    sleep 1
    drag "$1" 0.19 0.92 0.9 0.92 # Slide when you're done
    sleep 4
    click "$1" 0.5 0.535 # the name's field
    on "$1" xdotool type --delay 120 "$2"
    sleep 1
    click "$1" 0.5 0.905 # Join the party
}
# Taps past what Tavia says and then on the spot, until the game is in the state.
press() {
    for _ in $(seq 20); do
        grep -qsx "[0-9:.]* Game state $4" "$(logOf "$1")" && return 0
        click "$1" 0.5 0.35
        sleep 1
        click "$1" "$2" "$3"
        sleep 2
    done
    await "$1" "$4"
}
# The player's window as a PNG, from its desktop's picture: from one dump FILE if given, else from the desktop now.
# The window's own dump has no picture of what it draws, so it is cut from the whole screen's.
cut() {
    local X Y WIDTH HEIGHT
    eval "$(on "$1" xdotool getwindowgeometry --shell "$(window "$1")")"
    if [ -n "${2:-}" ]; then
        python3 "$windowTools/XwdToPng.py" "$X" "$Y" "$WIDTH" "$HEIGHT" <"$2"
    else
        on "$1" xwd -silent -root | python3 "$windowTools/XwdToPng.py" "$X" "$Y" "$WIDTH" "$HEIGHT"
    fi
}
# The window of the player that begins the name, into SHOTS as NAME.png, from a dump FILE if given.
photograph() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    cut "${1%%-*}" "${2:-}" >"$shots/$1.png"
}
# The spots of the vote's screen that FindVoteSpots.py finds in the player's desktop dump FILE.
spotsIn() {
    local X Y WIDTH HEIGHT
    eval "$(on "$1" xdotool getwindowgeometry --shell "$(window "$1")")"
    python3 "$windowTools/FindVoteSpots.py" "$2" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
