// Wine keeps a binding whose call failed, and a later server may then turn the whole process away. So this test has a
// file, and with it a process, to itself.
#include "stand_ins/receiver/control.h"
#include "tests/driver/job/job_rig.h"

TEST_CASE("a receiver that dies fails its job and leaves no file, and its successor takes the next")
{
    JobRig rig(L"--exit-at 2");
    rig.StartJobAndPage();
    DAPI_2k_FinishPage(rig.job);
    CHECK_FALSE(rig.StartPage());
    DAPI_2k_EndJob(rig.job, JobRig::kComplete);
    rig.CheckNothingRemains();

    rig.StartReceiver();
    rig.StartJobAndPage();
    DAPI_2k_FinishPage(rig.job);

    // Gone after the last poll: the finished file has nobody to take it.
    StopReceiver();
    DAPI_2k_EndJob(rig.job, JobRig::kComplete);
    rig.CheckNothingRemains();
}
