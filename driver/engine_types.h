// What the rendering module passes to the job exports: the structures of the Windows graphics engine, for which this
// compiler has no usable header, and the module's own blocks. Only the fields that the library reads have names.
#pragma once

#include "foundation/windows/win32.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kClipTrivial = 0;    // DC_TRIVIAL
inline constexpr uint16_t kBitmapTopDown = 1; // BMF_TOPDOWN

// 28.4 fixed point.
struct POINTFIX
{
    int32_t x;
    int32_t y;
};

// The high halves are 28.4 fixed point.
struct POINTQF
{
    LARGE_INTEGER x;
    LARGE_INTEGER y;
};

struct CLIPOBJ
{
    uint32_t unread1;
    RECTL rclBounds;
    uint8_t iDComplexity;
    uint8_t unread2[3];
};

struct SURFOBJ
{
    void* unread1[4];
    SIZEL sizlBitmap;
    uint32_t cjBits;
    const void* pvBits;
    const void* pvScan0;
    int32_t lDelta;
    uint32_t unread2;
    uint32_t iBitmapFormat;
    uint16_t unread3;
    uint16_t fjBitmap;
};

struct XLATEOBJ
{
    uint32_t unread[3];
    uint32_t cEntries;
    const uint32_t* pulXlate;
};

struct BRUSHOBJ
{
    uint32_t unread1;
    void* unread2;
    uint32_t flColorType;
};

struct FONTOBJ
{
    uint32_t unread1[3];
    uint32_t flFontType;
    uintptr_t unread2[2];
    uint32_t unread3[3];
    void* unread4[2];
};

struct GLYPHPOS
{
    uint32_t unread1;
    void* unread2;
    POINTL ptl;
};

struct STROBJ
{
    uint32_t cGlyphs;
    uint32_t flAccel;
    uint32_t ulCharInc;
    RECTL rclBkGround;
    const GLYPHPOS* pgp;
    const wchar_t* pwszOrg;
};

// The width, the limit, the style and its state may be floats; they are stored and compared as their bits.
struct LINEATTRS
{
    uint32_t fl;
    uint32_t iJoin;
    uint32_t iEndCap;
    uint32_t elWidth;
    uint32_t eMiterLimit;
    uint32_t cstyle;
    const uint32_t* pstyle;
    uint32_t elStyleState;
};

// M11, M12, M21, M22, Dx, Dy.
struct TransformValues
{
    uint32_t values[6];
};

struct PathHeader
{
    uint32_t flags;
    uint32_t curveCount;
};

struct Subpath
{
    uint32_t flags;
    uint32_t pointCount;
    const POINTFIX* points;
};

// An object's position in its table of the job, counted from 1.
using JobRef = uint32_t;
inline constexpr JobRef kNoObject = 0;

// The reference blocks of the drawing exports. What `others` holds is between the caller and the receiver.
template <size_t Count>
struct ReferenceBlock
{
    JobRef clip;
    JobRef others[Count - 1];
};

using FillRefs = ReferenceBlock<3>;
using StrokeRefs = ReferenceBlock<5>;
using StrokeFillRefs = ReferenceBlock<6>;
using TextRefs = ReferenceBlock<5>;

struct CopyRefs
{
    JobRef clip;
    JobRef other;
    JobRef source;
};

struct BlitRefs
{
    JobRef clip;
    JobRef brush;
    JobRef other;
    JobRef source;
    JobRef mask;
};

static_assert(sizeof(POINTFIX) == 8 && sizeof(POINTQF) == 16 && sizeof(TRIVERTEX) == 16);
static_assert(sizeof(CLIPOBJ) == 24 && offsetof(CLIPOBJ, rclBounds) == 4 && offsetof(CLIPOBJ, iDComplexity) == 20);

#ifndef _WIN64
static_assert(sizeof(SURFOBJ) == 52 && offsetof(SURFOBJ, sizlBitmap) == 16 && offsetof(SURFOBJ, lDelta) == 36 &&
              offsetof(SURFOBJ, iBitmapFormat) == 44 && offsetof(SURFOBJ, fjBitmap) == 50);
static_assert(sizeof(XLATEOBJ) == 20 && offsetof(XLATEOBJ, cEntries) == 12);
static_assert(sizeof(BRUSHOBJ) == 12 && offsetof(BRUSHOBJ, flColorType) == 8);
static_assert(sizeof(FONTOBJ) == 44 && offsetof(FONTOBJ, flFontType) == 12);
static_assert(sizeof(GLYPHPOS) == 16 && offsetof(GLYPHPOS, ptl) == 8);
static_assert(sizeof(STROBJ) == 36 && offsetof(STROBJ, pgp) == 28);
static_assert(sizeof(LINEATTRS) == 32 && offsetof(LINEATTRS, pstyle) == 24);
static_assert(sizeof(Subpath) == 12);
#endif
