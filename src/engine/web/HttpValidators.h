#pragma once

#include <string>

namespace engine {

// What an http(s) server said identifies the body it sent (its ETag and Last-Modified headers), so a later
// request of the same location can ask for the body only when it has changed (If-None-Match,
// If-Modified-Since); the server then answers 304 with no body. Empty texts are headers not sent or not seen.
struct HttpValidators {
  std::string etag;
  std::string lastModified;

  bool empty() const { return etag.empty() && lastModified.empty(); }
  bool operator==(const HttpValidators&) const = default;
};

}  // namespace engine
