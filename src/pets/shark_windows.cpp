/*
 * Fills and drives the two shark windows from the shark record in StageCtrl, and turns their
 * buttons into family 159 requests. The care window copies the record's values into texts and the
 * shark items of bag 3 into a list, so both stay as they were until a refresh method runs. Using
 * an item marks its entry and bag place as pending; an ordinary item is sent at once, while a pill
 * first opens the point window, which sends the pill together with the new attributes.
 * HandleItemResult then either removes the pending item or releases it, and closing the point
 * window without sending releases it too.
 */
#include "pets/shark_windows.h"

#include <algorithm>
#include <cstdlib>

#include "chat/notice.h"
#include "engine/wb_util_bytes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/b_sgame.h"
#include "ui/gorp_unit.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// MenuHandler is given a raw pointer to the point window, while the unique_ptr here owns it. The
// window must therefore be taken out of the handler before this pointer is reset.
std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;
std::unique_ptr<TGorp_SharkPoint> Gorp_SharkPoint;

namespace {

using TShark = Twb_StageCtrl::TSharkPetRecord;

// Request family 159's shark sub-codes.
constexpr uint8_t SharkTrainCode = 9, SharkFeedCode = 12, SharkPlayCode = 13, SharkRenameCode = 16,
                  SharkAbandonCode = 17, SharkPointsCode = 18, SharkItemCode = 28, SharkPillCode = 29;
// The feeding animation: 16 frames of one row, 200 ms each.
constexpr int32_t FeedFrames = 16, FeedFrameSize = 64;
constexpr uint32_t FeedFrameMs = 200;
constexpr TColor565 SharkTextColour = 0xFFFF, SharkPointLabelColour = 0x841, SharkPointValueColour = 0x001F;

// Null only while there is no stage controller. The record is a member of the controller, so a
// non-null result does not tell whether the player has a shark.
TShark* OwnShark() { return StageCtrl ? &StageCtrl->FShark : nullptr; }

// The sub-code becomes the first byte and the payload follows it directly. Without a sender the
// request is dropped silently.
void SendShark(uint8_t SubCode, const std::string& Payload = std::string()) {
  if (MsgSender) MsgSender->SendFamily9F(char(SubCode) + Payload);
}

// The result points into the bag itself, so writing through it changes the player's item. A place
// outside the bag gives null.
TBagSlot* BagThreeSlot(int32_t Slot) {
  if (!OwnRole || Slot < 0 || Slot >= Twb_Role::BagPlaces) return nullptr;
  return &OwnRole->GetBag(3)[Slot];
}

void DrawSharkText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, int32_t Wrap = 200,
                   int32_t LineHeight = 20) {
  DrawControlText(0, X, Y, 0, Colour, 0, Wrap, LineHeight, Text, true);
}

// The order must match FTexts, since painting joins label i with text i.
constexpr const char* SharkLabels[7] = {"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};
// The shark's picture by the record's look 1-4.
constexpr const char* SharkLooks[4] = {"GorpS2", "GorpS3", "GorpS1", "GorpS4"};

}  // namespace

// --- The care window ----------------------------------------------------------------------

