#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/deps for a user who is not root and whose packages are missing: without sudo, and
# with a sudo that refuses, it prints the one command to run as root (the absolute path, only
# the purposes asked for) and what to run afterwards, and installs nothing; with a sudo that
# lets the user, it installs exactly the missing packages of those purposes.
#   deps_without_root.sh CHECKOUT
set -euo pipefail
checkout=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A PATH of its own: the few tools the scripts use, an ordinary user's id, no package
# installed, and an apt-get that notes how it was called.
bin="$work/bin"
mkdir "$bin"
for tool in bash grep sort dirname basename cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/id" <<'STUB'
#!/bin/sh
case "$1" in -u) echo 1000 ;; -gn) echo player ;; *) echo "uid=1000(player)" ;; esac
STUB
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$work/apt-get.calls"
STUB
chmod +x "$bin"/id "$bin"/dpkg-query "$bin"/apt-get

with_sudo() {
  rm -f "$bin/sudo"
  case "$1" in
  none) ;;
  refusing)
    printf '#!/bin/sh\necho "Sorry, user player may not run sudo on this host." >&2\nexit 1\n' >"$bin/sudo"
    ;;
  allowing) printf '#!/bin/sh\n[ "$1" = -v ] && exit 0\nexec "$@"\n' >"$bin/sudo" ;;
  esac
  [ ! -e "$bin/sudo" ] || chmod +x "$bin/sudo"
}

run() {
  rm -f "$work/apt-get.calls"
  set +e
  out=$(env -i HOME="$work" PATH="$bin" "$@" 2>&1)
  status=$?
  set -e
}

# Started by the user, as scripts/demo starts it: the demo's purposes and the demo to run again.
for sudo in none refusing; do
  with_sudo "$sudo"
  run "$checkout/scripts/deps" build demo
  [ "$status" -eq 1 ] || fail "$sudo sudo: exit status $status"
  [ ! -e "$work/apt-get.calls" ] || fail "$sudo sudo: apt-get ran"
  grep -qF "  su -c '$checkout/scripts/deps build demo'" <<<"$out" ||
    fail "$sudo sudo: no exact root command: $out"
  grep -q 'xvfb' <<<"$out" || fail "$sudo sudo: the demo's packages are not named: $out"
  ! grep -qE 'weston|clang|patchelf' <<<"$out" ||
    fail "$sudo sudo: packages of purposes not asked for are named: $out"
  grep -q "Afterwards, as yourself again, run what needed them" <<<"$out" ||
    fail "$sudo sudo: does not say what to run afterwards: $out"
done
grep -q "sudo does not let you install them" <<<"$out" || fail "refusing sudo: not said: $out"

# Through the demo: the command to run afterwards is the demo, by its absolute path.
with_sudo none
run "$checkout/scripts/demo"
[ "$status" -ne 0 ] || fail "the demo went on without its packages"
grep -qF "  su -c '$checkout/scripts/deps build demo'" <<<"$out" ||
  fail "demo: no exact root command: $out"
if ! grep -qxF "Afterwards, as yourself again:" <<<"$out" ||
  ! grep -qxF "  $checkout/scripts/demo" <<<"$out"; then
  fail "demo: does not name itself to run afterwards: $out"
fi

# A sudo that lets the user: the missing packages of the purposes asked for, no other.
with_sudo allowing
run "$checkout/scripts/deps" fuzz
[ "$status" -eq 0 ] || fail "allowing sudo: exit status $status: $out"
grep -q '^apt-get update' "$work/apt-get.calls" || fail "allowing sudo: no apt-get update"
install=$(grep '^apt-get install' "$work/apt-get.calls" || true)
grep -q ' clang ' <<<"$install " || fail "allowing sudo: clang not installed: $install"
! grep -qE 'xvfb|weston|patchelf' <<<"$install" ||
  fail "allowing sudo: packages of purposes not asked for: $install"

[ "$failures" -eq 0 ] || exit 1
echo "scripts/deps: every case passed"
