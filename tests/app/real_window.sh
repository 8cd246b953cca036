#!/usr/bin/env bash
# The real app and the real server as processes, played by xdotool alone from the first launch into the first
# question. Needs a 1280x720 display. It follows the app by what that stores, and never by the time that has passed.
set -euo pipefail
build=$1
work=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() { echo "$*" >&2; exit 1; }

# Runs the app with one thing wrong, and expects a failure with a message that names it.
refuses() {
    local clue=$1 message; shift
    if message=$(timeout 60 "$@" 2>&1); then fail "it started despite a bad $clue"; fi
    [[ $message == *"zendalo: "*"$clue"* ]] || fail "no word of the $clue in: $message"
}

key=0123456789012345678901234567890123456789
echo "{\"apiKey\": \"$key\", \"databaseToken\": \"db$key\", \"operatorToken\": \"op$key\", \"listen\": \"127.0.0.1:0\",
       \"serverFolder\": \"$work/server\"}" >"$work/server.json"
coproc server { exec "$build/zendalo-server" --settings "$work/server.json"; }
started+=("$!")
read -r -u "${server[0]}" _ _ _ port
host=http://127.0.0.1:$port
echo "{\"apiKey\": \"$key\", \"databaseToken\": \"db$key\", \"dataFolder\": \"$work/app\", \"contentInfoHost\": \"$host\",
       \"versionHost\": \"$host\", \"lessonReportHost\": \"$host\", \"traceHost\": \"$host\", \"databaseUrl\": \"$host/db\"}" >"$work/app.json"

echo '{"platform": 3}' >"$work/bad.json"
echo '{"dataFolder": "/proc/no-such-folder"}' >"$work/unwritable.json"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
refuses platform "$build/zendalo" --settings "$work/bad.json"
refuses no-such-folder "$build/zendalo" --settings "$work/unwritable.json"
refuses display env -u DISPLAY "$build/zendalo" --settings "$work/app.json"

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" "$build/zendalo" --settings "$work/app.json" 2>"$work/errors" &
app=$!
started+=("$app")

# Taps these places over and over until a preference matches the pattern.
tap_until() {
    local name=$1 pattern=$2 place; shift 2
    for _ in $(seq 200); do
        kill -0 "$app" || fail "the app ended: $(cat "$work/errors")"
        if sqlite3 -readonly "$work/app/preferences.db" "SELECT value FROM preferences WHERE key = '$name'" 2>/dev/null | grep -q "$pattern"; then
            if [ -n "${ZENDALO_SHOTS:-}" ]; then sleep 1.2; import -window root "$ZENDALO_SHOTS/$name.png"; fi
            return
        fi
        for place in "$@"; do xdotool mousemove "${place%,*}" "${place#*,}" mousedown 1 sleep 0.1 mouseup 1 sleep 0.1; done
        sleep 0.3
    done
    fail "$name never became $pattern: $(cat "$work/errors")"
}

tap_until first_intro_view True
[ -n "$(tr -d '\0' <"$work/sound.raw" | head -c 1 | od -An)" ] || fail "the splash video was silent"
tap_until is_intro_agreement_agreed True 1195,635 990,595  # The next page; agree.
tap_until user_data '"level":"B"' 640,285 640,590          # The level; confirm.
tap_until first_contents_loading_view True 458,414         # The tutorial's present.
tap_until weekday_question_start_1_0 True

if grep '^error' "$work/errors"; then fail "the app caught an error"; fi
kill "$app"
wait "$app" || fail "the app did not close cleanly"
