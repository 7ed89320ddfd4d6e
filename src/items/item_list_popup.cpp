// The item list pop-ups, kind by kind.
#include "items/item_list_popup.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/wb_iteminfo.h"
#include "items/weapon_items.h"
#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "world/pets.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// An entry of the .def becomes an array of plain C strings that the handlers index by row - 1 and
// pass through GB() before showing. The handlers' row limits are written out by hand, so a changed
// number of texts needs the matching bounds changed too.
#define LIST_TEXTS(Name, ...) const char* const Name[] = {__VA_ARGS__};
#include "items/item_list_texts.def"
#undef LIST_TEXTS

// Picks the background picture and the window's place. Width and Height stand before Left and Top
// here, while SetBounds takes left and top first, so the fields are passed by name and not in this
// order.
struct TPopupLayout {
  const char* Picture;
  int32_t Width, Height, Left, Top;
};
const TPopupLayout PopupLayouts[6] = {{"amuse21", 353, 217, 280, 150}, {"cwugon2", 295, 326, 285, 85},
                            {"cwugon1", 274, 184, 290, 115}, {"child02", 290, 340, 280, 120},
                            {"maze", 464, 325, 282, 100},    {"lote06", 570, 449, 150, 50}};

// What differs between kinds before their rows are added: Begin uses Layout, Indent (the rows'
// left edge) and Large, and Show turns Scrolled into list mode 2 instead of 1.
struct TKindSetup {
  uint8_t Kind, Layout, Indent, Large, Scrolled;
};
// The arguments of LIST_KIND must stand in the order of TKindSetup's fields. The order of the
// entries is free, but of two entries with one kind SetupOf finds only the first.
const TKindSetup KindSetups[] = {
#define LIST_KIND(kind, layout, indent, large, scrolled) {kind, layout, indent, large, scrolled},
#include "items/item_list_kinds.def"
#undef LIST_KIND
};

// Searches from the front and gives nullptr for a kind without an entry. Begin passes that on, so
// a new kind needs its line in item_list_kinds.def as well as its case in OpenItemListPopup, or no
// window appears.
const TKindSetup* SetupOf(uint8_t Kind) {
  for (const TKindSetup& s : KindSetups)
    if (s.Kind == Kind) return &s;
  return nullptr;
}

