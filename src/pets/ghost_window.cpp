/*
 * Keeps the little ghost's whole state in one window, which is both its display and its only
 * record. HandleGhostPetMessage makes the window when it is missing and hands the server's value
 * to a setter. The buttons and the food grid work the other way and send requests through
 * MsgSender. HP 0, hunger 0, abandoning and a failed first naming end in CloseGhostPetWindow, so
 * code of the window that calls it must not touch a member afterwards. Painting reads the scroll
 * position, the hunger and the animation from the window's fields on every visible frame.
 */
#include "pets/ghost_window.h"

#include <algorithm>
#include <cmath>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_bounded.h"
#include "net/wb_msgsender.h"
#include "pets/pet_window_parts.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "ui/b_itemgrid.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

std::unique_ptr<TB_DevilForm> B_DevilForm;

namespace {

// The requests of the little ghost: 0x97 and these sub-codes.
constexpr uint8_t GhostFirstName = 0x28, GhostGone = 0x29, GhostRename = 0x2A, GhostFeed = 0x2B;
constexpr int32_t FoodColumns = 5, FoodRows = 4;
// A frame is replaced once more than this has passed, so the eight frames of a loop take at least
// 1.2 seconds.
constexpr uint32_t GhostFrameMs = 150;

// Text is a literal of this source and goes through GB here; callers pass it unconverted. An empty
// Text sets no caption.
Twb_FixedLabel* GhostLabel(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, const char* Text) {
  auto* label = new Twb_FixedLabel(Window);
  label->SetBounds(Left, Top, Width, 20);
  label->FVisible = 1;
  if (*Text) label->SetCaption(GB(Text));
  return label;
}

// The food of each growth stage.
uint16_t FoodOfStage(uint8_t Stage) { return Stage == 0 ? 46012 : Stage == 1 ? 46011 : 46010; }

}  // namespace

TB_DevilForm::TB_DevilForm() : Twb_Form(NoFrame{}) {
  SetBounds(150, 50, 500, 379);
  FBackground = MenuPictureNumber("sghost01");
  FFoodGrid = new TB_ItemGrid(this);
  FFoodGrid->SetBounds(50, 110, 40 * FoodColumns, 40 * FoodRows);
  FFoodGrid->SetGrid(FoodColumns, FoodRows);
  // The cell rectangles count from the window's corner, not the grid's, so they repeat the grid's
  // offset of 50, 110. Row 1, column 2 lies at 130, 150; cells of 32 in steps of 40 leave a gap of
  // 8 pixels.
  for (int32_t r = 0; r < FoodRows; ++r)
    for (int32_t c = 0; c < FoodColumns; ++c) FFoodGrid->FCellRects[size_t(r)][size_t(c)] = TBounds{50 + 40 * c, 110 + 40 * r, 32, 32};
  FFoodGrid->OnMouseDown = [this](int32_t Index) { FeedItem(Index); };
  FScrollBar = new TDorv_ScrollBar(this);
  FScrollBar->SetBounds(251, 105, 28, 168);
  FScrollBar->SetUpButtonBounds(254, 109, 20, 18);
  FScrollBar->SetDownButtonBounds(254, 248, 20, 18);
  FScrollBar->SetThumbBounds(251, 133, 20, 24);
  FScrollBar->SetUpButtonPicture("Scr001");
  FScrollBar->SetDownButtonPicture("Scr002");
  FScrollBar->SetThumbPicture("Scr003");
  FScrollBar->FTrackPicture = -1;
  FScrollBar->FRepeatInterval = 225;
  // The page after the layout, which would count it in rows of 20 pixels.
  FScrollBar->Relayout();
  FScrollBar->FPageRows = FoodRows;
  FNameLabel = GhostLabel(this, 350, 210, 80, "");
  GhostLabel(this, 45, 40, 100, "饥饿度:");
  FStageLabel = GhostLabel(this, 365, 173, 100, "");
  FAttackLabel = GhostLabel(this, 325, 260, 100, "特殊攻击:");
  FSkillLabel = GhostLabel(this, 325, 285, 100, "特殊技能:");
  FHpLabel = GhostLabel(this, 325, 310, 100, "HP:");
  FExpLabel = GhostLabel(this, 325, 335, 100, "经验值:");
  FCloseButton = PictureButton(this, 474, 10, 16, 16, "cls002");
  // Closing by the button only hides the window. Releasing it would lose the name, hunger and
  // stage, which are kept nowhere else here.
  FCloseButton->OnClick = [this](int32_t) {
    if (MenuHandler) {
      MenuHandler->SetModal(false, this);
      MenuHandler->HideForm(this);
    }
  };
  FAbandonButton = PictureButton(this, 70, 315, 48, 20, LocalisedPicture("pad008").c_str());
  FAbandonButton->OnClick = [this](int32_t) { AbandonClick(); };
  FNameButton = PictureButton(this, 195, 315, 48, 20, LocalisedPicture("pad022").c_str());
  FNameButton->OnClick = [this](int32_t) { NameClick(); };
  FFrameTime = TickClock;
}

