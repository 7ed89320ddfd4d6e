#pragma once
// The confession's detail pop-up: the whole confession of a hovered row of
// the confession ranking, in lines, scrolled by its arrows and thumb.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TValentNotePop : public TDorv_PopForm {
public:
  // At (0, 0), 254 by 300, background "add007"; hidden until shown.
  TValentNotePop();

  // The shown lines: at most the ranking entry's texts cut into lines.
  static constexpr size_t MaxLines = 64;
  std::vector<std::string> Lines;  // GB
  int32_t TrackPicture = -1;

  // The arrows "cwugon22"/"cwugon23", the thumb "cwugon24" and the track
  // "cwugon21" at the right edge.
  void CreateScrollButtons() override;
  // The background, the track in two pieces, the shown lines from the top
  // row, the hit test, then the arrows and thumb.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// Text cut into lines of 25 bytes (26 when a double-byte character starts
// at byte 25), the last line the rest.
std::vector<std::string> ConfessionLines(const std::string& Text);
