// The settings that travel with the chart in chart files, at their start-up
// values: the display toggles, the families' saved choices and the printing
// parameters. The commands that change them live with their subsystems.
#include "model/printparms.h"
#include "model/savedparms.h"
#include "model/toggles.h"

INT16 bAutoArrows = 1;
INT16 bFreeze = 0;
INT16 bShowGrid = 0;
INT16 bGuidelines = 0;
INT16 bErrorMessages = 1;
INT16 bShowMemory = 0;
INT16 bShowCenter = 1;
INT16 nPageBoundary = 0;

SAVEDPARMS RectParms;
SAVEDPARMS DecParms;
SAVEDPARMS CircleParms;
SAVEDPARMS LineParms;
SAVEDPARMS TextParms;
SAVEDPARMS Obj1Parms;
SAVEDPARMS Obj2Parms;

char szDevice[DEVICENAMESIZE] = "";
char szPort[PORTNAMESIZE] = "";
char szDriver[DRIVERNAMESIZE] = "";
LOGFONT lf1XFont = {12, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
LOGFONT lfTitleFont;
INT16 n1XWidth = 6;
INT16 n1XHeight = 12;
POINT ptPageSize = {0, 0};
INT16 xPrintCell = 0;
