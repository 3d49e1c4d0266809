#include "tests/driver/settings_support.h"
#include "tests/support/allocations.h"

#include <cmath>
#include <set>

using namespace std::literals;

namespace
{

void CheckRowsAreDistinct(const ParamDesc& group)
{
    std::set<uint32_t> hashes;
    for (const ParamDesc& row : group.children)
    {
        CHECK_MESSAGE(hashes.insert(row.hash).second, std::wstring(row.name));
        CHECK(row.Has(RowFlags::Secret) ==
              (row.Type() == ParamType::String && TextView(row.name).ends_with(L"Password")));
        CheckRowsAreDistinct(row);
    }
}

std::wstring PathOf(ParamRef node, PathEnd end = PathEnd::Node)
{
    CStrBufW path;
    REQUIRE(GetPathText(*node.Node(), path, L'.', end));
    return path.Text();
}

std::wstring TextOf(ParamRef node, TextForm form = TextForm::NameOrValue)
{
    CStrBufW text;
    return GetText(*node.Node(), text, form) ? text.Text() : L"(none)";
}

void CountCall(ParamNode&, void* count)
{
    ++*static_cast<int*>(count);
}

} // namespace

TEST_CASE("a new profile holds its defaults, and no two of its keys share a hash")
{
    const CParamTree tree(kProfileTable);
    CHECK(tree.GetInt(L"compression.COLOR.JPEGQuality") == 75);
    CHECK(tree.GetInt(L"DevMode.CHeight") == 2100);
    CHECK(tree.GetString(L"Save.File") == L"%[DocName]"sv);
    CHECK(tree.GetString(L"HeadersFooters.Footer.Right.Font") == L"Arial"sv);
    CHECK(tree.GetString(L"Comment") == L""sv);
    CHECK(tree.Find(L"General.TransitionStyle").Node()->Row().namedValues.size() == 57);
    CHECK_FALSE(tree.IsModified());
    CHECK_FALSE(tree.Node()->DiffersFromDefault());
    CheckRowsAreDistinct(kProfileTable);
    CheckRowsAreDistinct(kTimeStampServersTable);
}

TEST_CASE("values are converted to their key's type, or refused")
{
    constexpr int32_t kKept = 1000;
    const struct
    {
        ParamValue source;
        int32_t stored;
        ResultCode result = kOk;
    } cases[] = {
        {L"1,5"sv, 2},
        {L"-1"sv, -1},
        {L" + 7 5 %"sv, 75},
        {L"0xfF"sv, 255},
        {L"-0X10"sv, -16},
        {L"&H1A"sv, 26},
        {L"$10"sv, 16},
        {L""sv, 0},
        {L"-"sv, 0},
        {2.5, 3},
        {-2.5, -2},
        {-1.0, -1},
        {int64_t{0x100000002}, 2},
        {{}, 0},
        {L"1.5e3"sv, kKept, kParamTypeMismatch},
        {L"1.2.3"sv, kKept, kParamTypeMismatch},
        {L"1-"sv, kKept, kParamTypeMismatch},
        {L"1x5"sv, kKept, kParamTypeMismatch},
        {L"$1.5"sv, kKept, kParamTypeMismatch},
        {L"%"sv, kKept, kParamTypeMismatch},
        {ByteSpan{}, kKept, kParamTypeMismatch},
        {2147483647.5, kKept, kParamUnsupportedValue},
        {std::nan(""), kKept, kParamUnsupportedValue},
    };
    const CParamTree tree(kPaperTable);
    const ParamRef key = tree.Find(L"PageScale");
    for (const auto& entry : cases)
    {
        CAPTURE(&entry - cases);
        key.ResetToDefault();
        CHECK(key.Node()->SetValue(entry.source) == entry.result);
        CHECK(key.GetInt() == entry.stored);
    }
    CHECK(tree.Node()->SetValue(1) == kParamHasNoValue);
}

TEST_CASE("names count before numerals, and a text takes no number")
{
    const CParamTree tree(kProfileTable);
    const std::tuple<const wchar_t*, const wchar_t*, int32_t, std::wstring> cases[] = {
        {L"General.Specification", L"1.4", 4, L"1.4"},
        {L"DevMode.Orientation", L"landscape", 2, L"Landscape"},
        {L"DevMode.Orientation", L"3", 3, L"3"},
        {L"Save.WhenExists", L"InsertAfter", 4, L"InsertBefore"},
        {L"Paper.Fit", L"Disable", 0, L"No"},
        {L"General.TransitionStyle", L"UncoverLeft", 11 * 256 + 4, L"UncoverLeft"},
    };
    for (const auto& [path, text, number, shown] : cases)
    {
        CHECK(tree.SetString(path, text));
        CHECK(tree.GetInt(path) == number);
        CHECK(TextOf(tree.Find(path)) == shown);
    }
    CHECK_FALSE(tree.SetInt(L"Save.File", 1));
    CHECK(TextOf(tree.Find(L"Save.File")) == L"%[DocName]");
    CHECK(TextOf(tree.Find(L"Save.File"), TextForm::NameOnly) == L"(none)");
    CHECK(tree.SetString(L"Save.File", tree.GetString(L"Save.File") + 2));
    CHECK(tree.GetString(L"Save.File") == L"DocName]"sv);
}

