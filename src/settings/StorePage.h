#pragma once

#include <string>
#include <string_view>

namespace engine {
class ContentLibrary;
class Engine;
}  // namespace engine

// The application's page on the app store's website, which rating and sharing lead to:
// https://<host>/store/apps/details?id=<identifier>. The host is the content's settings/store.json
// ({"host": "..."}), so another store is a change of content; one of the engine's services.
class StorePage {
 public:
  explicit StorePage(std::string host);

  // Throws a ContentError naming the place when the file is not an object of one host name (at most 253
  // characters; labels of 1 to 63 letters, digits and hyphens between dots, no hyphen at either end of one).
  static StorePage Read(const engine::ContentLibrary& content);

  // The identifier is appended as it is, without further encoding.
  std::string Address(std::string_view identifier) const;

 private:
  std::string _host;
};

// The engine's store page address, for the application's identifier as it reports it. Throws
// std::logic_error when it has no store page. Main thread.
std::string StorePageAddress(const engine::Engine& engine);
