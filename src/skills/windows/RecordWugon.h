#pragma once
// The list of martial-art records the server keeps for the character, each
// with its level. Records of arts the character no longer knows are left out
// of the list and reported back to the server in one request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/dorv_menu.h"

class TDorv_RecordWugon : public TDorv_ScrollForm {
public:
  TDorv_RecordWugon();

  int32_t FTrackPic = -1;            // "scr004"
  std::vector<std::string> FNames;   // GB
  std::vector<uint16_t> FLevels;

  // Lists the records of Body (art id and level, two little-endian words
  // each; a cut-off record at the end is ignored), reports the arts the
  // character does not know, and shows the window modal.
  void Fill(const std::string& Body);
  void Close() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
};
extern std::unique_ptr<TDorv_RecordWugon> RecordWugon;

// The opener of the record message: Body is the message body after its
// sub-code. Ignored while the window is open; an empty body only tells the
// player there are no records.
void OpenArtRecordList(const std::string& Body);
