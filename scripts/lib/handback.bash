# SPDX-License-Identifier: MIT
# Sourced by the scripts that write into the checkout. Run through sudo, they would leave
# root-owned build folders that a later run as the user cannot write; so when SUDO_USER is
# set, everything they wrote is handed back to that user when the script ends.
# `as_user COMMAND...` runs a program as that user, so that what it writes is theirs too.
handback() { :; }
as_user() { "$@"; }
handback_root=$PWD # the checkout: the scripts source this after changing into it
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  handback() {
    local folder
    for folder in "$handback_root"/{build,build-release,build-fuzz,build-bench,build-sanitize,dist}; do
      # -h: symbolic links in the tree (the demo's prefix links z: to /) are changed
      # themselves, never followed.
      if [ -e "$folder" ]; then chown -R -h "$SUDO_USER:$(id -gn "$SUDO_USER")" "$folder"; fi
    done
    return 0
  }
  trap handback EXIT
  as_user() { runuser -u "$SUDO_USER" -- "$@"; }
fi
# The script the user started, with its arguments, as an absolute command: scripts/deps names
# it as what to run again once root has installed what is missing. The first script sourcing
# this sets it; the scripts it runs keep it.
if [ -z "${CARINSTALLER_FIRST_SCRIPT:-}" ]; then
  CARINSTALLER_FIRST_SCRIPT=$(printf '%q ' "$handback_root/scripts/$(basename "$0")" "$@")
  export CARINSTALLER_FIRST_SCRIPT=${CARINSTALLER_FIRST_SCRIPT% }
fi
