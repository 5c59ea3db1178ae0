/*
 * Decides yes or no by one random draw against a fixed threshold.
 */
#include "ads/AdChanceGenerator.h"

#include "engine/runtime/Engine.h"

bool AdChanceGenerator::ShouldShowAd() { return ShouldShowAd(engine::Engine::Current().random().Range(0.0f, 100.0f)); }

// The bound is inclusive: 50.0 gives true, 50.1 false.
bool AdChanceGenerator::ShouldShowAd(float draw) { return draw <= CHANCE; }
