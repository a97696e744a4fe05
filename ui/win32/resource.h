#pragma once

// Identifiers shared by the dialog templates (dialogs.rc) and the code.
// No control of the main window uses IDOK or IDCANCEL: it has no default
// and no cancel button, so Enter and Esc reach no control of it.

// The program's name, captions and help context numbers.
#include "app/program.h"

// The window classes of Sweepling's own two controls.
#define SWEEPLING_PANEL_CLASS "SweeplingGroovedPanel"
#define SWEEPLING_URL_CLASS "SweeplingUrl"

// The program's icon, in the main resource script.
#define IDI_SWEEPLING 1

#define IDD_MAIN 100
#define IDD_PAGE_CLEAR 101
#define IDD_PAGE_OPTIONS 102
#define IDD_PAGE_ABOUT 103
#define IDD_LOG 110

// TDlgMain, below and around the tab control.
#define IDC_PNL_MAIN 200
#define IDC_PAGE_MAIN 201
#define IDC_BTN_LOG 202
#define IDC_BTN_EXIT 203
#define IDC_BTN_HELP 204

// The "Clear" page.
#define IDC_GRP_STATS 210
#define IDC_LBL_TEMP 211
#define IDC_LBL_TEMP_DATA 212
#define IDC_LBL_CONTENTS 213
#define IDC_LBL_CONTENTS_DATA 214
#define IDC_LBL_SPACE 215
#define IDC_LBL_SPACE_DATA 216
#define IDC_BTN_CLEAR 217
#define IDC_PROGRESS_BAR 218
#define IDC_LBL_PROGRESS 219  // hidden: the bar's accessible name
#define IDC_LBL_RESULT 229

// The "Options" page.
#define IDC_GRP_STARTUP 220
#define IDC_CHK_STARTUP 221
#define IDC_GRP_LOG 222
#define IDC_CHK_LOG 223
#define IDC_GRP_SAFETY 224
#define IDC_CHK_KEEP_RECENT 225
#define IDC_EDT_KEEP_HOURS 226
#define IDC_UPD_KEEP_HOURS 227
#define IDC_LBL_KEEP_HOURS 228

// The "About" page.
#define IDC_IMG_ICON 230
#define IDC_LBL_APP_TITLE 231
#define IDC_LBL_COPYRIGHT 232
#define IDC_LBL_WEB 233
#define IDC_URL_WEB 234
#define IDC_LBL_MAIL 235
#define IDC_URL_MAIL 236

// TDlgLog; "OK" and "Cancel" are IDOK and IDCANCEL.
#define IDC_LOG_PNL_MAIN 240
#define IDC_LOG_LV_MAIN 241
#define IDC_LOG_BTN_CLEAR 242
#define IDC_LOG_BTN_HELP 243
