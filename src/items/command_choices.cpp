/*
 * Turns picks in the shared list window and dialog answers into server requests, for items in use,
 * books, weapons, sect merges and the owl. The handlers check the row or amount against the
 * current state, and most refusals show a notice and send nothing. Rows count from 1 and index
 * lists filled earlier: the row lists of Dorv_Form, or FBookCodes of HighLevelSkill, which
 * BookKindChoice fills together with the mode that BookBindChoice reads. Two-step questions carry
 * the row or slot rather than the item, so the second step looks the item up again. Requests about
 * the item in use take its code, durability and charges from the command menu.
 */
#include "items/command_choices.h"

#include <initializer_list>
#include <memory>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "shell/service_windows_api.h"
#include "frame/wb_commandform.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/disguise.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Only a character with FGender 1 who has not done this before gets the window. It is made and
// registered on the first call, and later calls reopen the same object, so it is not added to the
// menu handler twice.
void ShowCastrateInfo() {
  if (!OwnRole) return;
  if (OwnRole->FGender != 1) {
    Notice(GB("女生无法使用此功能"), 0);
    return;
  }
  if (OwnRole->FCastrated == 1) {
    Notice(GB("你已自宫过了"), 0);
    return;
  }
  if (!CastrateInfo) {
    CastrateInfo = std::make_unique<Tpelk_CastrateInfo>();
    if (MenuHandler) MenuHandler->AddForm(CastrateInfo.get());
  }
  CastrateInfo->Open();
}

void BeastFeedAmount(bool OK, int32_t Amount) {
  if (!OK || !OwnRole || !CommandForm) return;
  const uint16_t code = uint16_t(CommandForm->FUseItemCode);
  // The count covers pieces matching the used one in durability and charges as well as code, so
  // the amount is limited by that variant, not by the bag's total for the code. With 300 held the
  // limit is still 250; with 40 held, 41 is refused.
  const int32_t held = OwnRole->CountFreeItemsLike(code, uint16_t(CommandForm->FUseItemDurability),
                                                   CommandForm->FUseItemCharges);
  if (Amount < 0 || Amount > 250 || Amount > held) {
    Notice(GB("请输入正确数字"), 0);
    return;
  }
  if (MsgSender)
    MsgSender->SendTournamentCommand(0x40, Twb_MsgSender::WordToLEBytes2(code) +
                                               Twb_MsgSender::WordToLEBytes2(uint16_t(Amount)));
}

// Looks the name up among the players the client knows. An unknown name ends with a notice before
// anything is sent or removed, so the item is kept for another try.
void SeekPlayerAnswer(bool OK, const std::string& Name) {
  if (!OK || !OwnRole || !PlayerManager) return;
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name));
  if (!player) {
    Notice(GB("此人目前不在线上"), 0);
    return;
  }
  // The charges byte follows the four-byte player id in the request; without a command menu it
  // goes as 0.
  const uint8_t charges = CommandForm ? CommandForm->FUseItemCharges : 0;
  if (MsgSender)
    MsgSender->SendFamilyA3(14, Twb_MsgSender::IntToLEBytes4(player->FId) + char(charges));
  OwnRole->RemoveItemsInState(48021, 0, 1);
}

