#include "driver/settings/schema.h"

namespace
{

using namespace row;

// The formatter would pack the keys into columns.
// clang-format off
constexpr ParamValueName kOrientations[] = {{L"Portrait", 1}, {L"Landscape", 2}};
constexpr ParamDesc kDevMode[] = {
    Int(L"PapSize", 9),
    Int(L"CWidth", 2100),
    Int(L"CHeight", 2100),
    Int(L"DPI", 300),
    Int(L"Scale", 100),
    Int(L"Margin", 0),
    Int(L"Orientation", 1, kOrientations),
    Int(L"Units", 1),
};

constexpr ParamValueName kLayoutTypes[] = {{L"Normal", 0}, {L"nUP", 1}, {L"Booklet", 2}};
constexpr ParamValueName kNupOrders[] = {
    {L"AcrossFromLeft", 0}, {L"DownFromLeft", 1}, {L"AcrossFromRight", 2}, {L"DownFromRight", 3},
};
constexpr ParamValueName kBookletTypes[] = {{L"Brochure", 0}, {L"Book", 1}};
constexpr ParamDesc kPaper[] = {
    Int(L"LayoutType", 0, kLayoutTypes),
    YesNo(L"MirrorX", false),
    YesNo(L"MirrorY", false),
    Int(L"LeftPos", 0),
    Int(L"TopPos", 0),
    Int(L"PageScale", 1000),
    YesNo(L"Center", true),
    YesNo(L"Fit", true),
    Int(L"Nup", 0),
    Int(L"NupOrder", 0, kNupOrders),
    YesNo(L"Borders", false),
    Int(L"BookletType", 0, kBookletTypes),
    Int(L"SheetsInBook", 4),
    Int(L"GutterSize", 127),
    Int(L"SheetSizeIndex", -1),
    Int(L"SheetWidth", 2100),
    Int(L"SheetHeight", 2970),
};

constexpr ParamValueName kSpecifications[] = {
    {L"Auto", 0}, {L"1.3", 3}, {L"1.4", 4}, {L"1.5", 5}, {L"1.6", 6}, {L"1.7", 7}, {L"PDFA-1b", -1}, {L"PDFA-1a", -2},
};
constexpr ParamValueName kPageLayouts[] = {
    {L"Default", 0}, {L"SinglePage", 1}, {L"OneColumn", 2}, {L"TwoColumnLeft", 3}, {L"TwoColumnRight", 4},
};
constexpr ParamValueName kPageModes[] = {
    {L"Default", 0}, {L"ShowNone", 1}, {L"Bookmarks", 2}, {L"Thumbnails", 3}, {L"FullScreen", 4},
};
constexpr ParamValueName kFullScreenModes[] = {
    {L"Default", 0}, {L"ShowNone", 1}, {L"Bookmarks", 2}, {L"OptionalContent", 3},
};
constexpr ParamValueName kMagnifications[] = {
    {L"Default", 0}, {L"ActualSize", 1}, {L"FitPage", 2}, {L"FitWidth", 3}, {L"FitHeight", 4}, {L"Level", 5},
};
// The style is the high byte, and its variant the low one.
constexpr ParamValueName kTransitionStyles[] = {
    {L"Replace", 0x000}, {L"SplitHorizontalIn", 0x100}, {L"SplitHorizontalOut", 0x101}, {L"SplitVerticalIn", 0x102},
    {L"SplitVerticalOut", 0x103}, {L"BlindsHorizontal", 0x200}, {L"BlindsVertical", 0x201}, {L"BoxIn", 0x300},
    {L"BoxOut", 0x301}, {L"WipeRight", 0x400}, {L"WipeRightUp", 0x401}, {L"WipeUp", 0x402}, {L"WipeLeftUp", 0x403},
    {L"WipeLeft", 0x404}, {L"WipeLeftDown", 0x405}, {L"WipeDown", 0x406}, {L"WipeRightDown", 0x407},
    {L"Dissolve", 0x500}, {L"GlitterRight", 0x600}, {L"GlitterDown", 0x601}, {L"GlitterRightDown", 0x602},
    {L"FlyIn", 0x700}, {L"FlyInRight", 0x701}, {L"FlyInUp", 0x702}, {L"FlyInLeft", 0x703}, {L"FlyInDown", 0x704},
    {L"FlyOut", 0x800}, {L"FlyOutRight", 0x801}, {L"FlyOutUp", 0x802}, {L"FlyOutLeft", 0x803}, {L"FlyOutDown", 0x804},
    {L"PushRight", 0x900}, {L"PushRightUp", 0x901}, {L"PushUp", 0x902}, {L"PushLeftUp", 0x903}, {L"PushLeft", 0x904},
    {L"PushLeftDown", 0x905}, {L"PushDown", 0x906}, {L"PushRightDown", 0x907}, {L"CoverRight", 0xA00},
    {L"CoverRightUp", 0xA01}, {L"CoverUp", 0xA02}, {L"CoverLeftUp", 0xA03}, {L"CoverLeft", 0xA04},
    {L"CoverLeftDown", 0xA05}, {L"CoverDown", 0xA06}, {L"CoverRightDown", 0xA07}, {L"UncoverRight", 0xB00},
    {L"UncoverRightUp", 0xB01}, {L"UncoverUp", 0xB02}, {L"UncoverLeftUp", 0xB03}, {L"UncoverLeft", 0xB04},
    {L"UncoverLeftDown", 0xB05}, {L"UncoverDown", 0xB06}, {L"UncoverRightDown", 0xB07}, {L"Fade", 0xC00},
    {L"Random", 0xD00},
};
constexpr ParamDesc kGeneral[] = {
    Int(L"Specification", 0, kSpecifications),
    Int(L"PageLayout", 0, kPageLayouts),
    Int(L"PageMode", 0, kPageModes),
    Int(L"FullScreenMode", 0, kFullScreenModes),
    Int(L"MagnificationType", 0, kMagnifications),
    Int(L"MagnificationLevel", 100),
    Int(L"OpenToPage", 0),
    YesNo(L"HideToolbars", false),
    YesNo(L"HideMenubar", false),
    YesNo(L"HideUI", false),
    YesNo(L"FitWindow", false),
    YesNo(L"CenterWindow", false),
    YesNo(L"ShowDocTitle", false),
    Int(L"TransitionStyle", 0, kTransitionStyles),
    Int(L"PageDuration", 0),
    Int(L"TransDuration", 1000),
};

constexpr ParamValueName kColorMethods[] = {
    {L"Auto", 0}, {L"JPEG", 1}, {L"ZIP", 2}, {L"JPEGZIP", 3}, {L"J2K", 4}, {L"J2KZIP", 5},
};
constexpr ParamDesc kColorCompression[] = {
    YesNo(L"Enabled", true),
    Int(L"Method", 0, kColorMethods),
    Int(L"JPEGQuality", 75),
};

constexpr ParamValueName kIndexedMethods[] = {{L"Auto", 0}, {L"PackBits", 1}, {L"ZIP", 2}, {L"LZW", 3}};
constexpr ParamDesc kIndexedCompression[] = {
    YesNo(L"Enabled", true),
    Int(L"Method", 0, kIndexedMethods),
};

constexpr ParamValueName kMonoMethods[] = {
    {L"Auto", 0}, {L"ZIP", 1}, {L"CCITT3", 2}, {L"CCITT4", 3}, {L"RLE", 4}, {L"JBIG2", 5},
};
constexpr ParamValueName kJbig2Methods[] = {{L"Standard", 0}, {L"CropBorders", 1}, {L"Symbols", 2}};
constexpr ParamDesc kMonoCompression[] = {
    YesNo(L"Enabled", true),
    Int(L"Method", 0, kMonoMethods),
    Int(L"JBIG2Method", 0, kJbig2Methods),
};

constexpr ParamDesc kCompression[] = {
    YesNo(L"Graphics", true),
    YesNo(L"Text", true),
    YesNo(L"ASCII", false),
    Group(L"Color", kColorCompression),
    Group(L"Indexed", kIndexedCompression),
    Group(L"Mono", kMonoCompression),
};

constexpr ParamValueName kDownsampleMethods[] = {{L"None", 0}, {L"Linear", 1}, {L"Bilinear", 2}, {L"Bicubic", 3}};
constexpr ParamDesc kDownsample[] = {
    Int(L"Method", 0, kDownsampleMethods),
    Int(L"To", 96),
    Int(L"IfAbove", 128),
};

constexpr ParamValueName kConvertMethods[] = {
    {L"None", 0}, {L"ToGrayscale", 1}, {L"ToMonochrome", 2}, {L"ToBlackAndWhite", 3},
};
constexpr ParamDesc kImageConversion[] = {
    Int(L"Method", 0, kConvertMethods),
    YesNo(L"Dither", true),
};

constexpr ParamDesc kImageGraphics[] = {
    Group(L"Downsample", kDownsample),
    Group(L"Convert", kImageConversion),
};

constexpr ParamDesc kMonoConversion[] = {
    Int(L"Method", 0, kConvertMethods),
    Int(L"Threshold", 128),
};

constexpr ParamDesc kMonoGraphics[] = {
    Group(L"Downsample", kDownsample),
    Group(L"Convert", kMonoConversion),
};

constexpr ParamDesc kGraphics[] = {
    Group(L"Color", kImageGraphics),
    Group(L"Indexed", kImageGraphics),
    Group(L"MonoAndDrawings", kMonoGraphics),
};

constexpr ParamDesc kFontList[] = {
    YesNo(L"Enable", false),
    Text(L"Fonts", L";"),
};

constexpr ParamDesc kFonts[] = {
    YesNo(L"EmbedAll", false),
    YesNo(L"EmbedProtected", true),
    YesNo(L"WriteToUnicode", true),
    YesNo(L"Subset", true),
    Int(L"SubsetLevel", 100),
    Group(L"AlwaysEmbed", kFontList),
    Group(L"NeverEmbed", kFontList),
};

constexpr ParamValueName kRepeatModes[] = {{L"NoRepeat", 0}, {L"RepeatLastPage", 1}, {L"RepeatContinuous", 2}};
constexpr ParamValueName kHorizontalAlignments[] = {{L"Left", 0}, {L"Center", 1}, {L"Right", 2}};
constexpr ParamValueName kVerticalAlignments[] = {{L"Top", 0}, {L"Middle", 1}, {L"Bottom", 2}};
constexpr ParamDesc kOverlay[] = {
    YesNo(L"Enabled", false),
    Text(L"OverlayFile"),
    Password(L"OverlayPassword"),
    YesNo(L"AsForeground", false),
    Int(L"Repeat", 0, kRepeatModes),
    Int(L"AlignH", 1, kHorizontalAlignments),
    Int(L"AlignV", 1, kVerticalAlignments),
    YesNo(L"Fit", false),
    YesNo(L"KeepAspect", false),
};

constexpr ParamDesc kPerms40[] = {
    YesNo(L"AllowPrinting", false),
    YesNo(L"AllowChanging", false),
    YesNo(L"AllowCopying", false),
    YesNo(L"AllowComments", false),
};

constexpr ParamDesc kPerms128[] = {
    YesNo(L"ContentAccess", false),
    YesNo(L"AllowCopying", false),
    Int(L"Changes", 0),
    Int(L"Printing", 0),
    YesNo(L"EncryptMeta", true),
};

constexpr ParamValueName kEncryptionTypes[] = {{L"40RSA", 0}, {L"128RSA", 1}, {L"128AES", 2}, {L"256AES", 3}};
constexpr ParamDesc kSecurity[] = {
    YesNo(L"Enabled", false),
    YesNo(L"HasUserPassword", false),
    YesNo(L"HasOwnerPassword", false),
    Password(L"UserPassword"),
    Password(L"OwnerPassword"),
    Int(L"Type", 0, kEncryptionTypes),
    Group(L"Perms40", kPerms40),
    Group(L"Perms128", kPerms128),
};

constexpr ParamValueName kCertificateStores[] = {{L"System", 0}, {L"File", 1}};
constexpr ParamValueName kSignatureGraphics[] = {{L"None", 0}, {L"Image", 1}, {L"Name", 2}};
constexpr ParamDesc kDigiSig[] = {
    YesNo(L"Enabled", false),
    Int(L"Store", 0, kCertificateStores),
    Binary(L"Hash"),
    Text(L"PFXFile"),
    Password(L"PFXPassword"),
    Text(L"Reason"),
    Text(L"Location"),
    Text(L"Contact"),
    Int(L"Graphic", 2, kSignatureGraphics),
    Text(L"GraphicFileName"),
    Int(L"ShowFlags", 63),
    Int(L"Page", -1),
    Int(L"Left", 254),
    Int(L"Top", 254),
    Int(L"Width", 508),
    Int(L"Height", 168),
    YesNo(L"Invisible", false),
};

constexpr ParamValueName kBorderTypes[] = {{L"None", 0}, {L"Underline", 1}, {L"Rectangle", 2}};
constexpr ParamValueName kBorderStyles[] = {{L"Solid", 0}, {L"Dashed", 1}, {L"Dotted", 2}};
constexpr ParamDesc kLinkBorder[] = {
    Int(L"Type", 0, kBorderTypes),
    Int(L"Style", 0, kBorderStyles),
    Int(L"Color", 0xFF0000),
    Int(L"Width", 10),
};

constexpr ParamDesc kLinks[] = {
    YesNo(L"Enabled", false),
    YesNo(L"DetectFiles", false),
    YesNo(L"CheckExistance", false),
    Group(L"Border", kLinkBorder),
};

constexpr ParamDesc kWatermarks[] = {
    YesNo(L"Enabled", false),
    Text(L"Watermarks"),
};

constexpr ParamDesc kPageLinePart[] = {
    Text(L"Font", L"Arial"),
    Int(L"FontSize", 100),
    YesNo(L"FontBold", false),
    YesNo(L"FontItalic", false),
    Int(L"Color", 0),
    Text(L"Value"),
};

constexpr ParamDesc kPageLine[] = {
    Group(L"Left", kPageLinePart),
    Group(L"Center", kPageLinePart),
    Group(L"Right", kPageLinePart),
};

constexpr ParamDesc kHeadersFooters[] = {
    YesNo(L"Enabled", false),
    Group(L"Header", kPageLine),
    Group(L"Footer", kPageLine),
    Int(L"FirstPageNumber", 1),
    Int(L"OffsetLeft", 127),
    Int(L"OffsetTop", 127),
    Int(L"OffsetRight", 127),
    Int(L"OffsetBottom", 127),
};

constexpr ParamDesc kDocInfo[] = {
    YesNo(L"Enabled", false),
    YesNo(L"AskForDocInfo", false),
    YesNo(L"AddXMP", false),
    Text(L"Title"),
    Text(L"Subject"),
    Text(L"Author"),
    Text(L"Keywords"),
    Text(L"Creator"),
};

constexpr ParamDesc kAutoNumber[] = {
    Int(L"Start", 1),
    Int(L"NumDigits", 3),
};

constexpr ParamValueName kSaveTypes[] = {{L"pdfLodger", 0}, {L"AppendToLast", 1}, {L"Save", 2}, {L"JustEmail", 3}};
constexpr ParamValueName kWhenExists[] = {
    {L"ShowWarning", 0}, {L"Overwrite", 1}, {L"AutoNumber", 2}, {L"Append", 3}, {L"InsertBefore", 4},
    {L"InsertAfter", 4}, {L"Ask", 5},
};
constexpr ParamDesc kSave[] = {
    Int(L"SaveType", 2, kSaveTypes),
    YesNo(L"ShowSaveDialog", true),
    Text(L"Path"),
    Text(L"File", L"%[DocName]"),
    YesNo(L"StripPath", false),
    Int(L"WhenExists", 0, kWhenExists),
    Group(L"AutoNumber", kAutoNumber),
    YesNo(L"RunApp", true),
    YesNo(L"RunCustom", false),
    Text(L"AppName"),
    Text(L"AppParams", L"%f"),
    YesNo(L"UseLastPath", true),
};

constexpr ParamValueName kMailMethods[] = {{L"LaunchClient", 0}, {L"SendViaClient", 1}, {L"SendViaSMTP", 2}};
constexpr ParamDesc kEMail[] = {
    YesNo(L"Enabled", false),
    Int(L"Method", 0, kMailMethods),
    Text(L"From"),
    Text(L"To"),
    Text(L"Cc"),
    Text(L"Bcc"),
    Text(L"Subject"),
    Text(L"Content"),
    YesNo(L"ZIP", true),
    Text(L"Server"),
};

constexpr ParamValueName kBlendModes[] = {
    {L"Normal", 0}, {L"Multiply", 1}, {L"Screen", 2}, {L"Overlay", 3}, {L"Darken", 4}, {L"Lighten", 5},
    {L"ColorDodge", 6}, {L"ColorBurn", 7}, {L"HardLight", 8}, {L"SoftLight", 9}, {L"Difference", 10},
    {L"Exclusion", 11},
};
constexpr ParamValueName kDeTesselations[] = {{L"None", 0}, {L"Simple", 1}};
constexpr ParamDesc kOptimizations[] = {
    Int(L"Blending", 4, kBlendModes),
    Int(L"DeTesselation", 1, kDeTesselations),
    YesNo(L"UseTransparency", true),
    YesNo(L"UseMaskedImages", true),
    YesNo(L"GrayPaletteAsRGB", false),
    YesNo(L"ImagesOptimization", true),
    YesNo(L"EnableSwapping", true),
    Int(L"SwapToDiskLimit", 1),
};

constexpr ParamValueName kBookmarkDisplayModes[] = {
    {L"AllOpended", 0}, {L"AllClosed", 1}, {L"ByItem", 2}, {L"OpenToLevel", 3},
};
constexpr ParamDesc kBookmarks[] = {
    YesNo(L"Enabled", false),
    YesNo(L"AllowMultiLine", true),
    YesNo(L"DocTitleAsRoot", false),
    YesNo(L"MatchLevel", false),
    Int(L"DisplayMode", 2, kBookmarkDisplayModes),
    Int(L"UpToLevel", 1),
    Text(L"Template"),
};

constexpr ParamDesc kExtraFile[] = {
    YesNo(L"Enabled", false),
    Text(L"FileName"),
    Password(L"Password"),
};

constexpr ParamDesc kExtraFiles[] = {
    Group(L"Before", kExtraFile),
    Group(L"After", kExtraFile),
};

constexpr ParamDesc kBookmarkRule[] = {
    Text(L"Title"),
    Int(L"Parent", -1),
    Int(L"Flags", 0),
    Text(L"FontName", L"Arial"),
    Int(L"FontSize", 120),
    Int(L"DeltaSize", 10),
    Int(L"DetColor", 0),
    Int(L"DispColor", 0),
};

constexpr ParamDesc kBookmarkTemplate[] = {
    Text(L"Name"),
    Text(L"Comment"),
    Items(kBookmarkRule),
};

constexpr ParamDesc kBookmarkTemplates[] = {Items(kBookmarkTemplate)};

constexpr ParamValueName kMailSecurities[] = {
    {L"None", 0}, {L"STARTTLS", 1}, {L"SSLTLS", 2}, {L"No", 0}, {L"False", 0}, {L"Disable", 0}, {L"Yes", 1},
    {L"True", 1}, {L"Enable", 1},
};
constexpr ParamDesc kMailServer[] = {
    Text(L"ServerName"),
    Int(L"Port", 25),
    YesNo(L"NeedAuth", false),
    Text(L"User"),
    Password(L"Password"),
    Int(L"Secured", 0, kMailSecurities),
};

constexpr ParamDesc kMailServers[] = {Items(kMailServer)};

constexpr ParamValueName kWatermarkTypes[] = {{L"Text", 0}, {L"Graphic", 1}};
constexpr ParamValueName kPlaceTypes[] = {
    {L"AllPages", 0}, {L"FirstPage", 1}, {L"LastPage", 2}, {L"EvenPages", 3}, {L"OddPages", 4}, {L"Range", 5},
};
constexpr ParamDesc kWatermark[] = {
    Text(L"Name"),
    Int(L"Flags", 28),
    Int(L"Type", 0, kWatermarkTypes),
    Text(L"FontName", L"Arial"),
    YesNo(L"FontBold", false),
    YesNo(L"FontItalic", false),
    YesNo(L"FontOutline", false),
    Int(L"FontSize", 120),
    YesNo(L"AutoFontSize", true),
    Int(L"Color", 0),
    Text(L"Text", L"PDF-Quillet 4.0"),
    Text(L"FileName"),
    Int(L"Width", 1000),
    Int(L"Height", 1000),
    Int(L"TransColor", 0xFFFFFF),
    YesNo(L"Transparent", false),
    YesNo(L"KeepAspect", true),
    YesNo(L"Fit", true),
    Int(L"Align", 0x11),
    Int(L"OffsetX", 0),
    Int(L"OffsetY", 0),
    Int(L"Rotate", 0),
    Int(L"Opacity", 100),
    Int(L"PlaceType", 0, kPlaceTypes),
    Text(L"Range"),
};

constexpr ParamDesc kWatermarksItems[] = {Items(kWatermark)};

constexpr ParamDesc kCustomForm[] = {
    Text(L"Name"),
    Int(L"Unit", 1),
    Int(L"Width", 2100),
    Int(L"Height", 2970),
};

constexpr ParamDesc kCustomForms[] = {Items(kCustomForm)};

// The machine's forms are written by hand or by tools. A side that one of them lacks must not be taken for A4's, so it
// reads as 0, which no form may have.
constexpr ParamDesc kMachineForm[] = {
    Text(L"Name"),
    Int(L"Unit", 1),
    Int(L"Width", 0),
    Int(L"Height", 0),
};

constexpr ParamDesc kMachineForms[] = {Items(kMachineForm)};

constexpr ParamDesc kSimple[] = {
    YesNo(L"EmbedAll", false),
    YesNo(L"RunApp", true),
    Int(L"Compression", 0),
};

constexpr ParamDesc kSaver[] = {
    YesNo(L"ShowProgress", true).With(RowFlags::NotStored),
    Text(L"AddinFile").With(RowFlags::NotStored),
    Text(L"EnvOrder", L"UAM"),
};

constexpr ParamDesc kTimeStamp[] = {
    YesNo(L"Enable", false),
    Text(L"ServerName"),
    Text(L"ServerURL"),
    Text(L"ServerLogin"),
    Password(L"ServerPassword"),
    YesNo(L"RequireAuth", false),
};

constexpr ParamDesc kProfile[] = {
    Text(L"Name"),
    Text(L"Comment"),
    Group(L"DevMode", kDevMode),
    Group(L"Paper", kPaper),
    Group(L"General", kGeneral),
    Group(L"Compression", kCompression),
    Group(L"Graphics", kGraphics),
    Group(L"Fonts", kFonts),
    Group(L"Overlay", kOverlay),
    Group(L"Security", kSecurity),
    Group(L"DigiSig", kDigiSig),
    Group(L"Links", kLinks),
    Group(L"Watermarks", kWatermarks),
    Group(L"HeadersFooters", kHeadersFooters),
    Group(L"DocInfo", kDocInfo),
    Group(L"Save", kSave),
    Group(L"EMail", kEMail),
    Group(L"Optimizations", kOptimizations),
    Group(L"Bookmarks", kBookmarks),
    Group(L"ExtraFiles", kExtraFiles),
    Group(L"BookmarkTemplates", kBookmarkTemplates),
    Group(L"SMPTList", kMailServers),
    Group(L"WatermarksItems", kWatermarksItems),
    Group(L"CustomForms", kCustomForms),
    Group(L"Simple", kSimple),
    Group(L"Saver", kSaver).With(RowFlags::NotStored),
    Group(L"TimeStamp", kTimeStamp),
};

constexpr ParamDesc kTimeStampServer[] = {
    Text(L"Name"),
    Text(L"URL"),
    Text(L"Login"),
    Password(L"Password"),
    YesNo(L"RequireAuth", false),
};
// clang-format on

constexpr ParamDesc kTimeStampServers[] = {Items(kTimeStampServer)};
constexpr ParamDesc kTimeStampServerList[] = {Group(L"TSAServers", kTimeStampServers)};

} // namespace

constinit const ParamDesc kProfileTable = Root(kProfile);
constinit const ParamDesc kPaperTable = Root(kPaper);
constinit const ParamDesc kDigiSigTable = Root(kDigiSig);
constinit const ParamDesc kMachineFormsTable = Root(kMachineForms);
constinit const ParamDesc kTimeStampServersTable = Root(kTimeStampServerList);
