/*
 * Checks how profiles move between the registry, a settings tree and a DEVMODE, and how paper
 * forms are numbered. The registry tests start from a clean registry, store profiles with
 * StoreProfile under the user or the machine, and use the value of Paper.Nup to tell which one
 * came back. The DEVMODE tests convert a record there and back, and look at values that the public
 * part cannot hold.
 */
#include "driver/settings/paper_forms.h"
#include "tests/driver/settings_support.h"
#include "tests/support/allocations.h"

using namespace std::literals;

namespace
{

constexpr wchar_t kPrinter[] = L"\\\\server\\A printer whose name is longer than a DEVMODE holds";

void StoreProfile(const wchar_t* name, int32_t nup, DriverHive hive)
{
    const ProfileRecord record(name, L"A comment");
    record.settings.SetInt(L"Paper.Nup", nup);
    REQUIRE(SaveProfileToRegistry(record, kPrinter, hive));
}

// -1 when the user has no such profile.
int32_t UserNup(const wchar_t* name)
{
    ProfileRecord record;
    return LoadProfileByName(record, kPrinter, name, DriverHive::User) ? record.settings.GetInt(L"Paper.Nup") : -1;
}

} // namespace

TEST_CASE("the DEVMODE template and its private part")
{
    DrvDevmode devmode = kDevmodeTemplate;
    CHECK(devmode.publicPart.dmFields == 0x00010C1F);
    // The private part begins right behind the 220 bytes of a DEVMODEW. The sv suffix keeps the
    // zero bytes, at which a plain literal would end.
    CHECK(AsText(BytesOf(devmode)).substr(220, 12) == "DLQP\4\0\0\0\1\0\0\0"sv);
    CHECK(FindPrivateDevmode(&devmode.publicPart) == &devmode.privatePart);
    CHECK(devmode.privatePart.ProfileName() == L"Current");
    // Leaves no terminator in the array, so reading the name must stop by itself, after 259
    // characters.
    std::ranges::fill(devmode.privatePart.profileName, L'x');
    CHECK(devmode.privatePart.ProfileName() == std::wstring(259, L'x'));
    // A private part of another version is not taken for one of ours.
    devmode.privatePart.version = 3;
    CHECK_FALSE(FindPrivateDevmode(&devmode.publicPart));
}

TEST_CASE_FIXTURE(test::CleanRegistry, "machine profiles reach the user once, and the user's own hide them")
{
    StoreProfile(L"büro", 1, DriverHive::User);
    // The same name in other case, with a letter outside ASCII: the user's 1 must win over the
    // machine's 2.
    StoreProfile(L"BÜRO", 2, DriverHive::Machine);
    StoreProfile(L"Draft", 3, DriverHive::Machine);
    CParamTree tree;
    DrvPrivateDevmode privatePart;
    privatePart.SetProfileName(L"Draft");
    // The user has no Draft yet, so it comes from the machine.
    LoadProfileForDevmode(L"", kPrinter, &privatePart, tree);
    CHECK(tree.GetInt(L"Paper.Nup") == 3);

    // The user's copy was made with 3, and a later change for the machine must not reach it.
    StoreProfile(L"Draft", 4, DriverHive::Machine);
    ResetUserProfiles(kPrinter);
    CHECK(UserNup(L"Draft") == 3);
    CHECK(UserNup(L"Büro") == 1);

    ProfileList list;
    REQUIRE(EnumProfileKeys(list, kPrinter, DriverHive::User));
    REQUIRE(list.Count() == 2);
    CHECK(list[1].comment.View() == L"A comment");
    CHECK(FindProfileByName(list, L"DRAFT") == 1);
    // The third argument keeps the match at 1 from being found.
    CHECK(FindProfileByName(list, L"DRAFT", 1) == -1);
    list.RemoveAt(1);
    // Saving the list deletes the user's profiles that are not in it. Draft must stay away
    // although the machine still has one.
    CHECK(SaveUserProfileList(list, kPrinter));
    CHECK(UserNup(L"Draft") == -1);
}

