#!/usr/bin/env bash
# Measures quarvex-map convert and check as whole processes on a map of a million objects, beside
# the floor of convert (bench/ConvertFloor.cpp: read, parse, format and write the same bytes with
# nothing else loaded): each run 5 times (RUNS), the three taking turns, and prints the medians of
# the elapsed and the CPU time and the ratios beside their aims. Benchmarks, not tests: nothing here
# fails on a ratio; it fails only when the floor's file differs from convert's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh python3
bash scripts/build.sh >/dev/null
work=build/bench-tools
mkdir -p "$work"
# The benchmarks' map (CBenchGame::MakeText: eight objects a tile, every picture the tables name),
# over the demo picture set the build generates in build/demo.
map="$work/map-1000000.txt"
if [ ! -s "$map" ] || [ "$map" -ot build/bin/quarvex_bench ]; then
    build/bin/quarvex_bench --write-map 1000000 "$map"
fi
python3 - "$work" "$map" "${RUNS:-5}" <<'PY'
import os, statistics, subprocess, sys, time

work, map_file, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
tool = ["build/bin/quarvex-map", "--game-dir", "build/demo"]
commands = {
    "convert": tool + ["convert", map_file, f"{work}/out-convert.txt"],
    "check": tool + ["check", map_file],
    "floor": ["build/bin/quarvex_convert_floor", map_file, f"{work}/out-floor.txt"],
}
wall = {name: [] for name in commands}
cpu = {name: [] for name in commands}
for _ in range(runs):
    for name, args in commands.items():
        with open(f"{work}/{name}.stdout", "wb") as out, open(f"{work}/{name}.stderr", "wb") as err:
            start = time.perf_counter()
            p = subprocess.Popen(args, stdout=out, stderr=err)
            _, status, usage = os.wait4(p.pid, 0)
            wall[name].append(time.perf_counter() - start)
            cpu[name].append(usage.ru_utime + usage.ru_stime)
        if os.waitstatus_to_exitcode(status) != 0 and name != "check":
            sys.exit(f"{name} failed: {open(f'{work}/{name}.stderr').read()[-500:]}")
with open(f"{work}/out-convert.txt", "rb") as a, open(f"{work}/out-floor.txt", "rb") as b:
    if a.read() != b.read():
        sys.exit("the floor's file differs from convert's: it is no floor of convert")
med = {name: (statistics.median(wall[name]), statistics.median(cpu[name])) for name in commands}
print(f"whole processes on a map of 1000000 objects, medians of {runs} runs")
print(f"{'process':10} {'elapsed':>9} {'cpu':>9}")
for name in commands:
    print(f"{name:10} {med[name][0]:>7.3f} s {med[name][1]:>7.3f} s")
print(f"{'ratio':24} {'elapsed':>8} {'cpu':>8}  aim")
for label, a, b, aim in (("convert / floor", "convert", "floor", "<= 1.5x"),
                         ("check / convert", "check", "convert", "<= 1.5x")):
    print(f"{label:24} {med[a][0] / med[b][0]:>7.2f}x {med[a][1] / med[b][1]:>7.2f}x  {aim}")
PY
