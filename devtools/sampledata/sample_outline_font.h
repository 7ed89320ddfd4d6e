#pragma once
// The CJK outline font every sample lettering is drawn from: the bitmap
// fonts' glyphs and the lettering of the sample pictures.
constexpr const char* SampleOutlineFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