// Five bits red, six green, five blue: 31 fills the low five bits, 0xF800 the top five, and 2113
// is red 1, green 2, blue 1, which is nearly black.
constexpr TColor565 Blue = 31, DarkGrey = 2113, Red = 0xF800;
// The answer sends the row number and not the code, so the order of this table is part of the
// agreement with the receiver: moving an entry shows one prize and asks for another.
constexpr uint16_t Prizes3[10] = {11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
// The second prizes of kinds 4 and 26. As with Prizes3 only the row, 1 or 2, is sent, so the order
// matters.
constexpr uint16_t Prizes4[2] = {58591, 58592};
// Both ends belong to the range, which makes eleven codes. Kinds 27 and 28 filter the bag by it,
// kind 29 lists it whole.
constexpr uint16_t FirstCrystal = 44076, LastCrystal = 44086;
// Card n of MakeCardBoard stands for entry n - 1, so the table must keep at least ten entries.
constexpr uint16_t CardItems[10] = {37269, 37270, 37271, 37272, 37273,
                                    37274, 37275, 37276, 37510, 37511};
// Runs parallel to WildPlaceNames: PlaceName finds the map here and takes the name at the same
// index, so both tables are changed together.
constexpr uint16_t WildMaps[13] = {1000, 2000, 3000, 4000, 5000, 6000, 7000,
                                   8000, 9000, 9151, 9350, 9351, 9352};
constexpr uint16_t WalkingSpeedArt = 1305;
// The readied-art entry of basic skill 8, the light foot.
constexpr size_t LightFootSlot = 7;
// The number after the slash in kind 45, parallel to BoostEffects and the role's FBoostUseCounts.
// It is only displayed here; nothing in the list enforces it.
constexpr uint16_t BoostMaxima[7] = {800, 800, 650, 650, 450, 500, 250};

// A field of Data: 0 past its end.
uint8_t U8(const std::string& Data, size_t At) { return At < Data.size() ? uint8_t(Data[At]) : 0; }
// Low byte first: the bytes 10 27 (hex) give 0x2710, that is 10000. A word cut off by the end of
// Data keeps its low byte and gets 0 for the high one.
uint16_t U16(const std::string& Data, size_t At) {
  return uint16_t(U8(Data, At) | (U8(Data, At + 1) << 8));
}

// Width counts bytes, not characters. Text already that long comes back whole, so an overlong name
// pushes the columns behind it to the right instead of being cut.
std::string Pad(const std::string& Text, size_t Width) {
  std::string s = Text;
  if (s.size() < Width) s.append(Width - s.size(), ' ');
  return s;
}
std::string Numbered(int32_t N) { return std::to_string(N) + "."; }

// Without a message sender the request is dropped silently. Callers get no result and go on to
// clear their rows as if it had been sent.
void Send(const TSubRequestCode& Kind, const std::string& Fields) {
  if (MsgSender) MsgSender->SendItemListChoice(Kind, Fields);
}

// Asks the shared OK/Cancel question under Tag; the answer reads what it
// needs from the tag and the list window's kept values.
void Ask(int32_t Tag, const std::string& Prompt, void (*Answer)(bool, int32_t)) {
  // Answer is a plain function pointer, so a lambda with captures cannot be passed. Whatever the
  // answer needs has to fit into Tag or lie in Dorv_Form when the player replies.
  if (OKCancelForm) OKCancelForm->ShowConfirm(Tag, Prompt, Answer);
}

std::string Choose(const std::string& Name) { return GB("确定选择「") + Name + GB("」"); }
std::string ChooseAsk(const std::string& Name) { return Choose(Name) + GB("？"); }

// The decimal number Data holds, or -1 (also for anything that is no
// number or does not fit).
int64_t DataNumber(const std::string& Data) {
  // Eighteen digits are the limit because the largest such number, 999999999999999999, still fits
  // in an int64_t, so the loop below cannot overflow. An empty string counts as no number rather
  // than as 0.
  if (Data.empty() || Data.size() > 18) return -1;
  int64_t v = 0;
  for (char c : Data) {
    // A sign or a space fails here too, so "-1" in Data is refused and the result -1 keeps its one
    // meaning.
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Steps 1-3 of every kind: bounds (a reset unless shown), picture, title,
// colours, indent and the kind's defaults.
TDorv_Form* Begin(uint8_t Kind, const std::string& Title) {
  const TKindSetup* setup = SetupOf(Kind);
  // Every kind's function has to test for this nullptr before it touches the window: it means that
  // there is no form or that the kind has no setup entry.
  if (!Dorv_Form || !setup) return nullptr;
  TDorv_Form& w = *Dorv_Form;
  const TPopupLayout& l = PopupLayouts[setup->Layout];
  w.SetBounds(l.Left, l.Top, l.Width, l.Height);
  w.BackPicture = l.Picture;
  w.Title = Title;
  // Kind 14 swaps the two colours: dark grey title over blue rows, where the other kinds have a
  // blue title over dark grey rows.
  w.TitleColor = Kind == 14 ? DarkGrey : Blue;
  w.LargeTitle = setup->Large;
  w.RowColor = Kind == 14 ? Blue : DarkGrey;
  w.HeaderColor = Red;
  w.RowLeft = setup->Indent;
  // Kind 14 must stay open after a choice because its confirmation removes a row from the list
  // still on show.
  w.CloseOnChoose = Kind == 14 ? 0 : 1;
  if (Kind == 14) {
    w.TitleTop = 24;
    w.HeaderTop = 55;
  }
  return &w;
}

// Call it after Begin, which prepares the window. Top -1 keeps the header height already in force;
// kind 11 is the caller that passes its own, 50.
void SubTitle(TDorv_Form& W, const std::string& Text, int32_t Left, int32_t Top = -1) {
  W.Header = Text;
  W.HeaderLeft = Left;
  if (Top >= 0) W.HeaderTop = Top;
}

// The tag of a kind: first -1, then the number Data holds.
void TagFromData(TDorv_Form& W, const std::string& Data) {
  // -1 stays when Data is empty, no number or above INT32_MAX: "7" gives 7, "2147483648" gives -1.
  // Where the tag is a bag slot, UseBag3Slot ignores that -1.
  W.ListTag = -1;
  const int64_t n = DataNumber(Data);
  if (n >= 0 && n <= INT32_MAX) W.ListTag = int32_t(n);
}

// The closing step of a kind, after the rows, their kept values and the handlers are in place.
void Show(TDorv_Form& W, uint8_t Kind) {
  const TKindSetup* setup = SetupOf(Kind);
  W.ShowList(setup && setup->Scrolled ? 2 : 1);
}

// RowTexts and RowValues to RowValues3 are parallel lists and go together. Once they are empty
// RowValue returns 0, so a second answer to the same question finds no code and sends nothing. The
// visible Rows are left alone.
void ClearRowLists() {
  if (!Dorv_Form) return;
  Dorv_Form->RowTexts.clear();
  Dorv_Form->RowValues.clear();
  Dorv_Form->RowValues2.clear();
  Dorv_Form->RowValues3.clear();
}

// A row's kept value, 0 past the lists' end.
int32_t RowValue(const std::vector<int32_t>& List, int32_t Row) {
  // Rows count from 1, the lists from 0. The 0 for a missing row serves the callers as "nothing
  // chosen", so a list in which 0 is a real value needs a size test of its own, as in
  // ServerMoveChoice.
  return Row >= 1 && size_t(Row) <= List.size() ? List[size_t(Row - 1)] : 0;
}

// The range test also catches the tag -1 of a list opened without a slot number: nothing is used
// then.
void UseBag3Slot(int32_t Slot) {
  if (OwnRole && Slot >= 0 && Slot < Twb_Role::BagPlaces) OwnRole->UseSlotItem(3, Slot, 0);
}

// --- Treasure use menus (kinds 1 and 15) ---------------------------------------------

void TreasureRow(TDorv_Form& W, const std::string& Label, uint8_t A, uint8_t B) {
  // to_string takes the bytes as integers, so they print as digits; appended directly they would
  // become raw characters.
  W.AddLine(Label + std::to_string(A) + "/" + std::to_string(B));
}

// Kind 1: the treasure asked for (tag row + 10); OK sends its number.
void TreasureConfirm(bool OK, int32_t Tag) {
  // The limits are rows 1 to 6 shifted by the 10 that TreasureChoice adds. Tag 13, for example, is
  // row 3 and sends the byte 3.
  if (!OK || Tag < 11 || Tag > 16) return;
  Send(Request::TreasureChoice, std::string(1, char(Tag - 10)));
  if (Dorv_Form) Dorv_Form->RowTexts.clear();
}

// Six rows although only five come from Data: the last one, the unlimited row, is asked about and
// sent like the others.
void TreasureChoice(int32_t Row) {
  if (Row < 1 || Row > 6) return;
  Ask(Row + 10, GB(TreasureChoices[Row - 1]), TreasureConfirm);
}

// Data holds two bytes for each of the first five rows. U8 reads 0 past the end, so a pair that is
// not there shows as 0/0 and its row is locked, since 0 >= 0.
void Kind1(const std::string& Data) {
  TDorv_Form* w = Begin(1, GB("宝藏      剩余次数/总数"));
  if (!w) return;
  w->OnChoose = TreasureChoice;
  // The handler is set before the rows, but locking works through two fields: RowsLocked for the
  // list and LockedRows, filled below, for the single rows.
  w->RowsLocked = 1;
  for (int32_t r = 0; r < 5; ++r) {
    const uint8_t a = U8(Data, size_t(2 * r)), b = U8(Data, size_t(2 * r + 1));
    TreasureRow(*w, GB(TreasureRows[r]), a, b);
    w->LockedRows[r] = a >= b ? 1 : 0;
  }
  w->AddLine(GB("6.随机财富           不 限"));
  Show(*w, 1);
}

// Tests the conditions in turn and stops at the first one that fails with its notice. Only when
// the three pass is the request sent and the face window opened, so a refusal changes nothing.
void ThirdRebirth() {
  if (!OwnRole) return;
  if (OwnRole->FVeinsFreed == 0) return Notice("尚未舒精活脉");
  if (OwnRole->FTransmigrated) return Notice("选项不符,你已完成人物三转");
  if (!MeetsThirdRebirthArts()) return Notice("条件不足");
  Send(Request::TreasureChoice, std::string(1, char(7)));
  // Marked at once, without waiting for a reply, so that a second try runs into the notice above
  // instead of sending the request again.
  OwnRole->FTransmigrated = 1;
  // The window takes its ranges when it is made: one left hidden from an
  // earlier face change would offer the looks of the ordinary figure.
  if (FaceOffForm) FaceOffForm->Close();
  // Without a figure on the scene the face window still opens, with figure and look 0.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  MadeAndRegistered(FaceOffForm).Open(own ? own->GetFigure() : 0, own ? own->GetLook() : 0, 3);
}

// Kind 15: row 1 the third transmigration, rows 2 and 3 sent as 8 and 9.
void TransmigrationTreasureConfirm(bool OK, int32_t Row) {
  // Here the tag is the row itself, with no offset. Row 1 sends its 7 from ThirdRebirth, rows 2
  // and 3 become 8 and 9 by adding 6, so the numbers follow on from kind 1's 1 to 6.
  if (!OK || Row < 1 || Row > 3) return;
  if (Row == 1) ThirdRebirth();
  else Send(Request::TreasureChoice, std::string(1, char(Row + 6)));
  // Runs after row 1 too, even when ThirdRebirth turned the player down with a notice.
  if (Dorv_Form) Dorv_Form->RowTexts.clear();
}

void TransmigrationTreasureChoice(int32_t Row) {
  static const char* const prompts[3] = {"确定选择「人物三转」", "确定选择「属性提升」", "确定选择「随机财富」"};
  if (Row < 1 || Row > 3) return;
  Ask(Row, GB(prompts[Row - 1]), TransmigrationTreasureConfirm);
}

// Reads only two pairs, four bytes, with the locking rule of kind 1: a row is closed once its
// first number reaches the second, so 3/3 is locked and 2/3 is open. The third row has no pair.
void Kind15(const std::string& Data) {
  TDorv_Form* w = Begin(15, GB("宝藏      使用次数/总数"));
  if (!w) return;
  w->OnChoose = TransmigrationTreasureChoice;
  w->RowsLocked = 1;
  const char* labels[2] = {"1.人物三转            ", "2.属性提升            "};
  for (int32_t r = 0; r < 2; ++r) {
    const uint8_t a = U8(Data, size_t(2 * r)), b = U8(Data, size_t(2 * r + 1));
    TreasureRow(*w, GB(labels[r]), a, b);
    w->LockedRows[r] = a >= b ? 1 : 0;
  }
  w->AddLine(GB("3.随机财富           不 限"));
  Show(*w, 15);
}

// --- Choice menus ---------------------------------------------------------------------

// Kind 2: the puppet of level Tag - 11 is used and its training battle
// against the puppet (NPC 12021-12026) starts.
void PuppetConfirm(bool OK, int32_t Tag) {
  if (!OK || !Dorv_Form) return;
  // Tags 12 to 17 are rows 1 to 6 plus 11. ListTag is the puppet's bag-3 slot; -1 means that the
  // list was opened without one, and then neither the item is used nor a battle started.
  if (Tag >= 12 && Tag <= 17 && Dorv_Form->ListTag != -1) {
    UseBag3Slot(Dorv_Form->ListTag);
    const uint8_t params[6] = {1, 1, 0, 3, 0, 0};
    // Tag + 12009 gives the opponent: row 3 has tag 14 and so NPC 12023. Changing the offset in
    // PuppetChoice shifts this number as well.
    if (MsgSender) MsgSender->SendStartBattle(0, params, uint16_t(Tag + 12009), Random(99999), 0, 0);
    Dorv_Form->ListTag = 0;
  }
  Dorv_Form->RowTexts.clear();
}

void PuppetChoice(int32_t Row) {
  if (Row < 1 || Row > 6) return;
  Ask(Row + 11, Choose(GB(PuppetLevels[Row - 1]) + GB("级") + GB("练功木偶")), PuppetConfirm);
}

// Data is the decimal bag-3 slot of the puppet item. It has to be kept in the tag, since the
// answer learns only which level was picked.
void Kind2(const std::string& Data) {
  TDorv_Form* w = Begin(2, GB("请选择练功木偶"));
  if (!w) return;
  TagFromData(*w, Data);
  w->OnChoose = PuppetChoice;
  for (int32_t r = 0; r < 6; ++r)
    w->AddLine(GB(PuppetLevels[r]) + GB("级") + GB("练功木偶") + "  (" + GB(PuppetFits[r]) + ")");
  Show(*w, 2);
}

// Only names are added and no codes kept, so the choice handler has to look the row up in the same
// table that was passed here.
void PrizeRows(TDorv_Form& W, const uint16_t* Codes, int32_t N) {
  for (int32_t i = 0; i < N; ++i) W.AddLine(ItemName(Codes[i]));
}

// --- Prizes and weapon classes (kinds 3, 4, 26, 5) -----------------------------------
// The prize questions are tagged row + 30, the class question by its row.
constexpr int32_t PrizeTagBase = 30;

void PrizeItemAnswer(bool OK, int32_t Tag) {
  // Takes off the offset that ChoosePrizeItem added: tag 34 is row 4. Anything outside 1 to 10 is
  // dropped.
  const int32_t row = Tag - PrizeTagBase;
  if (!OK || row < 1 || row > 10) return;
  // The three marked players (receive 47/9) choose among two more items
  // first, the row travelling as the list's data.
  const int32_t own = OwnRole ? OwnRole->FId : 0;
  // The id is tested against 0 first, so that a client without a role does not match an entry of
  // FAuraIds that holds 0.
  if (PlayerManager && own != 0 &&
      std::find(std::begin(PlayerManager->FAuraIds), std::end(PlayerManager->FAuraIds), own) !=
          std::end(PlayerManager->FAuraIds))
    return OpenItemListPopup(0, 4, std::to_string(row));
  // Reached only by players not on the marked list. For the others nothing is sent yet;
  // SendBothPrizes sends this same request once the second prize is confirmed.
  Send(Request::PrizeExchange, std::string(1, char(row)));
}

void ChoosePrizeItem(int32_t Row) {
  if (Row >= 1 && Row <= 10) Ask(Row + PrizeTagBase, Choose(ItemName(Prizes3[Row - 1])), PrizeItemAnswer);
}

// The first prize (First) and then the second (the tag's row).
void SendBothPrizes(uint8_t First, int32_t Tag) {
  const int32_t row = Tag - PrizeTagBase;
  if (row < 1 || row > 2) return;
  Send(Request::PrizeExchange, std::string(1, char(First)));
  Send(Request::PrizeExchangeItem, std::string(1, char(row)));
}

// ListTag is the row of the first prize, handed over by PrizeItemAnswer as the list's data. The
// first question's tag is gone by now, so this is the one place it survives.
void SecondPrizeAnswer(bool OK, int32_t Tag) {
  if (OK && Dorv_Form) SendBothPrizes(uint8_t(Dorv_Form->ListTag), Tag);
}

// The answer of kind 26, where no first choice was made: the first prize is 1.
void SecondPrizeFixedAnswer(bool OK, int32_t Tag) {
  if (OK) SendBothPrizes(1, Tag);
}

void ChooseSecondPrize(int32_t Row) {
  if (Row >= 1 && Row <= 2) Ask(Row + PrizeTagBase, Choose(ItemName(Prizes4[Row - 1])), SecondPrizeAnswer);
}

void ChooseSecondPrizeFixed(int32_t Row) {
  if (Row >= 1 && Row <= 2)
    Ask(Row + PrizeTagBase, Choose(ItemName(Prizes4[Row - 1])), SecondPrizeFixedAnswer);
}

void Kind3(const std::string&) {
  TDorv_Form* w = Begin(3, GB("请选择要兑换的奖品"));
  if (!w) return;
  w->OnChoose = ChoosePrizeItem;
  PrizeRows(*w, Prizes3, 10);
  Show(*w, 3);
}

// Kinds 4 and 26 show the same two rows and differ in where the first prize comes from: kind 4
// reads it from Data, kind 26 ignores Data and its answer sends 1.
void PrizeItemChoice(uint8_t Kind, const std::string& Data) {
  TDorv_Form* w = Begin(Kind, GB("请选择要兑换的奖品"));
  if (!w) return;
  if (Kind == 4) TagFromData(*w, Data);
  w->OnChoose = Kind == 4 ? ChooseSecondPrize : ChooseSecondPrizeFixed;
  PrizeRows(*w, Prizes4, 2);
  Show(*w, Kind);
}

// The class goes out as the row number, with the tag used unshifted, so the order of WeaponClasses
// decides what is asked for.
void WeaponClassAnswer(bool OK, int32_t Tag) {
  if (OK && Tag >= 1 && Tag <= 6) Send(Request::WeaponClassChoice, std::string(1, char(Tag)));
}

void ChooseWeaponClass(int32_t Row) {
  if (Row >= 1 && Row <= 6) Ask(Row, GB("确定选择") + GB(WeaponClasses[Row - 1]) + "_", WeaponClassAnswer);
}

void Kind5(const std::string&) {
  TDorv_Form* w = Begin(5, GB("请选择武器类别"));
  if (!w) return;
  w->OnChoose = ChooseWeaponClass;
  for (int32_t r = 0; r < 6; ++r) w->AddLine(Numbered(r + 1) + GB(WeaponClasses[r]));
  Show(*w, 5);
}

// Kind 16: the poke board's first prize (tag row + 10).
void PokePrizeConfirm(bool OK, int32_t Tag) {
  if (!OK || !Dorv_Form) return;
  // The tag carries only the row, so the code is looked up again in RowValues. If the lists were
  // emptied in the meantime the result is 0 and nothing is sent.
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Tag - 10));
  if (code == 0) return;
  Send(Request::PokeBoardPrize, WordToLEBytes2(code));
  ClearRowLists();
}

void PokePrizeChoice(int32_t Row) {
  if (!Dorv_Form) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Row));
  if (code == 0) return;
  Ask(Row + 10, ChooseAsk(ItemName(code)), PokePrizeConfirm);
}

