/*
 * Runs the snake rounds one after another: a round is instantiated from a template, polled in
 * Update for its score and its end, and destroyed before the next one is made. Update leads from
 * play to the game over panel, and from there a key or the button leads to PlayAgain. The flag
 * _showsGameOver keeps those two states apart, so the panel opens once per round and a restart is
 * taken only while it is up.
 */
#include "minigame/SnakeGame.h"

#include <algorithm>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/localization/TextWithNumber.h"

void SnakeGame::Awake() {
  if (playAgainButton) playAgainButton->onClick.AddListener(engine::WhileAlive(*this, &SnakeGame::PlayAgain));
  if (gameOverPanel) gameOverPanel->SetActive(false);
}

void SnakeGame::Start() { StartRound(); }

void SnakeGame::StartRound() {
  auto round = engine::Instantiate(*roundPrefab, nullptr);
  std::vector<std::shared_ptr<SnakeController>> snakes;
  round->GetComponentsInChildren(snakes);
  _round = round;
  // A template without a snake leaves _snake null, and Update then does nothing.
  _snake = snakes.empty() ? nullptr : snakes.front();
}

void SnakeGame::Update() {
  const auto snake = _snake.Lock();
  // Null between two rounds too: the score label keeps its last text and no keys are read until
  // StartRound has run.
  if (!snake) return;
  if (scoreLabel) scoreLabel->SetText(NumberText(scoreKey, snake->score()));
  if (snake->isRoundOver() && !_showsGameOver) ShowGameOver(snake->score());
  auto& input = engine().input();
  if (_showsGameOver && (input.GetKeyDown(engine::KeyCode::Space) || input.GetKeyDown(engine::KeyCode::Return)))
    PlayAgain();
}

void SnakeGame::OnDestroy() {
  if (const auto round = _round.Lock()) engine::Destroy(*round);
}

void SnakeGame::ShowGameOver(std::int32_t score) {
  _showsGameOver = true;
  auto& preferences = engine().preferences();
  const std::int32_t best = std::max(score, preferences.GetInt(kBestScoreKey, 0));
  // The second read falls back to -1, which no best score can equal, since best is at least 0 when
  // nothing is stored. A first round of 0 points is therefore written as 0, while a score of 5
  // against a stored 8 writes nothing.
  if (best != preferences.GetInt(kBestScoreKey, -1)) preferences.SetInt(kBestScoreKey, best);
  if (finalScoreLabel) finalScoreLabel->SetText(NumberText(finalScoreKey, score));
  if (bestScoreLabel) bestScoreLabel->SetText(NumberText(bestScoreKey, best));
  if (gameOverPanel) gameOverPanel->SetActive(true);
}

std::string SnakeGame::NumberText(const std::string& key, std::int32_t number) {
  return platform::localization::TextWithNumber(engine().Service<platform::localization::Localization>().Translate(key),
                                                number);
}

void SnakeGame::PlayAgain() {
  // A click and a key press may both arrive for one panel; the first clears the flag, so the
  // second cannot start another round.
  if (!_showsGameOver) return;
  _showsGameOver = false;
  if (gameOverPanel) gameOverPanel->SetActive(false);
  if (const auto round = _round.Lock()) engine::Destroy(*round);
  _snake = nullptr;
  StartRoundNextFrame().Forget();
}

engine::Task<> SnakeGame::StartRoundNextFrame() {
  co_await engine::NextFrame();
  StartRound();
}

void SnakeGame::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<SnakeGame>("SnakeGame")
      .Field("roundPrefab", &SnakeGame::roundPrefab)
      .Field("scoreLabel", &SnakeGame::scoreLabel)
      .Field("gameOverPanel", &SnakeGame::gameOverPanel)
      .Field("finalScoreLabel", &SnakeGame::finalScoreLabel)
      .Field("bestScoreLabel", &SnakeGame::bestScoreLabel)
      .Field("playAgainButton", &SnakeGame::playAgainButton)
      .Field("scoreKey", &SnakeGame::scoreKey)
      .Field("finalScoreKey", &SnakeGame::finalScoreKey)
      .Field("bestScoreKey", &SnakeGame::bestScoreKey);
}
