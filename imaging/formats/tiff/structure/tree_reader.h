// Follows the links of a file from its header.
#pragma once

#include "imaging/formats/tiff/structure/tree.h"

// Fills an empty tree. A link that leads nowhere ends its chain with a warning, and one to a directory that is known
// already is cut without one. When even the first directory is out of reach, the tree stays empty.
ResultCode TiffDirectory_ReadTree(const TiffStorage& file, TiffTree& tree);
