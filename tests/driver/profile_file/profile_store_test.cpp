/*
 * Saves settings trees as profile files and loads them into fresh trees, where FirstDifference
 * gives an empty text if nothing was lost. Saved and Load do this in memory, and the first test
 * uses files on disk. The others load files in parts, damage them byte by byte, and let the stream
 * or the memory run out during the work.
 */
#include "driver/settings/stores/profile_store.h"
#include "tests/driver/settings_support.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/streams.h"

namespace
{

test::Bytes Saved(ParamRef tree, SaveScope scope)
{
    const auto stream = test::MakeStream();
    REQUIRE_OK(CParamProfileStore(stream.get()).Save(tree, scope));
    return test::ContentsOf(*stream);
}

ResultCode Load(ByteSpan file, ParamRef tree)
{
    // The temporary stream lives until the end of this statement, and so through the whole load.
    return CParamProfileStore(test::MakeStream(file).get()).Load(tree);
}

struct RareTree : CParamTree
{
    RareTree() : CParamTree(test::kRareTable)
    {
        // A value cut to 32 bits would come back as 2.
        Find(L"Wide").SetInt64(0x100000002);
        // Has an exact binary form, so it can be compared for equality.
        Find(L"Real").SetDouble(-1.25);
        SetInt(L"Level", -1);
        AddItem().SetString(L"Name", L"Ж");
    }
};

} // namespace

TEST_CASE("every key comes back from a profile file")
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"a.ppr";
    const ProfileRecord saved(L"Renamed", L"þÿ is no byte-order mark");
    // With no key at its default, one that the file dropped shows up as a difference.
    test::ChangeEveryKey(saved.settings);
    REQUIRE(SaveProfileFile(saved, path.c_str()));
    ProfileRecord loaded;
    REQUIRE(LoadProfileFile(loaded, path.c_str()));
    CHECK(test::FirstDifference(saved.settings, loaded.settings) == L"");
    CHECK(loaded.name.View() == L"Renamed");

    CHECK_FALSE(SaveProfileFile(saved, (folder / L"missing\\a.ppr").c_str()));
    CHECK_FALSE(LoadProfileFile(loaded, (folder / L"missing.ppr").c_str()));
    // A failed load also clears what the record held from the load before.
    CHECK(loaded.name.IsEmpty());
    CHECK_FALSE(loaded.settings.Node()->DiffersFromDefault());
}

TEST_CASE("a file of differences holds no defaults, and can be loaded in parts")
{
    const CParamTree saved(kProfileTable);
    saved.SetInt(L"Compression.Color.Method", 2);
    saved.SetBool(L"Paper.Fit", false);
    saved.Find(L"CustomForms").AddItem();
    const auto stream = test::MakeStream(Saved(saved, SaveScope::Differences));
    CParamProfileStore store(stream.get());

    const CParamTree loaded(kProfileTable);
    // Not in the file, so it must outlast every load below: loading changes only what the file
    // holds.
    loaded.SetInt(L"Paper.Nup", 4);
    CHECK(store.Load(loaded.Find(L"Compression.Color")) == kOk);
    // A part that the file does not mention is no error.
    CHECK(store.Load(loaded.Find(L"Links.Border")) == kOk);
    CHECK((loaded.GetInt(L"Compression.Color.Method") == 2 && loaded.GetBool(L"Paper.Fit")));
    // The same store is read again from the start, after two partial loads.
    CHECK(store.Load(loaded) == kOk);
    CHECK((!loaded.GetBool(L"Paper.Fit") && loaded.GetInt(L"Paper.Nup") == 4));
    // The added form held nothing but defaults, so the file of differences leaves it out.
    CHECK_FALSE(loaded.Find(L"CustomForms").HasItems());
    CHECK(CParamProfileStore(nullptr).Load(loaded) == kProfileStoreHasNoFile);
    CHECK(Load(AsBytes("These are no settings."), loaded) == kPdfInvalidFileFormat);
}

TEST_CASE("a file that is cut or damaged is refused, or still gives the same settings")
{
    const RareTree saved;
    const test::Bytes file = Saved(saved, SaveScope::Everything);
    const auto outcome = [&](ByteSpan bytes) {
        const CParamTree loaded(test::kRareTable);
        return Failed(Load(bytes, loaded)) ? L"refused" : test::FirstDifference(saved, loaded);
    };
    // Without this, a loader that refused everything would pass the loop below.
    REQUIRE(outcome(file) == L"");
    for (size_t at = 0; at < file.size(); ++at)
    {
        CAPTURE(at);
        test::Bytes damaged = file;
        damaged[at] ^= 0x04;
        // The second file is cut to its first bytes, from none at all to all but one.
        for (const std::wstring& result : {outcome(damaged), outcome({file.data(), at})})
            CHECK_MESSAGE((result.empty() || result == L"refused"), result);
    }
}

TEST_CASE("short memory and a full disk are reported")
{
    const RareTree saved;
    const test::Bytes file = Saved(saved, SaveScope::Everything);
    // Each size is at least one byte too small, so every save has to fail.
    for (int64_t room = 0; room < static_cast<int64_t>(file.size()); ++room)
    {
        CAPTURE(room);
        test::FailingStream full(room);
        CHECK(Failed(CParamProfileStore(&full).Save(saved, SaveScope::Everything)));
    }

    test::ForEachFailingAllocation([&] {
        CMemStream stream;
        const CParamTree loaded(test::kRareTable);
        CParamProfileStore store(&stream);
        // A failed allocation may be survived, but then the settings must be complete. If a step
        // reports failure, an allocation must have been its cause.
        if (Succeeded(stream.Create()) && Succeeded(store.Save(saved, SaveScope::Everything)) &&
            Succeeded(store.Load(loaded)))
            CHECK(test::FirstDifference(saved, loaded) == L"");
        else
            CHECK(test::FailingAllocation::HasFailed());
    });
}
