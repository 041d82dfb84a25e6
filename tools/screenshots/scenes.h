#pragma once

namespace morvaint {

class Capture;

// Every page of the program in its states, reached by code, one family of
// screens each, every state handed to `capture`.

// The Play tab: the setup page, the master picker, the game screen (mid-game,
// in the breathing pause, asking to resign), the result and question sheets.
void playScenes(Capture& capture);
// The Journey tab: the path, a stage, lessons, an exercise in each state of
// its teacher's card, the breathing practice.
void journeyScenes(Capture& capture);
// The settings page (and its reset question), the masters and keys page
// (saved, typed, refused keys, a failed connection test), library and about.
void settingsScenes(Capture& capture);
// The meditation page with its practice sheet and the practice hub.
void calmScenes(Capture& capture);
// One control of each kind holding the keyboard focus, reached by Tab.
void focusScenes(Capture& capture);

void allScenes(Capture& capture);

} // namespace morvaint
