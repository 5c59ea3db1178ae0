/*
 * Shows one native ad at a time in a set of labels and images. Awake gives each part that is set a
 * watcher, Start hides the object and enters it in the controller's free list, and the controller
 * later calls SetFill and then KeepShown, again for each further ad. The setters hide a part whose
 * asset is missing and return the object of a shown one, which SetFill registers with the ad.
 * OnDestroy leaves the free list and releases the ad still held.
 */
#include "ads/native/NativeComponentsContainer.h"

#include <utility>

#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/NativeAdController.h"
#include "ads/native/LoadedNative.h"
#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "engine/content/TypeRegistry.h"
#include "platform/admob/NativeAd.h"
#include "widgets/Texture2DConverterToSprite.h"

namespace Scripts::AD::Native {

void NativeComponentsContainer::Awake() {
  const auto watch = [this](const auto& part) {
    if (const auto shown = part.Lock()) _disablers.push_back(CreateDisabler(shown->gameObject()));
  };
  watch(_advertiserText);
  watch(_bodyText);
  watch(_headlineText);
  watch(_buttonText);
  watch(_iconTexture);
  watch(_imageTexture);
}

std::shared_ptr<NativeAdBoxColliderDisabler> NativeComponentsContainer::CreateDisabler(
    engine::GameObject& toCreateDisabler) {
  return NativeAdBoxColliderDisabler::CreateFor(toCreateDisabler);
}

void NativeComponentsContainer::Start() {
  // Hidden before it registers, because the controller fills it within the call below when an ad
  // is already queued; hiding it afterwards would hide that ad too.
  gameObject().SetActive(false);
  const AdsController* ads = AdsController::Instance();
  const Admob::AdmobController* admob = ads != nullptr ? ads->AdmobController() : nullptr;
  if (admob == nullptr) return;  // no network to ask: it stays hidden
  _controller = admob->NativeAdController();
  admob->NativeAdController()->AddFreeNativeComponentsContainer(
      std::static_pointer_cast<NativeComponentsContainer>(shared_from_this()));
}

void NativeComponentsContainer::OnDestroy() {
  // Leaves the list first: the controller holds strong references there, so it would otherwise
  // keep this container alive and could still pick it for an ad.
  if (const auto controller = _controller.lock()) controller->RemoveFreeNative(*this);
  // Release has to be called explicitly, as dropping the pointer alone neither removes the click
  // handler nor destroys the ad.
  if (_shown) _shown->Release();
  _shown.reset();
}

// The controller calls this after SetFill, so the earlier ad is released only once the parts have
// been given the new ad's assets.
void NativeComponentsContainer::KeepShown(std::shared_ptr<LoadedNative> shown) {
  if (_shown) _shown->Release();
  _shown = std::move(shown);
}

void NativeComponentsContainer::SetFill(platform::admob::NativeAd& nativeAd) {
  gameObject().SetActive(true);
  if (auto* advertiser = SetAdvertiserText(nativeAd.GetAdvertiserText()))
    nativeAd.RegisterAdvertiserTextGameObject(*advertiser);
  if (auto* body = SetBodyText(nativeAd.GetBodyText())) nativeAd.RegisterBodyTextGameObject(*body);
  if (auto* headline = SetHeadlineText(nativeAd.GetHeadlineText())) nativeAd.RegisterHeadlineTextGameObject(*headline);
  if (auto* callToAction = SetButtonText(nativeAd.GetCallToActionText()))
    nativeAd.RegisterCallToActionGameObject(*callToAction);
  if (auto* icon = SetIconTexture(nativeAd.GetIconTexture())) nativeAd.RegisterIconImageGameObject(*icon);
  const auto images = SetImageTexture(nativeAd.GetImageTextures());
  // Missing or empty pictures give no list at all, while an unset image or a null first texture
  // gives a list with one null entry. Neither case is registered. Three pictures give a list of
  // one object, showing the first.
  if (images && !images->empty() && images->front() != nullptr) nativeAd.RegisterImageGameObjects(*images);
}

std::optional<std::vector<engine::GameObject*>> NativeComponentsContainer::SetImageTexture(
    const std::optional<std::vector<Texture>>& textures) {
  if (!textures || textures->empty()) {
    // Hidden rather than left showing an earlier ad's picture, so its slot goes to the texts beside it.
    if (const auto image = _imageTexture.Lock()) image->gameObject().SetActive(false);
    return std::nullopt;
  }
  return std::vector<engine::GameObject*>{SetTexture(_imageTexture, textures->front())};
}

engine::GameObject* NativeComponentsContainer::SetText(const engine::Ref<engine::Label>& label,
                                                       const std::optional<std::string>& text) {
  const auto shown = label.Lock();
  if (!shown) return nullptr;
  if (!text || text->empty()) {
    shown->gameObject().SetActive(false);
    return nullptr;
  }
  // Fitted to the new text now, and again only when its box or scale changes (a resize, a neighbour hidden).
  shown->enableAutoSizing = true;
  shown->SetText(*text);
  shown->ForceMeshUpdate();
  // An earlier ad without this text may have switched the object off, so it is switched on again
  // for each text shown.
  shown->gameObject().SetActive(true);
  return &shown->gameObject();
}

engine::GameObject* NativeComponentsContainer::SetTexture(const engine::Ref<engine::Image>& image,
                                                          const Texture& texture) {
  const auto shown = image.Lock();
  if (!shown) return nullptr;
  if (!texture) {
    shown->gameObject().SetActive(false);
    return nullptr;
  }
  shown->sprite = ::Assets::Scripts::Extensions::Texture2DConverterToSprite::Convert(texture);
  shown->gameObject().SetActive(true);
  return &shown->gameObject();
}

void NativeComponentsContainer::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<NativeComponentsContainer>("NativeComponentsContainer")
      .Field("_advertiserText", &NativeComponentsContainer::_advertiserText)
      .Field("_bodyText", &NativeComponentsContainer::_bodyText)
      .Field("_headlineText", &NativeComponentsContainer::_headlineText)
      .Field("_buttonText", &NativeComponentsContainer::_buttonText)
      .Field("_button", &NativeComponentsContainer::_button)
      .Field("_iconTexture", &NativeComponentsContainer::_iconTexture)
      .Field("_imageTexture", &NativeComponentsContainer::_imageTexture);
}

}  // namespace Scripts::AD::Native
