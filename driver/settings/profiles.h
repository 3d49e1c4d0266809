// Profiles: named settings trees that each printer keeps in the registry, for the user and for the machine, and that
// travel as ".ppr" files. A null or empty printer name means the default device. A profile name with a backslash is
// neither loaded nor saved.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/registry/driver_key.h"
#include "driver/settings/schema.h"
#include "driver/settings/tree/param_tree.h"

#include <optional>

struct ProfileRecord : CMemObject
{
    explicit ProfileRecord(std::wstring_view profileName = {}, std::wstring_view profileComment = {});

    // These copy name and comment from and to the tree's keys "Name" and "Comment".
    [[nodiscard]] bool TakeNameFromSettings();
    void PutNameIntoSettings() const { PutNameInto(settings); }
    void PutNameInto(ParamRef tree) const;

    bool isProtected = false; // the settings dialog neither edits nor removes it
    CStrBufW name;
    CStrBufW comment;
    CParamTree settings{kProfileTable};
};

using ProfileList = COwnedArray<ProfileRecord>;

// Valid, and short enough for a registry key.
bool IsStorableProfileName(std::wstring_view name);

// The first profile but the one at `skip` that has this name in any case; -1 when there is none.
int32_t FindProfileByName(const ProfileList& list, std::wstring_view name, int32_t skip = -1);

// Key paths below either hive; none for a name that is not valid. An empty profile name means "Current".
std::optional<CStrBufW> BuildProfilesKeyPath(const wchar_t* printer);
std::optional<CStrBufW> BuildProfileKeyPath(const wchar_t* printer, std::wstring_view profile);

// Loads one of the user's profiles on top of the tree's values, and adds the machine's paper forms.
bool LoadProfile(ParamRef tree, const wchar_t* printer, std::wstring_view profile);
bool SaveProfile(ParamRef tree, const wchar_t* printer, std::wstring_view profile);
bool DeleteUserProfile(const wchar_t* printer, std::wstring_view profile);

// Builds the tree anew from the profile that the private part names, or "Current", and writes that name back.
void LoadProfileForDevmode(const wchar_t* printer, const wchar_t* fallbackPrinter, DrvPrivateDevmode* privatePart,
                           CParamTree& tree);

// Gives the user a copy of each machine profile whose name the user has none of.
void ResetUserProfiles(const wchar_t* printer);

// Appends, fully loaded, the hive's profiles whose names are not in the list yet. False when one of them could not be
// read, so that the list must not replace what is stored.
bool EnumProfileKeys(ProfileList& list, const wchar_t* printer, DriverHive hive);

// These two start from the defaults. The second also takes the record's name and comment from what it loaded.
bool LoadProfileFromRegistry(ProfileRecord& record, HKEY root, std::wstring_view keyPath);
bool LoadProfileByName(ProfileRecord& record, const wchar_t* printer, std::wstring_view profile, DriverHive hive);

bool SaveProfileToRegistry(const ProfileRecord& record, const wchar_t* printer, DriverHive hive);

// Replaces all of the user's profiles. A list with a name that no key can have changes nothing.
bool SaveUserProfileList(const ProfileList& list, const wchar_t* printer);

// False leaves the record with an empty name and a default tree.
bool LoadProfileFile(ProfileRecord& record, const wchar_t* path);

// Writes every key. False leaves no partial file.
bool SaveProfileFile(const ProfileRecord& record, const wchar_t* path);

// Fills both parts from the templates and the profile, and makes `tree`, if not null, a copy of the profile's settings.
void ProfileToDevMode(const ProfileRecord& record, DEVMODEW& publicPart, DrvPrivateDevmode& privatePart, ParamRef tree,
                      const wchar_t* deviceName);

// Makes the record's settings a copy of `tree` with the DEVMODE's paper. A record that has a name keeps it and its
// comment; another takes both from the tree.
void DevModeToProfile(ProfileRecord& record, const DEVMODEW& publicPart, const DrvPrivateDevmode& privatePart,
                      ParamRef tree);