namespace {

struct TItemCodeSpan {
  uint16_t First, Last;
};

// Writes out inclusive spans as single codes in the order given: {57007, 57018} yields twelve
// codes.
std::vector<uint16_t> Expand(std::initializer_list<TItemCodeSpan> Spans) {
  std::vector<uint16_t> codes;
  for (const TItemCodeSpan& s : Spans)
    for (uint32_t c = s.First; c <= s.Last; ++c) codes.push_back(uint16_t(c));
  return codes;
}

// Goes through ItemCodeMap because the item table is indexed by record row, not by item code.
std::string NameOf(uint16_t Code) { return ItemTable[ItemCodeMap[Code]].Name.Text(); }

// The item in use that the command menu remembers: code, durability, charges.
std::string ItemInUse() {
  // Five zero bytes keep the request at its fixed length: two for the code, two for the
  // durability, one for the charges.
  if (!CommandForm) return std::string(5, '\0');
  return Twb_MsgSender::WordToLEBytes2(uint16_t(CommandForm->FUseItemCode)) +
         Twb_MsgSender::WordToLEBytes2(uint16_t(CommandForm->FUseItemDurability)) +
         char(CommandForm->FUseItemCharges);
}

// The book code of 1-based row Row, 0 outside the list.
uint16_t BookCodeOfRow(int32_t Row) {
  if (!HighLevelSkill || Row < 1 || size_t(Row) > HighLevelSkill->FBookCodes.size()) return 0;
  return HighLevelSkill->FBookCodes[size_t(Row - 1)];
}

// The slot has been carried through a question as a plain number, so it is checked against the
// bag's size before use.
void UseBagThreeSlot(int32_t Slot) {
  if (OwnRole && Slot >= 0 && Slot < Twb_Role::BagPlaces) OwnRole->UseSlotItem(3, Slot, 0);
}

// The code behind a 1-based row of the shared list window. 0 means no such row, and callers take
// it as the signal to stop.
uint16_t RowCodeOf(int32_t Row) {
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowCodes.size()) return 0;
  return Dorv_Form->RowCodes[size_t(Row - 1)];
}

}  // namespace

void ManualUseConfirm(bool OK, int32_t Slot) {
  if (OK) UseBagThreeSlot(Slot);
}

void RestoreDollConfirm(bool OK, int32_t Slot) {
  if (OK) UseBagThreeSlot(Slot);
}

// Built once, at the first call. The order here is the order of the rows shown, and it is not
// ascending (57169 stands before 57075), so the result can't be searched by halving.
const std::vector<uint16_t>& SecretManualCodes() {
  static const std::vector<uint16_t> codes = Expand({
      {57001, 57001}, {57004, 57004}, {57007, 57018}, {57021, 57026}, {57040, 57040},
      {57043, 57043}, {57045, 57046}, {57048, 57049}, {57051, 57053}, {57062, 57062},
      {57065, 57066}, {57068, 57069}, {57071, 57071}, {57074, 57074}, {57169, 57169},
      {57075, 57082}, {57084, 57086}, {57094, 57095}, {57097, 57102}, {57104, 57108},
      {57111, 57112}, {57114, 57117}, {57119, 57121}, {57123, 57123}, {57170, 57172},
      {57124, 57128}, {57131, 57134}, {57136, 57136}, {57138, 57138}, {57140, 57141},
      {57143, 57148}, {57150, 57150}, {57152, 57156}, {57158, 57158}, {57161, 57162},
      {57164, 57165}, {57168, 57168}, {57002, 57002}, {57005, 57006}, {57019, 57020},
      {57028, 57030}, {57033, 57033}, {57036, 57036}, {57041, 57042}, {57044, 57044},
      {57047, 57047}, {57050, 57050}, {57064, 57064}, {57067, 57067}, {57070, 57070},
      {57072, 57073}, {57090, 57091}, {57173, 57173}, {57096, 57096}, {57103, 57103},
      {57109, 57110}, {57174, 57178}, {57129, 57129}, {57139, 57139}, {57142, 57142},
      {57149, 57149}, {57179, 57193}, {57151, 57151}, {57157, 57157}, {57054, 57054},
      {57194, 57196}, {57198, 57280}});
  return codes;
}

// The rows of the second book kind, also in display order; 57861 is left out between the first two
// spans.
const std::vector<uint16_t>& CanonCodes() {
  static const std::vector<uint16_t> codes = Expand({
      {57701, 57860}, {57862, 57900}, {33553, 33557}, {33624, 33635}, {33742, 33742},
      {33788, 33813}});
  return codes;
}