// Rounds to the nearest pixel, a half to the even one: hunger 12 gives 83.5 and so 84, hunger 1
// gives 6.96 and so 7. A byte of 255 would give 1774 and is cut to 167.
int32_t TB_DevilForm::HungerBarPixels(uint8_t Hunger) {
  // The server's byte may exceed the full 24: the bar never grows past its
  // picture.
  const double pixels = std::nearbyint(double(Hunger) * HungerBarWidth / 24.0);
  return std::min(int32_t(pixels), HungerBarWidth);
}

// The stage follows from the whole sixths of Growth: 143 gives 23 and stage 0, 144 gives 24 and
// stage 1, 431 gives 71 and still stage 1, 432 gives 72 and stage 2. From 606 on, which gives 101,
// the stage, labels and sprite stay as they were and only the animation restarts, because that
// happens before the ranges are tested.
void TB_DevilForm::SetGrowth(uint16_t Growth) {
  FFrame = 0;
  FFrameTime = TickClock;
  const int32_t s = Growth / 6;
  if (s < 24) {
    FStage = 0;
    FStageLabel->SetCaption(GB("魂胎期"));
    FAttackLabel->SetCaption(GB("特殊攻击:无"));
    FSkillLabel->SetCaption(GB("特殊技能:无"));
  } else if (s <= 71) {
    FStage = 1;
    FStageLabel->SetCaption(GB("成长期"));
    FAttackLabel->SetCaption(GB("特殊攻击:小鬼噬人"));
    FSkillLabel->SetCaption(GB("特殊技能:无"));
  } else if (s <= 100) {
    // The skill label is left alone here, unlike in the earlier stages, so a further growth
    // message does not wipe out the skill that SetSpecialSkill wrote.
    FStage = 2;
    FStageLabel->SetCaption(GB("成熟期"));
    FAttackLabel->SetCaption(GB("特殊攻击:小鬼噬人"));
  } else {
    return;
  }
  // The stages' sprites follow one another, 10550 to 10552, so the stage is the offset.
  FSprite = uint16_t(FirstSprite + FStage);
}

void TB_DevilForm::ShowHp() { FHpLabel->SetCaption("HP:" + std::to_string(FHp) + "/" + std::to_string(FMaxHp)); }

// The close has to stay the last step: without a menu handler it deletes this window on the spot.
// SetMaxHp has no such check, so a maximum that arrives before the first HP shows "HP:0/..." and
// keeps the window.
void TB_DevilForm::SetHp(int32_t Hp) {
  FHp = Hp;
  ShowHp();
  if (Hp == 0) CloseGhostPetWindow();
}

void TB_DevilForm::SetMaxHp(int32_t MaxHp) {
  FMaxHp = MaxHp;
  ShowHp();
}

// Hunger 0 is death: the player is told, the server gets the same request as for abandoning, and
// the window goes. The return keeps the code below from reading FName of a window that may be
// deleted.
void TB_DevilForm::SetHunger(uint8_t Hunger) {
  FHunger = Hunger;
  if (Hunger == 0) {
    Notice("饥饿度已达零，小鬼死亡", 0);
    if (MsgSender) MsgSender->SendPetCode(GhostGone);
    CloseGhostPetWindow();
    return;
  }
  // Values 1 to 6 complain each time one arrives; 7 is silent.
  if (Hunger <= 6) {
    // The separator between the name and the complaint is these three
    // bytes as they are, not a GB character of ours.
    static const std::string Separator{char(187), char(161), char(95)};
    Notice(FName + Separator + GB("我饿扁了，快给我东西吃"), 0);
  }
}

