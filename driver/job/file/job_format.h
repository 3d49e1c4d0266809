// The fixed structures and numbers of a job file. docs/job-file.md describes the whole.
#pragma once

#include "foundation/bytes.h"
#include "foundation/flags.h"
#include "foundation/windows/win32.h"

#include <array>
#include <cstddef>

// The magic reads forwards in the file, the tags backwards.
inline constexpr uint32_t kJobFileMagic = FourCcLe("PQ40");
inline constexpr uint32_t kJobFileVersion = 2;

enum class JobRecordType : uint32_t
{
    Line = 1,
    FillPath = 2,
    StrokeFillPath = 3,
    StrokePath = 4,
    GradientFill = 5,
    BitBlt = 6,
    StretchBlt = 7,
    TransparentBlt = 8,
    CopyBits = 9,
    PlgBlt = 10,
    Text = 11,
    AlphaBlend = 14,

    RawData = FourCcBe("RDAT"),
    Profile = FourCcBe("PROF"),
    Page = FourCcBe("PAGE"),
    PageDevmode = FourCcBe("DEVM"),
    PagePrivateDevmode = FourCcBe("PDRV"),
    PageEnd = FourCcBe("PEND"),
    Objects = FourCcBe("OBJS"),
    JobEnd = FourCcBe("JEND"),

    LineAttributes = FourCcBe("LATR"),
    Transforms = FourCcBe("XFRM"),
    Translations = FourCcBe("XLAT"),
    FontData = FourCcBe("FDAT"),
    Fonts = FourCcBe("FONT"),
    Paths = FourCcBe("PATH"),
    Brushes = FourCcBe("BRUS"),
    Surfaces = FourCcBe("SURF"),
};

struct JobRecordHeader
{
    uint32_t size; // with this header, except in a Profile record
    JobRecordType type;
    uint32_t param;
};

enum class JobFileFlags : uint32_t
{
    None = 0,
    HasDevmode = 1,
    ExtendedOsVersion = 2,
    JobInfoLevel1 = 4,
    JobInfoLevel2 = 8,
};
DEFINE_FLAG_OPERATORS(JobFileFlags)

// The top byte of the flags is the caller's.
inline constexpr uint32_t kCallerFlagsShift = 24;

struct JobFileHeader
{
    uint32_t magic;
    uint32_t version;
    uint32_t jobId;
    JobFileFlags flags;
    SYSTEMTIME submitted;
    uint32_t reserved1[4];
    uint32_t pageCount;
    uint32_t firstPageOffset;
    uint32_t objectsOffset; // the section offsets are the low 32 bits
    uint32_t rawDataOffset;
    uint32_t reserved2[2];
    uint32_t profileOffset;
    OSVERSIONINFOEXW osVersion;
};

// The fourth is the resolution in dots per inch; the others mean something to the receiver only.
using PageValues = std::array<uint32_t, 5>;

inline constexpr uint32_t kMaxColourEntries = 256;

static_assert(sizeof(JobRecordHeader) == 12);
static_assert(sizeof(JobFileHeader) == 360 && offsetof(JobFileHeader, pageCount) == 48 &&
              offsetof(JobFileHeader, profileOffset) == 72);
