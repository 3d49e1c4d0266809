// What the filters share that take their input byte by byte and produce it in short runs.
#pragma once

#include "pdf/filters/stream_reader.h"

class PdfBytewiseFilter : public PdfStreamReader
{
public:
    explicit PdfBytewiseFilter(Owned<PdfStreamReader> source) : PdfStreamReader(std::move(source)) {}

    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;

protected:
    // Decodes on with Put, as far as Room allows. A failure, the end included, takes effect after those bytes.
    virtual ResultCode DecodeRun() = 0;

    ResultCode NextByte(uint8_t& byte)
    {
        if (m_input.empty())
            RETURN_IF_FAILED(ReadSource(m_inputBuffer, m_input));
        byte = m_input.front();
        m_input = m_input.subspan(1);
        return kOk;
    }

    ResultCode NextNonBlank(uint8_t& byte);

    uint32_t Room() const { return kLongestRun - m_runLength; }
    void Put(uint8_t byte) { m_run[m_runLength++] = byte; }

private:
    static constexpr uint32_t kInputSize = 256;
    static constexpr uint32_t kLongestRun = 128;

    uint8_t m_inputBuffer[kInputSize];
    ByteSpan m_input;
    uint8_t m_run[kLongestRun];
    uint32_t m_runLength = 0;
    ByteSpan m_pending;
    ResultCode m_status = kOk;
};
