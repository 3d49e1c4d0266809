// Profiles as ".ppr" files.
#include "driver/settings/profiles.h"

#include "driver/settings/stores/profile_store.h"
#include "foundation/streams/file_stream.h"

namespace
{

void ClearRecord(ProfileRecord& record)
{
    record.isProtected = false;
    record.name.Free();
    record.comment.Free();
    record.settings.SetDescriptorTable(kProfileTable);
}

bool ReadRecord(ProfileRecord& record, const wchar_t* path)
{
    CFileStream file;
    return Succeeded(file.Open(path, FileDisposition::OpenExisting, StreamAccess::Read)) &&
           Succeeded(CParamProfileStore(&file).Load(record.settings)) && record.TakeNameFromSettings() &&
           IsValidProfileName(record.name);
}

} // namespace

bool LoadProfileFile(ProfileRecord& record, const wchar_t* path)
{
    ClearRecord(record);
    if (ReadRecord(record, path))
        return true;
    ClearRecord(record);
    return false;
}

bool SaveProfileFile(const ProfileRecord& record, const wchar_t* path)
{
    // The record may have been renamed since its settings were loaded.
    if (!record.name.IsEmpty())
        record.PutNameIntoSettings();
    CFileStream file;
    if (!IsValidProfileName(record.name) || !record.settings.IsComplete() ||
        Failed(file.Open(path, FileDisposition::CreateAlways, StreamAccess::ReadWrite)))
        return false;
    if (Succeeded(CParamProfileStore(&file).Save(record.settings, SaveScope::Everything)))
        return true;
    file.Close();
    DeleteFileW(path);
    return false;
}