TGorp_SharkMenu::TGorp_SharkMenu() : Twb_Form(NoFrame{}) {
  SetBounds(133, 90, 534, 420);
  FBackground = MenuPictureNumber("GorpF005");
  FFeedFrame = MenuPictureNumber("GorpSF1");
  FCloseButton = PictureButton(this, 505, 13, 16, 16, "cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  // Same order as Pictures and FButtons; index i ties an action to its picture and place. All
  // three must change together.
  static constexpr void (TGorp_SharkMenu::*Actions[6])() = {&TGorp_SharkMenu::Train,      &TGorp_SharkMenu::Feed,
                                                             &TGorp_SharkMenu::Play,       &TGorp_SharkMenu::OpenPoints,
                                                             &TGorp_SharkMenu::Rename,     &TGorp_SharkMenu::Abandon};
  static constexpr const char* Pictures[6] = {"GorpB011", "GorpB012", "GorpB013", "GorpB014", "GorpB015", "GorpB016"};
  for (size_t i = 0; i < FButtons.size(); ++i) {
    FButtons[i] = PictureButton(this, 28 + 81 * int32_t(i), 367, 72, 28, Pictures[i]);
    FButtons[i]->OnClick = [this, action = Actions[i]](int32_t) { (this->*action)(); };
  }
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column) {
      auto* cell = new TGorp_ItemImage(this);
      cell->SetBounds(75 + 40 * column, 226 + 40 * row, 42, 42);
      // Tags run from 1 to 12: row 2, column 3 gives 2 * 4 + 3 + 1 = 12. UseItem relies on this
      // 1-based numbering.
      cell->FTag = row * Columns + column + 1;
      cell->OnPress = [this](int32_t Tag) { UseItem(Tag); };
      FCells[size_t(row * Columns + column)] = cell;
    }
  FScroll = std::make_unique<TGorp_Scroll>(this, 1);
  FScroll->FUpButton->SetBounds(252, 217, 20, 18);
  FScroll->FUpButton->FPicture = MenuPictureNumber("GorpB017U");
  FScroll->FDownButton->SetBounds(252, 332, 20, 18);
  FScroll->FDownButton->FPicture = MenuPictureNumber("GorpB017D");
  FScroll->FThumb->SetBounds(248, 235, 24, 100);
  FScroll->FThumb->FPicture = MenuPictureNumber("Scr003");
  FScroll->FThumb->SetMinPos(240);
  FScroll->FThumb->SetMaxPos(308);
  FScroll->SetPageSize(Columns);
  // The scroll position counts rows of four items, so a new position means that the cells must be
  // filled again from FItems.
  FScroll->OnChange = [this] { RefreshItems(); };
  FFeeding = TGorp_Ani::CreateCached(MenuPictureNumber("GorpSAni1"), FeedFrameSize, FeedFrameSize, FeedFrames, 1);
  FFeeding->FEndMode = 2;
}

// Defined here because the header only forward-declares TGorp_Scroll and TGorp_Ani, and the
// unique_ptr members need the complete types to delete them.
TGorp_SharkMenu::~TGorp_SharkMenu() = default;

void TGorp_SharkMenu::Open() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  RefreshStats();
  RefreshTraining();
  RefreshSatiety();
  // A look outside 1-4 leaves the picture of the previous opening, or -1 if there was none.
  if (const TShark* s = OwnShark(); s && s->Look >= 1 && s->Look <= 4)
    FSharkPicture = MenuPictureNumber(SharkLooks[s->Look - 1]);
  // The list has to be rebuilt before the cells, which read both FItems and the corrected scroll
  // position.
  RefreshItemList();
  RefreshItems();
}

void TGorp_SharkMenu::Close() {
  FFeeding->FPlaying = false;
  if (!MenuHandler) return SetVisible(false);
  MenuHandler->HideForm(this);
  // The modal state is given up only if this window holds it, so closing does not end the modal
  // state of another form.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
}

void TGorp_SharkMenu::RefreshStats() {
  const TShark* s = OwnShark();
  if (!s) return;
  FTexts[0] = std::to_string(s->Strength);
  FTexts[1] = std::to_string(s->Speed);
  FTexts[2] = std::to_string(s->Stamina);
  FTexts[3] = std::to_string(s->Burst);
  FTexts[6] = std::to_string(s->FreePoints);
}

// The free points are written here as well as in RefreshStats, because both kinds of update can
// change them.
void TGorp_SharkMenu::RefreshTraining() {
  const TShark* s = OwnShark();
  if (!s) return;
  FTexts[4] = std::to_string(s->Training);
  FTexts[6] = std::to_string(s->FreePoints);
}

void TGorp_SharkMenu::RefreshSatiety() {
  if (const TShark* s = OwnShark()) FTexts[5] = std::to_string(s->Satiety);
}

// Rebuilds the list from the bag. Indices into the old list lose their meaning, so FPending is
// dropped too, and new entries start in state 0.
void TGorp_SharkMenu::RefreshItemList() {
  FItems.clear();
  FPending = -1;
  if (OwnRole) {
    const TBagSlot* bag = OwnRole->GetBag(3);
    const int32_t top = std::min(OwnRole->FBagTop[2], Twb_Role::BagPlaces);
    // The outer loop runs over the codes, so the list is sorted by code and then by bag place: a
    // 54101 in place 5 comes before a 54106 in place 0.
    for (uint16_t code = FirstItem; code <= LastItem; ++code)
      for (int32_t slot = 0; slot < top && FItems.size() < MaxItems; ++slot)
        if (uint16_t(bag[slot].ItemId) == code)
          FItems.push_back({bag[slot].ItemId, int16_t(bag[slot].Durability), bag[slot].Charges, 0, 0, slot});
  }
  // The maximum is the index of the last row, not the number of rows: 9 items give (9 - 1) / 4 =
  // 2.
  FScroll->SetMax(FItems.empty() ? 0 : (int32_t(FItems.size()) - 1) / Columns);
  // After items are used up, the old position may lie past the new last row.
  if (FScroll->FPosition > FScroll->FMax) FScroll->SetPosition(FScroll->FMax);
}

