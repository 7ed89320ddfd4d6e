#pragma once
// Every pixel of a picture set to one colour: the frame a test draws each
// tick starts from a cleared back buffer (and an even light map). Built with
// the test kit's optimisation rather than the tests' -O0, where a pixel-by-
// pixel fill of 800 x 600 costs more than the frame drawn over it.
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"

void FillPicture(const Twb_MemSur& Picture, TColor565 Colour);
// The same for a surface: the frame the harnesses clear before the windows
// paint, as Surface::Fill leaves it.
void FillFrame(Surface& Frame, uint16_t Colour);

// The picture's pixels into Frame row by row (as far as both reach), for
// the frame a test draws the windows over or writes out.
void CopyPicture(const Twb_MemSur& Picture, Surface& Frame);
