// The dialogs of the settings pages. The frame's page table names them, and so does each page's script.
#pragma once

#define IDD_PAPER 106
#define IDD_CUSTOM_FORMS 107
#define IDD_GENERAL 103
#define IDD_COMPRESSION 108
#define IDD_GRAPHICS 119
#define IDD_FONTS 109
#define IDD_WATERMARKS 110
#define IDD_OVERLAYS 134
#define IDD_SECURITY 112
#define IDD_LINKS 111
#define IDD_BOOKMARKS 102
#define IDD_FILE_APPEND 161
#define IDD_HEADERS_FOOTERS 147
#define IDD_DOCUMENT_INFO 101
#define IDD_SAVE 115
#define IDD_EMAIL 117
#define IDD_PROFILES 120
#define IDD_OPTIMIZATION 129
#define IDD_LANGUAGES 130
#define IDD_SIMPLE_GENERAL 121
