// Writes at the stream's position, in the file's byte order.
#pragma once

#include "imaging/formats/buffered_output.h"
#include "imaging/formats/tiff/structure/storage.h"

class TiffOutput : public BufferedOutput
{
public:
    explicit TiffOutput(const TiffStorage& file) : BufferedOutput(*file.stream), m_file(file) {}

    void WriteU16(uint16_t value) { Le<uint16_t>(m_file.Ordered(value)); }
    void WriteU32(uint32_t value) { Le<uint32_t>(m_file.Ordered(value)); }

    // Means nothing once Check fails.
    uint32_t Offset() const { return static_cast<uint32_t>(Position()); }

    // The stream's first failure, or that the file has outgrown its 32-bit offsets.
    ResultCode Check() const { return Position() > UINT32_MAX ? kTiffPositionOutOfFile : Status(); }

private:
    const TiffStorage& m_file;
};
