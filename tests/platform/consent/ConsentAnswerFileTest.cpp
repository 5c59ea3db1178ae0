// The consent SDK's stored answer as a killed run, a careless user or a hostile one leaves it: whatever
// is there, the start goes on without a usable answer, says why with the file named, and the form's answer
// is stored only in a regular file, whole or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "platform/consent/ConsentSdk.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using platform::consent::ConsentSdk;
using platform::consent::ConsentSdkSettings;

struct AnswerRow {
  const char* name;
  std::function<void(const std::filesystem::path& answer)> prepare;
  std::optional<bool> read;          // the answer the SDK starts with
  std::vector<std::string> errors;   // a part of each error line logged, in order
  std::optional<std::string> after;  // what the file holds once the form was answered; none: not a file
  bool diskFull = false;             // no file may grow while the form is answered
  bool fromPrivacyOptions = false;   // the form is asked for again, as the privacy options do, not at start
};

void PrintTo(const AnswerRow& row, std::ostream* stream) { *stream << row.name; }

// A full disk as the writer meets it: every write that would grow a file fails (EFBIG, with the signal
// that would end the process ignored), until this goes.
class NoRoomToGrow {
 public:
  NoRoomToGrow() {
    ::getrlimit(RLIMIT_FSIZE, &_previous);
    _previousAction = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, _previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoRoomToGrow() {
    ::setrlimit(RLIMIT_FSIZE, &_previous);
    std::signal(SIGXFSZ, _previousAction);
  }
  NoRoomToGrow(const NoRoomToGrow&) = delete;
  NoRoomToGrow& operator=(const NoRoomToGrow&) = delete;

 private:
  rlimit _previous{};
  void (*_previousAction)(int) = SIG_DFL;
};

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConsentAnswerFileTable : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(ConsentAnswerFileTable, StartsWithoutAnUnusableAnswerSaysWhyAndStoresOnlyIntoARegularFile) {
  const AnswerRow& row = GetParam();
  engine::Log::SetConsoleLevel(std::nullopt);
  engine::LogCapture log;
  TempDir dir;
  const auto answer = dir.path() / "consent" / "answer.json";
  std::filesystem::create_directories(answer.parent_path());
  if (row.prepare) row.prepare(answer);
  ConsentSdkSettings settings;
  settings.updateLatency = engine::Milliseconds(1);
  settings.formAnswer = engine::Milliseconds(1);

  ConsentSdk sdk(settings, answer, platform::SdkClock::Steady());
  EXPECT_EQ(sdk.ConsentGiven(), row.read);
  std::optional<NoRoomToGrow> full;
  if (row.diskFull) full.emplace();
  sdk.RequestConsentInfoUpdate({}, [&](const auto&) {
    if (row.fromPrivacyOptions)
      sdk.ShowPrivacyOptionsForm(nullptr);
    else
      sdk.LoadAndShowConsentFormIfRequired(nullptr);
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sdk.ReturnedCallbacks() < 2 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(sdk.ReturnedCallbacks(), 2) << "the form is answered";
  full.reset();

  std::vector<std::string> errors;
  for (const auto& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
  ASSERT_EQ(errors.size(), row.errors.size()) << testing::PrintToString(errors);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_NE(errors[i].find(row.errors[i]), std::string::npos) << "expected «" << row.errors[i] << "» in\n"
                                                                << errors[i];
    EXPECT_NE(errors[i].find(answer.string()), std::string::npos) << errors[i];
  }
  EXPECT_EQ(std::filesystem::is_regular_file(answer) ? std::optional(Read(answer)) : std::nullopt, row.after);
}

const std::string kGiven = R"({"consentGiven":true})";

INSTANTIATE_TEST_SUITE_P(
    Rows, ConsentAnswerFileTable,
    ::testing::Values(
        AnswerRow{"FirstRun", nullptr, std::nullopt, {}, kGiven},
        AnswerRow{"Stored",
                  [](const auto& answer) { Write(answer, R"({"consentGiven": false})"); },
                  false,
                  {},
                  R"({"consentGiven": false})"},
        AnswerRow{"Torn",
                  [](const auto& answer) { Write(answer, R"({"consentGi)"); },
                  std::nullopt,
                  {"at line 1, column 12: malformed JSON"},
                  kGiven},
        AnswerRow{"WrongKind",
                  [](const auto& answer) { Write(answer, R"({"consentGiven": "yes"})"); },
                  std::nullopt,
                  {"at /consentGiven: expected true or false; starting without the stored answer"},
                  kGiven},
        AnswerRow{"LargerThanAnAnswer",
                  [](const auto& answer) { Write(answer, std::string(8192, ' ') + R"({"consentGiven": false})"); },
                  std::nullopt,
                  {"the file is larger than the limit of 4 KiB"},
                  kGiven},
        AnswerRow{"DiskFull",
                  [](const auto& answer) { Write(answer, R"({"consentGiven": false})"); },
                  false,
                  {"the answer cannot be stored: cannot write the temporary file: File too large"},
                  R"({"consentGiven": false})",
                  true,
                  true},
        AnswerRow{"Folder",
                  [](const auto& answer) { std::filesystem::create_directory(answer); },
                  std::nullopt,
                  {"at /: the file is a folder, not a regular file; starting without the stored answer",
                   "the answer cannot be stored: the file is a folder"},
                  std::nullopt},
        AnswerRow{"Fifo",
                  [](const auto& answer) { ::mkfifo(answer.c_str(), 0644); },
                  std::nullopt,
                  {"the file is a FIFO, not a regular file", "the answer cannot be stored: the file is a FIFO"},
                  std::nullopt},
        AnswerRow{"LinkToEndlessDevice",
                  [](const auto& answer) { std::filesystem::create_symlink("/dev/zero", answer); },
                  std::nullopt,
                  {"the file is a character device", "the answer cannot be stored: the file is a character device"},
                  std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace ads_test
