/*
 * Writes an nginx configuration into a scratch folder, runs nginx on it as a child process and
 * polls the loopback port until a connection succeeds. A constructor that returns with no problem
 * set therefore leaves a server ready for requests. When nginx is missing or the wait fails, the
 * reason is kept in `_problem` for the caller to read, and no process is left running.
 */
#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace loading_test {

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";

// One probe with a socket of its own. A refused connection, or a socket that could not be made,
// gives false, and the constructor's loop tries again.
bool Accepts(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

std::string Configuration(const std::filesystem::path& scratch, const std::filesystem::path& root, int port) {
  const std::string at = scratch.string();
  // fmt fills {0} with the scratch folder, {1} with the served root and {2} with the port; nginx's
  // own braces are doubled so that fmt writes them as single ones.
  return fmt::format(R"(daemon off;
master_process off;
pid {0}/nginx.pid;
error_log {0}/error.log warn;
events {{ worker_connections 64; }}
http {{
  access_log off;
  client_body_temp_path {0}/temp/body;
  proxy_temp_path {0}/temp/proxy;
  fastcgi_temp_path {0}/temp/fastcgi;
  uwsgi_temp_path {0}/temp/uwsgi;
  scgi_temp_path {0}/temp/scgi;
  types {{ image/png png; application/octet-stream signed zip; }}
  default_type application/octet-stream;
  server {{
    listen 127.0.0.1:{2};
    root {1};
  }}
}}
)",
                     at, root.string(), port);
}

}  // namespace

NginxServer::NginxServer(const std::filesystem::path& root) {
  if (!std::filesystem::exists(kNginx)) {
    _problem = std::string(kNginx) + " is not installed (Debian's nginx-light)";
    return;
  }
  std::filesystem::create_directories(_scratch.path() / "temp");
  _port = UnusedLoopbackPort();
  const auto config = _scratch.path() / "nginx.conf";
  // The root is made absolute because nginx resolves a relative one against its -p prefix, here
  // the scratch folder. The unnamed stream closes at the end of the statement, so the file is
  // complete before nginx reads it.
  std::ofstream(config) << Configuration(_scratch.path(), std::filesystem::absolute(root), _port);
  // -e names the error log before the configuration is read, so a complaint about the
  // configuration itself also lands in the file that the wait quotes.
  _process = std::make_unique<ChildProcess>(std::vector<std::string>{
      kNginx, "-p", _scratch.path().string(), "-e", (_scratch.path() / "error.log").string(), "-c", config.string()});
  // Waits for the listening socket, not for a time: the process may end at once on a bad configuration.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Accepts(_port)) {
    if (std::chrono::steady_clock::now() > end || !_process->IsStarted()) {
      std::ifstream log(_scratch.path() / "error.log");
      _problem = "nginx did not listen on port " + std::to_string(_port) + ": " +
                 std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
      Stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

NginxServer::~NginxServer() { Stop(); }

// May be called again: the reset pointer makes later calls, the destructor's included, return at
// once. The destructor body runs before the members go, so nginx has ended before its scratch
// folder is removed.
void NginxServer::Stop() {
  if (!_process) return;
  _process->Kill(SIGTERM);
  _process->Wait();
  _process.reset();
}

std::string NginxServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

}  // namespace loading_test
