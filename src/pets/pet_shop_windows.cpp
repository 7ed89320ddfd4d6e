/*
 * Two modal menu windows for pets: a shop that sells one pet per visit, and a list of pets in
 * foster care that can be collected for a fee. Opening either one resets its state, and the shop
 * also reloads its goods from the item table before taking the focus. Clicks change a selected
 * number, from which the picture and price or details follow, and each paint draws background, pet
 * and texts from that state. Buying or collecting sends a message through MsgSender and closes the
 * window; the money and pet records are read from OwnRole and not changed here.
 */
#include "pets/pet_shop_windows.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_status_window.h"
#include "pets/pet_window_parts.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"

std::unique_ptr<Ttul_PetStore> Tul_PetStore;
std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;
std::unique_ptr<Ttul_PetListForm> PetListForm;

namespace {

constexpr TColor565 ShopLabelColour = 2113, ShopCaptionColour = 0x001F, ShopHintColour = 0xA815;
constexpr TColor565 ListNameColour = 0x07FF, ListHintColour = 0xFD55, ListCountColour = 0x07E0;
constexpr int32_t KePerGameDay = 96;

void ShopText(int32_t X, int32_t Y, const std::string& Gb, TColor565 Colour, int32_t Width) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, Gb, true);
}

Twb_FixedLabel* NumberLabel(Twb_Form* Window, int32_t Left, int32_t Top) {
  auto* label = new Twb_FixedLabel(Window);
  label->SetBounds(Left, Top, 100, 16);
  label->SetAlignment(2);
  label->SetFontColor(ShopLabelColour);
  label->FVisible = 1;
  return label;
}

Twb_CloseButton* CloseButtonAt(Twb_Form* Window, int32_t Left, int32_t Top) {
  auto* close = new Twb_CloseButton(Window);
  close->SetBounds(Left, Top, 16, 16);
  close->FPicture = MenuPictureNumber("cls002");
  close->FVisible = close->FEnabled = 1;
  return close;
}

// Where the shop draws each pet picture, from (395, 170).
TPoint ShopPetOffset(int32_t Picture) {
  // Signed bytes are enough for these shifts, several of which are negative; a value outside -128
  // to 127 would need a wider type.
  static constexpr int8_t Offsets[][2] = {{0, 0},  {0, -3},  {2, 5},   {6, 7},    {7, 11},  {0, 1},  {4, 2},
                                          {8, -10}, {4, -26}, {5, 0},  {6, 16},   {2, 18},  {8, -21}, {-3, -23},
                                          {4, -10}, {2, 18},  {2, -22}, {5, -3},  {5, 23}};
  if (Picture < 20500 || Picture > 20518) return TPoint{0, 0};
  return TPoint{Offsets[Picture - 20500][0], Offsets[Picture - 20500][1]};
}

// Where the fostered list draws each pet picture, from (370, 222).
TPoint ListPetOffset(int32_t Picture) {
  static constexpr int8_t Offsets[][2] = {{0, 0},  {0, -3},  {2, 5},   {6, 7},    {7, 11},  {0, 1},  {4, 2},
                                          {8, -10}, {4, -26}, {5, 0},  {6, 16},   {2, 23},  {8, -10}, {-3, -12},
                                          {4, -10}, {2, 18},  {2, -13}, {5, -3},  {5, 10}};
  if (Picture < 20500 || Picture > 20518) return TPoint{0, 0};
  return TPoint{Offsets[Picture - 20500][0], Offsets[Picture - 20500][1]};
}

// One animation step of eight frames when the interval has passed.
void StepFrame(uint32_t& FrameTime, uint8_t& Frame, uint32_t Interval) {
  // The interval must be exceeded, not just reached: at 150 a step needs at least 151 ticks.
  // Restarting from the current tick means a long pause advances one frame instead of catching up.
  if (TickClock - FrameTime <= Interval) return;
  FrameTime = TickClock;
  if (++Frame > 7) Frame = 0;
}

void DrawPetSprite(int32_t X, int32_t Y, int32_t Picture, uint8_t Direction, uint8_t Frame) {
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(X, Y, nullptr, Picture, 2, Direction, Frame, *BackSurface, TRect{}, 0);
}

// Slots count from 1 to 5. Null stands for a missing own role or an index outside that range, so
// callers must test the result before using it.
const TQPetSlot* ListRecord(int32_t Index) {
  if (!OwnRole || Index < 1 || Index > 5) return nullptr;
  return &OwnRole->FPets[Index];
}

}  // namespace

