#pragma once

namespace morvaint {

// The program's one look, whatever the desktop's theme: the dark palette
// from the named colours, the bundled fonts, thin quiet scroll bars. Called
// once after the application object exists, by the program and by every
// tool or test that shows its screens.
void applyAppearance();

} // namespace morvaint