void TGorp_SharkMenu::RefreshItems() {
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column) {
      TGorp_ItemImage& cell = *FCells[size_t(row * Columns + column)];
      // With position 1, the cell in row 2, column 3 shows index 3 + 4 * 2 + 4 * 1 = 15, the
      // sixteenth item.
      const size_t index = size_t(column + Columns * row + Columns * FScroll->FPosition);
      if (index < FItems.size() && FItems[index].Code != 0) {
        const TSharkItem& e = FItems[index];
        cell.SetItem(uint16_t(e.Code), e.Durability, e.Charges, e.Zero, e.State);
        cell.FEnabled = 1;
      } else {
        cell.SetItem(0, 0, 0, 0, 0);
        cell.FEnabled = 0;
      }
    }
}

// Shared by training and playing. Satiety is tested first, and exactly 10 is enough; a count of 9
// today still passes, while 10 is refused. The count is not raised here. The final Close also
// stops a running feeding animation and ends the modal state.
void TGorp_SharkMenu::StartGame(uint8_t Today, const char* TiredText, uint8_t SubCode, int32_t MiniGame) {
  const TShark* s = OwnShark();
  if (!s) return;
  if (s->Satiety < LeastSatiety) return Notice("鲨鱼肚子饿了，无法进行！");
  if (Today >= MaxTrainings) return Notice(TiredText);
  if (MenuHandler) MenuHandler->HideForm(this);
  SendShark(SubCode);
  if (SceneCtrl) SceneCtrl->StartMiniGame(MiniGame);
  Close();
}

void TGorp_SharkMenu::Train() {
  if (const TShark* s = OwnShark()) StartGame(s->TrainingsToday, "鲨鱼今天已经很累了，不适宜再训练！", SharkTrainCode, 57);
}

void TGorp_SharkMenu::Play() {
  if (const TShark* s = OwnShark()) StartGame(s->GamesToday, "鲨鱼今天已经很累了，不适宜再玩游戏！", SharkPlayCode, 58);
}

void TGorp_SharkMenu::Feed() {
  // While the animation runs, a further press is ignored, so it asks for no second feeding.
  if (FFeeding->FPlaying || !OKCancelForm) return;
  OKCancelForm->ShowConfirmKey(
      std::string(), GB("喂食一次需花费10000两。"),
      [this](bool OK, const std::string&) {
        if (!OK) return;
        // The animation starts on confirming, without waiting for an answer to the request.
        FFeeding->Play(FLeft + 97, FTop + 80, FeedFrameMs, 0);
        SendShark(SharkFeedCode);
      },
      TDialogOwner(*this));
}

void TGorp_SharkMenu::OpenPoints() {
  // Created on first use by either this method or UseItem, then kept and reused; Open resets its
  // values each time.
  if (!Gorp_SharkPoint) {
    Gorp_SharkPoint = std::make_unique<TGorp_SharkPoint>();
    if (MenuHandler) MenuHandler->AddForm(Gorp_SharkPoint.get());
  }
  Gorp_SharkPoint->Open(0, 0, std::string());
}

void TGorp_SharkMenu::Rename() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(
      GB("请输入新的名字"),
      [](bool OK, const std::string& Name) {
        if (!OK) return;
        // The word check comes before the test for an empty name, and neither refusal sends
        // anything.
        if (StageCtrl && StageCtrl->HasDirtyWord(Name)) {
          if (MessageForm) MessageForm->ShowText(GB("请输入正确名称"));
        } else if (!Name.empty()) {
          SendShark(SharkRenameCode, Name);
        } else {
          Notice("输入错误");
        }
      },
      TDialogOwner(*this));
}

void TGorp_SharkMenu::Abandon() {
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirmKey(
      std::string(), GB("确定要抛弃鲨鱼"),
      [this](bool OK, const std::string&) {
        if (!OK) return;
        SendShark(SharkAbandonCode);
        Close();
      },
      TDialogOwner(*this));
}