TEST_CASE("wide numbers, ranges, keys on demand and second values")
{
    const CParamTree tree(test::kRareTable);
    CHECK(tree.SetString(L"Wide", L"4294967298"));
    CHECK(TextOf(tree.Find(L"Wide")) == L"4294967298");
    CHECK(tree.GetInt(L"Wide") == 0);
    CHECK_FALSE(tree.Find(L"Wide").SetDouble(1e19));
    CHECK(tree.SetString(L"Real", L"-0,125"));
    CHECK(TextOf(tree.Find(L"Real")) == L"-0.1250");

    ParamNode& level = *tree.Find(L"Level").Node();
    for (const int32_t allowed : {0, -1, 100})
        CHECK(level.SetValue(allowed) == kOk);
    for (const int32_t refused : {101, -2, 13})
        CHECK(level.SetValue(refused) == kParamUnsupportedValue);

    CHECK(level.SetSecondValue(L"auto"sv) == kOk);
    CHECK(IsSameValue(level.SecondValue(), -1));
    CHECK(tree.GetInt(L"Level") == 100);
    CHECK(tree.Node()->Has(NodeFlags::SecondBelow));
    CHECK(level.SetSecondValue({}) == kOk);
    CHECK(TypeOf(level.SecondValue()) == ParamType::Group);

    const CParamTree copy(test::kRareTable);
    CHECK(tree.GetChildCount() == 3);
    CHECK(tree.SetInt(L"Lazy", 4));
    copy.CopyFrom(tree);
    CHECK(copy.GetChildCount() == 4);
    tree.ResetToDefault();
    CHECK(tree.GetChildCount() == 3);
    copy.CopyFrom(tree);
    CHECK(test::FirstDifference(copy, CParamTree(test::kRareTable)) == L"");
}

TEST_CASE("paths reach items by index, id and name")
{
    const CParamTree tree(test::kRareTable);
    const ParamRef second = tree.AddItem();
    const ParamRef first = tree.AddItem(0);
    first.SetInt(L"ID", 9);
    second.SetInt(L"ID", 7);
    second.SetString(L"Name", L"a.Лого");
    for (const wchar_t* path : {L"[1]", L"[#7]", L"[\"A.лОГО\"]"})
        CHECK(tree.Find(path).Node() == second.Node());
    CHECK(tree.GetInt(L"[0].ID") == 9);
    for (const wchar_t* path : {L"", L"[2]", L"[#8]", L"[\"a\"]", L"[]", L"[#]", L"[-0]", L"[0", L"[\"]",
                                L"[4294967296]", L"Wide]", L".Wide", L"Items", L"Wide.Wide", L"[0]ID"})
        CHECK_MESSAGE(!tree.Find(path), std::wstring(path));
    CHECK_FALSE(tree.GetItem(2));
    CHECK_FALSE(tree.GetChild(3));
    CHECK(PathOf(first.Find(L"Name")) == L"[#9].Name");
    CHECK(PathOf(second.Find(L"ID"), PathEnd::Parent) == L"[\"a.Лого\"]");

    const CParamTree profile(kProfileTable);
    const ParamRef title = profile.Find(L"BookmarkTemplates").AddItem().AddItem().Find(L"Title");
    CHECK(PathOf(title) == L"BookmarkTemplates[0][0].Title");
    CHECK(profile.Find(L"BookmarkTemplates[0].[0].Title").Node() == title.Node());
    CHECK_FALSE(profile.Find(L"BookmarkTemplates[#0]"));
    CHECK_FALSE(profile.Find(L"Paper").AddItem());
}

TEST_CASE("the callback hears of real changes that pass the gate")
{
    CParamTree tree(kProfileTable);
    int calls = 0;
    tree.SetCallback(CountCall, &calls);
    tree.Find(L"WatermarksItems").AddItem();
    CHECK_FALSE(tree.IsModified());
    tree.SetString(L"Name", L"x");
    tree.SetString(L"Name", L"x");
    CHECK(calls == 1);
    CHECK(tree.IsModified());

    const ParamRef key = tree.Find(L"Paper.Nup");
    const auto isHeard = [&] {
        calls = 0;
        key.SetInt(key.GetInt() + 1);
        return calls == 1;
    };
    tree.Node()->SetFlags(NodeFlags::Muted);
    CHECK_FALSE(isHeard());
    key.Node()->SetFlags(NodeFlags::Insistent);
    CHECK(isHeard());
    tree.Node()->SetFlags(NodeFlags::MutedForAll);
    CHECK_FALSE(isHeard());
}

TEST_CASE("a tree is copied and reset whole, and its handles last")
{
    const CParamTree source(kProfileTable);
    const CParamTree target(kProfileTable);
    const ParamRef handle = target.Find(L"Paper.Nup");
    test::ChangeEveryKey(source);
    target.Find(L"SMPTList").AddItem();
    target.CopyFrom(source);
    CHECK(test::FirstDifference(source, target) == L"");
    CHECK(handle.GetInt() == source.GetInt(L"Paper.Nup"));
    target.ResetToDefault();
    CHECK(test::FirstDifference(target, CParamTree(kProfileTable)) == L"");
}

TEST_CASE("a tree that ran out of memory says so, and is whole again after a reset")
{
    const CParamTree source(kDigiSigTable);
    const CParamTree fresh(kDigiSigTable);
    test::ChangeEveryKey(source);
    test::ForEachFailingAllocation([&] {
        const CParamTree copy(kDigiSigTable);
        copy.CopyFrom(source);
        if (copy.IsComplete())
        {
            CHECK(test::FirstDifference(source, copy) == L"");
        }
        else if (copy)
        {
            copy.ResetToDefault();
            CHECK(copy.IsComplete());
            CHECK(test::FirstDifference(fresh, copy) == L"");
        }
    });
}
