// Reading a published catalog's signed index of 10,000 entries (each with two languages' names and
// descriptions, an icon and five screenshots): the signature checked, the JSON parsed and every entry checked,
// against parsing the same payload alone with the content loader's JSON reader, and the signature check alone.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/published/PublishedIndex.h"
#include "engine/content/ContentFile.h"
#include "support/FigureReporter.h"

namespace {

// Both the number of entries generated and the count the timed reading must return, so a reading
// that drops entries cannot pass for a fast one.
constexpr int kEntries = 10'000;

// signedBytes is the signature, crypto_sign_BYTES long, followed directly by the same bytes as
// payload. payload is also kept by itself so that parsing can be timed without the signature.
struct SignedIndex {
  CatalogPublicKey publicKey;
  std::string payload;
  std::string signedBytes;
};

nlohmann::json Picture(const std::string& path, int size) {
  return {{"path", path}, {"size", size}, {"sha256", std::string(64, 'c')}};
}

SignedIndex MakeIndex() {
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium does not start");
  nlohmann::json addons = nlohmann::json::array();
  for (int i = 0; i < kEntries; ++i) {
    const std::string id = "addon" + std::to_string(i);
    nlohmann::json screenshots = nlohmann::json::array();
    // Sizes run from 70001 to 70005, so an entry's five screenshots differ in size as well as in
    // path.
    for (int s = 1; s <= 5; ++s)
      screenshots.push_back(Picture("pictures/" + id + "/screenshot" + std::to_string(s) + ".png", 70000 + s));
    addons.push_back({{"FileKey", "addons/" + id + ".zip"},
                      {"FileSize", 39845888 + i},
                      {"FileSha256", std::string(64, 'a')},
                      {"Versions", "3.2.0 – 3.2.4\n3.3.0 – 3.3.6\n3.4.x"},
                      {"Name", {{"en", "Stormwatch Castle " + std::to_string(i)}, {"ru", "Замок Грозовой Дозор"}}},
                      {"Description",
                       {{"en",
                         "A walled castle on a hill above its moat, with four corner towers, a brick keep and a "
                         "working drawbridge. Explore the great hall and walk the battlements."},
                        {"ru",
                         "Замок за крепостной стеной на холме над рвом: четыре угловые башни, кирпичный донжон "
                         "и настоящий подъёмный мост."}}},
                      {"Icon", Picture("pictures/" + id + "/icon.png", 4096)},
                      {"Screenshots", screenshots}});
  }
  SignedIndex index;
  // Serialised once: the signature covers exact bytes, so this one string is signed, copied into
  // signedBytes and parsed alone.
  index.payload =
      nlohmann::json{{"format", 1}, {"catalogVersion", "2027.2"}, {"date", "2027-01-02"}, {"addons", addons}}.dump();
  // The key pair is derived from the seed, so a fixed seed gives the same keys and signature on
  // each run.
  unsigned char seed[crypto_sign_SEEDBYTES] = {};
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(index.publicKey.bytes.data(), secretKey, seed);
  // Room for the signature comes first and the payload is appended before data() is taken below,
  // since appending may reallocate the buffer. Signing then overwrites only these leading bytes.
  index.signedBytes.assign(crypto_sign_BYTES, '\0');
  index.signedBytes += index.payload;
  crypto_sign_detached(reinterpret_cast<unsigned char*>(index.signedBytes.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(index.payload.data()), index.payload.size(), secretKey);
  return index;
}

// Built on the first call and shared afterwards. Each benchmark calls it before its loop, so
// generating and signing the entries is not timed.
const SignedIndex& Index() {
  static const SignedIndex index = MakeIndex();
  return index;
}

void BM_ReadSignedIndex(benchmark::State& state) {
  const SignedIndex& index = Index();
  for (auto _ : state) {
    const auto reading = ReadPublishedIndex(index.signedBytes, index.publicKey);
    // A refused index returns early and would give a flatteringly short time, so the benchmark
    // ends with an error instead.
    if (!reading.index || reading.index->addons.size() != kEntries) {
      state.SkipWithError(reading.whyRefused.c_str());
      return;
    }
    benchmark::DoNotOptimize(reading);
  }
}

void BM_ParsePayloadAlone(benchmark::State& state) {
  const SignedIndex& index = Index();
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseContentJson(index.payload, "payload"));
}

void BM_CheckSignatureAlone(benchmark::State& state) {
  const SignedIndex& index = Index();
  // The signature starts at bytes and the message crypto_sign_BYTES further on, which leaves
  // exactly payload.size() bytes to verify.
  const auto* bytes = reinterpret_cast<const unsigned char*>(index.signedBytes.data());
  for (auto _ : state)
    benchmark::DoNotOptimize(crypto_sign_verify_detached(bytes, bytes + crypto_sign_BYTES, index.payload.size(),
                                                         index.publicKey.bytes.data()));
}

// The summary prints these times as ms without converting them, so all three units must stay the
// same.
BENCHMARK(BM_ReadSignedIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParsePayloadAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSignatureAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    // The summary divides one time by another, so it is left out unless all three benchmarks ran.
    if (!figures.HasAll({"BM_ReadSignedIndex", "BM_ParsePayloadAlone", "BM_CheckSignatureAlone"})) return;
    const double read = figures.Time("BM_ReadSignedIndex");
    std::printf(
        "\nA signed index of %d entries (%.1f MiB) verified and read: %.1f ms (target <= 50 ms); ratio to parsing "
        "its JSON alone %.2f; the signature check alone %.1f ms\n",
        kEntries, static_cast<double>(Index().signedBytes.size()) / (1 << 20), read,
        read / figures.Time("BM_ParsePayloadAlone"), figures.Time("BM_CheckSignatureAlone"));
  });
}
