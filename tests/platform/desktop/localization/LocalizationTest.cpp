/*
 * Checks the loading of language tables, the choice of the language and the lookup of texts. The
 * fixture writes an English and a Russian table into a scratch folder, and each Load builds a new
 * Localization from that folder, the stored choice and a locale, so calling it again plays the
 * part of a restart. Whatever a test puts into the tables or the stored file has to be there
 * before Load. Tables that cannot be used make loading throw, while a stored choice that cannot be
 * used is logged and passed over. The tables of rows go through the variations of each rule.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/diagnostics/Log.h"
#include "platform/desktop/localization/Localization.h"
#include "support/TestWorld.h"

namespace {

using platform::localization::Localization;

// Menu/OnlyInEnglish is left out of the Russian table on purpose: the test for a key missing in
// one language needs it. Adding it there would make that row fail.
constexpr const char* kEnglish = R"({"language": "English", "locale": "en", "strings": {
  "Menu/Title": "Main Menu", "Menu/Settings": "Settings", "Menu/OnlyInEnglish": "Only here"}})";
constexpr const char* kRussian = R"({"language": "Russian", "locale": "ru", "strings": {
  "Menu/Title": "Главное меню", "Menu/Settings": "Настройки"}})";

// Creates the parent folders and replaces an existing file, which is how a test swaps a good table
// for a broken one. The stream is a temporary and closes within the statement, so the text is
// complete when Load reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A folder of language tables and the place the chosen language is kept, in a scratch folder; the log is
// captured, off the console.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    engine::Log::SetConsoleLevel(std::nullopt);
    Write(tables() / "English.json", kEnglish);
    Write(tables() / "Russian.json", kRussian);
  }

  std::filesystem::path tables() const { return _scratch.path() / "localization"; }
  // The folders above this file are not created by the fixture, so storing a choice has to create
  // them.
  std::filesystem::path stored() const { return _scratch.path() / "data" / "localization" / "language.json"; }
  // Every call returns an independent object that reads the disk anew. The empty default locale
  // matches no table, so without a stored choice the start is in English.
  std::shared_ptr<Localization> Load(std::string_view locale = "") {
    return Localization::Load(tables(), stored(), locale);
  }

  engine::LogCapture log;

 private:
  TempDir _scratch;
};

struct TranslationRow {
  const char* name;
  const char* language;
  const char* key;
  std::string expected;
};

// Prints the bare name. PrintToStringParamName builds the test's name from this output, so names
// have to be unique within a table and consist of letters, digits and underscores. The other row
// types here follow the same rule.
void PrintTo(const TranslationRow& row, std::ostream* stream) { *stream << row.name; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TranslationTable : public LocalizationTest, public ::testing::WithParamInterface<TranslationRow> {};

TEST_P(TranslationTable, GivesTheCurrentLanguagesTextOrTheKeyItself) {
  const TranslationRow& row = GetParam();
  const auto localization = Load();
  // Stops on failure, because the text would otherwise be compared in the wrong language.
  ASSERT_TRUE(localization->SetCurrentLanguage(row.language));
  EXPECT_EQ(localization->Translate(row.key), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TranslationTable,
                         ::testing::Values(TranslationRow{"English", "English", "Menu/Settings", "Settings"},
                                           TranslationRow{"Russian", "Russian", "Menu/Settings", "Настройки"},
                                           TranslationRow{"OtherKeyOfTheSameTable", "Russian", "Menu/Title",
                                                          "Главное меню"},
                                           // No fallback to English: a missing text must show as missing.
                                           TranslationRow{"MissingInThisLanguageOnly", "Russian", "Menu/OnlyInEnglish",
                                                          "Menu/OnlyInEnglish"},
                                           TranslationRow{"MissingEverywhere", "English", "Menu/Typo", "Menu/Typo"}),
                         ::testing::PrintToStringParamName());

// The first Menu/Typo is logged and its repeat is not, Menu/Title exists, and Menu/Other is
// logged. After the switch Menu/Typo counts as new, once, because the language is part of what is
// remembered. That makes three errors, compared in order.
TEST_F(LocalizationTest, AMissingKeyIsLoggedOncePerKeyAndLanguage) {
  const auto localization = Load();
  localization->Translate("Menu/Typo");
  localization->Translate("Menu/Typo");
  localization->Translate("Menu/Title");
  localization->Translate("Menu/Other");
  localization->SetCurrentLanguage("Russian");
  localization->Translate("Menu/Typo");
  localization->Translate("Menu/Typo");

  std::vector<std::string> errors;
  for (const auto& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
  EXPECT_EQ(errors, (std::vector<std::string>{"Missing translation of 'Menu/Typo' in English",
                                              "Missing translation of 'Menu/Other' in English",
                                              "Missing translation of 'Menu/Typo' in Russian"}));
}

struct StartRow {
  const char* name;
  // No value means that no file is written, as on a first start.
  std::optional<std::string> storedFile;
  const char* locale;
  const char* expected;
  // Whether exactly one error is expected; a locale without a table is not an error, a stored
  // choice that cannot be used is.
  bool logged;
};

void PrintTo(const StartRow& row, std::ostream* stream) { *stream << row.name; }

class StartLanguageTable : public LocalizationTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartLanguageTable, IsTheStoredOneElseTheLocalesElseEnglish) {
  const StartRow& row = GetParam();
  // Written before Load, because the stored choice is taken into account while loading.
  if (row.storedFile) Write(stored(), *row.storedFile);
  EXPECT_EQ(Load(row.locale)->CurrentLanguage(), row.expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), row.logged ? 1u : 0u);
}

// The locale is cut down to its language part and compared as a whole, ignoring case:
// "ru_RU.UTF-8" and "RU_ru" give ru and so Russian, while "rus_RU" gives rus, which no table has,
// and ends at English. A stored "Klingon" logs one error and the locale decides as if nothing had
// been stored.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartLanguageTable,
    ::testing::Values(StartRow{"NothingAtAll", std::nullopt, "", "English", false},
                      StartRow{"LocaleWithTerritoryAndCodeset", std::nullopt, "ru_RU.UTF-8", "Russian", false},
                      StartRow{"LocaleLanguageOnly", std::nullopt, "ru", "Russian", false},
                      StartRow{"LocaleWithModifier", std::nullopt, "ru@latin", "Russian", false},
                      StartRow{"LocaleOfAnotherCase", std::nullopt, "RU_ru", "Russian", false},
                      StartRow{"LocaleWithoutTable", std::nullopt, "de_DE.UTF-8", "English", false},
                      StartRow{"PosixLocale", std::nullopt, "C.UTF-8", "English", false},
                      StartRow{"LocaleThatOnlyBeginsLikeOne", std::nullopt, "rus_RU", "English", false},
                      StartRow{"StoredBeatsLocale", R"({"language": "Russian"})", "en_GB.UTF-8", "Russian", false},
                      StartRow{"StoredEnglishBeatsRussianLocale", R"({"language": "English"})", "ru_RU.UTF-8",
                               "English", false},
                      StartRow{"StoredWithoutTable", R"({"language": "Klingon"})", "ru_RU.UTF-8", "Russian", true},
                      StartRow{"StoredMalformed", R"({"language": )", "ru_RU.UTF-8", "Russian", true},
                      StartRow{"StoredOfTheWrongShape", R"(["Russian"])", "", "English", true}),
    ::testing::PrintToStringParamName());

TEST_F(LocalizationTest, AStoredFileThatIsNoRegularFileIsPassedOverWithoutWaiting) {
  std::filesystem::create_directories(stored().parent_path());
  // Nobody ever writes to this FIFO, so a plain blocking open for reading would hang the test;
  // that it ends at all is part of the check. Without the FIFO the test would prove nothing, hence
  // the assertion.
  ASSERT_EQ(::mkfifo(stored().c_str(), 0600), 0);
  EXPECT_EQ(Load("ru_RU.UTF-8")->CurrentLanguage(), "Russian");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, stored().string()));
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndChangesNothing) {
  const auto localization = Load();
  int changes = 0;
  localization->LanguageChanged.AddListener([&] { ++changes; });

  EXPECT_FALSE(localization->SetCurrentLanguage("Klingon"));
  // Language names are compared exactly, unlike locales, where case does not matter.
  EXPECT_FALSE(localization->SetCurrentLanguage("english"));
  EXPECT_EQ(localization->CurrentLanguage(), "English");
  EXPECT_EQ(changes, 0);
  // A refused choice must not reach the disk either, or the next start would meet it there.
  EXPECT_FALSE(std::filesystem::exists(stored()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no language 'Klingon' (there are English, Russian)"));
}

TEST_F(LocalizationTest, TheChoiceSurvivesAReloadAndOnlyAChangeIsAnnounced) {
  {
    // The block ends this object's life before the next Load, so the language found afterwards can
    // come only from the file.
    const auto localization = Load();
    int changes = 0;
    localization->LanguageChanged.AddListener([&] { ++changes; });
    EXPECT_TRUE(localization->SetCurrentLanguage("Russian"));
    EXPECT_EQ(localization->CurrentLanguage(), "Russian");
    EXPECT_EQ(localization->Translate("Menu/Title"), "Главное меню");
    // Choosing the current language again succeeds without an announcement: the count stays at 1.
    EXPECT_TRUE(localization->SetCurrentLanguage("Russian"));
    EXPECT_EQ(changes, 1);
  }
  // The locale alone would give English, so Russian here proves that the stored choice was read.
  EXPECT_EQ(Load("en_US.UTF-8")->CurrentLanguage(), "Russian");

  // Choosing the language the locale would give anyway is kept too: the locale may change later.
  Load("ru_RU.UTF-8")->SetCurrentLanguage("English");
  // The new choice has replaced the stored Russian; had it not, both the file and the locale would
  // give Russian.
  EXPECT_EQ(Load("ru_RU.UTF-8")->CurrentLanguage(), "English");
  // Only the file itself is left: the temporary one it was written through is gone.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(stored().parent_path()))
    names.push_back(entry.path().filename().string());
  // Exactly one name is expected, so the unspecified order of directory_iterator does not matter.
  EXPECT_EQ(names, (std::vector<std::string>{"language.json"}));
}

TEST_F(LocalizationTest, AChoiceThatCannotBeKeptIsLoggedAndStillMade) {
  // A folder where the file would go cannot be replaced by it.
  std::filesystem::create_directories(stored());
  // Loading meets the same folder when it looks for a stored choice and has to go on. The check
  // below therefore looks for one particular message instead of counting errors.
  const auto localization = Load();
  EXPECT_TRUE(localization->SetCurrentLanguage("Russian"));
  // The switch in memory does not depend on the file: the language holds for this run even though
  // the next start will not know of it.
  EXPECT_EQ(localization->CurrentLanguage(), "Russian");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot keep the language in '" + stored().string() + "'"));
}

TEST_F(LocalizationTest, LanguagesComeInTheOrderOfTheirFilesNames) {
  // The file sorts first because '0' comes before 'E', while its language would come last by name,
  // so the two possible orders cannot be confused.
  Write(tables() / "0-Last.json", R"({"language": "Zulu", "locale": "zu", "strings": {}})");
  EXPECT_EQ(Load()->Languages(), (std::vector<std::string>{"Zulu", "English", "Russian"}));
  // Without a table for English, the first file's language is the last resort.
  std::filesystem::remove(tables() / "English.json");
  // No table has the locale de and English is gone, which leaves the first in file order,
  // 0-Last.json with Zulu.
  EXPECT_EQ(Load("de")->CurrentLanguage(), "Zulu");
}

struct BrokenRow {
  const char* name;
  // Russian.json replaces the fixture's good table; another name adds a table beside the good
  // ones, as the rows about duplicates need.
  const char* file;
  std::string text;
  std::string message;  // a part of the error's message
};

void PrintTo(const BrokenRow& row, std::ostream* stream) { *stream << row.name; }

class BrokenTableTable : public LocalizationTest, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenTableTable, FailsNamingTheFileAndThePlace) {
  const BrokenRow& row = GetParam();
  // Overwrites or adds just one table, so the others stay valid and the error can come only from
  // this one.
  Write(tables() / row.file, row.text);
  try {
    Load();
    FAIL() << "a broken table was loaded";
  } catch (const engine::ContentError& error) {
    // Only a part is compared, because the full message may carry the path of the scratch folder,
    // which differs from run to run.
    EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
  }
}

// Each row breaks one rule, and its message gives the place as a path into the JSON, such as
// /strings/Menu/Title. For duplicates the later file is blamed: Russian2.json sorts after
// Russian.json because '.' comes before '2'. LanguageTwice uses the locale uk so that only the
// language collides, and LocaleTwice writes "RU" to show that locales are compared without regard
// to case.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenTableTable,
    ::testing::Values(
        BrokenRow{"Malformed", "Russian.json", R"({"language": "Russian",)", "localization/Russian.json: at line 1"},
        BrokenRow{"NoObject", "Russian.json", "[]", "localization/Russian.json: at /: expected {\"language\""},
        BrokenRow{"NoLanguage", "Russian.json", R"({"locale": "ru", "strings": {}})",
                  "localization/Russian.json: at /: expected the field \"language\""},
        BrokenRow{"EmptyLocale", "Russian.json", R"({"language": "Russian", "locale": "", "strings": {}})",
                  "localization/Russian.json: at /locale: expected a text that is not empty"},
        BrokenRow{"NoStrings", "Russian.json", R"({"language": "Russian", "locale": "ru"})",
                  "localization/Russian.json: at /strings: expected an object of texts"},
        BrokenRow{"TextOfTheWrongType", "Russian.json",
                  R"({"language": "Russian", "locale": "ru", "strings": {"Menu/Title": 3}})",
                  "localization/Russian.json: at /strings/Menu/Title: expected a text, found 3"},
        BrokenRow{"UnknownField", "Russian.json",
                  R"({"language": "Russian", "locale": "ru", "strings": {}, "font": "x"})",
                  "localization/Russian.json: at /font: expected only the fields"},
        BrokenRow{"LanguageTwice", "Russian2.json", R"({"language": "Russian", "locale": "uk", "strings": {}})",
                  "localization/Russian2.json: at /language: the language 'Russian' has a table already"},
        BrokenRow{"LocaleTwice", "Ukrainian.json", R"({"language": "Ukrainian", "locale": "RU", "strings": {}})",
                  "localization/Ukrainian.json: at /locale: the locale 'ru' is Russian's already"},
        BrokenRow{"KeyOfAPublishedCatalog", "Russian.json",
                  R"({"language": "Russian", "locale": "ru", "strings": {"Published/x.zip/Name": "x"}})",
                  "localization/Russian.json: at /strings/Published/x.zip/Name: expected a key not starting with"}),
    ::testing::PrintToStringParamName());

// A published catalog's text in the language shown, given in some locales.
struct PublishedTextRow {
  const char* name;
  const char* language;
  // Keyed by locale code such as "ru", not by the language's name; the tables connect the two.
  std::map<std::string, std::string> byLocale;
  std::string expected;
};

void PrintTo(const PublishedTextRow& row, std::ostream* stream) { *stream << row.name; }

class PublishedTextTable : public LocalizationTest, public ::testing::WithParamInterface<PublishedTextRow> {};

TEST_P(PublishedTextTable, IsTheLanguagesOwnElseTheFallbacks) {
  const PublishedTextRow& row = GetParam();
  const auto localization = Load();
  // The last argument names the locale to fall back on. The text is set before the language is
  // chosen, so the lookup has to follow a later switch instead of settling on one text here.
  localization->SetPublishedText("Published/x.zip/Name", row.byLocale, "en");
  ASSERT_TRUE(localization->SetCurrentLanguage(row.language));
  EXPECT_EQ(localization->Translate("Published/x.zip/Name"), row.expected);
  // The std::string makes this a comparison of texts; two const char* would be compared by
  // address.
  EXPECT_EQ(localization->Translate("Menu/Settings"), row.language == std::string("English") ? "Settings" : "Настройки")
      << "the tables' own texts stay";
}

// RussianMissing shows the difference from the tables' texts: with no "ru" entry the fallback "en"
// gives Lantern, where a key missing from a table would show itself. LocaleOfNoTable shows that a
// locale without a table, here "de", is accepted and does no harm.
INSTANTIATE_TEST_SUITE_P(
    Rows, PublishedTextTable,
    ::testing::Values(PublishedTextRow{"English", "English", {{"en", "Lantern"}, {"ru", "Фонарь"}}, "Lantern"},
                      PublishedTextRow{"Russian", "Russian", {{"en", "Lantern"}, {"ru", "Фонарь"}}, "Фонарь"},
                      PublishedTextRow{"RussianMissing", "Russian", {{"en", "Lantern"}}, "Lantern"},
                      PublishedTextRow{
                          "LocaleOfNoTable", "English", {{"en", "Lantern"}, {"de", "Laterne"}}, "Lantern"}),
    ::testing::PrintToStringParamName());

TEST_F(LocalizationTest, APublishedTextCannotTakeAKeyOfTheTables) {
  const auto localization = Load();
  // The counterpart of the rule that a table may not hold a key such as Published/x.zip/Name:
  // together they keep the two sources of texts apart. The refusal must also leave the table's
  // text as it was.
  EXPECT_THROW(localization->SetPublishedText("Menu/Settings", {{"en", "Hijacked"}}, "en"), std::invalid_argument);
  EXPECT_EQ(localization->Translate("Menu/Settings"), "Settings");
}

TEST_F(LocalizationTest, AFolderWithoutTablesFails) {
  // Two cases with the same outcome: first the folder itself is missing, then it exists but holds
  // nothing with the .json extension.
  std::filesystem::remove_all(tables());
  EXPECT_THROW(Load(), engine::ContentError);
  std::filesystem::create_directories(tables());
  Write(tables() / "notes.txt", "not a table");
  EXPECT_THROW(Load(), engine::ContentError);
}

}  // namespace
