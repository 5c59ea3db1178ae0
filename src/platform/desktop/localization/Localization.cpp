/*
 * Loads the language tables, picks the one to start in and looks texts up in it. Load checks the
 * tables against each other before it builds the object, then StartLanguage chooses between the
 * stored language, the system locale and the fallbacks. `_current` points into `_tables`, so that
 * vector must not grow, shrink or be reordered afterwards; SetPublishedText changes just the texts
 * inside the tables. SetCurrentLanguage moves the pointer, writes the choice with Store and then
 * tells listeners, and ReadStored finds that choice in the next run.
 */
#include "platform/desktop/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/DurableReplace.h"
#include "engine/files/RegularFile.h"
#include "engine/runtime/Engine.h"

namespace platform::localization {

namespace {

using nlohmann::json;

// {"language": "Russian"} takes a few dozen bytes; a file far past that is not ours.
constexpr std::size_t kStoredLanguageLimit = 4 * 1024;
// Compared with a table's "language" field, letter case included, not with its locale.
constexpr std::string_view kFallbackLanguage = "English";

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
  // outside ASCII can have as plain char.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The language of a locale, as POSIX (language[_territory][.codeset][@modifier]) or a tag ("pt-BR") gives it:
// "ru_RU.UTF-8" → "ru".
std::string LanguageOfLocale(std::string_view locale) {
  // Without a separator the search gives npos and the whole text is kept, so "en" stays "en";
  // "pt-BR" becomes "pt", and an empty locale gives an empty language.
  return Lowercase(locale.substr(0, locale.find_first_of("_-.@")));
}

// The reference points into `table`, so it must not outlive that JSON value. A missing field is
// reported at the root, a bad value at its own path.
const std::string& RequireText(const json& table, const char* field, const std::string& shownAs) {
  const auto found = table.find(field);
  if (found == table.end())
    throw engine::ContentError(shownAs, "/", std::string("expected the field \"") + field + "\"");
  if (!found->is_string() || found->get_ref<const std::string&>().empty())
    throw engine::ContentError(shownAs, std::string("/") + field,
                               "expected a text that is not empty, found " + found->dump());
  return found->get_ref<const std::string&>();
}

std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
  // and the failure shows up here.
  if (error)
    throw engine::ContentError(folder.string(), "", "expected a folder of language tables: " + error.message());
  // A directory is listed in no fixed order. Sorting makes the order of languages, the file blamed
  // for a duplicate and the last-resort first table the same in each run.
  std::ranges::sort(files);
  if (files.empty())
    throw engine::ContentError(folder.string(), "", "expected at least one language table, <language>.json");
  return files;
}

}  // namespace

Localization::Table Localization::ReadTable(const std::filesystem::path& file, const std::string& shownAs) {
  const json root = engine::ReadContentJson(file, shownAs);
  if (!root.is_object())
    throw engine::ContentError(shownAs, "/", R"(expected {"language": ..., "locale": ..., "strings": {...}})");
  // Unknown fields are refused, so a misspelled name is reported at its own path instead of being
  // passed over.
  for (const auto& [field, value] : root.items())
    if (field != "language" && field != "locale" && field != "strings")
      throw engine::ContentError(shownAs, "/" + field, "expected only the fields language, locale and strings");
  // The locale is kept in lowercase: "pt-BR" becomes "pt-br". Two tables whose locales differ just
  // in case therefore count as duplicates in Load, and SetPublishedText searches by the lowercase
  // form.
  Table table{RequireText(root, "language", shownAs), Lowercase(RequireText(root, "locale", shownAs)), {}};
  const auto strings = root.find("strings");
  if (strings == root.end() || !strings->is_object())
    throw engine::ContentError(shownAs, "/strings", R"(expected an object of texts {"<key>": "<text>", ...})");
  for (const auto& [key, text] : strings->items()) {
    if (!text.is_string())
      throw engine::ContentError(shownAs, "/strings/" + key, "expected a text, found " + text.dump());
    if (key.starts_with(kPublishedKeyPrefix))
      throw engine::ContentError(shownAs, "/strings/" + key,
                                 "expected a key not starting with " + std::string(kPublishedKeyPrefix) +
                                     ", which is kept for the texts of a published catalog");
    table.strings.emplace(key, text.get<std::string>());
  }
  return table;
}

std::shared_ptr<Localization> Localization::Load(const std::filesystem::path& folder,
                                                 const std::filesystem::path& storedLanguageFile,
                                                 std::string_view systemLocale) {
  std::vector<Table> tables;
  for (const auto& file : TableFiles(folder)) {
    // Errors show the folder's own name and the file: "en.json" in "content/strings" is shown as
    // "strings/en.json".
    const std::string shownAs = (folder.filename() / file.filename()).string();
    Table table = ReadTable(file, shownAs);
    for (const Table& earlier : tables) {
      if (earlier.language == table.language)
        throw engine::ContentError(shownAs, "/language", "the language '" + table.language + "' has a table already");
      if (earlier.locale == table.locale)
        throw engine::ContentError(shownAs, "/locale",
                                   "the locale '" + table.locale + "' is " + earlier.language + "'s already");
    }
    tables.push_back(std::move(table));
  }
  std::shared_ptr<Localization> localization(new Localization(std::move(tables), storedLanguageFile));
  // Chosen once the tables are in their final place, because the result points into them. The
  // start language is not stored, so until SetCurrentLanguage is called each run follows the
  // system locale anew.
  localization->_current = localization->StartLanguage(systemLocale);
  return localization;
}

