#!/usr/bin/env bash
# Starts the cloud, the room service and three real games, each on a virtual desktop of its own with its own mouse and
# its own data, and plays a whole game as three people would: the first hosts, the others type the code that the
# host's screen shares and join, all three make an avatar, and the host starts. The steps are played with no more than
# taps past what Tavia says, and their results without input carry on. The vote needs three players: once Tavia has had
# her word each window, at once, drags its medal onto the card of the next player round the table, where its screen
# shows them, and confirms. Gold for each makes a tie at the top, which Tavia settles over the results. Fails, saying
# where it stuck, unless every game logs all three ballots counted, the tie-break's dialogue and the post-session.
# Photographs the vote, the ballots laid and the tie-break into SHOTS if given.
#
#     ThreeWindowsThroughTheVote.sh BIN_FOLDER [SHOTS]
set -euo pipefail
bin=$1
shots=${2:-}
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
# shellcheck source=tests/window/Players.sh
source "$here/Players.sh"
players=(ann bob cat)
declare -A names=([ann]=Ann [bob]=Bob [cat]=Cat)
started=$SECONDS
# On a failure, the end of what each game said shows which of them stopped where.
finish() {
    local status=$? name
    [ "$BASHPID" = "$$" ] || return "$status"
    if [ "$status" -ne 0 ]; then
        for name in "${players[@]}"; do
            if [ -f "$work/$name/game.log" ]; then
                echo "--- The last of ${names[$name]}'s console:" >&2
                tail -n 15 "$work/$name/game.log" >&2
            fi
            if [ -f "$(logOf "$name")" ]; then
                echo "--- The last of ${names[$name]}'s log file, message traces left out:" >&2
                grep -E '^[0-9]{2}:[0-9]{2}:' "$(logOf "$name")" | grep -v ' debug: ' | tail -n 25 >&2
            fi
            [ -z "$shots" ] || cp "$(logOf "$name")" "$shots/$name.log" 2>/dev/null || true
        done
    fi
    # shellcheck disable=SC2046
    kill $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "$*" >&2
    exit 1
}

# A desktop for each player, with room for a window of 9:16 that fills nine tenths of its height.
desktop() {
    local name=$1
    mkdir -p "$work/$name"
    exec {fd}>"$work/$name/display"
    Xvfb -displayfd "$fd" -screen 0 560x1100x24 -nolisten tcp >"$work/$name/xvfb.log" 2>&1 &
    for _ in $(seq 100); do [ -s "$work/$name/display" ] && break; sleep 0.1; done
    [ -s "$work/$name/display" ] || fail "No virtual desktop for $name"
}
for name in "${players[@]}"; do desktop "$name"; done
unset SDL_VIDEODRIVER

startServers

# Ends the test where a game does not reach a state in time, or has ended.
awaitOrFail() {
    kill -0 "$(cat "$work/$1/pid")" 2>/dev/null || fail "${names[$1]}'s game ended before $2"
    await "$@" || exit 1
}

for name in "${players[@]}"; do start "$name"; done
for name in "${players[@]}"; do awaitOrFail "$name" MainMenu; done

press ann 0.5 0.91 Multiplayer # Multiplayer
press ann 0.5 0.62 MpHostGame  # Host a game, once connected
# The host's Share shows the code it shares; the code is read off the host's log, as a friend reads it off the screen.
code=
for try in $(seq 8); do
    click ann 0.5 0.35 # past Tavia's word on sharing
    click ann 0.5 0.52 # Share code
    if said ann "[MP] Shared room code" 10; then
        code=$(grep -so "\[MP\] Shared room code [A-Z0-9]*" "$(logOf ann)" | tail -1 | awk '{print $5}')
        break
    fi
    echo "Try $try: the host's Share did not take" >&2
done
[ -n "$code" ] || fail "The host never shared a code"
echo "The room is $code"

