#!/bin/bash
# Builds the Debian package from a configured and built tree and checks it.
# Usage: tests/packaging/test_package.sh [BUILD_DIR]   (default: build)
set -uo pipefail

id=io.github.tockwise.Tockwise
passed=0
failed=0

check() {
    local name=$1
    shift
    if "$@"; then
        echo "PASS: $name"
        passed=$((passed + 1))
    else
        echo "FAIL: $name"
        failed=$((failed + 1))
        return 1
    fi
}

# Shows what the command printed only when it fails.
quiet() {
    local report
    report=$("$@" 2>&1) || { echo "$report"; return 1; }
}

# Passes when the command succeeds and prints nothing; shows what it printed otherwise.
silent() {
    local report status
    report=$("$@" 2>&1)
    status=$?
    [ "$status" -eq 0 ] && [ -z "$report" ] && return 0
    [ -n "$report" ] && echo "$report"
    return 1
}

give_up() {
    echo "$passed passed, $failed failed"
    exit 1
}

build=$(cd "${1:-build}" 2>/dev/null && pwd)
check "build directory ${1:-build} is configured" test -f "$build/CPackConfig.cmake" || give_up

out=$build/package-test
rm -rf "$out"
mkdir -p "$out"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1
deb=$(find "$out" -maxdepth 1 -name 'tockwise_*.deb' | head -n 1)
check "cpack builds a .deb" test -n "$deb" || { cat "$out/cpack.log"; give_up; }
echo "package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in \
    usr/bin/tockwise \
    usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/tockwise.svg \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128}/apps/tockwise.png \
    usr/share/man/man1/tockwise.1.gz \
    usr/share/doc/tockwise/copyright \
    usr/share/doc/tockwise/changelog.gz
do
    check "package contains $path" grep -qx "\./$path" <<<"$contents"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in fonts-liberation2 libqt6widgets6; do
    check "Depends names $dep" grep -qE "(^|, )$dep( |,|$)" <<<"$depends"
done

# The exact ABI of the Qt the program was built with (its private side is
# used), as the installed Qt core library provides it.
qt_abi=$(dpkg-query -W -f='${Provides}' libqt6core6 2>/dev/null | grep -o 'qt6-base-abi (= [^)]*)')
check "Depends names ${qt_abi:-the Qt ABI}, which libqt6core6 provides" \
    grep -qF ", $qt_abi" <<<", $depends"

recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
check "Recommends names qt6-wayland" grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends"
check "Recommends names qt6-translations-l10n" grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$recommends"

dpkg-deb -x "$deb" "$root"
check "binary is stripped" grep -q ', stripped' <<<"$(file "$root/usr/bin/tockwise")"

check "desktop-file-validate" \
    silent desktop-file-validate "$root/usr/share/applications/$id.desktop"

check "appstreamcli validate" \
    quiet appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
check "appstreamcli validate-tree finds the launchable desktop file" \
    quiet appstreamcli validate-tree --no-net "$root"

render_man() {
    zcat "$1" | groff -man -ww -z
}
check "manual page renders without warnings" \
    silent render_man "$root/usr/share/man/man1/tockwise.1.gz"

lintian_clean() {
    local report status
    report=$(lintian "$1" 2>/dev/null)
    status=$?
    [ -n "$report" ] && echo "$report"
    [ "$status" -ne 2 ] && ! grep -q '^E:' <<<"$report"
}
check "lintian reports no errors" lintian_clean "$deb"

# Built with Debian's hardening flags: lintian names none missing.
no_hardening_tags() {
    local tags
    tags=$(lintian --pedantic -I -E "$1" 2>/dev/null | grep 'hardening-')
    [ -z "$tags" ] || { echo "$tags"; return 1; }
}
check "lintian --pedantic -I -E names no hardening tag" no_hardening_tags "$deb"
full_relro() {
    local headers
    headers=$(readelf -d -l -W "$1")
    grep -q GNU_RELRO <<<"$headers" && grep -qE 'BIND_NOW|FLAGS_1.* NOW' <<<"$headers"
}
check "the binary has full RELRO: GNU_RELRO and BIND_NOW" full_relro "$root/usr/bin/tockwise"

# The same commit gives the same bytes: built again from a copy of the
# source in another folder, later, under umask 077; only the program and
# what the package holds are built.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
same_package_again() {
    local again epoch second place
    again=$(mktemp -d) || return 1
    # At the same place under the source: moc names the headers it reads
    # by their path from the build folder.
    place=$(realpath --relative-to="$source" "$build")
    [[ $place != ..* ]] || place=build
    epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || { echo "  $source is not a git checkout"; return 1; }
    (
        umask 077
        cd "$source" && git ls-files -z --cached --others --exclude-standard |
            xargs -0 cp --parents -t "$again" 2>/dev/null
        cd "$again" &&
            SOURCE_DATE_EPOCH=$epoch cmake -S . -B "$place" -DCMAKE_BUILD_TYPE="$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")" \
                -DTOCKWISE_TESTS=OFF >"$out/again.log" 2>&1 &&
            cmake --build "$place" -j"$(nproc)" --target tockwise tockwise-packaging >>"$out/again.log" 2>&1 &&
            cd "$place" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB -B "$again/out" >>"$out/again.log" 2>&1
    ) || { tail -n 20 "$out/again.log"; rm -rf "$again"; return 1; }
    second=$(find "$again/out" -maxdepth 1 -name 'tockwise_*.deb' | head -n 1)
    sha256sum "$deb" "$second" | sed 's/^/  /'
    local a b
    a=$(sha256sum <"$deb") b=$(sha256sum <"$second")
    [ "$(stat -c %a "$second")" = 644 ] || echo "  the second package is mode $(stat -c %a "$second")"
    [ "$a" = "$b" ] && [ "$(stat -c %a "$second")" = 644 ]
    local same=$?
    rm -rf "$again"
    return $same
}
check "a second build (another folder, later, umask 077) gives the same .deb (sha256)" same_package_again

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
