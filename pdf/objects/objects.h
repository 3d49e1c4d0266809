// All the PDF values that a client builds and reads, apart from streams.
#pragma once

#include "pdf/objects/array.h"
#include "pdf/objects/dictionary.h"
#include "pdf/objects/proxy.h"
#include "pdf/objects/scalars.h"
#include "pdf/objects/strings.h"
