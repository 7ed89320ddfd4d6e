/*
 * Runs the window in which one side offers a pet and the other pays with money and items, and the
 * item choice that the paying side opens from it. The buttons only send requests through
 * MsgSender; the pet, money and lists on show change when SetPet, SetMoney, AddEntry and
 * RemoveEntry are called. FSide decides which way pieces move: on the partner side an entry in
 * FItems has already left the own bags, so it must end either as payment in Complete or back in
 * the bags through ReturnOfferedItems. Open comes before any of these, since it empties the state.
 * The item choice keeps its own list of reserved pieces and gives up the reservation on every way
 * out.
 */
#include "pets/pet_trade_window.h"

#include <algorithm>
#include <vector>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/rounding.h"
#include "net/wb_msgsender.h"
#include "pets/pet_status_window.h"
#include "pets/pet_window_parts.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "items/item_transfer.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/man_helpers.h"

std::unique_ptr<Ttul_PetTradeForm> PetTradeForm;

namespace {

constexpr TColor565 TradeNameColour = 0x001F, TradeMoneyColour = 2113;

// Gb must already be in the GB encoding: literals go through GB() first, while the names and
// numbers are passed as they are.
void TradeText(int32_t X, int32_t Y, const std::string& Gb, TColor565 Colour, int32_t Width = 200) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, Gb, true);
}

// An entry of a trade request: code, durability, charges and the byte 1.
std::string TradeEntryBytes(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // Nothing separates or counts the entries, so lists are joined by plain concatenation and the
  // field widths must not change. Code 11005 (0x2AFD) goes out as FD 2A.
  return Twb_MsgSender::WordToLEBytes2(Code) + Twb_MsgSender::WordToLEBytes2(Durability) + char(Charges) + char(1);
}

// Where the trade window draws each pet picture, from (182, 149).
TPoint TradePetOffset(int32_t Picture) {
  // The row is the picture number less 20500, so the 19 rows serve 20500 to 20518. Picture 20502
  // takes {2, 5} and is drawn at (184, 154) within the window.
  static constexpr int8_t Offsets[][2] = {{0, 0},  {0, -3},  {2, 5},   {6, 7},    {7, 11},  {0, 1},  {4, 2},
                                          {8, -10}, {4, -26}, {5, 0},  {6, 16},   {2, 18},  {8, -18}, {-3, -22},
                                          {4, -10}, {2, 18},  {2, -24}, {5, 0},   {5, 18}};
  // This range guards the table index; a longer table needs the upper bound moved with it.
  if (Picture < 20500 || Picture > 20518) return TPoint{0, 0};
  return TPoint{Offsets[Picture - 20500][0], Offsets[Picture - 20500][1]};
}

// From and To are in the same window coordinates as Left and Top. The caller with orientation 0
// reads the thumb's FLeft, the one with orientation 1 its FTop.
Twb_ScrollButton* TradeThumb(Twb_Form* Window, int32_t Left, int32_t Top, uint8_t Orientation, int32_t From, int32_t To) {
  auto* thumb = new Twb_ScrollButton(Window);
  thumb->SetBounds(Left, Top, 10, 10);
  thumb->FPicture = MenuPictureNumber("scr003");
  thumb->FOrientation = Orientation;
  thumb->SetMinPos(From);
  thumb->SetMaxPos(To);
  thumb->FVisible = thumb->FEnabled = 1;
  return thumb;
}

// The first position of List that holds no entry, -1 when all are taken.
int32_t FreePosition(const std::array<Rtul_ItemType, Ttul_PetTradeForm::ListCapacity>& List) {
  // RemoveEntry clears entries in place, so the list can have holes; the first hole is filled
  // before any later position.
  for (size_t at = 0; at < List.size(); ++at)
    if (List[at].Item == 0) return int32_t(at);
  return -1;
}

}  // namespace

// --- The trade window ------------------------------------------------------------------

