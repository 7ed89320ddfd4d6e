// The list of the own ships a shipyard or harbour service concerns: the
// server sends the ships that qualify and a press on one acts by mode.
#include <string>

#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "travel/shipyard.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"

// Holds the one list open at a time; empty means none is open.
std::unique_ptr<TDorv_SelReBuildShip> SelReBuildShip;

namespace {

// Row i, counted from 0, starts 80 + 25 * i pixels below the window's top.
constexpr int32_t ShipListRowTop = 80, ShipListRowPitch = 25;
constexpr int32_t MaxConsignPrice = 12000000;
constexpr uint8_t ConsignPending = 156;

// Indexed by mode; entry 0 serves modes above 7. Modes 4 and 7 share a verb, so their titles are
// the same.
const char* const ShipListVerbs[8] = {"", "改造", "启航", "补给", "变卖", "修理", "装霹雳弹", "变卖"};

void SetPendingValue(int32_t Value) {
  if (CommandForm) CommandForm->FPendingValue = Value;
}

}  // namespace

TDorv_SelReBuildShip::TDorv_SelReBuildShip() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("ash002");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(219, 3, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

// Reads the records into parallel lists in which one index means one ship. Modes 1 and 6 carry
// kind, name and a flag; the others carry an id, kind and name, and modes 4, 5 and 7 add a value.
// A list a mode doesn't use stays empty, so it must not be indexed in that mode.
void TDorv_SelReBuildShip::Open(uint8_t Mode, const std::string& Data) {
  FMode = Mode;
  RecordReader r(Data);
  // A record out of range or cut short ends the reading: the rows read so
  // far stay, but the list is left as it is, neither titled nor taken
  // modal, and the pending choice stays.
  try {
    while (r.Remaining() > 0 && int32_t(FKinds.size()) < MaxRows) {
      const bool withId = Mode != 1 && Mode != 6;
      const uint8_t id = withId ? r.U8() : 0;
      const uint8_t kind = r.U8();
      // The name's length byte comes just before its text.
      const std::string name = r.Text(r.U8());
      const uint8_t flag = withId ? 0 : r.U8();
      const int32_t value = Mode == 4 || Mode == 5 || Mode == 7 ? r.I32() : 0;
      // Checked before the first push, so a bad record can't leave the parallel lists with
      // different lengths.
      if (kind < 1 || kind > 8 || value < 0) throw ERangeError("ship list record");
      FKinds.push_back(kind);
      FKindNames.push_back(ShipTypeName(kind));
      FShipNames.push_back(name);
      if (!withId) FNeedsRepair.push_back(flag);
      if (withId) FIds.push_back(id);
      if (Mode == 4 || Mode == 7) FPriceTexts.push_back(GB("价值:") + std::to_string(value) + " " + GB("两"));
      if (Mode == 5) FRepairCosts.push_back(value);
    }
  } catch (const Exception&) {
    return;
  }
  if (Mode == 7 && ServerListWindow) ServerListWindow->FPendingRequests.clear();
  FTitle = GB("请选择要") + GB(ShipListVerbs[Mode <= 7 ? Mode : 0]) + GB("的船只");
  // Reached only when the reading ended without an error.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Gives the row counted from 1, or -1 outside the rows and in the gaps between them. A press 105
// pixels below the top is the first line of row 2.
int32_t TDorv_SelReBuildShip::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < 17 || x >= 264) return -1;
  for (int32_t i = 0; i < int32_t(FKinds.size()); ++i) {
    const int32_t top = ShipListRowTop + ShipListRowPitch * i;
    if (y >= top && y < top + ShipRowHeight) return i + 1;
  }
  return -1;
}

// Remembers the row, because the sale and price answers arrive later and look it up again. Modes
// 1, 6 and 7 name the ship to the server by row number, the others by its id.
void TDorv_SelReBuildShip::MouseDown(uint8_t, int32_t X, int32_t Y) {
  FSelected = RowAt(X, Y);
  if (FSelected < 0) return;
  const int32_t r = FSelected;
  const size_t i = size_t(r - 1);
  const int32_t kind = FKinds[i];
  const std::string row(1, char(uint8_t(r)));
  switch (FMode) {
    case 1:
      // These two refusals return without Close, so another ship can be picked; lack of money
      // closes the list.
      if (kind == 7) return ShipyardNotice(GB("幽灵船不能改造"));
      if (FNeedsRepair[i] == 1) return ShipyardNotice(GB("待修复，修理好才能改造"));
      if (OwnMoney() < 10000) {
        ShipyardNotice(GB("改造费要一万元，身上钱不够"));
      } else {
        SendShipyardRequest(10, row);
        SetPendingValue(OwnPlayerId());
        if (!BuildShip) BuildShip = std::make_unique<TDorv_BuildShip>();
      }
      return Close();
    case 2:
    case 3:
      SendShipyardRequest(FMode == 2 ? 12 : 25, std::string(1, char(uint8_t(FIds[i]))));
      // The ship's kind is left as the pending value, where mode 1 leaves the player's id.
      SetPendingValue(kind);
      return Close();
    case 4:
      // The answer comes back through a callback holding this object, so the list stays open while
      // the question is shown.
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, GB("你的船") + FPriceTexts[i] + GB("，确定要卖吗？"),
                                  [this](bool OK, int32_t) { SellAnswer(OK); }, TDialogOwner(*this));
      return;
    case 5:
      if (kind == 7)
        ShipyardNotice(GB("幽灵船不能修复"));
      else if (OwnMoney() < uint32_t(FRepairCosts[i]))
        ShipyardNotice(GB("修理费要") + std::to_string(FRepairCosts[i]));
      else
        SendShipyardRequest(45, std::string(1, char(uint8_t(FIds[i]))));
      return Close();
    case 6:
      if (kind == 7)
        ShipyardNotice(GB("幽灵船不能补给弹药"));
      else if (kind == 8)
        ShipyardNotice(GB("爆炸船不能补给弹药"));
      else
        SendShipyardRequest(53, row);
      return Close();
    case 7:
      // Only kinds 1 to 3 can be consigned.
      if (kind > 3) return ShipyardNotice(GB("此等级的船不能寄卖"));
      if (!TextInputForm) return;
      // Eight digits are just enough for the highest price, 12000000. PriceAnswer sets the limit
      // back to 16.
      TextInputForm->FEditor->SetMaxLength(8);
      TextInputForm->ShowNumberInput(GB("请输入要卖") + FKindNames[i] + "_" + FShipNames[i] + GB("」号的价钱"), 0,
                                     [this](bool OK, int32_t Amount) { PriceAnswer(OK, Amount); },
                                     TDialogOwner(*this));
      return;
    default: return;
  }
}

