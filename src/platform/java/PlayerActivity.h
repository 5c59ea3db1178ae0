#pragma once

#include "platform/java/JavaClassRegistry.h"

namespace platform::java {

// The engine's player class, which runs the host activity, and its static field holding the running one: an
// Android context, which plug-ins take to reach the system.
inline constexpr const char* kPlayerActivityClass = "engine.player.PlayerActivity";
inline constexpr const char* kCurrentActivityField = "currentActivity";
inline constexpr const char* kContextType = "android.content.Context";

// Defines the player class with the running activity in its field.
void DefinePlayerActivity(JavaClassRegistry& classes);

}  // namespace platform::java
