// A job file taken apart. The spans point into the bytes that were read.
#pragma once

#include "tools/jobdump/reader/cursor.h"

#include <array>
#include <vector>

namespace jobdump
{

struct Header
{
    char magic[4];
    uint32_t version;
    uint32_t jobId;
    uint32_t flags;
    uint16_t year, month, weekday, day, hour, minute, second, millisecond;
    std::array<uint32_t, 4> zero1;
    uint32_t pageCount;
    uint32_t firstPage;
    uint32_t objects;
    uint32_t rawData;
    std::array<uint32_t, 2> zero2;
    uint32_t settings;
    uint32_t osInfoSize;
    uint32_t osMajor, osMinor, osBuild;
    uint8_t osRest[268];
};
static_assert(sizeof(Header) == 360);

struct Record
{
    uint32_t type;
    uint32_t param;
    Cursor body;

    // The four characters of a tag, or what a drawing record draws.
    std::string Name() const;
};

struct Page
{
    std::array<uint32_t, 5> values;
    std::vector<Record> records; // without the closing PEND
};

struct Area
{
    int32_t left, top, right, bottom;

    bool operator==(const Area&) const = default;
};

struct Surface
{
    int32_t width;
    int32_t height;
    Area area;
    uint32_t formatClass;
    uint32_t topDown;
    Bytes colours;
    uint32_t rowLength;
    Bytes pixels;

    // 0 for a compressed block.
    uint32_t BitsPerPixel() const;
};

struct Table
{
    std::string tag;
    std::vector<Bytes> objects;
};

struct JobFile
{
    Header header;
    Bytes publicDevmode;
    Bytes privateDevmode;
    std::vector<std::wstring> strings;
    Bytes settings;
    std::vector<Page> pages;
    std::vector<Table> tables;
    std::vector<Surface> surfaces;

    // Empty when the file has no such table.
    std::span<const Bytes> Objects(std::string_view tag) const;
};

// Throws std::runtime_error at the first inconsistency.
JobFile ReadJobFile(Bytes file);

} // namespace jobdump
