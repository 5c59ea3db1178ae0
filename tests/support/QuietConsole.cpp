#include <gtest/gtest.h>

#include <optional>

#include "engine/diagnostics/Log.h"

namespace {

// Tests log errors on purpose; keeping them off stderr leaves the test report readable.
class QuietConsole : public ::testing::Environment {
 public:
  void SetUp() override { engine::Log::SetConsoleLevel(std::nullopt); }
};

[[maybe_unused]] ::testing::Environment* const quietConsole = ::testing::AddGlobalTestEnvironment(new QuietConsole);

}  // namespace
