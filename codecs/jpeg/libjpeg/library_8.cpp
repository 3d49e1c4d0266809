#include <libjpeg8/api.h>

// Must follow the header of its copy.
#include "codecs/jpeg/libjpeg/library_copy.h"

constinit const jpeg::Library jpeg::kLibrary8 = kThisCopy;
