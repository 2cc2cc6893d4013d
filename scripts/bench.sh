#!/usr/bin/env bash
# Runs the benchmarks with repetitions, keeps the results in build/bench.json and prints each
# measure as a ratio to its floor (medians of the repetitions), beside the aim. Benchmarks, not
# tests: nothing here fails on a ratio. Extra arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh python3
bash scripts/build.sh >/dev/null
build/bin/quarvex_bench --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
    --benchmark_out=build/bench.json --benchmark_out_format=json "$@" >/dev/null
python3 - build/bench.json <<'PY'
import json, sys

runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}

def t(name):
    b = runs.get(name)
    return b and b["real_time"], b and b["time_unit"]

rows = [
    ("read, editor path", "BM_ReadMap/objects:{}", "BM_ReadFloor/objects:{}", [100, 10000, 1000000], "<= 1.5x"),
    ("format into memory", "BM_FormatMap/objects:{}", "BM_FormatFloor/objects:{}", [100, 10000, 1000000], "<= 1.5x"),
    ("save to a file", "BM_SaveMap/objects:{}", "BM_SaveFloor/objects:{}", [100, 10000, 1000000], "<= 1.5x"),
    ("paint 800 x 600", "BM_PaintWindow/tiles:{}", "BM_PaintFloor/tiles:{}", [10, 100000, 1000000], "<= 1.3x"),
]
print(f"{'measure':24} {'size':>9} {'time':>12} {'floor':>12} {'ratio':>7}  aim")
for label, mine, floor, sizes, aim in rows:
    for n in sizes:
        (a, unit), (b, _) = t(mine.format(n)), t(floor.format(n))
        if a and b:
            print(f"{label:24} {n:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  {aim}")
for label, mine, floor in (("file state with digest", "BM_FileDigest", "BM_FileDigestFloor"),
                           ("save, checked vs plain", "BM_SaveChecked", "BM_SaveMap")):
    (a, unit), (b, _) = t(mine + "/objects:1000000"), t(floor + "/objects:1000000")
    if a and b:
        print(f"{label:24} {1000000:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  measured")
for n, label in ((0, "diff, maps the same"), (1, "diff, 1 % moved")):
    (a, unit), (b, _) = t(f"BM_MapDiff/changed:{n}"), t(f"BM_MapDiffFloor/changed:{n}")
    if a and b:
        print(f"{label:24} {1000000:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 2x")
(a, unit), (b, _) = t("BM_PaintHidingKind"), t("BM_PaintWithoutKindFloor")
if a and b:
    print(f"{'paint, a kind hidden':24} {1000000:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.3x")
(a, unit), (b, _) = t("BM_LoadPictureSet"), t("BM_DecodeFloor")
if a and b:
    print(f"{'load the picture set':24} {'':>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.2x")
(a, unit), (b, _) = t("BM_DragStep/objects:1000000"), t("BM_DragStep/objects:10000")
if a and b:
    print(f"{'drag step 1M vs 10k':24} {'':>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.2x")
(a, unit), (b, _) = t("BM_DragStepGrid/objects:1000000"), t("BM_DragStepGrid/objects:10000")
if a and b:
    print(f"{'grid drag 1M vs 10k':24} {'':>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.2x")
for n in (5, 40):
    (a, unit), (b, _), (c, _) = t(f"BM_PaintGrid/step:{n}"), t(f"BM_PaintGridFloor/step:{n}"), t("BM_PaintGrid/step:0")
    if a and b:
        print(f"{'paint, grid vs floor':24} {n:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.3x")
    if a and c:
        print(f"{'paint, grid vs none':24} {n:>9} {a:>9.3f} {unit:2} {c:>9.3f} {unit:2} {a / c:>6.2f}x  measured")
(a, unit), (b, _) = t("BM_UndoMoveStep/objects:1000000"), t("BM_UndoMoveStep/objects:10000")
if a and b:
    print(f"{'move+undo+redo 1M/10k':24} {'':>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  flat")
for n in (10000, 1000000):
    b = runs.get(f"BM_UndoMoveStep/objects:{n}")
    if b:
        print(f"{'history per 20-obj move':24} {n:>9} {b['bytes_per_step']:>9.0f} B/step")
for name in ("BM_AutosaveBegin/objects:1000000", "BM_AutosaveSlice/objects:1000000"):
    (a, unit) = t(name)
    if a:
        print(f"{'autosave, GUI piece':24} {name.split('/')[0][11:]:>9} {a:>9.3f} {unit:2}{'':22}  < 16 ms")
for name, size, aim in (("SelectAll", 1000000, "<= 1.5x"), ("DeleteAll", 1000000, "<= 1.5x"),
                        ("UndoDeleteAll", 1000000, "<= 1.5x"), ("SelectSameType", 1000000, "<= 1.5x"),
                        ("CopyObjects", 100000, "<= 1.5x"), ("PasteObjects", 100000, "<= 1.5x"),
                        ("SelectAllLocked", 1000000, "<= 1.5x")):
    (a, unit), (b, _) = t(f"BM_{name}"), t(f"BM_{name}Floor")
    if a and b:
        print(f"{name:24} {size:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  {aim}")
for name in ("AlignLeft", "DistributeHorizontally", "Replace"):
    (a, unit), (b, _) = t(f"BM_{name}"), t(f"BM_{name}Floor")
    if a and b:
        print(f"{name:24} {100000:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 2x")
for name, aim in (("OpenMapDocks", "<= 1.1x"), ("FilterObjects", "<= 2x"), ("OverviewScroll", "<= 1.3x")):
    (a, unit), (b, _) = t(f"BM_{name}" + ("/iterations:5" if name == "OpenMapDocks" else "")), \
        t(f"BM_{name}Floor" + ("/iterations:5" if name == "OpenMapDocks" else ""))
    if a and b:
        print(f"{name:24} {1000000:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  {aim}")
for n in (10000, 1000000):
    (a, unit), (b, _) = t(f"BM_DocksAfterEdit/objects:{n}"), t(f"BM_DocksAfterEditFloor/objects:{n}")
    if a and b:
        print(f"{'docks after an edit':24} {n:>9} {a:>9.3f} {unit:2} {b:>9.3f} {unit:2} {a / b:>6.2f}x  <= 1.3x")
# The editor's peak over its empty self with the docks, beside what the map alone holds.
b, m = runs.get("BM_OpenMapMemory/objects:1000000/iterations:1"), runs.get("BM_ReadMap/objects:1000000")
if b:
    own = f"{m['bytes_per_object']:>9.1f} B " if m else f"{'':12}"
    print(f"{'memory, open with docks':24} {1000000:>9} {b['bytes_per_object']:>9.1f} B  {own}{'':8}  <= 96 B")
for n in (10000, 1000000):
    b = runs.get(f"BM_ReadMap/objects:{n}")
    if b:
        print(f"{'memory of the map':24} {n:>9} {b['bytes_per_object']:>9.1f} B/object{'':13}  <= 64 B")
b10, b1m = runs.get("BM_ReadMap/objects:10000"), runs.get("BM_ReadMap/objects:1000000")
if b10 and b1m:
    per = lambda b, n: b["real_time"] * 1e6 / n
    print(f"{'read per object 1M/10k':24} {'':>9} {per(b1m, 1e6):>9.1f} ns {per(b10, 1e4):>9.1f} ns {per(b1m, 1e6) / per(b10, 1e4):>6.2f}x  flat")
PY

# ---- Whole processes: quarvex-map convert and check beside the floor of convert -----------------
echo
bash scripts/bench-tools.sh
