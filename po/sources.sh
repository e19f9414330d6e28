# shellcheck shell=bash
# What po/vantrel.pot is made from, and how; sourced by po/update and the catalog tests, so
# that both read the same texts. Run from the top of the source tree.

# Every text the user reads in the program is marked T_("English") or T_("context",
# "English") (platform/catalog.h); nothing else is extracted.
VANTREL_PO_KEYWORDS=(--keyword --keyword=T_:1,1t --keyword=T_:1c,2,2t)

# The folders of the platform-free core: the unmarked-text test reads every literal in them.
VANTREL_PO_CORE_FOLDERS=(app timer display images settings model)

# The sources whose marked texts go into the catalog: the core and the platform layers.
vantrel_po_cxx_sources() {
  find "${VANTREL_PO_CORE_FOLDERS[@]}" platform -name '*.cpp' -o -name '*.h' | LC_ALL=C sort
}

# The desktop entry (every Name, GenericName, Comment and Keywords, those of its actions
# included) and the AppStream metainfo (by gettext's own rules for metainfo).
VANTREL_PO_DESKTOP=resources/desktop/vantrel.desktop
VANTREL_PO_METAINFO=resources/desktop/io.github.vantrel.Vantrel.metainfo.xml

# Writes the template to $1.
vantrel_make_pot() {
  local out=$1
  local -a common=(--from-code=UTF-8 --add-location=file --package-name=Vantrel
    --package-version=1.0 --msgid-bugs-address=https://github.com/vantrel/vantrel/issues)
  mapfile -t sources < <(vantrel_po_cxx_sources)
  xgettext "${common[@]}" -L C++ "${VANTREL_PO_KEYWORDS[@]}" -o "$out" "${sources[@]}"
  xgettext "${common[@]}" -j -L Desktop -o "$out" "$VANTREL_PO_DESKTOP"
  xgettext "${common[@]}" -j -o "$out" "$VANTREL_PO_METAINFO"
}
