// The ids that the resource script and the program share: menu commands,
// dialog controls. Read by the resource compiler (its #defines only) and by
// the program, so the two cannot drift apart.
#pragma once

// Command ids of the main menu and the view-page menu.
#define IDM_HIGHLIGHT 201
#define IDM_NEW 202
#define IDM_OPEN 203
#define IDM_SAVE 204
#define IDM_SAVEAS 205
#define IDM_PRINT 206
#define IDM_EXIT 207
#define IDM_ABOUT 208
#define IDM_ERASE 209
#define IDM_COPY 210
#define IDM_RECTANGLE 211
#define IDM_CIRCLE 212
#define IDM_DECISION 213
#define IDM_MOVE 214
#define IDM_LINE 215
#define IDM_ZOOMOUT 216
#define IDM_ZOOMIN 217
#define IDM_TEXT 218
#define IDM_UNDO 219
#define IDM_WRAP 220
#define IDM_UNWRAP 221
#define IDM_CLIPUNDO 222
#define IDM_CLIPCUT 223
#define IDM_CLIPCOPY 224
#define IDM_CLIPPASTE 225
#define IDM_HELP 226
#define IDM_STRETCH 227
#define IDM_ALTER 228
#define IDM_SCROLL 229
#define IDM_AUTOARROWS 230
#define IDM_FREEZE 231
#define IDM_SHOWGRID 232
#define IDM_GUIDELINES 233
#define IDM_REDRAW 234
#define IDM_MOREOBJ1 235
#define IDM_MOREOBJ2 236
#define IDM_ERRORMSGS 237
#define IDM_MEMORY 238
#define IDM_SHOWCENTER 239
#define IDM_COPYSCREEN 240
#define IDM_SPECIALHELP 241
#define IDM_VPOK 242
#define IDM_VPCANCEL 243
#define IDM_VPPARMS 244
#define IDM_VPMOVE 245
#define IDM_VPCENTER 246
#define IDM_VPNONE 247
#define IDM_NONE 248
#define IDM_PAGEBOUNDARY 249
#define IDM_COPYWRAP 250
#define IDM_EDITHELP 251
#define IDM_CENTEROBJECTS 252

// The Help button of every dialog.
#define ID_HELP 320
#define IDC_FILEHELP ID_HELP

// OPENBOX and SAVEAS.
#define IDC_OPENNAME 300
#define IDC_OPENLIST 302
#define IDC_OPENDIR 303
#define IDC_SAVEASDIR 304
#define IDC_SAVEASNAME 305

// TYPEPEN.
#define ID_NEWOBJECT 10
#define ID_NEWPEN 11
#define ID_PENSTYLELINE 12
#define ID_PENWIDTHLINE 13
#define ID_PENCOLORLINE 14
#define ID_PENSAMPLE 15

// LISTOBJ: the shape buttons run from ID_FIRSTSHAPE to ID_LASTSHAPE, each
// followed 27 ids later by its sample.
#define ID_FIRSTSHAPE 3
#define ID_LASTSHAPE 26

// NEWPEN: the width field, the pen styles ID_SOLID..ID_NULL, the colours
// ID_BLACK..ID_WHITE and the fill pens ID_FILL0..ID_FILL2.
#define ID_PENWIDTH 3
#define ID_SOLID 10
#define ID_DASHDOTDOT 14
#define ID_NULL 15
#define ID_BLACK 20
#define ID_WHITE 30
#define ID_FILL0 330
#define ID_FILL2 332

// TEXTBOX.
#define ID_LEFT 15
#define ID_CENTER 16
#define ID_TEXTEDIT 318
#define ID_TEXTSAMPLE 319

// TEXTMAG.
#define ID_MAG_HALF 840
#define ID_MAG_1X 841
#define ID_MAG_2X 842
#define ID_MAG_4X 843
#define ID_MAG_6X 844

// DISPLAY and DEFAULT: the two answers and the fields of the current parameters.
#define IDC_USEEXISTING 830
#define IDC_SELECTNEW 831
#define IDC_PARMPRINTER 832
#define IDC_PARMPORT 833
#define IDC_PARM1XFONT 834
#define IDC_PARM1XWIDTH 835
#define IDC_PARM1XHEIGHT 836
#define IDC_PARMTITLEFONT 837

// DEVICES.
#define IDC_DEVICELIST 301

// FACENAME.
#define IDC_FACELIST 970
#define IDC_FACETITLE 971

// FONTSIZE and FONTLIST.
#define IDC_DIFFERENTFONT 930
#define IDC_TEXTHEIGHT 932
#define IDC_TEXTWIDTH 933
#define IDC_WEIGHTNORMAL 934
#define IDC_WEIGHTBOLD 935
#define IDC_ITALIC 936
#define IDC_UNDERLINE 937
#define IDC_SHOWNWIDTH 938
#define IDC_SHOWNHEIGHT 939
#define IDC_SIZELIST 940
#define IDC_SIZEFACE 941

// FONTFEATURES.
#define IDC_TITLENORMAL 951
#define IDC_TITLEBOLD 952
#define IDC_TITLEITALIC 953
#define IDC_TITLEUNDERLINE 954

// LARGERESULTS: width and height of 1X, 2X, 4X and 6X text.
#define IDC_DIFFERENTLARGE 960
#define IDC_RESULT1XW 961
#define IDC_RESULT1XH 962
#define IDC_RESULT2XW 963
#define IDC_RESULT2XH 964
#define IDC_RESULT4XW 965
#define IDC_RESULT4XH 966
#define IDC_RESULT6XW 967
#define IDC_RESULT6XH 968

// BNDSIZE: the buttons for 1, 4, 9, 16, 25 and 36 pages.
#define IDC_BOUNDSIZE1 501
#define IDC_BOUNDSIZE6 506

// CENTERP.
#define IDC_CENTERBOTH 340
#define IDC_CENTERHORZ 341
#define IDC_CENTERVERT 342

// CANCELDLGBOX.
#define IDC_PRINTFILENAME 321

// HELPITEM: its results are the ids of the buttons that end it.
#define HELP_TOPICS 3100
#define HELP_NEXT 3101
#define HELP_PREVIOUS 3102
#define IDC_HELPTEXT 3104
#define IDC_HELPUP 3105
#define IDC_HELPDOWN 3106

// HTOPICS.
#define IDC_TOPICLIST 3107
