#!/usr/bin/env bash
# Starts the cloud, the room service and two real games side by side on one virtual desktop, each with its own data. The
# first hosts; the second joins by the code that the first shows, which its Share button puts on the desktop's
# clipboard and the second pastes, while the first is held still as a busy game would be; both make an avatar and reach the lobby. Then the second game is killed and started
# again, takes the offer to rejoin and is back in the lobby. Photographs each window there, into SHOTS if given, and
# the host's lobby in a window of 16:9 and one of 3:4.
#
#     TwoWindowsToTheLobby.sh BIN_FOLDER [SHOTS]
set -euo pipefail
bin=$1
shots=${2:-}
work=$(mktemp -d)
# On a failure, the end of what each game said shows which of them stopped where.
finish() {
    local status=$? log
    if [ "$status" -ne 0 ]; then
        for log in "$work"/host/game.log "$work"/host/data/cremio/cremio.log "$work"/guest/killed.log \
            "$work"/guest/killed-file.log "$work"/guest/game.log "$work"/guest/data/cremio/cremio.log; do
            [ -f "$log" ] || continue
            echo "--- The last of ${log#"$work"/}:" >&2
            tail -n 60 "$log" >&2
        done
    fi
    kill $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1400x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
unset SDL_VIDEODRIVER


# Each game has its own data, profile and pictures, as two people on one desktop would.
# shellcheck source=tests/window/Players.sh
source "$(dirname "$0")/Players.sh"
startServers

start host 0
start guest 700
await host MainMenu
await guest MainMenu

press host 0.5 0.91 Multiplayer # Multiplayer
press host 0.5 0.62 MpHostGame # Host a game, once connected
press guest 0.5 0.91 Multiplayer
press guest 0.5 0.82 MpJoinGame # Join a game
sleep 5 # the code

# The host's Share puts the code on the clipboard, and the guest pastes it and joins. Tavia may still be talking over a
# button, so each step is checked before the next and tried again: the host says what it shared, the desktop's
# clipboard must then hold just that, and the guest says which code it joins.
joined=
for try in $(seq 8); do
    grep -qsx "[0-9:.]* Game state MpCreateAvatar" "$(logOf guest)" && joined=yes && break
    shares=$(grep -sc "\[MP\] Shared room code" "$(logOf host)" || true)
    click host 0.5 0.35 # past Tavia's word on sharing
    click host 0.5 0.52 # Share code: onto the clipboard
    for _ in $(seq 100); do
        [ "$(grep -sc "\[MP\] Shared room code" "$(logOf host)" || true)" -gt "$shares" ] && break
        sleep 0.1
    done
    code=$(grep -so "\[MP\] Shared room code [A-Z0-9]*" "$(logOf host)" | tail -1 | awk '{print $5}' || true)
    if [ -z "$code" ] || [ "$(grep -sc "\[MP\] Shared room code" "$(logOf host)")" -le "$shares" ]; then
        echo "Try $try: the host's Share did not take" >&2
        continue
    fi
    held=$(timeout 20 xclip -o -selection clipboard 2>&1 || true)
    if [ "$held" != "$code" ]; then
        echo "Try $try: the host shared $code, but the clipboard holds \"$held\"" >&2
        continue
    fi
    click guest 0.5 0.35 # past Tavia
    click guest 0.5 0.46 # the code's field
    # A game answers for its clipboard only between frames, which on a busy desktop may be seconds apart: the host is
    # held still for two while the guest pastes.
    kill -STOP "$(cat "$work/host/pid")"
    (
        sleep 2
        kill -CONT "$(cat "$work/host/pid")"
    ) &
    xdotool key ctrl+v
    sleep 3
    photograph guest-code
    click guest 0.5 0.67 # Join, which stays off until the field holds a whole code
    if said guest "[MP] Joining room $code" 15; then
        joined=yes
        break
    fi
    echo "Try $try: the guest's Join did nothing with $code on the clipboard; it last said:" >&2
    tail -n 5 "$(logOf guest)" >&2
done
[ -n "$joined" ] || { echo "The guest never joined" >&2; exit 1; }
await guest MpCreateAvatar
click host 0.5 0.94 # Let's bake!

avatar host Ann
avatar guest Bob
for name in host guest; do
    await "$name" MpLobby
    sleep 3
    photograph "$name"
done
echo "Both reached the lobby"

# The guest's game dies. Started again, it offers to rejoin, and "Yes" leads back to the lobby.
kill -9 "$(cat "$work/guest/pid")"
mv "$work/guest/game.log" "$work/guest/killed.log"
mv "$(logOf guest)" "$work/guest/killed-file.log"
start guest 700
await guest MainMenu
sleep 3
photograph guest-offer
for _ in $(seq 20); do
    grep -qsx "[0-9:.]* Game state MpReconnect" "$(logOf guest)" && break
    click guest 0.5 0.55 # Yes
    sleep 2
done
await guest MpReconnect
await guest MpLobby
sleep 3
photograph guest-rejoined
echo "The guest rejoined the lobby"

# Wider windows show the same screen, as wide as 3:4, in the middle. The guest's is out of the way by then.
kill "$(cat "$work/guest/pid")"
for size in 1280x720 810x1080; do
    xdotool windowsize "$(window host)" "${size%x*}" "${size#*x}"
    sleep 3
    photograph "host-$size"
done
