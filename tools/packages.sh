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

# Lets apt install another architecture's builds of libraries beside the host's (multiarch).
ensure_foreign_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding the $1 architecture" >&2
    dpkg --add-architecture "$1"
  else
    echo "Missing the $1 architecture; run:  sudo dpkg --add-architecture $1 && sudo apt-get update" >&2
    return 1
  fi
}

# Lets the kernel start programs of another architecture through qemu's user-mode emulator (binfmt_misc), so
# a test that starts a program of the build -- the application, or its own binary under strace or unshare --
# runs it as on the native machine.
ensure_emulated_programs() {
  local format=/proc/sys/fs/binfmt_misc/qemu-$1
  [ -f "$format" ] && [ "$(head -n 1 "$format")" = enabled ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Letting the kernel start $1 programs through qemu-$1" >&2
    mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    update-binfmts --enable "qemu-$1"
  else
    echo "Programs for $1 cannot start; run:  sudo update-binfmts --enable qemu-$1" >&2
    return 1
  fi
}

BUILD_PACKAGES=(cmake ninja-build g++ nlohmann-json3-dev libspdlog-dev libfmt-dev pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libcurl4-openssl-dev libssl-dev libutf8proc-dev libsodium-dev python3
  python3-nacl)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth strace util-linux appstream desktop-file-utils time nginx-light)
# Debian's clang and its runtimes (libFuzzer, the sanitizers), for tools/fuzz.sh.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# The formatter whose output tools/format.sh holds the tree to.
FORMAT_PACKAGES=(clang-format)
# The arm64 preset's cross compiler, its user-mode emulator and the arm64 builds of the libraries, which
# multiarch installs beside the host's; nlohmann-json3-dev's headers serve both.
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user qemu-user-binfmt binfmt-support libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-image-dev:arm64
  libcurl4-openssl-dev:arm64 libspdlog-dev:arm64 libfmt-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  libbenchmark-dev:arm64 libssl-dev:arm64 libutf8proc-dev:arm64 libpng-dev:arm64 libsodium-dev:arm64)
