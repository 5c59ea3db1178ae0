#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace platform::localization {

// The string tables of the interface, one a language, and the language they are read in. Each
// `<folder>/<file>.json` holds {"language": "English", "locale": "en", "strings": {"Key/Sub": "text", ...}};
// the languages are taken in file-name order. The language chosen is kept in a file of the package's own, so
// the next run starts in it; with nothing (valid) kept, the run starts in the language of the system locale,
// and otherwise in English. One of the engine's services. Main thread.
class Localization {
 public:
  // Reads every table of `folder`. A table that cannot be used (malformed, a field missing or of the wrong
  // type, a language or locale given twice), or a folder with none, throws a ContentError naming the file
  // and the place. `systemLocale` is a locale as `LANG` gives it ("ru_RU.UTF-8"); the stored choice is read
  // from `storedLanguageFile`, and one that cannot be read is logged and passed over.
  static std::shared_ptr<Localization> Load(const std::filesystem::path& folder,
                                            const std::filesystem::path& storedLanguageFile,
                                            std::string_view systemLocale);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The current language's text for `key`. A key that language lacks is logged once (per key and language)
  // and comes back as the key itself, so that no text is silently blank.
  std::string Translate(std::string_view key) const;

  // Texts a published catalog brings go under keys of this prefix, which no key of the tables may take, so
  // they can never stand for one of the application's own texts.
  static constexpr std::string_view kPublishedKeyPrefix = "Published/";
  // Sets the text of `key` (which must start with kPublishedKeyPrefix, or std::invalid_argument is thrown) in
  // every table: its locale's from `byLocale`, or `fallbackLocale`'s where that has none.
  void SetPublishedText(const std::string& key, const std::map<std::string, std::string>& byLocale,
                        const std::string& fallbackLocale);

  const std::string& CurrentLanguage() const;
  // The names of the languages, in the order of their files' names.
  std::vector<std::string> Languages() const;
  // Makes `language` current, keeps the choice for the next runs and raises LanguageChanged when it is a
  // change; a language there is no table of is refused, logged, and answers false.
  bool SetCurrentLanguage(std::string_view language);

  // Raised on the main thread after the current language has changed.
  engine::Event<> LanguageChanged;

 private:
  struct Table {
    std::string language;
    std::string locale;
    std::map<std::string, std::string, std::less<>> strings;
  };

  Localization(std::vector<Table> tables, std::filesystem::path storedLanguageFile);

  static Table ReadTable(const std::filesystem::path& file, const std::string& shownAs);
  // The one kept by an earlier run, else the system locale's, else English, else the first.
  const Table* StartLanguage(std::string_view systemLocale) const;
  // The language kept by an earlier run, when it has a table.
  const Table* ReadStored() const;
  const Table* Find(std::string_view language) const;
  void Store() const;

  std::vector<Table> _tables;
  std::filesystem::path _storedLanguageFile;
  const Table* _current = nullptr;
  // Keys already reported missing, as "<language>\n<key>".
  mutable std::set<std::string, std::less<>> _reportedMissing;
};

// The running engine's translation of `key`, for code that holds no package: a routine's status line, say.
// Throws std::logic_error when no engine runs or it has no localization. Main thread, as the package is.
std::string Translate(std::string_view key);

}  // namespace platform::localization
