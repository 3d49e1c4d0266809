// The pages that shape the content of the PDF: what they all have in common, and the rules of the plainer ones.
#include "resources/bookmarks/ids.h"
#include "resources/compression/ids.h"
#include "resources/fonts/ids.h"
#include "resources/graphics/ids.h"
#include "resources/links/ids.h"
#include "resources/optimization/ids.h"
#include "tests/settings_ui/content/content_sheet.h"

namespace
{

// A control, a value of its key that is not the default, and what the user makes of it.
struct Field
{
    int control;
    const wchar_t* key;
    const wchar_t* stored; // a numeral, or the schema's name for the value
    const wchar_t* changed;
    const wchar_t* input = nullptr; // a list's entry, or what is typed
};

struct Page
{
    PagePosition position;
    std::vector<Field> fields; // a control comes before those that can disable it
};

const Page kPages[] = {
    {kCompressionPage,
     {{IDC_COMPRESSION_QUALITY, L"Compression.Color.JPEGQuality", L"31", L"60", L"60"},
      {IDC_COMPRESSION_COLOR_METHOD, L"Compression.Color.Method", L"5", L"ZIP", L"ZIP"},
      {IDC_COMPRESSION_INDEXED_METHOD, L"Compression.Indexed.Method", L"LZW", L"1", L"Run Length"},
      {IDC_COMPRESSION_JBIG2_METHOD, L"Compression.Mono.JBIG2Method", L"2", L"1", L"Crop Borders"},
      {IDC_COMPRESSION_MONO_METHOD, L"Compression.Mono.Method", L"JBIG2", L"3", L"CCITT Group 4"},
      {IDC_COMPRESSION_ASCII, L"Compression.ASCII", L"1", L"0"},
      {IDC_COMPRESSION_TEXT, L"Compression.Text", L"0", L"1"},
      {IDC_COMPRESSION_COLOR, L"Compression.Color.Enabled", L"1", L"0"},
      {IDC_COMPRESSION_INDEXED, L"Compression.Indexed.Enabled", L"1", L"0"},
      {IDC_COMPRESSION_MONO, L"Compression.Mono.Enabled", L"1", L"0"},
      {IDC_COMPRESSION_GRAPHICS, L"Compression.Graphics", L"1", L"0"}}},
    {kGraphicsPage,
     {{IDC_GRAPHICS_COLOR_TO, L"Graphics.Color.Downsample.To", L"200", L"210", L"210"},
      {IDC_GRAPHICS_COLOR_ABOVE, L"Graphics.Color.Downsample.IfAbove", L"300", L"310", L"310"},
      {IDC_GRAPHICS_COLOR_DOWNSAMPLE, L"Graphics.Color.Downsample.Method", L"Linear", L"Bicubic",
       L"Bicubic Downsampling To"},
      {IDC_GRAPHICS_COLOR_DITHER, L"Graphics.Color.Convert.Dither", L"0", L"1"},
      {IDC_GRAPHICS_COLOR_CONVERT, L"Graphics.Color.Convert.Method", L"1", L"ToMonochrome", L"Convert To Monochrome"},
      {IDC_GRAPHICS_INDEXED_TO, L"Graphics.Indexed.Downsample.To", L"50", L"60", L"60"},
      {IDC_GRAPHICS_INDEXED_ABOVE, L"Graphics.Indexed.Downsample.IfAbove", L"70", L"2400", L"2400"},
      {IDC_GRAPHICS_INDEXED_DOWNSAMPLE, L"Graphics.Indexed.Downsample.Method", L"Bilinear", L"None",
       L"No Downsampling"},
      {IDC_GRAPHICS_INDEXED_DITHER, L"Graphics.Indexed.Convert.Dither", L"0", L"1"},
      {IDC_GRAPHICS_INDEXED_CONVERT, L"Graphics.Indexed.Convert.Method", L"2", L"ToBlackAndWhite",
       L"Convert To Black & White"},
      {IDC_GRAPHICS_MONO_TO, L"Graphics.MonoAndDrawings.Downsample.To", L"600", L"400", L"400"},
      {IDC_GRAPHICS_MONO_ABOVE, L"Graphics.MonoAndDrawings.Downsample.IfAbove", L"1200", L"500", L"500"},
      {IDC_GRAPHICS_MONO_DOWNSAMPLE, L"Graphics.MonoAndDrawings.Downsample.Method", L"3", L"Linear",
       L"Linear Downsampling To"},
      {IDC_GRAPHICS_THRESHOLD, L"Graphics.MonoAndDrawings.Convert.Threshold", L"17", L"255", L"255"},
      {IDC_GRAPHICS_MONO_CONVERT, L"Graphics.MonoAndDrawings.Convert.Method", L"ToBlackAndWhite", L"2",
       L"Convert To Black & White"}}},
    {kFontsPage,
     {{IDC_FONTS_SUBSET_LEVEL, L"Fonts.SubsetLevel", L"40", L"7", L"7"},
      {IDC_FONTS_SUBSET, L"Fonts.Subset", L"1", L"0"},
      {IDC_FONTS_EMBED_ALL, L"Fonts.EmbedAll", L"1", L"0"},
      {IDC_FONTS_EMBED_PROTECTED, L"Fonts.EmbedProtected", L"0", L"1"},
      {IDC_FONTS_TO_UNICODE, L"Fonts.WriteToUnicode", L"0", L"1"},
      {IDC_FONTS_ALWAYS, L"Fonts.AlwaysEmbed.Enable", L"1", L"0"},
      {IDC_FONTS_NEVER, L"Fonts.NeverEmbed.Enable", L"1", L"0"}}},
    {kOptimizationPage,
     {{IDC_OPTIMIZATION_BLENDING, L"Optimizations.Blending", L"Exclusion", L"ColorBurn", L"ColorBurn"},
      {IDC_OPTIMIZATION_DETESSELLATION, L"Optimizations.DeTesselation", L"None", L"Simple", L"Simple"},
      {IDC_OPTIMIZATION_TRANSPARENCY, L"Optimizations.UseTransparency", L"0", L"1"},
      {IDC_OPTIMIZATION_MASKED_IMAGES, L"Optimizations.UseMaskedImages", L"0", L"1"},
      {IDC_OPTIMIZATION_GRAY_AS_RGB, L"Optimizations.GrayPaletteAsRGB", L"1", L"0"},
      {IDC_OPTIMIZATION_SWAP_LIMIT, L"Optimizations.SwapToDiskLimit", L"8", L"1", L"0"},
      {IDC_OPTIMIZATION_SWAP, L"Optimizations.EnableSwapping", L"1", L"0"},
      {IDC_OPTIMIZATION_SEQUENCES, L"Optimizations.ImagesOptimization", L"1", L"0"}}},
    {kLinksPage,
     {{IDC_LINKS_WIDTH, L"Links.Border.Width", L"35", L"25", L"2.5"},
      {IDC_LINKS_STYLE, L"Links.Border.Style", L"Dotted", L"Dashed", L"Dashed"},
      {IDC_LINKS_TYPE, L"Links.Border.Type", L"Rectangle", L"Underline", L"Underline"},
      {IDC_LINKS_CHECK_FILES, L"Links.CheckExistance", L"1", L"0"},
      {IDC_LINKS_DETECT_FILES, L"Links.DetectFiles", L"1", L"0"},
      {IDC_LINKS_ENABLED, L"Links.Enabled", L"1", L"0"}}},
    {kBookmarksPage,
     {{IDC_BOOKMARKS_LEVEL, L"Bookmarks.UpToLevel", L"5", L"99", L"150"},
      {IDC_BOOKMARKS_MODE, L"Bookmarks.DisplayMode", L"OpenToLevel", L"AllOpended", L"All opened"},
      {IDC_BOOKMARKS_MULTI_LINE, L"Bookmarks.AllowMultiLine", L"0", L"1"},
      {IDC_BOOKMARKS_TITLE_AS_ROOT, L"Bookmarks.DocTitleAsRoot", L"1", L"0"},
      {IDC_BOOKMARKS_MATCH_LEVEL, L"Bookmarks.MatchLevel", L"1", L"0"},
      {IDC_BOOKMARKS_ENABLED, L"Bookmarks.Enabled", L"1", L"0"}}},
};

const std::set<std::wstring> kUnreportedKeys = {
    L"Links.CheckExistance",     L"Bookmarks.UpToLevel",  L"Bookmarks.AllowMultiLine",
    L"Bookmarks.DocTitleAsRoot", L"Bookmarks.MatchLevel",
};

void SetStoredValues(ParamRef tree)
{
    for (const Page& page : kPages)
    {
        for (const Field& field : page.fields)
            REQUIRE_MESSAGE(tree.SetString(field.key, field.stored), test::Describe(field.key));
    }
    tree.SetString(L"Fonts.AlwaysEmbed.Fonts", L"Absent One;Absent Two;");
    tree.SetString(L"Fonts.NeverEmbed.Fonts", L"Absent Three;");
    tree.SetInt(L"Links.Border.Color", RGB(1, 2, 3));
    tree.SetString(L"Bookmarks.Template", L"Mine");
    tree.Find(L"BookmarkTemplates").ClearItems();
    test::AddTemplate(tree, L"Mine", {{L"Chapter", -1}, {L"Section", 0}});
}

void CheckSameKeys(ParamRef actual, ParamRef expected)
{
    for (const wchar_t* group :
         {L"Compression", L"Graphics", L"Fonts", L"Optimizations", L"Links", L"Bookmarks", L"BookmarkTemplates"})
        CHECK(test::FirstDifference(actual.Find(group), expected.Find(group)) == L"");
}

void Enter(CWindow control, const wchar_t* input)
{
    if (!input)
        test::Check(control, !control.IsChecked());
    else if (control.IsOfClass(WC_EDITW))
        test::Type(control, input);
    else
        test::ChooseEntry(control, static_cast<int>(control.Send(CB_FINDSTRINGEXACT, -1, input)));
}

void ShowAllPages(const test::Sheet& sheet)
{
    for (const Page& page : kPages)
        sheet.Show(page.position);
}

} // namespace

