// The start-up values of the seven families' saved shape and pen choices:
// the family's first shape, centred text at 1X, a solid black pen of width 0
// and no fill pen.
#include "model/savedparms.h"
#include "edit/edit.h"

static void SetStartParms(LPSAVEDPARMS lpParms, BYTE byType) {
    lpParms->byType = byType;
    lpParms->byStyle = 16;  // centred
    lpParms->byTextMag = 1;
    lpParms->byPenStyle = 0;  // PS_SOLID
    lpParms->byPenWidth = 0;
    lpParms->byPenColor = 20;  // black
    lpParms->byFillPenWidth = 0;
}

void InitSavedParms(void) {
    SetStartParms(&RectParms, 10);
    SetStartParms(&DecParms, 70);
    SetStartParms(&CircleParms, 40);
    SetStartParms(&LineParms, 100);
    SetStartParms(&TextParms, 130);
    SetStartParms(&Obj1Parms, 160);
    SetStartParms(&Obj2Parms, 160);
}
