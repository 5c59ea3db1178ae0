#pragma once

#include <string>
#include <string_view>

namespace platform::localization {

// `format` with its first "{0}" replaced by `number`: a translated text that holds a count ("Ends in {0} s").
// A format without "{0}" comes back as it is, so a translation may leave the number out.
std::string TextWithNumber(std::string_view format, long long number);

}  // namespace platform::localization
