// The ring spin shared by the three ring windows, the prize cells they deal,
// and the prize-ring slot machine.
#include <string>

#include "chat/notice.h"
#include "engine/SarnSound.h"
#include "games/luck/slot_machine.h"
#include "games/luck/slot_machine_cells.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/rules/skill_helpers.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

// Runs a lamp round a ring of numbered cells until it stops on the prize the server named, and
// builds the 22-cell prize window on that spin. Opened, PrizeArrived and GambleArrived take the
// server's answers and act on the window in ZovLaba. They and the painting move FState: 0 idle, 1
// spinning, 2 stopped, 3 showing a gamble. Spin and gamble share FStepTime and FPhaseStart and
// advance only inside Paint. Cell numbers count from 1, with 0 for no cell, while the arrays
// behind them count from 0.
std::unique_ptr<TZov_Laba> ZovLaba;

namespace {

// From and To both belong to the range. LabaPrizePictureName takes the first row that fits, so
// table order decides if ranges overlap.
struct TPrizePicture {
  uint16_t From, To;
  const char* Name;
};

#define LABA_RING_TABLES
#include "games/luck/slot_machine_tables.def"
#undef LABA_RING_TABLES

constexpr int32_t LabaCells = 22, ChoiceWidth = 92, ChoiceHeight = 41;


// The frames lie side by side in one picture, so frame 1 is cut from x 92 to 184.
void DrawChoice(int32_t Picture, int32_t X, int32_t Y, int32_t Frame) {
  DrawMenuPictureRect(Picture, X, Y, TRect{ChoiceWidth * Frame, 0, ChoiceWidth * Frame + ChoiceWidth, ChoiceHeight},
                      true);
}

// The ring prize's label beside the multiplier.
std::string LabaPrizeLabel(uint16_t Value) {
  if (Value == 1) return GB("娱乐币20 两");
  std::string label = ItemName(Value);
  if (Value >= 45421 && Value <= 45440) label += GB("5个");
  return label;
}

std::string LabaHintText(uint16_t Value) {
  switch (Value) {
    case 1: return GB("娱乐币20 两");
    case 2: return GB("娱乐币150 两");
    case 3: return GB("娱乐币300 两");
    case 4: return GB("记忆天书(空)6本");
    default: return ItemName(Value);
  }
}

// Cell must be 1 to LabaCells, since 0 would read before FGameValues. Without a role the prize
// reads as 0.
uint16_t LabaPrize(int32_t Cell) { return OwnRole ? uint16_t(OwnRole->FGameValues[Cell - 1]) : 0; }

}  // namespace

// ---------------------------------------------------------------------------
// The ring spin
// ---------------------------------------------------------------------------

uint32_t TLuckRing::StepInterval(uint32_t Elapsed) {
  // Tested from the longest time down, so the first hit is the right band. The bounds are
  // exclusive: 1600 ms still gives 10, 1601 gives 50.
  if (Elapsed > 3400) return 400;
  if (Elapsed > 3200) return 200;
  if (Elapsed > 2800) return 150;
  if (Elapsed > 2400) return 100;
  if (Elapsed > 1600) return 50;
  return 10;
}

// Cell is the 1-based stop. The lamp starts from where it already stands, because FLamp is not
// reset.
void TLuckRing::StartSpin(int32_t Cell) {
  FState = 1;
  FStepTime = FPhaseStart = TickClock;
  FTarget = uint8_t(Cell);
  PlaySoundEffect("labarun", true);
}

// Moves the lamp at most one cell a call, however late the frame, and wraps from FCells to 1.
void TLuckRing::StepSpin() {
  const uint32_t now = TickClock;
  if (now - FStepTime > StepInterval(now - FPhaseStart)) {
    FLamp = uint8_t(FLamp >= FCells ? 1 : FLamp + 1);
    FStepTime = now;
  }
  // Both conditions are needed: the lamp passes the target many times while fast, and after 3400
  // ms it must still walk on, at 400 ms a step, until it reaches it.
  if (now - FPhaseStart > 3400 && FLamp == FTarget) {
    FState = 2;
    StopSoundEffect("labarun");
  }
}

// Runs again on each painted frame through Open, so focus and modal state are set only when
// another form holds them.
void TLuckRing::FocusModal() {
  SetVisible(true);
  if (!MenuHandler) return;
  if (MenuHandler->FFocused != this) MenuHandler->FocusControl(this);
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}

