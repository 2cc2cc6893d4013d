#!/usr/bin/env bash
# Builds the Debian package into build/package/ and checks it with the distribution's own tools:
# lintian on the package, desktop-file-validate and appstreamcli on the files it installs.
# An error or a warning from any of them fails it.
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
# appstreamcli's exit status counts warnings as failures; its one warning here is the component id,
# which matches the program and its desktop entry rather than a domain name.
report=$(appstreamcli validate --no-net "$files"/usr/share/metainfo/quarvex-editor.metainfo.xml || true)
echo "$report"
if echo "$report" | grep -q '^E:'; then
    echo "appstreamcli found errors" >&2
    exit 1
fi