TEST_CASE("opening a page keeps its keys, and each control changes exactly its own")
{
    const test::ContentSheet sheet;
    SetStoredValues(sheet.Settings());
    CParamTree expected(kProfileTable);
    SetStoredValues(expected);

    for (const Page& page : kPages)
    {
        const CWindow window = sheet.Show(page.position);
        test::SaveScreenshot(sheet.Window(), "content_" + std::to_string(kPageTable[page.position].dialogId));
        CHECK_FALSE(sheet.IsModified());
        sheet.SavePage();
        CheckSameKeys(sheet.Settings(), expected);
        for (const Field& field : page.fields)
        {
            INFO(test::Describe(field.key));
            Enter(window.Item(field.control), field.input);
            CHECK(sheet.TakeModified() != kUnreportedKeys.contains(field.key));
            sheet.SavePage();
            REQUIRE(expected.SetString(field.key, field.changed));
            CheckSameKeys(sheet.Settings(), expected);
        }
    }
    REQUIRE(sheet.PressOk());
    CheckSameKeys(test::StoredProfile(), expected);
}

TEST_CASE("a profile that leaves PDF/A, and a change of language, lose no value")
{
    const test::CleanRegistry registry;
    const test::InstalledLanguage german{{L"Darken", L"Abdunkeln"}, {L"LZW", L"Lempel"}, {L"Bold", L"Fett"}};
    const test::Sheet sheet({test::AdvancedDevmode()});
    sheet.Settings().SetInt(L"General.Specification", -1);
    ShowAllPages(sheet);

    CParamTree expected(kProfileTable);
    SetStoredValues(expected);
    sheet.Settings().CopyFrom(expected);
    test::ReloadPages(sheet);
    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    REQUIRE(sheet.PressOk());
    CheckSameKeys(sheet.Settings(), expected);
    CHECK(test::EntriesOf(sheet.Show(kCompressionPage).Item(IDC_COMPRESSION_INDEXED_METHOD)) ==
          L"Auto;Run Length;ZIP;Lempel");
    CHECK(test::EntriesOf(sheet.Show(kBookmarksPage).Item(IDC_BOOKMARKS_DISPLAY_STYLE)) ==
          L"Regular;Fett;Italic;Bold-Italic");
}

