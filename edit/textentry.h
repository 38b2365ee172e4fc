// Text entry: the text of the object being placed or altered.
#pragma once

#include "platform/win16.h"

#define MAXOBJECTTEXT 1024

// NUL-terminated; lines separated by CR LF.
extern char szObjectText[MAXOBJECTTEXT + 1];
