/*
 * Runs the loading pipeline against a scratch folder and supplies the files, child processes and
 * local HTTP server its tests need. LoadingWorld advances engine frames by hand while real time
 * passes, so other threads can finish their work between frames. The process helpers build on
 * ChildProcess, which owns a pid and two pipe ends: RunProcess drains it and then reaps it, and
 * LoopbackServer keeps one alive and learns its port from the first output line. The WhyNo
 * functions run a harmless command under each tool to see whether it works.
 */
#include "support/LoadingTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>

namespace loading_test {

LoadingWorld::LoadingWorld(std::optional<std::string> assetsRoot) {
  engine::Log::SetConsoleLevel(std::nullopt);
  // The assets folder exists before the host is built on it. The analytics capture comes last
  // because it attaches to the host's analytics, and by member order it is destroyed before the
  // host.
  std::filesystem::create_directories(assetsDir());
  ProgramHost::Options options;
  options.contentRoot = ADDON_SOURCE_CONTENT_DIR;
  options.paths.identifier = "test.addon.catalog";
  options.paths.dataDir = dataDir();
  options.paths.assets = assetsRoot.value_or(assetsDir().string());
  _host = std::make_unique<ProgramHost>(std::move(options));
  _analytics = std::make_unique<platform::AnalyticsCapture>(_host->analytics());
}

LoadingWorld::~LoadingWorld() = default;

void LoadingWorld::Step(double seconds) { engine().Frame(engine::Seconds(seconds)); }

bool LoadingWorld::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that already holds costs no frame, and one
  // met by the last step still counts even if the limit has passed meanwhile.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Step();
    std::this_thread::sleep_for(200us);
  }
  return true;
}

// ADD_FAILURE records the failure without leaving the caller, so Run carries on and throws when it
// has no value to return.
void FailRunTimedOut() { ADD_FAILURE() << "the load did not end within its real-time limit"; }

void WriteRandomFile(const std::filesystem::path& file, std::size_t size, std::uint32_t seed) {
  std::filesystem::create_directories(file.parent_path());
  std::mt19937_64 random(seed);
  // Rounds up to whole 64-bit words and writes only the bytes asked for: a size of 10 makes 2
  // words, of which 10 of the 16 bytes reach the file. The same seed and size give the same
  // contents.
  std::vector<std::uint64_t> words((size + 7) / 8);
  for (auto& word : words) word = random();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(size));
}

void FlipByte(const std::filesystem::path& file, std::uint64_t offset) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekg(static_cast<std::streamoff>(offset));
  const int byte = stream.get();
  if (byte == std::char_traits<char>::eof()) throw std::runtime_error("no byte to flip at that offset");
  // Reading moved the position one past the byte, so it is set back before writing. The inverted
  // byte always differs (0x0F becomes 0xF0), and a second flip restores it.
  stream.seekp(static_cast<std::streamoff>(offset));
  stream.put(static_cast<char>(~byte));
  if (!stream.flush()) throw std::runtime_error("cannot flip a byte of " + file.string());
}

bool SameContents(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code firstError;
  std::error_code secondError;
  const auto firstSize = std::filesystem::file_size(a, firstError);
  const auto secondSize = std::filesystem::file_size(b, secondError);
  if (firstError || secondError || firstSize != secondSize) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::vector<char> left(1 << 20);
  std::vector<char> right(1 << 20);
  while (first && second) {
    first.read(left.data(), static_cast<std::streamsize>(left.size()));
    second.read(right.data(), static_cast<std::streamsize>(right.size()));
    if (first.gcount() != second.gcount() ||
        std::memcmp(left.data(), right.data(), static_cast<std::size_t>(first.gcount())) != 0)
      return false;
  }
  // A short or empty last read sets eof on both streams. A stream that stopped for another reason,
  // such as a failed open, has no eof and makes the files count as different.
  return first.eof() && second.eof();
}

std::vector<std::filesystem::path> TempFilesBelow(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // The error-code overloads keep a missing directory from throwing: the result is then empty, and
  // an error midway ends the walk with what was found so far.
  for (std::filesystem::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error))
    if (entry->path().extension() == ".temp") found.push_back(entry->path());
  return found;
}

