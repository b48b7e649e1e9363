# Shared by play.sh, test.sh and the CI: installs the missing Debian packages listed in
# packages.txt, or those named as arguments.
install_missing_packages() {
    local root pkg wanted=("$@") missing=()
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    if [ ${#wanted[@]} -eq 0 ]; then
        while read -r pkg; do
            case "$pkg" in ''|'#'*) continue ;; esac
            wanted+=("$pkg")
        done < "$root/packages.txt"
    fi
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then
            if ! command -v sudo >/dev/null; then
                echo "That needs root rights, and sudo is not installed: run 'apt-get install ${missing[*]}'" \
                    "as root, then this again." >&2
                exit 1
            fi
            sudo="sudo"
        fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}
