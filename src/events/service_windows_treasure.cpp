// The treasure prompt: where a treasure map's spot (or the festival item's
// fixed spot) lies, and within reach the question whether to dig or worship.
#include <cstdlib>
#include <string>

#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// The dig request of the activity family.
constexpr uint8_t TreasureDigRequest = 9;
// The bag and use kind of the festival item.
constexpr int TreasureFestivalBag = 3;
constexpr TColor565 TreasureTextColour = 31;

// Our own wording of the festival question, in the form of the dig
// question (the festival honours Qu Yuan).
constexpr const char* WorshipQuestion = "，你现在要祭拜屈原吗？";
constexpr const char* DigQuestion = "，你现在要挖宝吗？";

Twb_Button* TreasureButton(Twb_Form* Window, const char* Picture, int32_t X, std::function<void()> Press) {
  auto* b = new Twb_ModalButton(Window);
  b->FPicture = MenuPictureNumber(Picture);
  b->SetBounds(X, 170, 48, 20);
  b->OnMouseDown = std::move(Press);
  return b;
}

uint16_t SpotWord(const std::string& Spot, size_t At) {
  return uint16_t(uint8_t(Spot[At]) | uint8_t(Spot[At + 1]) << 8);
}

}  // namespace

TDorv_Treasure::TDorv_Treasure() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("ash002");
  FOkButton = TreasureButton(this, "yes001", 50, [this] { Confirm(); });
  FCancelButton = TreasureButton(this, "yes002", 140, [this] { Close(); });
}

void TDorv_Treasure::Open(const std::string& Spot, uint8_t Kind) {
  if (Spot.size() < SpotBytes) return Close();
  const uint16_t map = SpotWord(Spot, 0);
  FX = SpotWord(Spot, 2);
  FY = SpotWord(Spot, 4);
  const Twb_Man* own = OwnMan();
  const bool reach = own && own->NowMap == map && std::abs(own->GetX() - FX) <= Reach &&
                     std::abs(own->GetY() - FY) <= Reach;
  FText = GB("宝藏深藏于「第") + std::to_string(int32_t(map) - FirstSeaZone) + GB("海域」，座标：(") +
          std::to_string(FX) + "_" + std::to_string(FY) + ") ";
  FCanAct = reach ? 1 : 0;
  // The festival question belongs to the festival item, the one opener
  // that brings the festival's spot.
  if (reach) FText += GB(Kind == 1 ? WorshipQuestion : DigQuestion);
  FKind = Kind;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_Treasure::Confirm() {
  // The item in use: its bag slot for the festival item, the treasure
  // map's code, key and byte for the dig.
  const int16_t item = CommandForm ? CommandForm->FUseItemCode : 0;
  if (FKind == 1 && FCanAct) {
    if (OwnRole) OwnRole->UseSlotItem(TreasureFestivalBag, item, 0);
  } else if (FCanAct && MsgSender && CommandForm) {
    MsgSender->SendActivityCommand(TreasureDigRequest, WordToLEBytes2(item) +
                                                           WordToLEBytes2(CommandForm->FUseItemDurability) +
                                                           char(CommandForm->FUseItemCharges));
  }
  Close();
}

void TDorv_Treasure::Close() { DisposeFormSlot(Dorv_Treasure, this); }

void TDorv_Treasure::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 30, FTop + 35, 0, TreasureTextColour, 0, 192, 30, FText, true);
}

void ShowTreasurePrompt(const std::string& Spot, uint8_t Kind) {
  if (Dorv_Treasure || Spot.size() < TDorv_Treasure::SpotBytes) return;
  MadeAndRegistered(Dorv_Treasure).Open(Spot, Kind);
}