void Kind16(const std::string& Data) {
  TDorv_Form* w = Begin(16, GB("青岚戳戳乐"));
  if (!w) return;
  SubTitle(*w, GB("请选择「戳戳乐」的「头奖」物品"), 50);
  // Records of four bytes, item code and points, both words. An incomplete record at the end is
  // ignored: ten bytes give two rows.
  for (size_t at = 0, n = 1; at + 4 <= Data.size(); at += 4, ++n) {
    const uint16_t code = U16(Data, at), points = U16(Data, at + 2);
    if (!w->AddLine(Numbered(int32_t(n)) + ItemName(code) + " (" + GB("「每格」所需点数:") +
                    std::to_string(points) + GB("点") + ")"))
      break;
    // Added only after AddLine accepted the row. A refused row leaves the loop first, which keeps
    // entry n - 1 belonging to row n.
    w->RowValues.push_back(code);
  }
  w->OnChoose = PokePrizeChoice;
  Show(*w, 16);
}

// Kind 17: the island (tag row + 10).
void IslandConfirm(bool OK, int32_t Tag) {
  // Rows 1 to 4 plus 10. Tag 12 sends the byte 2, so the order of Islands must match what the
  // receiver expects.
  if (!OK || Tag < 11 || Tag > 14) return;
  Send(Request::IslandChoice, std::string(1, char(Tag - 10)));
  if (Dorv_Form) Dorv_Form->RowTexts.clear();
}

void IslandChoice(int32_t Row) {
  if (Row < 1 || Row > 4) return;
  Ask(Row + 10, ChooseAsk(GB(Islands[Row - 1])), IslandConfirm);
}

void Kind17(const std::string& Data) {
  TDorv_Form* w = Begin(17, GB("请选择欲前往岛屿"));
  if (!w) return;
  w->OnChoose = IslandChoice;
  for (const char* island : Islands) w->AddLine(GB(island));
  // One text for the list, kept once: a list appended to the open window
  // adds no second one.
  if (w->RowTexts.empty()) w->RowTexts.push_back(Data);
  Show(*w, 17);
}

// Kind 22: row 1 the material store list, row 2 takes the stored materials.
void MaterialBoxChoice(int32_t Row) {
  // Kind 21 takes over the same window and reads the bag itself, hence the empty data. Row 2 needs
  // no further choice and is sent at once, without a question.
  if (Row == 1) OpenItemListPopup(0, 21, std::string());
  else if (Row == 2) Send(Request::MaterialBoxTake, std::string());
}

void Kind22(const std::string&) {
  TDorv_Form* w = Begin(22, GB("原料储藏箱"));
  if (!w) return;
  w->OnChoose = MaterialBoxChoice;
  w->AddLine(GB("1.存入"));
  w->AddLine(GB("2.领取"));
  Show(*w, 22);
}

// --- Guardian gods (kinds 32-36) -------------------------------------------------------

const Twb_StageCtrl::TShrineRecord* Shrine(int32_t N) {
  // Shrines are numbered from 1, the array from 0. Number 0 or anything above 2 gives nullptr, as
  // does a client without a stage, so callers test only the pointer.
  return StageCtrl && N >= 1 && N <= 2 ? &StageCtrl->FShrines[N - 1] : nullptr;
}

// Kind 32: the offering of the row to the current shrine.
void OfferingChoice(int32_t Row) {
  if (!Dorv_Form || !StageCtrl) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Row));
  if (code == 0) return;
  // Sent straight from the choice, with no question in between: the item code as a word, then the
  // current shrine as one byte.
  Send(Request::GuardianOffering, WordToLEBytes2(code) + char(StageCtrl->FCurShrine));
}

void Kind32(const std::string&) {
  TDorv_Form* w = Begin(32, GB("供奉何物？"));
  if (!w) return;
  // The offerings are fixed and are listed whether or not the player carries them; the bag is not
  // looked at here.
  for (uint16_t code : {uint16_t(44093), uint16_t(44091)}) {
    if (!w->AddLine(Pad(ItemName(code), 20))) break;
    w->RowValues.push_back(code);
  }
  w->OnChoose = OfferingChoice;
  Show(*w, 32);
}

// Kind 33: the flowers offered to the current shrine.
void FlowerOfferingChoice(int32_t Row) {
  if (Row == 1 && StageCtrl) Send(Request::GuardianFlower, WordToLEBytes2(37185) + char(StageCtrl->FCurShrine));
}

void Kind33(const std::string&) {
  const uint8_t current = StageCtrl ? StageCtrl->FCurShrine : 0;
  // Looked up before Begin, so that without a valid current shrine the list window is not touched
  // at all.
  const Twb_StageCtrl::TShrineRecord* shrine = Shrine(current);
  if (!shrine) return;
  TDorv_Form* w = Begin(33, GB("确定供花？"));
  if (!w) return;
  w->AddLine(Pad(GB("供花值:") + std::to_string(shrine->Flowers) + "/9", 20));
  w->OnChoose = FlowerOfferingChoice;
  Show(*w, 33);
}

// Kinds 34-36: the shrine of the row (tag the row) gets its god placed (34),
// called back (35) or sent away (36).
int32_t RowShrine(int32_t Row) { return Dorv_Form ? RowValue(Dorv_Form->RowValues, Row) : 0; }

// The shrine is 0 when the answer was Cancel or the row has no entry, and then nothing goes out.
// The braces build a string of two bytes, 1 for placing and the shrine's number.
void EntrustGuardianConfirm(bool OK, int32_t Row) {
  if (const int32_t shrine = OK ? RowShrine(Row) : 0)
    Send(Request::GuardianPlace, std::string{char(1), char(shrine)});
}
// The same request as for placing; the first byte, 2 instead of 1, makes it the recall.
void RecallGuardianConfirm(bool OK, int32_t Row) {
  if (const int32_t shrine = OK ? RowShrine(Row) : 0)
    Send(Request::GuardianPlace, std::string{char(2), char(shrine)});
}
// Sending away is a request of its own and carries just the shrine's number.
void DismissGuardianConfirm(bool OK, int32_t Row) {
  if (const int32_t shrine = OK ? RowShrine(Row) : 0) Send(Request::GuardianDismiss, std::string(1, char(shrine)));
}

// The record is read afresh at the moment of the choice, so it may differ from what GodList
// showed. Its Kind is tested again because it indexes the six god names.
void AskAboutGuardian(int32_t Row, void (*Answer)(bool, int32_t)) {
  const Twb_StageCtrl::TShrineRecord* s = Shrine(RowShrine(Row));
  if (!s || s->Kind < 1 || s->Kind > 6) return;
  Ask(Row, ChooseAsk(GB(GuardianGods[s->Kind - 1])), Answer);
}
void EntrustGuardianChoice(int32_t Row) { AskAboutGuardian(Row, EntrustGuardianConfirm); }
void RecallGuardianChoice(int32_t Row) { AskAboutGuardian(Row, RecallGuardianConfirm); }
void DismissGuardianChoice(int32_t Row) { AskAboutGuardian(Row, DismissGuardianConfirm); }

// Kinds 34-36: the shrines whose god is placed (34, 36: time 0; 35: above 0).
void GodList(uint8_t Kind) {
  // Both tables are indexed by Kind - 34, so this function may only be called with 34, 35 or 36,
  // and a further kind needs an entry in each.
  static const char* const titles[3] = {"确定要寄祀守护神？", "确定要请回守护神？", "确定要送走守护神？"};
  static void (*const choices[3])(int32_t) = {EntrustGuardianChoice, RecallGuardianChoice, DismissGuardianChoice};
  TDorv_Form* w = Begin(Kind, GB(titles[Kind - 34]));
  if (!w) return;
  for (int32_t n = 1; n <= 2; ++n) {
    const Twb_StageCtrl::TShrineRecord* s = Shrine(n);
    if (!s || s->Kind < 1 || s->Kind > 6) continue;
    // Skips a shrine whose state does not fit the kind. With RitualTime 5 the right side is true,
    // so kind 35 lists it and 34 and 36 pass over it; with 0 it is the other way round.
    if ((Kind == 35) != (s->RitualTime > 0)) continue;
    if (!w->AddLine(Pad(GB(GuardianGods[s->Kind - 1]), 20))) break;
    // Keeps the shrine's number, as it can differ from the row: when shrine 1 is skipped, shrine 2
    // stands in row 1.
    w->RowValues.push_back(n);
  }
  w->OnChoose = choices[Kind - 34];
  Show(*w, Kind);
}

// --- Weapon attributes (kinds 6, 7, 23, 24) -------------------------------------------

// The attribute-weapon records (24 bytes): key at 0, weapon class byte at
// 6, two pairs of attribute kind and points at 8. The inlay records (25
// bytes): key at 0, weapon item code at 6, two pairs of attribute position
// and level at 9.
constexpr size_t AttrClassAt = 6, AttrPairsAt = 8, InlayCodeAt = 6, InlayPairsAt = 9;
// How many entries of FAttrWeapons are searched for the worn weapon. Kind 7 reads the first two
// entries of FOwnAttrWeapons instead.
constexpr int32_t OwnInlayRecords = 20;

// The worn weapon's Durability field serves as the key that links it to its records. 0 stands for
// no weapon; WeaponInlayRecord and ArtSuitsWeapon test for it first, so that a record with key 0
// is not taken for a match.
uint16_t WeaponKey() {
  const TEquipSlot* w = WornWeapon();
  return w ? uint16_t(w->Durability) : 0;
}
// Low byte first, like U16, but with no length test: At + 1 must lie inside the record.
uint16_t RecordWord(const uint8_t* Record, size_t At) {
  return uint16_t(Record[At] | Record[At + 1] << 8);
}

// The first inlay record 1-20 of the worn weapon; nullptr for none.
const uint8_t* WeaponInlayRecord() {
  if (!StageCtrl || WeaponKey() == 0) return nullptr;
  for (int32_t i = 0; i < OwnInlayRecords; ++i)
    if (RecordWord(StageCtrl->FAttrWeapons[i], 0) == WeaponKey()) return StageCtrl->FAttrWeapons[i];
  return nullptr;
}

// The weapon class an inlay record's weapon code stands for; 0 none.
uint8_t InlayWeaponClass(uint16_t Code) {
  // Turns blocks of five item codes, both ends included, into the class numbers of the art table.
  // Code 14097 lies in 14095 to 14099 and gives 2; a code in no block gives 0.
  struct TClassRange {
    uint16_t First, Last;
    uint8_t Class;
  };
  static constexpr TClassRange kClasses[] = {{11180, 11184, 1}, {14095, 14099, 2},
                                             {12181, 12185, 3}, {15119, 15123, 4},
                                             {13105, 13109, 5}, {18120, 18124, 12}};
  for (const TClassRange& r : kClasses)
    if (Code >= r.First && Code <= r.Last) return r.Class;
  return 0;
}

