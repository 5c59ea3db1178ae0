/*
 * Tests the reading of a signed catalog index, from raw bytes to entries or a refusal. A sample
 * index of two add-ons is turned into JSON, edited by a table's row, dumped, signed with a test
 * key and read back with the matching public key. The tables cover edits that are accepted, edits
 * whose content is refused, payloads that are not well-formed JSON, and changes to the signed
 * bytes themselves. A reading gives either an index or the reason it was refused, and outside the
 * malformed payloads that reason is compared word for word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalog/published/PublishedIndex.h"
#include "support/NameOfRow.h"
#include "support/PublishedIndexSigning.h"

namespace {

using Json = nlohmann::json;

// Three digests of valid form, 64 lowercase hexadecimal characters, and different from each other
// so that a digest taken from the wrong field shows up in the comparison.
const std::string kDigestA(64, 'a');
const std::string kDigestB(64, 'b');
const std::string kDigestC(64, 'c');

// Two entries with everything an entry may have, the second sharing the first's icon.
PublishedIndex TwoAddons() {
  PublishedAddon castle;
  castle.fileKey = "addons/castle.zip";
  castle.file = {39845888, kDigestA};
  // Covers a multi-byte dash and a line feed, which is the one control character this field may
  // hold.
  castle.versions = "3.2.0 – 3.2.4\n3.4.x";
  castle.names = {{"en", "Castle"}, {"ru", "Замок"}};
  castle.descriptions = {{"en", "Walls.\nTowers."}, {"ru", "Стены."}};
  castle.icon = PublishedPicture{"pictures/castle/icon.png", {4096, kDigestB}};
  castle.screenshots = {{"pictures/castle/1.png", {70000, kDigestC}}, {"pictures/castle/2.png", {80000, kDigestA}}};
  // Leaves out versions, descriptions and screenshots and has a single name, so the sample also
  // tries an entry without most of its optional parts.
  PublishedAddon skins;
  skins.fileKey = "addons/skins.zip";
  skins.file = {2097152, kDigestB};
  skins.names = {{"en", "Skins"}};
  // Naming one picture twice is allowed as long as size and digest agree; a row further down
  // changes the digest on this side to have it refused.
  skins.icon = castle.icon;
  return {"2027.2", "2027-01-02", {castle, skins}};
}

const TestCatalogKey& Key() {
  // Made on the first call and kept, so signing and reading use the same pair throughout. Rows
  // that need a foreign key make one with 8 in place of 7.
  static const TestCatalogKey key = MakeTestCatalogKey(7);
  return key;
}

// The signature fits whatever the payload is, so a refusal here has to come from what the payload
// says.
PublishedIndexReading ReadSigned(const std::string& payload) {
  return ReadPublishedIndex(SignIndex(payload, Key()), Key().publicKey);
}

// The edit gets the whole document by reference and may replace even its root, as the NotAnObject
// row does. dump() writes the result on one line and throws on text that is not UTF-8, so broken
// bytes can't be made this way; WithNameBytes() puts them in afterwards.
std::string Payload(const std::function<void(Json&)>& edit) {
  Json document = PublishedIndexJson(TwoAddons());
  edit(document);
  return document.dump();
}

// ---- what is read

struct AcceptedRow {
  const char* name;
  // The change is stated twice, once on the JSON and once on the index expected from it; an edit
  // the reader has to ignore is paired with kSame.
  std::function<void(Json&)> edit;
  std::function<void(PublishedIndex&)> expected;  // made from TwoAddons
};

void PrintTo(const AcceptedRow& row, std::ostream* stream) { *stream << row.name; }

class AcceptedIndex : public ::testing::TestWithParam<AcceptedRow> {};

TEST_P(AcceptedIndex, GivesTheEntries) {
  const AcceptedRow& row = GetParam();
  const auto reading = ReadSigned(Payload(row.edit));
  // Fatal, because the last line dereferences the index. The reason is printed along, or a failing
  // row would say only that there is no index.
  ASSERT_TRUE(reading.index) << reading.whyRefused;
  EXPECT_EQ(reading.whyRefused, "");
  // Whole indexes are compared, so a row also shows that its edit left the other fields as they
  // were.
  PublishedIndex expected = TwoAddons();
  row.expected(expected);
  EXPECT_EQ(*reading.index, expected);
}

// Leaves the document alone, so Payload(kAsWritten) is the sample index just as it is published.
const auto kAsWritten = [](Json&) {};
const auto kSame = [](PublishedIndex&) {};

// Limits are taken at their last allowed value: a name of 8 * 1024 = 8192 bytes and a file of 4 <<
// 30 = 4294967296 bytes, where the 4 is a 64-bit number because the result does not fit in 32
// bits. The refusal table tries both one higher. An empty description is kept under its locale,
// not dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, AcceptedIndex,
    ::testing::Values(AcceptedRow{"AsPublished", kAsWritten, kSame},
                      AcceptedRow{"UnknownFieldsIgnored",
                                  [](Json& d) {
                                    // The unknown keys are placed at the root, in an entry and in
                                    // a picture, so that each of these levels is seen to pass over
                                    // what it does not use.
                                    d["identifier"] = "org.example.other";
                                    d["catalogPublicKey"] = std::string(64, '0');
                                    d["addons"][0]["NameKey"] = "AddonInfo/Install";
                                    d["addons"][0]["Icon"]["width"] = 64;
                                  },
                                  kSame},
                      AcceptedRow{"NoOptionalParts",
                                  [](Json& d) {
                                    // A part missing here reads as empty text, an empty list or no
                                    // icon, whereas a missing required one such as FileKey is
                                    // refused.
                                    for (const char* part : {"Versions", "Description", "Icon", "Screenshots"})
                                      d["addons"][0].erase(part);
                                  },
                                  [](PublishedIndex& index) {
                                    index.addons[0].versions.clear();
                                    index.addons[0].descriptions.clear();
                                    index.addons[0].icon.reset();
                                    index.addons[0].screenshots.clear();
                                  }},
                      AcceptedRow{"NoAddons", [](Json& d) { d["addons"] = Json::array(); },
                                  [](PublishedIndex& index) { index.addons.clear(); }},
                      AcceptedRow{"EmptyDescription", [](Json& d) { d["addons"][0]["Description"]["ru"] = ""; },
                                  [](PublishedIndex& index) { index.addons[0].descriptions["ru"] = ""; }},
                      AcceptedRow{
                          "LongestText", [](Json& d) { d["addons"][0]["Name"]["en"] = std::string(8 * 1024, 'x'); },
                          [](PublishedIndex& index) { index.addons[0].names["en"] = std::string(8 * 1024, 'x'); }},
                      AcceptedRow{"LargestFile", [](Json& d) { d["addons"][1]["FileSize"] = std::uint64_t{4} << 30; },
                                  [](PublishedIndex& index) { index.addons[1].file.size = std::uint64_t{4} << 30; }},
                      AcceptedRow{"OtherLocaleCodes", [](Json& d) { d["addons"][1]["Name"]["pt-BR"] = "Peles"; },
                                  [](PublishedIndex& index) { index.addons[1].names["pt-BR"] = "Peles"; }},
                      AcceptedRow{"LaterVersionWithMoreNumbers", [](Json& d) { d["catalogVersion"] = "2027.10.0.1"; },
                                  [](PublishedIndex& index) { index.version = "2027.10.0.1"; }}),
    NameOfRow{});

// ---- what is refused, and how it is told

struct RefusedRow {
  const char* name;
  std::function<void(Json&)> edit;
  // The full message, compared for equality. Its place is a path into the JSON with positions
  // counted from 0, so /addons/1 is the second entry.
  const char* whyRefused;
};

void PrintTo(const RefusedRow& row, std::ostream* stream) { *stream << row.name; }

class RefusedEntry : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedEntry, SaysWhereAndWhy) {
  const RefusedRow& row = GetParam();
  const auto reading = ReadSigned(Payload(row.edit));
  EXPECT_FALSE(reading.index);
  EXPECT_EQ(reading.whyRefused, row.whyRefused);
}

// Returns a reference into the document, so assigning through it edits what is signed afterwards.
// operator[] adds a key that is missing, which is how the row with a space in its locale code gets
// its extra name.
Json& First(Json& d) { return d["addons"][0]; }

// A row breaks one rule, so that its message can name that rule's place. Bounds are missed by one:
// (16 << 20) + 1 = 16777217 bytes for a picture, 33 screenshots where 32 are allowed, 63 digits in
// place of 64. U+0085 lies above the ASCII control characters and is two bytes in UTF-8, so a
// check for bytes below 0x20 would miss it. When two places name one path with different data, the
// refusal stands at the later entry and quotes the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedEntry,
    ::testing::Values(
        RefusedRow{"NotAnObject", [](Json& d) { d = Json::array(); }, "index.signed: at /: expected an object"},
        RefusedRow{"OtherFormat", [](Json& d) { d["format"] = 2; },
                   "index.signed: at /format: expected 1, the one format this program reads"},
        RefusedRow{"FormatAsText", [](Json& d) { d["format"] = "1"; },
                   "index.signed: at /format: expected 1, the one format this program reads"},
        RefusedRow{"NoVersion", [](Json& d) { d.erase("catalogVersion"); },
                   "index.signed: at /: has no 'catalogVersion'"},
        RefusedRow{"VersionNotNumbers", [](Json& d) { d["catalogVersion"] = "2027.beta"; },
                   "index.signed: at /catalogVersion: expected a catalog version: decimal numbers joined by dots"},
        RefusedRow{"NoSuchMonth", [](Json& d) { d["date"] = "2027-13-02"; },
                   "index.signed: at /date: expected a date as YYYY-MM-DD"},
        RefusedRow{"AddonsNotAnArray", [](Json& d) { d["addons"] = Json::object(); },
                   "index.signed: at /addons: expected an array"},
        RefusedRow{"TooManyAddons", [](Json& d) {
                     // Entries the reader takes, so that only their count is at fault.
                     d["addons"] = Json::array();
                     // Runs to 50'000 inclusive, which makes 50001 entries, one too many. The
                     // counter in the key keeps them distinct, as a repeated file key has a
                     // refusal of its own.
                     for (int i = 0; i <= 50'000; ++i)
                       d["addons"].push_back({{"FileKey", "a/" + std::to_string(i)},
                                              {"FileSize", 1},
                                              {"FileSha256", kDigestA},
                                              {"Name", {{"en", "A"}}}});
                   },
                   "index.signed: at /addons: has more than 50000 elements; expected at most that"},
        RefusedRow{"NoFileKey", [](Json& d) { d["addons"][1].erase("FileKey"); },
                   "index.signed: at /addons/1: has no 'FileKey'"},
        RefusedRow{"AbsoluteFileKey", [](Json& d) { First(d)["FileKey"] = "/etc/passwd"; },
                   "index.signed: at /addons/0/FileKey: the path '/etc/passwd' is absolute"},
        RefusedRow{"ClimbingFileKey", [](Json& d) { First(d)["FileKey"] = "addons/../../x.zip"; },
                   "index.signed: at /addons/0/FileKey: the path 'addons/../../x.zip' climbs out of its folder"},
        RefusedRow{"FileKeyOnTheDataFoldersOwn", [](Json& d) { First(d)["FileKey"] = "preferences.json"; },
                   "index.signed: at /addons/0/FileKey: the path 'preferences.json' reaches the data folder's own "
                   "'preferences.json'"},
        RefusedRow{"FileKeyWithLineFeed", [](Json& d) { First(d)["FileKey"] = "addons/a\nb.zip"; },
                   "index.signed: at /addons/0/FileKey: the path 'addons/a\\nb.zip' holds a control character"},
        RefusedRow{"ZeroFileSize", [](Json& d) { First(d)["FileSize"] = 0; },
                   "index.signed: at /addons/0/FileSize: is 0 bytes; expected 1 to 4294967296"},
        RefusedRow{"FileOverItsBound", [](Json& d) { First(d)["FileSize"] = (std::uint64_t{4} << 30) + 1; },
                   "index.signed: at /addons/0/FileSize: is 4294967297 bytes; expected 1 to 4294967296"},
        RefusedRow{"NegativeFileSize", [](Json& d) { First(d)["FileSize"] = -5; },
                   "index.signed: at /addons/0/FileSize: expected a size in bytes, a whole number"},
        RefusedRow{"FractionalFileSize", [](Json& d) { First(d)["FileSize"] = 1.5; },
                   "index.signed: at /addons/0/FileSize: expected a size in bytes, a whole number"},
        RefusedRow{"UppercaseDigest", [](Json& d) { First(d)["FileSha256"] = std::string(64, 'A'); },
                   "index.signed: at /addons/0/FileSha256: expected a SHA-256: 64 lowercase hexadecimal digits"},
        RefusedRow{"ShortDigest", [](Json& d) { d["addons"][1]["FileSha256"] = std::string(63, 'a'); },
                   "index.signed: at /addons/1/FileSha256: expected a SHA-256: 64 lowercase hexadecimal digits"},
        RefusedRow{"PictureNotPng", [](Json& d) { First(d)["Icon"]["path"] = "pictures/castle/icon.jpg"; },
                   "index.signed: at /addons/0/Icon/path: expected the path of a .png picture"},
        RefusedRow{"PictureClimbing", [](Json& d) { First(d)["Screenshots"][1]["path"] = "../1.png"; },
                   "index.signed: at /addons/0/Screenshots/1/path: the path '../1.png' climbs out of its folder"},
        RefusedRow{"PictureOverItsBound", [](Json& d) { First(d)["Screenshots"][0]["size"] = (16 << 20) + 1; },
                   "index.signed: at /addons/0/Screenshots/0/size: is 16777217 bytes; expected 1 to 16777216"},
        RefusedRow{"PictureWithoutDigest", [](Json& d) { First(d)["Icon"].erase("sha256"); },
                   "index.signed: at /addons/0/Icon: has no 'sha256'"},
        RefusedRow{"TooManyScreenshots",
                   [](Json& d) { First(d)["Screenshots"] = std::vector<Json>(33, First(d)["Screenshots"][0]); },
                   "index.signed: at /addons/0/Screenshots: has more than 32 elements; expected at most that"},
        RefusedRow{"NoEnglishName", [](Json& d) { First(d)["Name"].erase("en"); },
                   "index.signed: at /addons/0/Name: has no 'en' text; expected at least that one"},
        RefusedRow{"EmptyName", [](Json& d) { First(d)["Name"]["ru"] = ""; },
                   "index.signed: at /addons/0/Name/ru: is empty; expected the add-on's name"},
        RefusedRow{"NameWithLineFeed", [](Json& d) { First(d)["Name"]["en"] = "Cas\ntle"; },
                   "index.signed: at /addons/0/Name/en: holds a control character"},
        RefusedRow{"NameWithBell", [](Json& d) { First(d)["Name"]["en"] = "Cas\atle"; },
                   "index.signed: at /addons/0/Name/en: holds a control character"},
        RefusedRow{"DescriptionWithTab", [](Json& d) { First(d)["Description"]["en"] = "Walls.\n\tTowers."; },
                   "index.signed: at /addons/0/Description/en: holds a control character other than a line feed"},
        RefusedRow{"DescriptionWithC1Control", [](Json& d) { First(d)["Description"]["ru"] = "Стены\u0085."; },
                   "index.signed: at /addons/0/Description/ru: holds a control character other than a line feed"},
        RefusedRow{"VersionsWithCarriageReturn", [](Json& d) { First(d)["Versions"] = "3.2\r\n3.4"; },
                   "index.signed: at /addons/0/Versions: holds a control character other than a line feed"},
        RefusedRow{"NameLongerThanALayout", [](Json& d) { First(d)["Name"]["en"] = std::string(8 * 1024 + 1, 'x'); },
                   "index.signed: at /addons/0/Name/en: is 8193 bytes long; expected at most 8192"},
        RefusedRow{"NameNotText", [](Json& d) { First(d)["Name"]["en"] = 5; },
                   "index.signed: at /addons/0/Name/en: expected a string"},
        RefusedRow{"LocaleCodeWithSpace", [](Json& d) { First(d)["Name"]["e n"] = "Castle"; },
                   "index.signed: at /addons/0/Name/e n: expected a locale code of letters, digits, '-' and '_' as "
                   "its key"},
        RefusedRow{"SameFileKeyTwice", [](Json& d) { d["addons"][1]["FileKey"] = "addons/castle.zip"; },
                   "index.signed: at /addons/1/FileKey: the file key 'addons/castle.zip' is another entry's too"},
        RefusedRow{"SameFileKeyTwiceAfterAPictureNamedIt",
                   [](Json& d) {
                     // Entry 0 has already named this path as a picture when entry 1 takes it as
                     // its file key, and that much is allowed. Asking only whether a path was seen
                     // before is therefore not enough: entry 2 has to be refused because entry 1
                     // used the path as a file key.
                     const Json icon = First(d)["Icon"];
                     Json& second = d["addons"][1];
                     second["FileKey"] = icon["path"];
                     // Size and digest go along with the path, so that entry 1 agrees with the
                     // icon and the repeated key in entry 2 is the only fault left.
                     second["FileSize"] = icon["size"];
                     second["FileSha256"] = icon["sha256"];
                     // The array may move its elements as it grows, so `second` must not be used
                     // after this.
                     d["addons"].push_back(second);
                   },
                   "index.signed: at /addons/2/FileKey: the file key 'pictures/castle/icon.png' is another entry's "
                   "too"},
        RefusedRow{"SharedPictureWithOtherDigest",
                   [](Json& d) { d["addons"][1]["Icon"]["sha256"] = kDigestC; },
                   "index.signed: at /addons/1/Icon/path: names 'pictures/castle/icon.png' with another size or "
                   "digest than /addons/0/Icon/path does"},
        RefusedRow{"PictureAtAnAddonsFileKey",
                   [](Json& d) { d["addons"][1]["Icon"]["path"] = "addons/castle.png"; First(d)["FileKey"] = "addons/castle.png"; },
                   "index.signed: at /addons/1/Icon/path: names 'addons/castle.png' with another size or digest "
                   "than /addons/0/FileKey does"}),
    NameOfRow{});

// ---- the payload's text itself

struct MalformedRow {
  const char* name;
  // Kept as raw text, since a Json value can't hold a repeated key or a document that is cut
  // short.
  std::string payload;
  const char* why;  // a part of the refusal's text
};

void PrintTo(const MalformedRow& row, std::ostream* stream) { *stream << row.name; }

class MalformedPayload : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(MalformedPayload, IsRefusedWithItsPlace) {
  const MalformedRow& row = GetParam();
  // Signed with the right key, so that even broken text gets past the signature check and it is
  // the parsing that refuses it.
  const auto reading = ReadSigned(row.payload);
  EXPECT_FALSE(reading.index);
  // Only the beginning and one part are checked, because the exact column of some faults depends
  // on how the sample's JSON is laid out.
  EXPECT_THAT(reading.whyRefused, ::testing::StartsWith("index.signed: at "));
  EXPECT_THAT(reading.whyRefused, ::testing::HasSubstr(row.why));
}

// Puts the bytes into the first add-on's name just as they are, between the quotes dump() wrote.
// Set through the Json value, ill-formed bytes would make dump() throw and the backslash of an
// escape would be doubled, so neither fault would reach the reader.
std::string WithNameBytes(const std::string& bytes) {
  std::string payload = Payload([](Json& d) { First(d)["Name"]["en"] = "@NAME@"; });
  // 6 is the length of the marker, which dump() leaves unchanged because none of its characters
  // needs escaping. The marker has to be found: with npos as the position, replace() throws
  // std::out_of_range.
  payload.replace(payload.find("@NAME@"), 6, bytes);
  return payload;
}

// Cut after 100 bytes, the text ends in the middle of the document and the place told is column
// 101, one past the end. The repeated key is told at column 15, as the brace, the first pair with
// its comma and a space take the 14 before it. The deep nesting sits under a key the index has no
// use for, so ignored fields are held to the depth limit too.
INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedPayload,
    ::testing::Values(MalformedRow{"Empty", "", "at line 1, column 1: malformed JSON"},
                      MalformedRow{"CutShort", Payload(kAsWritten).substr(0, 100),
                                   "at line 1, column 101: malformed JSON"},
                      MalformedRow{"InvalidUtf8InAName", WithNameBytes("Ca\xC3\x28stle"),
                                   "malformed JSON: an ill-formed UTF-8 byte in a string"},
                      MalformedRow{"LoneSurrogateEscaped", WithNameBytes("Ca\\ud800stle"),
                                   "malformed JSON: a high surrogate escaped without a low one after it"},
                      MalformedRow{"KeyGivenTwice", R"({"format": 1, "format": 1})",
                                   "at line 1, column 15: the key 'format' is given twice"},
                      MalformedRow{"NestedTooDeep", "{\"x\": " + std::string(200, '[') + std::string(200, ']') + "}",
                                   "nested deeper than 128 levels"}),
    NameOfRow{});

// ---- the signed bytes

struct SignedRow {
  const char* name;
  // Gets the 64 bytes of the signature followed by the payload, and returns what the reader is
  // given in their place.
  std::function<std::string(const std::string& signedBytes)> edit;
  const char* whyRefused;
};

void PrintTo(const SignedRow& row, std::ostream* stream) { *stream << row.name; }

// Only the table's rows use this fixture, and they are reported under Rows/SignedBytes. The plain
// TEST cases further down share the name but derive from testing::Test.
class SignedBytes : public ::testing::TestWithParam<SignedRow> {};

TEST_P(SignedBytes, AreRefusedBeforeParsing) {
  const SignedRow& row = GetParam();
  // The bytes are signed correctly first and edited afterwards, so the edit is what the refusal
  // has to be about.
  const auto reading = ReadPublishedIndex(row.edit(SignIndex(Payload(kAsWritten), Key())), Key().publicKey);
  EXPECT_FALSE(reading.index);
  EXPECT_EQ(reading.whyRefused, row.whyRefused);
}

// Takes the bytes by value and so leaves the caller's alone. XOR with 1 turns the lowest bit,
// which makes the byte differ whatever it held; `at` has to be below the size.
std::string Flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

// One message for every case in which the signature does not fit: the reader does not tell a
// changed payload from a changed signature or another key.
constexpr const char* kNotTheKeys = "index.signed: at /: its signature is not one made with the catalog's key";

// The first 64 bytes are the signature, so offsets 0 and 63 are its ends and 64 + 40 lies in the
// payload. Sizes have refusals of their own: 63 bytes can't hold a signature, while 64 hold one
// with an empty payload, which then does not verify. The oversized row pads to 32 * 1024 * 1024 +
// 1 = 33554433 bytes. Its signature would not fit the padded payload either, but the message
// expected is the one about size, so the size has to be judged first.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignedBytes,
    ::testing::Values(
        SignedRow{"PayloadByteChanged", [](const std::string& s) { return Flipped(s, 64 + 40); }, kNotTheKeys},
        SignedRow{"LastPayloadByteChanged", [](const std::string& s) { return Flipped(s, s.size() - 1); }, kNotTheKeys},
        SignedRow{"SignatureByteChanged", [](const std::string& s) { return Flipped(s, 0); }, kNotTheKeys},
        SignedRow{"SignatureLastByteChanged", [](const std::string& s) { return Flipped(s, 63); }, kNotTheKeys},
        SignedRow{"OtherKeysSignature",
                  [](const std::string& s) { return SignIndex(s.substr(64), MakeTestCatalogKey(8)); }, kNotTheKeys},
        SignedRow{"CutShort", [](const std::string& s) { return s.substr(0, s.size() - 1); }, kNotTheKeys},
        SignedRow{"PayloadAppended", [](const std::string& s) { return s + " "; }, kNotTheKeys},
        SignedRow{"OnlyTheSignature", [](const std::string& s) { return s.substr(0, 64); }, kNotTheKeys},
        SignedRow{"ShorterThanASignature", [](const std::string& s) { return s.substr(0, 63); },
                  "index.signed: at /: is 63 bytes, shorter than its 64-byte signature"},
        SignedRow{"Nothing", [](const std::string&) { return std::string(); },
                  "index.signed: at /: is 0 bytes, shorter than its 64-byte signature"},
        SignedRow{"OverTheBound",
                  [](const std::string& s) { return s + std::string(32 * 1024 * 1024 + 1 - s.size(), ' '); },
                  "index.signed: at /: is 33554433 bytes; expected at most 32 MiB"}),
    NameOfRow{});

// The same bytes are read under both keys: the first reading shows that they are accepted as they
// stand, so the refusal in the second is due to the key alone.
TEST(SignedBytes, OtherKeyRefusesWhatItsOwnAccepts) {
  const std::string signedBytes = SignIndex(Payload(kAsWritten), Key());
  EXPECT_TRUE(ReadPublishedIndex(signedBytes, Key().publicKey).index);
  const auto other = ReadPublishedIndex(signedBytes, MakeTestCatalogKey(8).publicKey);
  EXPECT_FALSE(other.index);
  EXPECT_EQ(other.whyRefused, kNotTheKeys);
}

TEST(SignedBytes, IndexOfTheBoundsSizeIsRead) {
  // Trailing white space is JSON's, so the payload is the same index at the largest size taken.
  std::string payload = Payload(kAsWritten);
  // The signature adds 64 bytes, so the signed text comes to exactly 33554432 bytes, the largest
  // size taken; the table above goes one byte further and is refused.
  payload.resize(32 * 1024 * 1024 - 64, ' ');
  const auto reading = ReadSigned(payload);
  ASSERT_TRUE(reading.index) << reading.whyRefused;
  EXPECT_EQ(*reading.index, TwoAddons());
}

}  // namespace
