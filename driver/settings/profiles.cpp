#include "driver/settings/profiles.h"

#include "driver/settings/paper_forms.h"
#include "driver/settings/stores/registry_store.h"

#include <shlwapi.h>

namespace
{

constexpr wchar_t kNameKey[] = L"Name";
constexpr wchar_t kCommentKey[] = L"Comment";

std::optional<CStrBufW> BuildKeyPath(const wchar_t* printer, std::wstring_view profile)
{
    const std::wstring_view device = TextView(printer).empty() ? kDefaultDeviceName : printer;
    CStrBufW path;
    if (!IsValidProfileName(profile) || !JoinKeyPath(path, {kDriverKeyPath, device, L"Profiles", profile}))
        return std::nullopt;
    return path;
}

// When memory runs out the tree is marked, so that the defaults which it holds instead are never saved.
bool LoadWithForms(ParamRef tree, HKEY root, std::optional<std::wstring_view> path)
{
    if (!tree)
        return false;
    const ResultCode result = path ? CParamRegStore(root, *path).Load(tree) : kParamOutOfMemory;
    if (result == kParamOutOfMemory)
        tree.Node()->MarkTreeIncomplete();
    LoadCustomForms(tree);
    return Succeeded(result) && !tree.Node()->IsTreeIncomplete();
}

bool LoadNamed(ParamRef tree, const wchar_t* printer, std::wstring_view profile, DriverHive hive)
{
    return IsValidProfileName(profile) && LoadWithForms(tree, RootKeyOf(hive), BuildProfileKeyPath(printer, profile));
}

bool SaveNamed(ParamRef tree, const wchar_t* printer, std::wstring_view profile, DriverHive hive)
{
    const auto path = BuildProfileKeyPath(printer, profile);
    return path && Succeeded(CParamRegStore(RootKeyOf(hive), *path).Save(tree, SaveScope::Differences));
}

bool DeleteUserKey(const std::optional<CStrBufW>& path)
{
    if (!path)
        return false;
    const LONG error = SHDeleteKeyW(HKEY_CURRENT_USER, path->Text());
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}

LONG OpenProfilesKey(CRegKeyEx& key, const wchar_t* printer, DriverHive hive)
{
    const auto path = BuildProfilesKeyPath(printer);
    return path ? key.Open(RootKeyOf(hive), path->Text(), KEY_READ) : ERROR_OUTOFMEMORY;
}

bool AppendStoredProfile(ProfileList& list, const CRegKeyEx& profilesKey, const wchar_t* name)
{
    auto record = MakeOwned<ProfileRecord>();
    if (!record)
        return false;
    const bool loaded = LoadProfileFromRegistry(*record, profilesKey.Get(), name) && record->TakeNameFromSettings();
    return Succeeded(record->name.Assign(name)) && list.Append(std::move(record)) && loaded;
}

} // namespace

ProfileRecord::ProfileRecord(std::wstring_view profileName, std::wstring_view profileComment)
{
    // A record that lost its name would be saved as "Current".
    if ((Failed(name.Assign(profileName)) || Failed(comment.Assign(profileComment))) && settings)
        settings.Node()->MarkTreeIncomplete();
}

bool ProfileRecord::TakeNameFromSettings()
{
    return Succeeded(name.Assign(settings.GetString(kNameKey))) &&
           Succeeded(comment.Assign(settings.GetString(kCommentKey)));
}

void ProfileRecord::PutNameInto(ParamRef tree) const
{
    tree.SetString(kNameKey, name);
    tree.SetString(kCommentKey, comment);
}

bool IsStorableProfileName(std::wstring_view name)
{
    return IsValidProfileName(name) && name.size() < std::extent_v<RegKeyName>;
}

int32_t FindProfileByName(const ProfileList& list, std::wstring_view name, int32_t skip)
{
    for (int32_t i = 0; i < static_cast<int32_t>(list.Count()); ++i)
    {
        if (i != skip && IsSameKeyName(list[i].name, name))
            return i;
    }
    return -1;
}

