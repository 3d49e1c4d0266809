/*
 * Decodes JPEG as a state machine that can pause wherever input or output runs out. Decode repeats
 * Step; each step does one piece of work, sets m_state and answers kCodecOk when the next can
 * follow, while a step that lacks input or room leaves the state alone and is taken up again by
 * the next call. Segments fill the tables, frame and scan, and scan data alternates with restart
 * checks. Tables and unread input outlast an image; its headers do not.
 */
#include "codecs/jpeg/jpeg_decoder.h"

#include "foundation/checked.h"

using namespace jpeg;

namespace
{

constexpr uint32_t kLengthFieldSize = 2;
constexpr uint32_t kSupportedPrecision = 8;

constexpr JpegProcessFlags kUnsupportedProcesses = JpegProcessFlags::Lossless | JpegProcessFlags::Differential |
                                                   JpegProcessFlags::Arithmetic | JpegProcessFlags::Hierarchical;

// T.81 Table B.1 spells the process out in the low bits of the marker.
JpegProcessFlags ProcessOf(uint8_t frameMarker)
{
    using enum JpegProcessFlags;
    constexpr JpegProcessFlags kByLowBits[] = {None, None, Progressive, Lossless};
    if (frameMarker == kMarkerSof0)
        return Baseline;
    // 0xC2 gives Progressive, and 0xCA gives Progressive with Arithmetic. SOF0 needs the test
    // above, because low bits of 00 yield None here.
    return kByLowBits[frameMarker % 4] | (frameMarker & 4 ? Differential : None) |
           (frameMarker & 8 ? Arithmetic : None);
}

bool IsParsed(uint8_t marker)
{
    return IsFrameMarker(marker) || marker == kMarkerDht || marker == kMarkerDqt || marker == kMarkerSos ||
           marker == kMarkerDri || marker == kMarkerApp0 || marker == kMarkerApp14;
}

} // namespace

void CJpegDecoder::Reset()
{
    ForgetImage();
    m_failure = kOk;
    m_input.Reset();
    m_output = {};
    m_tables.Clear();
}

void CJpegDecoder::ForgetImage()
{
    m_state = State::FindMarker;
    m_processFlags = JpegProcessFlags::None;
    m_header = {};
    m_adobeTransform.reset();
    m_frame = {};
}

ResultCode CJpegDecoder::FeedInput(ByteSpan chunk, uint32_t position)
{
    // Done only when new input comes, so the size and flags of a finished image can still be read
    // after kJpegEndOfImage.
    if (m_state == State::End)
        ForgetImage();
    return m_input.Feed(chunk, position == kContinue ? std::nullopt : std::optional(position));
}

ResultCode CJpegDecoder::Decode()
{
    RETURN_IF_FAILED(m_failure);
    ResultCode result = kCodecOk;
    while (result == kCodecOk)
        result = CatchOutOfMemory(kCodecOutOfMemory, [this] { return Step(); });
    if (Failed(result))
        m_failure = result;
    return result;
}

ResultCode CJpegDecoder::Step()
{
    switch (m_state)
    {
    case State::FindMarker:
        return FindMarker();
    case State::SegmentLength:
        return ReadSegmentLength();
    case State::SegmentBody:
        return ReadSegmentBody();
    case State::StartOfScan:
        return StartScan();
    case State::ScanData:
        return DecodeScan();
    case State::RestartCheck:
        return CheckRestart();
    case State::FinalOutput:
        return OutputImage();
    case State::End:
        break;
    }
    return kJpegEndOfImage;
}

ResultCode CJpegDecoder::FindMarker()
{
    const std::optional<uint8_t> marker = m_input.FindMarker();
    if (!marker)
        return kJpegNeedInput;
    m_input.ConsumeMarker();
    m_marker = *marker;

    // SOI, TEM and the restart markers have no length field, so after them the search simply goes
    // on. SOI also ends the restart interval of the image before.
    if (m_marker == kMarkerEoi)
    {
        m_processFlags |= JpegProcessFlags::EndSeen;
        // Collected coefficients become rows only now; other images put out theirs during the
        // scan.
        m_state = m_frame.CollectsCoefficients() ? State::FinalOutput : State::End;
    }
    else if (m_marker == kMarkerSoi)
        m_tables.restartInterval = 0;
    else if (m_marker != kMarkerTem && !IsRestartMarker(m_marker))
        m_state = State::SegmentLength;

    if (m_marker == kMarkerDhp)
        m_processFlags |= JpegProcessFlags::Hierarchical;
    return kCodecOk;
}

ResultCode CJpegDecoder::ReadSegmentLength()
{
    ByteSpan field;
    if (const ResultCode result = m_input.Take(kLengthFieldSize, field); result != kCodecOk)
        return result;
    // The length counts its own two bytes: 17 leaves a body of 15. Values of 0 and 1 are taken as
    // 2, which keeps the subtraction from wrapping.
    m_bodyLength = std::max<uint32_t>(LoadBe<uint16_t>(field.data()), kLengthFieldSize) - kLengthFieldSize;
    m_state = IsParsed(m_marker) ? State::SegmentBody : State::FindMarker;
    if (m_state == State::FindMarker)
        m_input.Skip(m_bodyLength);
    return kCodecOk;
}

