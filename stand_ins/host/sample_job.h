// A job of three pages that uses every drawing operation and every kind of object.
#pragma once

#include "stand_ins/host/driver_library.h"

// No settings means the default DEVMODE. Throws std::runtime_error when the library turns a call down.
void PrintSampleJob(const DriverLibrary& driver, const DrvDevmode* settings = nullptr);
