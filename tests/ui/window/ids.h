// The dialogs of the window tests.
#pragma once

#define IDD_TEST_MODAL 9001
#define IDD_TEST_PAGE 9002
#define IDD_TEST_PANEL 9003

#define IDC_TEST_LIST 101
#define IDC_TEST_NAME 102
#define IDC_TEST_CHECK 103
