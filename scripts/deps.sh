# Sourced by scripts/test and scripts/play: installs the Debian packages the build needs,
# only those that are missing, so a second run installs nothing.
CARDGAMES_PACKAGES=(
  g++ cmake ninja-build pkg-config
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev libpng-dev
  libxdamage-dev libxtst-dev
)

cardgames_install_missing() {
  local missing=()
  local pkg
  for pkg in "${CARDGAMES_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
