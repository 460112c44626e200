#!/bin/sh
# Makes a runnable copy of the demo catalogue in DIR (which must not exist):
# the catalogue of resources/demo-catalogue with its signed package
# repositories built from resources/demo-catalogue/packages.list (APT
# repositories by tests/bin/apt-repository for the Debian builds, rpm
# repositories by tests/bin/rpm-repository for the RedHat ones; one throw-away
# signing key per build), and each such build information file given the
# public key of its repositories.
#
#   scripts/demo-catalogue.sh DIR [EXTRA]
#
# EXTRA, a directory in the catalogue's shape, adds to the copy: its files
# replace or join the catalogue's, the lines of its packages.list join the
# package list (with "-" for no dependencies and a fifth field, a directory of
# EXTRA whose files become the package's maintainer scripts or rpm scriptlets,
# "-" for none; a sixth field gives an rpm's architecture, noarch when none is
# given, and the rest of the line the paths an rpm owns; a dependency
# NAME=VERSION requires exactly that version: an rpm's "NAME = EVR", a
# package's "NAME (= VERSION)" for the Debian builds), and each of its
# "*.build.inf3.add" files is put into the build information file of that name
# before its closing tag (components of the trouble packages). Each line of its
# components.many, "BUILD-FILE COMPONENT FORMAT COUNT", adds to that build
# information file a component (not in a preset) whose COUNT packages, named
# by the printf FORMAT with 1 to COUNT, are each a key package too: a product
# of thousands of names, none of them in a repository. Each line of
# its packages.many, "SYSTEM FORMAT COUNT VERSION REQUIRER REQUIRER-VERSION",
# makes the operator's repository DIR/operator/SYSTEM: COUNT packages at
# VERSION named by the printf FORMAT with 1 to COUNT, and REQUIRER requiring
# them all; unsigned (a session names it in the system's own configuration,
# as an operator's repository whose signatures are not checked: rpms are
# signed one by one, a third of a second each); for the Debian systems a flat
# repository ("deb [trusted=yes] file:DIR ./"). Each line of its keys.list,
# "BUILD ALGORITHM FORMS UID" (BUILD as in packages.list, "redhat-9/1.1"),
# gives the key that build's rpm repositories are signed with another kind
# (tests/bin/rpm-repository key: FORMS comma-separated, "-" for none, e.g.
# "subkey": the key only certifies, a subkey signs) and user id.
#
# Needs dpkg-deb, dpkg-scanpackages (dpkg-dev), rpmbuild, rpmsign,
# createrepo_c and gpg.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: demo-catalogue.sh DIR [EXTRA]}
extra=${2:-}
if [ -e "$target" ]; then
    echo "demo-catalogue: $target exists already" >&2
    exit 1
fi
cp -r "$here/resources/demo-catalogue" "$target"
packages=$(grep -hv '^#' "$here/resources/demo-catalogue/packages.list")
if [ -n "$extra" ]; then
    (cd "$extra" && find . -type f ! -name packages.list ! -name '*.add' ! -path './scripts/*') | while read -r file; do
        mkdir -p "$(dirname "$target/$file")"
        cp "$extra/$file" "$target/$file"
    done
    (cd "$extra" && find . -name '*.build.inf3.add') | while read -r add; do
        build="$target/${add%.add}"
        { sed '/^<\/build>/d' "$build"; cat "$extra/$add"; echo '</build>'; } >"$build.new"
        mv "$build.new" "$build"
    done
    if [ -f "$extra/components.many" ]; then
        grep -v '^#' "$extra/components.many" | while read -r file component format count; do
            [ -n "$file" ] || continue
            build=$target/$file
            case $file in */debian-* | */ubuntu-*) kind=deb ;; *) kind=rpm ;; esac
            {
                sed '/^<\/build>/d' "$build"
                awk -v component="$component" -v format="$format" -v count="$count" -v kind="$kind" 'BEGIN {
                    printf "  <component name=\"%s\" description=\"Names thousands of packages\">\n    <keypackages>", component
                    for (i = 1; i <= count; i++) printf "<keypackage name=\"" format "\"/>", i
                    printf "</keypackages>\n    <requires>base</requires>\n"
                    for (i = 1; i <= count; i++) {
                        name = sprintf(format, i)
                        file = kind == "deb" ? name "_1.1.0-1_amd64.deb" : name "-1.1.0-1.noarch.rpm"
                        arch = kind == "deb" ? "amd64" : "noarch"
                        printf "    <package name=\"%s\" version=\"1.1.0\" release=\"1\" arch=\"%s\" file=\"%s\"", name, arch, file
                        printf " md5=\"c123456789abcdef0123456789abcdef\" buildtime=\"1765400000\" size=\"4096\"/>\n"
                    }
                    printf "  </component>\n"
                }'
                echo '</build>'
            } >"$build.new"
            mv "$build.new" "$build"
        done
    fi
    if [ -f "$extra/packages.list" ]; then
        packages=$(printf '%s\n%s\n' "$packages" "$(grep -hv '^#' "$extra/packages.list")")
    fi
fi

