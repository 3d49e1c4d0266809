// The base of the filters that decode their whole image when it is first asked for, and then serve it from memory.
#pragma once

#include "pdf/filters/stream_reader.h"

#include <optional>

class PdfWholeImageFilter : public PdfStreamReader
{
public:
    void Rewind() final;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) final;
    ResultCode Skip(uint32_t size, uint32_t& count) final;

protected:
    using PdfStreamReader::PdfStreamReader;

    // Runs once; a failure is answered from then on. The image must live as long as the filter.
    virtual ResultCode DecodeImage(ByteSpan& image) = 0;

    // Hands the rest of the source to `consume`, a function from ByteSpan to ResultCode.
    template <typename Consume>
    ResultCode ForEachSourceBlock(Consume consume)
    {
        return PdfForEachBlock(Source(), [&](ByteSpan block) {
            RETURN_IF_FAILED(Charge(block.size()));
            return consume(block);
        });
    }

private:
    std::optional<ResultCode> m_outcome;
    ByteSpan m_image;
    size_t m_position = 0;
};