// Unpacks four-byte records (kind, item low byte, item high byte, count) and deals them to the
// cells in random order. Absent records become zero cells and a cut last one is dropped. At most
// 22 cells are written, whatever Count says.
void DealLuckCells(const std::string& Records, Twb_Role::TLuckCell* Cells, int32_t Count) {
  Twb_Role::TLuckCell read[22] = {};
  const int32_t n = Count < 22 ? Count : 22;
  for (int32_t i = 0; i < n && size_t(4 * i + 4) <= Records.size(); ++i) {
    const char* r = Records.data() + 4 * i;
    // The casts to uint8_t stop bytes above 127 from turning negative: EA 03 gives 234 + 768 =
    // 1002.
    read[i] = Twb_Role::TLuckCell{uint16_t(uint8_t(r[1]) | uint8_t(r[2]) << 8), uint8_t(r[0]), uint8_t(r[3])};
  }
  // The order comes as text, two characters for each 1-based record number, so a leading 03 puts
  // the third record in the first cell.
  std::string order;
  RandomPermutationText(uint8_t(n), 1, order);
  for (int32_t m = 0; m < n; ++m) {
    const int32_t number = std::stoi(order.substr(size_t(2 * m), 2));
    Cells[m] = read[number - 1];
  }
}

// Kind, item and count must all match. Of equal cells the lowest number wins, and 0 means none
// matched.
int32_t FindLuckCell(const Twb_Role::TLuckCell* Cells, int32_t CellCount, uint8_t Kind, uint16_t Item, uint8_t Count) {
  for (int32_t k = 0; k < CellCount; ++k)
    if (Cells[k].Kind == Kind && Cells[k].Item == Item && Cells[k].Count == Count) return k + 1;
  return 0;
}

void DrawLuckCellHint(int32_t X, int32_t Y, const Twb_Role::TLuckCell& Cell) {
  const std::string text = ItemName(Cell.Item) + " X " + std::to_string(Cell.Count);
  DrawControlText(0, X, Y, 0, 0xFFFF, 0xF800, 12 * int32_t(text.size()), 16, text, false);
}

// ---------------------------------------------------------------------------
// The prize-ring slot machine
// ---------------------------------------------------------------------------

std::string LabaPrizePictureName(uint16_t Value) {
  for (const TPrizePicture& p : LabaPrizePictures)
    if (Value >= p.From && Value <= p.To) return p.Name;
  return std::string();
}

// Values 1 to 3 share a picture and 4 has its own. Then the range table is tried, and only a value
// outside it is named by its number, as 500 gives Lab500.
std::string LabaCellPictureName(uint16_t Value) {
  if (Value >= 1 && Value <= 3) return "Lab1";
  if (Value == 4) return "Lab58181";
  const std::string special = LabaPrizePictureName(Value);
  return special.empty() ? "Lab" + std::to_string(Value) : special;
}

TZov_Laba::TZov_Laba() : TLuckRing(LabaCells) {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  FBackPicture = MenuPictureNumber("LabaForm");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(490, 5, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FStartButton = new Twb_Button(this);
  FStartButton->FPicture = MenuPictureNumber("LabaB4");
  FStartButton->SetBounds(232, 174, 40, 40);
  FStartButton->OnClick = [this](int32_t) { Start(); };
  FCollectPicture = MenuPictureNumber("LabaB1");
  FRightPicture = MenuPictureNumber("LabaB2");
  FLeftPicture = MenuPictureNumber("LabaB3");
  FLampPicture = MenuPictureNumber("LabaB5");
  FMarkerPicture = MenuPictureNumber("LabaB6");
  FCentrePicture = MenuPictureNumber("LabaB8");
  // The pictures are chosen once, here, so FGameValues must be filled before the window is made.
  // Labels and hints read the values anew at each paint.
  for (int32_t i = 1; i <= LabaCells; ++i) FPrizePictures[i - 1] = MenuPictureNumber(LabaCellPictureName(LabaPrize(i)));
}

void TZov_Laba::Open() { FocusModal(); }

// FTarget keeps its cell after the spin, which is what limits an opening to one spin.
void TZov_Laba::Start() {
  if (FState == 0 && FTarget == 0 && MsgSender) MsgSender->SendLabaStart();
}

// The window gives up its own slot here, so callers must not use it afterwards; MouseDown calls
// this last.
void TZov_Laba::Close() {
  if (MsgSender) MsgSender->SendLabaLeave();
  DisposeFormSlot(ZovLaba, this);
}

// The press areas repeat the places where Paint draws the choices, 92 by 41 each (366 + 92 = 458),
// and must move together with them.
void TZov_Laba::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FState != 2) return;
  const uint8_t choice = TRect{366, 132, 458, 173}.Contains(X, Y)   ? 1
                         : TRect{524, 132, 616, 173}.Contains(X, Y) ? 2
                                                                     : 0;
  if (choice != 0) {
    // The bet is asked on the confirmation panel, whose OK sends it.
    FPick = choice;
    OpenGambleChoice(FPick);
  }
  // A lost gamble leaves the multiplier at 0, and then there is nothing to collect.
  if (TRect{446, 292, 538, 333}.Contains(X, Y) && FMultiplier > 0) {
    if (MsgSender) MsgSender->SendLabaCollect();
    Close();
  }
}

