#pragma once

#include <string>

#include "loading/ILoader.h"

namespace Scripts::FileLoaders::LoadersInterfaces {

// A loader whose target is one stored file.
class IFileLoader : public ILoader {
 public:
  virtual bool IsOverwriteFile() const = 0;
  virtual void SetIsOverwriteFile(bool overwrite) = 0;
  virtual std::string PathToFile() const = 0;
};

}  // namespace Scripts::FileLoaders::LoadersInterfaces
