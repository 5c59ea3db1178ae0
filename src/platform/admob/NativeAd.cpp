/*
 * Links a native ad's parts to the scene objects that show them and turns a tap on one into a
 * click for the ad's loader. Registering stores a weak reference and gives the object a
 * NativeAdPartTap; ClickOn later looks the object up and asks the SDK to raise the click. Destroy
 * empties the list, after which registering and clicking are refused.
 */
#include "platform/admob/NativeAd.h"

#include <algorithm>

#include "platform/admob/AdmobSdk.h"
#include "platform/admob/NativeAdPartTap.h"

namespace platform::admob {

NativeAd::NativeAd(std::weak_ptr<AdmobSdk> sdk, std::weak_ptr<AdLoader> loader, Assets assets)
    : _sdk(std::move(sdk)), _loader(std::move(loader)), _assets(std::move(assets)) {}

NativeAd::~NativeAd() = default;

void NativeAd::ListenForTaps(engine::GameObject& object) const {
  // An object showing several parts still gets a single tap component.
  if (!object.GetComponent<NativeAdPartTap>()) object.AddComponent<NativeAdPartTap>(_sdk);
}

bool NativeAd::Register(Part part, engine::GameObject& object) {
  {
    const std::lock_guard lock(_mutex);
    if (_destroyed) return false;
    // The object must already be owned by a shared_ptr, or shared_from_this throws.
    const auto target = std::static_pointer_cast<engine::GameObject>(object.shared_from_this());
    // A part has one object: registering Headline on A and then on B leaves only B.
    std::erase_if(_parts, [&](const auto& registered) { return registered.first == part; });
    _parts.emplace_back(part, target);
  }
  ListenForTaps(object);
  return true;
}

int NativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) {
  {
    const std::lock_guard lock(_mutex);
    if (_destroyed) return 0;
    // The new list replaces the earlier images as a whole, even when it is empty.
    std::erase_if(_parts, [](const auto& registered) { return registered.first == Part::Image; });
  }
  int registered = 0;
  for (engine::GameObject* object : objects) {
    // Null entries are skipped and not counted: {a, null, b} returns 2.
    if (object == nullptr) continue;
    {
      const std::lock_guard lock(_mutex);
      _parts.emplace_back(Part::Image, std::static_pointer_cast<engine::GameObject>(object->shared_from_this()));
    }
    ListenForTaps(*object);
    ++registered;
  }
  return registered;
}

std::vector<std::pair<NativeAd::Part, engine::GameObject*>> NativeAd::RegisteredParts() const {
  std::vector<std::pair<Part, engine::GameObject*>> parts;
  const std::lock_guard lock(_mutex);
  // Objects that have died are left out; the returned raw pointers keep nothing alive.
  for (const auto& [part, weak] : _parts)
    if (const auto object = weak.lock()) parts.emplace_back(part, object.get());
  return parts;
}

bool NativeAd::ClickOn(const engine::GameObject& object) {
  {
    const std::lock_guard lock(_mutex);
    if (_destroyed) return false;
    const bool registered = std::ranges::any_of(_parts, [&](const auto& part) {
      const auto shown = part.second.lock();
      // A dead object locks to null, which never equals the address of `object`.
      return shown.get() == &object;
    });
    if (!registered) return false;
  }
  if (const auto sdk = _sdk.lock()) sdk->RaiseNativeClick(_loader);
  return true;
}

void NativeAd::Destroy() {
  const std::lock_guard lock(_mutex);
  _destroyed = true;
  _parts.clear();
}

bool NativeAd::IsDestroyed() const {
  const std::lock_guard lock(_mutex);
  return _destroyed;
}

}  // namespace platform::admob
