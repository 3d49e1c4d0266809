// The records of the standard formats. The descriptors are in catalogue.cpp; each coder table is beside its coder.
#pragma once

#include "imaging/registry/format_plugin.h"

// Names fifteen formats, each through two constants: a descriptor and a coder table. They are only
// declared here, so code that includes this header can refer to a format without seeing its coder.
extern const FormatDescriptor kPngDescriptor;
extern const FormatDescriptor kGifDescriptor;
extern const FormatDescriptor kIcoDescriptor;
extern const FormatDescriptor kPbmDescriptor;
extern const FormatDescriptor kPgmDescriptor;
extern const FormatDescriptor kPpmDescriptor;
extern const FormatDescriptor kJbigDescriptor;
extern const FormatDescriptor kJbig2Descriptor;
extern const FormatDescriptor kJp2kDescriptor;
extern const FormatDescriptor kJpegDescriptor;
extern const FormatDescriptor kWbmpDescriptor;
extern const FormatDescriptor kJngDescriptor;
extern const FormatDescriptor kPcxDescriptor;
extern const FormatDescriptor kDcxDescriptor;
extern const FormatDescriptor kTgaDescriptor;

// A const object at namespace scope has internal linkage unless an extern declaration comes first.
// A file that defines one of these must therefore include this header, or the linker will not find
// the table.
extern const FormatCoderTable kPngCoder;
extern const FormatCoderTable kGifCoder;
extern const FormatCoderTable kIcoCoder;
extern const FormatCoderTable kPbmCoder;
extern const FormatCoderTable kPgmCoder;
extern const FormatCoderTable kPpmCoder;
extern const FormatCoderTable kJbigCoder;
extern const FormatCoderTable kJbig2Coder;
extern const FormatCoderTable kJp2kCoder;
extern const FormatCoderTable kJpegCoder;
extern const FormatCoderTable kWbmpCoder;
extern const FormatCoderTable kJngCoder;
extern const FormatCoderTable kPcxCoder;
extern const FormatCoderTable kDcxCoder;
extern const FormatCoderTable kTgaCoder;
