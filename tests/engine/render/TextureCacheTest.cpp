// The renderer's texture cache: a file's picture decoded when first drawn, or ahead on the cache's own thread,
// its decoded pixels dropped once uploaded, and textures released when their drawers are gone or the budget is
// passed. A decoder of its own counts what it decodes and can hold a decode until the test lets it go, so what
// runs on the other thread is waited for, never timed.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "support/UiTestWorld.h"

namespace {

constexpr int kSide = 4;
// Four bytes a pixel: 4 × 4 × 4 = 64 bytes, the unit in which the tests below count the cache's
// size and budget.
constexpr std::size_t kPictureBytes = kSide * kSide * 4;

// Decodes any file to a kSide × kSide picture, except `broken.png`, which it cannot read.
class CountingDecoder final : public engine::PictureDecoder {
 public:
  // Lives on the heap and ends through Release(), which keeps the decoder's count of living
  // pictures right. It refers back to its decoder, so the decoder has to outlive it.
  class Picture final : public engine::DecodedPicture {
   public:
    explicit Picture(CountingDecoder& decoder) : _decoder(decoder), _rgba(kPictureBytes, 0xFF) {}
    // The decoder is told first, because `delete this` ends the life of the reference used to
    // reach it.
    void Release() override {
      _decoder.Released();
      delete this;
    }
    int width() const override { return kSide; }
    int height() const override { return kSide; }
    const std::uint8_t* rgba() const override { return _rgba.data(); }

   private:
    CountingDecoder& _decoder;
    std::vector<std::uint8_t> _rgba;
  };

  // Runs on whichever thread asks for the picture, so its records are kept under the mutex. The
  // decode is noted before the possible wait, which lets a test see that it has begun while it is
  // still held.
  engine::DecodedPicture* Decode(const char* file, std::size_t length, engine::TextSink& error) override {
    const std::string name(file, length);
    std::unique_lock lock(_mutex);
    ++_decodes[name];
    _threads[name] = std::this_thread::get_id();
    _entered.insert(name);
    _changed.notify_all();
    // Waiting gives up the mutex, so the test can call Let() meanwhile. A file that is not held
    // passes straight through.
    _changed.wait(lock, [&] { return !_held.contains(name); });
    // The failure comes after the decode was counted and its thread noted, but before a picture
    // counts as alive, as none is made.
    if (name == "broken.png") {
      const std::string reason = "The picture broken.png cannot be read";
      error.Write(reason.data(), reason.size());
      return nullptr;
    }
    ++_alive;
    return new Picture(*this);
  }

  // A decode of `file` waits, once it has begun, until Let(file).
  void Hold(const std::string& file) {
    const std::lock_guard lock(_mutex);
    _held.insert(file);
  }
  // Both waits share one condition variable, so everyone is woken and checks its own predicate
  // again. Waking a single waiter could pick the wrong one.
  void Let(const std::string& file) {
    const std::lock_guard lock(_mutex);
    _held.erase(file);
    _changed.notify_all();
  }
  // Names are not taken out of `_entered`, so this returns at once when a decode of the file has
  // begun earlier, even if it has already ended.
  void WaitUntilDecoding(const std::string& file) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _entered.contains(file); });
  }

  // The lookup adds a zero for an unknown file, so a file that was not decoded answers 0.
  int decodes(const std::string& file) {
    const std::lock_guard lock(_mutex);
    return _decodes[file];
  }
  // For a file that was not decoded this is the default id, which equals that of no running
  // thread.
  std::thread::id threadOf(const std::string& file) {
    const std::lock_guard lock(_mutex);
    return _threads[file];
  }
  // Decoded pictures that nobody has let go of.
  int alive() {
    const std::lock_guard lock(_mutex);
    return _alive;
  }

 private:
  // Takes the mutex itself, and that mutex is not recursive, so a picture must not be released by
  // code that already holds it.
  void Released() {
    const std::lock_guard lock(_mutex);
    --_alive;
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::map<std::string, int> _decodes;
  std::map<std::string, std::thread::id> _threads;
  std::set<std::string> _entered;
  std::set<std::string> _held;
  int _alive = 0;
};

