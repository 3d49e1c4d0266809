#include "settings_ui/pages/general/transitions.h"

namespace
{

constexpr int kTypeShift = 8;
constexpr int kFieldMask = 0xFF;

constexpr const wchar_t* kSplitModes[] = {L"Horizontal In", L"Horizontal Out", L"Vertical In", L"Vertical Out"};
constexpr const wchar_t* kBlindsModes[] = {L"Horizontal", L"Vertical"};
constexpr const wchar_t* kBoxModes[] = {L"In", L"Out"};
constexpr const wchar_t* kGlitterModes[] = {L"Right", L"Down", L"Right Down"};
constexpr const wchar_t* kFlyModes[] = {L"", L"Right", L"Up", L"Left", L"Down"};
constexpr const wchar_t* kDirections[] = {
    L"Right", L"Right Up", L"Up", L"Left Up", L"Left", L"Left Down", L"Down", L"Right Down",
};

constexpr TransitionType kTypes[] = {
    {L"Replace", {}},        {L"Split", kSplitModes}, {L"Blinds", kBlindsModes},   {L"Box", kBoxModes},
    {L"Wipe", kDirections},  {L"Dissolve", {}},       {L"Glitter", kGlitterModes}, {L"Fly In", kFlyModes},
    {L"Fly Out", kFlyModes}, {L"Push", kDirections},  {L"Cover", kDirections},     {L"Uncover", kDirections},
    {L"Fade", {}},           {L"Random", {}},
};

} // namespace

std::span<const TransitionType> TransitionTypes()
{
    return kTypes;
}

TransitionStyle TransitionStyle::Unpack(int32_t packed)
{
    const int type = (packed >> kTypeShift) & kFieldMask;
    return type < std::ssize(kTypes) ? TransitionStyle{type, packed & kFieldMask} : TransitionStyle{};
}

int32_t TransitionStyle::Pack() const
{
    return type << kTypeShift | mode;
}