// Turns a cell into a list entry: cell 2 at scroll position 1 is entry 6, stored at index 5.
// Presses past the end of the list do nothing.
void TGorp_SharkMenu::UseItem(int32_t Cell) {
  FPending = -1;
  const int32_t entry = Cell + Columns * FScroll->FPosition;  // 1-based
  const TShark* s = OwnShark();
  if (!s || Cell < 1 || Cell > Cells || entry > int32_t(FItems.size())) return;
  const TSharkItem& e = FItems[size_t(entry - 1)];
  // Five bytes: code and durability as two little-endian bytes each, then the charges. The point
  // window keeps this text and puts it in front of the attributes.
  const std::string text = Twb_MsgSender::WordToLEBytes2(e.Code) + Twb_MsgSender::WordToLEBytes2(e.Durability) +
                           char(e.Charges);
  const uint16_t code = uint16_t(e.Code);
  if (code == ResetPill || code == PowerPill) {
    // A reset pill is refused once one has been taken. For power pills a count of 9 still allows
    // the tenth, and 10 is refused.
    if (code == ResetPill && s->ResetPillTaken == 1) return Notice(GB("你的鲨鱼已经服用过") + GB("属性重整丹"));
    if (code == PowerPill && s->PowerPillsEaten > 9) return Notice("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
    if (!Gorp_SharkPoint) {
      Gorp_SharkPoint = std::make_unique<TGorp_SharkPoint>();
      if (MenuHandler) MenuHandler->AddForm(Gorp_SharkPoint.get());
    }
    // A power pill opens mode 1 with a pill value of 1, which lets one point move from one
    // attribute to another; a reset pill opens mode 2, where that value is not used.
    Gorp_SharkPoint->Open(code == ResetPill ? 2 : 1, code == ResetPill ? 0 : 1, text);
  } else {
    SendShark(SharkItemCode, text);
  }
  // Set only after the refusals above, so a refused pill is never marked. The point window's
  // Cancel needs this index to release the item.
  FPending = entry - 1;
  SetPendingState(PendingState);
}

// Writes the state to both the list entry and its bag place, so the two agree, then redraws the
// cells. Without a valid pending index it does nothing.
void TGorp_SharkMenu::SetPendingState(uint8_t State) {
  if (FPending < 0 || FPending >= int32_t(FItems.size())) return;
  TSharkItem& e = FItems[size_t(FPending)];
  e.State = State;
  if (TBagSlot* slot = BagThreeSlot(e.Slot)) slot->State = State;
  RefreshItems();
}

void TGorp_SharkMenu::ReleasePending() { SetPendingState(0); }

void TGorp_SharkMenu::HandleItemResult(uint8_t SubCode, const std::string& Body) {
  TShark* s = OwnShark();
  if (!s) return;
  // These two carry a time as an eight-byte double, which starts at byte 1 because byte 0 is the
  // sub-code.
  if (SubCode == 39 || SubCode == 40) {
    (SubCode == 39 ? s->TimeA : s->TimeB) = Str8ToDouble(Body.substr(1, 8));
    return;
  }
  if (SubCode != 38 || Body.size() < 2) return;
  const uint8_t result = uint8_t(Body[1]);
  const bool pending = FPending >= 0 && FPending < int32_t(FItems.size());
  if (result == 0) {
    if (!pending) return;
    const TSharkItem e = FItems[size_t(FPending)];
    // The item is named by its values and by state 23, the state SetPendingState wrote to its bag
    // place.
    if (OwnRole) OwnRole->RemoveItem(uint16_t(e.Code), uint16_t(e.Durability), e.Charges, PendingState);
    // Code is signed: 54102 is stored as -11434. Without the cast both sides would widen to int
    // and never be equal. The counters raised here are the ones UseItem checks before the next
    // pill.
    if (e.Code == int16_t(ResetPill)) ++s->ResetPillTaken;
    if (e.Code == int16_t(PowerPill)) ++s->PowerPillsEaten;
    RefreshItemList();
    RefreshItems();
    return;
  }
  static constexpr const char* Refusals[6] = {"目前鲨鱼还不饿",         "已经有强化丹的药效", "已有服用大补丸",
                                              "不可与敏捷丹同时使用", "已有服用敏捷丹",     "不可与大补丸同时使用"};
  // Zero was handled above, so codes 1-6 map to entries 0-5 of the table.
  if (result > 6) return;
  Notice(Refusals[result - 1]);
  // The release has to come before the index is cleared, since it finds the entry through
  // FPending.
  ReleasePending();
  FPending = -1;
}

void TGorp_SharkMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  // The name is read from the record on every paint, unlike the seven values, which show the last
  // refreshed texts.
  if (const TShark* s = OwnShark()) DrawSharkText(FLeft + 66, FTop + 180, SharkTextColour, s->Name);
  DrawMenuPicture(FSharkPicture, FLeft + 139, FTop + 45, true);
  for (size_t i = 0; i < FTexts.size(); ++i)
    DrawSharkText(FLeft + 309, FTop + 189 + 23 * int32_t(i), SharkTextColour, GB(SharkLabels[i]) + FTexts[i]);
  Twb_Form::PaintAndHitTest(Handler);
  // Drawn after the base class has painted, so the feeding picture lies above the window's
  // controls.
  if (FFeeding->FPlaying) {
    DrawMenuPicture(FFeedFrame, FLeft + 92, FTop + 75, true);
    FFeeding->Animate();
  }
}

