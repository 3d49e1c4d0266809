/*
 * Builds the list of labels and file patterns for an open dialog: up to three groups of formats,
 * then a pair for each format that passes the options, then a pair for all files. One writer
 * serves both to measure and to fill, because it goes on counting when nothing more fits. The same
 * test of a format against the options decides the groups and the single pairs, so they agree.
 */
#include "imaging/registry/filter_string.h"

#include "foundation/language/ui_language.h"

namespace
{

// Whether the format is listed under the options.
bool Passes(const FormatDescriptor& format, FilterOptions options)
{
    const bool vector = HasFlag(format.flags, FormatFlags::Vector);
    const bool multiPage = HasFlag(format.flags, FormatFlags::MultiPage);
    // One option is tested from each opposing pair. A readable multi-page raster format, for
    // example, is dropped only by NoRaster or OnlySinglePage.
    return HasFlag(format.flags, FormatFlags::Readable) &&
           !HasFlag(options, vector ? FilterOptions::NoVector : FilterOptions::NoRaster) &&
           !HasFlag(options, multiPage ? FilterOptions::OnlySinglePage : FilterOptions::OnlyMultiPage);
}

bool ListsAny(const CImgLib& registry, FilterOptions options)
{
    return std::ranges::any_of(registry.formats,
                               [=](const RegisteredFormat* format) { return Passes(format->descriptor, options); });
}

// Counts every character, and writes those that fit.
class FilterWriter
{
public:
    FilterWriter(std::span<wchar_t> buffer, const CUiLanguage* language) : m_buffer(buffer), m_language(language) {}

    uint32_t Count() const { return m_count; }

    void PutPair(const wchar_t* label, const wchar_t* patterns)
    {
        PutLabel(label);
        Put(TextView(patterns));
        EndText();
    }

    // Nothing when the options leave no format.
    void PutGroup(const wchar_t* label, const CImgLib& registry, FilterOptions options)
    {
        if (!ListsAny(registry, options))
            return;
        PutLabel(label);
        const wchar_t* separator = L"";
        for (const RegisteredFormat* format : registry.formats)
        {
            if (!Passes(format->descriptor, options))
                continue;
            // The first pattern listed takes the initial separator and each later one takes ";".
            // Formats skipped above do not use it up.
            Put(std::exchange(separator, L";"));
            Put(TextView(format->descriptor.fileMask));
        }
        EndText();
    }

    void EndText() { Put({L"", 1}); }

private:
    void PutLabel(const wchar_t* label)
    {
        Put(TextView(m_language ? m_language->Translate(label) : label));
        EndText();
    }

    void Put(std::wstring_view text)
    {
        // A piece is written whole or not at all. Once one does not fit, the count stays above the
        // buffer's size, so no later piece is written either.
        if (m_count + text.size() <= m_buffer.size())
            std::ranges::copy(text, m_buffer.begin() + m_count);
        m_count += static_cast<uint32_t>(text.size());
    }

    std::span<wchar_t> m_buffer;
    const CUiLanguage* m_language;
    uint32_t m_count = 0;
};

} // namespace

ResultCode ImgLib_BuildFilterString(const CImgLib& registry, wchar_t* buffer, uint32_t bufferSize,
                                    FilterOptions options, const CUiLanguage* language)
{
    if (!ListsAny(registry, options))
        return kImgInvalidArgument;

    // A buffer of fewer than 2 characters is treated like none: it stays untouched, and the answer
    // is a success with the count needed.
    const bool measuring = !buffer || bufferSize < 2;
    FilterWriter writer({buffer, measuring ? 0 : bufferSize}, language);
    writer.PutGroup(L"All supported files", registry, options);
    // If the caller has already set NoRaster, the added NoVector leaves no format, and PutGroup
    // writes not even the label.
    writer.PutGroup(L"Raster images", registry, options | FilterOptions::NoVector);
    writer.PutGroup(L"Vector images", registry, options | FilterOptions::NoRaster);
    for (const RegisteredFormat* format : registry.formats)
    {
        if (Passes(format->descriptor, options))
            writer.PutPair(format->descriptor.longName, format->descriptor.fileMask);
    }
    writer.PutPair(L"All files", L"*.*");
    writer.EndText();
    // When the buffer is too small, it may hold the leading pieces, but the closing empty text is
    // missing.
    return measuring || writer.Count() <= bufferSize ? ResultCode{writer.Count()} : kImgBufferTooSmall;
}
