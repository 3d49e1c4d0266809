// The flags byte that follows the identification in a file's header (T.88 D.4.2).
#pragma once

#include "codecs/jbig2/coding/fields.h"

namespace jbig2
{

inline constexpr BitField kFileIsSequential{0};
inline constexpr BitField kFileLacksPageCount{1};

} // namespace jbig2
