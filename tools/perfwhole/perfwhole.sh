#!/bin/sh
# Whole-program cost table: starts an X server (1920x1080), then the program on a generated
# application folder for each participant count, and prints CPU seconds per second of the
# program and of the X server and the program's resident memory in each situation.
# usage: perfwhole.sh BUILD_DIR [DISPLAY_NUMBER] [COUNTS...]
#   PERFWHOLE_SHOTS=DIR  also saves the ready scene and the stopped round per count
#   PERFWHOLE_LOG=FILE   keeps the tool's messages, among them how many pixels of the
#                        screen differ from a whole repaint while rolling and when stopped
# CPU seconds per second count each process's own time, so they hold on a loaded machine;
# a starved program may show fewer frames, though, and so cost less than on an idle one.
# Two pictures: sortivo_perfwhole --compare A.png B.png
set -eu
build=${1:?build folder}
shift
display=${1:-77}
[ $# -gt 0 ] && shift
counts=${*:-100 1000 1000000}
tool="$build/tools/perfwhole/sortivo_perfwhole"

Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null' EXIT INT TERM
sleep 2
printf '%-10s %-26s %9s %9s %8s\n' participants situation "prog s/s" "X s/s" "RSS MB"
first=--idle
for n in $counts; do
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$tool" --participants "$n" --xpid "$xpid" $first ${PERFWHOLE_SHOTS:+--shots "$PERFWHOLE_SHOTS/$n"} 2>>"${PERFWHOLE_LOG:-/dev/null}"
    first=
done
