#!/usr/bin/env bash
# The game of a release build holds none of the developer tools: no panel, rows, widgets or frame-rate graph. The
# do-nothing panel that stands in for them must be there, or the search proves nothing.
set -euo pipefail
symbols=$(nm -C "$1")
grep -q 'StubTweakPanel' <<<"$symbols" || { echo "No symbol of the stand-in panel: the search is broken" >&2; exit 1; }
found=$(grep -E 'ReflectiveTweakPanel|TweakPanelDisplayController|TweakableUIBehaviour|TweakableField([^A]|$)|Framerate(Graph|Display|Counter)|FPSCounter|TweakPanelFunctions' <<<"$symbols" | head -5 || true)
if [ -n "$found" ]; then
    printf 'The release game links developer tools:\n%s\n' "$found" >&2
    exit 1
fi
