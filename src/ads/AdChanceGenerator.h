#pragma once

// The coin the add-on info page tosses between an interstitial and the rewarded-ad confirmation.
class AdChanceGenerator {
 public:
  static constexpr int CHANCE = 50;

  AdChanceGenerator() = delete;

  // Draws from the running engine's random numbers, uniform from 0 to 100 with both ends possible.
  static bool ShouldShowAd();
  // Whether one such draw comes up: at most CHANCE.
  static bool ShouldShowAd(float draw);
};
