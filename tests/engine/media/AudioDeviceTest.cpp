// The system's output through SDL, met for real: SDL's disk driver is a device whose thread pulls the mix at
// the pace of a sound card and writes it to a file, which the test reads back; an unknown driver is a
// machine where no device opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/media/MediaObjects.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;

// Sets an environment variable for the scope's life.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

constexpr std::size_t kBufferBytes = 1024 * engine::kMixChannels * sizeof(float);

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Waits until the device has written `bytes`; false after ten seconds of real time.
bool WaitForOutput(const std::filesystem::path& file, std::uintmax_t bytes) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SizeOf(file) < bytes)
    if (std::chrono::steady_clock::now() > end)
      return false;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

TEST(MediaAudioDeviceTest, TheDevicePullsTheMixOnItsOwnThreadAndFallsSilentOnceMuted) {
  TempDir dir;
  const auto output = dir.path() / "output.raw";
  const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnvironment file("SDL_DISKAUDIOFILE", output.string());
  AudioMixer mixer;
  mixer.Play(std::make_shared<AudioClip>("level", 1, std::vector<float>(300, 0.25f)), true, 1);
  mixer.Commit(false);
  std::unique_ptr<engine::AudioDevice> device;
  try {
    device = engine::OpenAudioDevice(mixer);
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "SDL's disk audio driver is not available here: " << error.what();
  }
  // Meanwhile the main thread goes on starting and stopping voices and committing, as frames do; the
  // voices it churns are silent, so the output stays readable.
  const auto silence = std::make_shared<AudioClip>("silence", 1, std::vector<float>(64, 0.0f));
  const auto churn = [&] {
    mixer.Stop(mixer.Play(silence, false, 1));
    mixer.Commit(mixer.muted());
  };
  // SDL writes silence while a device is paused, and it opens paused: up to two buffers may come before the mix.
  while (SizeOf(output) < 6 * kBufferBytes && WaitForOutput(output, SizeOf(output) + 1)) churn();
  ASSERT_GE(SizeOf(output), 6 * kBufferBytes) << "the device wrote nothing";
  mixer.Commit(true);
  const auto mutedAt = SizeOf(output);
  while (SizeOf(output) < mutedAt + 3 * kBufferBytes && WaitForOutput(output, SizeOf(output) + 1)) churn();
  device.reset();

  const std::string bytes = ReadFileText(output);
  ASSERT_GE(bytes.size(), mutedAt + 3 * kBufferBytes);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const auto firstHeard = std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0.0f; });
  ASSERT_LE(firstHeard - samples.begin(), static_cast<std::ptrdiff_t>(2 * kBufferBytes / sizeof(float)))
      << "heard once the device is unpaused";
  EXPECT_THAT(std::vector(firstHeard, firstHeard + 4 * kBufferBytes / sizeof(float)), ::testing::Each(0.25f))
      << "heard from the first buffer after the pause on";
  EXPECT_THAT(std::vector(samples.end() - kBufferBytes / sizeof(float), samples.end()), ::testing::Each(0.0f))
      << "silent once muted";
}

TEST(MediaAudioDeviceTest, WhereNoDeviceOpensTheRunIsSilentSaidOnceWithTheReason) {
  const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  TestWorld world(ADDON_SOURCE_CONTENT_DIR, 1,
                  [](ProgramHost::Options& host) { host.openAudioDevice = engine::OpenAudioDevice; });
  auto object = engine::GameObject::Create("Sound");
  object->AddComponent<engine::AudioListener>();
  auto source = object->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<AudioClip>("level", 1, std::vector<float>(engine::kMixRate / 8, 0.5f));
  world.engine().scene().Adopt(object, nullptr);
  world.StepFrames(2, 0.25);
  EXPECT_FALSE(source->isPlaying()) << "it still ends, on the engine's clock";
  const auto entries = world.log().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_THAT(entries[0].message, ::testing::StartsWith("Sound is silent: no audio device opens ("));
  EXPECT_THAT(entries[0].message, ::testing::HasSubstr("no-such-driver"));
}

}  // namespace
