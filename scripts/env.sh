# Shared settings for the project scripts: where things live, a quiet Wine.
# Sourced, not run.
export WINEARCH=win32
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/glomera/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers; and no winedbg, so that a program that
# crashes ends at once with an error status instead of waiting on a debugger.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
