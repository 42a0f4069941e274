# Sourced by the scripts that write into the checkout. Run through sudo, they would leave
# root-owned build folders that a later run as the user cannot write; so when SUDO_USER is
# set, everything they wrote is handed back to that user when the script ends.
# `handback` may also be called by hand, before an `exec`.
handback() { :; }
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  handback() {
    local folder
    for folder in build build-release dist; do
      # -h: symbolic links in the tree (the demo's prefix links z: to /) are changed
      # themselves, never followed.
      [ -e "$folder" ] && chown -R -h "$SUDO_USER:$(id -gn "$SUDO_USER")" "$folder"
    done
    return 0
  }
  trap handback EXIT
fi
