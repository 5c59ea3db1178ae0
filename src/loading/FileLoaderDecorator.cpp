/*
 * Relays the wrapped loader's progress to the decorator's own listeners.
 */
#include "loading/FileLoaderDecorator.h"

namespace Scripts::FileLoaders {

FileLoaderDecorator::FileLoaderDecorator(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader)
    : _fileLoader(std::move(fileLoader)) {
  _forwarder = _fileLoader->SubscribeOnProgressUpdate([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

// The forwarder captures `this`, and the shared loader may outlive the decorator.
FileLoaderDecorator::~FileLoaderDecorator() { _fileLoader->UnsubscribeOnProgressUpdate(_forwarder); }

}  // namespace Scripts::FileLoaders