TEST_CASE("saving goes by the PDF version chosen last, not by the one that a page was shown under")
{
    for (const bool endsAsPdfA : {false, true})
    {
        CAPTURE(endsAsPdfA);
        const test::ContentSheet sheet;
        const ParamRef keys = sheet.Settings();
        keys.SetInt(L"Compression.Color.Method", 5);
        keys.SetBool(L"Fonts.NeverEmbed.Enable", true);
        keys.SetBool(L"Overlay.Enabled", true);
        keys.SetInt(L"General.Specification", endsAsPdfA ? 0 : -1);
        for (const PagePosition page : {kCompressionPage, kFontsPage, kOverlaysPage})
            sheet.Show(page);
        keys.SetInt(L"General.Specification", endsAsPdfA ? -1 : 0);
        REQUIRE(sheet.PressOk());
        CHECK(keys.GetInt(L"Compression.Color.Method") == (endsAsPdfA ? 0 : 5));
        CHECK(keys.GetBool(L"Fonts.EmbedAll") == endsAsPdfA);
        CHECK(keys.GetBool(L"Fonts.NeverEmbed.Enable") != endsAsPdfA);
        CHECK(keys.GetBool(L"Overlay.Enabled") != endsAsPdfA);
    }
}

TEST_CASE("values far out of range are saved as ones that the controls can show")
{
    const test::ContentSheet sheet;
    const ParamRef keys = sheet.Settings();
    for (const int32_t wild : {INT32_MIN, INT32_MAX})
    {
        for (const Page& page : kPages)
        {
            for (const Field& field : page.fields)
                keys.SetInt(field.key, wild);
        }
        test::ReloadPages(sheet);
        ShowAllPages(sheet);
        REQUIRE(sheet.PressOk());
        CHECK(keys.GetInt(L"Compression.Color.Method") == 0);
        CHECK(keys.GetInt(L"Graphics.MonoAndDrawings.Convert.Method") == 0);
        CHECK(keys.GetInt(L"Graphics.MonoAndDrawings.Convert.Threshold") == 128);
        CHECK(keys.GetInt(L"Graphics.Color.Downsample.To") == (wild < 0 ? 50 : 2400));
        CHECK(keys.GetInt(L"Graphics.Color.Downsample.IfAbove") == (wild < 0 ? 50 : 2400));
        CHECK(keys.GetInt(L"Fonts.SubsetLevel") == 100);
        CHECK(keys.GetInt(L"Links.Border.Width") == (wild < 0 ? 5 : 50));
        CHECK(keys.GetInt(L"Bookmarks.UpToLevel") == (wild < 0 ? 1 : 99));
    }
}

