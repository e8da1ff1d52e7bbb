// Ids of the input tests' resource DLL (menus and a string).
#pragma once

#define IDR_INPUT_MENU 3101
#define ID_FILE_OPEN 3201
#define ID_FILE_SAVE 3202
#define ID_FILE_QUIT 3203
#define ID_RECENT_ONE 3211
#define ID_RECENT_TWO 3212
#define ID_VIEW_ZOOM 3301
#define IDS_INPUT_COMBO_TEXT 3401
