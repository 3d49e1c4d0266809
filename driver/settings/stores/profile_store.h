// Settings in PDF syntax: the form of profile files, and of the settings in a job file. Passwords are plain here,
// since the job receiver must read them.
#pragma once

#include "driver/settings/stores/param_store.h"
#include "pdf/file/document.h"

inline constexpr ResultCode kProfileStoreHasNoFile = kSettingsStoreCodes.Error(CommonCode::InternalError);

class CParamProfileStore : public CParamStore
{
public:
    // The stream stays the caller's.
    explicit CParamProfileStore(CStream* file) : m_file(file) {}

    // Adds to the items that are there. After a failure the tree holds what was read until then.
    ResultCode Load(ParamRef start) override;
    ResultCode Save(ParamRef start, SaveScope scope) override;

private:
    ResultCode ReadFile();
    ResultCode LoadLocked(ParamRef start);
    ResultCode SaveLocked(ParamNode& start, SaveScope scope);
    void EmptyDocument();

    CStream* m_file;
    CPdfDocument m_document; // stays loaded from one Load to the next
};
