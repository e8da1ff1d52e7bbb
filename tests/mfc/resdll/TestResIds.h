// Resource ids of the test extension DLL (shared by its .rc file and the tests).
#pragma once

#define IDS_TESTRES_GREETING 1001
#define IDS_TESTRES_SECOND 1017
#define IDS_TESTRES_FORMAT 1018
#define IDS_TESTRES_MISSING 1019
#define IDS_TESTRES_LONG 1020
#define IDS_TESTRES_DAMAGED_OK 3200
#define IDS_TESTRES_DAMAGED 3201
#define IDB_TESTRES_NOTHING 2001
#define IDB_TESTRES_STRIP 2002