// Opens the book list for kind 1 or 2. The old codes are dropped and the mode is stored first,
// since BookBindChoice later decides by that mode which rules apply to the picked row.
void BookKindChoice(int32_t Row) {
  if (!HighLevelSkill) return;
  HighLevelSkill->FBookCodes.clear();
  HighLevelSkill->FBookMode = uint8_t(Row);
  if ((Row != 1 && Row != 2) || !Dorv_Form || Dorv_Form->Shown) return;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 140, 295, 326);
  w.BackPicture = "cwugon2";
  w.Title = GB(Row == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典");
  w.TitleColor = 2113;
  w.TitleTop = 42;
  w.RowColor = 31;
  w.OnChoose = BookBindChoice;
  for (const uint16_t code : Row == 1 ? SecretManualCodes() : CanonCodes()) {
    // The list stops at the code capacity or when the window takes no more lines. A code is stored
    // only after its line was added, which keeps row N and FBookCodes[N - 1] on the same book.
    if (int32_t(HighLevelSkill->FBookCodes.size()) >= Tpelk_HighLevelSkill::BookCodeCount) break;
    if (!w.AddLine(NameOf(code))) break;
    HighLevelSkill->FBookCodes.push_back(code);
  }
  w.ShowList(2);
  w.SetLineHeight(20);
  w.SetTextTop(58);
}

// Checks the picked book by the stored mode and sends a kind byte followed by the code in four
// bytes, low byte first. Code 57701 (0xE165) in mode 2 goes as 02 65 E1 00 00.
void BookBindChoice(int32_t Row) {
  const uint16_t code = BookCodeOfRow(Row);
  if (code == 0) return;
  uint8_t kind = 0;
  // HighLevelSkill needs no test here: BookCodeOfRow gives 0 without it, and that has already
  // returned.
  if (HighLevelSkill->FBookMode == 1) {
    if (IsUnexchangeableBook(code) != 0) return;
    if (!Tpelk_HighLevelSkill::CountBag3Range56(2))
      return Notice(GB("你身上要有20本以上的残章才能换秘本"));
    kind = 1;
  } else if (HighLevelSkill->FBookMode == 2) {
    // The manual this canon is made from; besides the fragments, at least five of it must be in
    // bag 3.
    const uint16_t manual = GetCompoundBook(code);
    if (manual == 0) return Notice(GB("无法合成此宝典"));
    if (!Tpelk_HighLevelSkill::CountBag3Range56(1))
      return Notice(GB("你身上要有15本以上的残章加相关秘本5本"));
    if (Tpelk_HighLevelSkill::CountBag3Item(manual) <= 4)
      return Notice(GB("需要5本以上的[") + NameOf(manual) + GB("],才可以制作!"));
    kind = 2;
  } else {
    return;
  }
  if (MsgSender) MsgSender->SendFamilyA3(19, char(kind) + Twb_MsgSender::IntToLEBytes4(code));
}

// Sends seven bytes: the canon's code, then the five of the item in use.
void CanonComposeChoice(int32_t Row) {
  const uint16_t code = BookCodeOfRow(Row);
  if (code == 0) return;
  if (GetCompoundBook(code) == 0) return Notice(GB("无法合成此宝典"));
  if (MsgSender) MsgSender->SendFamily9E53(Twb_MsgSender::WordToLEBytes2(code) + ItemInUse());
}

// Reads the window's own RowCodes, not FBookCodes, so it depends on whoever filled that list.
void BookRestoreChoice(int32_t Row) {
  const uint16_t code = RowCodeOf(Row);
  if (code == 0) return;
  if (MsgSender) MsgSender->SendFamily9E54(Twb_MsgSender::WordToLEBytes2(code) + ItemInUse());
}

void DoublingMaterialChoice(int32_t Row) {
  const uint16_t code = RowCodeOf(Row);
  if (code == 0 || !OKCancelForm) return;
  // The row travels as the dialog's tag, and the confirmation reads its code again. If the list
  // has been emptied meanwhile, the code comes back as 0 and nothing is sent.
  OKCancelForm->ShowConfirm(Row, GB("确定要加倍吗?(") + NameOf(code) + ")",
                            DoublingMaterialConfirm);
}