TEST_CASE("compression under PDF/A, its enable rules and its defaults")
{
    const test::ContentSheet sheet;
    const ParamRef keys = sheet.Settings().Find(L"Compression");
    keys.SetInt(L"Color.Method", 5);
    sheet.Settings().SetInt(L"General.Specification", -1);
    const CWindow page = sheet.Show(kCompressionPage);
    CHECK(test::EntriesOf(page.Item(IDC_COMPRESSION_COLOR_METHOD)) == L"Auto;JPEG;ZIP;JPEG/ZIP");
    CHECK(test::EntriesOf(page.Item(IDC_COMPRESSION_INDEXED_METHOD)) == L"Auto;Run Length;ZIP");
    CHECK(test::EntriesOf(page.Item(IDC_COMPRESSION_MONO_METHOD)).ends_with(L"Run Length"));
    CHECK_FALSE(page.Item(IDC_COMPRESSION_JBIG2_METHOD).IsEnabled());
    CHECK(keys.GetInt(L"Color.Method") == 5);
    sheet.SavePage();
    CHECK(keys.GetInt(L"Color.Method") == 0);

    test::Type(page.Item(IDC_COMPRESSION_QUALITY), L"60");
    CHECK(keys.GetInt(L"Color.JPEGQuality") == 60);
    CHECK(sheet.TakeModified());
    test::Type(page.Item(IDC_COMPRESSION_QUALITY), L"101");
    CHECK(keys.GetInt(L"Color.JPEGQuality") == 75);
    CHECK_FALSE(sheet.IsModified());

    test::ChooseEntry(page.Item(IDC_COMPRESSION_COLOR_METHOD), 2);
    CHECK_FALSE(page.Item(IDC_COMPRESSION_QUALITY).IsEnabled());
    CHECK(page.Item(IDC_COMPRESSION_QUALITY_UNIT).IsEnabled());
    test::Check(page.Item(IDC_COMPRESSION_GRAPHICS), false);
    CHECK_FALSE(page.Item(IDC_COMPRESSION_MONO_METHOD).IsEnabled());

    test::PressButton(page, IDC_COMPRESSION_DEFAULT);
    CHECK(page.Item(IDC_COMPRESSION_QUALITY).IsEnabled());
    sheet.SavePage();
    CHECK_FALSE(keys.Node()->DiffersFromDefault());
}

