#pragma once
// The bag tabs of the item windows, which overlap their neighbours by 6
// pixels: their pictures in colours a test can tell apart, what a frame
// shows where they overlap, and a press on a tab as the player gives it.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class Surface;
class Twb_GrBasic;
class Twb_TabButton;

// "tab001" to "tab004" and their "s" variants as the tab buttons draw them:
// two 56 x 20 frames side by side, the normal frame of tab n in
// TabStripColour(n, false), the pressed one in TabStripColour(n, true).
// Entries for ScopedMenuPictures.
std::vector<std::pair<std::string, std::string>> TabStripPictures();
constexpr uint16_t TabStripColour(int32_t Tab, bool Pressed) { return uint16_t((Pressed ? 0x2000 : 0x1000) + Tab); }
// What the frame shows in the middle of each place where neighbouring tabs
// overlap, left to right: index i where Tabs[i] and Tabs[i + 1] meet.
std::vector<uint16_t> TabOverlapPixels(const Surface& Frame, std::span<Twb_TabButton* const> Tabs);
// Buttons' two-frame strips of Width x Height frames under Names, opaque
// everywhere, so that a press anywhere on such a button finds it. Entries
// for ScopedMenuPictures.
std::vector<std::pair<std::string, std::string>> SolidButtonStrips(const std::vector<std::string>& Names,
                                                                   int32_t Width, int32_t Height);
// A press and release in the middle of Control as the window manager gets
// them, after a frame with the mouse there.
void PressMiddleOf(const Twb_GrBasic& Control);
