/*
 * Runs the card collection window: two data files give the card sets and the bonuses for completed
 * sets, the player's third bag gives the cards at hand, and the stage's flags tell which cards are
 * collected and which rewards are taken. Progress is not stored here; it is counted again from
 * those flags at each paint. Adding a card or claiming a reward only sends a request, and the
 * display follows once the flags change. The list shows sets through FLineSets, which maps a line
 * to an index in FSets and has to be refilled together with FSetList.
 */
#include "events/card_system.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_listbox.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

std::unique_ptr<TCard_System> CardSystem;

namespace {

// Slot s of set n has the flag (n - 1) * 16 + s, so slot 2 of set 3 is flag 34. The 400 sets of 16
// flags make up the 6400.
constexpr int32_t CardCollectedFlags = 6400, CardRewardFlags = 400, CardSlotsPerSet = 16;
// The bag-card bar's page, in rows of five cards: with its count of cards / 5
// + 3 the last row of cards always comes into the four rows shown, with at
// most one empty row below it.
constexpr int32_t CardBagPageRows = 6;
const char* const CardGoldMarkup = "[[[fontcolor=Gold]]]";
const char* const CardAttributeNames[23] = {"最大精", "最大气", "最大神", "最大内", "最大负重", "臂力",
                                        "胆识",   "悟性",   "福缘",   "定力",   "机敏",     "根骨",
                                        "名声",   "江湖历练", "物理攻击", "物理防御", "爆击", "闪避",
                                        "抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};
// The twelve pictures, by role.
enum { CardBackground, CardInnerFrame, CardListHeader, CardSetHeader, CardBonusHeader, CardRewardPanel, CardEmptyBox, CardCollectedFrame,
       CardMissingFrame, CardMoneyIcon, CardTick, CardStamp };
// Kept in the order of the enum above, because the constructor fills FPictures by position and the
// paint code indexes it by those names.
const char* const CardPictureNames[12] = {"Card_BG",  "Card_Br1", "Card_F1", "Card_F2", "Card_F3", "Card_br3",
                                      "Box001",   "Card_R1",  "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"};

void CardText(int32_t Font, int32_t X, int32_t Y, TColor565 Colour, TColor565 Back, const std::string& Gb,
          int32_t Wrap = 600) {
  DrawControlText(Font, X, Y, 0, Colour, Back, Wrap, Font == 2 ? 24 : 16, Gb, Back == 0);
}

// A short string: a length byte (at most the slot's width) and its bytes.
std::string CardShortString(RecordReader& R, size_t Width) {
  // The full Width is read whatever the length byte says, so the next field starts at its fixed
  // place. A length of 200 in a field of 20 is cut to 20.
  const size_t length = std::min<size_t>(R.U8(), Width);
  const std::string text = R.Text(Width);
  return text.substr(0, length);
}

// Decimal text within 0..Max, else 0.
uint32_t CardDecimalField(RecordReader& R, size_t Width, uint32_t Max) {
  const std::string text = CardShortString(R, Width);
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be digits: "12a", "-5" and an empty field all give 0. A value above Max
  // also gives 0 instead of wrapping, so 70000 in a 16-bit field does not turn into card 4464.
  if (error != std::errc() || ptr != end || text.empty() || value > Max) return 0;
  return uint32_t(value);
}

// The header is four bytes, a word that is skipped and the record count. Dividing the remaining
// size by RecordSize checks that the promised records are there before a caller resizes its
// vector; bytes left over after them are accepted.
bool ReadCardHeader(const std::string& Bytes, size_t RecordSize, size_t& Count) {
  if (Bytes.size() < 4) return false;
  RecordReader r(Bytes);
  r.U16();
  Count = r.U16();
  return (Bytes.size() - 4) / RecordSize >= Count;
}

std::string CardBonusLine(const TCardBonusRecord& B) {
  std::string line = GB("完成");
  // Pads the number to three places so that the lines stay aligned: 7 gets two blanks, 42 gets
  // one.
  if (B.Sets < 10) line += " ";
  if (B.Sets < 100) line += " ";
  line += std::to_string(B.Sets) + GB("套　") + CardAttributeName(B.Attribute1) + "+" + std::to_string(B.Value1);
  if (B.Attribute2 != 0) line += "_" + CardAttributeName(B.Attribute2) + "+" + std::to_string(B.Value2);
  return line;
}

void SetUpCardList(TScrollListBox& List) {
  List.SetTrackPicture("scr079", 15, 200);
  List.SetThumb("scr003", 13, 13);
  List.SetUpArrow("scr078", 15, 15);
  List.SetDownArrow("scr077", 15, 15);
}

}  // namespace

// Sets is emptied first, so a failed read leaves no old entries behind. The order of the reads
// below is the record layout, and moving one shifts all the fields after it. A card code that
// cannot be read becomes 0, which the rest of the window treats as an empty slot.
bool ReadCardSets(const std::string& Bytes, std::vector<TCardSetEntry>& Sets) {
  Sets.clear();
  size_t count = 0;
  if (!ReadCardHeader(Bytes, CardSetRecordSize, count)) return false;
  Sets.resize(count);
  RecordReader r(Bytes, 4);
  for (TCardSetEntry& e : Sets) {
    e.SetId = uint16_t(CardDecimalField(r, 5, 0xFFFF));
    e.Name = CardShortString(r, 20);
    for (uint16_t& card : e.Cards) card = uint16_t(CardDecimalField(r, 10, 0xFFFF));
    e.Reward1Code = uint16_t(CardDecimalField(r, 10, 0xFFFF));
    e.Reward1Count = uint8_t(CardDecimalField(r, 10, 0xFF));
    e.Reward2Code = uint16_t(CardDecimalField(r, 10, 0xFFFF));
    e.Reward2Count = uint8_t(CardDecimalField(r, 10, 0xFF));
    e.Money = CardDecimalField(r, 20, 0xFFFFFFFFu);
    e.Description = CardShortString(r, 160);
  }
  return true;
}

bool ReadCardBonuses(const std::string& Bytes, std::vector<TCardBonusRecord>& Bonuses) {
  Bonuses.clear();
  size_t count = 0;
  if (!ReadCardHeader(Bytes, CardBonusRecordSize, count)) return false;
  Bonuses.resize(count);
  RecordReader r(Bytes, 4);
  for (TCardBonusRecord& b : Bonuses) {
    // Read only to step over it. The six reads take ten bytes, and the next record starts right
    // after them.
    b.Unused = r.U16();
    b.Sets = r.U16();
    b.Attribute1 = r.U8();
    b.Value1 = r.U16();
    b.Attribute2 = r.U8();
    b.Value2 = r.U16();
  }
  return true;
}

std::string CardAttributeName(uint8_t Attribute) {
  return Attribute >= 1 && Attribute <= 23 ? GB(CardAttributeNames[Attribute - 1]) : std::string();
}

// Searches GB text. A byte from 0x80 up starts a two-byte character, so the search moves on by two
// there and cannot begin a match at a character's second byte. Only ASCII letters are folded. An
// empty Part matches everything, and a Part longer than the text matches nothing.
bool ContainsIgnoringAsciiCase(const std::string& CardText, const std::string& Part) {
  if (Part.empty()) return true;
  const auto lower = [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); };
  for (size_t i = 0; i + Part.size() <= CardText.size(); i += (unsigned char)CardText[i] >= 0x80 ? 2 : 1) {
    size_t k = 0;
    while (k < Part.size() && lower((unsigned char)CardText[i + k]) == lower((unsigned char)Part[k])) ++k;
    if (k == Part.size()) return true;
  }
  return false;
}

