// Recognising the three kinds of metafile, and turning each into the enhanced metafile that a vector page holds.
#pragma once

#include "imaging/formats/metafile/metafile_formats.h"

// A probe that cannot read its header answers the stream's code.
ProbeVerdict Wmf_Probe(CStream& stream);
ProbeVerdict Apm_Probe(CStream& stream);
ProbeVerdict Emf_Probe(CStream& stream);

ResultCode Wmf_LoadPicture(ByteSpan file, PageInfo& info);
ResultCode Apm_LoadPicture(ByteSpan file, PageInfo& info);
ResultCode Emf_LoadPicture(ByteSpan file, PageInfo& info);
