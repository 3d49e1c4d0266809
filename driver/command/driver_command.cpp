#include "driver/command/driver_command.h"

#include "driver/command/apply_profile.h"
#include "driver/command/command_line.h"
#include "driver/registry/environment.h"

namespace
{

bool LoadStoredProfile(ProfileRecord& record, const wchar_t* printer, const CStrBufW& name, DriverHive hive)
{
    ResetUserProfiles(printer);

    // Jobs find a profile by the name of its key, which its value "Name" may lack or contradict.
    return LoadProfileByName(record, printer, name, hive) &&
           (IsSameKeyName(record.name, name) || Succeeded(record.name.Assign(name)));
}

} // namespace

void RunDriverUiCommand(const char* commandLine)
{
    CCmdLineParser command;
    if (!command.ParseCommandLine(commandLine) || command.mode == CommandMode::None)
        return;
    ExpandVariables(command.profile);
    const wchar_t* printer = command.printerName.IsEmpty() ? kDefaultDeviceName : command.printerName.Text();
    const DriverHive hive = command.forUser ? DriverHive::User : DriverHive::Machine;

    ProfileRecord record;
    const bool apply = command.mode == CommandMode::InstallProfile
                           ? LoadProfileFile(record, command.profile.Text()) &&
                                 SaveProfileToRegistry(record, printer, hive) && command.asDefault
                           : LoadStoredProfile(record, printer, command.profile, hive);
    if (apply)
        ApplyProfileToNamedPrinter(record, printer, command.forUser);
}

void __stdcall DUI30_Command(HWND, HINSTANCE, const char* commandLine, int)
{
    CatchAll(false, [&] {
        RunDriverUiCommand(commandLine);
        return true;
    });
}
