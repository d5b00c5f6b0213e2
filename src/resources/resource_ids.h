#pragma once
/* Ids of the runner's resources, shared by pivral.rc and the shell. Plain
   defines, so the resource compiler reads this file too. The string table
   ids are the message ids of base/messages.h. */

/* The icon of the runner's windows and of its tray icon. */
#define IDI_PIVRAL 101

/* The tray icon's context menu: one pop-up, "Context1". */
#define IDR_TRAY_MENU 109
#define IDM_TRAY_PAUSE 40001
#define IDM_TRAY_EXIT 40002

/* The input box of INPUTBOX. Its caption and prompt are set at run time; the
   answer is typed into the edit field. Only the OK button (or Enter, as it
   is the default button) closes it: it has no Cancel button and no close
   box, and its dialog procedure ignores IDCANCEL, so Esc does nothing. */
#define IDD_INPUT_BOX 103
#define IDC_INPUT_EDIT 1000
#define IDC_INPUT_PROMPT 1001
#define IDC_INPUT_OK 1002
