/*
 * Runs dependency injection through a scene load, a direct InjectGameObject call and a prefab
 * instantiation, and checks what components receive and when. Consumer writes to the shared call
 * log when it is injected and again when it awakes, so the order of the two phases can be compared
 * as a list of strings. ServiceInstaller supplies the binding the consumers depend on. Taking the
 * log also empties it, so a later check sees only what was written since.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/names/TypeName.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Calls = std::vector<std::string>;

class Service : public engine::Component {};
class Unbound : public engine::Component {};

class Consumer : public engine::Component {
 public:
  std::string label;  // a content field
  engine::Ref<Service> service;
  engine::Ref<engine::DiContainer> container;

  // The log line follows both injections, so a throw from either one leaves no entry behind.
  void InjectDependencies(engine::DiContainer& from) override {
    from.Inject(service);
    from.Inject(container);
    CallLog::Write(label + ".Inject");
  }
  // Records whether the reference was set by this moment, so an Awake that ran ahead of injection
  // would show up as a different string.
  void Awake() override { CallLog::Write(label + (service ? ".Awake with service" : ".Awake without service")); }
};

class ServiceInstaller : public engine::SceneInstaller {
 public:
  explicit ServiceInstaller(bool includeInactive) : _includeInactive(includeInactive) {}
  void InstallBindings(engine::DiContainer& container) override {
    container.Bind<Service>().FromComponentInHierarchy(_includeInactive).AsSingle();
  }

 private:
  bool _includeInactive;
};

std::shared_ptr<Consumer> AddConsumer(engine::GameObject& object, std::string label) {
  auto consumer = object.AddComponent<Consumer>();
  consumer->label = std::move(label);
  return consumer;
}

// Context (the installer), Services (inactive, with the one Service) and the consumers A and B.
class DiContainerTest : public ::testing::Test {
 protected:
  // The one Service sits on an object deactivated before the load, so includeInactive alone
  // decides whether the binding finds it. When it does not, the engine's LoadScene throws
  // InjectionError out of this method.
  void LoadScene(bool includeInactive) {
    auto context = engine::GameObject::Create("Context");
    context->AddComponent<ServiceInstaller>(includeInactive);
    auto services = engine::GameObject::Create("Services");
    service = services->AddComponent<Service>();
    services->SetActive(false);
    auto a = engine::GameObject::Create("A");
    consumerA = AddConsumer(*a, "A");
    auto b = engine::GameObject::Create("B");
    consumerB = AddConsumer(*b, "B");
    world.engine().LoadScene({context, services, a, b});
  }

  engine::DiContainer& container() { return world.engine().container(); }

  CallLog calls;
  TestWorld world;
  std::shared_ptr<Service> service;
  std::shared_ptr<Consumer> consumerA, consumerB;
};

TEST_F(DiContainerTest, HierarchyBindingFindsTheComponentOnAnInactiveObjectAndSharesIt) {
  LoadScene(true);
  // B is injected before A awakes: injection is finished for the whole scene before the first
  // Awake, not object by object.
  EXPECT_EQ(calls.Take(), (Calls{"A.Inject", "B.Inject", "A.Awake with service", "B.Awake with service"}));
  EXPECT_EQ(consumerA->service.Address(), service.get());
  EXPECT_EQ(consumerB->service.Address(), service.get());
  EXPECT_EQ(container().Resolve<Service>(), service);
}

TEST_F(DiContainerTest, HierarchyBindingOfActiveObjectsOnlyFailsNamingTheType) {
  try {
    LoadScene(false);
    FAIL() << "the binding found a component on an inactive object";
  } catch (const engine::InjectionError& error) {
    EXPECT_NE(std::string(error.what()).find(engine::TypeName<Service>()), std::string::npos) << error.what();
  }
  EXPECT_EQ(calls.Take(), Calls{}) << "nothing is injected or awoken after a failed binding";
}

TEST_F(DiContainerTest, ResolvingAnUnboundTypeFailsNamingTheTypeAndWhatIsBound) {
  LoadScene(true);
  try {
    container().Resolve<Unbound>();
    FAIL() << "an unbound type resolved";
  } catch (const engine::InjectionError& error) {
    EXPECT_NE(std::string(error.what()).find(engine::TypeName<Unbound>()), std::string::npos) << error.what();
    // Service is bound in this scene, so its name in the message shows that the existing bindings
    // are listed beside the missing type.
    EXPECT_NE(std::string(error.what()).find(engine::TypeName<Service>()), std::string::npos) << error.what();
  }
}

// What the engine owns, such as its services, is bound as an instance and injected as a pointer.
class Counter {
 public:
  int count = 0;
};
class CounterUser : public engine::Component {
 public:
  Counter* counter = nullptr;
  void InjectDependencies(engine::DiContainer& from) override { from.Inject(counter); }
};

TEST_F(DiContainerTest, AnInstanceBindingInjectsWhatTheContainerDoesNotOwn) {
  Counter counter;
  container().Bind<Counter>().FromInstance(&counter).AsSingle();
  auto object = engine::GameObject::Create("User");
  const auto user = object->AddComponent<CounterUser>();
  // No scene is loaded here, so injection is asked for directly. The component gets the address of
  // the local Counter, not a copy.
  container().InjectGameObject(*object);
  EXPECT_EQ(user->counter, &counter);
  // A null instance is refused at the moment of binding, not later when something asks for it.
  EXPECT_THROW(container().Bind<Counter>().FromInstance(nullptr), engine::InjectionError);
}

TEST_F(DiContainerTest, ContainerResolvesItself) {
  LoadScene(true);
  EXPECT_EQ(container().Resolve<engine::DiContainer>().get(), &container());
  EXPECT_EQ(consumerA->container.Address(), &container());
}

TEST_F(DiContainerTest, InstantiatePrefabInjectsTheWholeNewHierarchyBeforeAnyAwake) {
  // Registering Consumer with its label field lets the template's content create the component and
  // set its label, which the log entries below start with.
  FixtureContent content("core", [](engine::TypeRegistry& registry) {
    registry.RegisterComponent<Consumer>("Consumer").Field("label", &Consumer::label);
  });
  LoadScene(true);
  // Drops the entries of the scene load, so the next Take holds those of the prefab alone.
  calls.Take();
  engine::GameObject& parent = *consumerA->gameObjectPtr();

  auto instance = container().InstantiatePrefab(*content.library.GetTemplate("Consumers"), &parent);
  // Hidden is injected with the others yet has no Awake entry, so a component that does not awake
  // at once still gets its references.
  EXPECT_EQ(calls.Take(), (Calls{"Root.Inject", "Child.Inject", "Hidden.Inject", "Root.Awake with service",
                                 "Child.Awake with service"}));
  EXPECT_EQ(parent.children().back(), instance);
  std::vector<std::shared_ptr<Consumer>> consumers;
  instance->GetComponentsInChildren(consumers, true);
  ASSERT_EQ(consumers.size(), 3u);
  for (const auto& consumer : consumers) EXPECT_EQ(consumer->service.Address(), service.get()) << consumer->label;
}

}  // namespace
}  // namespace core_test
