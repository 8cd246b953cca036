#!/usr/bin/env bash
# Kills the app with SIGKILL at random moments of play, and checks what each kill left: it starts the app again from
# the data folder, expects every stored value and picture whole, and plays the chapter to its clear.
#   kill_soak.sh BUILD_FOLDER KILLS [SEED]
# Half of the kills come in the first half second, while the chapter is fetched and opened.
set -euo pipefail
build=$1 kills=$2
RANDOM=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
lessons=(story/17 game/3 story/1 game/15 story/11)

for kill in $(seq "$kills"); do
    lesson=${lessons[RANDOM % ${#lessons[@]}]}
    if ((RANDOM % 2)); then delay=$(printf '0.%03d' $((RANDOM % 500))); else delay=$((RANDOM % 4)).$(printf '%03d' $((RANDOM % 1000))); fi
    folder=$work/run-$kill
    "$build/zendalo-crash" --folder "$folder" --lesson "$lesson" --seed "$kill" play 2>"$work/play.log" &
    app=$!
    sleep "$delay"
    kill -KILL "$app" 2>/dev/null || { echo "the app ended before its kill: $(cat "$work/play.log")" >&2; exit 1; }
    wait "$app" 2>/dev/null || true
    if ! "$build/zendalo-crash" --folder "$folder" --lesson "$lesson" check; then
        kept=$(mktemp -d /tmp/zendalo-killed-XXXX)
        cp -r "$folder" "$kept/"
        echo "kill $kill of $kills: $lesson killed after ${delay}s left a fault; its data folder is in $kept" >&2
        exit 1
    fi
    rm -rf "$folder" "$work"/zendalo-*
done
echo "$kills kills, each start after them sound"
