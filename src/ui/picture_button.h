#pragma once
// A button drawn with one of the interface pictures, made on a window.
#include <cstdint>

class Twb_Button;
class Twb_Form;
class Twb_GrBasic;

// A visible, enabled button of Window at Left, Top (Width x Height) showing
// the interface picture Picture; Window owns it.
Twb_Button* PictureButton(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width,
                          int32_t Height, const char* Picture);
// The same button made on Parent, with FVisible and FEnabled left 0.
Twb_Button* HiddenPictureButton(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                                int32_t Height, const char* Picture);
