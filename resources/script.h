// clang-format off
// What every resource script includes first: the system's names, the language, and the styles that dialogs share.
#pragma once

#include <windows.h>

#include <commctrl.h>

LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US

#define IDC_STATIC (-1)

#define DIALOG_FONT FONT 8, "MS Shell Dlg", 400, 0, 1

#define MODAL_DIALOG_STYLE DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
#define PROPERTY_PAGE_STYLE DS_SHELLFONT | WS_CHILD | WS_DISABLED | WS_CAPTION

// A settings page, or a panel inside one. DS_CONTROL lets Tab walk into it.
#define CHILD_DIALOG_STYLE DS_SHELLFONT | DS_CONTROL | WS_CHILD

// An up-down follows its edit field in the script. That of a CNumEdit must not write the text itself.
#define NUM_EDIT_UPDOWN_STYLE UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS
#define INTEGER_UPDOWN_STYLE NUM_EDIT_UPDOWN_STYLE | UDS_SETBUDDYINT

#define DROP_LIST_STYLE CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP

// For a COwnerDrawCombo: these styles cannot be changed once the control exists.
#define OWNER_DRAW_COMBO_STYLE CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP

// For a CReportList.
#define REPORT_LIST_STYLE \
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP
