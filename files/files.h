// File commands: the current file name and the window title.
#pragma once

#include "platform/win16.h"

extern char szFileName[128];

void SetTitle(HWND hWnd, LPCSTR lpszName);

BOOL CheckWithUser(HWND hWnd);
