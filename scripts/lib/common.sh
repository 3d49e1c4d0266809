# Shared by the scripts: where things are, and how to reach Debian's archive without changing the system's set-up.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quillet
wine_dir=/usr/lib/wine

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# locked NAME COMMAND...: runs the command while no other checkout of this user runs one under that name.
locked() {
    mkdir -p "$cache"
    local lock status=0
    exec {lock}>"$cache/$1.lock"
    flock "$lock"
    "${@:2}" {lock}>&- || status=$?
    exec {lock}>&-
    return $status
}

# The address from which this system takes Debian's main archive.
debian_archive() {
    apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' 'Created-By: Packages' |
        awk '$1 == "bookworm" || $1 == "stable" || $1 == "oldstable" { if (!found++) print $2 }'
}

# private_apt DIR TOOL ARGUMENTS...: runs apt-get or apt-cache on the source list DIR/sources.list alone.
private_apt() {
    local dir=$1
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
    "$2" -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o APT::Sandbox::User="$(id -un)" \
        -o Acquire::Retries=3 "${@:3}"
}

# open_archive DIR TYPE SUITE: prepares DIR for private_apt.
open_archive() {
    local archive
    archive=$(debian_archive)
    [[ $archive ]] || fail "this system has no entry for Debian 12's archive"
    mkdir -p "$1"
    echo "$2 [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $3 main" >"$1/sources.list"
    private_apt "$1" apt-get -qq update
}
