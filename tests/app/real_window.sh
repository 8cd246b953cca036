#!/usr/bin/env bash
# The real app and the real server as processes, played by xdotool alone from the first launch into the first
# question. Needs a 1280x720 display. It follows the app by what that stores, and never by the time that has passed.
set -euo pipefail
build=$1
. "$(dirname "$0")/real_app.sh"

# Runs the app with one thing wrong, and expects a failure with a message that names it.
refuses() {
    local clue=$1 message; shift
    if message=$(timeout 60 "$@" 2>&1); then fail "it started despite a bad $clue"; fi
    [[ $message == *"zendalo: "*"$clue"* ]] || fail "no word of the $clue in: $message"
}

echo '{"platform": 3}' >"$work/bad.json"
echo '{"dataFolder": "/proc/no-such-folder"}' >"$work/unwritable.json"
refuses platform "$build/zendalo" --settings "$work/bad.json"
refuses no-such-folder "$build/zendalo" --settings "$work/unwritable.json"
refuses display env -u DISPLAY "$build/zendalo" --settings "$work/app.json"

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" "$build/zendalo" --settings "$work/app.json" 2>"$work/errors" &
app=$!
started+=("$app")

tap_until first_intro_view True
[ -n "$(tr -d '\0' <"$work/sound.raw" | head -c 1 | od -An)" ] || fail "the splash video was silent"
tap_until is_intro_agreement_agreed True 1195,635 990,595  # The next page; agree.
tap_until user_data '"level":"B"' 640,285 640,590          # The level; confirm.
tap_until first_contents_loading_view True 458,414         # The tutorial's present.
tap_until weekday_question_start_1_0 True

if grep '^error' "$work/errors"; then fail "the app caught an error"; fi
kill "$app"
wait "$app" || fail "the app did not close cleanly"