Ttul_PetTradeForm::Ttul_PetTradeForm() : Twb_Form(NoFrame{}) {
  SetBounds(150, 50, 536, 425);
  FBackground = MenuPictureNumber("pad012");
  FTrackPicture = MenuPictureNumber("scr004");
  FCloseButton = PictureButton(this, 477, 45, 16, 16, "cls002");
  FCloseButton->OnClick = [this](int32_t) { CloseClick(); };
  FPageBack = PictureButton(this, 73, 329, 21, 17, "pad013");
  FPageBack->OnClick = [this](int32_t) { PageBack(); };
  FPageForward = PictureButton(this, 280, 329, 21, 17, "pad014");
  FPageForward->OnClick = [this](int32_t) { PageForward(); };
  FPageThumb = TradeThumb(this, PageThumbLeft, 330, 0, PageThumbLeft, PageThumbLeft + PageThumbTravel);
  // Integer division gives page 1 below half the travel, page 2 from the half onward and page 3
  // only at the very end.
  FPageThumb->OnChange = [this] { FPage = uint8_t((FPageThumb->FLeft - PageThumbLeft) * 2 / PageThumbTravel + 1); };
  // A drag can stop anywhere; on release the thumb jumps to the exact place of the page it
  // selected.
  FPageThumb->OnRelease = [this] { PlacePageThumb(); };
  FConfirmButton = PictureButton(this, 145, 368, 76, 30, "pad015");
  FConfirmButton->OnClick = [this](int32_t) { ConfirmClick(); };
  FRetractButton = PictureButton(this, 322, 367, 76, 30, "pad016");
  FRetractButton->OnClick = [this](int32_t) { RetractClick(); };
  FMoneyButton = PictureButton(this, 417, 329, 38, 23, LocalisedPicture("sil001").c_str());
  FMoneyButton->OnClick = [this](int32_t) { MoneyClick(); };
  FMoneyLabel = new Twb_FixedLabel(this);
  FMoneyLabel->SetBounds(313, 333, 100, 16);
  FMoneyLabel->SetAlignment(2);
  FMoneyLabel->SetFontColor(TradeMoneyColour);
  FMoneyLabel->FVisible = 1;
  FAddItemsButton = PictureButton(this, 443, 74, 24, 38, "pad23");
  FAddItemsButton->OnClick = [this](int32_t) { AddItemsClick(); };
  FRowUp = PictureButton(this, 445, 116, 17, 20, "pad018");
  FRowUp->OnClick = [this](int32_t) { RowsUp(); };
  FRowDown = PictureButton(this, 445, 301, 17, 20, "pad019");
  FRowDown->OnClick = [this](int32_t) { RowsDown(); };
  FRowThumb = TradeThumb(this, 443, RowThumbTop, 1, RowThumbTop, RowThumbTop + RowThumbTravel);
  // The inverse of PlaceRowThumb, rounded down, so the last row is reached only at the end of the
  // travel. The lower bound of 0 covers a list too short to scroll.
  FRowThumb->OnChange = [this] {
    FFirstRow = std::max(0, (FRowThumb->FTop - RowThumbTop) * LastFirstRow() / RowThumbTravel);
  };
  FRowThumb->OnRelease = [this] { PlaceRowThumb(); };
  // Reset writes to the money label and both thumbs, so it can run only after they have been made.
  Reset();
  for (int32_t row = 0; row < ShownRows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      FCells[size_t(row * Columns + column)] =
          MakePetItemCell(this, 358 + 40 * column, 76 + 40 * row, column, row, Ttul_PetItemImage::TradeKind);
}

Ttul_PetTradeForm::~Ttul_PetTradeForm() {
  // The handler was given a plain pointer to the item choice, which this window owns. It must be
  // taken out before the member is destroyed, or the handler would keep a dangling pointer.
  if (FItemSelect && MenuHandler) MenuHandler->RemoveForm(FItemSelect.get());
}

// Both ends belong to the range. AddEntry uses this to choose between FPets and FItems.
bool Ttul_PetTradeForm::IsPetCode(uint16_t Code) { return Code >= FirstPetKind && Code <= LastPetKind; }

// The lists are wiped without giving anything back. On the partner side, offered pieces still in
// FItems have to go through ReturnOfferedItems first, or the own bags lose them. FSide is left as
// it was.
void Ttul_PetTradeForm::Reset() {
  FFirstRow = 0;
  FPet = TQPetSlot{};
  FPage = 1;
  // DrawStatus has three pages, and the page thumb's arithmetic uses a fixed 2, the page count
  // less one; all three places change together.
  FPageCount = 3;
  FPicture = 0;
  FFrameInterval = 150;
  FFrameTime = TickClock;
  FFrame = 0;
  FDirection = 5;
  FMoney = 0;
  FItems.fill(Rtul_ItemType{});
  FPets.fill(Rtul_ItemType{});
  FItemCount = 0;
  FMoneyLabel->SetCaption(std::string());
  // As the trade has it: a purchase or abandon result that comes before
  // this trade's cancel reads as the trade's result.
  FResultPending = 1;
  FEditable = 1;
  UpdateRows();
  PlacePageThumb();
}

// Reset clears the pet, names aside, and the lists, so SetPet, SetMoney and AddEntry have to
// follow this call. The modal state taken here is given up in Close.
void Ttul_PetTradeForm::Open(uint8_t Side) {
  Reset();
  FSide = Side;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_PetTradeForm::OfferOwnPet() {
  // A kind of 0 or less means there is no pet to offer. The pet goes out as an ordinary entry with
  // durability 0 and the item table's full charges; FPets stays unchanged until AddEntry is called
  // with the pet's code.
  if (!OwnRole || OwnRole->GetPetKind() <= 0 || !MsgSender) return;
  const uint16_t kind = uint16_t(OwnRole->GetPetKind());
  MsgSender->SendPetTradeItems(1, TradeEntryBytes(kind, 0, ItemRow(kind).FullCharges));
}

// Besides copying, this derives what the drawing needs: the emotion from the mood, Ill as exactly
// 1 or 0, and the picture from the kind. DrawPet shows nothing until FPicture is set here.
void Ttul_PetTradeForm::SetPet(const TPetValues& Pet) {
  FPet.Kind = Pet.Kind;
  FPet.Tameness = Pet.Tameness;
  FPet.Growth = Pet.Growth;
  FPet.Satiety = Pet.Satiety;
  FPet.Fatigue = Pet.Fatigue;
  FPet.Learning = Pet.Learning;
  FPet.Strength = Pet.Strength;
  FPet.Stamina = Pet.Stamina;
  FPet.Speed = Pet.Speed;
  FPet.Mood = Pet.Mood;
  FPet.Emotion = PetMoodCode(Pet.Mood);
  FPet.Ill = IsStateOne(Pet.State) ? 1 : 0;
  FPet.GrowthPoints = Pet.GrowthPoints;
  FPicture = Twb_Role::GetPetItemOfKind(Pet.Kind);
  FOwnerName = Pet.OwnerName;
  FPartnerName = Pet.PartnerName;
}

void Ttul_PetTradeForm::UpdateRows() {
  FVisibleRows = ShownRows;
  // The division rounds up and five spare rows follow: no items give a limit of 5, a single item
  // gives 6. Pets are not counted.
  FRowLimit = (FItemCount + Columns - 1) / Columns + 5;
  // The inner max keeps the upper bound from falling below 0; std::clamp is undefined when its
  // bounds are reversed.
  FFirstRow = std::clamp(FFirstRow, 0, std::max(0, LastFirstRow()));
  PlaceRowThumb();
}

void Ttul_PetTradeForm::AddEntry(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // The code alone decides the list. Pets go to FPets and never touch the bags here; other pieces
  // go to FItems and are counted.
  const Rtul_ItemType entry{Code, Durability, Charges};
  if (IsPetCode(Code)) {
    const int32_t at = FreePosition(FPets);
    if (at < 0) return;
    FPets[size_t(at)] = entry;
  } else {
    const int32_t at = FreePosition(FItems);
    // A full list drops the entry; the piece then stays in the bags.
    if (at < 0) return;
    FItems[size_t(at)] = entry;
    ++FItemCount;
    // Only the paying side owns these pieces, so only its bags give them up. On the owner side the
    // same entry just shows what the other player offers.
    if (FSide == PartnerSide && OwnRole) OwnRole->RemoveItem(Code, Durability, Charges, 0);
  }
  UpdateRows();
}

void Ttul_PetTradeForm::RemoveEntry(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  for (Rtul_ItemType& e : FItems) {
    // Pieces with the same code can differ in wear or charges, so all three values must match. Of
    // two identical entries only the first is removed, because the loop breaks after it.
    if (e.Item == 0 || e.Item != Code || e.Durability != Durability || e.Charges != Charges) continue;
    // Clearing in place keeps the other entries at their positions, which WithdrawItem uses as
    // indices.
    e = Rtul_ItemType{};
    --FItemCount;
    if (FSide == PartnerSide && OwnRole) OwnRole->AddItem(Code, Durability, Charges, 0);
    break;
  }
  UpdateRows();
}

// This is only the amount on offer; the role's money does not move until Complete.
void Ttul_PetTradeForm::SetMoney(uint32_t Amount) {
  FMoney = Amount;
  FMoneyLabel->SetCaption(std::to_string(Amount));
}

void Ttul_PetTradeForm::Complete() {
  if (OwnRole) {
    Twb_Role& role = *OwnRole;
    if (FSide == OwnerSide) {
      // The sum is made in 64 bits before it is limited. In 32 bits, 4294967000 + 500 would wrap
      // round to 204.
      role.FMoney = ClampToUInt32(int64_t(role.FMoney) + FMoney);
      // On the owner side the partner's pieces enter the bags, and each entry is cleared once
      // handed over so that it cannot be added twice.
      for (Rtul_ItemType& e : FItems)
        if (e.Item != 0 && !IsPetCode(e.Item)) {
          role.AddItem(e.Item, e.Durability, e.Charges, 0);
          e = Rtul_ItemType{};
        }
    } else if (FSide == PartnerSide) {
      // Never below nothing: the server's next money value corrects it.
      role.FMoney = role.FMoney >= FMoney ? role.FMoney - FMoney : 0;
      // The buyer receives the pet as an item. The pieces paid stay listed in FItems although they
      // are gone from the bags, so ReturnOfferedItems must not run after this until Reset has
      // emptied the list.
      for (Rtul_ItemType& e : FPets)
        if (IsPetCode(e.Item)) {
          role.AddItem(e.Item, e.Durability, e.Charges, 0);
          e = Rtul_ItemType{};
        }
    }
  }
  FResultPending = 1;
}

void Ttul_PetTradeForm::ReturnOfferedItems() {
  // On the owner side FItems holds the other player's pieces; returning them here would add items
  // that this role never had.
  if (FSide != PartnerSide) return;
  for (Rtul_ItemType& e : FItems)
    if (e.Item != 0) {
      if (OwnRole) OwnRole->AddItem(e.Item, e.Durability, e.Charges, 0);
      e = Rtul_ItemType{};
    }
  FItemCount = 0;
  UpdateRows();
}

// The window stays open, since hiding it is left to Close. A second call finds the list empty and
// returns nothing more.
void Ttul_PetTradeForm::Cancel() {
  ReturnOfferedItems();
  FResultPending = 0;
}

// This only gives up the modal state and hides the window. It returns no items, so a trade that
// fails needs Cancel as well.
void Ttul_PetTradeForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

// --- Buttons ---------------------------------------------------------------------------

void Ttul_PetTradeForm::CloseClick() {
  // The window stays until the server's cancel notice.
  if (MsgSender) MsgSender->SendPetTrade(0);
}

void Ttul_PetTradeForm::ConfirmClick() {
  // From here the paying side's MoneyClick and AddItemsClick do nothing, so the offer cannot be
  // changed from those buttons after confirming. The lock lasts until FEditable is 1 again, as
  // Reset makes it.
  FEditable = 0;
  if (MsgSender) MsgSender->SendPetTrade(1);
}

void Ttul_PetTradeForm::RetractClick() {
  // The trade request has three values in this window: 0 from the close button, 1 to confirm and 2
  // to retract. Nothing changes locally on a retract.
  if (MsgSender) MsgSender->SendPetTrade(2);
}

void Ttul_PetTradeForm::MoneyClick() {
  if (FSide == OwnerSide) return Notice("拥有Q宝的交易方,无法使用此按钮!", 0);
  if (FEditable != 1 || !TextInputForm) return;
  // The amount goes out through SendPetFeed, zero included, and FMoney keeps its old value until
  // SetMoney is called. The callback captures nothing, so it does not rely on this window still
  // existing.
  TextInputForm->ShowNumberInput(
      GB("请输入交易金额"), 0,
      [](bool OK, int32_t Amount) {
        // What is not a number answers below nothing: no amount to send.
        if (OK && Amount >= 0 && MsgSender) MsgSender->SendPetFeed(Amount);
      },
      TDialogOwner(*this));
}

void Ttul_PetTradeForm::AddItemsClick() {
  if (FSide == OwnerSide) return Notice("拥有Q宝的交易方,无法使用此按钮!", 0);
  if (FEditable != 1) return;
  // Made on first use and then kept for later openings. The handler gets a plain pointer, which
  // the destructor takes back.
  if (!FItemSelect) {
    FItemSelect = std::make_unique<Ttul_ItemSelectForm>();
    if (MenuHandler) MenuHandler->AddForm(FItemSelect.get());
  }
  FItemSelect->Open();
}

// Position is an index into FItems, not a cell on screen. This only asks for the piece back: it
// stays listed until RemoveEntry is called with the same three values.
void Ttul_PetTradeForm::WithdrawItem(int32_t Position) {
  if (FSide != PartnerSide || Position < 0 || Position >= ListCapacity) return;
  const Rtul_ItemType& e = FItems[size_t(Position)];
  if (e.Item == 0 || !MsgSender) return;
  MsgSender->SendPetTradeItems(2, TradeEntryBytes(e.Item, e.Durability, e.Charges));
}

// --- Scrolling -------------------------------------------------------------------------

void Ttul_PetTradeForm::PlaceRowThumb() {
  // With no more pieces than shown rows the list starts at row 0, and so
  // does the thumb.
  const int32_t span = LastFirstRow();
  // The thumb moves in proportion to the first row: with a span of 4, row 1 puts it a quarter of
  // the way down. The test on span also prevents a division by zero.
  FRowThumb->FTop = span > 0 ? RowThumbTop + RowThumbTravel * FFirstRow / span : RowThumbTop;
}

void Ttul_PetTradeForm::RowsUp() {
  if (FFirstRow > 0) --FFirstRow;
  PlaceRowThumb();
}

void Ttul_PetTradeForm::RowsDown() {
  if (FFirstRow < LastFirstRow()) ++FFirstRow;
  PlaceRowThumb();
}

// Pages 1, 2 and 3 put the thumb at the start, the middle and the end of its travel.
void Ttul_PetTradeForm::PlacePageThumb() { FPageThumb->FLeft = PageThumbLeft + PageThumbTravel * (FPage - 1) / 2; }

void Ttul_PetTradeForm::PageBack() {
  if (FPage > 1) --FPage;
  PlacePageThumb();
}

void Ttul_PetTradeForm::PageForward() {
  if (FPage < FPageCount) ++FPage;
  PlacePageThumb();
}

// --- Drawing ---------------------------------------------------------------------------

void Ttul_PetTradeForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  // The track is built from two strips of its picture, each 100 high. Starting at 136 and 206 they
  // overlap by 30 and together cover 136 to 306.
  DrawMenuPictureRect(FTrackPicture, FLeft + 449, FTop + 136, TRect{0, 0, 10, 100}, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 449, FTop + 206, TRect{0, 200, 10, 300}, true);
}

void Ttul_PetTradeForm::DrawPet() {
  if (FPicture <= 0) return;
  // Taken anew on every paint, so a change in illness or emotion alters the animation's pace at
  // once.
  FFrameInterval = PetFrameInterval(FPet.Ill == 1, FPet.Emotion);
  // At most one frame is advanced per paint, and the time restarts from now, so a long pause does
  // not make the animation race to catch up. Frames run from 0 to 7.
  if (TickClock - FFrameTime > FFrameInterval) {
    FFrameTime = TickClock;
    if (++FFrame > 7) FFrame = 0;
  }
  const TPoint offset = TradePetOffset(FPicture);
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(FLeft + 182 + offset.X, FTop + 149 + offset.Y, nullptr, FPicture, 2, FDirection, FFrame,
                                  *BackSurface, TRect{}, 0);
}

void Ttul_PetTradeForm::DrawStatus() {
  // The lengths count bytes, so a two-byte character counts twice. They are made signed because a
  // name of 18 bytes or more turns the centring below negative, which an unsigned size would wrap.
  const int32_t owner = int32_t(FOwnerName.size()), partner = int32_t(FPartnerName.size());
  // Centring reckons 9 pixels a byte, while the width allowed is 12 a byte to leave room. Four
  // bytes give (154 - 36) / 2 = 59, so the name starts at 171 with a width of 48.
  TradeText(FLeft + 112 + (154 - 9 * owner) / 2, FTop + 47, FOwnerName, TradeNameColour, 12 * owner);
  TradeText(FLeft + 333 + (119 - 9 * partner) / 2, FTop + 47, FPartnerName, TradeNameColour, 12 * partner);
  struct TRow {
    const char* Label;
    std::string Value;  // GB
    TColor565 Colour;
  };
  std::vector<TRow> rows;
  if (FPage == 1) {
    rows = {{"驯服度", std::to_string(FPet.Tameness), PetTextWhite},
            {"成长值", std::to_string(FPet.Growth), PetTextWhite},
            {"饱食度", std::to_string(FPet.Satiety), PetTextWhite},
            {"疲劳值", std::to_string(FPet.Fatigue), PetTextWhite},
            {"学习力", std::to_string(FPet.Learning), PetTextWhite}};
  } else if (FPage == 2) {
    const TColor565 mood = FPet.Emotion == 3 ? PetTextRed : FPet.Emotion == 4 ? PetTextYellow : PetTextWhite;
    rows = {{"力量", std::to_string(FPet.Strength), PetTextWhite},
            {"体能", std::to_string(FPet.Stamina), PetTextWhite},
            {"速度", std::to_string(FPet.Speed), PetTextWhite},
            {"情绪", GB(Ttul_PetForm::MoodText(FPet.Emotion)), mood},
            {"状态", GB(FPet.Ill == 1 ? "生病" : "正常"), FPet.Ill == 1 ? PetTextRed : PetTextWhite}};
  } else {
    rows = {{"成长点数", std::to_string(FPet.GrowthPoints), PetTextWhite}};
  }
  // The label on page 3 has four characters where the other pages have at most three, so its value
  // starts 20 pixels further right.
  const int32_t valueX = FPage == 3 ? 166 : 146;
  int32_t y = 210;
  for (const TRow& row : rows) {
    TradeText(FLeft + 86, FTop + y, GB(row.Label), PetTextYellow);
    // A mood without a text gives an empty value; its label is still drawn and the row keeps its
    // height.
    if (!row.Value.empty()) TradeText(FLeft + valueX, FTop + y, row.Value, row.Colour);
    y += 20;
  }
}

void Ttul_PetTradeForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  DrawPet();
  DrawStatus();
  // Set before the children are painted, so that a child under the pointer can take the hover over
  // from the window.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The background is painted already: only the children follow.
  PaintChildren(Handler);
}

