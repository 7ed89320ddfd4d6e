#pragma once
// The feature windows that NPC services, map-script effects, feature
// commands and item use open: the inlay and strengthening window
// (service_windows_inlay.cpp), the offline practice window
// (service_windows_study.cpp), the zodiac guess's choice window and draw
// strip (service_windows_zodiac.cpp) and the treasure prompt
// (service_windows_treasure.cpp).
// Each exists at most once, in its global.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "role/wb_role_records.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_type.h"

class TDorv_Grid;
class TGorp_Scroll;
class TGorp_Scroll2;
class Twb_Button;
class Twb_CloseButton;
class Twb_Label;
struct TSuitStoneRecord;

// A text at screen (X, Y) on one line, 8 pixels a character.
struct TInlayText {
  std::string Text;  // GB
  int32_t X = 0, Y = 0, Width = 0;
};

// The inlay and strengthening window: an item and a stone side by side,
// sent to the server as a request of family 159. Modes: 1 attribute inlay,
// 2 天勤 strengthening, 3 weapon and armour inlay, 4 stone strengthening
// (which shows the levels and stays open across attempts). Modal.
class TGorp_Inlay : public Twb_Form {
public:
  static constexpr int32_t MostLevels = 15;  // the values a record holds
  explicit TGorp_Inlay(uint8_t Mode);

  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  TDorv_Grid* FBagGrid = nullptr;
  TDorv_Grid* FItemCell = nullptr;
  TDorv_Grid* FStoneCell = nullptr;
  uint8_t FMode;
  int32_t FLevelMarkPic = -1;
  int32_t FMaxLevel = 0;   // levels of the item's record, 0 while the item cell is empty
  int32_t FMarksLeft = 0;  // x offset of the first level mark
  int32_t FSuitIndex = -1; // 1-based record of the item in the strengthening-stone table
  TInlayText FCurrentText, FNextText;

  void Open();
  // Closes the shared window, if any.
  static void Close();
  // The shared window made afresh in Mode and opened.
  static void OpenAfresh(uint8_t Mode);
  void Confirm();
  // The accept tests of the item cell, the stone cell and the bag grid
  // (Occupied: the target cell holds a piece).
  bool AcceptItem(uint16_t ItemCode, uint16_t Durability);
  bool AcceptStone(uint16_t ItemCode, uint16_t Durability);
  bool AcceptReturn(bool Occupied) const;
  // Mode 4: the server's answer to a strengthening (message 169).
  void ShowStrengthenResult(uint8_t Result, uint8_t Level);
  void UpdateLevelTexts(int32_t Level);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  const TSuitStoneRecord* SuitRecord() const;
};
extern std::unique_ptr<TGorp_Inlay> Gorp_Inlay;

// The offline practice window: one of the character's learned arts chosen
// under the practice rules, one offline-practice item used and the choice
// sent. Modal.
class TGorp_LogoutStudy : public Twb_Form {
public:
  static constexpr int32_t VisibleRows = 9;
  static constexpr uint16_t PracticeItem = 37368;
  TGorp_LogoutStudy();
  ~TGorp_LogoutStudy() override;

  int32_t FSelected = -1;
  std::unique_ptr<TGorp_Scroll> FScroll;
  std::vector<std::string> FNames;
  std::vector<int32_t> FArtIds, FLevels, FExperiences;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  // The arts the server lists for study (message 50/23); the window lists
  // the character's own arts.
  TWugonSlot FArtBlock[50];

  void Open();
  static void Close();
  void Confirm();
  bool CanPractise(int32_t ArtId, int32_t Level);
  bool CheckAttributes(int32_t Category, int32_t ArtId);
  bool IsOwnSectArt(int32_t ArtId);
  bool CheckLevelCap(int32_t ArtId, int32_t Level);
  // The list row under a screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TGorp_LogoutStudy> Gorp_LogoutStudy;

// A window that closes itself a quarter second after a close request.
class TGorp_CloseForm : public Twb_Form {
public:
  static constexpr uint32_t CloseDelayMs = 250;
  uint8_t FCloseRequested = 0;
  uint32_t FCloseTime = 0;
  std::function<void()> OnClose;
  void RequestClose();
  // OnClose once the delay has passed since the request.
  void CheckClose();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// The lantern festival zodiac guess: the sign bet on.
class TGorp_SelBallForm : public TGorp_CloseForm {
public:
  static constexpr int32_t SignCount = 12, VisibleRows = 8;
  TGorp_SelBallForm();
  ~TGorp_SelBallForm() override;

  int32_t FSelected = -1, FHovered = -1;
  std::unique_ptr<TGorp_Scroll2> FScroll;
  Twb_Label* FCaption = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  void Open();
  void Confirm();
  // The OnClose handler: the shared window let go of.
  static void Free();
  // The sign row (0-11) under a screen point among the visible ones, -1
  // for none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TGorp_SelBallForm> Gorp_SelBallForm;

// The zodiac draw strip across the top of the screen: the ball spins for
// three seconds, the drawn sign shows for three more, then the strip hides
// (it stays made for the next draw). Its weather manager lives only while
// it plays.
class TGorp_BallForm : public Twb_Form {
public:
  static constexpr uint32_t SpinMs = 3000, ShowMs = 3000;
  static constexpr uint16_t ZodiacPrize = 37915;
  TGorp_BallForm();

  uint32_t FSpinStart = 0, FRevealTime = 0;
  uint8_t FSign = 0;
  int32_t FBallPic = -1, FResultPic = -1, FLuckPic = -1;
  int32_t FSignPics[13] = {};

  // A sign outside 1-12 is ignored.
  void Start(uint8_t Sign);
  void Reveal();
  void Finish();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TGorp_BallForm> Gorp_BallForm;

// The name of zodiac sign 1-12, or "请选择" for any other number (GB).
std::string ZodiacSignName(int32_t Sign);
// Text 1-14 of the visa stamp: the twelve signs, "请选择" and "选择组数"
// (GB); any other number gives "".
std::string VisaText(int32_t Number);

// The treasure prompt of a treasure map (kind 0) or the festival item (kind
// 1): where the spot lies and, within 200 of it on the own man's map, the
// question whether to dig or worship now. It frees itself when it closes.
class TDorv_Treasure : public TSolidForm {
public:
  // The spot: map, X and Y, each a little-endian word.
  static constexpr size_t SpotBytes = 6;
  static constexpr int32_t Reach = 200;
  static constexpr int32_t FirstSeaZone = 9800;

  TDorv_Treasure();
  // Fills the text from the spot and the own man's place, then focuses the
  // prompt and makes it modal. A spot shorter than SpotBytes closes it.
  void Open(const std::string& Spot, uint8_t Kind);
  // Within reach: the festival item is used (kind 1) or the dig request
  // sent; then the prompt closes. Out of reach it only closes.
  void Confirm();
  void Close();
  // The background and the text (hit test and buttons: TSolidForm's).
  void Paint() override;

  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  uint16_t FX = 0, FY = 0;
  std::string FText;  // GB
  uint8_t FCanAct = 0;
  uint8_t FKind = 0;
};
// The prompt for Spot unless one is open or the spot is too short.
void ShowTreasurePrompt(const std::string& Spot, uint8_t Kind);
extern std::unique_ptr<TDorv_Treasure> Dorv_Treasure;
