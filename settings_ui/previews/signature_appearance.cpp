/*
 * Builds the text of a visible signature and decides which parts of its box the graphic and the
 * text get. JoinShownLines serves both jobs: its result is the text, and its being empty tells
 * LayOutSignature that a graphic may have the whole box. The date is formatted apart from this and
 * enters the text as a ready string in the appearance.
 */
#include "settings_ui/previews/signature_appearance.h"

#include <cstdlib>

namespace
{

constexpr wchar_t kSignerLabel[] = L"Digitally signed by ";

struct Line
{
    SignatureTexts flag;
    const wchar_t* label;
    CStrBufW SignatureAppearance::*value;
};

// The order here is the order of the lines in the signature; it differs from the order of the flag
// bits.
constexpr Line kLines[] = {
    {SignatureTexts::Name, kSignerLabel, &SignatureAppearance::name},
    {SignatureTexts::DistinguishedName, L"DN: ", &SignatureAppearance::distinguishedName},
    {SignatureTexts::Reason, L"Reason: ", &SignatureAppearance::reason},
    {SignatureTexts::Location, L"Location: ", &SignatureAppearance::location},
    {SignatureTexts::Date, L"Date: ", &SignatureAppearance::date},
};

CStrBufW JoinShownLines(const SignatureAppearance& appearance)
{
    CStrBufW text;
    for (const Line& line : kLines)
    {
        const CStrBufW& value = appearance.*line.value;
        if (!HasFlag(appearance.shown, line.flag) || value.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text.AppendChar(L'\n');
        if (HasFlag(appearance.shown, SignatureTexts::Labels))
            text.Append(line.label);
        text.Append(value);
    }
    return text;
}

// Both parts use the same rounded-down half, so they are equally large and an odd pixel widens the
// gap. A box from 0 to 101 gives 0 to 49 and 52 to 101.
SignatureLayout SplitAlongLongerSide(const RECT& box)
{
    RECT graphic = box;
    RECT text = box;
    if (WidthOf(box) < HeightOf(box))
    {
        graphic.bottom = box.top + HeightOf(box) / 2 - 1;
        text.top = box.bottom - HeightOf(box) / 2 + 1;
    }
    else
    {
        graphic.right = box.left + WidthOf(box) / 2 - 1;
        text.left = box.right - WidthOf(box) / 2 + 1;
    }
    return {graphic, text};
}

LONG BiasInForce()
{
    TIME_ZONE_INFORMATION zone = {};
    switch (GetTimeZoneInformation(&zone))
    {
    // Bias alone leaves out the seasonal part. With a Bias of -60 and a DaylightBias of -60,
    // summer gives -120.
    case TIME_ZONE_ID_DAYLIGHT:
        return zone.Bias + zone.DaylightBias;
    case TIME_ZONE_ID_STANDARD:
        return zone.Bias + zone.StandardBias;
    case TIME_ZONE_ID_UNKNOWN:
        return zone.Bias;
    default:
        return 0;
    }
}

} // namespace

SignatureLayout LayOutSignature(const SignatureAppearance& appearance, const RECT& box, bool hasPicture)
{
    // An image that is wanted but not loaded counts as no graphic, so the text gets the whole box.
    if (appearance.graphic == SignatureGraphic::None || (appearance.graphic == SignatureGraphic::Image && !hasPicture))
        return {.text = box};
    return JoinShownLines(appearance).IsEmpty() ? SignatureLayout{.graphic = box} : SplitAlongLongerSide(box);
}

CStrBufW ComposeSignatureText(const SignatureAppearance& appearance)
{
    CStrBufW text = JoinShownLines(appearance);
    return text.IsEmpty() ? StrBufConcatW(kSignerLabel, appearance.name) : std::move(text);
}

CStrBufW FormatSignatureDate(const SYSTEMTIME& localTime, LONG bias)
{
    constexpr LONG kMinutesPerHour = 60;
    CStrBufW text = FormatText(L"%.4d.%.2d.%.2d %.2d:%.2d:%.2d ", localTime.wYear, localTime.wMonth, localTime.wDay,
                               localTime.wHour, localTime.wMinute, localTime.wSecond);
    // The sign turns round, because the bias is negative where local time is ahead of UTC: -330
    // becomes +05'30'.
    if (bias == 0)
        text.Append(L"Z");
    else
        text.Append(FormatText(L"%c%.2d'%.2d'", bias < 0 ? L'+' : L'-', std::abs(bias) / kMinutesPerHour,
                               std::abs(bias) % kMinutesPerHour));
    return text;
}

CStrBufW CurrentSignatureDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatSignatureDate(now, BiasInForce());
}