// The weapon category of an art in the martial-art attribute table; -1
// when the art has no row.
int32_t ArtWeaponClass(uint16_t Art) {
  // Here -1 means "not known" and not a class. It is also the answer without a KFManager or when
  // the index lies beyond the table, so callers test for a negative value before comparing.
  if (!KFManager) return -1;
  const int32_t index = KFManager->IndexOfKF(Art);
  if (index < 0 || size_t(index) >= KFAttrTable.size()) return -1;
  return KFAttrTable[size_t(index)].Category1;
}

// Kind 7 (records 1-2 of the attribute weapons) and kind 23 (inlay records
// 1-20): the learned arts that suit the worn weapon's class. The first
// record of the weapon for which the art has a table row decides.
bool ArtSuitsWeapon(uint8_t Kind, uint16_t Art) {
  if (!StageCtrl || WeaponKey() == 0) return false;
  const int32_t records = Kind == 7 ? 2 : OwnInlayRecords;
  for (int32_t i = 0; i < records; ++i) {
    const uint8_t* r = Kind == 7 ? StageCtrl->FOwnAttrWeapons[i] : StageCtrl->FAttrWeapons[i];
    if (RecordWord(r, 0) != WeaponKey()) continue;
    int32_t cls = 0;
    // Brings the class byte of kind 7's records to the table's numbering: 1 becomes 12 and any
    // other value goes down by one, so 2 becomes 1 and 6 becomes 5. InlayWeaponClass already
    // returns that numbering.
    if (Kind == 7) cls = r[AttrClassAt] == 1 ? 12 : r[AttrClassAt] - 1;
    else cls = InlayWeaponClass(RecordWord(r, InlayCodeAt));
    const int32_t artClass = ArtWeaponClass(Art);
    if (artClass < 0) continue;
    // Returns on the first matching record, also with false; later records of the same weapon are
    // not asked. Art 2708 counts as fitting class 12 whatever category the table gives it, as long
    // as it has a row there.
    return artClass == cls || (Art == 2708 && cls == 12);
  }
  return false;
}

// The attribute-weapon record's points: the pairs of kinds 1-4 go to their
// rows, of kinds 11-17 to rows 5-11.
void WeaponAttributeRows(TDorv_Form& W) {
  std::string points[11];
  // The result counts records from 1, with 0 for none, hence the record - 1 below. Without a
  // record the eleven rows still appear, just without points.
  const int32_t record = FindAttributeWeaponRecord(WeaponKey(), 4);
  if (record != 0) {
    const uint8_t* r = StageCtrl->FOwnAttrWeapons[record - 1];
    for (size_t pair = 0; pair < 2; ++pair) {
      const uint8_t kind = r[AttrPairsAt + 2 * pair], value = r[AttrPairsAt + 2 * pair + 1];
      int32_t row = 0;
      // Kind 3 goes to row 3, kind 12 to row 6, kind 17 to row 11. Kinds 5 to 10 have no row and
      // are left out. SetWeaponAttribute holds the reverse of this step, so the two must change
      // together.
      if (kind >= 1 && kind <= 4) row = kind;
      else if (kind >= 11 && kind <= 17) row = kind - 6;
      if (row != 0) points[row - 1] = "  +" + std::to_string(value);
    }
  }
  // The extra space before 1 to 9 lines these rows up with the two-digit numbers 10 and 11.
  for (int32_t n = 1; n <= 11; ++n)
    W.AddLine((n <= 9 ? " " : "") + Numbered(n) + GB(WeaponAttributes[n - 1]) + points[n - 1]);
}

// The burst attribute of a weapon 15901-15906 is fixed once its tenth point
// is put: records 1-2 of the weapon hold the burst kind (11) at 9 points.
bool BurstAtNinePoints() {
  const TEquipSlot* w = WornWeapon();
  // For a weapon outside these six codes the answer is false, and the player is not asked the
  // second question.
  if (!w || !StageCtrl || w->ItemId < 15901 || w->ItemId > 15906) return false;
  for (int32_t i = 0; i < 2; ++i) {
    const uint8_t* r = StageCtrl->FOwnAttrWeapons[i];
    if (RecordWord(r, 0) != WeaponKey()) continue;
    for (size_t pair = 0; pair < 2; ++pair)
      if (r[AttrPairsAt + 2 * pair] == 11 && r[AttrPairsAt + 2 * pair + 1] == 9) return true;
  }
  return false;
}

// The attribute of row Row (1-4 for rows 1-4, 11-17 for rows 5-11) on
// the weapon the list was opened for: the burst (11) first chooses its art.
void SetWeaponAttribute(int32_t Row) {
  if (!Dorv_Form || Row < 1 || Row > 11) return;
  const int32_t tag = Dorv_Form->ListTag;
  // The reverse of the mapping in WeaponAttributeRows: rows 1 to 4 stay, row 5 becomes 11 and row
  // 11 becomes 17.
  const uint8_t code = uint8_t(Row <= 4 ? Row : Row + 6);
  // Nothing is sent for the burst yet. Kind 7 takes the weapon along as its data, and
  // ExplodeArtAnswer sends the attribute together with the chosen art. A tag of -1 travels as
  // "-1", which is no number there and becomes -1 again.
  if (code == 11) return OpenItemListPopup(0, 7, std::to_string(tag));
  Send(Request::WeaponAttributeChoice, std::string(1, char(code)) + WordToLEBytes2(uint16_t(tag)));
}

// The burst row's warning is tagged 5, the burst row.
constexpr int32_t BurstRow = 5;

void ExplodeWarningAnswer(bool OK, int32_t Tag) {
  if (OK && Tag == BurstRow) SetWeaponAttribute(BurstRow);
}

void WeaponAttributeAnswer(bool OK, int32_t Tag) {
  if (!OK) return;
  // Only the burst row at nine points gets a second question; its OK leads back to
  // SetWeaponAttribute through ExplodeWarningAnswer. For any other row the first OK is enough.
  if (Tag == BurstRow && BurstAtNinePoints())
    return Ask(BurstRow, GB("投第10点后将无法更换「爆」属性武功！"), ExplodeWarningAnswer);
  SetWeaponAttribute(Tag);
}

void ChooseWeaponAttribute(int32_t Row) {
  if (Row >= 1 && Row <= 11) Ask(Row, ChooseAsk(GB(WeaponAttributeNames[Row - 1])), WeaponAttributeAnswer);
}

// Data is the number of the weapon, which stays in the tag until an attribute is sent. The points
// shown beside the rows come from the worn weapon's record and not from Data.
void Kind6(const std::string& Data) {
  TDorv_Form* w = Begin(6, GB("请设定武器属性"));
  if (!w) return;
  TagFromData(*w, Data);
  w->OnChoose = ChooseWeaponAttribute;
  WeaponAttributeRows(*w);
  Show(*w, 6);
  w->ExtraMode = 1;
}

// The art questions are tagged row - 1: the art's place in RowValues.
uint16_t ArtOfTag(int32_t Tag) {
  // Tag 0 is the first row. The result is 0 when the window is gone or the row has no entry, so a
  // nonzero art also tells the callers that Dorv_Form may be used.
  return Dorv_Form ? uint16_t(RowValue(Dorv_Form->RowValues, Tag + 1)) : 0;
}

void ExplodeArtAnswer(bool OK, int32_t Tag) {
  const uint16_t art = ArtOfTag(Tag);
  if (!OK || art == 0) return;
  const uint16_t weapon = uint16_t(Dorv_Form->ListTag);
  // Two messages in this order: the burst attribute (11) for the weapon, which SetWeaponAttribute
  // held back, and then the art for the same weapon. Cancelling the art therefore leaves the
  // attribute unsent as well.
  Send(Request::WeaponAttributeChoice, std::string(1, char(11)) + WordToLEBytes2(weapon));
  Send(Request::BurstArtChoice, WordToLEBytes2(art) + WordToLEBytes2(weapon));
}

void ExplodeArt2Answer(bool OK, int32_t Tag) {
  const uint16_t art = ArtOfTag(Tag);
  // For an inlaid weapon a single request carries art and weapon; no attribute choice goes before
  // it as in kind 7.
  if (OK && art != 0)
    Send(Request::InlayBurstArtChoice, WordToLEBytes2(art) + WordToLEBytes2(uint16_t(Dorv_Form->ListTag)));
}

// The row's text without its number ("n.").
void AskArt(int32_t Row, void (*Answer)(bool, int32_t)) {
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->Rows.size()) return;
  const std::string& line = Dorv_Form->Rows[size_t(Row - 1)];
  Ask(Row - 1, ChooseAsk(line.size() > 2 ? line.substr(2) : std::string()), Answer);
}

void ChooseExplodeArt(int32_t Row) { AskArt(Row, ExplodeArtAnswer); }
void ChooseExplodeArt2(int32_t Row) { AskArt(Row, ExplodeArt2Answer); }

// Kinds 7 and 23: the burst attribute's art among the learned arts.
void BurstArtList(uint8_t Kind, const std::string& Data) {
  TDorv_Form* w = Begin(Kind, GB("请设定『爆』搭配的武功"));
  if (!w || !OwnRole) return;
  if (Kind == 7) w->Header = GB("  投第10点后将无法更换属性武功！");
  TagFromData(*w, Data);
  int32_t n = 0;
  for (const TWugonSlot& art : OwnRole->FArts) {
    // Arts outside 1 to 9999 are sorted out before the records are searched. The row number is
    // raised only for arts that pass, so the list is numbered without gaps.
    if (art.Id < 1 || art.Id > 9999 || !ArtSuitsWeapon(Kind, art.Id)) continue;
    if (!w->AddLine(Numbered(++n) + (KFManager ? KFManager->GetKFName(art.Id) : std::string())))
      break;
    w->RowValues.push_back(art.Id);
  }
  // The two lists look alike but answer differently: kind 7 sends attribute and art, kind 23 the
  // inlay request alone.
  w->OnChoose = Kind == 7 ? ChooseExplodeArt : ChooseExplodeArt2;
  Show(*w, Kind);
}

// Positions count from 1. An unknown one gives an empty name instead of reading past the seventeen
// texts.
std::string InlayAttributeName(uint8_t Position) {
  return Position >= 1 && Position <= 17 ? GB(InlayAttributeNames[Position - 1]) : std::string();
}

// The question is tagged row - 1: the attribute's place in RowValues.
void ForgetAttributeAnswer(bool OK, int32_t Tag) {
  if (!OK || !Dorv_Form) return;
  const uint16_t position = uint16_t(RowValue(Dorv_Form->RowValues, Tag + 1));
  // The weapon's key is read when the answer comes, so the request names the weapon worn at that
  // moment.
  if (position != 0) Send(Request::InlayAttributeForget, WordToLEBytes2(WeaponKey()) + WordToLEBytes2(position));
}

