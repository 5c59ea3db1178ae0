#pragma once

#include <array>
#include <string_view>

namespace engine {

// What the application keeps at the top of its persistent data folder, beside the add-on files stored there
// by their file keys. Each writer names its record from here, and kDataFolderOwnNames holds them all so that
// no file key can take one of them (nor a name made from one, such as a copy set aside): a new record gets
// its name here and its place in that list.
namespace data_folder {

inline constexpr std::string_view kLog = "log.txt";
inline constexpr std::string_view kAnalytics = "analytics.jsonl";
inline constexpr std::string_view kPreferences = "preferences.json";
inline constexpr std::string_view kConsentFolder = "consent";
inline constexpr std::string_view kLocalizationFolder = "localization";
inline constexpr std::string_view kInstanceLock = "instance.lock";
inline constexpr std::string_view kInstalledRecord = "installed.json";
// The last good index of a published catalog, its validators and the pictures fetched for it.
inline constexpr std::string_view kPublishedCatalogFolder = "catalog";
// Within kPublishedCatalogFolder: the published pictures kept.
inline constexpr std::string_view kPublishedPicturesFolder = "pictures";

}  // namespace data_folder

inline constexpr std::array kDataFolderOwnNames = {
    data_folder::kLog,
    data_folder::kAnalytics,
    data_folder::kPreferences,
    data_folder::kConsentFolder,
    data_folder::kLocalizationFolder,
    data_folder::kInstanceLock,
    data_folder::kInstalledRecord,
    data_folder::kPublishedCatalogFolder,
};

}  // namespace engine