// A graphic that draws pictures, destroyed by the engine when the test says so.
class Drawer : public engine::Object {
 public:
  // Marks the object as destroyed while shared pointers still keep it in memory. That sets a
  // destroyed drawer apart from one whose last pointer is gone, and the cache has to notice both.
  void Destroy() { SetStage(engine::LifeStage::Destroyed); }
};

// Members are built in the order they are declared and destroyed in reverse. The target therefore
// exists when the cache is made from it, and the cache goes before the target and the decoder.
struct CacheWorld {
  explicit CacheWorld(std::size_t budget = engine::TextureCache::kByteBudget)
      : decoder(std::make_unique<CountingDecoder>()),
        target(engine::NewOffscreenTarget(16, 16)),
        cache(std::make_unique<engine::TextureCache>(*target, engine::PictureFormat::Native, budget)) {}

  // Makes a new texture on each call, so asking twice for one file gives two separate textures.
  std::shared_ptr<engine::Texture> Picture(const std::string& file) {
    return std::make_shared<engine::Texture>(file, engine::PictureSize{kSide, kSide}, *decoder);
  }
  // One frame in which `drawer` draws each of `textures`.
  void Frame(const std::vector<std::shared_ptr<engine::Texture>>& textures, const engine::Object& drawer) {
    cache->BeginFrame();
    for (const auto& texture : textures) EXPECT_NE(cache->Use(texture, drawer), nullptr);
    cache->EndFrame();
  }

  std::unique_ptr<CountingDecoder> decoder;
  engine::ModulePtr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::TextureCache> cache;
};

TEST(TextureCacheTest, AFilesPictureIsDecodedOnceWhenFirstDrawnAndItsPixelsLetGoOnceUploaded) {
  CacheWorld world;
  const auto picture = world.Picture("a.png");
  const auto drawer = std::make_shared<Drawer>();
  EXPECT_EQ(world.decoder->decodes("a.png"), 0) << "nothing is decoded before it is drawn";

  world.Frame({picture}, *drawer);
  EXPECT_EQ(world.decoder->decodes("a.png"), 1);
  EXPECT_EQ(world.decoder->alive(), 0) << "the decoded pixels outlive the upload";
  EXPECT_TRUE(picture->pixels().empty());
  // The decoded copy is gone by now, so these 64 bytes stand for the uploaded texture.
  EXPECT_EQ(world.cache->bytes(), kPictureBytes);

  world.Frame({picture}, *drawer);
  EXPECT_EQ(world.decoder->decodes("a.png"), 1) << "an uploaded picture is decoded again";
}

TEST(TextureCacheTest, ATextureGoesWithItsPictureOrOnceEveryGraphicThatDrewItIsGone) {
  CacheWorld world;
  auto kept = world.Picture("kept.png");
  auto dropped = world.Picture("dropped.png");
  auto destroyed = world.Picture("destroyed.png");
  auto forgotten = world.Picture("forgotten.png");
  const auto page = std::make_shared<Drawer>();
  const auto background = std::make_shared<Drawer>();
  auto gonePage = std::make_shared<Drawer>();
  // After these three frames `kept` has been drawn by all three drawers, `dropped` and `destroyed`
  // by the page alone, and `forgotten` by the gone page alone.
  world.Frame({kept, dropped, destroyed}, *page);
  world.Frame({kept, forgotten}, *gonePage);
  world.Frame({kept}, *background);

  // Three ways to lose a texture: its picture's last pointer goes, its drawer is destroyed though
  // still pointed to, or its drawer's last pointer goes.
  dropped.reset();
  page->Destroy();
  gonePage.reset();
  world.Frame({}, *background);

  EXPECT_TRUE(world.cache->Holds(*kept)) << "the background still draws it";
  EXPECT_FALSE(world.cache->Holds(*destroyed)) << "its page was destroyed";
  EXPECT_FALSE(world.cache->Holds(*forgotten)) << "its page was let go of";
  // No pointer to the dropped picture is left to ask Holds() about, so the size tells: of four
  // textures at 64 bytes, a single one remains.
  EXPECT_EQ(world.cache->bytes(), kPictureBytes) << "the picture let go of is released too";
}