void ChooseForgetAttribute(int32_t Row) {
  // Checked against RowTexts, which holds the bare attribute name; the visible row also carries
  // the level, which does not belong in the question.
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowTexts.size()) return;
  Ask(Row - 1, ChooseAsk(Dorv_Form->RowTexts[size_t(Row - 1)]), ForgetAttributeAnswer);
}

void Kind24(const std::string&) {
  TDorv_Form* w = Begin(24, GB("请选择要遗忘的属性"));
  if (!w) return;
  // Without a record for the worn weapon the window still opens, with no rows to choose.
  if (const uint8_t* r = WeaponInlayRecord()) {
    for (size_t pair = 0; pair < 2; ++pair) {
      const uint8_t position = r[InlayPairsAt + 2 * pair], level = r[InlayPairsAt + 2 * pair + 1];
      // Position 0 is an unused pair. Skipping it can put the second pair in row 1, which is why
      // the position itself is kept in RowValues.
      if (position == 0) continue;
      if (!w->AddLine(GB("属性:") + InlayAttributeName(position) + "  " + GB(" 等级:") +
                      std::to_string(level)))
        break;
      w->RowTexts.push_back(InlayAttributeName(position));
      w->RowValues.push_back(position);
    }
  }
  w->OnChoose = ChooseForgetAttribute;
  Show(*w, 24);
}

// --- The pet merchant's scroll (kind 11) ------------------------------------------------

bool PetAway() {
  // False also when the player has no figure or no pet, so the caller has to test for a missing
  // pet separately, as the cases below do with withPet.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own && own->FPet && own->FPet->IsAway();
}

// The merchant action of row Row; the scroll (bag-3 slot Slot) spends one
// use on every action taken.
void PetMerchantAction(int32_t Row, int32_t Slot) {
  // In each case the refusals stand before UseBag3Slot, so a refused action costs no use of the
  // scroll. A new condition belongs above that call too.
  if (!OwnRole) return;
  const bool withPet = OwnRole->FCurPet != 0;
  switch (Row) {
    case 1:
      if (OwnRole->IsPetListFull()) return Notice("你目前拥有的Q宝已达最大数量,无法再雇用!");
      if (withPet) return Notice("身上已有一只Q宝,无法再购买,请先寄养");
      UseBag3Slot(Slot);
      // The window for this action is registered elsewhere under kind 11 and the row; here it is
      // only opened by that pair of numbers.
      ListKinds().Open(11, Row);
      return;
    case 2:
      if (!withPet) return Notice("目前无Q宝跟随,无法使用此指令");
      if (PetAway()) return Notice("目前Q宝外出,无法治疗");
      // Tests only whether the player has enough money; nothing is deducted here.
      if (OwnRole->FMoney < 500) return Notice("银两不足,无法使用此功能");
      UseBag3Slot(Slot);
      if (MsgSender) MsgSender->SendHealQPet();
      return;
    case 3:
      // Asked before the test for a pet, so pet money or items left over bring their own notice
      // first.
      if (OwnRole->GetPetMoney() != 0 || OwnRole->PetCarriesItems())
        return Notice("目前Q宝还有金钱或物品,无法寄养");
      if (!withPet) return Notice("目前无Q宝跟随,无法使用此指令");
      if (PetAway()) return Notice("目前Q宝外出,无法寄放Q宝");
      if (OwnRole->FMoney < 1000) return Notice("银两不足,无法使用此功能");
      UseBag3Slot(Slot);
      if (MsgSender) MsgSender->SendFosterQPet();
      return;
    case 4:
      if (!OwnRole->HasPetWithMe()) return Notice("目前无Q宝可供领取");
      if (withPet) return Notice("身上已有一只Q宝,无法再领取,请先寄养");
      UseBag3Slot(Slot);
      if (MsgSender) MsgSender->SendCollectQPet();
      return;
    case 5:
      // The one action without a condition: the use is spent as soon as the question is answered
      // with OK.
      UseBag3Slot(Slot);
      ListKinds().Open(11, Row);
      if (MsgSender) MsgSender->RequestShopList(145);
      return;
    case 6:
      if (!withPet) return Notice("目前无Q宝跟随,无法使用此指令");
      if (PetAway()) return Notice("目前Q宝外出,无法休息");
      if (OwnRole->FMoney < 100) return Notice("银两不足,无法使用此功能");
      UseBag3Slot(Slot);
      if (MsgSender) MsgSender->SendRestQPet();
      return;
    default: return;
  }
}

// The question is tagged row + 30; the scroll's slot is the list's tag.
void QPetServiceAnswer(bool OK, int32_t Tag) {
  if (OK && Dorv_Form) PetMerchantAction(Tag - PrizeTagBase, Dorv_Form->ListTag);
}

void ChooseQPetService(int32_t Row) {
  if (Row >= 1 && Row <= 6) Ask(Row + PrizeTagBase, Choose(GB(PetMerchantMenu[Row - 1])), QPetServiceAnswer);
}

// Data: the remaining uses, "@", the scroll's bag-3 slot (both decimal).
void Kind11(const std::string& Data) {
  // "12@7" splits into 12 remaining uses and bag slot 7. Without an "@" the whole text counts as
  // the uses and the tag becomes -1.
  const size_t at = Data.find('@');
  const std::string uses = Data.substr(0, at);
  TDorv_Form* w = Begin(11, ItemName(PetMerchantScroll));
  if (!w) return;
  SubTitle(*w, GB("剩余使用次数:") + uses, 146, 50);
  TagFromData(*w, at == std::string::npos ? std::string() : Data.substr(at + 1));
  for (const char* row : PetMerchantMenu) w->AddLine(GB(row));
  w->OnChoose = ChooseQPetService;
  Show(*w, 11);
}

// --- Rename (kind 12) and storage boxes (kind 25) ---------------------------------------

void RenameChoice(int32_t Row) {
  if (!TextInputForm || !CommandForm) return;
  if (Row == 1) {
    // The lambda reads the global CommandForm again and tests it, because the form may be gone by
    // the time the player has finished typing.
    TextInputForm->ShowTextInput(
        GB("请输入新的外号"),
        [](bool OK, const std::string& Text) { if (CommandForm) CommandForm->NicknameEntered(OK, Text); },
        TDialogOwner(*CommandForm));
  } else if (Row == 2 && !(Commute && Commute->FUseMatchSocket)) {
    // Not reached while the match socket is in use: row 2 then does nothing and shows no notice.
    TextInputForm->ShowTextInput(
        GB("确定选择「更改名称」(确认后,将扣除游戏点数100点)"),
        [](bool OK, const std::string& Text) { if (CommandForm) CommandForm->NewNameEntered(OK, Text); },
        TDialogOwner(*CommandForm));
  }
}

void Kind12(const std::string&) {
  TDorv_Form* w = Begin(12, GB("更改外号及名称"));
  if (!w) return;
  w->AddLine(GB("1.更改外号"));
  w->AddLine(GB("2.更改名称(需扣除游戏点数100点)"));
  w->OnChoose = RenameChoice;
  Show(*w, 12);
}

// Data: the box's item code (37122 small, 37123 large, 37124 extra large).
// Kind 25: row 1 asks for the box's list, row 2 stores through the porter
// window, row 3 leaves.
void StorageBoxMenuChoice(int32_t Row) {
  if (!Dorv_Form) return;
  if (Row == 1) {
    // The byte is the box's size as Kind25 worked it out, 0 to 2 for the three known item codes,
    // and not the item code itself.
    Send(Request::StorageBoxTake, std::string(1, char(Dorv_Form->ListTag)));
  } else if (Row == 2) {
    // Set before the window is opened, so the box's number is already in place when the registered
    // opener runs.
    Dorv_Form->FNpcByte = uint8_t(Dorv_Form->ListTag);
    ListKinds().Open(25, Row);
  }
}

void Kind25(const std::string& Data) {
  // 37123 gives 1, the second title. Text that is no number gives -1 - 37122, which falls outside
  // 0 to 2, so the title stays empty and the tag -1.
  const int64_t box = DataNumber(Data) - 37122;
  TDorv_Form* w =
      Begin(25, box >= 0 && box <= 2 ? GB(StorageBoxTitles[box]) : std::string());
  if (!w) return;
  w->ListTag = -1;
  if (DataNumber(Data) >= 0) w->ListTag = int32_t(box);
  for (const char* row : {"1.领取", "2.存入", "3.离开"}) w->AddLine(GB(row));
  w->OnChoose = StorageBoxMenuChoice;
  Show(*w, 25);
}

// --- Memory points (kinds 8 and 9) ----------------------------------------------------

#define NO_TRAVEL(first, last) {first, last},
// Both ends are included; a single map is written with First equal to Last.
struct TRange {
  uint16_t First, Last;
};
// Searched from front to back for any hit, so neither order nor overlapping ranges change the
// result.
const TRange NoTravelMaps[] = {
#include "items/no_travel_maps.def"
};
#undef NO_TRAVEL

bool IsNoTravelMap(int32_t Map) {
  for (const TRange& r : NoTravelMaps)
    if (Map >= r.First && Map <= r.Last) return true;
  return false;
}

// Kind 8: row 1 walks faster; rows 2 and 3 (with the light-foot art
// readied) open the memory points to remember or to travel to.
void LightFootChoice(int32_t Row) {
  if (Row == 1) {
    if (MsgSender) MsgSender->SendUseInnerForce(5, 0);
    return;
  }
  if ((Row != 2 && Row != 3) || !OwnRole || !Dorv_Form) return;
  // The menu is shown whether or not the art is readied, so this is tested on choosing; without
  // the art rows 2 and 3 do nothing.
  if (OwnRole->FReadiedArts[LightFootSlot] != WalkingSpeedArt) return;
  if (SceneCtrl && SceneCtrl->IsActionBlocked(5)) return;
  // Concerns travelling only. Whether a map may be remembered is decided later, in
  // MemorizePlaceChoice.
  if (Row == 3 && IsNoTravelMap(SceneMap())) return Notice("此场景无法使用此物品");
  // Copied out of the window first, since kind 9 fills the same window anew. The text was put
  // there by Kind8 and holds the memory points as received.
  const std::string kept = Dorv_Form->RowTexts.empty() ? std::string() : Dorv_Form->RowTexts[0];
  // The row goes in front as one byte and becomes kind 9's mode: 2 to remember, 3 to travel.
  OpenItemListPopup(0, 9, std::string(1, char(Row)) + kept);
}

void Kind8(const std::string& Data) {
  TDorv_Form* w = Begin(8, KFManager ? KFManager->GetKFName(WalkingSpeedArt) : std::string());
  if (!w) return;
  w->OnChoose = LightFootChoice;
  for (const char* row : {"加速行走", "记忆此地", "选择欲前往的记忆点"}) w->AddLine(GB(row));
  // The memory points the list passes on, kept once as for kind 17.
  if (w->RowTexts.empty()) w->RowTexts.push_back(Data);
  Show(*w, 8);
}

