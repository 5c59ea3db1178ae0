/*
 * Builds the web address of the application's store page from a host kept in content. Read loads
 * and checks the settings and yields a StorePage holding the host, Address joins that host with an
 * identifier, and StorePageAddress does so for the running engine. The check sits in Read, not in
 * the constructor.
 */
#include "settings/StorePage.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"

namespace {

constexpr const char* kSettingsFile = "settings/store.json";

// A host name, so the address keeps to its shape: no scheme, path, port, user or query of its own.
bool IsHostName(const std::string& host) {
  // Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
  // can hold.
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
  // The empty test comes first, since front() on an empty string is undefined. "a.b" passes, "-a"
  // and "a/b" do not.
  return !host.empty() && std::ranges::all_of(host, allowed) && host.front() != '.' && host.front() != '-';
}

}  // namespace

StorePage::StorePage(std::string host) : _host(std::move(host)) {}

StorePage StorePage::Read(const engine::ContentLibrary& content) {
  const nlohmann::json settings = content.ReadJson(kSettingsFile);
  // The size test turns extra keys into an error: a "port" beside "host" throws instead of being
  // ignored.
  if (!settings.is_object() || settings.size() != 1 || !settings.contains("host"))
    throw engine::ContentError(kSettingsFile, "", R"(expected {"host": "<the store's web host>"})");
  const auto& host = settings.at("host");
  // The type is tested first, as get<std::string>() on a number would throw a JSON error that
  // lacks the file and place.
  if (!host.is_string() || !IsHostName(host.get<std::string>()))
    throw engine::ContentError(kSettingsFile, "/host",
                               "expected a host name of letters, digits, dots and hyphens, found " + host.dump());
  return StorePage(host.get<std::string>());
}

std::string StorePage::Address(std::string_view identifier) const {
  return "https://" + _host + "/store/apps/details?id=" + std::string(identifier);
}

std::string StorePageAddress() {
  engine::Engine& running = engine::Engine::Current();
  return running.Service<StorePage>().Address(running.paths().identifier);
}