void DoublingMaterialConfirm(bool OK, int32_t Row) {
  const uint16_t code = RowCodeOf(Row);
  if (!OK || code == 0) return;
  if (MsgSender) MsgSender->SendFamily9E4F(Twb_MsgSender::WordToLEBytes2(code));
}

// Raises attribute 1 or 2 of the weapon worn in equipment place 6. Row 1 reads kind and level at
// bytes 9 and 10 of the weapon's record, row 2 at bytes 11 and 12. Levels 1 to 9 pass; 0 and 10 or
// more end in a notice.
void AncientWeaponChoice(int32_t Row) {
  if ((Row != 1 && Row != 2) || !OwnRole || !StageCtrl) return;
  const uint16_t weapon = uint16_t(OwnRole->FEquipment[6].ItemId);
  // The ancient-weapon records: code at byte 6, then from byte 9 the kind
  // and level of attribute 1 and of attribute 2.
  constexpr int CodeAt = 6, AttributeAt = 9;
  const uint8_t* record = nullptr;
  for (const uint8_t* r : StageCtrl->FAttrWeapons)
    if (weapon != 0 && uint16_t(r[CodeAt] | r[CodeAt + 1] << 8) == weapon) {
      record = r;
      break;
    }
  // A request without the attribute kind would be incomplete: none goes.
  if (!record) return;
  const uint8_t kind = record[AttributeAt + 2 * (Row - 1)];
  const uint8_t level = record[AttributeAt + 2 * (Row - 1) + 1];
  if (level == 0) return Notice(GB("尚未设定武器属性"));
  if (level >= 10) return Notice(GB("该属性等级已达上限"));
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::AncientWeaponAttribute,
                                  Twb_MsgSender::WordToLEBytes2(weapon) +
                                      Twb_MsgSender::WordToLEBytes2(44097) + char(kind));
  if (Dorv_Form) Dorv_Form->Close();
}

// Requests the piece behind the row by code, key and byte. A row whose key is 1000 can't be picked
// and does nothing.
void ItemBoxChoice(int32_t Row) {
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->HoverItems.size()) return;
  const TListItemRef piece = Dorv_Form->HoverItems[size_t(Row - 1)];
  if (piece.Key == 1000) return;
  if (MsgSender)
    MsgSender->SendFamily9F(char(0x36) + Twb_MsgSender::WordToLEBytes2(uint16_t(piece.Code)) +
                            Twb_MsgSender::WordToLEBytes2(piece.Key) + char(piece.Byte));
}

// Starts the hover timing for a newly entered row. Staying on the same row must not restart the
// clock, or the delay would never run out; while HoverInfoPending is set, other rows are ignored
// too.
void ItemBoxHover(int32_t Row) {
  if (Row == -1 || !Dorv_Form) return;
  TDorv_Form& w = *Dorv_Form;
  if ((w.HoverItem != -1 && w.HoverItem == Row) || w.HoverInfoPending) return;
  w.HoverItem = Row;
  w.HoverSince = TickClock;
  w.HoverInfoPending = 1;
}

void InlayModeChoice(int32_t Row) {
  if (Row != 1 && Row != 2) return;
  if (ServiceWindows().OpenInlay) ServiceWindows().OpenInlay(Row == 1 ? 3 : 4);
}

// Both answers are sent, 1 for yes and 2 for no, so a refusal reaches the server as well.
void SectMergeAnswer(bool OK) {
  if (MsgSender) MsgSender->SendFamily9E3B(std::string(1, char(OK ? 1 : 2)));
}

// RowValues holds character ids here; picking oneself is turned down before any request.
void SectMergeChoice(int32_t Row) {
  if (!Dorv_Form || Row < 1 || size_t(Row) > Dorv_Form->RowValues.size()) return;
  const int32_t master = Dorv_Form->RowValues[size_t(Row - 1)];
  if (OwnRole && master == OwnRole->FId) return Notice("别闹了！");
  if (MsgSender) MsgSender->SendFamily9E3A(Twb_MsgSender::IntToLEBytes4(master));
}

