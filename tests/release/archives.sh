#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The two release archives, as a mod author unpacks them in a package folder: each puts
# carinstaller and .carinstaller straight into the folder it is unpacked in (nothing else, no
# folder above them), both hold the same files with the same modes (the programs' run bits
# kept), the files the start program checks are all there, and the start program needs
# nothing but the C library.
# Usage: archives.sh TAR_GZ ZIP
# Exits 77 (skipped) when an archive is missing.
set -euo pipefail
tarball=$(realpath -m "$1") zipfile=$(realpath -m "$2")
for archive in "$tarball" "$zipfile"; do
  if [ ! -f "$archive" ]; then
    echo "SKIPPED: no release archive at $archive; run scripts/release first"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

mkdir "$work/tar" "$work/zip"
# The package folder already holds the mod; unpacking adds to it.
: >"$work/tar/setup.ini"
: >"$work/zip/setup.ini"
tar -xzf "$tarball" -C "$work/tar"
(cd "$work/zip" && unzip -q "$zipfile")
for folder in tar zip; do
  top=$(cd "$work/$folder" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
  [ "$top" = ".carinstaller carinstaller setup.ini " ] ||
    fail "the $folder archive unpacks to: $top(not .carinstaller and carinstaller beside setup.ini)"
  for program in carinstaller .carinstaller/wizard; do
    if [ ! -f "$work/$folder/$program" ] || [ ! -x "$work/$folder/$program" ]; then
      fail "the $folder archive's $program is missing or lost its run bit"
    fi
  done
  while read -r required; do
    [ -f "$work/$folder/.carinstaller/$required" ] ||
      fail "the $folder archive lacks .carinstaller/$required, which .carinstaller/required names"
  done <"$work/$folder/.carinstaller/required"
  # Every file's mode, size and content, to compare the two.
  (cd "$work/$folder" && find . -type f -printf '%m %s %P\n' | LC_ALL=C sort -k3 &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) >"$work/$folder.list"
done
cmp -s "$work/tar.list" "$work/zip.list" || {
  fail "the archives differ:"
  diff "$work/tar.list" "$work/zip.list" | head -n 20 >&2
}

needed=$(readelf -d "$work/tar/carinstaller" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in $needed; do
  case $library in
  libc.so.* | libm.so.* | ld-linux-*.so.*) ;;
  *) fail "the start program needs $library, beside the C library" ;;
  esac
done

[ "$failures" -eq 0 ] || exit 1
echo "archives: both unpack carinstaller and .carinstaller into the folder, with the same" \
  "$(($(wc -l <"$work/tar.list") / 2)) files; the start program needs only: $(echo $needed)"
