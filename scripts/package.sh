#!/usr/bin/env bash
# Builds the Debian package into build/package/ and checks it with the distribution's own tools:
# lintian on the package, desktop-file-validate and appstreamcli on the files it installs.
# An error or a warning fails it, but for appstreamcli's one warning named below.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
rm -f build/package/*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/package/quarvex-editor_*.deb)
echo "== $deb ($(stat -c %s "$deb") bytes)"

# Root may build packages here (CI does); lintian only advises against it.
lintian --fail-on error,warning --pedantic --display-info "$deb" 2>&1 | { grep -v 'running with root privileges' || true; }

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$deb" "$files"
desktop-file-validate "$files"/usr/share/applications/quarvex-editor.desktop
# appstreamcli counts warnings as failures (status 3) and says nothing of some faults but through its
# status, so the report is read line by line: the one warning allowed is that the component id
# (the program's and its desktop entry's name) is not a reverse domain name.
metainfo="$files"/usr/share/metainfo/quarvex-editor.metainfo.xml
[ -f "$metainfo" ] || { echo "the package holds no $metainfo" >&2; exit 1; }
status=0
report=$(appstreamcli validate --no-net "$metainfo") || status=$?
echo "$report"
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "appstreamcli failed with status $status" >&2
    exit 1
fi
unexpected=$(echo "$report" | grep -E '^[A-Z]: ' | grep -v -E '^I: |^W: quarvex-editor:[0-9]+: cid-desktopapp-is-not-rdns ' || true)
if [ -n "$unexpected" ]; then
    echo "appstreamcli: $unexpected" >&2
    exit 1
fi
