#include "engine/files/ProgramFolders.h"

#include <stdexcept>
#include <system_error>

namespace engine {

ProgramFolders ProgramFolders::Beside(const std::filesystem::path& executable) {
  const std::filesystem::path root = executable.parent_path().parent_path();
  const std::filesystem::path data = root / ADDON_DATA_SUBDIR;
  return {root / ADDON_MODULE_SUBDIR, data / "content", data / "packaged"};
}

const ProgramFolders& ProgramFolders::OfThisProgram() {
  static const ProgramFolders folders = [] {
    std::error_code error;
    // The kernel's own name for the file, with every link on the way resolved: a link to the program from
    // elsewhere (a bin folder on PATH) still finds the tree the program was installed in.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find the program's own folder: /proc/self/exe: " + error.message());
    return Beside(executable);
  }();
  return folders;
}

}  // namespace engine
