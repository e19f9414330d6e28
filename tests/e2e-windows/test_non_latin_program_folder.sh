#!/usr/bin/env bash
# A program folder named outside the ANSI code page ("Zeitmesser Ä 日本") works as any other:
# its pictures show and its paths are written in UTF-8 and read back. That Help hands the shell
# the page's plain path is checked by the layer's tests (Win32Shell): here the shell would start
# a browser. Nor is the alarm sound checked: Wine in a container has no sound device that plays
# in real time.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
W32_PROGRAM_FOLDER="Zeitmesser Ä 日本"
w32_setup "$1"
w32_expect_folder_keeps_pictures
echo "ok: the folder \"$W32_PROGRAM_FOLDER\" shows its pictures and keeps its paths"