std::string PlaceName(uint16_t Map) {
  // The thirteen wild maps have names of their own and are looked up before the scene is asked. A
  // name that stays empty makes Kind9 show the point as unrecorded.
  for (int32_t i = 0; i < 13; ++i)
    if (WildMaps[i] == Map) return GB(WildPlaceNames[i]);
  std::string name;
  Twb_SceneCtrl::GetPlaceName(Map, name);
  return name;
}

// Kind 9: the memory point 1-10 to remember here (asked, tag the point)
// or to travel to.
void MemorizePlaceConfirm(bool OK, int32_t Point) {
  if (OK && Point >= 1 && Point <= 10) Send(Request::MemoryPointRemember, std::string(1, char(Point)));
}

void MemorizePlaceChoice(int32_t Row) {
  if (Row < 1 || Row > 10) return;
  // Refused before the question is asked, so an OK can only follow on a map that could be
  // remembered when the row was chosen.
  if (!OwnRole || !OwnRole->CanRememberMap(SceneMap())) return Notice("无法记忆这个地点");
  Ask(Row, GB("您想记忆这个地点吗？"), MemorizePlaceConfirm);
}

void GoToMemoryChoice(int32_t Row) {
  if (Row < 1 || Row > 10) return;
  // Keeps the chosen point with the role before the request leaves. Unlike remembering, travelling
  // asks no question.
  if (OwnRole) OwnRole->FMemorySlot = uint8_t(Row);
  Send(Request::MemoryPointTravel, std::string(1, char(Row)));
}

void Kind9(const std::string& Data) {
  // The first byte tells what a choice will do. With empty Data it reads as 0, and the list then
  // gets neither a title nor a handler of its own.
  const uint8_t mode = U8(Data, 0);
  TDorv_Form* w = Begin(9, mode == 2 ? GB("记忆此地") : mode == 3 ? GB("前往此记忆点") : "");
  if (!w) return;
  if (mode == 2) w->OnChoose = MemorizePlaceChoice;
  else if (mode == 3) w->OnChoose = GoToMemoryChoice;
  // After the mode byte come six bytes for each point: map, X and Y as words. Ten points take 61
  // bytes.
  for (size_t at = 1, n = 1; at + 6 <= Data.size(); at += 6, ++n) {
    const uint16_t map = U16(Data, at), x = U16(Data, at + 2), y = U16(Data, at + 4);
    const std::string place = PlaceName(map);
    if (place.empty()) {
      // An unused point keeps its row and a 0 in RowValues, because the handlers send the row as
      // the point's number; leaving it out would renumber the points behind it.
      if (!w->AddLine(Numbered(int32_t(n)) + GB("无纪录"))) break;
      w->RowValues.push_back(0);
    } else {
      if (!w->AddLine(Numbered(int32_t(n)) + Pad(place, 14) + Pad("X:" + std::to_string(x), 8) +
                      Pad("Y:" + std::to_string(y), 8)))
        break;
      w->RowValues.push_back(map);
    }
  }
  Show(*w, 9);
}

// --- Record lists ---------------------------------------------------------------------

// The bag of an item kind for the exchange tabs: 1 kinds 0-9, 2 10-17, 3
// 18-33, 35-39, 44, 46, 47, 4 34 and 45; 0 none.
// Kinds 10 and 13: the item information of the hovered row.
void RowItemInfo(int32_t Row) {
  if (Dorv_Form) Dorv_Form->ItemInfoHover(Row);
}

// The tests build on each other: "up to 33" means 18 to 33 only because the lower kinds have
// already returned. Kinds 40 to 43 and those above 47 give 0 and so appear under none of the tabs
// 1 to 4.
int32_t TabOfKind(uint8_t Kind) {
  if (Kind <= 9) return 1;
  if (Kind <= 17) return 2;
  if (Kind == 34 || Kind == 45) return 4;
  if (Kind <= 33 || (Kind >= 35 && Kind <= 39) || Kind == 44 || Kind == 46 || Kind == 47) return 3;
  return 0;
}

// The tab strip's refill: the exchange records of the selected tab's
// category, numbered from 1.
void TabListRefill() {
  // Runs once when kind 13 opens and again for each tab chosen. It works from the kept
  // TabListData, so changing the tab needs no new request.
  TDorv_Form* w = Dorv_Form.get();
  if (!w) return;
  w->ClearRows();
  if (w->ScrollBar) w->ScrollBar->ScrollToTop();
  const std::string& data = w->TabListData;
  // Seven bytes for each record: code (word), pieces (byte), points (word), amount left (word).
  for (size_t at = 0, n = 1; at + 7 <= data.size(); at += 7) {
    const uint16_t code = U16(data, at), points = U16(data, at + 3), left = U16(data, at + 5);
    const uint8_t pieces = U8(data, at + 2);
    if (TabOfKind(ItemTable[ItemCodeMap[code]].Kind) != w->SelectedTab) continue;
    // n goes up only for records of the selected tab, so the numbering starts at 1 on each tab and
    // says nothing about the place in the data. The code in RowValues identifies the item.
    if (!w->AddLine(Pad(Numbered(int32_t(n++)) + ItemName(code), 20) +
                    PadLeft(std::to_string(points) + GB("点"), 8) + "/" + std::to_string(pieces) + GB("个") +
                    PadLeft(std::to_string(left), pieces >= 2 ? 12 : 13)))
      break;
    w->RowTexts.push_back(ItemName(code));
    w->RowValues.push_back(code);
    w->RowValues2.push_back(0);
    w->RowValues3.push_back(ItemTable[ItemCodeMap[code]].FullCharges);
  }
  if (!w->ScrollBar) return;
  w->ScrollBar->ScrollToTop();
  // Tabs hold different numbers of rows, so the scroll range has to follow the refill.
  if (w->Mode == 2) w->ScrollBar->SetItemCount(int32_t(w->Rows.size()));
}

// Kind 13: the exchange of the row (tag row - 1), refused when the bags
// cannot take it.
void VirtualExchangeConfirm(bool OK, int32_t Index) {
  if (!OK || !Dorv_Form) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Index + 1));
  if (code == 0) return;
  Send(Request::VirtualItemExchange, WordToLEBytes2(code));
  // With the codes gone, a repeated answer finds 0 and does not order the item twice.
  ClearRowLists();
}

void VirtualExchangeChoice(int32_t Row) {
  if (!Dorv_Form || !OwnRole) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Row));
  if (code == 0) return;
  // Weighs the item on top of the present load; reaching the maximum exactly is still allowed.
  if (int32_t(ItemTable[ItemCodeMap[code]].Weight) + OwnRole->FLoad > OwnRole->GetMaxLoad())
    return Notice("空间或负重不足");
  if (OwnRole->CountUsedSlots(0) >= 300) return Notice("空间不足");
  Ask(Row - 1, GB("确定购买「") + ItemName(code) + GB("」？"), VirtualExchangeConfirm);
}

void Kind13(const std::string& Data) {
  TDorv_Form* w = Begin(13, GB("虚拟物品兑换"));
  if (!w) return;
  SubTitle(*w, GB("物品名称             所需点数       剩余数量"), 54);
  // The data and the selected tab have to be set before TabListRefill, which reads both.
  w->TabListData = Data;
  w->SelectedTab = 1;
  w->FOnTabChosen = TabListRefill;
  w->OnHover = RowItemInfo;
  w->OnChoose = VirtualExchangeChoice;
  TabListRefill();
  Show(*w, 13);
  w->ExtraMode = 2;
}

// Kind 14: the member of the row (tag the row) expelled; the list stays
// open, loses his row and takes the modal state back either way.
void OrgExpelConfirm(bool OK, int32_t Row) {
  if (!Dorv_Form) return;
  if (OK && Row >= 1 && size_t(Row) <= Dorv_Form->RowTexts.size()) {
    const std::string name = Dorv_Form->RowTexts[size_t(Row - 1)];
    // A member the player directory knows goes by his id; another by his
    // name, which the organisation's notices of the answer name.
    const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(name)) : nullptr;
    if (player) {
      if (MsgSender) MsgSender->SendExpelOrgMember(player->FId, std::string());
    } else {
      // The name is noted before the request is sent, so it is there when the reply arrives.
      if (SceneCtrl) SceneCtrl->FRankChangeName = name;
      if (MsgSender) MsgSender->SendExpelOrgMember(0, name);
    }
    // The row goes at once, without waiting for the reply. RemoveRow counts from 0, hence the
    // minus 1.
    Dorv_Form->RemoveRow(Row - 1);
  }
  // Outside the test for OK on purpose of the flow: after Cancel the list is still open as well
  // and needs the modal state again, provided that it is still visible.
  if (MenuHandler && Dorv_Form->FVisible) MenuHandler->SetModal(true, Dorv_Form.get());
}

void OrgExpelChoice(int32_t Row) {
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowTexts.size()) return;
  const std::string& name = Dorv_Form->RowTexts[size_t(Row - 1)];
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // A player cannot expel himself; his own row is ignored without a notice.
  if (own && name == own->GetName()) return;
  Ask(Row, GB("确定要开除「") + name + GB("」"), OrgExpelConfirm);
}

void Kind14(const std::string& Data) {
  TDorv_Form* w = Begin(14, GB("请选取所要「开除」的帮众"));
  if (!w) return;
  // Records of varying length: rank, length of the name, name. The bytes 2, 4 and "abcd" take six
  // bytes, which is why the loop moves on by 2 + length and has no step of its own.
  for (size_t at = 0; at + 2 <= Data.size();) {
    const uint8_t rank = U8(Data, at), length = U8(Data, at + 1);
    // A name that runs past the end ends the list.
    if (at + 2 + length > Data.size()) break;
    const std::string name = Data.substr(at + 2, length);
    at += 2 + length;
    if (!w->AddLine(GB("第") + std::to_string(rank) + GB("位阶") + "  " + name)) break;
    w->RowTexts.push_back(name);
  }
  w->OnChoose = OrgExpelChoice;
  Show(*w, 14);
}

// Kind 18: the server of the row (tag its entry + 16), never the one
// connected; OK keeps its address for the password confirmation.
void ServerMoveConfirm(bool OK, int32_t Tag) {
  if (!OK || !Dorv_Form) return;
  // The tag is the entry in ServerList plus 16, not the row, so the answer does not depend on the
  // rows at all.
  const int32_t entry = Tag - 16;
  if (entry < 0 || entry >= TDorv_Form::ServerListSize) return;
  Dorv_Form->MoveServerAddress = Dorv_Form->ServerList[entry].Address;
  PasswordConfirmForm().SetMode(8);
  Dorv_Form->RowTexts.clear();
}

void ServerMoveChoice(int32_t Row) {
  // Tests the size itself instead of using RowValue, because entry 0 is a real server here and
  // could not be told from "no such row".
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowValues.size()) return;
  const int32_t entry = Dorv_Form->RowValues[size_t(Row - 1)];
  if (entry < 0 || entry >= TDorv_Form::ServerListSize) return;
  const TZov_ServerList& server = Dorv_Form->ServerList[entry];
  const std::string current = StageCtrl ? StageCtrl->FHost : std::string();
  // Servers are compared by address and not by name. The current one is listed and marked, and
  // refused only here.
  if (server.Address == current) return Notice("不可「移民」至原伺服器,请重新设定");
  Ask(entry + 16, ChooseAsk(server.Name), ServerMoveConfirm);
}

