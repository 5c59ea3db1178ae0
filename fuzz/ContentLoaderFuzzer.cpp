// One content file in, a load or one clean error out: loading it as a scene and as a template must never
// crash, hang or throw anything but a ContentError of one printable line of bounded length. The file sits
// in a copy of the real content, so what it refers to (templates, assets, sprites) loads for real. Every
// label of what loads is then laid out, its size fitted as the frame's layout would, so that the texts the
// file carries are measured too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ApplicationTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/ui/Label.h"

namespace {

constexpr std::size_t kErrorLineLimit = 2048;

std::filesystem::path g_root;
engine::TypeRegistry* g_registry = nullptr;

void RemoveRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(g_root, ignored);
}

void CheckError(const engine::ContentError& error) {
  const std::string message = error.what();
  if (message.size() > kErrorLineLimit || engine::HoldsControlCharacter(message)) __builtin_trap();
}

void LayOutLabels(const std::vector<std::shared_ptr<engine::GameObject>>& roots) {
  std::vector<std::shared_ptr<engine::Label>> labels;
  for (const auto& root : roots) root->GetComponentsInChildren(labels, true);
  for (const auto& label : labels) {
    label->UpdateGeometry();
    label->Layout();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleLevel(std::nullopt);
  std::string pattern = (std::filesystem::temp_directory_path() / "content-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  g_root = pattern;
  std::atexit(RemoveRoot);
  for (const char* folder : {"templates", "assets", "settings", "sprites"})
    std::filesystem::copy(std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / folder, g_root / folder,
                          std::filesystem::copy_options::recursive);
  g_registry = new engine::TypeRegistry();
  RegisterApplicationTypes(*g_registry);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(g_root / "templates" / "Fuzzed.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    LayOutLabels(engine::ContentLibrary(g_root, *g_registry).LoadScene("templates/Fuzzed.json"));
  } catch (const engine::ContentError& error) {
    CheckError(error);
  }
  try {
    engine::ContentLibrary library(g_root, *g_registry);
    LayOutLabels({library.GetTemplate("Fuzzed")->Clone()});
  } catch (const engine::ContentError& error) {
    CheckError(error);
  }
  return 0;
}
