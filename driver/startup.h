// The driver core's start-up steps. The settings model needs none: its tables are constants.
#pragma once

#include "foundation/lifetime.h"
