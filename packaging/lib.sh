# shellcheck shell=bash
# What the release's scripts and CI's share, each in one place: the way a
# script fails, the release's version and date, this machine's Debian
# architecture, and the downloads of packaging/targets. Sourced, not run:
#
#   source "$(dirname "$0")/../packaging/lib.sh"
#
# It lives beside the release because its facts are the release's; the
# scripts of .ci/ read them from here, and so does a packager who runs
# packaging/release from the source tarball, where .ci/ is there too but
# not meant for them. Paths here do not depend on the current folder.

quiz_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# fail MESSAGE...: says it, after the script's name, and ends the script.
fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# The version of the release: that of the top entry of packaging/changelog.
quiz_version() {
  local version
  version=$(sed -n '1s/^quiz (\([^)]*\)).*/\1/p' "$quiz_top/packaging/changelog")
  [[ -n $version ]] || fail "packaging/changelog does not begin with an entry for quiz"
  echo "$version"
}

# The date of every file of the release, in seconds since 1970: that of the
# top entry of packaging/changelog, as dpkg-parsechangelog gives it.
release_time() {
  cmake -DCHANGELOG="$quiz_top/packaging/changelog" -P "$quiz_top/cmake/changelog_time.cmake"
}

# build_version BUILD: the version a build folder was configured with.
build_version() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
  [[ -n $version ]] || fail "$1/CMakeCache.txt names no version"
  echo "$version"
}

# The Debian architecture of this machine, the one its .deb is made for.
host_architecture() {
  dpkg --print-architecture
}

# targets: the lines of packaging/targets, the spaces around each column
# trimmed, VERSION and ARCH in the download's name filled in, the columns
# joined by |. Read each with
#   IFS='|' read -r kind preset download machine launcher fallback
targets() {
  local version architecture
  version=$(quiz_version)
  architecture=$(host_architecture)
  awk -F '|' -v version="$version" -v architecture="$architecture" '
    /^[[:space:]]*(#|$)/ { next }
    NF != 6 { printf "packaging/targets:%d: %d columns, not 6\n", NR, NF > "/dev/stderr"; bad = 1; exit }
    {
      for (i = 1; i <= NF; i++) gsub(/^[[:space:]]+|[[:space:]]+$/, "", $i)
      gsub(/VERSION/, version, $3)
      gsub(/ARCH/, architecture, $3)
      print $1 "|" $2 "|" $3 "|" $4 "|" $5 "|" $6
    }
    END { exit bad }' "$quiz_top/packaging/targets" || fail "packaging/targets cannot be read"
}

# downloads: the names of every download, one a line.
downloads() {
  local rows
  rows=$(targets)
  cut -d '|' -f 3 <<<"$rows"
}

# download_of KIND: the name of the one download of that kind.
download_of() {
  local rows names
  rows=$(targets)
  names=$(awk -F '|' -v kind="$1" '$1 == kind { print $3 }' <<<"$rows")
  [[ -n $names && $names != *$'\n'* ]] || fail "packaging/targets has no single download of kind $1"
  echo "$names"
}

# installed_package PACKAGE...: the first of these Debian packages that is
# installed; fails when none is.
installed_package() {
  local package
  for package; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
      return 0
    fi
  done
  return 1
}
