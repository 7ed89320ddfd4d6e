#pragma once
// Battle picture fixtures: strips of frames for the battle pictures (their
// entries are built with BuildPic8FromPixels of ground_writer.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A strip of Frames frames of CellWidth x CellHeight side by side: frame k
// is filled with Colours[k mod size], with a key-coloured (0) border one
// pixel wide around each frame.
std::vector<uint16_t> FrameStripPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                       const std::vector<uint16_t>& Colours);
// The same frames stacked top to bottom (the frame rows of the sea monsters
// and the falling strips); with Ring above 0 only a band Ring pixels wide
// inside each frame's border is filled, the rest is key-coloured too.
std::vector<uint16_t> FrameColumnPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                        const std::vector<uint16_t>& Colours, int32_t Ring = 0);

class Twb_PlainPic;
// Writes the 5-6-5 frame buffer as a PNG at Path.
void WriteFrameBufferPng(Twb_PlainPic& Buffer, const std::string& Path);

class TMyImage;
// A battle picture named "x" with no frames found: present for the drawing
// code that needs one, showing nothing.
std::unique_ptr<TMyImage> BlankBattlePicture();
