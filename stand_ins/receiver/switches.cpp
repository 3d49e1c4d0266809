#include "stand_ins/receiver/switches.h"

#include "stand_ins/receiver/control.h"

#include <shellapi.h>

std::optional<Switches> ReadSwitches()
{
    const wchar_t* inherited = _wgetenv(kReceiverSwitchesVariable);
    const std::wstring line = std::wstring(GetCommandLineW()) + L' ' + (inherited ? inherited : L"");
    int count = 0;
    const UniqueLocal<wchar_t*> words(CommandLineToArgvW(line.c_str(), &count));

    Switches switches;
    for (int i = 1; i < count; ++i)
    {
        const std::wstring_view word = words.Get()[i];
        const bool hasValue = i + 1 < count;
        if (word == L"--refuse")
            switches.refuse = true;
        else if (word == L"--no-window")
            switches.hasWindow = false;
        else if (word == L"--keep" && hasValue)
            switches.keepAs = words.Get()[++i];
        else if (word == L"--log" && hasValue)
            switches.log = words.Get()[++i];
        else if (word == L"--starts" && hasValue)
            switches.starts = words.Get()[++i];
        else if (word == L"--cancel-at" && hasValue)
            switches.cancelAtPoll = _wtoi(words.Get()[++i]);
        else if (word == L"--exit-at" && hasValue)
            switches.exitAtPoll = _wtoi(words.Get()[++i]);
        else
            return std::nullopt;
    }
    return switches;
}
