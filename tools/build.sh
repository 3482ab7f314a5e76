# Sourced by the commands of the project. Nothing here reads standard input or writes to standard output: those belong
# to the program that is run afterwards.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# packages_up_to GROUP: the packages of that group of packages.txt and of those above it.
packages_up_to() {
    awk -v group="[$1]" '/^# \[/ { if (reached) exit; reached = ($2 == group) } /^[^#]/ { print $1 }' "$root/packages.txt"
}

# install_packages GROUP
install_packages() {
    command -v apt-get >/dev/null || return 0
    local missing sudo=()
    missing=$(comm -23 <(packages_up_to "$1" | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort) | xargs)
    [[ -n $missing ]] || return 0

    echo "Installing $missing"
    ((EUID == 0)) || sudo=(sudo)
    # A package source that is out of reach need not be one that we need.
    "${sudo[@]}" apt-get update -qq || true
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends $missing || {
        echo "Some packages are missing. As root, run: apt-get install --no-install-recommends $missing"
        return 1
    }
} </dev/null >&2

# configure GROUP PRESET: the tests are left out for as long as only the game has been asked for.
configure() {
    local folder=$root/build/$2 with_tests=ON
    if [[ $1 == play ]]; then
        [[ ! -f $folder/build.ninja ]] || return 0
        with_tests=OFF
    fi
    cmake -S "$root" --preset "$2" -DQWYN_BUILD_TESTS=$with_tests --log-level=WARNING || {
        echo "The build needs these Debian 12 packages, or what your system calls them:" $(packages_up_to "$1")
        return 1
    }
} </dev/null >&2

# build GROUP PRESET TARGET...
build() {
    install_packages "$1"
    mkdir -p "$root/build"
    (
        flock --nonblock 9 || {
            echo "Waiting for another build of this checkout to finish..."
            flock 9
        }
        configure "$1" "$2"
        cmake --build "$root/build/$2" --target "${@:3}"
    ) 9>"$root/build/.lock"
} </dev/null >&2

# run_tests PRESET [CTEST OPTION...]
run_tests() {
    ctest --test-dir "$root/build/$1" --parallel "$(nproc)" --output-on-failure --no-tests=error --progress "${@:2}"
}
