/*
 * Packs a parameter table, with its names, value lists and nested tables, into one contiguous
 * block whose pointers lead to places inside that same block. One recursive walk does the work and
 * runs twice: first without memory, to learn the size, and then over the caller's buffer if that
 * is large enough. Each array is laid down whole before the data its elements point to. The
 * running offset decides every address, so both passes must advance it alike.
 */
#include "imaging/properties/param_table.h"

namespace
{

uint32_t ElementSize(PropType type)
{
    switch (type)
    {
    case PropType::Bytes:
    case PropType::Block:
        return sizeof(uint8_t);
    case PropType::Text:
        return sizeof(const wchar_t*);
    case PropType::UInt16:
        return sizeof(uint16_t);
    case PropType::Int:
        return sizeof(int32_t);
    case PropType::Double:
        return sizeof(double);
    case PropType::IntRange:
        return sizeof(IntRange);
    case PropType::DoubleRange:
        return sizeof(DoubleRange);
    case PropType::NamedValues:
        return sizeof(NamedValue);
    case PropType::NestedTables:
        return sizeof(NestedTable);
    case PropType::NamedChoices:
        return sizeof(NamedChoice);
    default:
        return 0;
    }
}

// One walk both measures and copies: without a block, every address is null and nothing is written.
class BlockBuilder
{
public:
    explicit BlockBuilder(void* block) : m_block(static_cast<uint8_t*>(block)) {}

    // With 4-byte pointers and 2-byte characters, a table holding just RangeParam<50, 9600, 96>
    // named "X-DPI" takes 4 bytes for the count, 24 for the entry, 12 for the name, 8 for the
    // range and 4 for the default: 52 in all.
    uint32_t PutBlock(std::span<const FormatParamEntry> table)
    {
        const auto count = static_cast<uint32_t>(table.size());
        Put(&count, sizeof(count));
        PutTable(table);

        // Callers size their buffers by this figure, which allows each nested table a count that it does not have.
        return m_used + m_nestedTables * sizeof(count);
    }

private:
    uint8_t* Put(const void* data, size_t size)
    {
        uint8_t* place = m_block ? m_block + m_used : nullptr;
        // An empty table may have a null data pointer, which memcpy must not be given even for a
        // size of 0.
        if (place && size != 0)
            std::memcpy(place, data, size);
        m_used += static_cast<uint32_t>(size);
        return place;
    }

    // Copies the array, and then lets `relocate` put what each element points to behind it.
    template <typename Element, typename Relocate>
    const Element* PutArray(const void* elements, size_t count, Relocate relocate)
    {
        uint8_t* copy = Put(elements, count * sizeof(Element));
        for (size_t i = 0; i < count; ++i)
        {
            // Changed in a local copy, since the source is constant and the place in the block may
            // be unaligned: nothing is padded. The relocation also runs when measuring, because it
            // advances the offset.
            Element element = static_cast<const Element*>(elements)[i];
            relocate(element);
            if (copy)
                std::memcpy(copy + i * sizeof(Element), &element, sizeof(Element));
        }
        return reinterpret_cast<const Element*>(copy);
    }

    // A null text is stored as an empty one. An entry's own null name stays null instead, because
    // PutData does not pass it here.
    const wchar_t* PutText(const wchar_t* text)
    {
        const size_t size = (TextView(text).size() + 1) * sizeof(wchar_t);
        return reinterpret_cast<const wchar_t*>(Put(text ? text : L"", size));
    }

    const FormatParamEntry* PutTable(std::span<const FormatParamEntry> table)
    {
        return PutArray<FormatParamEntry>(table.data(), table.size(), [&](FormatParamEntry& entry) { PutData(entry); });
    }

    template <typename Element>
    void PutNestedTable(Element& element)
    {
        // Counted even for an empty nested table, so each one adds 4 bytes to the answer.
        ++m_nestedTables;
        element.entries = PutTable({element.entries, element.count});
    }

    const void* PutValues(const FormatParamEntry& entry)
    {
        switch (entry.type)
        {
        case PropType::Text:
            return PutArray<const wchar_t*>(entry.values, entry.count,
                                            [&](const wchar_t*& text) { text = PutText(text); });
        case PropType::NamedValues:
            return PutArray<NamedValue>(entry.values, entry.count,
                                        [&](NamedValue& value) { value.name = PutText(value.name); });
        case PropType::NestedTables:
            return PutArray<NestedTable>(entry.values, entry.count, [&](NestedTable& table) { PutNestedTable(table); });
        case PropType::NamedChoices:
            return PutArray<NamedChoice>(entry.values, entry.count, [&](NamedChoice& choice) {
                choice.name = PutText(choice.name);
                PutNestedTable(choice);
            });
        default:
            return Put(entry.values, entry.count * ElementSize(entry.type));
        }
    }

    void PutData(FormatParamEntry& entry)
    {
        const auto* oldValues = static_cast<const uint8_t*>(entry.values);
        if (entry.name)
            entry.name = PutText(entry.name);
        if (entry.values)
            entry.values = PutValues(entry);
        if (!entry.defaultValue)
            return;

        // Outside the ranges, a default points at a listed value and keeps its byte distance from
        // the start: with 8-byte NamedValue elements, the second one stays 8 bytes in. Without
        // values, or while measuring, it becomes null, which changes no size. A range's default is
        // a single number stored apart, half the size of the min and max pair.
        const auto* newValues = static_cast<const uint8_t*>(entry.values);
        if (entry.type == PropType::IntRange || entry.type == PropType::DoubleRange)
            entry.defaultValue = Put(entry.defaultValue, ElementSize(entry.type) / 2);
        else
            entry.defaultValue =
                newValues ? newValues + (static_cast<const uint8_t*>(entry.defaultValue) - oldValues) : nullptr;
    }

    uint8_t* m_block;
    uint32_t m_used = 0;
    uint32_t m_nestedTables = 0;
};

} // namespace

uint32_t FlattenPropertyBlock(void* buffer, std::span<const FormatParamEntry> table, uint32_t bufferSize)
{
    const uint32_t needed = BlockBuilder(nullptr).PutBlock(table);
    if (buffer && bufferSize >= needed)
        BlockBuilder(buffer).PutBlock(table);
    return needed;
}

uint32_t DescribeParamTables(void* buffer, uint32_t bufferSize, ParamSide side,
                             std::span<const FormatParamEntry> writer, std::span<const FormatParamEntry> reader)
{
    const std::span<const FormatParamEntry> table = side == ParamSide::Writer ? writer : reader;
    // Flattening comes before the test for an empty table, so that a buffer of at least 4 bytes
    // still receives the count of 0.
    const uint32_t needed = FlattenPropertyBlock(buffer, table, bufferSize);
    return table.empty() ? 0 : needed;
}
