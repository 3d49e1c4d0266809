// Writes the links that edits have changed back into the file.
#pragma once

#include "imaging/formats/tiff/structure/tree.h"

// Covers the header's link, next-IFD fields and SubIFDs entries. When a write fails, those before it are taken back as
// far as the stream allows, and the tree no longer matches the file.
ResultCode TiffFile_RewriteLinks(TiffStorage& file, TiffTree& tree);
