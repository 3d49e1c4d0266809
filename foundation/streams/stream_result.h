// What a stream operation answers: a value, or a failure together with how far the operation got.
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kIoInvalidArgument{0x82020001};
inline constexpr ResultCode kIoUnsupportedOperation{0x82020009};
inline constexpr ResultCode kIoInvalidAccessMode{0x8202000A};
inline constexpr ResultCode kIoInvalidSeekMode{0x8202000B};
inline constexpr ResultCode kIoInvalidSeekPosition{0x8202000C};
inline constexpr ResultCode kIoCriticalFailure{0xC202000D};
inline constexpr ResultCode kIoFailure{0xC202000E};
inline constexpr ResultCode kIoFailedToInitialise{0xC202000F};
inline constexpr ResultCode kIoNotInitialised{0x82020010};
inline constexpr ResultCode kIoOutOfMemory{0xC20203E8};
inline constexpr ResultCode kIoTooLargeRequest{0x820203EA};
inline constexpr ResultCode kIoReadFault{0xC2022710};
inline constexpr ResultCode kIoWriteFault{0xC2022711};

// A signed 64-bit number. A failure is negative: its high word is the code, and its low word the bytes transferred or
// available, or a second code.
class [[nodiscard]] StreamResult
{
public:
    constexpr StreamResult(int64_t value = 0) : m_raw(value) {}
    constexpr StreamResult(ResultCode code, uint32_t low = 0)
        : m_raw(Failed(code) ? static_cast<int64_t>(uint64_t{ToUInt32(code)} << 32 | low) : 0)
    {
    }
    constexpr StreamResult(ResultCode code, ResultCode second) : StreamResult(code, ToUInt32(second)) {}

    constexpr int64_t Value() const { return m_raw; }
    constexpr ResultCode Code() const { return m_raw < 0 ? ResultCode{static_cast<uint32_t>(m_raw >> 32)} : kOk; }
    constexpr uint32_t Low() const { return static_cast<uint32_t>(m_raw); }

    constexpr bool operator==(const StreamResult&) const = default;

private:
    int64_t m_raw;
};

constexpr bool Failed(StreamResult result)
{
    return result.Value() < 0;
}

// Lets RETURN_IF_FAILED pass a stream's failure to a caller that returns either kind of result.
struct StreamFailure
{
    StreamResult result;

    constexpr operator StreamResult() const { return result; }
    constexpr operator ResultCode() const { return result.Code(); }
};

constexpr StreamFailure PassUp(StreamResult result)
{
    return {result};
}