// --- The card cells --------------------------------------------------------------------------

TCard_ItemImage::TCard_ItemImage(TCard_System* Window, bool BagCard)
    : TItemCellBase(Window), FWindow(Window), FBagCard(BagCard) {
  FVisible = 0;
  SetBounds(0, 0, 36, 36);
}

// The frame starts three pixels up and left of the cell so that it surrounds the icon. Only the
// set cells are given a frame by the window. Card icons are moved by (3, 2) within the cell, other
// items such as rewards are not.
void TCard_ItemImage::Paint() {
  if (FFrame >= 0) DrawMenuPicture(FFrame, FDrawX - 3, FDrawY - 3, true);
  const bool card = FCode >= TCard_System::FirstCard && FCode <= TCard_System::LastCard;
  if (FCode != 0) DrawItemIcon(FCode, FDrawX + (card ? 3 : 0), FDrawY + (card ? 2 : 0));
}

void TCard_ItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  // Tests against the place where the window last put the cell, not its bounds, with the right and
  // bottom edges left out. A hit replaces the window as the hovered control.
  if (mx < FDrawX || mx >= FDrawX + 36 || my < FDrawY || my >= FDrawY + 36) return;
  Handler.FHovered = this;
  // The panel opens at once when the pointer has just come in.
  if (FHintPending && FCode != 0 && TickClock - FEnterTime <= 400) {
    FHintPending = 0;
    if (ItemInfoForm) ItemInfoForm->ShowItemInfo(FCode, FDurability, FCharges, FDrawX, FDrawY, -1);
  }
}

