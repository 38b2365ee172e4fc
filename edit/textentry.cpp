// The text buffer of the object being placed or altered.
#include "edit/textentry.h"

char szObjectText[MAXOBJECTTEXT + 1] = "";
