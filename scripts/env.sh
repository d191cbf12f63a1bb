# What the project scripts share: one job count, a quiet Wine, building a
# preset, private X displays, and a Python with PIL. Sourced, not run.

# Parallel jobs of builds and test runs: every core, or GLOMERA_JOBS.
jobs=${GLOMERA_JOBS:-$(nproc 2>/dev/null || echo 2)}

export WINEARCH=win32
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/glomera/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers; and no winedbg, so that a program that
# crashes ends at once with an error status instead of waiting on a debugger.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"

# prepare_wine_prefix: creates the 32-bit prefix $WINEPREFIX once, without
# the Mono and Gecko installers; a prefix that is there is left as it is.
prepare_wine_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="" wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
  [ -f "$WINEPREFIX/system.reg" ]
}

# The Direct3D settings of scripts/wine-direct3d.conf that $WINEPREFIX lacks,
# one NAME=VALUE a line. The registry file is read, not Wine asked, so that
# a prefix that has them costs nothing.
missing_wine_direct3d_settings() {
  local name value want
  while IFS='=' read -r name value; do
    [[ "$name" =~ ^[A-Za-z_]+$ ]] || continue
    if [[ "$value" =~ ^[0-9]+$ ]]; then want=$(printf '"%s"=dword:%08x' "$name" "$value")
    else want=$(printf '"%s"="%s"' "$name" "$value"); fi
    awk -v want="$want" '
      /^\[/ { inside = ($1 == "[Software\\\\Wine\\\\Direct3D]") }
      inside && $0 == want { found = 1 }
      END { exit !found }' "$WINEPREFIX/user.reg" 2>/dev/null || echo "$name=$value"
  done <"$(dirname "${BASH_SOURCE[0]}")/wine-direct3d.conf"
}

# write_wine_direct3d_settings NAME=VALUE...: writes them into $WINEPREFIX
# under HKCU\Software\Wine\Direct3D, a whole number as a DWORD.
write_wine_direct3d_settings() {
  local setting name value type
  for setting in "$@"; do
    name=${setting%%=*} value=${setting#*=}
    if [[ "$value" =~ ^[0-9]+$ ]]; then type=REG_DWORD; else type=REG_SZ; fi
    DISPLAY="" wine reg add 'HKCU\Software\Wine\Direct3D' /v "$name" /t "$type" /d "$value" /f >/dev/null 2>&1 || return 1
  done
  # As after wineboot: a wineserver started here, without a display, would
  # serve the next windowed program a desktop that has none.
  wineserver -w || true
}

# prepare_wine_prefix_with_settings: a prefix of the tests' own, with the
# project's Direct3D settings.
prepare_wine_prefix_with_settings() {
  prepare_wine_prefix || return 1
  local missing
  mapfile -t missing < <(missing_wine_direct3d_settings)
  [ ${#missing[@]} -eq 0 ] || write_wine_direct3d_settings "${missing[@]}"
}

# build_preset PRESET [TARGET...]: configures PRESET quietly and builds it
# (only the TARGETs when given) with $jobs jobs.
build_preset() {
  local preset=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$jobs" "${targets[@]}"
}

# start_private_display [WxHxD]: starts an Xvfb server of this shell's own
# (1920x1080x24 by default) and points DISPLAY at it. The server picks a
# free display number itself, so that any number of them can start at once.
start_private_display() {
  local screen=${1:-1920x1080x24} number_file number="" tries
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" 2>/dev/null &
  private_display_pid=$!
  for ((tries = 0; tries < 600; ++tries)); do
    IFS= read -r number <"$number_file" && break
    kill -0 "$private_display_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "no Xvfb server started" >&2
    stop_private_display
    return 1
  fi
  export DISPLAY=":$number"
}

# stop_private_display: ends the server start_private_display started.
stop_private_display() {
  [ -n "${private_display_pid:-}" ] || return 0
  kill "$private_display_pid" 2>/dev/null
  wait "$private_display_pid" 2>/dev/null
  private_display_pid=""
}

# run_with_private_display COMMAND...: COMMAND on a private display, ended
# after it; returns COMMAND's status.
run_with_private_display() {
  start_private_display || return 1
  local status=0
  "$@" || status=$?
  stop_private_display
  return "$status"
}

# rerun_on_private_display "$0" "$@": without a display, runs the calling
# script again on a private one and exits with its status; with one, does
# nothing. For scripts that start many Windows programs on one display.
rerun_on_private_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  run_with_private_display "$@"
  exit $?
}

# python_with_pil: prints the first python3 that imports PIL. Debian's
# python3-pil serves the system interpreter, which may not be the first
# python3 on PATH.
python_with_pil() {
  local candidate
  for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import PIL" 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
