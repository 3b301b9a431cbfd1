#!/usr/bin/env bash
# The real program starts (its built-in model installs), keeps running, and a WM_CLOSE (what
# taskkill without /f sends) ends it through its normal shutdown with exit code 0.
set -euo pipefail
program=${E2E_BIN:?}/loopback/VelmoraSwitcher.exe

wine "$program" &
pid=$!
sleep 4
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "FAILED: the program ended on its own during start-up (exit code $status)" >&2
    exit 1
fi
wine taskkill /im VelmoraSwitcher.exe >/dev/null
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "FAILED: the program did not close on WM_CLOSE" >&2
    exit 1
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAILED: exit code $status after WM_CLOSE" >&2; exit 1; }
echo "ok: started, closed on WM_CLOSE with exit code 0"