std::filesystem::path ApplicationBinary() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "addon-catalog";
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  int output[2];
  int input[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return;
  if (::pipe2(input, O_CLOEXEC) != 0) {
    ::close(output[0]);
    ::close(output[1]);
    return;
  }
  // Built before the fork, so the child need not allocate between fork and exec. The pointers
  // borrow from `arguments`, which outlives the exec call.
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // The dup2 copies lose close-on-exec, so the program keeps just its standard streams. A program
  // that cannot be executed still counts as started and exits with 127. The parent closes its copy
  // of the output's write end, or reading would never reach end of file.
  if (pid == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  ::close(input[0]);
  // The write end of its stdin stays open here (close-on-exec in other children) until this object dies,
  // which is how the fixture server learns that its test has gone.
  _stdinPipe = input[1];
  // After a failed fork the pid is -1 and IsStarted is false, yet the pipe ends are stored for the
  // destructor to close.
  _stdoutPipe = output[0];
  _pid = pid;
}

ChildProcess::~ChildProcess() {
  if (_pid > 0 && !_waited) {
    ::kill(_pid, SIGKILL);
    Wait();
  }
  if (_stdoutPipe >= 0) ::close(_stdoutPipe);
  if (_stdinPipe >= 0) ::close(_stdinPipe);
}

void ChildProcess::Kill(int signal) {
  // Once reaped, the pid may belong to another process, so it is no longer signalled.
  if (_pid > 0 && !_waited) ::kill(_pid, signal);
}

int ChildProcess::Wait() {
  if (_pid <= 0) return -1;
  if (_waited) return _exitStatus;
  // Blocks without a limit and does not read the child's output, so a child that fills the pipe
  // must be drained first. The status is kept because a pid can be reaped only once.
  int status = 0;
  ::waitpid(_pid, &status, 0);
  _waited = true;
  _exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return _exitStatus;
}

int ChildProcess::WaitUntil(std::chrono::steady_clock::time_point end) {
  if (_pid <= 0) return -1;
  if (_waited) return _exitStatus;
  int status = 0;
  // WNOHANG returns 0 while the child still runs. Past the deadline the child is killed and Wait
  // reaps it.
  while (::waitpid(_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(_pid, SIGKILL);
      return Wait();
    }
    std::this_thread::sleep_for(1ms);
  }
  _waited = true;
  _exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return _exitStatus;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    // One read may bring several lines or part of one, so the rest stays buffered: "PORT 8080\nab"
    // returns "PORT 8080" and keeps "ab" for the next ReadLine or ReadAll.
    const auto newline = _buffer.find('\n');
    if (newline != std::string::npos) {
      std::string line = _buffer.substr(0, newline);
      _buffer.erase(0, newline + 1);
      return line;
    }
    // The time left is recomputed each round, so output arriving in small pieces cannot extend the
    // limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{_stdoutPipe, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = ::read(_stdoutPipe, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    _buffer.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string ChildProcess::ReadAll(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{_stdoutPipe, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[4096];
    const ssize_t got = ::read(_stdoutPipe, chunk, sizeof chunk);
    if (got <= 0) break;
    _buffer.append(chunk, static_cast<std::size_t>(got));
  }
  // Includes what ReadLine left in the buffer, and on a time-out returns the part received so far.
  return std::exchange(_buffer, {});
}

ProcessResult RunProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) {
  ChildProcess process(arguments);
  ProcessResult result;
  if (!process.IsStarted()) return result;
  // One deadline covers both reading and waiting. Reading comes first, so a child with much output
  // cannot block on a full pipe while it is waited for.
  const auto end = std::chrono::steady_clock::now() + limit;
  result.out = process.ReadAll(limit);
  result.exitCode = process.WaitUntil(end);
  return result;
}

LoopbackServer::LoopbackServer(const std::filesystem::path& root, double pauseSeconds, std::size_t chunkBytes) {
  const std::string script = std::string(ADDON_TEST_FIXTURES_DIR) + "/loading/http_server.py";
  _process = std::make_unique<ChildProcess>(std::vector<std::string>{"python3", script, "--root", root.string(),
                                                                     "--pause", std::to_string(pauseSeconds), "--chunk",
                                                                     std::to_string(chunkBytes), "--lifetime", "120"});
  if (!_process->IsStarted()) return;
  // The port stays 0, and IsRunning false, when the server ends or stays silent for 10 seconds.
  // From "PORT 43210" the text after the fifth character gives 43210.
  const auto line = _process->ReadLine(10s);
  if (line && line->starts_with("PORT ")) _port = std::stoi(line->substr(5));
}

std::string LoopbackServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int UnusedLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 asks the kernel to pick a free port, which getsockname then writes into `address` in
  // network byte order. Closing the socket releases the port rather than reserving it.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

std::optional<std::string> WhyNoUserNamespace() {
  // A missing tool shows up here as exit code 127, so it gives the same reason as a refusal.
  const auto result = RunProcess({"unshare", "--user", "--map-root-user", "--mount", "true"}, 10s);
  if (result.exitCode != 0) return "unprivileged user and mount namespaces are not available (unshare failed)";
  return std::nullopt;
}

std::optional<std::string> WhyNoSetpriv() {
  // Checked first so that a missing privilege gets its own reason, without starting a process.
  if (::geteuid() != 0) return std::string("not running as root, so setpriv cannot switch to another user");
  const auto result = RunProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "true"}, 10s);
  if (result.exitCode != 0) return "setpriv cannot switch to an unprivileged user here";
  return std::nullopt;
}

std::optional<std::string> WhyNoStraceInject() {
  const auto result = RunProcess(
      {"strace", "-qq", "-f", "-o", "/dev/null", "-e", "trace=getpid", "-e", "inject=getpid:error=EIO", "true"}, 10s);
  // strace passes on the exit status of `true`, so 0 means it accepted the inject option and could
  // trace a child.
  if (result.exitCode != 0) return "strace with fault injection is not available (no strace, or ptrace not allowed)";
  return std::nullopt;
}

}  // namespace loading_test
