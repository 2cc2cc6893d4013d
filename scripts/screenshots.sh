#!/usr/bin/env bash
# Draws the user guide's pictures afresh into docs/images/ with the editor itself, after a change to
# the interface. (The build draws its own copies into build/share/quarvex-editor/guide/images/.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build/bin/quarvex-screenshots --game-dir build/demo docs/images
ls -l docs/images
