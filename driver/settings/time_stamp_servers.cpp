#include "driver/settings/time_stamp_servers.h"

#include "driver/registry/driver_key.h"
#include "driver/settings/record_fields.h"
#include "driver/settings/schema.h"
#include "driver/settings/stores/registry_store.h"

namespace
{

constexpr wchar_t kServersKey[] = L"TSAServers";

template <typename Server, typename Transfer>
void TransferFields(Server& server, Transfer&& transfer)
{
    transfer(L"Name", server.name);
    transfer(L"URL", server.url);
    transfer(L"Login", server.login);
    transfer(L"Password", server.password);
    transfer(L"RequireAuth", server.requireAuth);
}

bool AppendServersOf(DriverHive hive, TimeStampServerList& list)
{
    const CParamTree tree(kTimeStampServersTable);
    if (!tree || CParamRegStore(RootKeyOf(hive), kDriverKeyPath).Load(tree) == kParamOutOfMemory)
        return false;
    for (const ParamRef item : tree.Find(kServersKey).Items())
    {
        auto server = MakeOwned<TimeStampServer>();
        if (!server)
            return false;
        server->machineWide = hive == DriverHive::Machine;
        FieldReader reader{item};
        TransferFields(*server, reader);
        if (!reader.complete || !list.Append(std::move(server)))
            return false;
    }
    return true;
}

} // namespace

int32_t FindTimeStampServer(std::wstring_view name, const TimeStampServerList& list)
{
    const auto found = std::ranges::find(list, name, [](const TimeStampServer* server) { return server->name.View(); });
    return name.empty() || found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

bool LoadTimeStampServers(TimeStampServerList& list)
{
    return AppendServersOf(DriverHive::Machine, list) && AppendServersOf(DriverHive::User, list);
}

bool SaveTimeStampServers(const TimeStampServerList& list)
{
    const CParamTree tree(kTimeStampServersTable);
    for (const TimeStampServer* server : list)
    {
        if (!server->machineWide)
            TransferFields(*server, FieldWriter{tree.Find(kServersKey).AddItem()});
    }
    return Succeeded(CParamRegStore(HKEY_CURRENT_USER, kDriverKeyPath).Save(tree, SaveScope::Differences));
}
