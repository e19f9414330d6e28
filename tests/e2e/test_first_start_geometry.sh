#!/usr/bin/env bash
# Without a settings file the window shows at (300, 300) with an outer size of 400 x 200, the
# stored defaults, not the 200 x 200 client size it is created with.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
[[ ! -e $E2E_INI ]] || fail "the fresh folder already holds a settings file"

e2e_start
e2e_expect_geometry "300 300 400 200"
echo "ok: window $WIN at 300,300 with an outer size of 400x200"