TEST_CASE_FIXTURE(test::CleanRegistry, "a profile name cannot lead into another profile")
{
    // Without a name the path leads to Current.
    CHECK(BuildProfileKeyPath(nullptr, L"")->View() ==
          kDriverKeyPath + L"\\PDF-Quillet 4.0 for Varek\\Profiles\\Current"s);
    StoreProfile(L"Current", 2, DriverHive::User);
    CParamTree tree(kProfileTable);
    // A backslash separates registry keys, so this name would reach the key Paper inside the
    // profile Current. Loading, saving and deleting must each refuse it.
    CHECK_FALSE(LoadProfile(tree, kPrinter, L"Current\\Paper"));
    CHECK_FALSE(SaveProfileToRegistry(ProfileRecord(L"Current\\Paper"), kPrinter, DriverHive::User));
    ProfileList list;
    list.Append(MakeOwned<ProfileRecord>(L"Current\\Paper"));
    // One bad name is enough for the whole list to be refused.
    CHECK_FALSE(SaveUserProfileList(list, kPrinter));
    CHECK_FALSE(DeleteUserProfile(kPrinter, L"Current\\Paper"));
    // Registry key names end at 255 characters.
    CHECK_FALSE(SaveProfile(tree, kPrinter, std::wstring(400, L'x')));

    DrvPrivateDevmode privatePart;
    privatePart.SetProfileName(L"Current\\Paper");
    // A name that cannot be used falls back to Current, and the DEVMODE is corrected to say so.
    LoadProfileForDevmode(kPrinter, nullptr, &privatePart, tree);
    CHECK(tree.GetInt(L"Paper.Nup") == 2);
    CHECK(privatePart.profileName == L"Current"sv);
}

TEST_CASE_FIXTURE(test::CleanRegistry, "a profile that was loaded without enough memory is not saved back")
{
    StoreProfile(L"Current", 2, DriverHive::User);
    CParamTree tree(kProfileTable);
    test::ForEachFailingAllocation([] {
        static constexpr ParamDesc kKeys[] = {row::Text(L"Name"), row::Text(L"Comment")};
        static constexpr ParamDesc kTable = row::Root(kKeys);
        const CParamTree small(kTable);
        // The results are ignored on purpose. If this load fails halfway, the tree lacks the
        // comment, and the save that follows would write that loss over the stored profile.
        LoadProfile(small, kPrinter, L"Current");
        SaveProfile(small, kPrinter, L"Current");
    });
    // Read with enough memory again: the comment must have survived every round.
    REQUIRE(LoadProfile(tree, kPrinter, L"Current"));
    CHECK(tree.GetString(L"Comment") == L"A comment"sv);
}

TEST_CASE("a profile becomes a DEVMODE and comes back")
{
    ProfileRecord record(L"Poster");
    const std::pair<const wchar_t*, int32_t> values[] = {
        {L"PapSize", 256}, {L"CWidth", 50800}, {L"CHeight", 1500},  {L"DPI", 600},
        {L"Scale", 50},    {L"Margin", 7},     {L"Orientation", 2}, {L"Units", 2},
    };
    for (const auto& [key, value] : values)
        record.settings.Find(L"DevMode").SetInt(key, value);
    DrvDevmode devmode;
    auto& [publicPart, privatePart] = devmode;
    ProfileToDevMode(record, publicPart, privatePart, record.settings, kPrinter);
    CHECK(publicPart.dmDeviceName == std::wstring(kPrinter, 31));
    // 50800 does not fit in 16 bits. The public part gets the largest value that does, 32767, and
    // the private part keeps the true width.
    CHECK((publicPart.dmPaperWidth == INT16_MAX && privatePart.customWidth == 50800));
    CHECK((publicPart.dmPaperLength == 1500 && publicPart.dmYResolution == 600 && publicPart.dmScale == 50));
    // The vertical resolution is not among the template's fields, so its flag has to be added.
    CHECK(publicPart.dmFields == (0x00010C1F | DM_YRESOLUTION));
    CHECK(privatePart.ProfileName() == L"Poster");

    const CParamTree dialogTree(kProfileTable);
    dialogTree.SetString(L"Name", L"Old");
    ProfileRecord added(L"Typed", L"Note");
    DevModeToProfile(added, publicPart, privatePart, dialogTree);
    // Includes the width of 50800, which only the private part can give back.
    CHECK(test::FirstDifference(added.settings.Find(L"DevMode"), record.settings.Find(L"DevMode")) == L"");
    CHECK((added.name.View() == L"Typed" && added.settings.GetString(L"Comment") == L"Note"sv));
    ProfileRecord nameless;
    DevModeToProfile(nameless, publicPart, privatePart, dialogTree);
    // A record without a name takes that of the dialog's tree, not Poster from the private part.
    CHECK(nameless.name.View() == L"Old");

    // Neither this orientation nor the unit below exists, and they must end as portrait and
    // points.
    record.settings.SetInt(L"DevMode.Orientation", 3);
    record.settings.SetInt(L"DevMode.Units", -7);
    record.settings.SetInt(L"DevMode.PapSize", DMPAPER_A3);
    ProfileToDevMode(record, publicPart, privatePart, dialogTree, nullptr);
    CHECK((publicPart.dmOrientation == DMORIENT_PORTRAIT && privatePart.units == MeasureUnit::Points));
    // With a standard paper size the custom width is no longer used: 2100 replaces the 32767 of
    // the first conversion.
    CHECK((publicPart.dmPaperSize == DMPAPER_A3 && publicPart.dmPaperWidth == 2100));
    // The fourth argument receives the record's settings. In the first call it was the record's
    // own tree.
    CHECK(test::FirstDifference(dialogTree, record.settings) == L"");
}

