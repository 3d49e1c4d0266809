// The room that the JPEG codec may take for a whole picture while it decodes into a page: what the library's memory
// budget leaves beside the page's pixels, and then temporary files beside the page's own.
#pragma once

#include "codecs/jpeg/jpeg_codec.h"
#include "imaging/page_info.h"

JpegWorkspace JpegWorkspaceFor(const PageInfo& page);
