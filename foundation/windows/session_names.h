// Names of objects that belong to one user's logon on one desktop. The job receiver builds the same names, so every
// character of them is fixed.
#pragma once

#include "foundation/text/str_buf.h"

// The edition of the product whose receiver is meant.
enum class ReceiverRow : int32_t
{
    Standard,
    Tern,
    Varek,
    Orrin,
};

// As "[DEFAULT-WINSTA0]-[1]-S-1-5-21-...".
CStrBufA MakeSessionText();

// Of the thread's token when it impersonates, else of the process's. False leaves the text empty.
bool GetUserSidText(CStrBufA& text);

// Appends six digits, the least significant first.
void Base41Encode(uint32_t value, CStrBufA& text);

// The receiver's name followed by the session text, or by its digest. An unknown row leaves `name` alone.
bool MakeSessionObjectName(CStrBufA& name, ReceiverRow row);
bool MakeSessionHashName(CStrBufA& name, ReceiverRow row);
