#pragma once
// A button drawn with one of the interface pictures, made on a window.
#include <cstdint>

class Twb_Button;
class Twb_Form;

// A visible, enabled button of Window at Left, Top (Width x Height) showing
// the interface picture Picture; Window owns it.
Twb_Button* PictureButton(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width,
                          int32_t Height, const char* Picture);
