/*
 * Prints a result by the member name its traits give.
 */
#include "loading/LoadResult.h"

namespace Scripts::FileLoaders {

std::ostream& operator<<(std::ostream& stream, LoadResult result) { return stream << engine::EnumName(result); }

}  // namespace Scripts::FileLoaders
