# Cross build for 64-bit Arm Linux with Debian's cross compilers and the :arm64 libraries of a multiarch
# install (tools/packages.sh, ARM64_PACKAGES). The test binaries, and GoogleTest's discovery of their cases,
# run under user-mode emulation; the build's Python tools still run on the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ADDON_TARGET_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${ADDON_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ADDON_TARGET_TRIPLE}-g++)

# The target's libraries live in the host's tree under their triple's folders: the root is the host's own,
# and only libraries, headers and packages are looked for there; programs are the host's.
set(CMAKE_LIBRARY_ARCHITECTURE ${ADDON_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${ADDON_TARGET_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ADDON_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The programs run with libc6:arm64's dynamic loader (/lib/ld-linux-aarch64.so.1), which the multiarch install
# puts at the host's root. Not with the cross runtime's (-L /usr/aarch64-linux-gnu): that loader then takes
# the newer libc.so.6 of /lib/aarch64-linux-gnu from the host's loader cache, and a loader and C library
# from two builds share no private layout -- the first pthread_create spins for ever.
find_program(ADDON_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDON_QEMU_AARCH64} -L /)
# A program a test starts itself reaches qemu through binfmt_misc, which looks for the loader below the
# emulator's own default prefix; the arm64 test preset sets QEMU_LD_PREFIX=/ so those runs take the same
# root (and qemu, with the root as its prefix, does not try each path below a prefix first, which a test
# watching the program's system calls would see as calls of its own).
