#!/usr/bin/env bash
# A program folder whose path is longer than 300 characters works as any other: its pictures
# show and its paths are written and read back whole. The alarm sound is not checked: Wine in
# a container has no sound device that plays in real time.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
# Three names of 100 letters: every file call goes well beyond MAX_PATH (260).
long=$(printf 'x%.0s' {1..99})
W32_PROGRAM_FOLDER="1$long/2$long/3$long"
w32_setup "$1"
((${#W32_DIR} > 300)) || fail "the folder $W32_DIR is not longer than 300 characters"
w32_expect_folder_keeps_pictures
echo "ok: a folder of ${#W32_DIR} characters shows its pictures and keeps its paths"
