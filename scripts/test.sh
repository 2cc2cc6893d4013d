#!/usr/bin/env bash
# Builds everything and runs every test, headless; then builds the Debian package, checks it with
# the distribution's tools, and installs, uses and removes it in a throwaway root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-format.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/package.sh
bash scripts/install-test.sh
