// What a stream operation answers: a value, or a failure together with how far the operation got.
#pragma once

#include "foundation/result.h"

inline constexpr FacilityCodes kIoCodes{Facility::Io};

inline constexpr ResultCode kIoInvalidArgument = kIoCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kIoUnsupportedOperation = kIoCodes.Error(CommonCode::UnsupportedOperation);
inline constexpr ResultCode kIoInvalidAccessMode = kIoCodes.Error(CommonCode::InvalidAccessMode);
inline constexpr ResultCode kIoInvalidSeekMode = kIoCodes.Error(CommonCode::InvalidSeekMode);
inline constexpr ResultCode kIoInvalidSeekPosition = kIoCodes.Error(CommonCode::InvalidSeekPosition);
inline constexpr ResultCode kIoCriticalFailure = kIoCodes.Failure(CommonCode::CriticalFailure);
inline constexpr ResultCode kIoFailure = kIoCodes.Failure(CommonCode::Failure);
inline constexpr ResultCode kIoFailedToInitialise = kIoCodes.Failure(CommonCode::FailedToInitialise);
inline constexpr ResultCode kIoNotInitialised = kIoCodes.Error(CommonCode::NotInitialised);
inline constexpr ResultCode kIoOutOfMemory = kIoCodes.Failure(CommonCode::OutOfMemory);
inline constexpr ResultCode kIoTooLargeRequest = kIoCodes.Error(CommonCode::TooLarge);
inline constexpr ResultCode kIoReadFault = kIoCodes.Failure(0x2710);
inline constexpr ResultCode kIoWriteFault = kIoCodes.Failure(0x2711);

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
