// Text entry: the text of the object being placed or altered.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// NUL-terminated; lines separated by CR LF.
extern char szObjectText[MAXOBJECTTEXT + 1];
