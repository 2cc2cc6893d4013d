#!/usr/bin/env bash
# Runs the seeded editing soak: ./scripts/soak.sh [SEED] [EVENTS] (default: a random seed, 200,000
# events). A failure prints the seed and the event number; the same two arguments replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-$RANDOM$RANDOM}"
events="${2:-200000}"
bash scripts/build.sh >/dev/null
echo "seed $seed, $events events"
QT_QPA_PLATFORM=offscreen QUARVEX_SOAK_SEED="$seed" QUARVEX_SOAK_EVENTS="$events" \
    build/bin/gui_test --gtest_filter='EditingSoak.*' 2>&1 | grep -v 'This plugin does not support'
