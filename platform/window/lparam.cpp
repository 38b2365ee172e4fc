// The program's names for the pointer parameters of messages.
#include "platform/win16.h"
#include "platform/window/pointer_params.h"

LPARAM PointerToLParam(const void* lpPointer) { return platform::PointerToParam(lpPointer); }

LPVOID LParamToPointer(LPARAM lParam) { return platform::ParamToPointer(lParam); }
