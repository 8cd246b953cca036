#!/usr/bin/env bash
# Kills the real app with SIGKILL at random moments of play and download, and checks what each kill left: every
# stored value and picture whole (`zendalo-crash stored`), and the next start of the real app at home without an
# error, with the temporaries of the writes that the kill cut short cleared away and the chapter playing on.
#   kill_real.sh BUILD_FOLDER KILLS [SEED]
# Half of the kills come while the chapter's files download and open, in a data folder at home that has none of
# them yet; the others after random taps and drags of the run that the last check started: in the questions, the
# pictures, the report or the parents' area. It starts its own Xvfb displays at 1280x720, and plays on several at
# once.
set -euo pipefail
build=$1 kills=$2 seed=${3:-1}
here=$(dirname "$0")
# Each display plays its share: the app mostly waits on its splash and its loading board, so five at once fit.
lanes=$((kills < 10 ? (kills + 1) / 2 : 5))
lessons=(story/17 game/3 story/1)

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
# A tap, or a hold of so many seconds.
tap() { xdotool mousemove "$1" "$2" mousedown 1 sleep "${3:-0.1}" mouseup 1; }

# One touch of a small child: most often at what this child aims for, otherwise at a control (Home, the dialogs'
# buttons, the chapter, the parents' button, a hold on one of the parents' gate's two shapes) or a tap or a drag
# anywhere; in the dress-up game, half the drags take clothes from the boxes onto the friend.
touch_randomly() {
    local x=$((RANDOM % 1280)) y=$((RANDOM % 720)) roll=$((RANDOM % 20)) to step dx dy
    local controls=(172,67 640,485 510,481 770,481 458,414 125,67 gate)
    if ((roll < share)); then
        to=${aims[RANDOM % ${#aims[@]}]}
    elif ((roll < share + 3)); then
        to=${controls[RANDOM % ${#controls[@]}]}
    elif ((roll % 2)); then
        if [[ $lesson == game/* ]] && ((RANDOM % 2)); then x=$((880 + RANDOM % 170)) y=$((200 + RANDOM % 270)); fi
        dx=$(((465 - x) / 6)) dy=$(((400 - y) / 6))
        ((RANDOM % 2)) || dx=$((RANDOM % 81 - 40)) dy=$((RANDOM % 41 - 20))
        local moves=(mousemove "$x" "$y" mousedown 1)
        for step in 1 2 3 4 5 6; do
            x=$((x + dx < 0 || x + dx > 1279 ? x : x + dx)) y=$((y + dy < 0 || y + dy > 719 ? y : y + dy))
            moves+=(sleep 0.04 mousemove "$x" "$y")
        done
        xdotool "${moves[@]}" mouseup 1
        return
    else
        to=$x,$y
    fi
    if [ "$to" = gate ]; then tap $((RANDOM % 2 ? 515 : 765)) 405 2.3; else tap "${to%,*}" "${to#*,}"; fi
}

# Picks the child of the next run in play, and what it aims for: one who plays, one who hurries on (the session's
# Skip and the drawing's snapshot in a story, the two cameras in the dress-up game), or one who heads for the
# parents' area (Home, the dialog's Yes, the parents' button, the gate).
pick_child() {
    local hurries=(1213,67 1213,67 1213,67 1040,510)
    [[ $lesson == story/* ]] || hurries=(125,590 125,298 125,478)
    case $((RANDOM % 3)) in
        0) aims=("${hurries[@]}") share=6 ;;
        1) aims=("${hurries[@]}") share=16 ;;
        2) aims=(172,67 770,481 125,67 gate) share=12 ;;
    esac
}

lane() {
    local lane=$1 count=$2 nth since=0 lesson="" aims=() share=0 what="its first start"
    RANDOM=$((seed * 10 + lane))
    . "$here/real_app.sh"
    # The analytics service is one that the app cannot reach, so that the events stay queued in its folder.
    sed -i "s|^{|{\"analyticsUrl\": \"$host/no-such-service\", |" "$work/app.json"
    # -noreset: a server that resets as its last client goes refuses the next for a moment.
    Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp -noreset >"$work/display" 2>"$work/display.log" &
    started+=("$!")
    until [ -s "$work/display" ]; do
        kill -0 "${started[-1]}" || fail "no display: $(cat "$work/display.log")"
        sleep 0.05
    done
    export DISPLAY=:$(cat "$work/display")

    # Keeps the data folder and the screen for a look, and says where.
    fail() {
        local kept
        kept=$(mktemp -d /tmp/zendalo-killed-XXXX)
        cp -r "$work/app" "$work/errors" "$kept/" 2>/dev/null || true
        ffmpeg -loglevel quiet -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$kept/screen.png" || true
        echo "$lesson, kill $nth of $count on display $DISPLAY, $what: $*; its data folder is in $kept" >&2
        exit 1
    }
    # Whether the app that runs has logged the event since it started.
    logged() {
        sqlite3 :memory: "SELECT count(*) FROM json_each(readfile('$work/app/analytics.json'), '\$.events')
            WHERE value ->> 'name' = '$1' AND value ->> 'timestamp_micros' >= $since" 2>/dev/null | grep -qvx 0
    }
    start() {
        since=$(date +%s%6N)
        start_app
    }
    # Waits for the app to end, and forgets it, so that the trap at exit cannot hit another process that has taken
    # its number since; returns its status.
    ended() {
        local status=0 pid kept=()
        wait "$app" || status=$?
        for pid in "${started[@]}"; do [ "$pid" = "$app" ] || kept+=("$pid"); done
        started=("${kept[@]}")
        return "$status"
    }
    # Closes the app as the system would, and expects it to end well.
    close() {
        kill "$app"
        local status=0
        ended || status=$?
        ((status == 0)) || fail "the app did not close cleanly (status $status): $(cat "$work/errors")"
    }
    # The folder of each lesson with a child at home who has not yet opened it, made once: stored, and opened by the
    # real app as far as home.
    fresh() {
        local base=$work/base/${lesson/\//-}
        rm -rf "$work/app"
        if [ ! -d "$base" ]; then
            "$build/zendalo-crash" --folder "$work/app" --lesson "$lesson" store
            start
            tap_until has_new_contents .
            close
            mkdir -p "$work/base"
            mv "$work/app" "$base"
        fi
        cp -r "$base" "$work/app"
    }
    # The next start: home without an error, and the chapter played on.
    restart() {
        start
        for _ in $(seq 200); do
            if ! kill -0 "$app" 2>/dev/null; then
                local status=0
                ended || status=$?
                fail "the app ended, with status $status: $(cat "$work/errors")"
            fi
            logged contents_on_network && break
            tap 458 414
            sleep 0.3
        done
        logged contents_on_network || fail "the chapter did not open again"
        if grep '^error' "$work/errors"; then fail "the app caught an error"; fi
        while read -r path; do
            [ ! -e "$path" ] || fail "the start kept a temporary of the kill: $path"
        done <"$work/cut-short"
    }

    # What each killed run came to, and what the checks found stored, for the summary.
    note() {
        sqlite3 :memory: "SELECT value ->> 'name' FROM json_each(readfile('$work/app/analytics.json'), '\$.events')
            WHERE value ->> 'timestamp_micros' >= $since" 2>/dev/null | sort -u >>"$work/reached" || true
        if compgen -G "$work/app/ScreenShots/*.png" >/dev/null; then echo pictures >>"$work/reached"; fi
        if sqlite3 -readonly "$work/app/preferences.db" \
            "SELECT json_array_length(value, '\$.list') FROM preferences WHERE key = 'sorvanti_report_data_list'" |
            grep -qvx 0; then echo reports >>"$work/reached"; fi
    }
    count() { grep -cx "$1" "$work/reached" || true; }

    touch "$work/cut-short" "$work/reached" "$work/cut-shorts"
    for nth in $(seq "$count"); do
        local milliseconds until
        if ((nth == 1 || (nth > 2 && RANDOM % 2))); then
            ((nth == 1)) || close
            lesson=${lessons[RANDOM % ${#lessons[@]}]}
            fresh
            start
            tap_until first_contents_loading_view True 458,414
            milliseconds=$((RANDOM % 6000))
            what="killed $(seconds "$milliseconds")s into the download"
            echo download >>"$work/reached"
            sleep "$(seconds "$milliseconds")"
        else
            milliseconds=$((RANDOM % 30000))
            pick_child
            what="killed $(seconds "$milliseconds")s into play"
            until=$(($(date +%s%3N) + milliseconds))
            while (($(date +%s%3N) < until)); do touch_randomly; sleep 0.2; done
        fi
        if ! kill -KILL "$app" 2>/dev/null; then
            local status=0
            ended || status=$?
            fail "the app ended before its kill, with status $status: $(cat "$work/errors")"
        fi
        ended 2>/dev/null || true
        "$build/zendalo-crash" --folder "$work/app" stored >"$work/cut-short" || fail "what it left is not whole"
        cat "$work/cut-short" >>"$work/cut-shorts"
        note
        restart
    done
    close
    echo "$count kills, $(count download) of them in the download; $(wc -l <"$work/cut-shorts") writes cut short," \
        "each cleared away by the next start; of the runs killed, $(count question_skip) had skipped a question," \
        "$(count question_incorrect) had answered wrongly, $(count content_first_clear) had cleared the chapter" \
        "and $(count parents_open) had opened the parents' area; $(count pictures) kills left pictures to check," \
        "$(count reports) reports"
}

pids=()
for lane in $(seq "$lanes"); do
    lane "$lane" $(((kills + lanes - lane) / lanes)) &
    pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || exit 1
echo "$kills kills of the real app, each start after them sound"
