#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "minigame/SnakeController.h"

namespace engine {
class TypeRegistry;
}

// The round around the snake: the playfield comes from `roundPrefab` (snake, food spawner, pickups, hazards,
// decoy) as a scene root; the score shows while it runs; when the round is over, the panel shows the score
// and the best score, which the preferences keep across runs, until "Play again" (its button, Space or
// Enter) clears the field and starts a new round from the template.
class SnakeGame : public engine::Component {
 public:
  static constexpr const char* kBestScoreKey = "SnakeBestScore";

  std::shared_ptr<engine::Template> roundPrefab;
  engine::Ref<engine::Label> scoreLabel;
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::Label> finalScoreLabel;
  engine::Ref<engine::Label> bestScoreLabel;
  engine::Ref<engine::Button> playAgainButton;
  // The translation keys of the labels' texts, in which "{0}" stands for the number.
  std::string scoreKey;
  std::string finalScoreKey;
  std::string bestScoreKey;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The round is a scene root of its own; it ends with the game (the page that held it, say).
  void OnDestroy() override;

  void PlayAgain();
  // The snake of the round in play; null between two rounds.
  std::shared_ptr<SnakeController> snake() const { return _snake.Lock(); }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void StartRound();
  // In the next frame, after the old round's objects have been swept: none of them can meet the new ones.
  engine::Task<> StartRoundNextFrame();
  void ShowGameOver(std::int32_t score);
  // The current language's text of `key` with `number` in it.
  std::string NumberText(const std::string& key, std::int32_t number);

  engine::Ref<engine::GameObject> _round;
  engine::Ref<SnakeController> _snake;
  bool _showsGameOver = false;
};
