// Has a reader's open decoder fill pages, and applies the operations that it asks for.
#pragma once

#include "imaging/registry/image_file.h"

// A page whose operations fail stays decoded, and the failure is the answer.
ResultCode DecodeOnePage(CImageFile& reader, CImagePage& page, ProgressRecord& progress);

// After a failure, the pages that are complete count as decoded; the others cannot be had any more.
ResultCode DecodeAllPages(CImageFile& reader, ProgressRecord& progress);
