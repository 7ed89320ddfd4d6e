#pragma once
// A player scrolling a picture scroll bar (TDorv_ScrollBar) through the
// window manager: the track held below the thumb while frames are drawn on
// the tick clock, the bar stepping a row at every repeat.
class TDorv_ScrollBar;

// Presses the track of Bar just above its down arrow and holds it for one
// repeat more than stepping through all its items takes, then lets go. The
// bar's window is registered and shown.
void HoldTrackToEnd(TDorv_ScrollBar& Bar);
