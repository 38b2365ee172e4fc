// The Windows-style programming interface that Orvane is written against.
//
// Types, records and constants carry the names and values of the Windows 3.0
// interface; the functions behave as the program expects of that system and
// are implemented on Qt 6 by the rest of platform/. Nothing of Qt appears here.
//
// This is the one platform header the program includes. The declarations are
// kept by area behind it, each area's constants, records and functions
// together; the layer's own functions, which Windows does not have, stand
// apart in extensions.h.
#pragma once

#include "platform/win16/types.h"  // basic types, handles, POINT and RECT

#include "platform/win16/kernel.h"  // entry point, modules, memory, resources, strings, files, profile

#include "platform/win16/user.h"  // windows, messages, painting, input, menus, dialogs, message boxes

#include "platform/win16/gdi.h"  // device contexts, capabilities, fonts and text, objects, drawing

#if __has_include("platform/win16/print.h")
#include "platform/win16/print.h"  // printing
#endif

#include "platform/win16/metafile.h"  // metafiles: recording device contexts, playing them back

#include "platform/win16/clipboard.h"  // the clipboard, its formats and the metafile picture

#include "platform/win16/extensions.h"  // functions of this layer that are not Windows functions