void Kind18(const std::string&) {
  // Without the server list file no list is shown.
  const std::string ini = ProgramFolder + "server.ini";
  if (!Files::FileExists(ini)) return;
  TDorv_Form* w = Begin(18, GB("转伺服器"));
  if (!w) return;
  SubTitle(*w, GB("请选择即将「移民」到哪台伺服器"), 16);
  // Fills ServerList, so it must come before the loop that reads the entries.
  w->LoadServerList(Files::ReadAll(ini));
  const std::string current = StageCtrl ? StageCtrl->FHost : std::string();
  for (int32_t i = 0; i < TDorv_Form::ServerListSize; ++i) {
    const TZov_ServerList& entry = w->ServerList[i];
    // Unused entries are skipped, so row and entry can differ; RowValues keeps the entry's index
    // for the choice.
    if (entry.Name.empty()) continue;
    if (!w->AddLine(entry.Name + (entry.Address == current ? GB(" (※目前)") : std::string())))
      break;
    w->RowValues.push_back(i);
  }
  w->OnChoose = ServerMoveChoice;
  Show(*w, 18);
}

void UseRecords(uint8_t Kind, const std::string& Data) {
  TDorv_Form* w = Begin(Kind, GB(Kind == 19 ? "特殊物品使用纪录" : "特殊物品领取纪录"));
  if (!w) return;
  SubTitle(*w, GB(Kind == 19 ? "物品名               已用/可用" : "物品名              已领取/可领取"), 50);
  // Four bytes for each record: item code, count and limit. A limit of 0 is printed as "N", so 3
  // uses without a limit read 3/N. The list is for reading only and sets no handler for a choice.
  for (size_t at = 0; at + 4 <= Data.size(); at += 4) {
    const uint8_t used = U8(Data, at + 2), limit = U8(Data, at + 3);
    w->AddLine("  " + Pad(ItemName(U16(Data, at)), 26) + std::to_string(used) + "/" +
               (limit == 0 ? std::string("N") : std::to_string(limit)));
  }
  Show(*w, Kind);
}

void Kind20(const std::string& Data) {
  TDorv_Form* w = Begin(20, GB("队伍成员"));
  if (!w) return;
  // The names come in fixed fields of 16 bytes; a shorter remainder at the end is dropped.
  for (size_t at = 0; at + 16 <= Data.size(); at += 16) w->AddLine(Data.substr(at, 16));
  Show(*w, 20);
}

// Per distinct code of a bag, walked in slot order: the code and its free
// pieces (at most 600 codes).
std::vector<std::pair<uint16_t, int32_t>> DistinctFree(int32_t Bag,
                                                      const std::function<bool(uint16_t)>& Keep) {
  std::vector<std::pair<uint16_t, int32_t>> out;
  if (!OwnRole) return out;
  const TBagSlot* bag = OwnRole->GetBag(Bag);
  if (!bag) return out;
  for (int32_t i = 0; i < Twb_Role::BagPlaces && out.size() < 600; ++i) {
    const uint16_t code = uint16_t(bag[i].ItemId);
    // Empty slots are sorted out before Keep is asked, so a filter is not called with code 0.
    if (code == 0 || !Keep(code)) continue;
    // One entry for each code is enough because CountFreeItem is asked by code and not by slot; a
    // second stack would only repeat the same number.
    if (std::any_of(out.begin(), out.end(), [code](const auto& e) { return e.first == code; }))
      continue;
    out.emplace_back(code, OwnRole->CountFreeItem(code));
  }
  return out;
}

// Kind 21: the material of the row to store, how many asked (three
// digits). The answer: Cancel nothing; 0 or less, above the count or the row
// gone "请输入正确数字"; else 31 6A 00, the code and the number.
int32_t MaterialRow = 0;

void MaterialStoreAmount(bool OK, int32_t Value) {
  // Stands before the return for Cancel, because the input window is shared: otherwise the limit
  // of three characters set in MaterialStoreChoice would stay for its next user.
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(16);
  if (!OK || !Dorv_Form) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, MaterialRow));
  const int32_t count = RowValue(Dorv_Form->RowValues2, MaterialRow);
  // The upper limit is the count shown when the list was built; the bag is not counted again here.
  if (code == 0 || Value < 1 || Value > count) return Notice("请输入正确数字");
  // The leading zero byte needs this constructor: a string made from the literal "\0" would be
  // empty and the fields would move up by one byte.
  Send(Request::MaterialBoxStore, std::string(1, '\0') + WordToLEBytes2(code) + WordToLEBytes2(uint16_t(Value)));
  ClearRowLists();
}

void MaterialStoreChoice(int32_t Row) {
  if (!Dorv_Form || !TextInputForm) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Row));
  const int32_t count = RowValue(Dorv_Form->RowValues2, Row);
  if (code == 0) return;
  // The input's answer brings only the typed number, so the row has to be remembered outside the
  // call.
  MaterialRow = Row;
  TextInputForm->ShowNumberInput(ChooseAsk(ItemName(code)) + GB("  请输入数量 1..") + std::to_string(count), 0,
                                 MaterialStoreAmount);
  TextInputForm->FEditor->SetMaxLength(3);
}

void Kind21(const std::string&) {
  TDorv_Form* w = Begin(21, GB("请选择要存放的物品"));
  if (!w) return;
  // Two ranges of codes, both ends included, count as materials; the filter decides alone what bag
  // 3 offers here.
  for (const auto& [code, count] : DistinctFree(3, [](uint16_t c) {
         return (c >= 41051 && c <= 41232) || (c >= 63601 && c <= 64000);
       })) {
    if (!w->AddLine(Pad(ItemName(code), 18) + "   X" + std::to_string(count))) break;
    w->RowValues.push_back(code);
    w->RowValues2.push_back(count);
  }
  w->OnChoose = MaterialStoreChoice;
  Show(*w, 21);
}

// --- Crystals (kinds 10, 27-29) ------------------------------------------------------

bool IsCrystalisable(uint16_t Code) {
  // Six leading numbers by three hundreds make eighteen blocks of ten codes. For c = 11 and g = 5
  // the base is 11500 and the codes are 11521 to 11530.
  for (int32_t c : {11, 12, 13, 14, 15, 18})
    for (int32_t g = 5; g <= 7; ++g) {
      const int32_t base = 1000 * c + 100 * g;
      if (Code >= base + 21 && Code <= base + 30) return true;
    }
  return false;
}

// Kind 10: the weapon of the row (tag row - 1) crystallised.
void CrystallizeConfirm(bool OK, int32_t Index) {
  if (!OK || !Dorv_Form) return;
  const int32_t row = Index + 1;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, row));
  if (code == 0) return;
  // The code alone would not tell two weapons of one sort apart, so the durability and charges
  // noted when the list was built go along.
  Send(Request::CrystalizeWeapon, WordToLEBytes2(code) + WordToLEBytes2(uint16_t(RowValue(Dorv_Form->RowValues2, row))) +
                                      char(RowValue(Dorv_Form->RowValues3, row)));
  ClearRowLists();
}

void CrystallizeChoice(int32_t Row) {
  if (!Dorv_Form) return;
  const uint16_t code = uint16_t(RowValue(Dorv_Form->RowValues, Row));
  if (code == 0) return;
  Ask(Row - 1, ChooseAsk(ItemName(code)), CrystallizeConfirm);
}

void Kind10(const std::string&) {
  TDorv_Form* w = Begin(10, GB("请选择要晶化的武器"));
  if (!w) return;
  w->OnHover = RowItemInfo;
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(1) : nullptr;
  for (int32_t i = 0, n = 1; bag && i < Twb_Role::BagPlaces; ++i) {
    const uint16_t code = uint16_t(bag[i].ItemId);
    // Once RowItems is full, further weapons are passed over, so the lists and the hover data keep
    // the same length.
    if (!IsCrystalisable(code) || w->RowItems.size() >= size_t(TDorv_Form::MaxRowItems)) continue;
    if (!w->AddLine(Numbered(n++) + ItemName(code))) break;
    w->RowValues.push_back(code);
    w->RowValues2.push_back(bag[i].Durability);
    w->RowValues3.push_back(bag[i].Charges);
    // The highest code that passes IsCrystalisable is 18730, so the cast to int16_t loses nothing.
    w->RowItems.push_back(TListItemRef{int16_t(code), bag[i].Durability, bag[i].Charges});
  }
  w->OnChoose = CrystallizeChoice;
  Show(*w, 10);
}

// Kinds 27-29: the crystal of the row (tag row - 1). 27 strikes it with the
// hammer of bag-3 slot ListTag; 28 picks the first crystal and lists the
// second; 29 strikes the pair (ListTag the first crystal's five digits,
// then the slot).
uint16_t CrystalOfRow(int32_t Row) { return Dorv_Form ? uint16_t(RowValue(Dorv_Form->RowValues, Row)) : 0; }

void CrystalStrikeConfirm(bool OK, int32_t Index) {
  const uint16_t code = OK ? CrystalOfRow(Index + 1) : 0;
  if (code == 0) return;
  // Spends the hammer in the slot kept as the list's tag. CrystalOfRow returned a code, so the
  // window is known to exist here.
  UseBag3Slot(Dorv_Form->ListTag);
  Send(Request::CrystalHammer, WordToLEBytes2(code));
  ClearRowLists();
}

void CrystalPickConfirm(bool OK, int32_t Index) {
  const uint16_t code = OK ? CrystalOfRow(Index + 1) : 0;
  if (code == 0) return;
  // Crystal 44076 and slot 12 become "4407612", which kind 29 stores as its tag. Up to four slot
  // digits stay below INT32_MAX. The text is complete before the new list overwrites ListTag. The
  // hammer is not used yet.
  OpenItemListPopup(0, 29, std::to_string(code) + std::to_string(Dorv_Form->ListTag));
}

void CrystalCombineConfirm(bool OK, int32_t Index) {
  const uint16_t code = OK ? CrystalOfRow(Index + 1) : 0;
  uint16_t first = 0;
  int32_t slot = 0;
  // The tag is taken apart before anything is spent: if it does not hold crystal and slot, neither
  // the hammer is used nor a request sent.
  if (code == 0 || !SplitCrystalTag(Dorv_Form->ListTag, first, slot)) return;
  UseBag3Slot(slot);
  Send(Request::CrystalHammerPair, WordToLEBytes2(first) + WordToLEBytes2(code));
  ClearRowLists();
}

void AskAboutCrystal(int32_t Row, void (*Answer)(bool, int32_t)) {
  const uint16_t code = CrystalOfRow(Row);
  if (code != 0) Ask(Row - 1, ChooseAsk(ItemName(code)), Answer);
}
void CrystalStrikeChoice(int32_t Row) { AskAboutCrystal(Row, CrystalStrikeConfirm); }
void CrystalPickChoice(int32_t Row) { AskAboutCrystal(Row, CrystalPickConfirm); }
void CrystalCombineChoice(int32_t Row) { AskAboutCrystal(Row, CrystalCombineConfirm); }