// --- The attribute point window -----------------------------------------------------------

TGorp_SharkPoint::TGorp_SharkPoint() : Twb_Form(NoFrame{}) {
  SetBounds(250, 150, 254, 240);
  FBackground = MenuPictureNumber("ash002");
  for (int32_t row = 0; row < Attributes; ++row) {
    for (const bool plus : {true, false}) {
      auto* b = new TGorp_AddButton(this);
      b->SetBounds(plus ? 116 : 136, 65 + 20 * row, 15, 15);
      b->FPicture = MenuPictureNumber(plus ? "new005" : "new006");
      b->FVisible = b->FEnabled = 1;
      // Rows are 0-based here and index FBase and FEdited directly, unlike the 1-based cells of
      // the care window.
      b->FTag = row;
      b->OnPress = [this, plus](int32_t Row) { plus ? Increase(Row) : Decrease(Row); };
      (plus ? FPlus : FMinus)[size_t(row)] = b;
    }
  }
  FCloseButton = PictureButton(this, 225, 13, 16, 16, "cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->OnClick = [this](int32_t) { Cancel(); };
  FOKButton = PictureButton(this, 70, 200, 48, 20, "yes001");
  FOKButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = PictureButton(this, 140, 200, 48, 20, "yes002");
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  SetVisible(true);
}

void TGorp_SharkPoint::Open(uint8_t Mode, uint8_t Value, const std::string& ItemText) {
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  FSent = 0;
  const TShark* s = OwnShark();
  // Without a record all values are zero, and neither button can change anything: no points are
  // available, and zero is already below the lower bound.
  FBase = s ? std::array<int32_t, 5>{s->Strength, s->Speed, s->Stamina, s->Burst, s->FreePoints}
            : std::array<int32_t, 5>{};
  FEdited = FBase;
  FItemText = ItemText;
  FMode = Mode;
  if (Mode == 1) FPillValue = Value;
  // A pill brings no points of its own. They must first be taken from an attribute with Decrease
  // before Increase can place them.
  FAvailable = Mode == 0 ? FBase[4] : 0;
  static constexpr const char* Titles[3] = {"调整属性", "鲨鱼乾坤丹", "属性重整丹"};
  FTitle = GB(Titles[std::min<uint8_t>(Mode, 2)]);
  // Counts 12 pixels per byte of the title: 8 bytes are 96 wide and start (254 - 96) / 2 = 79
  // pixels from the left edge.
  FTitleWidth = 12 * int32_t(FTitle.size());
  FTitleX = FLeft + (FWidth - FTitleWidth) / 2;
  FTitleY = FTop + 20;
}

void TGorp_SharkPoint::Increase(int32_t Row) {
  if (Row < 0 || Row >= Attributes) return;
  int32_t& edited = FEdited[size_t(Row)];
  if (FAvailable <= 0 || edited >= MaxValue) return;
  if (FMode == 2) {
    // The limits in the one extended precision: a double factor would make
    // 50 x 1.2 fall short of 60.
    const long double base = FBase[size_t(Row)];
    // A base of 30 or less may grow by the factor 1.4, a higher one by 1.2. The value before the
    // step is tested: from base 50, 60 still passes and becomes 61, and the next press is refused.
    if (edited > (base > 30 ? 1.2L : 1.4L) * base) return Notice("已达调整限制");
  }
  --FAvailable;
  ++edited;
}

void TGorp_SharkPoint::Decrease(int32_t Row) {
  if (Row < 0 || Row >= Attributes) return;
  int32_t& edited = FEdited[size_t(Row)];
  const int32_t base = FBase[size_t(Row)];
  if (edited <= LeastValue) return Notice("已达属性下限");
  if (FMode == 1) {
    // No more points than the pill's value may be in hand at once; they have to be placed before
    // another can be taken.
    if (FAvailable >= FPillValue) return;
    if (edited <= base) {
      int32_t moved = 0;
      for (size_t i = 0; i < FEdited.size(); ++i) moved += std::abs(FEdited[i] - FBase[i]);
      // Moving one point changes two attributes by 1, so moved / 2 counts the finished moves. With
      // a pill value of 1, the first point gives (2 + 0) / 2 = 1 and passes; after that move, (2 +
      // 2) / 2 = 2 is refused. Taking back a raised attribute skips this test.
      if ((2 + moved) / 2 > FPillValue) return;
    }
  } else if (FMode == 2) {
    const long double b = base;
    // From base 50 the value stops at 40. For a base of 30 or less the factor 0.6 gives at most
    // 18, so the lower bound of 20 tested above stops it first.
    if (!(edited > (base > 30 ? 0.8L : 0.6L) * b)) return Notice("已达调整限制");
  } else if (edited <= base) {
    // With free points, only those added since the window opened can be taken back.
    return;
  }
  ++FAvailable;
  --edited;
}

void TGorp_SharkPoint::Confirm() {
  const TShark* s = OwnShark();
  if (FMode == 0) {
    // Nothing is sent if no point was spent; the window just closes.
    if (s && FAvailable != s->FreePoints) {
      FEdited[4] = FAvailable;
      std::string bytes;
      // Sends the resulting values, not the differences, one byte each. With 5 free points and 2
      // of them put on a strength of 30, the first byte is 32 and the fifth is 3.
      for (const int32_t v : FEdited) bytes += char(uint8_t(v));
      SendShark(SharkPointsCode, bytes);
      FSent = 1;
    }
    return Cancel();
  }
  if (FAvailable > 0) return Notice("尚有点数未分配！");
  // The five bytes of the pill followed by the four attributes, nine in all; the free points are
  // not part of it.
  std::string bytes = FItemText;
  for (int32_t i = 0; i < Attributes; ++i) bytes += char(uint8_t(FEdited[size_t(i)]));
  SendShark(SharkPillCode, bytes);
  // Must be set before Cancel, which would otherwise release the pill while its answer is still
  // awaited.
  FSent = 1;
  Cancel();
}

// Also the last step of Confirm. It gives up its own modal state first and then hands focus and
// modal state back to the care window, if that is still shown.
void TGorp_SharkPoint::Cancel() {
  if (MenuHandler) {
    MenuHandler->HideForm(this);
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  }
  if (!Gorp_SharkMenu) return;
  if (Gorp_SharkMenu->FVisible && MenuHandler) {
    MenuHandler->FocusControl(Gorp_SharkMenu.get());
    MenuHandler->SetModal(true, Gorp_SharkMenu.get());
  }
  if (!FSent && Gorp_SharkMenu->FPending >= 0) {
    Gorp_SharkMenu->ReleasePending();
    Gorp_SharkMenu->FPending = -1;
  }
}

void TGorp_SharkPoint::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawControlText(2, FTitleX, FTitleY, 0, SharkPointValueColour, 0, FTitleWidth, 24, FTitle, true);
  static constexpr const char* Labels[Attributes] = {"力量:", "速度:", "体力:", "爆发力:"};
  for (int32_t i = 0; i < Attributes; ++i) {
    const int32_t y = FTop + 65 + 20 * i;
    DrawSharkText(FLeft + 18, y, SharkPointLabelColour, GB(Labels[i]), 120, 12);
    // The left number is the value at opening and the right one the edited value, so the change
    // can be compared before confirming.
    DrawSharkText(FLeft + 88, y, SharkPointValueColour, std::to_string(FBase[size_t(i)]), 40, 12);
    DrawSharkText(FLeft + 168, y, SharkPointValueColour, std::to_string(FEdited[size_t(i)]), 40, 12);
  }
  DrawSharkText(FLeft + 18, FTop + 145, SharkPointLabelColour, GB("点数:"), 120, 12);
  DrawSharkText(FLeft + 68, FTop + 145, SharkPointValueColour, std::to_string(FAvailable), 40, 12);
  Twb_Form::PaintAndHitTest(Handler);
}