# "debian-12/1.1" -> the build information file "zarni/1.1/debian-12.build.inf3".
buildFile() {
    system=${1%%/*} rest=${1#*/}
    echo "$target/zarni/${rest%%/*}/$system.build.inf3"
}
attribute() {
    sed -n "s/.* $2=\"\\([^\"]*\\)\".*/\\1/p" "$1" | head -1
}
# Where a repository's files lie, below the catalogue.
repositoryDirectory() {
    build=$(buildFile "$1")
    case $1 in
    debian-* | ubuntu-*)
        source=$(attribute "$build" persistent_apt_source)
        [ -n "$source" ] || source=$(attribute "$build" apt_source)
        echo "$target/zarni/${source%% *}"
        ;;
    */thirdparty) echo "$(dirname "$build")/$(attribute "$build" thirdparty_dir)" ;;
    *) echo "$(dirname "$build")/$(attribute "$build" build_dir)" ;;
    esac
}
builder() {
    case $1 in
    debian-* | ubuntu-*) echo "$here/tests/bin/apt-repository" ;;
    *) echo "$here/tests/bin/rpm-repository" ;;
    esac
}

# The line of EXTRA's keys.list for a build, if any.
keyKind() {
    [ -n "$extra" ] && [ -f "$extra/keys.list" ] || return 0
    grep -v '^#' "$extra/keys.list" | awk -v build="$1" '$1 == build' | head -1
}

repositories=$(printf '%s\n' "$packages" | cut -d' ' -f1 | sort -u)
for repository in $repositories; do
    directory=$(repositoryDirectory "$repository")
    main=$(repositoryDirectory "${repository%/thirdparty}")
    # The repositories of one build share its key.
    if [ ! -d "$main/.gnupg" ]; then
        kind=$(keyKind "${repository%/thirdparty}")
        if [ -n "$kind" ]; then
            printf '%s\n' "$kind" | {
                read -r _ algorithm forms uid
                [ "$forms" != - ] || forms=
                "$(builder "$repository")" key "$main" "$uid" "$algorithm" "$(printf %s "$forms" | tr , ' ')"
            }
        else
            "$(builder "$repository")" key "$main"
        fi
    fi
    if [ "$directory" != "$main" ]; then
        mkdir -p "$directory"
        cp -a "$main/.gnupg" "$directory/.gnupg"
    fi
done
printf '%s\n' "$packages" | while read -r repository name version depends scripts arch files; do
    [ -n "$repository" ] || continue
    [ "${depends:-}" != - ] || depends=
    [ "${scripts:-}" != - ] || scripts=
    [ -z "${scripts:-}" ] || scripts="$extra/$scripts"
    directory=$(repositoryDirectory "$repository")
    case $repository in
    debian-* | ubuntu-*)
        depends=$(printf '%s' "${depends:-}" | sed 's/=\(.*\)/ (= \1)/')
        "$here/tests/bin/apt-repository" package "$directory" "$name" "$version" "$depends" "${scripts:-}" amd64
        ;;
    *) requires=$(printf '%s' "${depends:-}" | sed 's/=/ = /')
        "$here/tests/bin/rpm-repository" package "$directory" "$name" "$version" "$requires" "" "${files:-}" \
        "${scripts:-}" "${arch:-}" ;;
    esac
done
for repository in $repositories; do
    directory=$(repositoryDirectory "$repository")
    "$(builder "$repository")" publish "$directory"
done
for repository in $repositories; do
    case $repository in */thirdparty) continue ;; esac
    directory=$(repositoryDirectory "$repository")
    build=$(buildFile "$repository")
    key=$(cat "$directory/key.asc")
    {
        sed '/^<\/build>/d' "$build"
        printf '  <gpg_public_key>%s</gpg_public_key>\n</build>\n' "$key"
    } >"$build.new"
    mv "$build.new" "$build"
done
if [ -n "$extra" ] && [ -f "$extra/packages.many" ]; then
    grep -v '^#' "$extra/packages.many" | while read -r system format count version requirer requirerVersion; do
        [ -n "$system" ] || continue
        directory=$target/operator/$system
        mkdir -p "$directory"
        names=$(i=1; while [ "$i" -le "$count" ]; do printf "$format\n" "$i"; i=$((i + 1)); done)
        case $system in
        debian-* | ubuntu-*)
            "$here/tests/bin/apt-repository" packages "$directory" "$format" "$count" "$version"
            # The field is longer than one argument may be: it goes in a file.
            fields=$(mktemp -d)
            printf 'Depends: %s\n' "$(printf '%s\n' "$names" | paste -sd, - | sed 's/,/, /g')" >"$fields/fields"
            "$here/tests/bin/apt-repository" package "$directory" "$requirer" "$requirerVersion" "" "$fields"
            rm -rf "$fields"
            (cd "$directory" && dpkg-scanpackages --multiversion pool /dev/null 2>/dev/null >Packages)
            ;;
        *)
            "$here/tests/bin/rpm-repository" packages "$directory" "$format" "$count" "$version"
            "$here/tests/bin/rpm-repository" package "$directory" "$requirer" "$requirerVersion" \
                "$(printf '%s\n' "$names" | paste -sd, - | sed 's/,/, /g')"
            "$here/tests/bin/rpm-repository" publish "$directory"
            ;;
        esac
    done
fi
# The signing keys stay out of what is served.
find "$target" -name .gnupg -type d -prune -exec rm -rf {} +