TEST_CASE("enable rules follow the keys that the user changes, and leave the other keys alone")
{
    // After the input into one control, whether others are enabled. The steps run in order on one sheet.
    const struct
    {
        PagePosition page;
        int control;
        const wchar_t* input; // as for Enter
        std::vector<std::pair<int, bool>> enabled;
    } steps[] = {
        {kCompressionPage,
         IDC_COMPRESSION_MONO_METHOD,
         L"CCITT Group 4",
         {{IDC_COMPRESSION_JBIG2_LABEL, false}, {IDC_COMPRESSION_JBIG2_METHOD, false}}},
        {kCompressionPage, IDC_COMPRESSION_MONO_METHOD, L"JBIG 2", {{IDC_COMPRESSION_JBIG2_METHOD, true}}},
        {kGraphicsPage,
         IDC_GRAPHICS_COLOR_CONVERT,
         L"Convert To Grayscale",
         {{IDC_GRAPHICS_COLOR_DITHER, true}, {IDC_GRAPHICS_INDEXED_DITHER, false}}},
        {kGraphicsPage, IDC_GRAPHICS_MONO_CONVERT, L"Convert To Grayscale", {{IDC_GRAPHICS_THRESHOLD, false}}},
        {kGraphicsPage,
         IDC_GRAPHICS_MONO_CONVERT,
         L"Convert To Black & White",
         {{IDC_GRAPHICS_THRESHOLD_LABEL, true}, {IDC_GRAPHICS_THRESHOLD, true}, {IDC_GRAPHICS_THRESHOLD_SPIN, true}}},
        {kFontsPage,
         IDC_FONTS_SUBSET,
         nullptr,
         {{IDC_FONTS_SUBSET_LEVEL, false}, {IDC_FONTS_SUBSET_LEVEL_SPIN, false}, {IDC_FONTS_SUBSET_UNIT, false}}},
        {kOptimizationPage,
         IDC_OPTIMIZATION_SWAP,
         nullptr,
         {{IDC_OPTIMIZATION_SWAP_LIMIT, false},
          {IDC_OPTIMIZATION_SWAP_LIMIT_SPIN, false},
          {IDC_OPTIMIZATION_SWAP_UNIT, false}}},
        {kOptimizationPage, IDC_OPTIMIZATION_SWAP, nullptr, {{IDC_OPTIMIZATION_SWAP_UNIT, true}}},
        {kOptimizationPage,
         IDC_OPTIMIZATION_SEQUENCES,
         nullptr,
         {{IDC_OPTIMIZATION_SWAP, false}, {IDC_OPTIMIZATION_SWAP_LIMIT, false}}},
        {kOptimizationPage,
         IDC_OPTIMIZATION_SEQUENCES,
         nullptr,
         {{IDC_OPTIMIZATION_SWAP, true}, {IDC_OPTIMIZATION_SWAP_LIMIT, true}}},
    };
    const test::ContentSheet sheet;
    CParamTree expected(kProfileTable);
    expected.CopyFrom(sheet.Settings());
    for (const auto& [position, control, input, enabled] : steps)
    {
        const CWindow page = sheet.Show(position);
        Enter(page.Item(control), input);
        for (const auto& [other, isEnabled] : enabled)
        {
            INFO("control ", control, " makes ", other);
            CHECK(page.Item(other).IsEnabled() == isEnabled);
        }
    }
    expected.SetInt(L"Compression.Mono.Method", 5);
    expected.SetInt(L"Graphics.Color.Convert.Method", 1);
    expected.SetInt(L"Graphics.MonoAndDrawings.Convert.Method", 2);
    expected.SetInt(L"Fonts.Subset", 0);
    CheckSameKeys(sheet.Settings(), expected);
}

TEST_CASE("the two resolutions of a class bound each other")
{
    const test::ContentSheet sheet;
    const CWindow page = sheet.Show(kGraphicsPage);
    const CWindow to = page.Item(IDC_GRAPHICS_INDEXED_TO);
    const CWindow ifAbove = page.Item(IDC_GRAPHICS_INDEXED_ABOVE);
    CHECK_FALSE(to.IsEnabled());
    test::ChooseEntry(page.Item(IDC_GRAPHICS_INDEXED_DOWNSAMPLE), 1);
    CHECK_FALSE(page.Item(IDC_GRAPHICS_COLOR_TO).IsEnabled());

    test::TypeAndLeave(ifAbove, L"300");
    test::TypeAndLeave(to, L"301");
    CHECK(test::TextOf(to) == L"300");
    test::TypeAndLeave(to, L"100");
    test::TypeAndLeave(ifAbove, L"99");
    CHECK(test::TextOf(ifAbove) == L"100");
    ifAbove.Focus();
    test::PressKey(VK_UP);
    CHECK(sheet.Settings().GetInt(L"Graphics.Indexed.Downsample.IfAbove") == 101);
}