std::optional<CStrBufW> BuildProfilesKeyPath(const wchar_t* printer)
{
    return BuildKeyPath(printer, {});
}

std::optional<CStrBufW> BuildProfileKeyPath(const wchar_t* printer, std::wstring_view profile)
{
    return BuildKeyPath(printer, profile.empty() ? kCurrentProfileName : profile);
}

bool LoadProfile(ParamRef tree, const wchar_t* printer, std::wstring_view profile)
{
    return !profile.empty() && LoadNamed(tree, printer, profile, DriverHive::User);
}

bool SaveProfile(ParamRef tree, const wchar_t* printer, std::wstring_view profile)
{
    return SaveNamed(tree, printer, profile, DriverHive::User);
}

bool DeleteUserProfile(const wchar_t* printer, std::wstring_view profile)
{
    return DeleteUserKey(BuildProfileKeyPath(printer, profile));
}

void LoadProfileForDevmode(const wchar_t* printer, const wchar_t* fallbackPrinter, DrvPrivateDevmode* privatePart,
                           CParamTree& tree)
{
    tree.SetDescriptorTable(kProfileTable);
    const wchar_t* device = TextView(printer).empty() ? fallbackPrinter : printer;
    ResetUserProfiles(device);
    const std::wstring_view profile = privatePart ? privatePart->ProfileName() : kCurrentProfileName;
    LoadProfile(tree, device, profile);
    if (privatePart)
        privatePart->SetProfileName(profile);
}

void ResetUserProfiles(const wchar_t* printer)
{
    // Every capability query comes through here, and most machines have no profiles of their own.
    if (CRegKeyEx machineProfiles; OpenProfilesKey(machineProfiles, printer, DriverHive::Machine) != ERROR_SUCCESS)
        return;
    ProfileList list;
    if (!EnumProfileKeys(list, printer, DriverHive::User))
        return;
    const uint32_t userCount = list.Count();
    if (EnumProfileKeys(list, printer, DriverHive::Machine) && list.Count() > userCount)
        SaveUserProfileList(list, printer);
}

bool EnumProfileKeys(ProfileList& list, const wchar_t* printer, DriverHive hive)
{
    CRegKeyEx key;
    if (const LONG error = OpenProfilesKey(key, printer, hive))
        return error == ERROR_FILE_NOT_FOUND;
    bool complete = true;
    RegKeyName name;
    for (DWORD index = 0; GetSubkeyName(key.Get(), index, name); ++index)
    {
        if (FindProfileByName(list, name) < 0 && !AppendStoredProfile(list, key, name))
            complete = false;
    }
    return complete;
}

bool LoadProfileFromRegistry(ProfileRecord& record, HKEY root, std::wstring_view keyPath)
{
    record.settings.ResetToDefault();
    return LoadWithForms(record.settings, root, keyPath);
}

bool LoadProfileByName(ProfileRecord& record, const wchar_t* printer, std::wstring_view profile, DriverHive hive)
{
    record.settings.ResetToDefault();
    const bool loaded = LoadNamed(record.settings, printer, profile, hive);
    return record.TakeNameFromSettings() && loaded;
}

bool SaveProfileToRegistry(const ProfileRecord& record, const wchar_t* printer, DriverHive hive)
{
    record.PutNameIntoSettings();
    return SaveNamed(record.settings, printer, record.name, hive);
}

bool SaveUserProfileList(const ProfileList& list, const wchar_t* printer)
{
    // Nothing is deleted unless all can be written again.
    for (const ProfileRecord* record : list)
    {
        record->PutNameIntoSettings();
        if (!IsStorableProfileName(record->name) || !record->settings.IsComplete())
            return false;
    }
    bool saved = DeleteUserKey(BuildProfilesKeyPath(printer));
    for (const ProfileRecord* record : list)
        saved &= SaveProfileToRegistry(*record, printer, DriverHive::User);
    return saved;
}
