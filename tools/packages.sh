# Installs the Debian packages a command needs when any is missing: at once as root, otherwise by
# printing the one line to run. Sourced by the run and test commands.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}" >&2
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages; run:  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

BUILD_PACKAGES=(cmake ninja-build g++ nlohmann-json3-dev libspdlog-dev libfmt-dev pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libcurl4-openssl-dev libssl-dev libutf8proc-dev python3)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth strace util-linux appstream desktop-file-utils)
# Debian's clang and its runtimes (libFuzzer, the sanitizers), for tools/fuzz.sh.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# The formatter whose output tools/format.sh holds the tree to.
FORMAT_PACKAGES=(clang-format)