// Skills 1 to 3 pick names 0 to 2. Another value leaves the label as it is and never indexes past
// the table.
void TB_DevilForm::SetSpecialSkill(uint8_t Skill) {
  static constexpr const char* Names[] = {"特殊技能:万毒燎原", "特殊技能:恶鬼噬人", "特殊技能:疯鬼缠身"};
  if (Skill >= 1 && Skill <= 3) FSkillLabel->SetCaption(GB(Names[Skill - 1]));
}

void TB_DevilForm::SetExp(int32_t Exp) {
  FExpLabel->SetCaption(GB("经验值:") + std::to_string(Exp));
}

void TB_DevilForm::SetName(const std::string& Name) {
  FName = std::string(GbPrefix(Name, NameBytes));
  FNameLabel->SetCaption(FName);
  // Centres the name in the 80 pixels from 350, at 8 pixels a byte: 4 bytes take 32, leaving 24 on
  // the left, so the label starts at 374. A full 10 bytes start at 350.
  FNameLabel->SetBounds(350 + (80 - 8 * int32_t(FName.size())) / 2, 210, 80, 20);
  FUnnamed = 0;
  // The mark stays until the next name input.
  if (FNamingRequested) Notice("设定小鬼名字成功", 0);
}

// Five Chinese or ten English characters are the same limit, NameBytes, since a Chinese character
// takes two bytes in GB.
void TB_DevilForm::NameClick() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(GB("请输入小鬼的名称(最大五个中文字或十个英文字)"),
                               [this](bool OK, const std::string& Name) { OnNameEntered(OK, Name); }, TDialogOwner(*this));
}

// The length is judged in bytes, 1 to 10. A cancel or an unusable text closes a ghost that has no
// name yet, while a named one stays open with its old name.
void TB_DevilForm::OnNameEntered(bool OK, const std::string& Name) {
  FNamingRequested = 0;
  if (!OK) {
    if (FUnnamed) CloseGhostPetWindow();
    return;
  }
  const bool valid = !Name.empty() && Name.size() <= NameBytes;
  if (Name.empty()) Notice("请输入文字", 0);
  else if (!valid) Notice("文字长度超出限制", 0);
  // FUnnamed is cleared by SetName and not here, so input repeated before the server's answer goes
  // out as a first name again.
  if (FUnnamed) {
    if (!valid) return CloseGhostPetWindow();
    if (MsgSender) MsgSender->SendRaisedPetText(GhostFirstName, Name);
  } else {
    if (!valid) return;
    if (MsgSender) MsgSender->SendRaisedPetText(GhostRename, Name);
  }
  // Set only once the name has passed the checks, so SetName reports success for a name asked for
  // here and stays quiet for one the server sends unasked.
  FNamingRequested = 1;
}

void TB_DevilForm::AbandonClick() {
  if (!OKCancelForm) return;
  // The answer captures no window and closes through the global, which does nothing if HP or
  // hunger has ended the ghost in the meantime.
  OKCancelForm->ShowConfirm(
      0, GB("确定要丢弃小鬼？"),
      [](bool OK, int32_t) {
        if (!OK) return;
        if (MsgSender) MsgSender->SendPetCode(GhostGone);
        CloseGhostPetWindow();
      },
      TDialogOwner(*this));
}

// Takes a snapshot of the third bag, keeping the food of the current stage only. GetBag counts
// bags from 1 and FBagTop from 0, hence 3 and 2 for the same bag; the clamp keeps the loop inside
// the bag's places.
void TB_DevilForm::FillFoodGrid() {
  FFoodGrid->ClearCells();
  if (OwnRole) {
    const uint16_t food = FoodOfStage(FStage);
    const TBagSlot* bag = OwnRole->GetBag(3);
    const int32_t top = std::clamp(OwnRole->FBagTop[2], 0, int32_t(Twb_Role::BagPlaces));
    for (int32_t s = 0; s < top; ++s)
      // The grid's flag byte carries the piece's charges.
      if (uint16_t(bag[s].ItemId) == food) FFoodGrid->AddCell(TB_ItemCell{bag[s].ItemId, bag[s].Durability, bag[s].Charges});
  }
  // Counts the full rows plus one, so 23 pieces give 5 rows and an empty grid still gives 1.
  FScrollBar->SetItemCount(FFoodGrid->CellCount() / FoodColumns + 1);
}

