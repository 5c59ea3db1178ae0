// A file of the core layer that includes the engine's top. Built with the core's usage requirements it must
// not compile (the top's header is not on its include path); with the top's it compiles, so the header the
// failure names is there.
#include "engine/core/GameObject.h"
// Must come second: were the core's own header not found, the failure would name that one instead.
#include "engine/runtime/Engine.h"
