#!/usr/bin/env bash
# tools/check-includes on a tree of its own: each include below is planted alone, and the check must refuse exactly
# those that run against the layers and name the file that holds it.
set -u
source=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools"
cp "$source/tools/check-includes" "$tree/tools/"
for folder in engine/core services framework/core app net/skein presentation game devtools server rooms; do
    mkdir -p "$tree/$folder"
done

failures=0
# FILE INCLUDE yes|no: whether the check lets FILE include INCLUDE.
expect() {
    local file=$1 include=$2 allowed=$3 output status
    printf '#include %s\n' "$include" >"$tree/$file"
    output=$("$tree/tools/check-includes" 2>&1)
    status=$?
    rm "$tree/$file"
    if [ "$allowed" = yes ] && [ $status -ne 0 ]; then
        printf 'refused %s in %s:\n%s\n' "$include" "$file" "$output"
        failures=$((failures + 1))
    elif [ "$allowed" = no ] && { [ $status -eq 0 ] || ! grep -q "^$file:" <<<"$output"; }; then
        printf 'let %s through in %s (status %d):\n%s\n' "$include" "$file" $status "$output"
        failures=$((failures + 1))
    fi
}

# The five layers, from app up to devtools: down and sideways pass, up fails.
expect app/A.cpp '"engine/core/Object.h"' yes
expect app/A.cpp '"framework/core/X.h"' yes
expect app/A.cpp '"net/Svc.h"' no
expect app/A.cpp '"net/skein/SkeinPlayer.h"' no
expect app/A.cpp '<net/if.h>' yes
expect net/N.cpp '"app/Svc.h"' yes
expect net/skein/N.cpp '"presentation/Svc.h"' no
expect net/N.h '"game/Svc.h"' no
expect presentation/P.cpp '"net/skein/SkeinPlayer.h"' yes
expect presentation/P.cpp '"game/flow/GameStates.h"' no
expect game/G.cpp '"presentation/Svc.h"' yes
expect game/G.cpp '"devtools/DevTools.h"' no
expect game/Main.cpp '"devtools/DevTools.h"' yes
expect devtools/D.cpp '"game/Svc.h"' yes
# Beneath the game, and beside it.
expect engine/core/E.cpp '"framework/core/X.h"' no
expect engine/core/E.cpp '"rooms/RoomService.h"' no
expect services/S.cpp '"rooms/RoomService.h"' no
expect framework/core/F.cpp '"app/Svc.h"' no
expect game/G.cpp '"rooms/RoomService.h"' no
expect net/N.cpp '"server/Store.h"' no
expect app/A.cpp '"tests/support/EngineTest.h"' no
expect rooms/R.cpp '"server/Store.h"' yes
expect rooms/R.cpp '"game/Svc.h"' no
expect rooms/R.cpp '"tests/support/RoomServers.h"' no
expect server/C.cpp '"rooms/RoomService.h"' no

[ $failures -eq 0 ] || { echo "$failures of the cases went wrong"; exit 1; }
echo "every case as expected"
