/*
 * Computes eased progress from one rising curve per family. Evaluate settles the ends, then picks
 * a curve; Out and InOut derive the other two shapes by mirroring the rising one, so a change to
 * an In function alters its whole family. Bounce is the exception, being built from its falling-in
 * form.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own lowest point. The constants belong
// together: n equals d squared, so the first arc reaches 1 exactly at 1 / d, and the added heights
// make the later arcs meet at 1 too.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Two half-size copies, the second turned around: with InQuad, 0.25 gives 0.125 and 0.75 gives
// 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float Power(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return Power(t, 2); }
float InCubic(float t) { return Power(t, 3); }
float InQuart(float t) { return Power(t, 4); }
float InQuint(float t) { return Power(t, 5); }
// The power alone would give 1/1024 at 0, hence the special case.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Dips below 0 before rising: 0.5 gives about -0.088, so callers must accept values outside [0,
// 1].
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InElastic(float t) {
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }
}  // namespace

float Evaluate(Ease ease, float t) {
  // Progress outside the range is held at the ends, which also keeps the square root in InCirc
  // from a negative argument.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(t, InSine);
    case Ease::InOutSine:
      return InOut(t, InSine);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return Out(t, InQuint);
    case Ease::InOutQuint:
      return InOut(t, InQuint);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(t, InExpo);
    case Ease::InOutExpo:
      return InOut(t, InExpo);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(t, InCirc);
    case Ease::InOutCirc:
      return InOut(t, InCirc);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(t, InBack);
    case Ease::InOutBack:
      return InOut(t, InBack);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(t, InElastic);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, InBounce);
  }
  return t;
}

}  // namespace engine
