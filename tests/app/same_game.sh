#!/bin/bash
# Plays one lesson at one level several times at once, each play with the allocator handing out memory in another
# pattern, and fails unless every play takes the same shots to the pixel. Usage: same_game.sh BUILD LESSON LEVEL [PLAYS]
# A player or a game that goes by where things lie in memory, or by which thread came first, makes them differ.
set -euo pipefail
build=$1 lesson=$2 level=$3 plays=${4:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The usual heap, one without a thread cache, one with a tiny cache and no fast bins, one that scribbles on what is
# let go.
patterns=("" "glibc.malloc.tcache_count=0" "glibc.malloc.tcache_count=1:glibc.malloc.mxfast=0"
    "glibc.malloc.perturb=165")
pids=()
for ((i = 0; i < plays; ++i)); do
    GLIBC_TUNABLES=${patterns[i % ${#patterns[@]}]} \
        "$build/zendalo-playtest" --lesson "$lesson" --level "$level" --shots "$work/$i" >"$work/$i.log" 2>&1 &
    pids+=("$!")
done
for ((i = 0; i < plays; ++i)); do
    wait "${pids[i]}" || { cat "$work/$i.log" >&2; echo "play $i failed" >&2; exit 1; }
done

first=$(cd "$work/0" && ls)
[ -n "$first" ] || { echo "the play took no shots" >&2; exit 1; }
status=0
for ((i = 1; i < plays; ++i)); do
    if [ "$(cd "$work/$i" && ls)" != "$first" ]; then
        echo "play $i (${patterns[i % ${#patterns[@]}]:-usual heap}) took other shots than play 0" >&2
        status=1
        continue
    fi
    for shot in $first; do
        cmp -s "$work/0/$shot" "$work/$i/$shot" ||
            { echo "$shot differs in play $i (${patterns[i % ${#patterns[@]}]:-usual heap})" >&2; status=1; }
    done
done
exit $status
