// Stands in for the job receiver: a real RPC server that takes job files and makes nothing of them.
#include "driver/job/receiver/receiver_names.h"
#include "foundation/startup.h"
#include "stand_ins/receiver/control.h"
#include "stand_ins/receiver/switches.h"

#include "receiver_rpc.h"

#include <cstdio>

namespace
{

constexpr LifetimeStep kSteps[] = {kAllocatorStep, kResultRegistryStep};

bool Listen()
{
    constexpr unsigned kFewestThreads = 1;
    const CStrBufA endpoint = MakeReceiverEndpointName();
    return RpcServerUseProtseqEpA(AsRpcText(kReceiverProtocol), RPC_C_PROTSEQ_MAX_REQS_DEFAULT,
                                  AsRpcText(endpoint.Text()), nullptr) == RPC_S_OK &&
           RpcServerRegisterIf(JobReceiver_v1_0_s_ifspec, nullptr, nullptr) == RPC_S_OK &&
           RpcServerListen(kFewestThreads, RPC_C_LISTEN_MAX_CALLS_DEFAULT, TRUE) == RPC_S_OK;
}

void PumpMessagesUntil(HANDLE event)
{
    while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
    {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }
}

} // namespace

int wmain()
{
    const ScopedLifetime lifetime(kSteps);
    const std::optional<Switches> switches = ReadSwitches();
    if (!switches)
    {
        fputs("usage: pdfLodger4v [--keep PATH] [--log PATH] [--starts PATH] [--refuse] [--cancel-at N] [--exit-at N] "
              "[--no-window]\n",
              stderr);
        return EXIT_FAILURE;
    }

    ServeWith(*switches);
    // One receiver serves a session; another that starts while it runs leaves at once.
    const UniqueHandle running(CreateMutexA(nullptr, FALSE, MakeReceiverMutexName().Text()));
    const bool isFirst = running && GetLastError() != ERROR_ALREADY_EXISTS;
    LogStart(isFirst);
    if (!isFirst)
        return EXIT_SUCCESS;
    if (!Listen())
        return EXIT_FAILURE;

    // The system closes the event, so that whoever waits for it to go knows that the endpoint is free again.
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, kReceiverStopEvent);
    if (switches->hasWindow)
    {
        CreateWindowExA(0, "STATIC", kReceiverWindowTitle, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                        nullptr);
        PumpMessagesUntil(stop);
    }
    else
    {
        WaitForSingleObject(stop, INFINITE);
    }
    // Returning would tear down the switches and the run time while RPC's threads may still be inside calls that use
    // them, and then wait for locks that those threads held when they were stopped. Ending here stops the threads
    // first; waiting for the calls under way instead can last for ever under Wine. The system tidies the rest.
    TerminateProcess(GetCurrentProcess(), EXIT_SUCCESS);
    return EXIT_SUCCESS;
}
