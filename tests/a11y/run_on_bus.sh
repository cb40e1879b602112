#!/usr/bin/env bash
# Runs the accessibility-bus tests on a private X display and session bus, with the accessibility
# bus started and Qt's bridge to it on. Skips where those are not installed.
# Usage: run_on_bus.sh <tests>
set -u
tests=$1
launcher=/usr/libexec/at-spi-bus-launcher
if [ "${2:-}" != --on-session-bus ]; then
  for tool in xvfb-run dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
      echo "[  SKIPPED ] $tool is not installed"
      exit 0
    fi
  done
  if [ ! -x "$launcher" ]; then
    echo "[  SKIPPED ] the accessibility bus (at-spi2-core) is not installed"
    exit 0
  fi
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  export XDG_RUNTIME_DIR=$runtime
  dbus-run-session -- bash "$0" "$tests" --on-session-bus
  exit $?
fi

# On the private session bus: the accessibility bus first, then the tests.
"$launcher" --launch-immediately &
launched=$!
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tests"
status=$?
kill "$launched" 2>/dev/null
exit $status