void CrystalList(uint8_t Kind, const std::string& Data) {
  TDorv_Form* w = Begin(Kind, GB("请选择要敲打的水晶"));
  if (!w) return;
  TagFromData(*w, Data);
  if (Kind == 29) {
    // The second crystal is chosen from the whole range and without counts, whereas kinds 27 and
    // 28 show what bag 4 holds.
    for (uint16_t c = FirstCrystal; c <= LastCrystal; ++c) {
      if (!w->AddLine(Pad(ItemName(c), 18))) break;
      w->RowValues.push_back(c);
    }
  } else {
    for (const auto& [code, count] : DistinctFree(4, [](uint16_t c) {
           return c >= FirstCrystal && c <= LastCrystal;
         })) {
      if (!w->AddLine(Pad(ItemName(code), 18) + "   X" + std::to_string(count))) break;
      w->RowValues.push_back(code);
    }
  }
  w->OnChoose = Kind == 27 ? CrystalStrikeChoice : Kind == 28 ? CrystalPickChoice : CrystalCombineChoice;
  Show(*w, Kind);
}

// --- Skills (kinds 37-43) -------------------------------------------------------------

std::string HighSkillKindName(uint8_t Kind) {
  // A value outside 1 to 3 falls back to the first name, in line with SkillList, which treats such
  // a kind as 1.
  return GB(HighSkillKinds[Kind >= 1 && Kind <= 3 ? Kind - 1 : 0]);
}
std::string LifeName(int32_t Id) {
  // Ids count from 0 to 10. The high skills count from 1, so SkillList passes their id less one.
  return Id >= 0 && Id < 11 ? GB(LifeSkillNames[Id]) : std::string();
}

// Kinds 37-43: the skill of the row (tag row - 1) for the skill item in
// ListTag: 31 A2, the skill, two bytes by the item (and for 28302-28305 by
// the row's tier; another tier sends nothing) and the item's code.
void SkillItemConfirm(bool OK, int32_t Index) {
  if (!OK || !Dorv_Form) return;
  const int32_t row = Index + 1;
  if (row < 1 || size_t(row) > Dorv_Form->RowTexts.size()) return;
  const uint8_t skill = uint8_t(RowValue(Dorv_Form->RowValues, row));
  // This is a tier only in lists of kind 40 and up. For kinds 37 to 39 SkillList stores the level
  // here, so the items 28302 to 28305, which go by the tier, need one of the higher kinds.
  const int32_t tier = RowValue(Dorv_Form->RowValues2, row);
  const uint8_t kind = uint8_t(RowValue(Dorv_Form->RowValues3, row));
  const int32_t tag = Dorv_Form->ListTag;
  std::string two;
  if (tag == 28299) two = {char(1), 0};
  else if (tag == 28300) two = {char(2), char(kind)};
  else if (tag == 28301) two = {char(3), 0};
  else if (tag >= 28302 && tag <= 28305 && (tier == 1 || tier == 3)) two = {char(tier), 0};
  else if (tag >= 28302 && tag <= 28305 && tier == 2) two = {char(2), char(kind)};
  // The two bytes stay empty when item and tier do not fit together; then nothing is sent, though
  // the lists are still cleared. Item 28303 on a tier 2 row of kind 3, for example, gives 2 and 3.
  if (!two.empty()) Send(Request::SkillItemChoice, std::string(1, char(skill)) + two + WordToLEBytes2(uint16_t(tag)));
  ClearRowLists();
}

void SkillItemChoice(int32_t Row) {
  // Uses RowTexts for the test because skill id 0 is valid, so a 0 from RowValues would not show
  // that the row is missing.
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowTexts.size()) return;
  Ask(Row - 1, ChooseAsk(Dorv_Form->RowTexts[size_t(Row - 1)]), SkillItemConfirm);
}

void SkillList(uint8_t Kind, const std::string& Data) {
  TDorv_Form* w = Begin(Kind, GB("请选择技能"));
  if (!w || !OwnRole) return;
  TagFromData(*w, Data);
  const std::string level = GB(" 等级:");
  auto add = [w](const std::string& Text, const std::string& Name, int32_t Id, int32_t V2, int32_t V3) {
    // A row that the window refuses adds nothing to the four lists either, so they stay parallel
    // to the visible rows.
    if (!w->AddLine(Text)) return;
    w->RowTexts.push_back(Name);
    w->RowValues.push_back(Id);
    w->RowValues2.push_back(V2);
    w->RowValues3.push_back(V3);
  };
  // Kinds 40 to 43 show the three tiers one after another with the tier's name in front; 37, 38
  // and 39 show one tier each.
  const bool all = Kind >= 40;
  if (Kind == 37 || all)
    for (int32_t i = 0; i < Twb_Role::LifeSkillCount; ++i) {
      const uint8_t lv = OwnRole->FLifeSkills[i].Level;
      if (lv == 0) continue;
      // The life skills keep their index from 0, the high skills below their id from 1. The second
      // value is the tier in the combined lists and the level in the single ones.
      add((all ? GB("一阶  ") : "") + LifeName(i) + level + std::to_string(lv), LifeName(i), i, all ? 1 : lv, 0);
    }
  if (Kind == 38 || all)
    for (const THighSkillSlot& s : OwnRole->FHighSkills) {
      if (s.Id == 0) continue;
      const uint8_t kind = s.Kind >= 1 && s.Kind <= 3 ? s.Kind : 1;
      const std::string name = LifeName(s.Id - 1);
      std::string text;
      if (all) text = GB("二阶  (") + HighSkillKindName(kind) + ")" + name;
      else if (s.Id == 5 || s.Id == 10 || s.Id == 11) text = "    " + name;
      else text = "(" + HighSkillKindName(kind) + ")" + name;
      add(text + level + std::to_string(s.Level), name, s.Id, all ? 2 : s.Level, kind);
    }
  if (Kind == 39 || all)
    for (int32_t i = 0; i < Twb_Role::LifeSkillCount; ++i) {
      const uint8_t lv = OwnRole->FTierThreeSkills[i].Level;
      if (lv == 0) continue;
      add((all ? GB("三阶  ") : "") + LifeName(i) + level + std::to_string(lv), LifeName(i), i, all ? 3 : lv, 0);
    }
  w->OnChoose = SkillItemChoice;
  Show(*w, Kind);
}

void Kind45(const std::string&) {
  TDorv_Form* w = Begin(45, GB(BoostSystem[0]));
  if (!w || !OwnRole) return;
  SubTitle(*w, GB(BoostSystem[1]), 50);
  for (int32_t i = 0; i < 7; ++i)
    w->AddLine("    " + Pad(GB(BoostEffects[i]), 20) + std::to_string(OwnRole->FBoostUseCounts[i]) + "/" +
               std::to_string(BoostMaxima[i]));
  w->OnHover = [](int32_t Row) {
    // The row counts from 0 here and indexes the seven hints directly, unlike the rows of the
    // choice handlers, which start at 1.
    if (Row < 0 || Row > 6) return;
    const std::string& text = GB(BoostHints[Row]);
    DrawControlText(0, 333, 320, 0, 31, 0, 10 * int32_t(text.size()), 16, text, false);
  };
  Show(*w, 45);
}

}  // namespace

std::string MakeCardBoard() {
  int32_t cards[18];
  // The first ten cards are one of each, so every item is on the board at least once; the other
  // eight are drawn freely and may repeat.
  for (int32_t i = 0; i < 10; ++i) cards[i] = i + 1;
  for (int32_t i = 10; i < 18; ++i) cards[i] = Random(10) + 1;
  // Ten swaps of random places mix the board only in part. A place may be swapped with itself,
  // which changes nothing.
  for (int32_t k = 0; k < 10; ++k) std::swap(cards[Random(18)], cards[Random(18)]);
  std::string board = "s";
  // Four bytes for each card, a 1, the item code and another 1, so the board is 73 bytes long with
  // the leading "s".
  for (int32_t card : cards) board += std::string(1, char(1)) + WordToLEBytes2(CardItems[card - 1]) + char(1);
  return board;
}

std::string GuardianGodName(uint8_t God) {
  return God >= 1 && God <= 6 ? GB(GuardianGods[God - 1]) : std::string();
}

// Undoes the joining in CrystalPickConfirm: 4407612 gives crystal 44076 and slot 12. Crystal and
// Slot are written only on success, so the caller's values survive a false.
bool SplitCrystalTag(int64_t Tag, uint16_t& Crystal, int32_t& Slot) {
  const std::string digits = std::to_string(Tag);
  // Five digits or fewer would leave no slot, so such a tag is refused, as is the -1 of a list
  // without a number.
  if (Tag < 0 || digits.size() <= 5) return false;
  const int64_t first = std::stoll(digits.substr(0, 5));
  // At most nine digits are taken, so the slot fits into an int32_t.
  const int64_t slot = std::stoll(digits.substr(5, 9));
  if (first > 65535) return false;
  Crystal = uint16_t(first);
  Slot = int32_t(slot);
  return true;
}

// The one way into the lists, also for a list that leads to another, as from kind 8 to 9. They
// share a single window, so opening one replaces the rows of the last. Another Flag or an unknown
// kind does nothing.
void OpenItemListPopup(uint8_t Flag, uint8_t Kind, const std::string& Data) {
  if (Flag != 0) return;
  switch (Kind) {
    case 1: return Kind1(Data);
    case 2: return Kind2(Data);
    case 3: return Kind3(Data);
    case 4: case 26: return PrizeItemChoice(Kind, Data);
    case 5: return Kind5(Data);
    case 6: return Kind6(Data);
    case 7: case 23: return BurstArtList(Kind, Data);
    case 8: return Kind8(Data);
    case 9: return Kind9(Data);
    case 10: return Kind10(Data);
    case 11: return Kind11(Data);
    case 12: return Kind12(Data);
    case 13: return Kind13(Data);
    case 14: return Kind14(Data);
    case 15: return Kind15(Data);
    case 16: return Kind16(Data);
    case 17: return Kind17(Data);
    case 18: return Kind18(Data);
    case 19: case 46: return UseRecords(Kind, Data);
    case 20: return Kind20(Data);
    case 21: return Kind21(Data);
    case 22: return Kind22(Data);
    case 24: return Kind24(Data);
    case 25: return Kind25(Data);
    case 27: case 28: case 29: return CrystalList(Kind, Data);
    case 30: return OpenItemListPopup(0, 31, Data);
    case 32: return Kind32(Data);
    case 33: return Kind33(Data);
    case 34: case 35: case 36: return GodList(Kind);
    case 37: case 38: case 39: case 40: case 41: case 42: case 43: return SkillList(Kind, Data);
    case 44:
      // The board goes to the events as a message 50 of its own.
      if (StageCtrl) StageCtrl->Dispatch(50, MakeCardBoard());
      return;
    case 45: return Kind45(Data);
    default: return;
  }
}
