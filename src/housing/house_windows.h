#pragma once
// The housing windows: the house confirmation window (the buy dialog of a
// free plot and the loan payment), and at their least the house attributes,
// the land and house menu, the trade answer, the permit list and the game
// choice board. (The feeding amount of an upgraded headquarters' holy beast
// is social/org/holy_beast.h's.)
// Apart from KDraw.h so that the users of the layout editors and the plot
// handler do not take in the window toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

// The house attributes window, at its least: made once, then opened.
class Tpelk_homeAttForm : public TSolidForm {
public:
  void Open() { SetVisible(true); }
  // Hidden, taken from the window manager and forgotten.
  static void Release();
};
extern std::unique_ptr<Tpelk_homeAttForm> HomeAttForm;

// The house's game choice board, at its least until housing builds it.
class Tpelk_Game_BoardForm : public TSolidForm {
public:
  void ShowBoard() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_Game_BoardForm> Pelk_Game_BoardForm;

// The OK/Cancel window of the house features, in the confirmation mode of
// the plot handler read once at creation: 0 buy the pressed plot, 2 pay a
// loan instalment, 3 sell to a buying stall, 4 withdraw a buying-stall
// slot, 5 withdraw selling-stall goods.
class Tpelk_OkCancelForm : public Twb_PromptForm {
public:
  Tpelk_OkCancelForm();
  // Focused and modal.
  void Show();
  // Drops the modal state and frees the window.
  void Close();
  void OnOk();
  void Paint() override;
  uint8_t FMode = 0;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
};
extern std::unique_ptr<Tpelk_OkCancelForm> PelkOkCancelForm;
// Makes the window in the current mode when missing, registers and shows it.
void OpenHouseConfirm();

// The land and house menu, at its least: its kind (the handler's
// FMenuKind), its land and house counts, and whether it was shown.
class Tpelk_PickUpForm : public TSolidForm {
public:
  void Show() {
    FMenuKind = 0;
    SetVisible(true);
    ++FShows;
  }
  uint8_t FMenuKind = 0;
  int32_t FLandCount = 0, FHouseCount = 0, FShows = 0;
};
extern std::unique_ptr<Tpelk_PickUpForm> PelkPickUpForm;

// The rental and land sale offer window, at its least: the offer it holds.
class Tpelk_TradeAnsForm : public TSolidForm {
public:
  void Open(uint16_t Map, uint32_t PlayerId, uint8_t Plot, uint32_t Price) {
    FMap = Map, FPlayerId = PlayerId, FPlot = Plot, FPrice = Price;
    SetVisible(true);
  }
  uint16_t FMap = 0;
  uint32_t FPlayerId = 0, FPrice = 0;
  uint8_t FPlot = 0;
};
extern std::unique_ptr<Tpelk_TradeAnsForm> PelkTradeAnsForm;

// The list of players holding rights in the house, at its least.
class Tpelk_PermitFriListForm : public TSolidForm {
public:
  void ShowList() { SetVisible(true); }
  uint8_t OrgAuthorised = 0;
  // Names are appended by every list message while the window lives: a
  // house grants rights to a handful of players, so a list past this bound
  // can only be a broken or hostile stream and the rest is dropped.
  static constexpr size_t MaxNames = 500;
  std::vector<std::string> FNames;
};
extern std::unique_ptr<Tpelk_PermitFriListForm> PelkPermitFriListForm;

// The buying stall of a house, at its least until the stall is built: its
// close, which the confirmation of a sale to the stall runs after the sale.
class Tpelk_RegraterForm : public TSolidForm {
public:
  // The item slots go back to the house attributes window, the window is
  // freed and the server told that the stall closed.
  static void CloseStall();
};
extern std::unique_ptr<Tpelk_RegraterForm> PelkRegraterForm;

// The house input window, at its least: shown in the handler's input mode.
class Tpelk_InPutForm : public TSolidForm {
public:
  void Show() { SetVisible(true); }
};
extern std::unique_ptr<Tpelk_InPutForm> PelkInPutForm;
