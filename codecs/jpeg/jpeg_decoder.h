// Our own decoder of Huffman-coded sequential and progressive JPEG with 8-bit samples, for the PDF DCTDecode filter.
// It takes input and fills output in pieces of any size, and delivers rows of interleaved components from the top,
// without padding and without colour conversion.
#pragma once

#include "codecs/jpeg/decoder/scan.h"
#include "foundation/flags.h"

enum class JpegActions : uint32_t
{
    None = 0,
    Parse = 0x1, // alone: stop once a frame header and a JFIF header have been seen
    ApplyTables = 0x4,
    DecodeImage = 0x8,
    All = 0xF,
};
DEFINE_FLAG_OPERATORS(JpegActions)

enum class JpegProcessFlags : uint32_t
{
    None = 0,
    Progressive = 0x1,
    Lossless = 0x2,
    Differential = 0x4,
    Arithmetic = 0x8,
    Baseline = 0x10,
    Hierarchical = 0x20,
    FrameSeen = 0x100,
    JfifSeen = 0x200,
    EndSeen = 0x400,
};
DEFINE_FLAG_OPERATORS(JpegProcessFlags)

// Lets a caller bound the work: a header of a few bytes can ask for a huge image, or for one more pass over it.
class JpegWorkGuard
{
public:
    // Asked before a frame's buffers are made, and before each scan. A failure becomes the decoder's.
    virtual ResultCode AdmitPass(uint64_t samples) = 0;

protected:
    ~JpegWorkGuard() = default;
};

class CJpegDecoder : public CMemObject
{
public:
    static constexpr uint32_t kContinue = UINT32_MAX;

    // Forgets everything but the action mask and the guard.
    void Reset();
    void SetActionMask(JpegActions actions) { m_actionMask = actions; }
    void SetWorkGuard(JpegWorkGuard* guard) { m_guard = guard; }

    // The following calls of Decode fill `buffer` from its start.
    void SetOutput(MutableByteSpan buffer) { m_output = {buffer}; }
    uint32_t BytesWritten() const { return m_output.used; }

    // `chunk` lies at `position` of the stream, and must stay valid until Decode asks for more. Answers kJpegNeedInput
    // when all of it belongs to a segment that is being skipped. After the end of an image, starts on the next one.
    ResultCode FeedInput(ByteSpan chunk, uint32_t position = kContinue);

    // Runs until it must answer kJpegNeedInput, kJpegOutputFull, kJpegEndOfImage or a failure. A failure is answered
    // again until Reset.
    ResultCode Decode();

    JpegProcessFlags ProcessFlags() const { return m_processFlags; }

    // These are 0 before the frame header.
    uint32_t Width() const { return m_header.width; }
    uint32_t Height() const { return m_header.height; }
    uint32_t ComponentCount() const { return m_header.componentCount; }

    // The transform byte of an Adobe segment, when there was one.
    std::optional<uint8_t> AdobeTransform() const { return m_adobeTransform; }

private:
    enum class State
    {
        FindMarker,
        SegmentLength,
        SegmentBody,
        StartOfScan,
        ScanData,
        RestartCheck,
        FinalOutput,
        End,
    };

    // Each step answers kCodecOk when the next one can follow at once.
    ResultCode Step();
    ResultCode FindMarker();
    ResultCode ReadSegmentLength();
    ResultCode ReadSegmentBody();
    ResultCode StartScan();
    ResultCode DecodeScan();
    ResultCode CheckRestart();
    ResultCode OutputImage();

    ResultCode ProcessSegment(ByteSpan body);
    ResultCode ProcessFrameHeader(ByteSpan body);
    ResultCode ProcessScanHeader(ByteSpan body);
    ResultCode AdmitPass() const;
    void ForgetImage();
    bool AppliesSegments() const { return HasFlag(m_actionMask, JpegActions::ApplyTables | JpegActions::DecodeImage); }
    bool DecodesImage() const { return HasFlag(m_actionMask, JpegActions::DecodeImage); }

    // Null when rows are to be dropped.
    jpeg::JpegOutput* Output() { return DecodesImage() || !m_output.buffer.empty() ? &m_output : nullptr; }

    State m_state = State::FindMarker;
    ResultCode m_failure = kOk;
    JpegActions m_actionMask = JpegActions::None;
    JpegWorkGuard* m_guard = nullptr;
    JpegProcessFlags m_processFlags = JpegProcessFlags::None;
    jpeg::CJpegInput m_input;
    jpeg::JpegOutput m_output;
    uint8_t m_marker = 0;
    uint32_t m_bodyLength = 0;
    jpeg::CJpegFrameSegment m_header;
    std::optional<uint8_t> m_adobeTransform;
    jpeg::JpegTables m_tables;
    jpeg::CJpegFrame m_frame;
    jpeg::CJpegScan m_scan;
};