ResultCode CJpegDecoder::ReadSegmentBody()
{
    ByteSpan body;
    if (const ResultCode result = m_input.Take(m_bodyLength, body); result != kCodecOk)
        return result;
    // Set before the segment is processed, because ProcessScanHeader may move the state on to
    // StartOfScan.
    m_state = State::FindMarker;
    RETURN_IF_FAILED(ProcessSegment(body));

    // With Parse alone this ends the call but not the image: the state remains FindMarker, so
    // another Decode would read on.
    const bool headersSeen =
        HasFlag(m_processFlags, JpegProcessFlags::FrameSeen) && HasFlag(m_processFlags, JpegProcessFlags::JfifSeen);
    return headersSeen && (m_actionMask & JpegActions::All) == JpegActions::Parse ? kJpegEndOfImage : kCodecOk;
}

ResultCode CJpegDecoder::ProcessSegment(ByteSpan body)
{
    switch (m_marker)
    {
    case kMarkerApp0:
        m_processFlags |= JpegProcessFlags::JfifSeen;
        return kOk;
    case kMarkerApp14:
        if (const std::optional<uint8_t> transform = ReadAdobeTransform(body))
            m_adobeTransform = transform;
        return kOk;
    case kMarkerDht:
        return AppliesSegments() ? m_tables.ReadHuffmanSegment(body) : kOk;
    case kMarkerDqt:
        return AppliesSegments() ? m_tables.ReadQuantSegment(body) : kOk;
    case kMarkerDri:
        return AppliesSegments() ? m_tables.ReadRestartSegment(body) : kOk;
    case kMarkerSos:
        return AppliesSegments() ? ProcessScanHeader(body) : kOk;
    default:
        return ProcessFrameHeader(body);
    }
}

ResultCode CJpegDecoder::ProcessFrameHeader(ByteSpan body)
{
    CJpegFrameSegment header;
    RETURN_IF_FAILED(header.Process(body));
    const bool isFirst = !HasFlag(m_processFlags, JpegProcessFlags::FrameSeen);
    m_processFlags |= ProcessOf(m_marker) | JpegProcessFlags::FrameSeen;
    // Kept even for a frame that cannot be decoded, so that Width, Height and ComponentCount
    // answer for it.
    if (isFirst)
        m_header = header;

    if (HasFlag(m_processFlags, kUnsupportedProcesses) || header.precision != kSupportedPrecision)
        return DecodesImage() ? kCodecUnsupportedFormat : kOk;
    if (!AppliesSegments())
        return kOk;
    if (!isFirst)
        return header == m_header ? kOk : kCodecInvalidStructure;
    // Comes after m_header is set, which supplies the size, and before Setup makes the buffers.
    RETURN_IF_FAILED(AdmitPass());
    return m_frame.Setup(header, HasFlag(m_processFlags, JpegProcessFlags::Progressive));
}

ResultCode CJpegDecoder::ProcessScanHeader(ByteSpan body)
{
    CJpegScanSegment header;
    RETURN_IF_FAILED(header.Process(body));
    // The scans of a frame that was seen but not set up, such as an unsupported one, are passed
    // over; a scan without any frame is an error.
    if (m_frame.components.empty())
        return HasFlag(m_processFlags, JpegProcessFlags::FrameSeen) ? kOk : kCodecInvalidArgument;
    RETURN_IF_FAILED(AdmitPass());
    RETURN_IF_FAILED(m_scan.Prepare(header, m_frame, m_tables));
    if (!m_scan.IsEmpty())
        m_state = State::StartOfScan;
    return kOk;
}

ResultCode CJpegDecoder::AdmitPass() const
{
    // The padding allows for the largest sampling unit. If that is 32 pixels a side, 100 x 50
    // pixels in three components count as 128 * 64 * 3 = 24576 samples.
    const auto padded = [](uint32_t pixels) { return uint64_t{RoundUp(pixels, kBlockSide * kMaxSampling)}; };
    return m_guard ? m_guard->AdmitPass(padded(Width()) * padded(Height()) * ComponentCount()) : kOk;
}

ResultCode CJpegDecoder::StartScan()
{
    // Pauses while the size is known and no row is out yet, so the caller can still provide a
    // buffer that fits the image.
    if (DecodesImage() && m_output.buffer.empty())
        return kJpegOutputFull;
    m_state = State::ScanData;
    return kCodecOk;
}

ResultCode CJpegDecoder::DecodeScan()
{
    // When input or output runs out, the state stays ScanData and the scan resumes there.
    const ResultCode result = m_scan.Decode(m_input, Output());
    if (result == kCodecOk)
        m_state = State::FindMarker;
    else if (result == kJpegMarkerReached || result == kJpegRestartDue)
        m_state = State::RestartCheck;
    else
        return result;
    return kCodecOk;
}

// Any restart marker will do, whatever its number; any other marker ends the scan.
ResultCode CJpegDecoder::CheckRestart()
{
    const std::optional<uint8_t> marker = m_input.FindMarker();
    if (!marker)
        return kJpegNeedInput;
    // Any other marker is left unconsumed, so that the FindMarker state meets it again and handles
    // its segment.
    m_state = IsRestartMarker(*marker) ? State::ScanData : State::FindMarker;
    if (m_state == State::ScanData)
    {
        m_input.ConsumeMarker();
        m_scan.Restart();
    }
    return kCodecOk;
}

ResultCode CJpegDecoder::OutputImage()
{
    // While this answers false the state stays FinalOutput, and the next call carries on with the
    // output.
    if (!m_frame.OutputCollectedImage(Output()))
        return kJpegOutputFull;
    m_state = State::End;
    return kCodecOk;
}
