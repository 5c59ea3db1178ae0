/*
 * Registers the player class with one static field, whose object can be passed where an Android
 * context is wanted.
 */
#include "platform/java/PlayerActivity.h"

#include <memory>

namespace platform::java {

void DefinePlayerActivity(JavaClassRegistry& classes) {
  auto activity = std::make_shared<const JavaInstance>(
      JavaInstance{kPlayerActivityClass,
                   {kPlayerActivityClass, "android.app.Activity", "android.content.ContextWrapper", kContextType}});
  classes.Define(kPlayerActivityClass).staticObjectFields.emplace(kCurrentActivityField, std::move(activity));
}

}  // namespace platform::java