// --- The item choice -------------------------------------------------------------------

Ttul_ItemSelectForm::Ttul_ItemSelectForm() : Twb_Form(NoFrame{}) {
  SetBounds(100, 30, 549, 435);
  Twb_GrBasic::FPicture = MenuPictureNumber("ivt001");
  FTag = 1;
  FCancelButton = PictureButton(this, 405, 342, 56, 30, "saf002");
  FCancelButton->OnClick = [this](int32_t) {
    ReleaseChosen();
    Close();
  };
  FOKButton = PictureButton(this, 333, 342, 56, 30, "saf001");
  FOKButton->OnClick = [this](int32_t) { OkClick(); };
  for (int32_t t = 0; t < 4; ++t) {
    auto* tab = new Twb_TabButton(this);
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels and the painting order
    // matters.
    tab->SetBounds(16 + 50 * (t + 1), 187, 56, 20);
    tab->FPicture = MenuPictureNumber(LocalisedPicture(("tab00" + std::to_string(t + 1)).c_str()));
    tab->FTag = t + 1;
    tab->FVisible = tab->FEnabled = 1;
    tab->OnClick = [this](int32_t Tag) { TabClick(Tag); };
    FTabs[size_t(t)] = tab;
  }
  for (int32_t r = 0; r < BagShownRows; ++r)
    for (int32_t c = 0; c < BagColumns; ++c) {
      // The last argument is the cell's group, 0 for the bag and 1 for the chosen places;
      // CellDropped tells the two apart by it.
      Ttul_PetItemImage* cell = MakePetItemCell(this, 66 + 40 * c, 210 + 40 * r, c, r, Ttul_PetItemImage::BagKind, 0);
      cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { CellDropped(Sender); };
      FBagCells[size_t(r * BagColumns + c)] = cell;
    }
  for (int32_t r = 0; r < ChosenRows; ++r)
    for (int32_t c = 0; c < ChosenColumns; ++c) {
      // The chosen cells swap their indices, so the cell in column c, row r
      // draws element [c][r].
      Ttul_PetItemImage* cell = MakePetItemCell(this, 320 + 40 * c, 80 + 40 * r, r, c, Ttul_PetItemImage::ChosenKind, 1);
      cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { CellDropped(Sender); };
      FChosenCells[size_t(r * ChosenColumns + c)] = cell;
    }
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(269, 205, 26, 166);
  FScrollBar->FUpPicture = MenuPictureNumber("scr001");
  FScrollBar->FDownPicture = MenuPictureNumber("scr002");
  FScrollBar->FThumbPicture = MenuPictureNumber("scr003");
  FScrollBar->FStep = 1;
  FScrollBar->FArrowWidth = 18;
  FScrollBar->FArrowHeight = 20;
  FScrollBar->FTrackLength = 110;
  FScrollBar->FThumbWidth = 24;
  FScrollBar->FThumbHeight = 20;
  FScrollBar->FVisible = FScrollBar->FEnabled = 1;
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(484, 38, 16, 20);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  // Open wipes the choice without releasing it, so this way out has to free the reserved pieces
  // itself, as the cancel button does.
  FCloseButton->OnMouseDown = [this] { ReleaseChosen(); };
  // Comes last because it uses all four tabs and the scroll bar.
  TabClick(1);
}

