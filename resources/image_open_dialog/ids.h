// The resources of the image open dialog.
#pragma once

#define IDB_IMAGE_OPEN_PREVIEW 900
