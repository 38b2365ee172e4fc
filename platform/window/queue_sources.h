// Inside the window unit: what the queue draws on besides posted messages,
// and posting with input side effects.
#pragma once

#include "platform/win16.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

bool MatchesFilter(HWND msgWnd, UINT message, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);

// A WM_PAINT for the first visible window with something to paint.
bool FindPaintMessage(HWND hWnd, MSG* msg);
// A WM_TIMER for a due timer; `remove` starts its next period.
bool FindDueTimer(HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, bool remove, MSG* msg);
// Milliseconds until the next timer is due (-1: no timer).
int MillisecondsToNextTimer();

void KillTimersOf(HWND hWnd);
void RemoveQueuedMessagesFor(HWND hWnd);

// Posts input. `onRetrieve` runs when the message leaves the queue (key and
// button state follow the messages the program has read, as GetKeyState
// does on Windows); `text` is the text a key produced.
void PostInputMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> onRetrieve,
                      const QString& text = {});

// Posts a key message whose window `route` chooses when the message is read
// (Windows hands a key to the focus of that moment; 0: no window gets it,
// only `onRetrieve` runs). `origin` is the window until then. Returns an id
// for TakeBackUnread.
std::uint64_t PostKeyInput(HWND origin, UINT message, WPARAM vk, LPARAM lParam, std::function<HWND()> route,
                           std::function<void()> onRetrieve, const QString& text = {});
// A change of input state with no message, applied in its turn in the queue.
void PostInputState(std::function<void()> apply);
// Removes a posted message that has not been read yet; false when it has.
bool TakeBackUnread(std::uint64_t id);
// Keeps a posted message, and every message after it, from being read until
// ReleaseHeld; nothing is synthesised meanwhile either.
void HoldUnread(std::uint64_t id);
void ReleaseHeld(std::uint64_t id);

}  // namespace platform
