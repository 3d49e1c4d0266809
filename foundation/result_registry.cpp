#include "foundation/result_registry.h"

#include "foundation/memory/array.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/system_errors.h"

namespace
{

struct ResultFacility
{
    Facility facility;
    std::span<const ResultMessage> messages;
    const char* name;
};

constexpr const char* kSeverityWords[] = {"Success", "Warning", "Error", "Failure"};

using enum CommonCode;

constexpr ResultMessage Common(CommonCode number, const char* text)
{
    return {static_cast<uint32_t>(number), text};
}

// The fallback of every facility. The wording is fixed, misspellings included.
constexpr ResultMessage kCommonMessages[] = {
    Common(Ok, "Ok"),
    Common(InvalidArgument, "Invalid argument"),
    Common(InvalidFileFormat, "Invalid file format"),
    Common(UnsupportedFileFormat, "Unsupported file format"),
    Common(InvalidPageNumber, "Invalid page number"),
    Common(FileCorrupted, "File corrupted"),
    Common(UnsupportedCompression, "Unsupported compression type"),
    Common(IncompatibleFileFormat, "Incompatible file format"),
    Common(InvalidFormatIndex, "invalid format index"),
    Common(UnsupportedOperation, "Unsupported operation"),
    Common(InvalidAccessMode, "Invalid access mode"),
    Common(InvalidSeekMode, "Invalid seek mode"),
    Common(InvalidSeekPosition, "Invalid seek pos"),
    Common(CriticalFailure, "Critical falure"),
    Common(Failure, "Falure"),
    Common(FailedToInitialise, "Component failed to initialise"),
    Common(NotInitialised, "Component not initialised"),
    Common(InternalError, "Internal error"),
    Common(Unclassified, "Unclassified error"),
    Common(UnsupportedColourSpace, "Unsupported color space"),
    Common(InvalidFormatIdentifier, "Invalid format indentifier"),
    Common(InvalidFileSize, "Invalid file size"),
    Common(CompressionError, "Compression error"),
    Common(NeedMoreInput, "Need more input data"),
    Common(NeedMoreOutput, "Need more output space"),
    Common(EndOfData, "Reached End-Of-Data marker"),
    Common(Aborted, "Operation was aborted by user"),
    Common(InvalidStructure, "Invalid structure"),
    Common(OutOfMemory, "Insufficient memory"),
    Common(InvalidPointer, "Invalid pointer"),
    Common(TooLarge, "Too large data was requested"),
    Common(BufferTooSmall, "Buffer is too small"),
    Common(NotImplemented, "Not implemented"),
    Common(NotSupported, "Not supported operation"),
    Common(UnsupportedValue, "Unsupported value"),
    Common(IncompatibleInternalFormat, "Incompatible internal format"),
};

constexpr ResultMessage kIoMessages[] = {
    {10000, "Unexpected error reading from file"},
    {10001, "Unexpected error writing to file"},
};

constexpr ResultMessage kFrameBufferMessages[] = {
    {10000, "Too many rectangles requested"},
    {10001, "Rectangle intersects with another one"},
    {10002, "Error accessing temporary file"},
};

constexpr ResultFacility kBuiltInFacilities[] = {
    {Facility::Common, {}, "Common"},
    {Facility::Memory, {}, "Memory subsystem"},
    {Facility::Io, kIoMessages, "IO subsystem"},
    {Facility::FrameBuffer, kFrameBufferMessages, "Frame buffer"},
    {Facility::OperatingSystem, {}, "Operating system"},
};

class ResultRegistry
{
public:
    void Reset()
    {
        const ScopedLock lock(m_lock);
        m_facilities.Free();
        m_builtInsPending = true;
    }

    void Register(const ResultFacility& record)
    {
        const ScopedLock lock(m_lock);
        if (std::exchange(m_builtInsPending, false))
        {
            for (const ResultFacility& builtIn : kBuiltInFacilities)
                Insert(builtIn);
        }
        Insert(record);
    }

    void Unregister(Facility facility)
    {
        const ScopedLock lock(m_lock);
        if (const uint32_t index = PlaceOf(facility); Holds(index, facility))
            m_facilities.RemoveAt(index);
    }

    // A record without name and messages when the facility is not registered.
    ResultFacility Find(Facility facility)
    {
        const ScopedLock lock(m_lock);
        const uint32_t index = PlaceOf(facility);
        return Holds(index, facility) ? m_facilities[index] : ResultFacility{facility, {}, nullptr};
    }

private:
    uint32_t PlaceOf(Facility facility) const
    {
        const auto place = std::ranges::lower_bound(m_facilities, facility, {}, &ResultFacility::facility);
        return static_cast<uint32_t>(place - m_facilities.begin());
    }

    bool Holds(uint32_t index, Facility facility) const
    {
        return index < m_facilities.Count() && m_facilities[index].facility == facility;
    }

    // Without memory the facility merely has no texts.
    void Insert(const ResultFacility& record)
    {
        if (const uint32_t index = PlaceOf(record.facility); !Holds(index, record.facility))
            static_cast<void>(m_facilities.InsertAt(index, record));
    }

    CCriticalSection m_lock;
    CArray<ResultFacility> m_facilities; // sorted by facility
    bool m_builtInsPending = true;
};

ResultRegistry g_registry;

const char* FindMessage(std::span<const ResultMessage> messages, uint32_t number)
{
    const auto found = std::ranges::find(messages, number, &ResultMessage::code);
    return found == messages.end() ? nullptr : found->text;
}

int32_t CopyText(std::string_view text, char* buffer, int32_t size)
{
    if (text.empty())
        return 0;
    const auto needed = static_cast<int32_t>(text.size()) + 1;
    if (!buffer || size < 1)
        return needed;
    const int32_t count = std::min(needed, size);
    buffer[text.copy(buffer, static_cast<size_t>(count - 1))] = '\0';
    return count;
}

int32_t CopyMessage(ResultCode code, char* buffer, int32_t size)
{
    if (FacilityOf(code) == Facility::OperatingSystem)
        return CopyText(GetSystemErrorText(NumberOf(code)), buffer, size);
    const char* own = FindMessage(g_registry.Find(FacilityOf(code)).messages, NumberOf(code));
    return CopyText(TextView(own ? own : FindMessage(kCommonMessages, NumberOf(code))), buffer, size);
}

} // namespace

void ResultRegistryStartup()
{
    g_registry.Reset();
}

void ResultRegistryShutdown()
{
    g_registry.Reset();
}

void RegisterResultFacility(Facility facility, std::span<const ResultMessage> messages, const char* name)
{
    g_registry.Register({facility, messages, name});
}

void UnregisterResultFacility(Facility facility)
{
    g_registry.Unregister(facility);
}

int32_t GetResultText(ResultCode code, ResultTextPart part, char* buffer, int32_t size)
{
    const auto withSign = [code](int32_t count) { return IsWellFormed(code) ? count : -std::max(count, 1); };
    switch (part)
    {
    case ResultTextPart::Severity:
        return withSign(CopyText(kSeverityWords[ToUnderlying(SeverityOf(code))], buffer, size));
    case ResultTextPart::FacilityName:
        return withSign(CopyText(TextView(g_registry.Find(FacilityOf(code)).name), buffer, size));
    case ResultTextPart::Message:
        return withSign(CopyMessage(code, buffer, size));
    }
    return -1;
}
