#pragma once

#include <filesystem>
#include <string>

// A fresh folder of this name under the system's temporary folder, removed with what it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) : _path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(_path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};
