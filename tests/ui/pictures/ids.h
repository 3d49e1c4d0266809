// The pictures that fixtures.py draws.
#pragma once

#define IDB_TEST_STRIP 9001
#define IDB_TEST_FRAMED 9002
#define IDB_TEST_DAMAGED 9003
