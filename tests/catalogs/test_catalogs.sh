#!/usr/bin/env bash
# The message catalogs: po/vantrel.pot up to date with the marked texts, no unmarked shown text
# in the core, every po/<lang>.po complete without fuzzy entries (check_catalogs.py), and each
# accepted by msgfmt --check, whose statistics are printed.
#
#   test_catalogs.sh <source folder>
set -euo pipefail
root=${1:?usage: test_catalogs.sh <source folder>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in xgettext msgfmt python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-catalogs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$root"
# shellcheck source=../../po/sources.sh
source po/sources.sh
vantrel_make_pot "$tmp/fresh.pot" 2>"$tmp/xgettext.log" || { cat "$tmp/xgettext.log" >&2; exit 1; }
# Every literal of the core, marked or not; its empty texts only draw warnings.
mapfile -t core < <(find "${VANTREL_PO_CORE_FOLDERS[@]}" -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext -a -L C++ --from-code=UTF-8 --add-location=file -o "$tmp/all.pot" "${core[@]}" 2>/dev/null
status=0
python3 "$here/check_catalogs.py" "$root" "$tmp/fresh.pot" "$tmp/all.pot" || status=1
while read -r lang; do
  [[ -n $lang && -f po/$lang.po ]] || continue
  if ! stats=$(msgfmt --check --statistics -o /dev/null "po/$lang.po" 2>&1); then
    echo "FAIL: msgfmt --check rejects po/$lang.po: $stats"
    status=1
  elif [[ $stats == *fuzzy* || $stats == *untranslated* ]]; then
    echo "FAIL: po/$lang.po: $stats"
    status=1
  else
    echo "$lang: $stats"
  fi
done <po/LINGUAS
exit $status