void TZov_Laba::StepGamble() {
  const uint32_t now = TickClock;
  if (now - FStepTime > 200) {
    FBlink = uint8_t(FBlink == 1 ? 2 : 1);
    FStepTime = now;
  }
  // After 3000 ms the display runs on until the blinking marker stands on the picked side, whether
  // the gamble was won or lost. With FPick 0 that never happens, as FBlink is only 1 or 2.
  if (now - FPhaseStart <= 3000 || FBlink != FPick) return;
  if (FGambleWon != 0) {
    FMultiplier *= 2;
    PlaySoundEffect("E016", false);
    Notice(GB("赌倍成功"));
  } else {
    FMultiplier = 0;
    PlaySoundEffect("N_N_N_NO", false);
    Notice(GB("赌倍失败"));
  }
  // Clearing the pick and returning to state 2 lets the player gamble again or collect. FTarget
  // stays, so the prize label remains.
  FGambleWon = 0;
  FPick = 0;
  FBlink = 1;
  FState = 2;
}

void TZov_Laba::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  // The animation steps come before the drawing, so a spin or gamble that ends in this frame is
  // already drawn as stopped.
  if (FState == 1) StepSpin();
  if (FState == 3) StepGamble();
  for (int32_t i = 0; i < LabaCells; ++i)
    DrawMenuPicture(FPrizePictures[i], LabaSlotPositions[i].X + 2, LabaSlotPositions[i].Y + 2, true);
  // FLamp is 0 until the first step, when no cell is lit.
  if (FLamp >= 1 && FLamp <= LabaCells)
    DrawMenuPicture(FLampPicture, LabaSlotPositions[FLamp - 1].X - 2, LabaSlotPositions[FLamp - 1].Y - 2, true);
  if (FState <= 1) {
    DrawChoice(FLeftPicture, 366, 132, 0);
    DrawChoice(FRightPicture, 524, 132, 0);
    DrawChoice(FCollectPicture, 446, 292, 0);
  } else if (FState == 2) {
    DrawChoice(FLeftPicture, 366, 132, FPick == 1 ? 0 : 1);
    DrawChoice(FRightPicture, 524, 132, FPick == 2 ? 0 : 1);
    DrawChoice(FCollectPicture, 446, 292, 1);
  } else {
    if (FPick != 0) {
      DrawChoice(FLeftPicture, 366, 132, FPick == 1 ? 0 : 1);
      DrawChoice(FRightPicture, 524, 132, FPick == 2 ? 0 : 1);
    }
    DrawMenuPicture(FMarkerPicture, FBlink == 1 ? 362 : 520, 128, true);
  }
  if (FState == 0) DrawControlText(2, 515, 205, 0, 0xF800, 0, 250, 18, GB("←启动"), true);
  if ((FState == 2 || FState == 3) && FTarget != 0)
    DrawControlText(2, 447, 336, 0, 0xFE04, 0, 250, 18,
                    LabaPrizeLabel(LabaPrize(FTarget)) + " X " + std::to_string(FMultiplier), true);
  DrawMenuPicture(FCentrePicture, FLeft + 98, FTop + 90, true);
}

void TZov_Laba::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The gamble's confirmation panel keeps the focus while it asks.
  if (!ZovOkCancelForm) Open();
  for (int32_t i = 0; i < LabaCells; ++i) {
    const TRingPoint p = LabaSlotPositions[i];
    if (!TRect{p.X, p.Y, p.X + 60, p.Y + 60}.Contains(Handler.FMouseX, Handler.FMouseY)) continue;
    const std::string hint = LabaHintText(LabaPrize(i + 1));
    DrawControlText(0, p.X, p.Y + 40, 0, 0xFFFF, 0xF800, 12 * int32_t(hint.size()), 16, hint, false);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_Laba::Opened(uint8_t Result) {
  switch (Result) {
    case 1: MadeAndRegistered(ZovLaba).Open(); break;
    case 2: Notice(GB("点数不足")); break;
    case 3: Notice(GB("资格不符")); break;
    case 4: Notice(GB("物品种类不对")); break;
    default: break;
  }
}

// Prize 0 is a refusal and is told even when no window is open.
void TZov_Laba::PrizeArrived(uint16_t Prize) {
  if (Prize == 0) {
    Notice(GB("点数不足"));
    return;
  }
  if (!ZovLaba) return;
  // If several cells hold the prize, the lamp stops on the first. If none does, no spin starts and
  // the window stays idle.
  for (int32_t i = 1; i <= LabaCells; ++i)
    if (LabaPrize(i) == Prize) {
      ZovLaba->StartSpin(i);
      return;
    }
}

// Both clocks restart together, so the 3000 ms count from the server's answer and not from the
// player's press.
void TZov_Laba::GambleArrived(uint8_t Won) {
  if (!ZovLaba) return;
  ZovLaba->FGambleWon = Won;
  ZovLaba->FStepTime = ZovLaba->FPhaseStart = TickClock;
  ZovLaba->FState = 3;
}
