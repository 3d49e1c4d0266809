// Prints what a job file holds.
#pragma once

#include "tools/jobdump/reader/job_file.h"

namespace jobdump
{

void PrintListing(const JobFile& job);

} // namespace jobdump
