// Tells TIFF and DNG files from others by their header and first directory.
#pragma once

#include "imaging/registry/format_plugin.h"

ProbeVerdict Tiff_Probe(CStream& stream);
ProbeVerdict Dng_Probe(CStream& stream);
