/*
 * Runs zlib behind the start and step methods that the predictor base class declares. StartDecoder
 * or StartEncoder prepares m_zlib for one direction, and Decode or Encode then goes through Step,
 * which turns zlib's answers into codec results.
 */
#include "pdf/filters/flate_filter.h"

#include "codecs/codec_results.h"

#include <utility>

namespace
{

PdfPredictorParams WithoutLzwParams(PdfPredictorParams params)
{
    // The early change matters to LZW alone, so it gets one fixed value here whatever the caller
    // passed.
    params.earlyChange = true;
    return params;
}

ResultCode ToResult(ZResult answer)
{
    switch (answer)
    {
    case ZResult::Ok:
    // zlib reports this when it could make no progress with the buffers it had, which is no
    // damage; Step then asks for more input or output.
    case ZResult::BufferError:
        return kOk;
    case ZResult::StreamEnd:
        return kCodecEndOfData;
    case ZResult::OutOfMemory:
        return kPdfOutOfMemory;
    default:
        return kPdfStreamCorrupted;
    }
}

} // namespace

PdfFlateFilter::PdfFlateFilter(Owned<PdfStreamReader> target, const PdfPredictorParams& params, int32_t level)
    : PdfPredictorFilter(std::move(target), WithoutLzwParams(params)), m_level(level)
{
}

ResultCode PdfFlateFilter::StartDecoder()
{
    m_zlib.End();
    m_deflating = false;
    return ToResult(m_zlib.InitInflate());
}

ResultCode PdfFlateFilter::Decode(ByteSpan& input, MutableByteSpan& output)
{
    return Step(&CZStream::Inflate, ZFlush::None, input, output);
}

ResultCode PdfFlateFilter::StartEncoder()
{
    // Fresh tables cost more than compressing a small stream does.
    if (std::exchange(m_deflating, true) && m_zlib.IsOpen())
    {
        // m_deflating stays true even if InitDeflate failed, which is why the stream must also be
        // open to get here.
        m_zlib.Reset();
        return kOk;
    }
    m_zlib.End();
    return ToResult(m_zlib.InitDeflate(m_level));
}

ResultCode PdfFlateFilter::Encode(ByteSpan& input, MutableByteSpan& output, bool finish)
{
    return Step(&CZStream::Deflate, finish ? ZFlush::Finish : ZFlush::None, input, output);
}

// zlib returns only when one of its buffers is used up.
ResultCode PdfFlateFilter::Step(ZResult (CZStream::*run)(ZFlush), ZFlush flush, ByteSpan& input,
                                MutableByteSpan& output)
{
    m_zlib.SetInput(input);
    m_zlib.SetOutput(output);
    const ResultCode result = ToResult((m_zlib.*run)(flush));
    // Updated before the result is tested, so that the caller sees what was used and produced at
    // the end of the data too.
    input = m_zlib.Input();
    output = m_zlib.Output();
    if (result != kOk)
        return result;
    // Full output is checked first, since zlib may hold more to deliver even when the input is
    // used up as well.
    return output.empty() ? kCodecNeedOutput : kCodecNeedInput;
}
