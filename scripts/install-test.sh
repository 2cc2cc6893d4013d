#!/usr/bin/env bash
# Installs the package built by scripts/package.sh into a throwaway root with its own dpkg database,
# uses the programs from there as a designer would, and removes it again, checking that nothing is
# left behind. The build machine is not changed: nothing is installed on it, and the editor runs
# with its home, settings and data in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls "$PWD"/build/package/quarvex-editor_*.deb)
demo="$PWD/build/demo"
work=$(mktemp -d)
editor_pid=""
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# Its dependencies must be installable here: apt resolves them without changing anything.
apt-get -s -q install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
grep -q '^Inst quarvex-editor\|quarvex-editor is already' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install it"; }

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The root has no other packages, so its dependencies are the host's, checked above.
# A host that leaves documentation out (path-exclude in /etc/dpkg/dpkg.cfg.d) would leave out the
# example level and the manual pages this test uses; the package itself is whole either way.
dpkg --root="$root" --force-depends --path-include='/*' --log="$work/dpkg.log" -i "$deb" >"$work/dpkg.out" 2>&1 ||
    { cat "$work/dpkg.out"; fail "dpkg could not install it"; }
dpkg --root="$root" -s quarvex-editor | grep -q '^Status: install ok installed' || fail "not installed"

bin="$root/usr/bin"
export XDG_RUNTIME_DIR="$work" # quarvex-map makes one in /tmp otherwise
version=$("$bin/quarvex-map" --version)
[ "$version" = "quarvex-map $(dpkg-deb -f "$deb" Version)" ] || fail "quarvex-map --version said '$version'"
example="$root/usr/share/doc/quarvex-editor/examples/demo-level.txt"
(cd "$demo" && "$bin/quarvex-map" check --strict "$example") || fail "check of the example level failed"
# The guide where the editor's Help > User Guide looks for it, with every picture it shows.
guide="$root/usr/share/quarvex-editor/guide"
[ -f "$guide/user-guide.md" ] || fail "no user guide in $guide"
for picture in $(grep -o '](images/[^)]*)' "$guide/user-guide.md" | sed 's/^](//; s/)$//'); do
    [ -s "$guide/$picture" ] || fail "the guide's $picture is not installed"
done
for page in quarvex-editor quarvex-map; do
    [ "$(man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -c .)" -gt 20 ] || fail "man $page shows nothing"
done

# Start the editor as the desktop menu would: its entry's Exec line, the example level for %F, in
# the demo game folder, on the offscreen platform.
entry="$root/usr/share/applications/quarvex-editor.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -r -a command <<<"${exec_line//%F/}"
mkdir -p "$work/home"
(
    cd "$demo"
    exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen PATH="$bin:$PATH" \
        "${command[@]}" "$example" >"$work/editor.log" 2>&1
) &
editor_pid=$!
# It is up once its map window follows the example file: the window watches the file it shows.
inode=$(printf '%x' "$(stat -c %i "$example")")
up=""
for _ in $(seq 1 100); do
    kill -0 "$editor_pid" 2>/dev/null || { cat "$work/editor.log"; fail "the editor ended at start"; }
    if grep -qs "inotify .* ino:$inode " /proc/"$editor_pid"/fdinfo/* 2>/dev/null; then up=yes; break; fi
    sleep 0.2
done
[ -n "$up" ] || { cat "$work/editor.log"; fail "the editor did not open $example within 20 s"; }
[ "$(readlink /proc/"$editor_pid"/exe)" = "$bin/quarvex-editor" ] || fail "the running editor is not the installed one"
# The file is opened before the main window is shown: it must still be running once that is done.
sleep 3
kill -0 "$editor_pid" 2>/dev/null || { cat "$work/editor.log"; fail "the editor ended after opening the file"; }
kill -TERM "$editor_pid"
status=0
wait "$editor_pid" || status=$?
editor_pid=""
[ "$status" -eq 143 ] || { cat "$work/editor.log"; fail "the editor ended with status $status instead of by the signal"; }
echo "== the installed editor came up with $(basename "$example") from its desktop entry"

dpkg --root="$root" --log="$work/dpkg.log" -r quarvex-editor >/dev/null
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/log' \
    -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "removal left: $left"
records=$(ls "$root/var/lib/dpkg/info" | grep '^quarvex-editor' || true)
[ -z "$records" ] || fail "removal left dpkg's records: $records"
echo "== installed, used and removed without a trace"
