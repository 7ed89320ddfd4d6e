#pragma once
// Battle picture fixtures: strips of frames for the battle pictures (their
// entries are built with BuildPic8FromPixels of ground_writer.h).
#include <cstdint>
#include <vector>

// A strip of Frames frames of CellWidth x CellHeight side by side: frame k
// is filled with Colours[k mod size], with a key-coloured (0) border one
// pixel wide around each frame.
std::vector<uint16_t> FrameStripPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                       const std::vector<uint16_t>& Colours);
