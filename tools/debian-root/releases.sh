# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by debian-root.sh: the supported releases, the one this machine
# runs, and the entries of the archive that apt already uses, from which a
# root of either release is made.
#
#   other_release              the supported release this machine does not run
#   sources_for RELEASE        that release's entries, as a deb822 file

releases=(bookworm trixie)

host_release() {
    (
        # shellcheck source=/dev/null
        . /etc/os-release
        echo "${VERSION_CODENAME:-}"
    )
}

other_release() {
    local host
    host=$(host_release)
    case $host in
        bookworm) echo trixie ;;
        trixie) echo bookworm ;;
        *) die "this machine runs '${host:-an unknown release}', neither of: ${releases[*]}" ;;
    esac
}

# The deb entries apt uses, one "URI SUITE COMPONENTS..." a line, from both
# the deb822 files and the one-line lists.
apt_entries() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nuris; u++)
                        for (s = 1; s <= nsuites; s++)
                            print uris[u], suites[s], components
                types = ""; enabled = ""; nuris = 0; nsuites = 0; components = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                field = tolower($1); sub(/:$/, "", field)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (field == "types") types = value
                else if (field == "enabled") enabled = tolower(value)
                else if (field == "uris") nuris = split(value, uris, /[ \t]+/)
                else if (field == "suites") nsuites = split(value, suites, /[ \t]+/)
                else if (field == "components") components = value
            }
            END { flush() }
        ' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        # Options in brackets ("deb [signed-by=...] URI ...") are left out.
        sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]*\)\?//p' "$f"
    done
}

# The release's archive, -updates and -security entries, as a deb822 file.
sources_for() {
    local release=$1 host entries archive components security
    host=$(host_release)
    entries=$(apt_entries)
    archive=$(awk -v s="$host" '$2 == s { print $1; exit }' <<<"$entries")
    components=$(awk -v s="$host" '$2 == s { $1 = ""; $2 = ""; sub(/^ +/, ""); print; exit }' <<<"$entries")
    security=$(awk -v s="$host-security" '$2 == s { print $1; exit }' <<<"$entries")
    [ -n "$archive" ] || die "apt has no entry for $host's archive in /etc/apt/sources.list{,.d}"
    if [ -z "$security" ]; then
        case $archive in
            */debian | */debian/) security=${archive%/}-security ;;
            *) die "apt has no entry for $host-security" ;;
        esac
    fi
    cat <<EOF
Types: deb
URIs: $archive
Suites: $release $release-updates
Components: ${components:-main}
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $release-security
Components: ${components:-main}
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}
