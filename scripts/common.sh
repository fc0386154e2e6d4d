# Shared by the project's scripts: installs what the build needs on Debian 12
# when it is missing, then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

need_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# poppler-utils: the print tests read their PDF pages back with pdftotext.
install_build_deps() {
    need_packages cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev poppler-utils "$@"
}

build() {
    local dir="$1"; shift
    # Chained, so that a failed configure fails the build also where the
    # caller tests its status (set -e does not reach into such a call).
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null &&
        cmake --build "$dir" -j"$(nproc)"
}
