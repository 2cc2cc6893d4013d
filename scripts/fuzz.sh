#!/usr/bin/env bash
# Fuzzes the map reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, each
# target for SECONDS (default 60), starting from the corpus kept in fuzz/corpus. A finding stops the
# run with a non-zero status and leaves its input in build-fuzz/findings/: add it to fuzz/corpus
# once it is fixed, so that every later run replays it. FUZZ_SEED (default 1) fixes the random
# seed, so that a CI run explores the same way each time; any other seed explores afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARVEX_BUILD_TESTS=OFF -DQUARVEX_BUILD_BENCHMARKS=OFF -DQUARVEX_BUILD_FUZZ=ON -DQUARVEX_HARDENING=OFF -DQUARVEX_GUIDE_PICTURES=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all" >/dev/null
cmake --build build-fuzz --target map_reader_fuzz map_pictures_fuzz object_clipboard_fuzz -j"$(nproc)"
mkdir -p build-fuzz/findings
for target in map_reader_fuzz map_pictures_fuzz object_clipboard_fuzz; do
    corpus="build-fuzz/corpus-$target"
    seeds=fuzz/corpus
    [ "$target" = object_clipboard_fuzz ] && seeds=fuzz/corpus-clipboard
    mkdir -p "$corpus"
    echo "== $target, $seconds s"
    QT_QPA_PLATFORM=offscreen build-fuzz/bin/$target -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
        -timeout=20 -seed="${FUZZ_SEED:-1}" -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ "$corpus" "$seeds"
done
