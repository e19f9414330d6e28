# shellcheck shell=bash
# Builds the Debian package of debian/ with dpkg-buildpackage. Sourced by scripts/package and
# the package test.
#
# dpkg-buildpackage builds in the source tree and writes its results next to it, so it works on
# a copy of the sources in <out>/source/: the results land in <out>, and neither the tree nor
# its parent folder gets anything of it.

# Copies the sources of <root> (what git tracks, and new files it does not ignore; everything but
# build folders when <root> is no git checkout) into <dest>, which must not exist.
vantrel_copy_sources() {
  local root=$1 dest=$2
  mkdir -p "$dest"
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z -co --exclude-standard |
      while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
      tar --null -T - -cf -) | tar -C "$dest" -xf -
  else
    tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$dest" -xf -
  fi
}

# Prints a digest of the files below <folder>: their paths and contents.
vantrel_tree_digest() {
  (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha1sum | sha1sum | cut -d' ' -f1)
}

# vantrel_build_deb <root> <out> [DEB_BUILD_OPTIONS...]: builds the binary package of <root>
# into <out>, with VANTREL_JOBS parallel jobs (default: one per processor); prints the path of
# the .deb. The build's output goes to <out>/dpkg-buildpackage.log. A package that <out> holds
# already, built from the same sources with the same options, is kept as it is: a second run of
# the tests does not build it again.
vantrel_build_deb() {
  local root=$1 out=$2
  shift 2
  local options=("parallel=${VANTREL_JOBS:-$(nproc)}" "$@")
  mkdir -p "$out"
  rm -rf "$out/source.new"
  vantrel_copy_sources "$root" "$out/source.new"
  local key debs
  key="$(vantrel_tree_digest "$out/source.new") ${options[*]:1}"
  debs=("$out"/vantrel_*.deb)
  if [[ -f ${debs[0]} && -d $out/source && $(cat "$out/built-from" 2>/dev/null) == "$key" ]]; then
    rm -rf "$out/source.new"
    echo "${debs[0]}"
    return 0
  fi
  rm -rf "$out/source" "$out/built-from"
  rm -f "$out"/vantrel_*.deb "$out"/vantrel-dbgsym_*.deb "$out"/vantrel_*.buildinfo \
    "$out"/vantrel_*.changes
  mv "$out/source.new" "$out/source"
  if ! (cd "$out/source" && DEB_BUILD_OPTIONS="${options[*]}" dpkg-buildpackage -us -uc -b) \
    >"$out/dpkg-buildpackage.log" 2>&1; then
    tail -n 40 "$out/dpkg-buildpackage.log" >&2
    echo "error: dpkg-buildpackage failed; its output is in $out/dpkg-buildpackage.log" >&2
    return 1
  fi
  debs=("$out"/vantrel_*.deb)
  [[ -f ${debs[0]} ]] || { echo "error: dpkg-buildpackage made no vantrel_*.deb" >&2; return 1; }
  echo "$key" >"$out/built-from"
  echo "${debs[0]}"
}
