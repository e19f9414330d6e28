# shellcheck shell=bash
# Wine for the Windows tests: a prefix of the build's own and its server, kept running for the
# whole test run. Sourced by scripts/test.
#
# vantrel_wine_start <prefix>   makes the prefix on first use, starts its server
# vantrel_wine_stop             ends that server and every program still running in the prefix

vantrel_wine_env() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko: nothing here needs them, and without this the first start asks for them.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

vantrel_wine_start() {
  vantrel_wine_env "$1"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
  fi
  # A persistent server, and one program run to its end with its input and output away from
  # the caller: otherwise the helpers Wine starts on first use inherit CTest's pipes and keep
  # them open, and CTest waits for them for ever.
  # A server left from an earlier run holds the display of that run, and "wineserver -p"
  # fails while one is running: end it first.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

vantrel_wine_stop() {
  [[ -n ${WINEPREFIX:-} ]] && wineserver -k 2>/dev/null || true
}