TEST_CASE("paper forms are counted, numbered and measured")
{
    const CParamTree tree(kProfileTable);
    const SIZE letter = GetPaperFormSize(tree, kLetterFormIndex);
    // In tenths of a millimetre: 8.5 inches * 254 = 2159.
    CHECK((letter.cx == 2159 && letter.cy == 2794));
    const PaperFormRecord missing = GetPaperForm(tree, 47);
    // There is no form 47, so name and size are those of A4, while the code still follows the
    // number: 47 + 314 = 361.
    CHECK((missing.name == L"A4"sv && missing.code == 361 && missing.height == 2970));

    for (int i = 0; i < 120; ++i)
        tree.Find(L"CustomForms").AddItem().SetString(L"Name", std::wstring(i, L'x'));
    // Of the 120 forms only 100 count. With the 42 built-in ones that makes 142, and 141 is the
    // last number.
    CHECK(GetCustomFormCount(tree, FormCount::CustomOnly) == 100);
    CHECK(GetCustomFormCount(tree, FormCount::WithBuiltIn) == 142);
    CHECK(GetPaperForm(tree, 141).code == 455);
    // Form 141 is custom form 99, whose name of 99 letters is cut to 63.
    CHECK(TextView(GetPaperForm(tree, 141).name) == std::wstring(63, L'x'));
}

TEST_CASE_FIXTURE(test::CleanRegistry, "the machine's forms join each profile that is loaded")
{
    for (const auto& [number, name] : {std::pair{L"0001", L"New"}, {L"0002", L"Label"}})
    {
        const CRegKeyEx form = test::CreateKey(
            HKEY_LOCAL_MACHINE, L"Software\\Brimvale Software\\PDF-Quillet 4.0 Varek\\Global\\CustomForms\\"s + number);
        form.SetString(nullptr, L"ParamItem");
        form.SetString(L"Name", name);
        // Thousandths of an inch under unit 0: 8.5 inches are 2159 tenths of a millimetre.
        form.SetDWORD(L"Width", 8500);
        form.SetDWORD(L"Unit", 0);
    }
    const CParamTree tree(kProfileTable);
    // The first differs from a machine form only in case, and the second has no counterpart there.
    for (const wchar_t* name : {L"label", L"Mine"})
        tree.Find(L"CustomForms").AddItem().SetString(L"Name", name);
    REQUIRE(SaveProfile(tree, kPrinter, L"Current"));
    REQUIRE(LoadProfile(tree, kPrinter, L"Current"));
    std::wstring forms;
    for (uint32_t i = 0; i < GetCustomFormCount(tree, FormCount::CustomOnly); ++i)
        forms += GetCustomForm(tree, i).name + std::to_wstring(GetCustomForm(tree, i).Size().cx);
    // The machine's Label has replaced the user's label, with its spelling and width. Mine keeps
    // its default width, and New has been added.
    CHECK(forms == L"Label2159Mine2100New2159");
}
