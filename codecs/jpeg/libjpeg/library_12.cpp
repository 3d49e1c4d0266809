#include <libjpeg12/api.h>

// Must follow the header of its copy.
#include "codecs/jpeg/libjpeg/library_copy.h"

constinit const jpeg::Library jpeg::kLibrary12 = kThisCopy;
