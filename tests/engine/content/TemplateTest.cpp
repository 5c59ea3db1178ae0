/*
 * Checks what cloning a template does to the references its objects hold. References within the
 * template must lead to the clone's own objects, references to objects outside must stay, and
 * assets must be shared. A linking component carries references in several forms, filled from the
 * content template "Linked" or by code, and the tests compare their addresses with objects found
 * by name in one hierarchy. The last test counts logged calls to show that cloning wakes the
 * clones and not the prototype.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

class Marker : public engine::Component {
 public:
  int id = 0;
};

// Held by shared pointer, so a clone must point to the same asset as the prototype and not to an
// equal copy.
class Palette : public engine::DataAsset {
 public:
  std::string colour;
};

// A registered record, so its references are re-pointed through the registry.
struct Link {
  engine::Ref<Marker> marker;
  std::vector<engine::Ref<engine::GameObject>> objects;
};

// Every kind of reference a field can hold.
class Linker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> arm;
  engine::Ref<Marker> hand;
  engine::Ref<engine::Transform> armTransform;
  std::vector<engine::Ref<engine::GameObject>> objects;
  // The same record once directly and once in a list, so re-pointing has to reach references
  // nested inside both.
  Link link;
  std::vector<Link> links;
  std::shared_ptr<Palette> palette;
  engine::Ref<engine::GameObject> outside;  // set by code only: content refers within its own file
};

// `outside` is registered like the other fields although content doesn't set it, so the test that
// fills it by code covers a registered field.
void RegisterLinkTypes(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Marker>("Marker").Field("id", &Marker::id);
  registry.RegisterAsset<Palette>("Palette").Field("colour", &Palette::colour);
  registry.RegisterRecord<Link>("Link").Field("marker", &Link::marker).Field("objects", &Link::objects);
  registry.RegisterComponent<Linker>("Linker")
      .Field("arm", &Linker::arm)
      .Field("hand", &Linker::hand)
      .Field("armTransform", &Linker::armTransform)
      .Field("objects", &Linker::objects)
      .Field("link", &Linker::link)
      .Field("links", &Linker::links)
      .Field("palette", &Linker::palette)
      .Field("outside", &Linker::outside);
}

// The objects every reference of the Linked template must reach in one hierarchy (a clone or the prototype).
struct Targets {
  // Finds the objects by path within the given hierarchy only, so an address from another clone or
  // from the prototype can't match.
  explicit Targets(const engine::GameObject& hierarchy)
      : root(&hierarchy), arm(hierarchy.Find("Arm")), hand(hierarchy.Find("Arm/Hand")) {}
  const engine::GameObject* root;
  const engine::GameObject* arm;
  const engine::GameObject* hand;
};

// The expected order, such as arm, hand, root in `objects`, mirrors the content template. A
// failing ASSERT leaves this helper but not the test that called it.
void ExpectReferencesInto(const Linker& linker, const Targets& in) {
  EXPECT_EQ(linker.arm.Address(), in.arm);
  EXPECT_EQ(linker.hand.Address(), in.hand->GetComponent<Marker>().get());
  EXPECT_EQ(linker.armTransform.Address(), &in.arm->transform());
  ASSERT_EQ(linker.objects.size(), 3u);
  EXPECT_EQ(linker.objects[0].Address(), in.arm);
  EXPECT_EQ(linker.objects[1].Address(), in.hand);
  EXPECT_EQ(linker.objects[2].Address(), in.root);
  EXPECT_EQ(linker.link.marker.Address(), in.hand->GetComponent<Marker>().get());
  ASSERT_EQ(linker.link.objects.size(), 1u);
  EXPECT_EQ(linker.link.objects[0].Address(), in.root);
  ASSERT_EQ(linker.links.size(), 1u);
  EXPECT_EQ(linker.links[0].marker.Address(), in.arm->GetComponent<Marker>().get());
  ASSERT_EQ(linker.links[0].objects.size(), 1u);
  EXPECT_EQ(linker.links[0].objects[0].Address(), in.hand);
}

class TemplateTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::Template> Linked() { return content.library.GetTemplate("Linked"); }

  // Declared before the world, so it is built first and destroyed last.
  CallLog calls;
  TestWorld world;
  FixtureContent content{"core", RegisterLinkTypes};
};

TEST_F(TemplateTest, ClonesReferToTheirOwnObjectsAndShareAssets) {
  auto linked = Linked();
  engine::DiContainer& container = world.engine().container();
  // Two clones, so that a reference leading from one into the other would show.
  auto first = container.InstantiatePrefab(*linked, nullptr);
  auto second = container.InstantiatePrefab(*linked, nullptr);
  const auto& prototypeLinker = *linked->prototype().GetComponent<Linker>();

  for (const auto& clone : {first, second}) {
    SCOPED_TRACE(clone == first ? "first clone" : "second clone");
    ExpectReferencesInto(*clone->GetComponent<Linker>(), Targets(*clone));
    // Compares the pointers, not the colours.
    EXPECT_EQ(clone->GetComponent<Linker>()->palette, prototypeLinker.palette);
  }
  {
    SCOPED_TRACE("the prototype");
    // Checked after cloning: the prototype's own references must still lead to its own objects and
    // not into a clone.
    ExpectReferencesInto(prototypeLinker, Targets(linked->prototype()));
    ASSERT_NE(prototypeLinker.palette, nullptr);
    EXPECT_EQ(prototypeLinker.palette->colour, "amber");
  }
}

TEST_F(TemplateTest, ReferencesOutsideTheTemplateStayWhereTheyPoint) {
  auto outsider = engine::GameObject::Create("Outsider");
  // The outsider joins the running scene, while the prototype built below has no tie to it except
  // through references.
  world.engine().scene().Adopt(outsider, nullptr);
  auto prototype = engine::GameObject::Create("Made");
  auto arm = engine::GameObject::Create("Arm");
  arm->SetParent(prototype.get());
  auto linker = prototype->AddComponent<Linker>();
  linker->arm = arm;
  linker->outside = outsider;
  // Mixes both kinds in one list, so each element has to be judged for itself: the first stays,
  // the second moves to the clone's arm.
  linker->objects = {outsider, arm};
  const engine::Template made("made-by-code", prototype, content.registry);

  auto clone = made.Clone();
  const auto& cloned = *clone->GetComponent<Linker>();
  EXPECT_EQ(cloned.outside.Address(), outsider.get());
  EXPECT_EQ(cloned.arm.Address(), clone->Find("Arm"));
  ASSERT_EQ(cloned.objects.size(), 2u);
  EXPECT_EQ(cloned.objects[0].Address(), outsider.get());
  EXPECT_EQ(cloned.objects[1].Address(), clone->Find("Arm"));
}

TEST_F(TemplateTest, ThePrototypeIsNeverAwoken) {
  auto linked = Linked();
  // Clones once through the free function and once through the container, so both ways are covered
  // and two calls are expected; a third would come from the prototype.
  engine::Instantiate(*linked, nullptr);
  world.engine().container().InstantiatePrefab(*linked, nullptr);
  world.StepFrames(2);
  // Taken once, after the frames have run, and both counts read this one list.
  const auto entries = calls.Take();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Linked.Awake"), 2) << "one per clone";
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Linked.Start"), 2);
  EXPECT_EQ(linked->prototype().scene(), nullptr);
}

}  // namespace
}  // namespace core_test
