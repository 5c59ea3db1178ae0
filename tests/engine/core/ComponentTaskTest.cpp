#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// What the routine saw on one frame; kept outside the component, which may be gone when the test reads it.
struct Sighting {
  bool self;        // the object test on the component itself
  bool selfRef;     // a Ref to the component, whose memory the routine keeps
  bool ownObject;   // a Ref to the component's scene object
  bool otherObject; // a Ref to another scene object, destroyed with it
  bool reachedOwner;
};

class Watcher : public engine::Component {
 public:
  explicit Watcher(std::shared_ptr<std::vector<Sighting>> sightings) : _sightings(std::move(sightings)) {}

  engine::Ref<engine::GameObject> other;

  void Start() override { Watch().Forget(); }

 private:
  engine::Task<> Watch() {
    const engine::Ref<engine::GameObject> own = gameObjectPtr();
    const engine::Ref<Watcher> me = std::static_pointer_cast<Watcher>(shared_from_this());
    for (int frame = 0; frame < 4; ++frame) {
      co_await engine::NextFrame();
      bool reachedOwner = true;
      try {
        (void)gameObject().name();
      } catch (const engine::MissingReferenceError&) {
        reachedOwner = false;
      }
      _sightings->push_back({engine::Exists(this), static_cast<bool>(me), static_cast<bool>(own), static_cast<bool>(other), reachedOwner});
    }
  }

  std::shared_ptr<std::vector<Sighting>> _sightings;
};

TEST(ComponentTaskTest, RoutineOutlivesItsDestroyedObjectAndSeesItsReferencesFail) {
  TestWorld world;
  auto sightings = std::make_shared<std::vector<Sighting>>();
  std::weak_ptr<engine::GameObject> hostMemory;
  std::weak_ptr<Watcher> watcherMemory;
  {
    auto host = engine::GameObject::Create("Host");
    auto other = engine::GameObject::Create("Other");
    auto watcher = host->AddComponent<Watcher>(sightings);
    watcher->other = other;
    world.engine().LoadScene({host, other});
    hostMemory = host;
    watcherMemory = watcher;
  }
  world.Step();  // starts the routine, which waits for the next frame

  engine::Destroy(*hostMemory.lock());
  engine::Destroy(*world.engine().scene().Find("Other"));
  world.Step();  // the routine looks once more before the end of the frame sweeps both objects
  EXPECT_TRUE(hostMemory.expired()) << "nothing outside the routine holds the object any more";
  EXPECT_FALSE(watcherMemory.expired()) << "the running routine keeps its component's memory";

  world.StepFrames(5);
  EXPECT_TRUE(watcherMemory.expired()) << "the finished routine let go of its component";
  ASSERT_EQ(sightings->size(), 4u);
  const Sighting& beforeTheSweep = sightings->front();
  EXPECT_TRUE(beforeTheSweep.self && beforeTheSweep.selfRef && beforeTheSweep.ownObject && beforeTheSweep.otherObject &&
              beforeTheSweep.reachedOwner);
  for (std::size_t frame = 1; frame < sightings->size(); ++frame) {
    SCOPED_TRACE(frame);
    const Sighting& seen = sightings->at(frame);
    EXPECT_FALSE(seen.self);
    EXPECT_FALSE(seen.selfRef);
    EXPECT_FALSE(seen.ownObject);
    EXPECT_FALSE(seen.otherObject);
    EXPECT_FALSE(seen.reachedOwner);
  }
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace core_test