void TB_DevilForm::FeedItem(int32_t Entry) {
  if (Entry < 0 || Entry >= FFoodGrid->CellCount() || !OwnRole) return;
  // A copy, because the cell is deleted below after its values have been sent.
  const TB_ItemCell cell = FFoodGrid->GetCell(Entry);
  const uint16_t code = uint16_t(cell.Code);
  // A piece only on the shortcut bar is held in state 20.
  const bool taken =
      OwnRole->RemoveItem(code, cell.Count, cell.Flag, 0) || OwnRole->RemoveItem(code, cell.Count, cell.Flag, 20);
  // The request goes out only for a piece that really left the bag; a stale grid entry feeds
  // nothing.
  if (!taken) return;
  if (MsgSender) MsgSender->SendRaisedPetValues(code, GhostFeed, cell.Count, cell.Flag);
  FFoodGrid->DeleteCell(Entry);
  FScrollBar->SetItemCount(FFoodGrid->CellCount() / FoodColumns + 1);
}

void TB_DevilForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->ShowForm(this);
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TB_DevilForm::Paint() { DrawMenuPicture(FBackground, FLeft, FTop, true); }

void TB_DevilForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The bar counts rows from 0 and the grid from 1: with FTopIndex 1 the grid starts at row 2,
  // entry 5. This must precede PaintChildren, or the grid would work with the last frame's row.
  FFoodGrid->FTopRow = uint8_t(std::clamp(FScrollBar->FTopIndex + 1, 1, 255));
  Paint();
  const int32_t sghost03 = MenuPictureNumber("sghost03");
  DrawMenuPictureRect(sghost03, FLeft + 106, FTop + 36, TRect{0, 37, 175, 67}, true);
  DrawMenuPictureRect(sghost03, FLeft + 303, FTop + 200, TRect{0, 0, 172, 36}, true);
  DrawMenuPicture(MenuPictureNumber("sghost02"), FLeft + 325, FTop + 40, true);
  // The bar is cropped at its right edge, not scaled.
  DrawMenuPictureRect(MenuPictureNumber("sghost04"), FLeft + 110, FTop + 40, TRect{0, 0, HungerBarPixels(FHunger), 22}, true);
  DrawMenuPicture(MenuPictureNumber("market03"), FLeft + 45, FTop + 105, true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The background is painted already: only the children follow.
  PaintChildren(Handler);
  // The animation moves at most one frame per paint and stands still while the window is hidden.
  if (TickClock - FFrameTime > GhostFrameMs) {
    FFrameTime = TickClock;
    if (++FFrame > 7) FFrame = 0;
  }
  // The position is on the surface, not relative to FLeft and FTop: with the window at 150, 50 it
  // is 390, 170 inside it. Moving the window means changing it too.
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(540, 220, nullptr, FSprite, 0, 4, FFrame, *BackSurface, TRect{}, 0);
}

// --- The window's life and the server's messages ---------------------------------------

TB_DevilForm& OpenGhostPetWindow() {
  if (!B_DevilForm) {
    B_DevilForm = std::make_unique<TB_DevilForm>();
    if (MenuHandler) MenuHandler->AddForm(B_DevilForm.get());
  }
  return *B_DevilForm;
}

// The global is empty as soon as this returns, even while the window itself waits for the flush,
// so the next message makes a new one. release() comes last because the calls before it still
// reach the window through the global.
void CloseGhostPetWindow() {
  if (!B_DevilForm) return;
  if (!MenuHandler) {
    B_DevilForm.reset();
    return;
  }
  MenuHandler->SetModal(false, B_DevilForm.get());
  MenuHandler->RemoveForm(B_DevilForm.get());
  // Often called from the window's own handlers: freed at the next flush.
  MenuHandler->ReleaseForm(B_DevilForm.release());
}

// After sub-code 51 the rest of the body is the name. Otherwise byte 1 is the kind and the value
// starts at byte 2, so 50, 3, 6 sets hunger 6. The window is made before the kind is looked at, so
// even an unknown kind creates it.
void HandleGhostPetMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  TB_DevilForm& window = OpenGhostPetWindow();
  if (sub == 51) return window.SetName(Body.substr(1));
  switch (BodyByte(Body, 1)) {
    case 1: return window.SetGrowth(BodyWord(Body, 2));
    case 2: return window.SetHp(BodyInt32(Body, 2));
    case 3: return window.SetHunger(BodyByte(Body, 2));
    case 4: return window.SetSpecialSkill(BodyByte(Body, 2));
    case 5: return window.SetExp(BodyInt32(Body, 2));
    case 6: return window.SetMaxHp(BodyInt32(Body, 2));
    default: return;
  }
}