namespace {

// The own man carries the owl while it is home.
bool OwlHome() { return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FEffectFlag != 0; }

// Stand-in texts of the owl's three searches until the resource kinds are
// named; the fourth row calls the owl back.
const char* const OwlOrderRows[4] = {"1.寻找资源一", "2.寻找资源二", "3.寻找资源三", "4.召回"};

}  // namespace

// Rows 1 to 3 send the owl out and need it at home; row 4 calls it back and needs it away. The row
// number itself is the order sent, so the order of OwlOrderRows must match these cases.
void OwlChoice(int32_t Row) {
  if (Row < 1 || Row > 4) return;
  if (Row <= 3) {
    if (!OwlHome()) return Notice("你的枭已经在外面罗");
    Notice("枭出去罗");
  } else {
    if (OwlHome()) return Notice("你的枭又没有出去");
    Notice("枭回来罗");
  }
  if (HighLevelSkill) HighLevelSkill->OwlOrder = uint8_t(Row);
  if (MsgSender) MsgSender->SendOwlCommand(uint8_t(Row));
}

void ShowOwlOrders() {
  if (!Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(300, 200, 195, 194);
  list.BackPicture = "add001";
  list.Title = GB("寻找资源");
  list.TitleColor = 1397;
  list.LargeTitle = 1;
  list.TitleTop = 22;
  list.RowColor = 31;
  list.RowLeft = 15;
  list.OnChoose = OwlChoice;
  for (const char* row : OwlOrderRows) list.AddLine(GB(row));
  list.ShowList(1);
  list.SetLineHeight(26);
  list.SetTextTop(58);
}

// Asks how many pieces of the row's item to remove. One piece always has to stay: with 5 held the
// prompt offers 1..4, and with 1 the question isn't asked.
void ItemRemovalChoice(int32_t Row) {
  if (!Dorv_Form || !TextInputForm || Row < 1 || size_t(Row) > Dorv_Form->RowValues.size() ||
      size_t(Row) > Dorv_Form->RowTexts.size())
    return;
  const int32_t count = Dorv_Form->RowValues[size_t(Row - 1)];
  if (count <= 1) return Notice("身上物品数量不可小于1");
  // The number dialog returns only the amount, so the row waits in ListTag for ItemRemovalAmount.
  Dorv_Form->ListTag = Row;
  TextInputForm->ShowNumberInput(GB("确定选择「") + Dorv_Form->RowTexts[size_t(Row - 1)] + GB("」？    ") +
                                     GB("请输入数量 1..") + std::to_string(count - 1),
                                 0, ItemRemovalAmount);
  TextInputForm->FEditor->SetMaxLength(3);
}

void ItemRemovalAmount(bool OK, int32_t Amount) {
  // The input window is shared, so the three-character limit set for this question is lifted
  // before anything else, on Cancel too.
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(16);
  if (!OK || !Dorv_Form) return;
  const int32_t row = Dorv_Form->ListTag;
  // The lists may have changed while the dialog was open, so the row is checked again, this time
  // also against RowValues2, which supplies the code to send.
  const bool held = row >= 1 && size_t(row) <= Dorv_Form->RowValues.size() &&
                    size_t(row) <= Dorv_Form->RowValues2.size();
  const int32_t count = held ? Dorv_Form->RowValues[size_t(row - 1)] : 0;
  if (!held || Amount <= 0 || Amount > count - 1) return Notice("请输入正确数量");
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::ItemRemoval,
                                  Twb_MsgSender::WordToLEBytes2(uint16_t(Dorv_Form->RowValues2[size_t(row - 1)])) +
                                      Twb_MsgSender::WordToLEBytes2(uint16_t(Amount)));
  // The counts are out of date once the request is made. With the lists emptied, a repeated answer
  // for the same row fails the check above instead of sending again.
  Dorv_Form->RowTexts.clear();
  Dorv_Form->RowValues.clear();
  Dorv_Form->RowValues2.clear();
  Dorv_Form->RowValues3.clear();
}
