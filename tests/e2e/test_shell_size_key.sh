#!/usr/bin/env bash
# F3 gives the window its outer size of 400 x 200 pixels again and leaves it where it is.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_write_ini "Left= 100" "Top= 120" "Width= 600" "Height= 300"
e2e_start
e2e_expect_geometry "100 120 600 300"
e2e_focus
xdotool key F3
e2e_expect_geometry "100 120 400 200"
echo "ok: F3 sized the window to 400x200"