# Each friend types the code and joins.
for name in bob cat; do
    press "$name" 0.5 0.91 Multiplayer
    press "$name" 0.5 0.82 MpJoinGame # Join a game
    joined=
    for try in $(seq 8); do
        grep -qsx "[0-9:.]* Game state MpCreateAvatar" "$(logOf "$name")" && joined=yes && break
        click "$name" 0.5 0.35 # past Tavia
        click "$name" 0.5 0.46 # the code's field
        on "$name" xdotool key ctrl+a BackSpace
        on "$name" xdotool type --delay 150 "$code"
        sleep 1
        photograph "$name-code"
        click "$name" 0.5 0.67 # Join, which stays off until the field holds a whole code
        if said "$name" "[MP] Joining room $code" 15; then
            joined=yes
            break
        fi
        echo "Try $try: ${names[$name]}'s Join did nothing with $code typed" >&2
    done
    [ -n "$joined" ] || fail "${names[$name]} never joined"
    awaitOrFail "$name" MpCreateAvatar
done
click ann 0.5 0.94 # Let's bake!

for name in "${players[@]}"; do avatar "$name" "${names[$name]}"; done
for name in "${players[@]}"; do awaitOrFail "$name" MpLobby; done
echo "All three reached the lobby after $((SECONDS - started)) s"
sleep 3
photograph ann-lobby

# The host starts once everyone is ready.
for _ in $(seq 30); do
    [ "$(state ann)" != MpLobby ] && break
    click ann 0.5 0.94 # Start!
    sleep 3
done
[ "$(state ann)" != MpLobby ] || fail "The host's Start never took (the lobby still up)"
echo "The game began after $((SECONDS - started)) s"

# Through the challenge, each player taps past what Tavia says now and then, and otherwise lets each step run out.
tapper() {
    local name=$1
    while :; do
        case $(state "$name") in
        MpReveal | MpRevealSnapshot | MpVote | MpCountVotes | MpResults | MpPostSession | MainMenu) return ;;
        esac
        click "$name" 0.5 0.35
        sleep 3
    done
}
tappers=()
for name in "${players[@]}"; do
    tapper "$name" &
    tappers+=($!)
done
for name in "${players[@]}"; do awaitOrFail "$name" MpReveal 900; done
echo "All three reached the reveal after $((SECONDS - started)) s"
wait "${tappers[@]}" 2>/dev/null || true
for name in "${players[@]}"; do awaitOrFail "$name" MpVote 240; done
echo "All three reached the vote after $((SECONDS - started)) s"

