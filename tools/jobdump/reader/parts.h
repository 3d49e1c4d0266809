// What the parts of the reader need of each other.
#pragma once

#include "tools/jobdump/reader/job_file.h"

namespace jobdump
{

Record ReadRecord(Cursor& in);

// Null for a type that is no drawing record's.
const char* DrawingName(uint32_t type);

// Checks the size against the type and the param, and the references against the job's tables.
void CheckDrawingRecord(const Record& record, const JobFile& job);

void ReadObjectTables(Cursor section, JobFile& job);

} // namespace jobdump
