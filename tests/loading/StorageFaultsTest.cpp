// Real storage faults, each met by the installed program: a full disk, a file-size limit, a read-only file
// system, refused access for an unprivileged user, and I/O errors injected into its system calls. Whatever the fault,
// the destination stays as it was (absent) and no ".temp" file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "support/LoadingTestSupport.h"

namespace {

using namespace std::chrono_literals;

enum class Needs { Nothing, UserNamespace, Setpriv, StraceInject };

struct FaultRow {
  const char* name;
  Needs needs;
  // Runs with APP, ASSETS, DATA and STORE (the --data-dir) set; prints the installer's output, then
  // "LISTING" and the names in STORE.
  std::string script;
  std::string expected;  // why it was not installed, as printed
};

void PrintTo(const FaultRow& row, std::ostream* stream) { *stream << row.name; }

// The shell expands the variables, not C++. Only double quotes are used, so the command can stand
// inside the single quotes of a nested sh -c.
const char* const kInstall = R"("$APP" --install "$KEY" --assets "$ASSETS" --data-dir "$STORE")";

// `before` has to end in "&&" when it is not empty, so that a failed set-up skips the installer
// and the missing result line fails the test. The semicolon makes the listing run however the
// installer ends. `wrapper` applies to the installer alone: with setpriv, mkdir and ls still run
// as the original user.
std::string Script(const std::string& before, const std::string& wrapper = "") {
  return before + " " + wrapper + " " + kInstall + "; echo LISTING; ls -A \"$STORE\"";
}

class StorageFaultTable : public ::testing::TestWithParam<FaultRow> {};

TEST_P(StorageFaultTable, EndsInItsResultWithNothingTornOrLeft) {
  const FaultRow& row = GetParam();
  std::optional<std::string> unavailable;
  switch (row.needs) {
    case Needs::Nothing:
      break;
    case Needs::UserNamespace:
      unavailable = loading_test::WhyNoUserNamespace();
      break;
    case Needs::Setpriv:
      unavailable = loading_test::WhyNoSetpriv();
      break;
    case Needs::StraceInject:
      unavailable = loading_test::WhyNoStraceInject();
      break;
  }
  if (unavailable) GTEST_SKIP() << *unavailable;

  TempDir root;
  const auto assets = root.path() / "assets";
  const auto data = root.path() / "data";
  const auto store = data / "store";
  loading_test::WriteRandomFile(assets / "addon.bin", 9 * 1024 * 1024);  // three kernel-copy chunks
  loading_test::WriteRandomFile(assets / "secret.bin", 1024);
  std::filesystem::create_directories(data);
  // The unprivileged user must reach the folders; only the store itself refuses it (or the secret file).
  for (const auto& folder : {root.path(), assets, data}) ::chmod(folder.c_str(), 0755);
  ::chmod((assets / "addon.bin").c_str(), 0644);
  ::chmod((assets / "secret.bin").c_str(), 0600);

  const std::string key = std::string(row.name) == "UnreadableSource" ? "secret.bin" : "addon.bin";
  const auto result = loading_test::RunProcess(
      {"env", "APP=" + loading_test::ApplicationBinary().string(), "ASSETS=" + assets.string(), "DATA=" + data.string(),
       "STORE=" + store.string(), "KEY=" + key, "sh", "-c", row.script},
      120s);

  EXPECT_NE(result.out.find("Not installed (" + row.expected + "): " + key + "\n"), std::string::npos) << result.out;
  const auto listingAt = result.out.find("LISTING\n");
  ASSERT_NE(listingAt, std::string::npos) << result.out;
  std::istringstream listing(result.out.substr(listingAt + 8));
  for (std::string name; std::getline(listing, name);) {
    EXPECT_NE(name, key) << "the destination must stay absent";
    EXPECT_FALSE(name.ends_with(".temp")) << "left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StorageFaultTable,
    ::testing::Values(
        FaultRow{"FullDisk", Needs::UserNamespace,
                 "exec unshare --user --map-root-user --mount sh -c '" +
                     Script(R"(mount -t tmpfs -o size=1m tmpfs "$DATA" && mkdir "$STORE" &&)") + "'",
                 "the disk is full"},
        // ulimit sets RLIMIT_FSIZE for the program it starts: 1 or 2 MiB, as the shell counts its blocks.
        FaultRow{"FileSizeLimit", Needs::Nothing, Script("ulimit -f 2048 &&"), "the disk is full"},
        FaultRow{
            "ReadOnlyRemount", Needs::UserNamespace,
            "exec unshare --user --map-root-user --mount sh -c '" +
                Script(
                    R"(mount -t tmpfs -o size=16m tmpfs "$DATA" && mkdir "$STORE" && mount -o remount,ro "$DATA" &&)") +
                "'",
            "access to a file was refused"},
        FaultRow{
            "UnwritableStore", Needs::Setpriv,
            Script(R"(mkdir "$STORE" && chmod 755 "$STORE" &&)", "setpriv --reuid=65534 --regid=65534 --clear-groups"),
            "access to a file was refused"},
        FaultRow{
            "UnreadableSource", Needs::Setpriv,
            Script(R"(mkdir "$STORE" && chmod 777 "$STORE" &&)", "setpriv --reuid=65534 --regid=65534 --clear-groups"),
            "access to a file was refused"},
        FaultRow{"WriteErrorAfterFallback", Needs::StraceInject,
                 Script("",
                        "strace -f -qq -o /dev/null -e trace=copy_file_range,pwrite64 "
                        "-e inject=copy_file_range:error=EXDEV -e inject=pwrite64:error=EIO"),
                 "an unexpected error"},
        FaultRow{
            "KernelCopyIoError", Needs::StraceInject,
            Script("",
                   "strace -f -qq -o /dev/null -e trace=copy_file_range -e inject=copy_file_range:error=EIO:when=2"),
            "an unexpected error"},
        FaultRow{"FlushError", Needs::StraceInject,
                 Script("", "strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO"),
                 "an unexpected error"},
        FaultRow{
            "NoSpaceFromKernelCopy", Needs::StraceInject,
            Script("", "strace -f -qq -o /dev/null -e trace=copy_file_range -e inject=copy_file_range:error=ENOSPC"),
            "the disk is full"}),
    [](const auto& row) { return std::string(row.param.name); });

// Where the kernel refuses copy_file_range, the copy falls back to read/write and is still whole.
TEST(KernelCopyFallback, GivesAWholeFile) {
  if (const auto why = loading_test::WhyNoStraceInject()) GTEST_SKIP() << *why;
  TempDir root;
  // The 3 extra bytes make the size no multiple of a power-of-two buffer, so a fallback that lost
  // the short tail would be noticed.
  loading_test::WriteRandomFile(root.path() / "assets/addon.bin", 5 * 1024 * 1024 + 3);
  // No shell is needed here, as the arguments go straight to strace. Leak detection is turned off
  // because LeakSanitizer does not work under ptrace, which strace uses, and would fail a
  // sanitizer build.
  const auto result = loading_test::RunProcess(
      {"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=copy_file_range",
       "-e", "inject=copy_file_range:error=EXDEV", loading_test::ApplicationBinary().string(), "--install", "addon.bin",
       "--assets", (root.path() / "assets").string(), "--data-dir", (root.path() / "store").string()},
      120s);
  // The status is that of the installer, passed on by strace; the comparison then shows that the
  // fallback copied each byte.
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(loading_test::SameContents(root.path() / "assets/addon.bin", root.path() / "store/addon.bin"));
}

}  // namespace
