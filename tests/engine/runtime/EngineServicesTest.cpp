/*
 * Checks the life and the lookup of services that the engine owns by type. They can be reached
 * through the engine, its container and a component's scene, and the tests compare addresses to
 * show that these ways lead to the same objects. A call log records the order in which the scene
 * and the services end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/runtime/Engine.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Calls = std::vector<std::string>;

// A service that says when it goes.
class Named {
 public:
  explicit Named(std::string name) : _name(std::move(name)) {}
  // Writes to the log while the engine is being torn down, so the log has to be declared before
  // the world and outlive it.
  ~Named() { CallLog::Write(_name + " gone"); }
  const std::string& name() const { return _name; }

 private:
  std::string _name;
};
// Services are found by their type, so the tests need separate types although the behaviour is
// shared.
class First : public Named {
 public:
  First() : Named("first") {}
};
class Second : public Named {
 public:
  Second() : Named("second") {}
};
class Absent {};

TEST(EngineServicesTest, ServicesGoInReverseOrderOnceTheSceneHasEndedAndTheSceneReachesThemToTheEnd) {
  CallLog calls;
  {
    // The inner block ends the world's life while the log is still there to be read.
    TestWorld world;
    world.engine().AddService(std::make_unique<First>());
    world.engine().AddService(std::make_unique<Second>());
    auto object = MakeObject("User", nullptr);
    // Looks a service up during the teardown itself, which works only if services outlast the
    // scene's objects.
    AddProbe(*object, "User")->When(Probe::Callback::OnDestroy, [](Probe& probe) {
      CallLog::Write("reached " + probe.engine().Service<Second>().name());
    });
    world.engine().scene().Adopt(object, nullptr);
    // Throws away what adopting the object logged, so that only the teardown is compared.
    calls.Take();
  }
  EXPECT_EQ(calls.Take(), (Calls{"User.OnDestroy", "reached second", "second gone", "first gone"}));
}

TEST(EngineServicesTest, AMissingServiceNamesTheOnesThereAreAndATypeIsAddedOnce) {
  CallLog calls;
  TestWorld world;
  world.engine().AddService(std::make_unique<First>());
  // Finding gives null for a missing type, while asking for it through Service() throws.
  EXPECT_EQ(world.engine().FindService<Absent>(), nullptr);
  try {
    world.engine().Service<Absent>();
    FAIL() << "a missing service was found";
  } catch (const std::logic_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(engine::TypeName<Absent>()), std::string::npos) << message;
    EXPECT_NE(message.find(engine::TypeName<First>()), std::string::npos) << message;
  }
  // The second object is a different one, but its type is taken already, and that is what counts.
  EXPECT_THROW(world.engine().AddService(std::make_unique<First>()), std::logic_error);
}

// Components may take the services, input and the screen by injection as well.
TEST(EngineServicesTest, ServicesInputAndTheScreenAreBoundInTheContainer) {
  TestWorld world;
  // Adding returns a reference to the object that the engine now owns, so its address can be
  // compared below.
  First& first = world.engine().AddService(std::make_unique<First>());
  engine::DiContainer& container = world.engine().container();
  EXPECT_EQ(container.Resolve<First>().get(), &first);
  EXPECT_EQ(container.Resolve<engine::Input>().get(), &world.input());
  EXPECT_EQ(container.Resolve<engine::Screen>().get(), &world.screen());
  EXPECT_EQ(container.Resolve<platform::Analytics>().get(), &world.analytics());
}

// The engine's own components below its top reach them through their scene: the same services, input, screen
// and clock that the engine hands out.
TEST(EngineServicesTest, AComponentReachesTheServicesInputScreenAndClockThroughItsScene) {
  TestWorld world;
  First& first = world.engine().AddService(std::make_unique<First>());
  auto object = MakeObject("User", nullptr);
  const auto probe = AddProbe(*object, "User");
  world.engine().scene().Adopt(object, nullptr);
  engine::Services& services = probe->services();
  EXPECT_EQ(&services.Get<First>(), &first);
  EXPECT_EQ(services.Find<engine::Input>(), &world.input());
  EXPECT_EQ(services.Find<engine::Screen>(), &world.screen());
  EXPECT_EQ(services.Find<Absent>(), nullptr);
  EXPECT_EQ(&probe->clock(), &world.engine().clock());
}

}  // namespace
}  // namespace core_test