# Each window at once, as three people at their own phones: Tavia's word is read, then the medal is found where the
# screen shows it and carried onto the next player's card over a second and a half, and the ballot confirmed.
# Cards show the others in the room's order, so each one's first card is the next player's, but the last player's is
# the first card, the host's.
vote() {
    local name=$1 card=$2 opened spots medal target
    said "$name" "Dialogue Voting" 10 || fail "Tavia said nothing over ${names[$name]}'s vote"
    opened=$SECONDS
    # The screen comes in over a moment: it is looked at again until it shows the medal and both cards.
    local before='' narrated=''
    for _ in $(seq 20); do
        on "$name" xwd -silent -root >"$work/$name/vote.xwd"
        spots=$(spotsIn "$name" "$work/$name/vote.xwd")
        grep -qx narrator <<<"$spots" && narrated=yes && cp "$work/$name/vote.xwd" "$work/$name/vote-opens.xwd"
        medal=$(sed -n 's/^medal //p' <<<"$spots" | head -1)
        target=$(sed -n 's/^card //p' <<<"$spots" | sed -n "${card}p")
        # Settled: the medal where it was a moment ago, beside both cards.
        [ -n "$medal" ] && [ "$medal" = "$before" ] && [ "$(grep -c '^card' <<<"$spots")" -eq 2 ] && break
        before=$medal
        sleep 0.2
    done
    [ -n "$narrated" ] || fail "Tavia's word over ${names[$name]}'s vote was logged but never drawn"
    [ -n "$medal" ] || fail "${names[$name]}'s vote showed no medal in its tray (found: ${spots:-nothing})"
    [ -n "$target" ] || fail "${names[$name]}'s vote showed no card $card (found: ${spots:-nothing})"
    # Tavia's line is read before the medal is picked up.
    while [ $((SECONDS - opened)) -lt 2 ]; do sleep 0.2; done
    # shellcheck disable=SC2086
    dragPixels "$name" $medal $target 1.1
    sleep 0.4
    on "$name" xwd -silent -root >"$work/$name/vote-laid.xwd"
    click "$name" 0.5 0.925 # That's my vote
    echo "${names[$name]} laid the medal at $target and confirmed $((SECONDS - opened)) s after Tavia began"
    said "$name" "Game state MpCountVotes" 10 || fail "${names[$name]}'s ballot was never sent"
}
# Tavia settles the tie over each window's results, and is seen doing so. She says her line for a few seconds only,
# so each window is watched from the start of the vote: the look is taken as soon as her line is logged, and pictures
# are turned into photographs only once the tie-break has been seen (each takes a second or more on a busy machine).
tieBreak() {
    local name=$1 first=''
    said "$name" "Dialogue TieBreaker" 90 || fail "Tavia never settled the tie on ${names[$name]}'s results"
    for _ in $(seq 20); do
        on "$name" xwd -silent -root >"$work/$name/tie.xwd"
        [ -n "$first" ] || { first=yes && cp "$work/$name/tie.xwd" "$work/$name/tie-first.xwd"; }
        # Read whole first: under pipefail, a scan cut short once it has said "narrator" would read as unseen.
        if grep -qx narrator <<<"$(spotsIn "$name" "$work/$name/tie.xwd")"; then
            photograph "$name-tie-break" "$work/$name/tie.xwd"
            return 0
        fi
        sleep 0.2
    done
    photograph "$name-tie-break-unseen" "$work/$name/tie-first.xwd"
    fail "Tavia's tie-break was logged but never drawn on ${names[$name]}'s results"
}
breakers=()
for name in "${players[@]}"; do
    tieBreak "$name" &
    breakers+=($!)
done
voters=()
vote ann 1 &
voters+=($!)
vote bob 2 &
voters+=($!)
vote cat 1 &
voters+=($!)
for voter in "${voters[@]}"; do wait "$voter" || fail "A vote failed"; done

for name in "${players[@]}"; do awaitOrFail "$name" MpResults 120; done
echo "All three reached the results after $((SECONDS - started)) s"
for breaker in "${breakers[@]}"; do wait "$breaker" || fail "A tie-break was not seen"; done
for name in "${players[@]}"; do
    photograph "$name-vote-narrator" "$work/$name/vote-opens.xwd"
    photograph "$name-vote-laid" "$work/$name/vote-laid.xwd"
done

# What every game counted: three ballots of one gold medal each, and a three-way tie at three points.
for name in "${players[@]}"; do
    ballots=$(grep -c "Dispatching event: .*MultiplayerVoteTracker+PlayerVotedEvent" \
        "$(logOf "$name")" || true)
    [ "$ballots" -eq 3 ] || fail "${names[$name]}'s game heard $ballots ballots, not 3"
    ranking=$(grep -so "\[MP\] Ranking: .*" "$(logOf "$name")" | tail -1)
    echo "${names[$name]}: $ranking"
    for who in Ann Bob Cat; do
        grep -q "$who 3" <<<"$ranking" || fail "${names[$name]}'s ranking does not give $who 3: $ranking"
    done
    grep -qF "(a tie at the top)" <<<"$ranking" || fail "${names[$name]}'s ranking has no tie: $ranking"
done
# The same ranking everywhere.
[ "$(for name in "${players[@]}"; do grep -so "\[MP\] Ranking: .*" "$(logOf "$name")" | tail -1; done | sort -u |
    wc -l)" -eq 1 ] || fail "The games ranked the tie differently"

for name in "${players[@]}"; do
    for _ in $(seq 10); do
        [ "$(state "$name")" = MpPostSession ] && break
        click "$name" 0.5 0.925 # Continue
        sleep 3
    done
    awaitOrFail "$name" MpPostSession 60
done
sleep 3
for name in "${players[@]}"; do photograph "$name-post-session"; done
echo "All three reached the post-session after $((SECONDS - started)) s"
