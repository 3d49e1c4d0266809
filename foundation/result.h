// The 32-bit code with which operations report how they went, and the one way to pass a failure up.
#pragma once

#include <cstdint>
#include <new>

// Bits 31-30 hold the severity, bit 25 is set, bits 24-16 hold the facility and bits 15-0 the code number. Each
// module names its codes once, from those three parts (see FacilityCodes).
enum class [[nodiscard]] ResultCode : uint32_t{};

enum class Severity : uint32_t
{
    Success,
    Warning,
    Error,
    Failure,
};

enum class Facility : uint32_t
{
    Common = 0,
    Memory = 1,
    Io = 2,
    ImagesCore = 3,
    SettingsStore = 4,
    Codecs = 5,
    FrameBuffer = 13,
    PdfStructure = 20,
    FormatBmp = 100,
    FormatBase = 101,
    FormatTiff = 102,
    FormatMetafile = 103,
    OperatingSystem = 500,
};

// The code numbers below 10000 mean the same in every facility, and take their texts from the common table. From 10000
// (0x2710) up, each facility has numbers of its own.
enum class CommonCode : uint32_t
{
    Ok = 0,
    InvalidArgument = 1,
    InvalidFileFormat = 2,
    UnsupportedFileFormat = 3,
    InvalidPageNumber = 4,
    FileCorrupted = 5,
    UnsupportedCompression = 6,
    IncompatibleFileFormat = 7,
    InvalidFormatIndex = 8,
    UnsupportedOperation = 9,
    InvalidAccessMode = 10,
    InvalidSeekMode = 11,
    InvalidSeekPosition = 12,
    CriticalFailure = 13,
    Failure = 14,
    FailedToInitialise = 15,
    NotInitialised = 16,
    InternalError = 17,
    Unclassified = 18,
    UnsupportedColourSpace = 19,
    InvalidFormatIdentifier = 20,
    InvalidFileSize = 22,
    CompressionError = 23,
    NeedMoreInput = 24,
    NeedMoreOutput = 25,
    EndOfData = 26,
    Aborted = 500,
    InvalidStructure = 700,
    OutOfMemory = 1000,
    InvalidPointer = 1001,
    TooLarge = 1002,
    BufferTooSmall = 1003,
    NotImplemented = 1200,
    NotSupported = 1201,
    UnsupportedValue = 1202,
    IncompatibleInternalFormat = 1500,
};

constexpr uint32_t ToUInt32(ResultCode code)
{
    return static_cast<uint32_t>(code);
}

constexpr Severity SeverityOf(ResultCode code)
{
    return static_cast<Severity>(ToUInt32(code) >> 30);
}

constexpr Facility FacilityOf(ResultCode code)
{
    return static_cast<Facility>((ToUInt32(code) >> 16) & 0x1FF);
}

constexpr uint32_t NumberOf(ResultCode code)
{
    return ToUInt32(code) & 0xFFFF;
}

constexpr bool IsWellFormed(ResultCode code)
{
    return ((ToUInt32(code) >> 25) & 0x1F) == 1;
}

constexpr ResultCode MakeResult(Severity severity, Facility facility, uint32_t number)
{
    return ResultCode{static_cast<uint32_t>(severity) << 30 | 1u << 25 | static_cast<uint32_t>(facility) << 16 |
                      (number & 0xFFFF)};
}

constexpr ResultCode MakeResult(Severity severity, Facility facility, CommonCode number)
{
    return MakeResult(severity, facility, static_cast<uint32_t>(number));
}

// The codes of one facility, so that a module's table of codes reads as names:
// `kTiffCodes.Error(CommonCode::InvalidArgument)`, `kTiffCodes.Warning(0x2711)`.
struct FacilityCodes
{
    Facility facility;

    template <typename Number>
    constexpr ResultCode Success(Number number) const
    {
        return MakeResult(Severity::Success, facility, number);
    }
    template <typename Number>
    constexpr ResultCode Warning(Number number) const
    {
        return MakeResult(Severity::Warning, facility, number);
    }
    template <typename Number>
    constexpr ResultCode Error(Number number) const
    {
        return MakeResult(Severity::Error, facility, number);
    }
    template <typename Number>
    constexpr ResultCode Failure(Number number) const
    {
        return MakeResult(Severity::Failure, facility, number);
    }
};

// Plain zero, which most operations answer for success; it names no facility.
inline constexpr ResultCode kOk{0};

inline constexpr FacilityCodes kCommonCodes{Facility::Common};
inline constexpr ResultCode kCommonInvalidArgument = kCommonCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kCommonOutOfMemory = kCommonCodes.Error(CommonCode::OutOfMemory);

constexpr bool Failed(ResultCode code)
{
    return SeverityOf(code) >= Severity::Error;
}

// A warning is a success with a remark.
template <typename Result>
constexpr bool Succeeded(Result result)
{
    return !Failed(result);
}

// The code for a Windows error number. A value that is a failure code already is taken as it is.
constexpr ResultCode SystemResult(uint32_t error)
{
    return Failed(ResultCode{error}) ? ResultCode{error}
                                     : MakeResult(Severity::Error, Facility::OperatingSystem, error);
}

// The code for the calling thread's last Windows error.
ResultCode LastSystemResult();

// What RETURN_IF_FAILED returns; overloaded for every kind of result that can travel up.
constexpr ResultCode PassUp(ResultCode code)
{
    return code;
}

#define RETURN_IF_FAILED(expression)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const auto failedResult = (expression); Failed(failedResult))                                              \
            return PassUp(failedResult);                                                                               \
    } while (false)

// Standard containers report exhausted memory by throwing. A module that uses them runs its entry points through
// this, so that its callers only ever see `outOfMemory`.
template <typename Result, typename Operation>
Result CatchOutOfMemory(Result outOfMemory, Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (const std::bad_alloc&)
    {
        return outOfMemory;
    }
}

// For the places that no exception may leave: exports, window procedures, threads and callbacks from C libraries.
template <typename Result, typename Operation>
Result CatchAll(Result failure, Operation&& operation) noexcept
{
    try
    {
        return operation();
    }
    catch (...)
    {
        return failure;
    }
}
