#!/usr/bin/env bash
# Runs a command with an X display: the current one when it answers, else a private Xvfb for the run.
set -u
if [[ -n ${DISPLAY:-} ]] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  exec "$@"
fi
# The server picks a free display number itself (taking its lock file atomically) and writes it
# out: two runs starting at once never share one server, so neither loses its display when the
# other ends. -noreset: by default the server resets whenever its last client leaves, and a
# test connecting during that reset finds no display.
numfile=$(mktemp -t with-display.XXXXXX)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -f "$numfile"' EXIT
for _ in $(seq 1 200); do [[ $(tail -c 1 "$numfile" 2>/dev/null) == "" && -s $numfile ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$numfile")"
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
"$@"