// --- The shop data ---------------------------------------------------------------------

void Ttul_PetStore::Add(int16_t Code, int16_t Durability, int32_t Price) {
  // Once Capacity entries are held, further ones are dropped without a sign to the caller. FCount
  // is both the number of entries and the next free index.
  if (FCount < Capacity) FEntries[size_t(FCount++)] = TPetShopEntry{Code, Durability, Price};
}

void Ttul_PetStore::Clear() {
  FEntries.fill(TPetShopEntry{});
  FCount = 0;
}

// --- The shop window -------------------------------------------------------------------

Ttul_PetStoreForm::Ttul_PetStoreForm() : Twb_Form(NoFrame{}) {
  SetBounds(130, 60, 536, 425);
  FBackground = MenuPictureNumber("pad017");
  CloseButtonAt(this, 471, 44);
  FRowUp = PictureButton(this, 249, 135, 17, 20, "pad018");
  FRowUp->OnClick = [this](int32_t) { RowsUp(); };
  FRowDown = PictureButton(this, 249, 274, 17, 20, "pad019");
  FRowDown->OnClick = [this](int32_t) { RowsDown(); };
  FRowThumb = new Twb_ScrollButton(this);
  FRowThumb->SetBounds(245, RowThumbTop, 10, 10);
  FRowThumb->FPicture = MenuPictureNumber("scr003");
  FRowThumb->FOrientation = 1;
  FRowThumb->SetMinPos(RowThumbTop);
  FRowThumb->SetMaxPos(RowThumbTop + RowThumbTravel);
  FRowThumb->FVisible = FRowThumb->FEnabled = 1;
  FRowThumb->OnChange = [this] {
    // Turns the thumb's distance from its top into a row, the reverse of PlaceRowThumb. Halfway
    // down the travel with a last first row of 4 gives row 2; the lower bound of 0 covers a thumb
    // above its top.
    FFirstRow = std::max(0, (FRowThumb->FTop - RowThumbTop) * LastFirstRow() / RowThumbTravel);
  };
  // Dragging stops at any pixel, while rows are whole steps, so on release the thumb moves to the
  // position that belongs to the current row.
  FRowThumb->OnRelease = [this] { PlaceRowThumb(); };
  FBuyButton = PictureButton(this, 136, 348, 74, 30, "pad020");
  FBuyButton->OnClick = [this](int32_t) { BuyClick(); };
  FClearButton = PictureButton(this, 324, 348, 74, 30, "pad021");
  FClearButton->OnClick = [this](int32_t) { ClearSelection(); };
  FMoneyLabel = NumberLabel(this, 110, 91);
  FPriceLabel = NumberLabel(this, 355, 270);
  if (!Tul_PetStore) Tul_PetStore = std::make_unique<Ttul_PetStore>();
  // Reset writes the captions of both number labels, so it has to come after they are created.
  Reset();
  for (int32_t row = 0; row < ShownRows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      FCells[size_t(row * Columns + column)] =
          MakePetItemCell(this, 45 + 40 * column, 133 + 40 * row, column, row, Ttul_PetItemImage::ShopKind);
}

// Reset comes first because LoadShop places the thumb from FFirstRow, which must already be back
// at 0. Without a menu handler the data is still prepared, but focus and modal state are left
// alone.
void Ttul_PetStoreForm::Open() {
  Reset();
  LoadShop();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_PetStoreForm::Reset() {
  FFirstRow = 0;
  FSelected = 0;
  FPicture = 0;
  FFrameInterval = 150;
  FFrameTime = TickClock;
  FFrame = 0;
  FDirection = 5;
  FPrice = 0;
  // The money shown is a snapshot taken at this call, with 0 standing in when there is no own
  // role.
  FMoneyLabel->SetCaption(std::to_string(OwnRole ? OwnRole->FMoney : 0));
  FPriceLabel->SetCaption(std::string());
}

void Ttul_PetStoreForm::LoadShop() {
  if (!Tul_PetStore) Tul_PetStore = std::make_unique<Ttul_PetStore>();
  Tul_PetStore->Clear();
  for (int32_t kind : Species) {
    const TItemRecord& row = ItemRow(uint16_t(kind));
    // A kind above 32767 doesn't fit int16_t and is stored as a negative number: 52001 becomes
    // -13535. SelectEntry casts it back through uint16_t to get 52001 again.
    Tul_PetStore->Add(int16_t(kind), 0, row.Price);
  }
  FVisibleRows = ShownRows;
  // The division rounds up, so a partly filled last row counts as a row; three more are added to
  // the limit.
  FRowLimit = (Tul_PetStore->FCount + Columns - 1) / Columns + 3;
  PlaceRowThumb();
}

// Number counts from 0, while FSelected holds it plus 1 so that 0 can mean no selection. A number
// outside the loaded entries leaves the former selection as it was.
void Ttul_PetStoreForm::SelectEntry(int32_t Number) {
  if (!Tul_PetStore || Number < 0 || Number >= Tul_PetStore->FCount) return;
  const Ttul_PetStore::TPetShopEntry& e = Tul_PetStore->FEntries[size_t(Number)];
  FPicture = Twb_Role::GetPetItemOfKind(uint16_t(e.Code));
  FPrice = uint32_t(e.Price);
  FPriceLabel->SetCaption(std::to_string(FPrice));
  FSelected = uint8_t(Number + 1);
}

void Ttul_PetStoreForm::BuyClick() {
  if (FSelected != 0 && MsgSender) {
    // The kind number skips the species not on sale: for the species
    // table it is the kind less 52000.
    const int32_t s = FSelected;
    // Positions 1-4 stay as they are, 5-6 become 6-7, 7-11 become 11-15, and from 12 on 5 is
    // added, so 12 gives 17. The mapping depends on the order of Species; changing that list means
    // changing these steps too.
    const int32_t kind = s <= 4 ? s : s <= 6 ? s + 1 : s <= 11 ? s + 4 : s + 5;
    MsgSender->SendQPetShop(1, uint8_t(kind));
  }
  // The window closes even when nothing was selected and no message went out.
  Close();
}

void Ttul_PetStoreForm::ClearSelection() {
  FPicture = 0;
  FSelected = 0;
  FPriceLabel->SetCaption(std::string());
}

void Ttul_PetStoreForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Ttul_PetStoreForm::PlaceRowThumb() {
  const int32_t span = LastFirstRow();
  // With nothing to scroll the span is 0 or less; the test avoids a division by zero and leaves
  // the thumb where it is.
  if (span > 0) FRowThumb->FTop = RowThumbTop + RowThumbTravel * FFirstRow / span;
}

void Ttul_PetStoreForm::RowsUp() {
  if (FFirstRow > 0) --FFirstRow;
  PlaceRowThumb();
}

void Ttul_PetStoreForm::RowsDown() {
  if (FFirstRow < LastFirstRow()) ++FFirstRow;
  PlaceRowThumb();
}

void Ttul_PetStoreForm::DrawPet() {
  if (FPicture <= 0) return;
  // The frame advances while painting, so the animation runs only as long as the window is drawn
  // with a pet selected.
  StepFrame(FFrameTime, FFrame, FFrameInterval);
  const TPoint offset = ShopPetOffset(FPicture);
  DrawPetSprite(FLeft + 395 + offset.X, FTop + 170 + offset.Y, FPicture, FDirection, FFrame);
}

void Ttul_PetStoreForm::DrawTexts() {
  ShopText(FLeft + 170, FTop + 33, GB("欲购买Q宝请点选Q宝小图"), ShopHintColour, 264);
  ShopText(FLeft + 73, FTop + 91, GB("钱财"), ShopCaptionColour, 48);
  ShopText(FLeft + 216, FTop + 91, GB("两"), ShopCaptionColour, 24);
  if (FSelected == 0) return;
  ShopText(FLeft + 320, FTop + 270, GB("价钱"), ShopCaptionColour, 48);
  ShopText(FLeft + 464, FTop + 270, GB("两"), ShopCaptionColour, 24);
}

void Ttul_PetStoreForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawPet();
  DrawTexts();
  // The window claims the hover before the base class runs, so whatever the base sets there
  // afterwards stands.
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- The fostered pet list -------------------------------------------------------------

Ttul_PetListForm::Ttul_PetListForm() : Twb_Form(NoFrame{}) {
  SetBounds(100, 60, 599, 422);
  FBackground = MenuPictureNumber("alf001");
  CloseButtonAt(this, 552, 30);
  FCollectButton = PictureButton(this, 165, 350, 56, 30, "saf001");
  FCollectButton->OnClick = [this](int32_t) { CollectClick(); };
  FCancelButton = PictureButton(this, 365, 350, 56, 30, "saf002");
  FCancelButton->OnClick = [this](int32_t) { Close(); };
  FNextButton = PictureButton(this, 545, 310, 25, 25, "map012");
  FNextButton->OnClick = [this](int32_t) { NextClick(); };
  FPreviousButton = PictureButton(this, 30, 310, 25, 25, "map011");
  FPreviousButton->OnClick = [this](int32_t) { PreviousClick(); };
}

// Compares day numbers, not elapsed time: fostered at 95 and collected at 96 already counts as one
// day, while 0 to 95 counts as none. A negative foster value or one on a later day gives -1, which
// the fee and gain methods pass on.
int32_t Ttul_PetListForm::DaysInCare(int32_t FosterValue) {
  // Thirty-day months and twelve-month years make the calendar difference
  // the difference of whole days.
  const int64_t now = int64_t(GameKe) / KePerGameDay, then = int64_t(FosterValue) / KePerGameDay;
  if (FosterValue < 0 || now < then) return -1;
  // The cap keeps the tenfold fee within int32_t: 214748364 days give 2147483640.
  return int32_t(std::min<int64_t>(now - then, INT32_MAX / 10));
}

// Ten for each day, so 5 days cost 50; -1 means that no fee can be worked out.
int32_t Ttul_PetListForm::CollectFee(int32_t FosterValue) {
  const int32_t days = DaysInCare(FosterValue);
  return days < 0 ? -1 : 10 * days;
}

int32_t Ttul_PetListForm::TamenessGain(int32_t FosterValue) { return std::min(DaysInCare(FosterValue), 50); }
int32_t Ttul_PetListForm::MoodGain(int32_t FosterValue) { return std::min(DaysInCare(FosterValue), 65); }

// Care raises tameness by one a day up to 50 and doesn't lower a higher value: 30 after 12 days
// shows 42, 45 shows 50, and 80 stays 80. The result is for display; the record keeps its own
// value.
int32_t Ttul_PetListForm::ShownTameness(const TQPetSlot& Pet) {
  const int32_t gain = TamenessGain(Pet.FosterValue);
  // Before the foster date nothing is gained.
  if (Pet.Tameness > 49 || gain < 0) return Pet.Tameness;
  return std::min(Pet.Tameness + gain, 50);
}

// Works like ShownTameness with a ceiling of 65, so a mood of 60 after 10 days shows 65.
int32_t Ttul_PetListForm::ShownMood(const TQPetSlot& Pet) {
  const int32_t gain = MoodGain(Pet.FosterValue);
  if (Pet.Mood > 64 || gain < 0) return Pet.Mood;
  return std::min(Pet.Mood + gain, 65);
}

void Ttul_PetListForm::Open() {
  Reset();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_PetListForm::Reset() {
  FIndex = 1;
  FCount = 0;
  FPicture = 0;
  FFrameInterval = 150;
  FFrameTime = TickClock;
  FFrame = 0;
  FDirection = 5;
  if (const TQPetSlot* first = ListRecord(1); first && first->InUse == 1)
    FPicture = Twb_Role::GetPetItemOfKind(first->Kind);
  // FCount serves as the last index when paging, which relies on the pets in use filling the slots
  // from 1 without gaps.
  for (int32_t i = 1; i <= 5; ++i)
    if (const TQPetSlot* pet = ListRecord(i); pet && pet->InUse == 1) ++FCount;
}

void Ttul_PetListForm::CollectClick() {
  const TQPetSlot* pet = ListRecord(FIndex);
  FFee = pet ? CollectFee(pet->FosterValue) : -1;
  // A negative fee skips the money test and the slot is still sent. Otherwise the money must cover
  // the fee: with 50 due, 50 is enough and 49 brings the notice.
  if (FFee < 0 || (OwnRole && OwnRole->FMoney >= uint32_t(FFee))) {
    if (MsgSender) MsgSender->SendPetListSlot(FIndex);
  } else {
    Notice("银两不足,无法领取Q宝", 0);
  }
  Close();
}

void Ttul_PetListForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Ttul_PetListForm::ShowPictureOfIndex() {
  const TQPetSlot* pet = ListRecord(FIndex);
  FPicture = pet ? Twb_Role::GetPetItemOfKind(pet->Kind) : 0;
}

void Ttul_PetListForm::NextClick() {
  if (FIndex < FCount) ++FIndex;
  ShowPictureOfIndex();
}

void Ttul_PetListForm::PreviousClick() {
  if (FIndex > 1) --FIndex;
  ShowPictureOfIndex();
}

void Ttul_PetListForm::DrawDetails() {
  const TQPetSlot* pet = ListRecord(FIndex);
  if (!pet || pet->InUse != 1) return;
  const int32_t length = int32_t(pet->Name.size());
  // Centres the name in 168 pixels, counting 14 for each byte, not each character. Four bytes take
  // 56, so the text starts 56 to the right of 290; beyond 12 bytes the shift turns negative and
  // the name starts further left.
  DrawControlText(2, FLeft + 290 + (168 - 14 * length) / 2, FTop + 275, 1, ListNameColour, 0, 24 * length, 24, pet->Name,
                  true);
  ShopText(FLeft + 206, FTop + 44, GB("请选择你要领取的Q宝"), ListHintColour, 228);
  ShopText(FLeft + 488, FTop + 90, std::to_string(FIndex) + "/" + std::to_string(FCount), ListCountColour, 96);
  ShopText(FLeft + 280, FTop + 95, GB("寄养时间"), PetTextYellow, 96);
  ShopText(FLeft + 360, FTop + 95, FormatGameTime(pet->FosterValue, 1), PetTextWhite, 200);
  ShopText(FLeft + 280, FTop + 115, GB("领取金额"), PetTextYellow, 96);
  ShopText(FLeft + 360, FTop + 115, std::to_string(CollectFee(pet->FosterValue)), PetTextWhite, 200);
  // The code comes from the mood with its care gain included, so the word and colour in the table
  // match what ShownMood gives.
  const uint8_t mood = PetMoodCode(ShownMood(*pet));
  struct TRow {
    const char* Label;
    std::string Value;  // GB
    TColor565 Colour;
  };
  const TRow rows[] = {
      {"驯服度", std::to_string(ShownTameness(*pet)), PetTextWhite},
      {"成长值", std::to_string(pet->Growth), PetTextWhite},
      {"饱食度", std::to_string(pet->Satiety), PetTextWhite},
      {"疲劳值", std::to_string(pet->Fatigue), PetTextWhite},
      {"学习力", std::to_string(pet->Learning), PetTextWhite},
      {"力量", std::to_string(pet->Strength), PetTextWhite},
      {"体能", std::to_string(pet->Stamina), PetTextWhite},
      {"速度", std::to_string(pet->Speed), PetTextWhite},
      {"情绪", GB(Ttul_PetForm::MoodText(mood)), mood == 3 ? PetTextRed : mood == 4 ? PetTextYellow : PetTextWhite},
      {"状态", GB(pet->Ill == 1 ? "生病" : "正常"), pet->Ill == 1 ? PetTextRed : PetTextWhite},
      {"成长点数", std::to_string(pet->GrowthPoints), PetTextWhite},
  };
  int32_t y = 95;
  for (const TRow& row : rows) {
    ShopText(FLeft + 80, FTop + y, GB(row.Label), PetTextYellow, 96);
    // Only the eleventh row lies at 295 (95 + 10 * 20). Its label has four characters, so its
    // value moves 20 pixels right; adding or reordering rows means adjusting this test.
    const int32_t x = y == 295 ? 160 : 140;
    if (!row.Value.empty()) ShopText(FLeft + x, FTop + y, row.Value, row.Colour, 200);
    y += 20;
  }
}

void Ttul_PetListForm::DrawPet() {
  if (FPicture <= 0) return;
  const TQPetSlot* pet = ListRecord(FIndex);
  const bool ill = pet && pet->Ill == 1;
  const int32_t emotion = pet ? pet->Emotion : 0;
  // Recomputed on each draw because illness and emotion belong to the pet being shown; this
  // replaces the 150 set by Reset.
  FFrameInterval = PetFrameInterval(ill, emotion);
  StepFrame(FFrameTime, FFrame, FFrameInterval);
  const TPoint offset = ListPetOffset(FPicture);
  DrawPetSprite(FLeft + 370 + offset.X, FTop + 222 + offset.Y, FPicture, FDirection, FFrame);
}

void Ttul_PetListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawDetails();
  DrawPet();
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}
