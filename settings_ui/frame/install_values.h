// What the installer wrote for the machine, and each user needs a copy of.
#pragma once

// Brings the user's folder values in line with the machine's, and gives a new user the machine's language.
void CopyInstallValues();
