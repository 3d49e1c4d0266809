// Makes a whole and sensible DEVMODE of this driver out of the defaults and whatever an application hands in.
// Profiles are those of the printer's full name: the spooler's for `printer`, else `printerName`. Both may be null.
#pragma once

#include "driver/devmode/layout.h"

bool IsMetricLocale();

// With a printer name the paper and the units follow the user's locale; without one they are the template's.
DrvDevmode BuildDefaultDevmode(HANDLE printer, const wchar_t* printerName);

// What is wrong with an input otherwise is put right without a word.
enum class MergeResult
{
    Ok,
    InvalidOrientation,
};

// Takes over the fields that the input sets, within their limits, and its private part when that is ours.
MergeResult MergeDevmode(HANDLE printer, const wchar_t* printerName, const DEVMODEW& input, DrvDevmode& output);

// The defaults, overlaid with the printer's stored DEVMODE and then with `input`, which may be null or `output` itself.
MergeResult ValidateDevmode(HANDLE printer, const wchar_t* printerName, const DEVMODEW* input, DrvDevmode& output);
