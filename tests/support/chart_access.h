// Reading the chart store from a test: one slot's record and its text.
#pragma once

#include "model/chart.h"

#include <string>

namespace testsupport {

inline OBJECT ChartObject(int iSlot) {
    OBJECT object = {};
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects && iSlot < CurHeader.NumberOfObjects) object = lpObjects[iSlot];
    GlobalUnlock(hObjects);
    return object;
}

inline std::string ChartText(int iSlot) {
    OBJECT object = ChartObject(iSlot);
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    std::string text = lpData ? ObjectText(lpData, CurHeader.dwDataSize, &object) : "";
    GlobalUnlock(hData);
    return text;
}

}  // namespace testsupport