// The old choice is overwritten, not released. Any way of leaving the window must therefore have
// released its pieces already, or they would stay reserved with nothing left to name them.
void Ttul_ItemSelectForm::Open() {
  for (auto& column : FChosen) std::fill(std::begin(column), std::end(column), Rtul_ItemType{});
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_ItemSelectForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

int32_t Ttul_ItemSelectForm::FirstRowOfPage(int32_t Page) const {
  return Page >= 1 && Page <= 4 ? FFirstRows[size_t(Page - 1)] : 0;
}

void Ttul_ItemSelectForm::UpdateScrollRanges() {
  for (int32_t b = 0; b < 4; ++b) {
    const int32_t used = OwnRole ? std::clamp(OwnRole->FBagTop[b], 0, int32_t(Twb_Role::BagPlaces)) : 0;
    // The used slots are rounded up to rows, less one, so the last used row can be scrolled to the
    // top. One full row plus one slot gives 1; an empty bag would give -1 and is raised to 0.
    FLastRows[size_t(b)] = std::max(0, (used + BagColumns - 1) / BagColumns - 1);
  }
  if (FTag < 1 || FTag > 4) return;
  FScrollBar->SetMax(FLastRows[size_t(FTag - 1)]);
  FScrollBar->SetPosition(FFirstRows[size_t(FTag - 1)]);
}

void Ttul_ItemSelectForm::TabClick(int32_t Page) {
  if (Page < 1 || Page > 4) return;
  // Set before UpdateScrollRanges, which loads the scroll bar from the page in FTag.
  FTag = Page;
  for (int32_t t = 0; t < 4; ++t) FTabs[size_t(t)]->SetSelected(t + 1 == Page);
  UpdateScrollRanges();
  FScrollBar->SetParams(0, FLastRows[size_t(Page - 1)], FFirstRows[size_t(Page - 1)]);
}

void Ttul_ItemSelectForm::ScrollChanged() {
  // The position is kept per page, so a tab comes back to the row where it was left.
  if (FTag >= 1 && FTag <= 4) FFirstRows[size_t(FTag - 1)] = FScrollBar->FPosition;
}

void Ttul_ItemSelectForm::CellDropped(Twb_GrBasic* Sender) {
  auto* cell = dynamic_cast<Ttul_PetItemImage*>(Sender);
  if (!cell) return;
  if (cell->FGroup == 0) {
    // The cell knows only its place on screen; the page's first row turns that into a bag slot.
    // With first row 2, the cell in row 1, column 3 means slot 3 * BagColumns + 3.
    ChooseBagItem(FTag, (FirstRowOfPage(FTag) + cell->FRow) * BagColumns + cell->FColumn);
    return;
  }
  // The indices are swapped in these cells, so FRow is checked against the columns. The cell drawn
  // in column 1, row 3 has FRow 1 and FColumn 3 and stands for FChosen[1][3].
  if (cell->FRow < 0 || cell->FRow >= ChosenColumns || cell->FColumn < 0 || cell->FColumn >= ChosenRows) return;
  Rtul_ItemType& e = FChosen[cell->FRow][cell->FColumn];
  if (e.Item != 0) ReleaseReservedItem(e.Item, e.Durability, e.Charges);
  e = Rtul_ItemType{};
}

void Ttul_ItemSelectForm::ChooseBagItem(int32_t Bag, int32_t Slot) {
  if (!OwnRole || Bag < 1 || Bag > 4 || Slot < 0 || Slot >= Twb_Role::BagPlaces) return;
  // A reference, because the state set below must reach the real bag slot. The piece stays in the
  // bag while chosen and is only marked.
  TBagSlot& piece = OwnRole->GetBag(Bag)[Slot];
  const uint16_t code = uint16_t(piece.ItemId);
  if (code == 0) return;
  if (!CanTransferItem(code, 0)) return Notice("此物品不可拍卖", 0);
  if (ItemRow(code).Price < 0) return;
  // The mark is set only when a place was found; with all places taken the piece stays free.
  if (AddChosen(code, piece.Durability, piece.Charges)) piece.State = ChosenState;
}

bool Ttul_ItemSelectForm::AddChosen(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // Rows are the outer loop although the array is indexed by column first, so places fill from
  // left to right, then downward, as they are drawn.
  for (int32_t r = 0; r < ChosenRows; ++r)
    for (int32_t c = 0; c < ChosenColumns; ++c)
      if (FChosen[c][r].Item == 0) {
        FChosen[c][r] = Rtul_ItemType{Code, Durability, Charges};
        return true;
      }
  return false;
}

void Ttul_ItemSelectForm::ReleaseChosen() {
  for (auto& column : FChosen)
    for (Rtul_ItemType& e : column)
      if (e.Item != 0) {
        ReleaseReservedItem(e.Item, e.Durability, e.Charges);
        e = Rtul_ItemType{};
      }
}

void Ttul_ItemSelectForm::OkClick() {
  if (!PetTradeForm) return;
  std::string entries;
  for (int32_t r = 0; r < ChosenRows; ++r)
    for (int32_t c = 0; c < ChosenColumns; ++c) {
      const Rtul_ItemType& e = FChosen[c][r];
      // An empty place still yields a full entry, with code, durability and charges 0 and the
      // closing byte 1.
      entries += TradeEntryBytes(e.Item, e.Durability, e.Charges);
      // The reservation ends here, before any answer. The piece leaves the bags later, when
      // AddEntry is called for it; the choice itself is not cleared until the next Open.
      if (e.Item != 0) ReleaseReservedItem(e.Item, e.Durability, e.Charges);
    }
  // All 24 places go out, the empty ones too.
  if (MsgSender) MsgSender->SendPetTradeItems(1, entries);
  Close();
}

void Ttul_ItemSelectForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(Twb_GrBasic::FPicture, FLeft, FTop, true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The selected tab goes last, on top of its neighbours.
  for (Twb_TabButton* tab : FTabs)
    if (!tab->FSelected) tab->PaintAndHitTest(Handler);
  for (Twb_TabButton* tab : FTabs)
    if (tab->FSelected) tab->PaintAndHitTest(Handler);
  for (Ttul_PetItemImage* cell : FBagCells) cell->PaintAndHitTest(Handler);
  for (Ttul_PetItemImage* cell : FChosenCells) cell->PaintAndHitTest(Handler);
  // The children are painted by hand here instead of through PaintChildren, so a new control has
  // to be added to this list to appear.
  for (Twb_GrBasic* child : {static_cast<Twb_GrBasic*>(FCancelButton), static_cast<Twb_GrBasic*>(FOKButton),
                             static_cast<Twb_GrBasic*>(FScrollBar), static_cast<Twb_GrBasic*>(FCloseButton)})
    child->PaintAndHitTest(Handler);
}
