// The connection to the job receiver, which all jobs of a process share.
#pragma once

// Waits up to ten seconds for the receiver to listen. Each success needs its release.
[[nodiscard]] bool AcquireReceiverBinding();
void ReleaseReceiverBinding();
