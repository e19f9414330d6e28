#!/usr/bin/env bash
# The two outlines of the text area, read off the screen over a plain picture. "Show Text Area
# Rectangle" frames the scaled text area in solid red, and choosing it again brings back
# exactly the pixels that were there. With "Allow Text Area Selection" on, a right-button drag
# shows one dotted outline that inverts every other pixel of its edges and nothing else; moving
# on erases it and shows the next; a release on a rectangle of at most 20 pixels drops the drag,
# leaves the screen as it was before the drag and opens no menu.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

# One colour whose inverse lies far from it and from the red of the frame.
convert -size 400x200 xc:'#3060A0' "BMP3:$E2E_DIR/main_images/plain.bmp" ||
  fail "convert could not make the picture"
# The stored text area keeps the digits in the bottom right corner, clear of the drag below.
images="$W32_DIR\\main_images"
stored_area="240,130,390,190"
printf '"%s\\plain.bmp",%s\r\n' "$images" "$stored_area" >"$E2E_DIR/support/cfnlist.txt"
e2e_write_ini "Left= 200" "Top= 150" "Width= 400" "Height= 200" "DisplayMode= 2" \
  "CFNIndex= 0" "CFN=$images\\plain.bmp" "AllowSelectTA= 1"

# client_dump <file>: the client area's pixels, one "x,y: (r,g,b) ..." line each.
client_dump() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)" || return 1
  import -window root -crop "${w}x${h}+$l+$t" -depth 8 txt:- 2>/dev/null >"$1"
}

# outline_diff <before> <after> <left> <top> <right> <bottom> <how>: compares two dumps. Only
# pixels on the outline of the rectangle (right and bottom excluded, as Windows draws it) may
# differ. <how> is "r,g,b": every outline pixel has that colour; or "dotted": each changed
# pixel is the inverse of what it was, and along each edge (corners aside) changed and
# unchanged pixels alternate. An empty rectangle lets no pixel change. Prints what is wrong
# and fails.
outline_diff() {
  awk -v l="$3" -v t="$4" -v r=$(($5 - 1)) -v b=$(($6 - 1)) -v how="$7" '
    function rgb(  s) { s = $2; gsub(/[()]/, "", s); return s }
    function inverse(s, c) { split(s, c, ","); return (255 - c[1]) "," (255 - c[2]) "," (255 - c[3]) }
    function on_edge(x, y) {
      return x >= l && x <= r && y >= t && y <= b && (x == l || x == r || y == t || y == b)
    }
    function bad(msg) { if (++errors <= 5) print msg }
    # "Changed" along an edge must flip from each pixel to the next.
    function dotted(x0, y0, dx, dy, n, i, x, y, now, last) {
      for (i = 1; i < n - 1; i++) {
        x = x0 + i * dx; y = y0 + i * dy
        now = (after[x, y] != before[x, y])
        if (i > 1 && now == last) { bad("no dot pattern at (" x ", " y ")"); return }
        last = now
      }
    }
    FNR == 1 { file++; next }
    {
      split($1, p, /[,:]/)
      if (file == 1) before[p[1], p[2]] = rgb(); else after[p[1], p[2]] = rgb()
    }
    END {
      for (k in after) {
        split(k, p, SUBSEP); x = p[1]; y = p[2]
        edge = on_edge(x, y)
        if (how != "dotted" && edge && after[k] != how)
          bad("outline pixel (" x ", " y ") is " after[k] ", not " how)
        else if (after[k] != before[k] && !edge)
          bad("pixel (" x ", " y ") off the outline went from " before[k] " to " after[k])
        else if (how == "dotted" && after[k] != before[k] && after[k] != inverse(before[k]))
          bad("pixel (" x ", " y ") went from " before[k] " to " after[k] ", not to its inverse")
      }
      if (how == "dotted") {
        dotted(l, t, 1, 0, r - l + 1); dotted(l, b, 1, 0, r - l + 1)
        dotted(l, t, 0, 1, b - t + 1); dotted(r, t, 0, 1, b - t + 1)
      }
      if (errors > 5) print errors - 5 " more"
      exit errors > 0
    }' "$1" "$2"
}

# outline_shows <left> <top> <right> <bottom> <how>: the screen now differs from the first
# reading by that outline alone.
outline_shows() {
  client_dump "$E2E_TMP/now.txt" && outline_diff "$E2E_TMP/before.txt" "$E2E_TMP/now.txt" "$@" >/dev/null
}
expect_outline() {
  local what=$1
  shift
  vantrel_poll 5 outline_shows "$@" ||
    fail "$what: $(outline_diff "$E2E_TMP/before.txt" "$E2E_TMP/now.txt" "$@" | paste -sd';')"
}
expect_as_before() {
  vantrel_poll 5 e2e_client_still || fail "$1: the client area did not settle"
  [[ $E2E_SETTLED == "$before" ]] || {
    client_dump "$E2E_TMP/now.txt"
    fail "$1: $(outline_diff "$E2E_TMP/before.txt" "$E2E_TMP/now.txt" 0 0 0 0 none |
      paste -sd';')"
  }
}

# px <stored value> <client width>: the stored value scaled to the client width, to the nearest
# pixel with a half to the even neighbour, as the program converts a text area.
px() {
  awk -v v="$1" -v w="$2" 'BEGIN {
    n = v * w; q = int(n / 400); rest = n - q * 400
    if (2 * rest > 400 || (2 * rest == 400 && q % 2 == 1)) q++
    print q }'
}

e2e_start
w32_expect_window_rect "200 150 400 200"
read -r left top width _ <<<"$(e2e_client_rect)"
E2E_SETTLED=""
vantrel_poll 5 e2e_client_still || fail "the client area did not settle after the start"
before=$E2E_SETTLED
client_dump "$E2E_TMP/before.txt"

# Display, "Show Text Area Rectangle": the seventh item of the submenu.
e2e_menu_keys Down Down Down Right Down Down Down Down Down Down Return
IFS=, read -r sl st sr sb <<<"$stored_area"
expect_outline "the red text area frame" "$(px "$sl" "$width")" "$(px "$st" "$width")" \
  "$(px "$sr" "$width")" "$(px "$sb" "$width")" 255,0,0
e2e_menu_keys Down Down Down Right Down Down Down Down Down Down Return
expect_as_before "after the frame was turned off"

# The drag, in client pixels: its outline spans the anchor and the pointer.
e2e_pointer_to $((left + 20)) $((top + 20))
xdotool mousedown 3
e2e_pointer_to $((left + 170)) $((top + 90))
expect_outline "the drag's outline" 20 20 170 90 dotted
e2e_pointer_to $((left + 30)) $((top + 30))
expect_outline "the drag's outline, moved" 20 20 30 30 dotted
xdotool mouseup 3
expect_as_before "after a drag of 10 x 10 pixels was released"
# The release would open the menu at once: a second is plenty to see one come.
! vantrel_poll 1 e2e_menu_window >/dev/null || fail "the release of the drag opened the menu"

e2e_close_by_wm
e2e_wait_exit 15
tr -d '\r' <"$E2E_DIR/support/cfnlist.txt" | grep -qxF "\"$images\\plain.bmp\",$stored_area" || {
  cat "$E2E_DIR/support/cfnlist.txt" >&2
  fail "the dropped drag changed the stored text area"
}
echo "ok: the red frame at the scaled text area and the dotted drag outline came and went"
