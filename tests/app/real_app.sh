# The real server and the real app as processes, for scripts that drive them with xdotool. Source it with the build
# folder as $build; it sets $work (removed at exit), starts the server and writes the app's settings to
# $work/app.json. start_app runs the app and sets $app; tap_until follows the app by what that stores, and never by
# the time that has passed. Needs a 1280x720 display.
work=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() { echo "$*" >&2; exit 1; }

key=0123456789012345678901234567890123456789
echo "{\"apiKey\": \"$key\", \"databaseToken\": \"db$key\", \"operatorToken\": \"op$key\", \"listen\": \"127.0.0.1:0\",
       \"serverFolder\": \"$work/server\"}" >"$work/server.json"
coproc server { exec "$build/zendalo-server" --settings "$work/server.json"; }
started+=("$!")
read -r -u "${server[0]}" _ _ _ port
host=http://127.0.0.1:$port
echo "{\"apiKey\": \"$key\", \"databaseToken\": \"db$key\", \"dataFolder\": \"$work/app\", \"contentInfoHost\": \"$host\",
       \"versionHost\": \"$host\", \"lessonReportHost\": \"$host\", \"traceHost\": \"$host\", \"databaseUrl\": \"$host/db\"}" >"$work/app.json"

unset SDL_VIDEODRIVER WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8

start_app() {
    "$build/zendalo" --settings "$work/app.json" 2>"$work/errors" &
    app=$!
    started+=("$app")
}

# Taps these places over and over until a preference matches the pattern.
tap_until() {
    local name=$1 pattern=$2 place; shift 2
    for _ in $(seq 200); do
        kill -0 "$app" || fail "the app ended: $(cat "$work/errors")"
        if sqlite3 -readonly "$work/app/preferences.db" "SELECT value FROM preferences WHERE key = '$name'" 2>/dev/null | grep -q "$pattern"; then
            if [ -n "${ZENDALO_SHOTS:-}" ]; then sleep 1.2; ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$ZENDALO_SHOTS/$name.png"; fi
            return
        fi
        for place in "$@"; do xdotool mousemove "${place%,*}" "${place#*,}" mousedown 1 sleep 0.1 mouseup 1 sleep 0.1; done
        sleep 0.3
    done
    fail "$name never became $pattern: $(cat "$work/errors")"
}

# From the first launch to home, as a parent would: the intro, the terms, the level.
tap_to_home() {
    tap_until first_intro_view True
    tap_until is_intro_agreement_agreed True 1195,635 990,595  # The next page; agree.
    tap_until user_data '"level":"B"' 640,285 640,590          # The level; confirm.
}
