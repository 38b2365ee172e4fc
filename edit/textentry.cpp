// The text buffer of the object being placed or altered.
#include "edit/textentry.h"

#include "model/chart.h"

char szObjectText[MAXOBJECTTEXT + 1] = "";
