#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/runtime/RunningEngine.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// What the routine saw on one frame; kept outside the component, which may be gone when the test reads it.
struct Sighting {
  bool self;         // the object test on the component itself
  bool selfRef;      // a Ref to the component, whose memory the routine keeps
  bool ownObject;    // a Ref to the component's scene object
  bool otherObject;  // a Ref to another scene object, destroyed with it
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
      // A token of its own: the routine runs on after its component is gone, as an install does.
      co_await engine::NextFrame(engine::CancellationToken::None());
      bool reachedOwner = true;
      try {
        (void)gameObject().name();
      } catch (const engine::MissingReferenceError&) {
        reachedOwner = false;
      }
      _sightings->push_back({engine::Exists(this), static_cast<bool>(me), static_cast<bool>(own),
                             static_cast<bool>(other), reachedOwner});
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

// How one routine went: how often it resumed once its owner was gone, and how it ended.
struct RoutineRun {
  int resumedAfterOwnerEnded = 0;
  bool canceled = false;
  bool finished = false;
};

using MakeWait = std::function<engine::SchedulerWait()>;

// Waits three times in a routine of its owner, which is the routine's first argument as in a member coroutine.
template <class Owner>
engine::Task<> WaitThrice(Owner& owner, MakeWait wait, std::shared_ptr<RoutineRun> run) {
  try {
    for (int i = 0; i < 3; ++i) {
      co_await wait();
      if (!engine::Exists(&owner)) ++run->resumedAfterOwnerEnded;
    }
    run->finished = true;
  } catch (const engine::OperationCanceledError&) {
    run->canceled = true;
  }
}

class Waiter : public engine::Component {
 public:
  engine::Task<> Wait(MakeWait wait, std::shared_ptr<RoutineRun> run) {
    return WaitThrice(*this, std::move(wait), std::move(run));
  }
};

class PlainOwner : public engine::DataAsset {};

// A component's routine ends at its next wait once the component is destroyed, unless the wait was given a
// token of its own; routines of other objects wait on as before.
TEST(ComponentTaskTest, AComponentsRoutineEndsAtItsNextWaitOnceTheComponentIsDestroyed) {
  enum class Owner { Component, ComponentDestroyedFirst, PlainObject };
  const engine::CancellationSource unrelated;
  const struct {
    const char* name;
    Owner owner;
    MakeWait wait;
    bool runsOn;
  } cases[] = {
      {"NextFrame", Owner::Component, [] { return engine::NextFrame(); }, false},
      {"Delay", Owner::Component, [] { return engine::Delay(engine::Seconds(0.05)); }, false},
      {"WaitForSeconds", Owner::Component, [] { return engine::WaitForSeconds(engine::Seconds(0.05)); }, false},
      {"started on a destroyed component", Owner::ComponentDestroyedFirst, [] { return engine::NextFrame(); }, false},
      {"NextFrame with the token None", Owner::Component,
       [] { return engine::NextFrame(engine::CancellationToken::None()); }, true},
      {"Delay with a token of its own", Owner::Component,
       [&] { return engine::Delay(engine::Seconds(0.05), unrelated.Token()); }, true},
      {"a plain object's routine", Owner::PlainObject, [] { return engine::NextFrame(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    auto run = std::make_shared<RoutineRun>();
    auto host = engine::GameObject::Create("Host");
    auto waiter = host->AddComponent<Waiter>();
    world.engine().LoadScene({host});
    auto plain = std::make_shared<PlainOwner>();
    const auto end = [&] {
      if (c.owner == Owner::PlainObject)
        plain->MarkDestroyed();
      else
        engine::Destroy(host);
    };
    if (c.owner == Owner::ComponentDestroyedFirst) {
      end();
      world.Step();
    }
    if (c.owner == Owner::PlainObject)
      WaitThrice(*plain, c.wait, run).Forget();
    else
      waiter->Wait(c.wait, run).Forget();
    if (c.owner != Owner::ComponentDestroyedFirst) end();

    world.StepFrames(20);
    if (c.runsOn) {
      EXPECT_TRUE(run->finished);
      EXPECT_GT(run->resumedAfterOwnerEnded, 0);
    } else {
      EXPECT_TRUE(run->canceled);
      EXPECT_EQ(run->resumedAfterOwnerEnded, 0);
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
  }
}

}  // namespace
}  // namespace core_test
