#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/LoadingTestSupport.h"
#include "support/TestWorld.h"

namespace loading_test {

// nginx serving the folder `root` on a free port of 127.0.0.1, as a process of its own (not a daemon, one
// process) with its configuration, pid, logs and temporary folders in a scratch folder; stopped by its pid
// when this ends. Static files come with the ETag and Last-Modified nginx gives them, and a request naming
// them is answered 304.
class NginxServer {
 public:
  explicit NginxServer(const std::filesystem::path& root);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  // Why the server is not running (nginx missing, refused its configuration, did not listen), or nothing.
  const std::optional<std::string>& problem() const { return _problem; }
  // http://127.0.0.1:<port><path>
  std::string Address(const std::string& path = "") const;
  // Ends the server now, as a server going away does.
  void Stop();

 private:
  TempDir _scratch;
  std::unique_ptr<ChildProcess> _process;
  int _port = 0;
  std::optional<std::string> _problem;
};

}  // namespace loading_test
