#!/usr/bin/env bash
# Prints the ctest entries that a GoogleTest filter chooses, one a line. Standard input has "unit NAME" for each entry
# that runs unit cases, which GoogleTest narrows by itself and so are always kept, and "other NAME" for the rest, such
# as a party or a monkey, which the filter chooses by name. Before its first ':-' (or a leading '-') the filter lists
# the patterns to keep, separated by ':'; after it those to leave out. '*' is any text and '?' any character; a hyphen
# within a pattern belongs to the name.
# With --unit, prints instead the filter that the unit cases must be given: GoogleTest takes any hyphen for the start of
# the patterns to leave out, and no case's name has one, so the patterns with a hyphen, which name other entries, go.
set -euo pipefail

unit=
if [ "${1:-}" = --unit ]; then
    unit=1
    shift
fi
filter=${1:-*}
case $filter in
-*) keep='*' leave=${filter#-} ;;
*:-*) keep=${filter%%:-*} leave=${filter#*:-} ;;
*) keep=$filter leave= ;;
esac

# matches NAME PATTERNS: whether any of the ':'-separated patterns matches the whole name.
matches() {
    local pattern IFS=: -
    set -f
    for pattern in $2; do
        [ -n "$pattern" ] || continue
        # Only '*' and '?' are wild.
        pattern=${pattern//[/\\[}
        # shellcheck disable=SC2053
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

# unhyphenated PATTERNS: those of the ':'-separated patterns with no hyphen.
unhyphenated() {
    local pattern kept= IFS=:
    set -f
    for pattern in $1; do
        [[ -z $pattern || $pattern == *-* ]] || kept+=${kept:+:}$pattern
    done
    echo "$kept"
}

if [ -n "$unit" ]; then
    keep=$(unhyphenated "$keep") leave=$(unhyphenated "$leave")
    # No pattern left to keep: no case.
    [ -n "$keep" ] || { echo '-*' && exit; }
    echo "$keep${leave:+:-$leave}"
    exit
fi

while read -r kind name; do
    [ -n "$name" ] || continue
    if [ "$kind" = unit ] || { matches "$name" "$keep" && ! matches "$name" "$leave"; }; then echo "$name"; fi
done