// Offers to add a bag card to the selected set. The search runs through all slots without
// stopping, so a card listed twice takes the higher slot. Slot 0 means that the set does not need
// the card. The slot found goes through the dialog as its number and comes back in
// AddCardAnswered.
void TCard_ItemImage::DblClick() {
  if (!FBagCard || FCode == 0) return;
  const TCardSetEntry* set = FWindow->GetSelectedSet();
  if (!set) return;
  FWindow->FQuestionCell = this;
  int32_t slot = 0;
  for (int32_t s = 1; s <= TCard_System::SetSlots; ++s)
    if (set->Cards[s - 1] == FCode) slot = s;
  const std::string item = ItemName(FCode);
  if (slot == 0) return Notice(item + GB("不属于") + set->Name);
  if (TCard_System::CardCollected((set->SetId - 1) * CardSlotsPerSet + slot))
    return Notice(item + GB("已经存在于") + set->Name + GB("中"));
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(slot, GB("你确定要把[") + item + GB("]加入[") + set->Name + "]",
                            [this](bool OK, int32_t Slot) { AddCardAnswered(OK, Slot); }, TDialogOwner(*FWindow));
}

// Sends the request and nothing more: neither the bag nor the collected flags are changed here. A
// refused question, or a selection that has gone, sends nothing.
void TCard_ItemImage::AddCardAnswered(bool OK, int32_t Slot) {
  if (!OK || !FWindow->FQuestionCell || !FWindow->FQuestionCell->FBagCard) return;
  const TCardSetEntry* set = FWindow->GetSelectedSet();
  if (set && MsgSender) MsgSender->SendCardAdd(set->SetId, uint8_t(Slot));
}

// --- The window --------------------------------------------------------------------------------

bool TCard_System::LoadCardFiles(std::vector<TCardSetEntry>& Sets, std::vector<TCardBonusRecord>& Bonuses) {
  Sets.clear();
  Bonuses.clear();
  const std::string sets = DataFolder + "dat\\Hoxcard1.dat", bonuses = DataFolder + "dat\\Hoxcard2.dat";
  // A missing file is no error: without the sets file the window opens empty and the bonuses are
  // not read, and without the bonus file it has sets only. False is returned just for a file that
  // is there but too short for its count.
  if (!Files::FileExists(sets)) return true;
  if (!ReadCardSets(Files::ReadAll(sets), Sets)) return false;
  if (!Files::FileExists(bonuses)) return true;
  return ReadCardBonuses(Files::ReadAll(bonuses), Bonuses);
}

// The files are read before the open window is closed, so unreadable data leaves that window as it
// was. The new form is added to the menu handler before Open, which asks the handler for focus and
// the modal state.
void OpenCardSystem() {
  std::vector<TCardSetEntry> sets;
  std::vector<TCardBonusRecord> bonuses;
  if (!TCard_System::LoadCardFiles(sets, bonuses)) return;
  if (CardSystem) CardSystem->Close();
  CardSystem = std::make_unique<TCard_System>(std::move(sets), std::move(bonuses));
  if (MenuHandler) MenuHandler->AddForm(CardSystem.get());
  CardSystem->Open();
}

// Numbers outside 1 to 6400 count as not collected, and so does every card while there is no
// stage.
bool TCard_System::CardCollected(int32_t Number) {
  return Number >= 1 && Number <= CardCollectedFlags && StageCtrl && StageCtrl->TestFlagB(Number);
}

bool TCard_System::SetRewarded(int32_t SetId) {
  return SetId >= 1 && SetId <= CardRewardFlags && StageCtrl && StageCtrl->TestFlagC(SetId);
}

