#!/usr/bin/env bash
# Builds the editor and starts it in the generated demo game folder (build/demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ ! -x build/bin/quarvex-editor ]; then
    echo "The editor itself is not built yet: the map core, quarvex-map and the demo pictures are in build/." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: QuarvexEditor is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
    exit 1
fi
cd build/demo
exec ../bin/quarvex-editor "$@"
