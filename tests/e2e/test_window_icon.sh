#!/usr/bin/env bash
# The window carries the "ringer" icon in all four sizes, as desktops show it in task bars.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
icon=$(xprop -id "$WIN" _NET_WM_ICON 2>/dev/null || true)
for size in 16 24 32 48; do
  grep -qF "Icon ($size x $size)" <<<"$icon" || fail "the window icon has no $size x $size image"
done
echo "ok: window icon in 16, 24, 32 and 48 pixels"
