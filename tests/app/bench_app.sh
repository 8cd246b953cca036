#!/usr/bin/env bash
# The figures that only the real app as a process can give: its start, its memory and its processor use. Prints
# lines of JSON, as zendalo-bench does. Needs a 1280x720 display.
set -euo pipefail
build=$1
. "$(dirname "$0")/real_app.sh"

print() { echo "{\"what\": \"$1\", \"value\": $2, \"unit\": \"$3\"}"; }
status() { awk -v field="$1:" '$1 == field { print $2 / 1024 }' "/proc/$app/status"; }
# The share of one core that the app used over that many seconds. With ZENDALO_PROFILE set to a folder, a profile of
# the same seconds goes there, named by the second argument, for perf report.
processor() {
    local ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
    if [ -n "${ZENDALO_PROFILE:-}" ]; then
        perf record -q -g -p "$app" -o "$ZENDALO_PROFILE/$2.data" -- sleep "$1" >/dev/null 2>&1
    else
        sleep "$1"
    fi
    after=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
    awk -v used=$((after - before)) -v ticks="$ticks" -v seconds="$1" 'BEGIN { printf "%.2f", 100 * used / ticks / seconds }'
}

# A first launch, and one that finds its data: the median of five of each.
for kind in first later; do
    for _ in 1 2 3 4 5; do
        [ "$kind" = first ] && rm -rf "$work/app"
        "$build/zendalo-bench" first-picture -- "$build/zendalo" --settings "$work/app.json" | sed -n 's/.*"value":\([0-9.e-]*\).*/\1/p'
    done | sort -n | sed -n 3p >"$work/start"
    print "process start to first picture, $kind launch" "$(cat "$work/start")" s
done

rm -rf "$work/app"
start_app
tap_until first_intro_view True
sleep 3
print "processor use on the intro's first page" "$(processor 10 intro)" "% of a core"
tap_to_home
sleep 5
print "processor use at home, with the tutorial's hand" "$(processor 10 tutorial)" "% of a core"
print "resident memory at home" "$(status VmRSS)" MiB
tap_until first_contents_loading_view True 458,414  # The tutorial's present.
tap_until weekday_question_start_1_0 True
sleep 3
print "resident memory in the first question" "$(status VmRSS)" MiB
print "resident memory at most, to the first question" "$(status VmHWM)" MiB
print "processor use in the first question, untouched" "$(processor 10 question)" "% of a core"
kill "$app"
wait "$app" || true
# Launched again, the app opens on home with the child's record, the cast idling.
start_app
sleep 10
print "processor use at home with a record" "$(processor 10 home)" "% of a core"
kill "$app"
