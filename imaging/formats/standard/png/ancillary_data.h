// What PNG and JNG files say alike about their image: gamma, resolution and texts.
#pragma once

#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/write_params.h"

class PngAncillaryData
{
public:
    // Takes what the current chunk holds, if it is of a kind that belongs here. The caller skips the rest.
    ResultCode ReadChunk(PngChunkStream& chunks);

    Resolution Dpi() const { return m_dpi; }
    bool HasGamma() const { return m_fileGamma > 0; }

    // The gamma and the texts.
    ResultCode CopyTo(PropList& properties) const;

    // Asks for the correction from the file's gamma to the display's, if the file has one.
    ResultCode AppendGammaOp(PageOpList& ops) const;

private:
    static constexpr uint32_t kDefaultDpi = 96;

    // A few kilobytes of compressed text could otherwise take all memory.
    static constexpr uint32_t kMaxInflatedText = 8 << 20;

    ResultCode ReadGama(PngChunkStream& chunks);
    ResultCode ReadPhys(PngChunkStream& chunks);
    ResultCode ReadText(PngChunkStream& chunks);
    ResultCode ReadCompressedText(ByteSpan data, CStrBufW& slot);
    CStrBufW* ReadKeyword(ByteSpan& data);
    ResultCode CopyTextsTo(PropList& properties) const;

    double m_fileGamma = 0;
    Resolution m_dpi{kDefaultDpi, kDefaultDpi};
    std::array<CStrBufW, std::size(kTextKeywords) + 1> m_texts; // the last gathers all other keywords
    uint32_t m_inflatedText = 0;
};
