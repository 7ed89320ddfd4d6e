#pragma once
// The light map's plain fill, remembered for the frame's light pass: a frame
// whose map got one level everywhere and no light drawn into it is lit from
// one row of that level, so the pass reads the colour buffer alone instead of
// the whole map beside it. The same kernels give the same pixels either way.
#include <cstdint>

// FillRows800 of Map with Level, remembered as the plain level.
void FillLightRows(void* Map, uint16_t Level, int32_t Rows);
// Forgets the plain level. The light kernels that draw into a light map
// (BlitMax, BlitMaxDoubled) call it themselves; so does the dithered fill.
void ForgetLightLevel();
// True, with the level, while the last light fill was plain and nothing has
// drawn a light since.
bool PlainLightLevel(uint16_t& Level);
// BlitLight565 / BlitLight555 with every factor Level.
void BlitLightLevel565(const void* Src, void* Dst, uint16_t Level, uint16_t Color, int32_t Rows,
                       int32_t DstPitch);
void BlitLightLevel555(const void* Src, void* Dst, uint16_t Level, uint16_t Color, int32_t Rows,
                       int32_t DstPitch);
