/*
 * Exercises a JavaBridge over a small registry of classes written in C++, with no Java machine
 * involved. Widgets builds the registry and records what its method receives; each test hands that
 * registry to a bridge owned by the engine and calls through class handles. The failure table
 * checks that errors arrive under the expected Java class name, and the tests after it check
 * argument passing, handle counts and what remains of references once the bridge is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"
#include "platform/java/JavaBridgeError.h"
#include "support/TestWorld.h"

namespace {

using platform::java::JavaBridge;
using platform::java::JavaBridgeError;
using platform::java::JavaClassRegistry;
using platform::java::JavaInstance;
using platform::java::JavaObject;
using platform::java::JavaParameter;
using platform::java::JavaValue;

constexpr const char* kWidgets = "test.Widgets";

// A class with an activity, a plain object, a method taking a context and a string (it records what it was
// given) and two methods that fail, one as Java code does and one as native code does.
struct Widgets {
  // Filled by the registered Take, two entries per call: the class name of the context, then the
  // string.
  std::vector<std::string> taken;

  // The Take method keeps a pointer to this object, so a Widgets must neither move nor go away
  // while calls can still reach it through the bridge.
  JavaClassRegistry Registry() {
    JavaClassRegistry classes;
    auto& widgets = classes.Define(kWidgets);
    // The second member lists the types the instance passes for. Naming android.content.Context
    // there is what lets the activity be given to Take, while the plain object below lists only
    // java.lang.Object and is refused.
    widgets.staticObjectFields.emplace("activity", std::make_shared<const JavaInstance>(JavaInstance{
                                                       "test.Activity", {"test.Activity", "android.content.Context"}}));
    widgets.staticObjectFields.emplace(
        "plain", std::make_shared<const JavaInstance>(JavaInstance{"java.lang.Object", {"java.lang.Object"}}));
    widgets.staticMethods.emplace(
        "Take",
        platform::java::JavaStaticMethod{{JavaParameter::Object("android.content.Context"), JavaParameter::String()},
                                         [this](std::span<const JavaValue> arguments) {
                                           const auto& context = std::get<JavaObject>(arguments[0]);
                                           // A null reference has no instance to ask for its
                                           // class, so it is recorded as the word null.
                                           taken.push_back(context ? context.instance().className : "null");
                                           taken.push_back(std::get<std::string>(arguments[1]));
                                         }});
    // This error already carries a Java class name, which has to reach the caller unchanged. The
    // runtime_error of the next method has none and is expected to arrive as
    // java.lang.RuntimeException.
    widgets.staticMethods.emplace(
        "ThrowJava",
        platform::java::JavaStaticMethod{{}, [](auto) { throw JavaBridgeError("java.io.IOException", "gone"); }});
    widgets.staticMethods.emplace(
        "ThrowNative", platform::java::JavaStaticMethod{{}, [](auto) { throw std::runtime_error("broken"); }});
    return classes;
  }
};

// One call that must fail, with the Java class its error has to carry.
struct Row {
  const char* name;
  std::function<void(JavaBridge&)> call;
  std::string javaClass;
};

void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

class JavaBridgeFailures : public ::testing::TestWithParam<Row> {};

TEST_P(JavaBridgeFailures, RaiseTheJavaExceptionByName) {
  TestWorld world;
  Widgets widgets;
  // The engine takes ownership of the bridge, and the reference stays usable for as long as the
  // world lives.
  auto& bridge = world.engine().AddService(std::make_unique<JavaBridge>(widgets.Registry()));
  try {
    GetParam().call(bridge);
    FAIL() << "no error raised";
  } catch (const JavaBridgeError& error) {
    EXPECT_EQ(error.javaClass(), GetParam().javaClass);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the class name and a colon.
    EXPECT_EQ(std::string(error.what()).rfind(GetParam().javaClass + ": ", 0), 0u) << error.what();
  }
  // Mismatched arguments have to be refused before the method body runs; a call that got through
  // to Take would have left entries here.
  EXPECT_TRUE(widgets.taken.empty());
}

// Looks the class up anew at each call, so a row can fetch a field without keeping a handle
// itself.
JavaObject Field(JavaBridge& bridge, const char* name) {
  const auto widgets = bridge.FindClass(kWidgets);
  return bridge.GetStaticObjectField(widgets, name);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, JavaBridgeFailures,
    ::testing::Values(
        Row{"UnknownClass", [](JavaBridge& bridge) { bridge.FindClass("test.Nothing"); },
            "java.lang.ClassNotFoundException"},
        Row{"UnknownField", [](JavaBridge& bridge) { Field(bridge, "nothing"); }, "java.lang.NoSuchFieldError"},
        Row{"UnknownMethod",
            [](JavaBridge& bridge) { bridge.CallStaticVoid(bridge.FindClass(kWidgets), "Nothing", {}); },
            "java.lang.NoSuchMethodError"},
        Row{"ArgumentsOfOtherKinds",
            [](JavaBridge& bridge) {
              // Two arguments as declared, but the first is a string where Take expects an object.
              bridge.CallStaticVoid(bridge.FindClass(kWidgets), "Take", {std::string("a"), std::string("b")});
            },
            "java.lang.NoSuchMethodError"},
        Row{"ObjectOfAnotherType",
            [](JavaBridge& bridge) {
              // The kinds match here, an object and a string; it is the object's list of types
              // that lacks the context class.
              bridge.CallStaticVoid(bridge.FindClass(kWidgets), "Take", {Field(bridge, "plain"), std::string("b")});
            },
            "java.lang.NoSuchMethodError"},
        Row{"TooFewArguments",
            [](JavaBridge& bridge) {
              bridge.CallStaticVoid(bridge.FindClass(kWidgets), "Take", {Field(bridge, "activity")});
            },
            "java.lang.NoSuchMethodError"},
        Row{"JavaExceptionOfTheMethod",
            [](JavaBridge& bridge) { bridge.CallStaticVoid(bridge.FindClass(kWidgets), "ThrowJava", {}); },
            "java.io.IOException"},
        Row{"NativeErrorOfTheMethod",
            [](JavaBridge& bridge) { bridge.CallStaticVoid(bridge.FindClass(kWidgets), "ThrowNative", {}); },
            "java.lang.RuntimeException"},
        Row{"ReleasedHandle",
            [](JavaBridge& bridge) {
              // The copy is taken before the release, because releasing empties the handle passed
              // in. Using the copy must fail as well: a release ends the class reference for all
              // its copies, not just for one variable.
              auto widgets = bridge.FindClass(kWidgets);
              const auto copy = widgets;
              bridge.Release(widgets);
              bridge.GetStaticObjectField(copy, "activity");
            },
            "java.lang.IllegalStateException"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(JavaBridgeTest, PassesArgumentsThroughAndCountsItsHandles) {
  TestWorld world;
  Widgets widgets;
  auto& bridge = world.engine().AddService(std::make_unique<JavaBridge>(widgets.Registry()));
  auto handle = bridge.FindClass(kWidgets);
  const JavaObject activity = bridge.GetStaticObjectField(handle, "activity");
  // The spaces, quotes and dollar sign must arrive exactly as written, with nothing trimmed,
  // unquoted or expanded.
  bridge.CallStaticVoid(handle, "Take", {activity, std::string(" -x \"$(y)\" ")});
  bridge.CallStaticVoid(handle, "Take", {JavaObject(), std::string()});

  // A null object passes for any object parameter, as in Java.
  EXPECT_EQ(widgets.taken, (std::vector<std::string>{"test.Activity", " -x \"$(y)\" ", "null", ""}));
  // One lookup serves the field access and both calls, since they share the same handle.
  EXPECT_EQ(bridge.ClassLookups(kWidgets), 1u);
  EXPECT_EQ(bridge.HeldClassHandles(), 1u);
  bridge.Release(handle);
  // The release empties the caller's variable as well as lowering the bridge's count.
  EXPECT_FALSE(handle);
  EXPECT_EQ(bridge.HeldClassHandles(), 0u);
}

// The handle and the object are declared outside the block, so they outlive the world and the
// bridge it owns. Both must then test as empty instead of pointing at something destroyed.
TEST(JavaBridgeTest, ReferencesEmptyOnceTheirBridgeIsGone) {
  platform::java::JavaClassHandle handle;
  JavaObject activity;
  {
    TestWorld world;
    Widgets widgets;
    auto& bridge = world.engine().AddService(std::make_unique<JavaBridge>(widgets.Registry()));
    handle = bridge.FindClass(kWidgets);
    activity = bridge.GetStaticObjectField(handle, "activity");
    // Shows that both references were filled while the bridge lived; otherwise the checks after
    // the block would pass for references that were never set.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(activity);
  }
  EXPECT_FALSE(handle);
  EXPECT_FALSE(activity);
}

}  // namespace