// Through the renderer: the image on a page draws its sprite's picture; once the page is destroyed, the next
// frame lets the texture go, though the sprite and its picture live on in the content.
TEST(TextureCacheTest, TheTexturesOfAGonePageAreReleased) {
  UiTestWorld world(std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui", 200, 200, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Canvas");
  auto page = UiTestWorld::AddBox(*canvas, "Page", 0, 0, 200, 200);
  const auto sprite = world.content().sprites().ForKey("button");
  UiTestWorld::AddBox(*page, "Button", 20, 20, 100, 100)->AddComponent<engine::Image>()->sprite = sprite;
  // The sprite was handed to the image before its picture was loaded, so the load has to come
  // before the first drawing.
  world.content().sprites().LoadPending(engine::Media().Pictures());
  world.Step();
  const auto target = engine::NewOffscreenTarget(200, 200);
  engine::UiRenderer renderer(*target, world.fonts());

  renderer.Draw(world.engine().scene());
  EXPECT_TRUE(renderer.textures().Holds(*sprite->texture()));
  engine::Destroy(page);
  // Destruction is carried out within a frame, so the world has to step before the renderer can
  // find the page gone.
  world.Step();
  renderer.Draw(world.engine().scene());
  EXPECT_FALSE(renderer.textures().Holds(*sprite->texture()));
  EXPECT_EQ(renderer.textures().bytes(), 0u);
}

// Budgets are given in whole pictures of 64 bytes, so a budget of 2 is 128 bytes.
struct BudgetRow {
  const char* name;
  std::size_t budgetPictures;
  std::vector<std::string> frames;  // the pictures each frame draws, one letter each
  std::string held;                 // the pictures held after the last frame
};

void PrintTo(const BudgetRow& row, std::ostream* stream) { *stream << row.name; }

class TextureBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(TextureBudgetTable, BeyondTheBudgetTheLeastRecentlyDrawnGoFirst) {
  const BudgetRow& row = GetParam();
  CacheWorld world(row.budgetPictures * kPictureBytes);
  const auto drawer = std::make_shared<Drawer>();
  std::map<char, std::shared_ptr<engine::Texture>> pictures;
  // The map is sorted by letter, so the held letters are gathered in alphabetical order, and a row
  // has to list them that way too.
  for (const char letter : std::string("ABCD")) pictures[letter] = world.Picture(std::string(1, letter) + ".png");
  for (const auto& frame : row.frames) {
    std::vector<std::shared_ptr<engine::Texture>> drawn;
    for (const char letter : frame) drawn.push_back(pictures.at(letter));
    world.Frame(drawn, *drawer);
  }
  std::string held;
  for (const auto& [letter, picture] : pictures)
    if (world.cache->Holds(*picture)) held += letter;
  EXPECT_EQ(held, row.held);
  EXPECT_EQ(world.cache->bytes(), held.size() * kPictureBytes);
}

