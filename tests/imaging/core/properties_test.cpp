/*
 * Checks the sorted property lists that pages carry, and the flattening of parameter tables into
 * one relocated block. The list tests set values of several types under known keys, then look at
 * positions, count and types after replacing, removing and copying, with leak checks or failing
 * allocations around them. The last test measures a block first, then fills it, and follows its
 * pointers to see that they stay inside.
 */
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"

TEST_CASE("A property list stays sorted, and a setter replaces a value of any type")
{
    const test::LeakCheck leaks;
    PropList list;
    // Starts at a value that no lookup here yields, so that the 0 below must have been written by
    // PropList_IndexOf.
    uint32_t insertAt = 99;
    CHECK(PropList_IndexOf(list, kPropAlpha, &insertAt) == -1);
    CHECK(insertAt == 0);

    REQUIRE(PropList_SetText(list, kPropImageType, L"text"));
    REQUIRE(PropList_SetDouble(list, kPropAlpha, 2.5));
    REQUIRE(PropList_SetBlock(list, kPropCompression, AsBytes("bytes")));
    CHECK(PropList_IndexOf(list, kPropImageType) == 2);
    CHECK(PropList_IndexOf(list, kPropBitsPerPixel, &insertAt) == -1);
    // The keys sort as alpha, compression, image type, and bits per pixel would go between the
    // first two, although the image type was set first.
    CHECK(insertAt == 1);
    CHECK(!PropList_GetInt(list, kPropAlpha));

    // An integer takes the place of the text under the same key: the count stays 3, and the leak
    // check sees whether the old text was freed.
    REQUIRE(PropList_Set(list, kPropImageType, ImageType::Gray8));
    CHECK(PropList_GetImageType(list) == ImageType::Gray8);
    CHECK(list.Records().size() == 3);
}

TEST_CASE("Removing properties frees their values and keeps the others in order")
{
    const test::LeakCheck leaks;
    PropList list;
    REQUIRE(PropList_SetText(list, kPropComment, L"Comment"));
    REQUIRE(PropList_SetBlock(list, kPropThumbnail, AsBytes("bytes")));
    REQUIRE(PropList_SetAll(list, {{kPropDpiX, 300}, {kPropImageType, ImageType::Gray8}, {kPropAlpha, 1}}));

    PropList_Remove(list, kPropComment);
    // This key is not in the list, so removing it must change nothing.
    PropList_Remove(list, kPropGamma);
    PropList_RemoveIf(list, [](PropKey key) { return key == kPropThumbnail || key == kPropDpiX; });
    CHECK(list.Records().size() == 2);
    CHECK(PropList_IndexOf(list, kPropAlpha) == 0);
    CHECK(PropList_IndexOf(list, kPropImageType) == 1);
}

TEST_CASE("A copied property list shares nothing, and never holds a null text")
{
    PropList list;
    REQUIRE(PropList_SetText(list, kPropComment, L"Comment"));
    REQUIRE(PropList_SetBlock(list, kPropThumbnail, AsBytes("bytes")));
    test::ForEachFailingAllocation([&] {
        PropList copy;
        const bool copied = PropList_CopyFrom(copy, &list);
        // The copy has to report failure exactly when an allocation failed. A text found in a
        // partial copy must still be complete and have its own buffer.
        CHECK(copied == !test::FailingAllocation::HasFailed());
        if (const CStrBufW* text = PropList_GetText(copy, kPropComment))
            CHECK((text->View() == L"Comment" && text->Text() != PropList_GetText(list, kPropComment)->Text()));
    });
}

TEST_CASE("A page's text property is cut to the buffer")
{
    const OwnedPage page = test::NoisePage(1, 1, PixelFormat::Gray);
    REQUIRE(PropList_SetText(page->info.properties, kPropComment, L"Comment"));
    wchar_t buffer[4];
    // The answer is the full length with the terminator, 7 + 1 = 8, though the buffer takes three
    // characters and a terminator.
    CHECK(Page_GetPropertyString(page.get(), kPropComment, buffer, 4) == ResultCode{8});
    CHECK(std::wstring_view(buffer) == L"Com");
    CHECK(Page_GetPropertyInt(page.get(), kPropComment, nullptr) == kImgParameterNotSet);
}

TEST_CASE("A flattened table holds all that it points to")
{
    static constexpr const wchar_t* kTexts[] = {L"one", nullptr};
    static constexpr FormatParamEntry kInner[] = {RangeParam<1, 9, 5>(kPropFilter, L"F"),
                                                  {kPropTitle, 2, PropType::Text, &kTexts[1], kTexts, nullptr}};
    static constexpr NestedTable kNested[] = {{7, 2, kInner}};
    static constexpr NamedChoice kChoices[] = {{3, L"Plain"}, {4, L"Rich", kInner}};
    static constexpr FormatParamEntry kTable[] = {{kPropGray, 1, PropType::NestedTables, nullptr, kNested, L"N"},
                                                  NamedParam(kPropImageType, L"Type", kChoices, 4)};

    constexpr FormatParamEntry kFree[] = {FreeParam(kPropDpiX, L"X-DPI")};
    // The 12 bytes are the five characters of the name and its terminator, at two bytes each.
    CHECK(FlattenPropertyBlock(nullptr, kFree, 0) == 4 + sizeof(FormatParamEntry) + 12);

    const uint32_t size = FlattenPropertyBlock(nullptr, kTable, 0);
    test::Bytes block(size, 0xEE);
    // One byte too few still returns the size needed, and the fill of 0xEE shows that nothing was
    // written.
    CHECK(FlattenPropertyBlock(block.data(), kTable, size - 1) == size);
    CHECK(block == test::Bytes(size, 0xEE));
    REQUIRE(FlattenPropertyBlock(block.data(), kTable, size) == size);

    // Four bytes for each of the three nested tables are measured, but not written.
    CHECK(std::ranges::count(std::span(block).last(13), 0xEE) == 12);

    const auto inside = [&](const void* pointer) { return pointer >= block.data() && pointer < block.data() + size; };
    const auto entries = ParamBlockEntries(block.data());
    REQUIRE(entries.size() == 2);
    const auto* nested = static_cast<const NestedTable*>(entries[0].values);
    const auto* chosen = static_cast<const NamedChoice*>(entries[1].defaultValue);
    REQUIRE((inside(nested) && inside(chosen) && inside(chosen->name)));
    CHECK(nested->entries == static_cast<const void*>(nested + 1));
    CHECK(std::wstring_view(chosen->name) == L"Rich");
    // The same inner table is reached through the nested table and through the choice with value
    // 4, and both ways must lead into the block.
    for (const FormatParamEntry* inner : {nested->entries, chosen->entries})
    {
        REQUIRE((inside(inner) && inside(inner[0].defaultValue) && inside(inner[1].defaultValue)));
        CHECK(*static_cast<const int32_t*>(inner[0].defaultValue) == 5);
        const wchar_t* text = *static_cast<const wchar_t* const*>(inner[1].defaultValue);
        // The inner default points to a null text, which the block replaces with an empty one.
        CHECK((inside(text) && *text == L'\0'));
    }
}
