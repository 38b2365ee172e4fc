// The saved shape and pen choice of each family: what the next new object
// of the family starts with. Chart files carry the seven records.
#pragma once

#include "platform/win16.h"

#pragma pack(push, 1)
typedef struct tagSAVEDPARMS {
    BYTE byType;
    BYTE byStyle;
    BYTE byTextMag;
    BYTE byPenStyle;
    BYTE byPenWidth;
    BYTE byPenColor;
    BYTE byFillPenWidth;
} SAVEDPARMS, *LPSAVEDPARMS;
#pragma pack(pop)

static_assert(sizeof(SAVEDPARMS) == 7, "SAVEDPARMS is 7 bytes");

// In the order chart files keep them.
extern SAVEDPARMS RectParms;
extern SAVEDPARMS DecParms;
extern SAVEDPARMS CircleParms;
extern SAVEDPARMS LineParms;
extern SAVEDPARMS TextParms;
extern SAVEDPARMS Obj1Parms;
extern SAVEDPARMS Obj2Parms;

#define NUMSAVEDPARMS 7
