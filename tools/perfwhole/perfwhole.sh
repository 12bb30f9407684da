#!/bin/sh
# Whole-program cost table: starts an X server (1920x1080), then the program on a generated
# application folder for each participant count, and prints CPU seconds per second of the
# program and of the X server, the program's resident memory and, while rolling, the roll
# ticks more than 5 ms late (late/all) in each situation. The first count also measures the
# ready scene, the scene shown and nothing animating (decorations off); a last run rolls
# 10 of 100 participants with photos.
# usage: perfwhole.sh BUILD_DIR [DISPLAY_NUMBER] [COUNTS...]
#   PERFWHOLE_SHOTS=DIR  also saves the ready scene, the stopped round and the credits per
#                        run, with the animations held at their first frame
#   PERFWHOLE_LOG=FILE   keeps the tool's messages, among them how many pixels of the
#                        screen differ from a whole repaint in each situation
#   PERFWHOLE_PHOTOS=0   leaves the photos run out
# CPU seconds per second count each process's own time, so they hold on a loaded machine;
# a starved program may show fewer frames, though, and so cost less than on an idle one.
# Late ticks mean something only on an otherwise idle machine.
# Two pictures: sortivo_perfwhole --compare A.png B.png [MARKED.png]
set -eu
build=${1:?build folder}
shift
display=${1:-77}
[ $# -gt 0 ] && shift
counts=${*:-100 1000 1000000}
tool="$build/tools/perfwhole/sortivo_perfwhole"

# A server that has just ended on this display may still hold it for a moment.
tries=0
while [ -e "/tmp/.X$display-lock" ] && [ $tries -lt 20 ]; do sleep 0.5; tries=$((tries + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null' EXIT INT TERM
tries=0
while [ ! -e "/tmp/.X11-unix/X$display" ] && [ $tries -lt 20 ]; do sleep 0.5; tries=$((tries + 1)); done
sleep 1
printf '%-10s %-26s %9s %9s %8s %11s\n' participants situation "prog s/s" "X s/s" "RSS MB" "late ticks"
first=--idle
for n in $counts; do
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$tool" --participants "$n" --xpid "$xpid" $first ${PERFWHOLE_SHOTS:+--shots "$PERFWHOLE_SHOTS/$n"} 2>>"${PERFWHOLE_LOG:-/dev/null}"
    first=
done
if [ "${PERFWHOLE_PHOTOS:-1}" != 0 ]; then
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$tool" --participants 100 --photos --xpid "$xpid" ${PERFWHOLE_SHOTS:+--shots "$PERFWHOLE_SHOTS/100-photos"} 2>>"${PERFWHOLE_LOG:-/dev/null}"
fi
