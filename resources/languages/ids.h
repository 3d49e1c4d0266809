#pragma once

#include "resources/frame/page_ids.h"

#define IDC_LANGUAGES_SET_DEFAULT 1002
#define IDC_LANGUAGES_GROUP 1121
#define IDC_LANGUAGES_LIST 1312
#define IDC_LANGUAGES_FOLLOW_LOCALE 1331