TCard_System::TCard_System(std::vector<TCardSetEntry> Sets, std::vector<TCardBonusRecord> Bonuses)
    : FSets(std::move(Sets)), FBonuses(std::move(Bonuses)) {
  for (TCard_ItemImage*& cell : FBagCells) {
    cell = new TCard_ItemImage(this, true);
    // FBagOrder starts out in the order of FBagCells. Sorting rearranges this second list alone,
    // while FillBagCards keeps filling the cells in their fixed order.
    FBagOrder.push_back(cell);
  }
  for (TCard_ItemImage*& cell : FSetCells) cell = new TCard_ItemImage(this, false);
  for (TCard_ItemImage*& cell : FRewardCells) cell = new TCard_ItemImage(this, false);
  SetBounds(65, 37, 700, 500);
  SetBorderWidth(8);
  for (int32_t i = 0; i < 12; ++i) FPictures[i] = MenuPictureNumber(CardPictureNames[i]);
  FSetList = new TScrollListBox(this);
  SetUpCardList(*FSetList);
  FSetList->FAutoSize = 0;
  FSetList->SetBounds(5, 120, 270, 288);
  FBonusList = new TScrollListBox(this);
  SetUpCardList(*FBonusList);
  FBonusList->FAutoSize = 0;
  FBonusList->FHoverHighlight = 0;
  FBonusList->FSelectable = 0;
  FBonusList->SetBounds(301, 120, 325, 379);
  for (const TCardBonusRecord& b : FBonuses) {
    // The plain line is kept apart from the one in the list, because each paint writes the list
    // line anew with or without the gold markup; adding it to the list's own text would pile it
    // up.
    FBonusTexts.push_back(CardBonusLine(b));
    FBonusList->AddItem(FBonusTexts.back());
  }
  FBonusList->SetVisible(false);
  ListAllSets();
  FBagScroll = new TDorv_ScrollBar(this);
  FBagScroll->SetTrackPicture("scr079");
  FBagScroll->SetBackPicture("scr079");
  FBagScroll->SetThumbPicture("scr003");
  FBagScroll->SetUpButtonPicture("scr078");
  FBagScroll->SetDownButtonPicture("scr077");
  FBagScroll->SetBounds(507, 318, 15, 160);
  FBagScroll->FPageRows = CardBagPageRows;
  FSearchEditor = new Twb_Editor(this);
  FSearchEditor->FPicture = MenuPictureNumber("Card_Br2");
  FSearchEditor->SetBounds(27, 405, 248, 34);
  FSearchEditor->SetMaxLength(16);
  FSearchEditor->SetFontColor(UiColour::Yellow);
  FSearchEditor->SetBackColor(0);
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  // FWidth has to be set already, so the window's own SetBounds comes earlier in the constructor.
  FCloseButton->SetBounds(FWidth - 30, 14, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  // Makes a button and ties its press to a member function. The result is kept only for the claim
  // and sort buttons, which the two pages show and hide.
  const auto button = [this](const char* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                             void (TCard_System::*Press)()) {
    Twb_Button* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(Left, Top, Width, Height);
    b->OnMouseDown = [this, Press] { (this->*Press)(); };
    return b;
  };
  button("Card_b3", 40, 445, 114, 35, &TCard_System::ShowSetsPage);
  button("Card_b4", 163, 445, 114, 35, &TCard_System::ShowBonusPage);
  FClaimButton = button("Card_b5", 554, 445, 126, 35, &TCard_System::ClaimSetReward);
  button("Card_b1", 266, 405, 34, 34, &TCard_System::SearchSets);
  FSortButton = button("scr009", 508, 304, 12, 12, &TCard_System::SortBagCards);
  FSortButton->SetCaption("s");
}

void TCard_System::Open() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TCard_System::Close() { DisposeFormSlot(CardSystem, this); }

void TCard_System::ListAllSets() {
  FSetList->Clear();
  FLineSets.clear();
  for (size_t i = 0; i < FSets.size(); ++i) {
    FSetList->AddItem(SetLineText(int32_t(i)));
    FLineSets.push_back(int32_t(i));
  }
  // The selection goes back to the first line, so a caller that wants to keep it has to save it
  // before and restore it afterwards.
  FSetList->FItemIndex = 0;
}

std::string TCard_System::SetLineText(int32_t SetIndex) const {
  const int32_t collected = CountCollected(SetIndex), cards = CountCards(SetIndex);
  const std::string& name = FSets[size_t(SetIndex)].Name;
  // A complete set shows its name alone, and so does a set without cards, being 0 of 0. Otherwise
  // the name is padded to 24 bytes and followed by, for instance, 3/9. Names are at most 20 bytes
  // when read, so the line fits the buffer.
  if (collected == cards) return name;
  char line[64];
  std::snprintf(line, sizeof line, "%-24s%d/%d", name.c_str(), int(collected), int(cards));
  return line;
}

// Null only when no set is listed; an index outside the list falls back to the first line. The
// result points into FSets, and the paint code works out the set's index from that address, so it
// must not be replaced by a pointer to a copy.
const TCardSetEntry* TCard_System::GetSelectedSet() const {
  if (FLineSets.empty()) return nullptr;
  int32_t line = FSetList->FItemIndex;
  if (line < 0 || size_t(line) >= FLineSets.size()) line = 0;
  return &FSets[size_t(FLineSets[size_t(line)])];
}

int32_t TCard_System::CountCards(int32_t SetIndex) const {
  int32_t n = 0;
  for (const uint16_t card : FSets[size_t(SetIndex)].Cards) n += card != 0;
  return n;
}

// The flag number is built from the set's place in the file, while DblClick and ClaimSetReward
// build it from SetId. Both name the same flag as long as the set at index i has SetId i + 1.
int32_t TCard_System::CountCollected(int32_t SetIndex) const {
  int32_t n = 0;
  for (int32_t s = 1; s <= SetSlots; ++s)
    n += FSets[size_t(SetIndex)].Cards[s - 1] != 0 && CardCollected(SetIndex * CardSlotsPerSet + s);
  return n;
}

int32_t TCard_System::CountCompletedSets() const {
  int32_t n = 0;
  for (size_t i = 0; i < FSets.size(); ++i) n += CountCollected(int32_t(i)) == CountCards(int32_t(i));
  return n;
}

// Runs at each paint of the set page, so bag changes show without a message. All cells are hidden
// and zeroed first, then the cards found are packed into the front ones; cells left at code 0 are
// skipped when drawing.
void TCard_System::FillBagCards() {
  for (TCard_ItemImage* cell : FBagCells) {
    cell->SetVisible(false);
    cell->FCode = 0;
  }
  int32_t found = 0;
  if (OwnRole)
    for (int32_t slot = 0; slot < BagCards; ++slot) {
      const TBagSlot& piece = OwnRole->FBag3[slot];
      const uint16_t code = uint16_t(piece.ItemId);
      if (code < FirstCard || code > LastCard) continue;
      TCard_ItemImage* cell = FBagCells[found++];
      cell->FCode = code;
      cell->FDurability = piece.Durability;
      cell->FCharges = piece.Charges;
    }
  FBagScroll->SetItemCount(found / 5 + 3);
}

// Highest code first, which moves the empty cells with code 0 to the end; equal codes keep their
// order. The cells are sorted, not the bag, so a card picked up later appears where its cell
// stands until the next sort.
void TCard_System::SortBagCards() {
  std::stable_sort(FBagOrder.begin(), FBagOrder.end(),
                   [](const TCard_ItemImage* A, const TCard_ItemImage* B) { return A->FCode > B->FCode; });
}

void TCard_System::ShowSetsPage() {
  FPage = SetPage;
  // ListAllSets resets the selection, so the line number is saved here and put back if the full
  // list has such a line. Listing everything also undoes a search.
  const int32_t selected = FSetList->FItemIndex;
  ListAllSets();
  if (selected >= 0 && size_t(selected) < FLineSets.size()) FSetList->FItemIndex = selected;
  FSearchEditor->Clear();
  for (TCard_ItemImage* cell : FBagCells) cell->SetVisible(true);
  for (TCard_ItemImage* cell : FRewardCells) cell->SetVisible(true);
  FClaimButton->SetVisible(true);
  FBagScroll->SetAllVisible(true);
  FSortButton->SetVisible(true);
  for (TCard_ItemImage* cell : FSetCells) cell->SetVisible(false);
  FBonusList->SetVisible(false);
}

void TCard_System::ShowBonusPage() {
  FPage = BonusPage;
  for (TCard_ItemImage* cell : FBagCells) cell->SetVisible(false);
  for (TCard_ItemImage* cell : FSetCells) cell->SetVisible(false);
  for (TCard_ItemImage* cell : FRewardCells) cell->SetVisible(false);
  FClaimButton->SetVisible(false);
  FBagScroll->SetAllVisible(false);
  FSortButton->SetVisible(false);
  FBonusList->SetVisible(true);
}

// Looks for the text in the names of the cards, not of the sets. The break lists a set once even
// if several of its cards match. If nothing matches, a notice is shown and the full list comes
// back, so a search does not leave the list empty.
void TCard_System::SearchSets() {
  const std::string text = FSearchEditor->FText;
  if (text.empty()) return;
  FSetList->Clear();
  FLineSets.clear();
  for (size_t i = 0; i < FSets.size(); ++i)
    for (const uint16_t card : FSets[i].Cards) {
      if (card == 0 || !ContainsIgnoringAsciiCase(ItemName(card), text)) continue;
      FSetList->AddItem(SetLineText(int32_t(i)));
      FLineSets.push_back(int32_t(i));
      break;
    }
  if (FLineSets.empty()) {
    Notice(GB("找不到需要") + text + GB("的套组"));
    ListAllSets();
  }
  FSetList->FItemIndex = 0;
}

void TCard_System::ClaimSetReward() {
  const TCardSetEntry* set = GetSelectedSet();
  if (!set) return;
  if (SetRewarded(set->SetId)) return Notice(GB("奖励已经领过了"));
  // Empty slots do not count against the set; the first missing card ends the claim with a notice.
  for (int32_t s = 1; s <= SetSlots; ++s)
    if (set->Cards[s - 1] != 0 && !CardCollected((set->SetId - 1) * CardSlotsPerSet + s))
      return Notice(GB("套卡尚未搜集完成"));
  if (MsgSender) MsgSender->SendCardSetReward(set->SetId);
}

void TCard_System::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPictures[CardBackground], x, y, true);
  DrawMenuPicture(FPictures[CardInnerFrame], x + 10, y + 10, true);
  DrawMenuPicture(FPictures[CardListHeader], x + 17, y + 86, true);
  CardText(0, x + 25, y + 96, UiColour::Yellow, 0, GB("套组名称　　　　　　　　状态"), 300);
  // The lines are written anew at each paint so that their counts follow the flags. Both lengths
  // are checked because the two lists are indexed together.
  for (size_t line = 0; line < FLineSets.size() && line < FSetList->FLines.size(); ++line)
    FSetList->FLines[line] = SetLineText(FLineSets[line]);
  const TCardSetEntry* set = GetSelectedSet();
  if (FPage == BonusPage) {
    const int32_t completed = CountCompletedSets();
    bool gold = true;
    for (size_t i = 0; i < FBonuses.size() && i < FBonusList->FLines.size(); ++i) {
      // Once one bonus is out of reach, all later lines stay plain too. With 12 sets completed and
      // bonuses at 5, 10 and 20, the first two are gold. This relies on the file listing them in
      // rising order.
      gold = gold && completed >= FBonuses[i].Sets;
      FBonusList->FLines[i] = (gold ? std::string(CardGoldMarkup) : std::string()) + FBonusTexts[i];
    }
    FBonusList->SetVisible(true);
    DrawMenuPicture(FPictures[CardBonusHeader], x + 306, y + 86, true);
    CardText(0, x + 321, y + 96, UiColour::Yellow, 0, GB("完成套组"));
    CardText(0, x + 412, y + 96, UiColour::Yellow, 0, GB("附加效果"));
    CardText(2, x + 465, y + 450, UiColour::Yellow, 0,
         GB("已完成套组：") + std::to_string(completed) + "/" + std::to_string(FSets.size()));
    const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
    if (mx >= x + 465 && mx <= x + 635 && my >= y + 450 && my <= y + 474)
      CardText(0, x + 465, y + 450, 2016, UiColour::Red, GB("完成套组以领取奖励成功为基准"));
  } else {
    FBonusList->SetVisible(false);
    DrawMenuPicture(FPictures[CardSetHeader], x + 306, y + 86, true);
    CardText(0, x + 326, y + 96, UiColour::Yellow, 0, GB("套组介绍与内容"));
    DrawMenuPicture(FPictures[CardRewardPanel], x + 555, y + 320, true);
    CardText(0, x + 560, y + 350, UiColour::Yellow, 0, GB("奖　励"), 20);
    if (set) CardText(0, x + 326, y + 126, UiColour::White, 0, set->Description, 350);
    for (int32_t c = 0; c < 5; ++c)
      for (int32_t r = 0; r < 4; ++r)
        DrawMenuPictureRect(FPictures[CardEmptyBox], x + 305 + 40 * c, y + 318 + 40 * r, TRect{0, 0, 42, 42}, true);
    FillBagCards();
    for (int32_t j = 0; j < GridCells; ++j) {
      // The scroll bar counts rows of five: with row 2 on top, the first grid cell shows entry 10
      // of FBagOrder. A negative top row is taken as 0, and the loop ends at the last bag cell.
      const int64_t index = j + 5 * int64_t(std::max(FBagScroll->FTopIndex, 0));
      if (index >= BagCards) break;
      TCard_ItemImage* cell = FBagOrder[size_t(index)];
      if (cell->FCode == 0) continue;
      cell->FDrawX = x + 307 + 40 * (j % 5);
      cell->FDrawY = y + 320 + 40 * (j / 5);
      cell->SetVisible(true);
    }
    for (TCard_ItemImage* cell : FSetCells) cell->SetVisible(false);
    if (set) {
      const int32_t index = int32_t(set - FSets.data());
      for (int32_t s = 1; s <= SetSlots; ++s) {
        TCard_ItemImage* cell = FSetCells[s - 1];
        cell->FCode = set->Cards[s - 1];
        if (cell->FCode == 0) continue;
        // Seven slots to a row: slot 9 is in column 1 of row 1, at x + 376, y + 244. Empty slots
        // were skipped above and stay hidden by the loop before, but keep their place in the grid.
        cell->FDrawX = x + 326 + 50 * ((s - 1) % 7);
        cell->FDrawY = y + 194 + 50 * ((s - 1) / 7);
        cell->FFrame = FPictures[CardCollected(index * CardSlotsPerSet + s) ? CardCollectedFrame : CardMissingFrame];
        cell->SetVisible(true);
      }
      const uint16_t codes[2] = {set->Reward1Code, set->Reward2Code};
      const uint8_t counts[2] = {set->Reward1Count, set->Reward2Count};
      for (int32_t k = 0; k < 2; ++k) {
        TCard_ItemImage* cell = FRewardCells[k];
        cell->FCode = codes[k];
        cell->SetVisible(codes[k] != 0);
        if (codes[k] == 0) continue;
        // The box is drawn now and the reward's icon later by PaintChildren, so the icon ends up
        // on top.
        DrawMenuPicture(FPictures[CardEmptyBox], x + 581, y + 319 + 40 * k, true);
        cell->FDrawX = x + 583;
        cell->FDrawY = y + 321 + 40 * k;
        CardText(0, x + 623, y + 331 + 40 * k, UiColour::Yellow, 0, "x" + std::to_string(counts[k]));
      }
      if (set->Money != 0) {
        DrawMenuPicture(FPictures[CardEmptyBox], x + 581, y + 399, true);
        DrawMenuPicture(FPictures[CardMoneyIcon], x + 583, y + 401, true);
        CardText(0, x + 623, y + 411, UiColour::Yellow, 0, "x" + std::to_string(set->Money));
      }
    } else {
      for (TCard_ItemImage* cell : FRewardCells) cell->SetVisible(false);
    }
  }
  // The window claims the pointer before its children are painted, so that a cell under the
  // pointer can take it over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  // Drawn after the children, as are the ticks below, because both have to lie over them.
  if (FPage == SetPage && set && SetRewarded(set->SetId)) DrawMenuPicture(FPictures[CardStamp], x + 605, y + 330, true);
  const int32_t first = FSetList->GetTopIndex();
  for (int32_t line = first; line < first + ListedTicks && size_t(line) < FLineSets.size(); ++line) {
    const int32_t index = FLineSets[size_t(line)];
    const int32_t collected = CountCollected(index);
    // Unlike CountCompletedSets, the tick asks for at least one collected card, so a set without
    // cards gets none. Rows are 23 pixels apart: the fourth visible line has its tick at y + 194.
    if (collected > 0 && collected == CountCards(index))
      DrawMenuPicture(FPictures[CardTick], x + 217, y + 125 + 23 * (line - first), true);
  }
}
