# Shared Wine environment for the end-to-end tests and scripts/run.sh.
# Source it, then call:
#   wine_env_init ROOT           exports the variables, creates the prefix once
#   wine_env_start [--use-display]  takes the prefix lock, starts Xvfb (unless
#                                told to use $DISPLAY) and one persistent wineserver
#   wine_env_stop                shuts both down; safe to call twice, meant for a trap
#   wine_set_version VERSION     Windows version reported to the next programs
#                                (winxp, win2k, win98, win7, ...; "default" clears it)
#   wine_screenshot FILE         saves the whole screen as an image
#
# One prefix is shared by every run in a build tree, and a run changes its
# registry (the reported version) and owns its wineserver; so a run holds an
# exclusive lock on the prefix from start to stop, and a second run waits for it.

wine_env_init() {
  local root=$1
  export WINEPREFIX="${PIVRAL_WINEPREFIX:-$root/build/wine-prefix}"
  export WINEARCH=win32
  export WINEDEBUG=-all
  # Skips the prompts that offer to install Mono and Gecko on first use.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  WINE_ENV_LOG="$root/build/wine-env.log"
  mkdir -p "$(dirname "$WINEPREFIX")"
  for tool in wine wineserver wineboot Xvfb; do
    if ! command -v "$tool" >/dev/null; then
      echo "wine-env: '$tool' is not installed (run scripts/setup.sh)" >&2
      return 1
    fi
  done
}

# Waits for a condition command with a bounded number of 0.1 s polls.
wine_env_wait_for() {
  local polls=$1; shift
  local i
  for ((i = 0; i < polls; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

wine_env_start_xvfb() {
  # -displayfd picks a free display number and reports it once the server
  # accepts connections, so parallel runs on one machine never collide.
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" \
    >>"$WINE_ENV_LOG" 2>&1 &
  WINE_ENV_XVFB_PID=$!
  if ! wine_env_wait_for 100 test -s "$fdfile"; then
    echo "wine-env: Xvfb did not start within 10 s (see $WINE_ENV_LOG)" >&2
    rm -f "$fdfile"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

wine_env_reg() {
  wine reg "$@" >>"$WINE_ENV_LOG" 2>&1
}

# Creates the prefix once. A stamp written last marks a finished prefix, so a
# prefix left half-made by an interrupted run is made again.
wine_env_create_prefix() {
  local stamp="$WINEPREFIX/.pivral-prefix-ready"
  [ -f "$stamp" ] && return 0
  echo "wine-env: creating the Wine prefix $WINEPREFIX (once, about a minute)" >&2
  rm -rf "$WINEPREFIX"
  if ! timeout 300 wineboot --init >>"$WINE_ENV_LOG" 2>&1; then
    echo "wine-env: wineboot failed (see $WINE_ENV_LOG)" >&2
    return 1
  fi
  # The virtual desktop as default: windows then get the foreground and the
  # keyboard focus as on Windows, and a taskbar (Shell_TrayWnd) exists.
  wine_env_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
  wine_env_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f &&
  # A crashing program must not leave Wine's crash dialog waiting for a click.
  wine_env_reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f ||
  { echo "wine-env: could not write the prefix registry (see $WINE_ENV_LOG)" >&2; return 1; }
  wineserver -w
  touch "$stamp"
}

wine_env_start() {
  local use_display=0
  [ "${1:-}" = --use-display ] && use_display=1
  exec {WINE_ENV_LOCK_FD}>"$WINEPREFIX.lock"
  if ! flock -n "$WINE_ENV_LOCK_FD"; then
    echo "wine-env: another run uses $WINEPREFIX; waiting up to 15 min" >&2
    if ! flock -w 900 "$WINE_ENV_LOCK_FD"; then
      echo "wine-env: the prefix stayed locked; giving up" >&2
      return 1
    fi
  fi
  if [ $use_display = 0 ] || [ -z "${DISPLAY:-}" ]; then
    wine_env_start_xvfb || return 1
  fi
  wine_env_create_prefix || return 1
  # A persistent wineserver keeps the registry and system settings (such as the
  # foreground lock timeout) alive between the programs of one run.
  wineserver -p || { echo "wine-env: wineserver did not start" >&2; return 1; }
  wine_set_version default
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1
    timeout 20 wineserver -w >/dev/null 2>&1
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null
    WINE_ENV_XVFB_PID=
  fi
  if [ -n "${WINE_ENV_LOCK_FD:-}" ]; then
    exec {WINE_ENV_LOCK_FD}>&-
    WINE_ENV_LOCK_FD=
  fi
  return 0
}

wine_set_version() {
  local version=$1
  if [ "$version" = default ]; then
    wine_env_reg delete 'HKCU\Software\Wine' /v Version /f || true
  else
    wine_env_reg add 'HKCU\Software\Wine' /v Version /d "$version" /f
  fi
}

wine_screenshot() {
  local out=$1
  # The format is named: the file may be written under a temporary name.
  xwd -root -silent | convert xwd:- "png:$out"
}
