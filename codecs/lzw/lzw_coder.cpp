/*
 * Lends one pair of buffers to a decoder and an encoder. Each is made once and restarted by later
 * Begin calls. Decode and Encode answer with the first obstacle found, before either half touches
 * a buffer.
 */
#include "codecs/lzw/lzw_coder.h"

namespace
{

template <typename Half, typename... Args>
bool Begin(Owned<Half>& half, Args... args)
{
    if (!half)
        half = MakeOwned<Half>();
    if (half)
        half->Begin(args...);
    return half != nullptr;
}

std::optional<LzwStatus> FindObstacle(const LzwInput& input, const LzwOutput& output, bool started)
{
    // Only the pointer counts: an empty buffer with a non-null pointer passes.
    if (!input.buffer.data())
        return LzwStatus::NoInputBuffer;
    if (!output.buffer.data())
        return LzwStatus::NoOutputBuffer;
    if (!started)
        return LzwStatus::NotStarted;
    return std::nullopt;
}

} // namespace

bool CLzwCoder::BeginDecode(bool earlyChange)
{
    return Begin(m_decoder, earlyChange);
}

LzwStatus CLzwCoder::Decode()
{
    if (const auto obstacle = FindObstacle(m_input, m_output, m_decoder != nullptr))
        return *obstacle;
    return m_decoder->Decode(m_input, m_output);
}

bool CLzwCoder::BeginEncode()
{
    // An end announced for earlier data must not finish the new data early.
    m_endOfInput = false;
    return Begin(m_encoder);
}

LzwStatus CLzwCoder::Encode()
{
    if (const auto obstacle = FindObstacle(m_input, m_output, m_encoder != nullptr))
        return *obstacle;
    return m_encoder->Encode(m_input, m_output, m_endOfInput);
}
