// The help reader: the list of topics (HTOPICS) and the text of one topic
// (HELPITEM), read from the "TEXT" resources 700 to 745 with their titles in
// the string table.
#pragma once

#include "platform/win16.h"
#include "resources/ids.h"

#define HELP_TOPICCOUNT 46
#define HELP_FIRSTTEXT 700
#define HELP_TITLESIZE 80

// Topics that the menus and dialogs open.
#define HELP_USINGHELP 0
#define HELP_SHAPES 3
#define HELP_TEXT 4
#define HELP_LINES 5
#define HELP_WRAP 6
#define HELP_MOVE 7
#define HELP_COPY 8
#define HELP_ALTER 9
#define HELP_STRETCH 10
#define HELP_SCROLL 12
#define HELP_ERASE 13
#define HELP_UNDO 14
#define HELP_OPENBOX 16
#define HELP_SAVEAS 18
#define HELP_NEWPARMS 20
#define HELP_DEVICES 21
#define HELP_FACE1X 23
#define HELP_FONT1X 24
#define HELP_FACETITLE 25
#define HELP_FEATURES 26
#define HELP_LARGERESULTS 27
#define HELP_VIEWPAGE 28
#define HELP_CLIPBOARD 29
#define HELP_METAFILE 31
#define HELP_MOREOBJECTS 37
#define HELP_PAGEBOUNDARY 42
#define HELP_CENTERING 43

// ShowHelp's modes.
#define HELP_SHOWITEM 1
#define HELP_SHOWLIST 0

extern INT16 iHelpTopic;

INT16 ShowHelp(HWND hOwner, INT16 nMode);
INT16 DoHelpItem(HWND hOwner);
void HelpForCommand(HWND hWnd);
BOOL OpenSelectedTopic(HWND hDlg);
// A dialog's Help button: opens `iTopic` over the dialog, which stays open.
void HelpFromDialog(HWND hDlg, INT16 iTopic);
BOOL DOHELPITEMDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HELPTOPICSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
