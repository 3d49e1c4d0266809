/*
 * Interprets directory entries: how large their values are, whether these lie in the entry or
 * elsewhere in the file, and how to convert them. An entry is first brought into machine order,
 * after which its inline values can be read as little-endian, while values outside the entry keep
 * the file's order and are converted as they are loaded. The public readers check the type and
 * then share one loop that differs only in its loader.
 */
#include "imaging/formats/tiff/structure/tag_entry.h"

#include "imaging/formats/tiff/structure/value_reader.h"

namespace
{

// A multiple of every type's size.
constexpr size_t kChunkBytes = 1024;

// `described` is the entry in machine order, whichever way `value` goes.
uint32_t SwapValueField(uint32_t value, const TiffTagEntry& described)
{
    const uint32_t size = TiffTagEntry_Size(described);
    if (!TiffTagEntry_IsInline(described) || size == sizeof(uint32_t))
        return ByteSwap(value);
    // Two-byte values must keep their order within the field. A big-endian field 00 03 00 00
    // arrives as 0x00000300, swaps to 0x00030000 and rotates to 0x00000003, with the first value
    // in the low half. One-byte values need no change. The same step reverses itself when writing.
    return size == sizeof(uint16_t) ? std::rotl(ByteSwap(value), 16) : value;
}

TiffTagEntry SwapDescription(const TiffTagEntry& entry)
{
    return {TiffTag{ByteSwap(ToUnderlying(entry.tag))}, TiffType{ByteSwap(ToUnderlying(entry.type))},
            ByteSwap(entry.count), entry.value};
}

template <std::integral T>
T Load(const uint8_t* bytes, bool bigEndian)
{
    return bigEndian ? LoadBe<T>(bytes) : LoadLe<T>(bytes);
}

// Expects a type of at most four bytes, which ReadIntegers and TiffTagEntry_Scalar check first.
// Signed types are loaded as unsigned, without sign extension.
uint32_t LoadInteger(const TiffTagEntry& entry, const uint8_t* bytes, bool bigEndian)
{
    const uint32_t size = TiffTagEntry_Size(entry);
    if (size == sizeof(uint8_t))
        return *bytes;
    return size == sizeof(uint16_t) ? Load<uint16_t>(bytes, bigEndian) : Load<uint32_t>(bytes, bigEndian);
}

template <std::integral T>
double LoadRational(const uint8_t* bytes, bool bigEndian)
{
    const T denominator = Load<T>(bytes + sizeof(T), bigEndian);
    // A zero denominator yields 0 instead of a division.
    return denominator == 0 ? 0 : static_cast<double>(Load<T>(bytes, bigEndian)) / denominator;
}

double LoadReal(const TiffTagEntry& entry, const uint8_t* bytes, bool bigEndian)
{
    switch (entry.type)
    {
    case TiffType::Rational:
        return LoadRational<uint32_t>(bytes, bigEndian);
    case TiffType::SignedRational:
        return LoadRational<int32_t>(bytes, bigEndian);
    case TiffType::Float:
        return std::bit_cast<float>(Load<uint32_t>(bytes, bigEndian));
    default:
        return std::bit_cast<double>(Load<uint64_t>(bytes, bigEndian));
    }
}

// Reads as many values as the entry has and the span can hold, and answers that number. The target
// pointer lives outside the store lambda's calls, so successive chunks continue where the last one
// ended.
template <typename T, typename Loader>
TiffValueCount ReadValues(const TiffTagEntry& entry, std::span<T> values, const TiffStorage& file, Loader load)
{
    const auto count = static_cast<uint32_t>(std::min<size_t>(entry.count, values.size()));
    const uint32_t size = TiffTagEntry_Size(entry);
    T* next = values.data();
    const auto store = [&](ByteSpan bytes, bool bigEndian) {
        for (size_t i = 0; i + size <= bytes.size(); i += size)
            *next++ = static_cast<T>(load(entry, &bytes[i], bigEndian));
    };

    if (TiffTagEntry_IsInline(entry))
    {
        store(BytesOf(entry.value).first(count * size), false);
        return {count};
    }
    // Only the wanted values must lie in the file: an entry that claims 1000 still gives its first
    // 10 if those are present. The check also keeps count * size below within 32 bits.
    if (count > TiffTagEntry_StoredCount(entry, file))
        return {.result = kTiffPositionOutOfFile};
    uint8_t buffer[kChunkBytes];
    TiffValueReader reader(file, entry.value, count * size, buffer);
    // A chunk is stored in the loop's last clause, after the body has ruled out the empty chunk
    // that marks the end.
    for (MutableByteSpan chunk; Succeeded(reader.Next(chunk)); store(chunk, file.IsBigEndian()))
    {
        if (chunk.empty())
            return {count};
    }
    return {.result = kTiffPositionOutOfFile};
}

template <typename T>
TiffValueCount ReadIntegers(const TiffTagEntry& entry, std::span<T> values, const TiffStorage& file)
{
    // Eight-byte types would not fit the integer loader. Narrower targets keep only the low bits,
    // so 300 read as a byte becomes 44.
    if (TiffTagEntry_Size(entry) > sizeof(uint32_t))
        return {.result = kTiffDirectoryCorrupted};
    return ReadValues(entry, values, file, LoadInteger);
}

template <typename T>
TiffValueCount ReadReals(const TiffTagEntry& entry, std::span<T> values, const TiffStorage& file)
{
    // Lets through Float and the eight-byte types, which are the two rationals and Double;
    // LoadReal's default case therefore handles Double alone.
    if (entry.type != TiffType::Float && TiffTagEntry_Size(entry) != sizeof(double))
        return {.result = kTiffWrongFieldType};
    return ReadValues(entry, values, file, LoadReal);
}

} // namespace

