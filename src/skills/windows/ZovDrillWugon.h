#pragma once
// The window in which the player hands the points of a training item (books
// of martial learning and cultivation pills) to the learned martial arts:
// skill value or proficiency, by the item. It asks the server for the level
// caps first, so that an art close to its cap takes no more than it can
// use, and sends the whole distribution in one request. The server applies
// the points; the window changes no character data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_ScrollButton;

// The server's level cap of one art.
struct TArtCapRecord {
  uint16_t CapLevel = 0;   // the highest level the art can reach
  int32_t Threshold = 0;   // the proficiency at which it reaches that level
  uint16_t ArtId = 0;      // 0: empty
};

// What was handed to one list row.
struct TPointAllotment {
  int16_t ArtId = 0;  // 0: nothing handed out
  int32_t Points = 0;
};

class Tzov_DrillWugon : public Twb_Form {
public:
  static constexpr int ArtRows = 50;
  static constexpr int KindCount = 11;

  Tzov_DrillWugon();

  int32_t ScrollPicture = -1;  // "scr004"
  int32_t RowCount = 0;
  int32_t SelectedRow = -1;
  int32_t MaxInput = 0;
  int32_t VisibleRows = 0;
  int32_t ScrollOffset = 0;
  std::vector<std::string> ArtNames;  // GB
  int32_t RemainingPoints = 0;
  uint8_t Kind = 0;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> ArtLevels;
  std::vector<int32_t> ArtProficiencies;
  Twb_ScrollButton* ScrollThumb = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* DownButton = nullptr;
  TArtCapRecord CapTable[ArtRows];
  TPointAllotment Allotments[ArtRows];

  // The item kind (0..10) of a training item code; -1 for any other item.
  static int32_t KindOfItem(uint16_t ItemCode);
  // Kinds 9 and 10 offer only their fixed arts; every other kind all.
  static bool IsArtOffered(uint8_t Kind, uint16_t ArtId);

  // Kinds 0..10: the item's points, the cap request; any other kind
  // changes nothing.
  void Start(uint8_t ItemKind);
  // Lists the learned arts the kind offers, focuses the window, modal.
  void FillArtList();
  // The cap reply: 8-byte records (art id, cap level, threshold) after the
  // sub-code; at most 50 are taken, a cut-off one is not.
  void StoreCaps(const std::string& Records);

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void SyncThumb();
  // The number input's answer (OK with the number, OK with -1 for no
  // number, Cancel with -1).
  void AmountEntered(bool OK, int32_t Value);
  // Builds the request; asks first when points are left.
  void OkClick();
  // The confirmation's answer; Request is the sub-code and the allotments.
  void SendAllocation(bool OK, const std::string& Request);
  // Frees the window; the points not sent are lost to it.
  void Close();

private:
  // The record of the art in CapTable, or nullptr.
  const TArtCapRecord* FindCap(uint16_t ArtId) const;
  void ReturnAllotment(int32_t Row);
  void AskAmount();
  std::string BuildRequest() const;
};
extern std::unique_ptr<Tzov_DrillWugon> ZovDrillWugon;

// The inventory's use of a training item: refused on map 1802; otherwise the
// window is made when absent, registered, started with the item's kind and
// filled.
void OpenPointAllocation(uint16_t ItemCode);