// A refusal makes the list modal again and keeps its rows. The bounds test guards the lookup of
// the id.
void TDorv_SelReBuildShip::SellAnswer(bool OK) {
  if (!OK || FSelected < 1 || size_t(FSelected) > FIds.size()) {
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  SendShipyardRequest(28, std::string(1, char(uint8_t(FIds[size_t(FSelected - 1)]))));
  Close();
}

void TDorv_SelReBuildShip::PriceAnswer(bool OK, int32_t Amount) {
  // Done before any return, so the shared input form gets its length back on a cancel too.
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(16);
  if (!OK || FSelected < 1) {
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  if (Amount < 0 || Amount > MaxConsignPrice) {
    ShipyardNotice(GB("金额不正确"));
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  std::string payload(1, char(uint8_t(FSelected)));
  // Lowest byte first: 12000000 is 0x00B71B00 and goes out as 00 1B B7 00.
  for (int k = 0; k < 4; ++k) payload += char(uint8_t(uint32_t(Amount) >> (8 * k)));
  SendShipyardRequest(65, payload);
  Close();
}

// Empties the rows, gives up the modal state and then disposes of the object, so a caller must not
// touch a member afterwards.
void TDorv_SelReBuildShip::Close() {
  FKindNames.clear();
  FShipNames.clear();
  FPriceTexts.clear();
  FKinds.clear();
  FIds.clear();
  FRepairCosts.clear();
  FNeedsRepair.clear();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // An instance other than the global one is only emptied, not destroyed.
  if (SelReBuildShip.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(SelReBuildShip.release());
  else
    SelReBuildShip.reset();
}

void TDorv_SelReBuildShip::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 50, FTop + 25, 0, 0x0540, 0, 300, 20, FTitle, true);
  DrawControlText(0, FLeft + 50, FTop + 50, 0, 0x0015, 0, 300, 20, GB("船类"), true);
  DrawControlText(0, FLeft + 162, FTop + 50, 0, 0x0015, 0, 300, 20, GB("船号"), true);
}

void TDorv_SelReBuildShip::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Found anew on each paint with the same test as a press, so the row lit up is the row a click
  // would take.
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < int32_t(FKinds.size()); ++i) {
    const int32_t y = FTop + ShipListRowTop + ShipListRowPitch * i;
    const size_t k = size_t(i);
    if (hovered == i + 1) {
      DrawControlText(0, FLeft + 17, y, 0, 0x07FF, 0x001F, 128, 20, FKindNames[k], false);
      DrawControlText(0, FLeft + 112, y, 0, 0x07FF, 0x001F, 128, 20, FShipNames[k], false);
      if (FMode == 4)
        DrawControlText(0, Handler.FMouseX + 20, Handler.FMouseY, 0, 0xFFFF, 0xF800, 128, 20, FPriceTexts[k], false);
    } else {
      // In the rebuild list a ship waiting for repair has its name in another colour, matching the
      // refusal in MouseDown.
      const bool waits = FMode == 1 && FNeedsRepair[k] == 1;
      DrawControlText(0, FLeft + 17, y, 0, 0x001F, 0, 128, 20, FKindNames[k], true);
      DrawControlText(0, FLeft + 112, y, 0, waits ? 0xF800 : 0x001F, 0, 128, 20, FShipNames[k], true);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A rebuild list leaves an open list alone; the other modes close it and take its place.
void OpenShipList(uint8_t Mode, const std::string& Data) {
  if (Mode == 1) {
    if (Data.empty()) return ShipyardNotice(GB("你没有任何船只"));
    if (SelReBuildShip) return;
  } else if (SelReBuildShip) {
    SelReBuildShip->Close();
  }
  // The same message serves selling and consigning. A consignment request at the head of the queue
  // turns mode 4 into mode 7; Open clears the queue once the records are read.
  if (Mode == 4 && ServerListWindow && !ServerListWindow->FPendingRequests.empty() &&
      ServerListWindow->FPendingRequests.front() == ConsignPending)
    Mode = 7;
  SelReBuildShip = std::make_unique<TDorv_SelReBuildShip>();
  // Added to the handler before Open, which asks the handler for focus and the modal state.
  if (MenuHandler) MenuHandler->AddForm(SelReBuildShip.get());
  SelReBuildShip->Open(Mode, Data);
}
