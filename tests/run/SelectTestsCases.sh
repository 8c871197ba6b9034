#!/usr/bin/env bash
# Which entries a filter chooses: the unit entries always, the others by name.
set -euo pipefail
select=$(dirname "$0")/SelectTests.sh
entries='unit engine-0
unit game-3
other party-2-classic
other party-kill-host-in-step
other monkey-1
other monkey-10
other window-to-the-world-map'
failed=0
check() {
    local got
    got=$(echo "$entries" | "$select" "$1" | xargs)
    if [ "$got" != "$2" ]; then
        echo "filter '$1': got '$got', expected '$2'"
        failed=1
    fi
}
check 'Scene*' 'engine-0 game-3'
check 'Scene*:Localizing.*' 'engine-0 game-3'
check 'party-2-classic' 'engine-0 game-3 party-2-classic'
check 'party-*' 'engine-0 game-3 party-2-classic party-kill-host-in-step'
check 'monkey-?' 'engine-0 game-3 monkey-1'
check 'Scene*:monkey-1*' 'engine-0 game-3 monkey-1 monkey-10'
check 'party-*:-*host*' 'engine-0 game-3 party-2-classic'
check '-party-*:monkey-*' 'engine-0 game-3 window-to-the-world-map'
check 'window[1]*' 'engine-0 game-3'
check '*' 'engine-0 game-3 party-2-classic party-kill-host-in-step monkey-1 monkey-10 window-to-the-world-map'
# What the unit cases are given: no pattern of another entry's name, whose hyphen GoogleTest would read as a start of
# the patterns to leave out.
unit() {
    local got
    got=$("$select" --unit "$1")
    if [ "$got" != "$2" ]; then
        echo "unit filter of '$1': got '$got', expected '$2'"
        failed=1
    fi
}
unit 'Scene*:Localizing.*' 'Scene*:Localizing.*'
unit 'fuzz-cases-cloud:Scene*' 'Scene*'
unit 'party-*' '-*'
unit 'Scene*:-*Slow*:party-*' 'Scene*:-*Slow*'
unit '-party-*' '*'
unit '*' '*'
exit $failed
