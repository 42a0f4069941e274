# SPDX-License-Identifier: MIT
# Sourced by the release tests: where the files a running wizard has mapped come from.
# check_mapped PID RELEASE EXCLUDES NEEDED...
#   calls fail (the caller's) for every library mapped from outside RELEASE (the folder's
#   .carinstaller) that EXCLUDES does not leave to the system, and for every NEEDED file
#   (relative to RELEASE) that is not mapped; leaves the mapped files in the array mapped.
check_mapped() {
  local pid=$1 release=$2 excludes=$3 path needed
  shift 3
  local patterns
  mapfile -t patterns < <(grep -v -e '^#' -e '^$' "$excludes")
  allowed() { # PATH: in the release folder, or a library the release leaves to the system
    local name=${1##*/} pattern
    [[ $1 == "$release"/* ]] && return 0
    [[ $1 == */gconv/* ]] && return 0 # the C library's character set converters
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # the pattern is meant to match as a pattern
      [[ $name == $pattern ]] && return 0
    done
    return 1
  }
  mapfile -t mapped < <(awk '$6 ~ /^\// { print $6 }' "/proc/$pid/maps" | sort -u)
  for path in "${mapped[@]}"; do
    case ${path##*/} in
    *.so | *.so.*) allowed "$path" || fail "loaded from outside the release folder: $path" ;;
    esac
  done
  for needed in "$@"; do
    printf '%s\n' "${mapped[@]}" | grep -qxF "$release/$needed" || fail "not in use: .carinstaller/$needed"
  done
}