// With room for two, AB, A, C drops B, because A was drawn again after it. ABC in one frame keeps
// three textures, 192 bytes against a budget of 128, since the frame needs them. When D follows, A
// and B go as the least recently drawn, which leaves C and D. Within a frame, the later drawing
// counts as the more recent.
INSTANTIATE_TEST_SUITE_P(Rows, TextureBudgetTable,
                         ::testing::Values(BudgetRow{"WithinTheBudgetAllStay", 3, {"AB", "C"}, "ABC"},
                                           BudgetRow{"TheOldestGoes", 2, {"AB", "C"}, "BC"},
                                           BudgetRow{"ADrawingMakesOneRecentAgain", 2, {"AB", "A", "C"}, "AC"},
                                           BudgetRow{"AFrameKeepsAllItDraws", 2, {"ABC"}, "ABC"},
                                           BudgetRow{"TheFrameAfterTrimsThem", 2, {"ABC", "D"}, "CD"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextureCacheTest, APictureDecodedAheadIsDecodedOnTheCachesThreadAndTakenWhenFirstDrawn) {
  CacheWorld world;
  const auto picture = world.Picture("next.png");
  const auto drawer = std::make_shared<Drawer>();
  world.decoder->Hold("next.png");
  world.cache->DecodeAhead(picture, *drawer);
  // Makes sure the other thread has begun before the frame asks for the picture. Otherwise the
  // outcome would depend on which thread came first.
  world.decoder->WaitUntilDecoding("next.png");
  // Has to come before the frame: drawing waits on this thread for the decode, so a later Let()
  // would never be reached.
  world.decoder->Let("next.png");

  world.Frame({picture}, *drawer);  // waits for the decode under way
  EXPECT_EQ(world.decoder->decodes("next.png"), 1);
  EXPECT_NE(world.decoder->threadOf("next.png"), std::this_thread::get_id());
  EXPECT_EQ(world.decoder->alive(), 0);
  EXPECT_EQ(world.cache->decodeAhead().pending(), 0u);
}

TEST(TextureCacheTest, APictureAskedAheadForAGoneRequesterIsLeftOut) {
  CacheWorld world;
  const auto first = world.Picture("first.png");
  const auto second = world.Picture("second.png");
  const auto stays = std::make_shared<Drawer>();
  auto goes = std::make_shared<Drawer>();
  // Holding the first decode keeps the cache's thread busy, so the second request is certain to be
  // still in the queue when its requester goes.
  world.decoder->Hold("first.png");
  world.cache->DecodeAhead(first, *stays);
  world.decoder->WaitUntilDecoding("first.png");
  world.cache->DecodeAhead(second, *goes);  // queued behind the held one
  // The count covers the decode under way as well as the queued one.
  ASSERT_EQ(world.cache->decodeAhead().pending(), 2u);

  goes->Destroy();
  // Nothing is drawn here; the frame is needed for the cache to look at its requesters and drop
  // the request of the destroyed one.
  world.Frame({}, *stays);
  EXPECT_EQ(world.cache->decodeAhead().pending(), 1u) << "only the one being decoded stays";
  world.decoder->Let("first.png");
  // The request ahead is gone, so this drawing has to decode the picture itself, which the
  // thread's id shows.
  world.Frame({second}, *stays);
  EXPECT_EQ(world.decoder->threadOf("second.png"), std::this_thread::get_id()) << "decoded when drawn, not ahead";
}

struct FailureRow {
  const char* name;
  bool ahead;
};

void PrintTo(const FailureRow& row, std::ostream* stream) { *stream << row.name; }

class PictureFailureTable : public ::testing::TestWithParam<FailureRow> {};

// The failure must look the same whether it happens while drawing or on the cache's thread, where
// it has to be carried over to the drawing one.
TEST_P(PictureFailureTable, APictureThatCannotBeDecodedFailsItsFirstDrawingNamingTheFile) {
  CacheWorld world;
  const auto picture = world.Picture("broken.png");
  const auto drawer = std::make_shared<Drawer>();
  if (GetParam().ahead) {
    world.cache->DecodeAhead(picture, *drawer);
    // Waits for the decode to begin, not to end, so Use() may meet a failure that is already there
    // or one still to come.
    world.decoder->WaitUntilDecoding("broken.png");
  }
  world.cache->BeginFrame();
  std::string message = "(drawn)";
  try {
    // Use() is called directly, because Frame() expects a texture back. The decoder's reason has
    // to arrive word for word as the exception's text.
    world.cache->Use(picture, *drawer);
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "The picture broken.png cannot be read");
  EXPECT_FALSE(world.cache->Holds(*picture));
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureFailureTable,
                         ::testing::Values(FailureRow{"WhenDrawn", false}, FailureRow{"DecodedAhead", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
