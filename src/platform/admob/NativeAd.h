#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace platform::admob {

class AdLoader;
class AdmobSdk;

// One loaded native ad: the assets the application draws itself, and the scene objects it says show them.
// A tap that reaches a registered part's collider raises the clicked event of the loader that delivered the ad. Main
// thread, except that the assets may be read anywhere.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
 public:
  struct Assets {
    std::optional<std::string> advertiser;
    std::optional<std::string> body;
    std::optional<std::string> headline;
    std::optional<std::string> callToAction;
    std::shared_ptr<engine::Texture> icon;
    std::optional<std::vector<std::shared_ptr<engine::Texture>>> images;
  };
  enum class Part { Advertiser, Body, Headline, CallToAction, Icon, Image };

  NativeAd(std::weak_ptr<AdmobSdk> sdk, std::weak_ptr<AdLoader> loader, Assets assets);
  ~NativeAd();
  NativeAd(const NativeAd&) = delete;
  NativeAd& operator=(const NativeAd&) = delete;

  // Absent or empty texts, a missing icon, and no list or an empty list of images are all possible.
  const std::optional<std::string>& GetAdvertiserText() const { return _assets.advertiser; }
  const std::optional<std::string>& GetBodyText() const { return _assets.body; }
  const std::optional<std::string>& GetHeadlineText() const { return _assets.headline; }
  const std::optional<std::string>& GetCallToActionText() const { return _assets.callToAction; }
  const std::shared_ptr<engine::Texture>& GetIconTexture() const { return _assets.icon; }
  const std::optional<std::vector<std::shared_ptr<engine::Texture>>>& GetImageTextures() const {
    return _assets.images;
  }

  // Each tells which object shows that asset; false once the ad is destroyed.
  bool RegisterAdvertiserTextGameObject(engine::GameObject& object) { return Register(Part::Advertiser, object); }
  bool RegisterBodyTextGameObject(engine::GameObject& object) { return Register(Part::Body, object); }
  bool RegisterHeadlineTextGameObject(engine::GameObject& object) { return Register(Part::Headline, object); }
  bool RegisterCallToActionGameObject(engine::GameObject& object) { return Register(Part::CallToAction, object); }
  bool RegisterIconImageGameObject(engine::GameObject& object) { return Register(Part::Icon, object); }
  // How many of the objects were registered.
  int RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects);

  // The parts registered so far, while their objects live.
  std::vector<std::pair<Part, engine::GameObject*>> RegisteredParts() const;
  // The user tapped `object`: when it shows a part of this ad, the loader's clicked event follows on the SDK
  // thread. False when it is no registered part, or the ad is destroyed.
  bool ClickOn(const engine::GameObject& object);

  // Releases the ad and forgets its parts; taps on them do nothing afterwards.
  void Destroy();
  bool IsDestroyed() const;

 private:
  bool Register(Part part, engine::GameObject& object);
  void ListenForTaps(engine::GameObject& object) const;

  const std::weak_ptr<AdmobSdk> _sdk;
  const std::weak_ptr<AdLoader> _loader;
  const Assets _assets;
  mutable std::mutex _mutex;
  std::vector<std::pair<Part, std::weak_ptr<engine::GameObject>>> _parts;
  bool _destroyed = false;
};

}  // namespace platform::admob
