#pragma once

#include <Qt>

namespace core {

// Presses a key n times as the user would: each press and release goes, after the events already waiting,
// to the open pop-up menu or else to the focused widget of that moment, so a sequence such as Ctrl+P
// followed by Down reaches the menu that Ctrl+P opened. A key that is the shortcut of an enabled action of
// the focused widget or its window triggers that action. No key reaches the operating system.
void PressKey(QKeyCombination key, int n = 1);

// Whether pressed keys are still waiting to be delivered.
bool KeysPending();

} // namespace core
