// Writes a page as a PAM file of red, green, blue and alpha (netpbm's P7), the form in which imgtool's pictures are
// compared with outside readers.
#pragma once

#include "imaging/page_info.h"

#include <string>

ResultCode WritePam(const PageInfo& page, const std::wstring& path);
