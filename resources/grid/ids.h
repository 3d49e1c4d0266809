// The pictures of the grid control.
#pragma once

#define IDB_GRID_IMAGES 157
#define IDC_GRID_RESIZE_CURSOR 158