Localization::Localization(std::vector<Table> tables, std::filesystem::path storedLanguageFile)
    : _tables(std::move(tables)), _storedLanguageFile(std::move(storedLanguageFile)) {}

const Localization::Table* Localization::StartLanguage(std::string_view systemLocale) const {
  if (const Table* stored = ReadStored()) return stored;
  const std::string systemLanguage = LanguageOfLocale(systemLocale);
  // Just the language parts are compared, so the system locale "pt_PT.UTF-8" picks a table for
  // "pt-br". Where several tables share a language, the first in file order wins.
  for (const Table& table : _tables)
    if (!systemLanguage.empty() && LanguageOfLocale(table.locale) == systemLanguage) return &table;
  if (const Table* english = Find(kFallbackLanguage)) return english;
  // There is a first table, as TableFiles throws for a folder without one.
  return &_tables.front();
}

const Localization::Table* Localization::ReadStored() const {
  const std::string shownAs = _storedLanguageFile.string();
  try {
    const json stored =
        engine::ParseContentJson(engine::ReadWholeFile(_storedLanguageFile, kStoredLanguageLimit), shownAs);
    if (!stored.is_object()) throw engine::ContentError(shownAs, "/", R"(expected {"language": "<language>"})");
    const std::string& language = RequireText(stored, "language", shownAs);
    // The pointer leads into `_tables`, so it stays valid after `stored` and the `language`
    // reference are gone.
    if (const Table* table = Find(language)) return table;
    engine::Log::Error("Localization: the language '{}' kept in '{}' has no table; passed over",
                       engine::Printable(language), engine::Printable(shownAs));
  } catch (const engine::FileAccessError& error) {
    // A missing file just means that no language was chosen yet, so it is not logged. Every fault
    // ends in a null result, and StartLanguage goes on to the system locale.
    if (error.reason() != engine::FileAccessError::Reason::Missing)
      engine::Log::Error("Localization: the kept language is passed over: '{}' {}", engine::Printable(shownAs),
                         error.what());
  } catch (const engine::ContentError& error) {
    engine::Log::Error("Localization: the kept language is passed over: {}", error.what());
  }
  return nullptr;
}

const Localization::Table* Localization::Find(std::string_view language) const {
  const auto found = std::ranges::find(_tables, language, &Table::language);
  return found != _tables.end() ? &*found : nullptr;
}

std::string Localization::Translate(std::string_view key) const {
  if (const auto found = _current->strings.find(key); found != _current->strings.end()) return found->second;
  // The insert succeeds just the first time for a language and key, so a text asked for over and
  // over logs one line. A key missing in two languages logs one line for each.
  if (_reportedMissing.insert(_current->language + '\n' + std::string(key)).second)
    engine::Log::Error("Missing translation of '{}' in {}", engine::Printable(key), _current->language);
  return std::string(key);
}

void Localization::SetPublishedText(const std::string& key, const std::map<std::string, std::string>& byLocale,
                                    const std::string& fallbackLocale) {
  if (!key.starts_with(kPublishedKeyPrefix))
    throw std::invalid_argument("A published text's key starts with " + std::string(kPublishedKeyPrefix) + ": " + key);
  // With texts for "en" and "ru" and the fallback "en", the "ru" table gets its own text and a
  // "de" table gets the English one. When the fallback has no text either, the table keeps
  // whatever it held under the key.
  for (Table& table : _tables) {
    auto text = byLocale.find(table.locale);
    if (text == byLocale.end()) text = byLocale.find(fallbackLocale);
    if (text != byLocale.end()) table.strings.insert_or_assign(key, text->second);
  }
}

const std::string& Localization::CurrentLanguage() const { return _current->language; }

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> languages;
  for (const Table& table : _tables) languages.push_back(table.language);
  return languages;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  const Table* table = Find(language);
  if (table == nullptr) {
    std::string known;
    for (const Table& each : _tables) known += (known.empty() ? "" : ", ") + each.language;
    engine::Log::Error("Localization: there is no language '{}' (there are {})", engine::Printable(language), known);
    return false;
  }
  // Picking the current language again raises no event but is still stored, which turns a language
  // taken from the system locale into a kept choice.
  const bool changed = table != _current;
  // Set before the event, so listeners that call Translate get the new texts. A failed Store is
  // logged, and the switch still holds for this run.
  _current = table;
  Store();
  if (changed) LanguageChanged.Invoke();
  return true;
}

void Localization::Store() const {
  // The language's name is kept, not its locale, in the shape ReadStored expects. If a table's
  // "language" is later renamed, the stored choice no longer matches and is passed over.
  const json stored{{"language", _current->language}};
  if (const auto problem = engine::ReplaceFileDurably(_storedLanguageFile, stored.dump(2) + "\n"))
    engine::Log::Error("Localization: cannot keep the language in '{}': {}",
                       engine::Printable(_storedLanguageFile.string()), *problem);
}

std::string Translate(std::string_view key) { return engine::Engine::Current().Service<Localization>().Translate(key); }

}  // namespace platform::localization
