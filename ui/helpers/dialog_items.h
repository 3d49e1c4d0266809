// Reading the controls of a dialog, and routing their commands.
#pragma once

#include "foundation/text/str_buf.h"
#include "ui/window/message.h"

// All are empty when there is no such control. Trimming removes blanks, tabs and line ends at both ends.
CStrBufW GetDlgItemTextString(HWND dialog, int id);
CStrBufW GetDlgItemTextTrimmedW(HWND dialog, int id);
CStrBufA GetDlgItemTextTrimmedA(HWND dialog, int id);

// Checks the button checkedId and clears the others from firstId to lastId, all children of the dialog, as
// CheckRadioButton does on Windows. Wine's CheckRadioButton visits every window below the dialog, those of nested
// dialogs too, with a request to its server for each.
void CheckRadioInRange(HWND dialog, int firstId, int lastId, int checkedId);

// Sends a WM_COMMAND of the focused control to the innermost dialog between that control and the frame, which is the
// window of the message. False when there is none, or for any other message.
bool ForwardCommandToNestedDialog(const Message& message);
