#pragma once
// The CJK outline font the sample fonts and the sample pictures' words are
// drawn from (the fonts-wqy-zenhei package of scripts/packages.txt).
constexpr const char* SampleOutlineFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
