#pragma once
// The shared list and choice window of the event subsystem.
//
// Least form until the event subsystem is built: the window itself, made
// with the core windows; the server address it keeps between the choice of a
// server and the password confirmation that sends it; the list properties
// the list pop-ups set, with showing and closing. The drawing of the rows and
// what the row handlers do belong to the event subsystem's own work (they do
// nothing until then).
#include <memory>
#include <string>

#include "ui/server_lists.h"
#include "ui/wb_menu.h"

class TDorv_Form : public Twb_Form, public TServerListWindow {
public:
  TDorv_Form();
  ~TDorv_Form() override;

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  void SetListBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override {
    SetBounds(Left, Top, Width, Height);
  }
  bool ListShown() const override { return FVisible; }
  void ShowList(int32_t Mode) override;
  void CloseList() override;
  int32_t FListMode = 0;  // 1 fixed, 2 scrolled

  void ChooseTalkTarget(int32_t) override {}
  void ChooseTalkTargetTrimmed(int32_t) override {}
  void TakeFromSectStore(int32_t) override {}
  void AskSectStoreAmount(int32_t) override {}
  void ShowStoreItemHint(int32_t) override {}
  void DrawOnlineMark(int32_t) override {}
  void ConfirmAmnesty(int32_t) override {}
  void ConfirmExpel(int32_t) override {}
  void ConfirmExpelVote(int32_t) override {}
  void ConfirmPunishments() override {}
  void BuyShip() override {}
  void ChooseMidwifeService(int32_t) override {}
  void ChooseChildToFetch(int32_t) override {}
  void ConfirmCardChoice(int32_t) override {}
  void TakeFromMedicineChest(int32_t) override {}
  void AskMedicineChestAmount(int32_t) override {}
  void ShowRowItemHint(int32_t) override {}
  void ChooseMenuRow(uint8_t, int32_t) override {}

  // The address text of the server chosen for a server move, kept until the
  // password confirmation sends it and clears it.
  std::string FServerAddress;
  // A bag-3 slot waiting for the action of a cursor (composition, work), 0
  // none: each step of the automatic composition uses it first; the input
  // routing drops it when the action ends.
  int32_t FPendingSlot = 0;

  // The set-up the NPC services give the list: two colours, two layout
  // bytes and a flag (-1 left as the window holds them), the callback of
  // the list (which list it opens next is the window's own work), an item
  // the pill conversion remembers, the scroll buttons' places and the
  // scroll bar's offset.
  enum class TListCallback : uint8_t {
    None, SeaHeadquarters, ConfessionBoard, WeaponCraft, PillChoice, PillConversion, TokenQuery,
    ToolGroups, JoinSide
  };
  TListCallback FListCallback = TListCallback::None;
  int32_t FColours[2] = {-1, -1};
  int32_t FLayoutBytes[2] = {-1, -1};
  int32_t FListFlag = -1;
  uint16_t FRememberedItem = 0;
  int32_t FScrollUp[2] = {}, FScrollDown[2] = {}, FScrollThumb[2] = {}, FBarOffset[2] = {};
  void SetScrollUpButton(int32_t X, int32_t Y) { FScrollUp[0] = X, FScrollUp[1] = Y; }
  void SetScrollDownButton(int32_t X, int32_t Y) { FScrollDown[0] = X, FScrollDown[1] = Y; }
  void SetScrollThumb(int32_t X, int32_t Y) { FScrollThumb[0] = X, FScrollThumb[1] = Y; }
  void OffsetScrollBar(int32_t DX, int32_t DY) { FBarOffset[0] = DX, FBarOffset[1] = DY; }
  // The equipment choice of the list (kind 1 the weapon pieces); at its
  // least the kind is kept.
  void ShowEquipChoice(int32_t Kind) { FEquipChoice = Kind; }
  int32_t FEquipChoice = 0;
};

// The one shared list window, made with the core windows.
extern std::unique_ptr<TDorv_Form> Dorv_Form;