uint32_t TiffTagEntry_Size(const TiffTagEntry& entry)
{
    static constexpr uint8_t kSizes[] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    // Unknown types count as one byte wide, so the result is never 0 and can be used as a divisor.
    return ToUnderlying(entry.type) < std::size(kSizes) ? kSizes[ToUnderlying(entry.type)] : 1;
}

bool TiffTagEntry_IsInline(const TiffTagEntry& entry)
{
    // The product needs 64 bits: 0x40000000 four-byte values would wrap to 0 in 32 bits and pass
    // as inline.
    return uint64_t{entry.count} * TiffTagEntry_Size(entry) <= sizeof(entry.value);
}

uint32_t TiffTagEntry_StoredCount(const TiffTagEntry& entry, const TiffStorage& file)
{
    if (TiffTagEntry_IsInline(entry))
        return entry.count;
    // Counts only whole values before the end of the file: 100 two-byte values at offset 950 of a
    // 1000-byte file give 50 / 2 = 25.
    return std::min(entry.count, file.BytesFrom(entry.value) / TiffTagEntry_Size(entry));
}

uint32_t TiffTagEntry_Scalar(const TiffTagEntry& entry)
{
    // A count of 0 passes and the value field is read all the same.
    if (entry.count > 1 || TiffTagEntry_Size(entry) > sizeof(entry.value))
        return kTiffNoScalar;
    return LoadInteger(entry, BytesOf(entry.value).data(), false);
}

TiffTagEntry TiffTagEntry_FromFileOrder(const TiffTagEntry& stored, const TiffStorage& file)
{
    if (!file.IsBigEndian())
        return stored;
    // The type and count must be in machine order first, because they decide how the value field
    // is swapped.
    TiffTagEntry entry = SwapDescription(stored);
    entry.value = SwapValueField(stored.value, entry);
    return entry;
}

TiffTagEntry TiffTagEntry_ToFileOrder(const TiffTagEntry& entry, const TiffStorage& file)
{
    if (!file.IsBigEndian())
        return entry;
    TiffTagEntry stored = SwapDescription(entry);
    // Takes the description from the unswapped entry, since the one in stored is already in file
    // order.
    stored.value = SwapValueField(entry.value, entry);
    return stored;
}

TiffValueCount TiffTagEntry_ReadBytes(const TiffTagEntry& entry, std::span<uint8_t> values, const TiffStorage& file)
{
    return ReadIntegers(entry, values, file);
}

TiffValueCount TiffTagEntry_ReadU16(const TiffTagEntry& entry, std::span<uint16_t> values, const TiffStorage& file)
{
    return ReadIntegers(entry, values, file);
}

TiffValueCount TiffTagEntry_ReadU32(const TiffTagEntry& entry, std::span<uint32_t> values, const TiffStorage& file)
{
    return ReadIntegers(entry, values, file);
}

TiffValueCount TiffTagEntry_ReadFloats(const TiffTagEntry& entry, std::span<float> values, const TiffStorage& file)
{
    return ReadReals(entry, values, file);
}

TiffValueCount TiffTagEntry_ReadDoubles(const TiffTagEntry& entry, std::span<double> values, const TiffStorage& file)
{
    return ReadReals(entry, values, file);
}

ResultCode TiffTagEntry_ReadText(const TiffTagEntry& entry, const TiffStorage& file, CStrBufA& text)
{
    if (entry.type != TiffType::Ascii)
        return kTiffWrongFieldType;
    const auto length = CheckedCast<int32_t>(TiffTagEntry_StoredCount(entry, file));
    // Text that the file cuts short is kept as far as it goes; it fails only if nothing is left of
    // a non-empty text, or if the length does not fit an int32_t.
    if (!length || (*length == 0 && entry.count != 0))
        return kTiffPositionOutOfFile;
    text.Free();
    if (*length == 0)
        return kOk;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(Succeeded(text.Reserve(*length))));
    const MutableByteSpan bytes(reinterpret_cast<uint8_t*>(text.Data()), static_cast<size_t>(*length));
    RETURN_IF_FAILED(TiffTagEntry_ReadBytes(entry, bytes, file).result);
    // Ends the text at its first zero byte, so several strings packed into one tag give only the
    // first. Without a zero byte the full length stands.
    text.SetLength(static_cast<int32_t>(std::ranges::find(bytes, 0) - bytes.begin()));
    return kOk;
}
