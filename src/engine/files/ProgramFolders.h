#pragma once

#include <filesystem>

namespace engine {

// The folders a program finds beside its own executable, so a tree that is installed anywhere, or moved
// whole, still runs. The executable sits one folder below the tree's root: bin/ when installed; app/, tests/,
// bench/ or fuzz/ in a build folder, which stages the same layout for every binary built there:
//   <root>/lib/addon-catalog/lib<module>.so     the modules (engine/modules/LibraryModule.h)
//   <root>/share/addon-catalog/content/         the content folder (a link to the source's in a build folder)
//   <root>/share/addon-catalog/packaged/        the add-ons' packaged files, the default assets root
// The build sets the two folder names below the root (the top-level CMakeLists.txt), and installs by them.
struct ProgramFolders {
  std::filesystem::path modules;
  std::filesystem::path content;
  std::filesystem::path packaged;

  // The folders of the executable at `executable`, an absolute path.
  static ProgramFolders Beside(const std::filesystem::path& executable);
  // The running program's, from the executable /proc/self/exe names; read once. Throws
  // std::runtime_error when /proc/self/exe cannot be read.
  static const ProgramFolders& OfThisProgram();
};

}  // namespace engine
