// The inlay and strengthening window: the accept tests of its cells, the
// request its confirm sends, the strengthening answers and the level view
// of mode 4.
#include <algorithm>

#include "chat/notice.h"
#include "events/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/tables/item_table.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

// Indexed by mode minus one, so the title drawing checks that the mode is 1-4 before it looks
// here.
const char* const InlayTitles[4] = {"属性镶嵌", "天勤强化", "武防镶嵌", "石头强化"};
const char* const EffectKindNames[5] = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
constexpr TColor565 InlayTitleColour = 0xFE04;
constexpr const char* NoEquipment = "未放入武器防具,或武器防具不符";
// Stones of the strengthening steps: levels 0-2, 3-6 and 7-10.
constexpr uint16_t LowStone = 44119, MiddleStone = 44120, HighStone = 44121;
// A mark is drawn 19 pixels wide, so this step leaves 2 pixels between neighbours.
constexpr int32_t LevelMarkPitch = 21;

// The record's byte at an offset (the key is bytes 0-1, the maximum level
// byte 4, the values from byte 5).
uint8_t RecordByte(const TSuitStoneRecord& R, size_t At) {
  if (At < 2) return uint8_t(R.Code >> (8 * At));
  // AcceptStone reads offset 2 as the hole a stone belongs in, and EffectName reads offset 3 as
  // the effect kind.
  if (At < 4) return R.Carried2[At - 2];
  if (At == 4) return R.MaxLevel;
  // At is at least 5 here, so the subtraction cannot wrap; an offset past the stored values reads
  // as 0.
  return At - 5 < sizeof R.Carried5 ? R.Carried5[At - 5] : 0;
}

// The value of level 1-15 (at record offset 1 + 4 x level).
int32_t LevelValue(const TSuitStoneRecord& R, int32_t Level) {
  // Level 1 starts at offset 5 and level 2 at offset 9. Level 0 would start at offset 1, before
  // the values, which is why LevelText checks the range first.
  const size_t at = 1 + 4 * size_t(Level);
  // Low byte first. The bytes are joined as unsigned numbers so that the top one can be shifted by
  // 24 without signed overflow.
  return int32_t(uint32_t(RecordByte(R, at)) | uint32_t(RecordByte(R, at + 1)) << 8 |
                 uint32_t(RecordByte(R, at + 2)) << 16 | uint32_t(RecordByte(R, at + 3)) << 24);
}

// "攻加" and its kin by effect kind 1-5, empty for another kind.
std::string EffectName(const TSuitStoneRecord& R) {
  const uint8_t kind = RecordByte(R, 3);
  return kind >= 1 && kind <= 5 ? GB(EffectKindNames[kind - 1]) : std::string();
}

// Level + "级:" + the effect and its value; no value outside 1-15.
std::string LevelText(const TSuitStoneRecord& R, int32_t Level) {
  std::string text = std::to_string(Level) + GB("级:") + EffectName(R);
  if (Level >= 1 && Level <= TGorp_Inlay::MostLevels) text += std::to_string(LevelValue(R, Level));
  return text;
}

bool BelongsToBag(uint16_t Code, int Bag) { return Twb_Role::BagOfItem(Code) == Bag; }

// The first piece of a single-cell grid; an empty entry when none.
TGridItemEntry CellPiece(TDorv_Grid* Cell) {
  const TGridItemEntry* e = Cell ? Cell->Entry(0, 0) : nullptr;
  // The caller gets a copy, so changing it does not touch the grid; code that must alter the piece
  // goes through Entry itself.
  return e ? *e : TGridItemEntry{};
}

void EmptyCell(TDorv_Grid* Cell) {
  if (TGridItemEntry* e = Cell ? Cell->Entry(0, 0) : nullptr) *e = TGridItemEntry{};
}

TDorv_Grid* SingleCell(Twb_Form* Window, int32_t X, int32_t Y, bool Framed, uint8_t Mode) {
  TDorv_Grid* cell = new TDorv_Grid(Window);
  cell->SetBounds(X, Y, 38, 38);
  if (Framed) cell->SetPicture("itmcell");
  cell->SetupCells(1, 1, 0, Mode);
  return cell;
}

}  // namespace

TGorp_Inlay::TGorp_Inlay(uint8_t Mode) : FMode(Mode) {
  const bool stones = Mode == 4;
  if (stones)
    SetBounds(199, 24, 402, 500);
  else
    SetBounds(277, 24, 483, 363);
  // Layout and pictures are fixed here by the mode, so changing FMode later would not turn one
  // kind of window into another.
  FPicture = MenuPictureNumber(stones ? "Suit001" : "psn001");
  FLevelMarkPic = MenuPictureNumber("Suit002");
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->FPicture = MenuPictureNumber("famark24");
  FConfirmButton->SetBounds(stones ? 114 : 100, stones ? 410 : 385, 48, 20);
  FConfirmButton->OnMouseDown = [this] { Confirm(); };
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("advskl01");
  FCloseButton->SetBounds(stones ? 219 : 200, stones ? 410 : 385, 48, 20);
  FCloseButton->OnMouseDown = [] { Close(); };
  FBagGrid = new TDorv_Grid(this);
  FBagGrid->SetBounds(stones ? 85 : 64, stones ? 110 : 131, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupInlayCells(Mode);
  FBagGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t Occupied, uint16_t, const std::string&) {
    return AcceptReturn(Occupied != 0);
  };
  FItemCell = SingleCell(this, stones ? 127 : 110, stones ? 350 : 322, stones, 2);
  FItemCell->OnDropCheck = [this](uint16_t Code, uint16_t Durability, uint8_t, uint8_t, uint16_t,
                                  const std::string&) { return AcceptItem(Code, Durability); };
  FStoneCell = SingleCell(this, stones ? 232 : 204, stones ? 350 : 322, stones, 3);
  FStoneCell->OnDropCheck = [this](uint16_t Code, uint16_t Durability, uint8_t, uint8_t, uint16_t,
                                   const std::string&) { return AcceptStone(Code, Durability); };
  FCurrentText.Y = FNextText.Y = FTop + 320;
}

void TGorp_Inlay::Open() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TGorp_Inlay::Close() {
  if (Gorp_Inlay) DisposeFormSlot(Gorp_Inlay, Gorp_Inlay.get());
}

void TGorp_Inlay::OpenAfresh(uint8_t Mode) {
  // The old window has to go first: its layout belongs to the mode it was built with.
  Close();
  CreateWhenMissing(Gorp_Inlay, Mode).Open();
}

const TSuitStoneRecord* TGorp_Inlay::SuitRecord() const {
  // Covers both the starting -1 and an index beyond the loaded table, so callers need no more than
  // a null test.
  if (FSuitIndex < 1 || FSuitIndex > SuitStoneCount) return nullptr;
  return &SuitStones[FSuitIndex - 1];
}

bool TGorp_Inlay::AcceptItem(uint16_t ItemCode, uint16_t Durability) {
  switch (FMode) {
    case 1:
      if (BelongsToBag(ItemCode, 4)) return false;
      // Bits 12-15 and 5-8 both in use: no socket is left.
      if ((Durability & 0xF000) != 0 && (Durability & 0x01E0) != 0) {
        // Durability 0x1020 has a bit in both ranges and is refused; 0x1000 or 0x0020 alone
        // passes.
        Notice("镶嵌格数已满");
        return false;
      }
      return true;
    case 2: return !BelongsToBag(ItemCode, 3);
    case 3: return HasItemAttribute(ItemCode);
    case 4: {
      if (GetSpecialItemKind(ItemCode) != 4) return false;
      // In this mode the test also prepares the level view. It takes the level from Durability,
      // not from the cell, because the piece need not be in the cell yet.
      FSuitIndex = FindSuitStone(ItemCode);
      if (const TSuitStoneRecord* r = SuitRecord()) {
        // The file's maximum is held to the fifteen values a record has.
        FMaxLevel = std::min<int32_t>(r->MaxLevel, MostLevels);
        // Centres the row of marks: with 3 levels in the 402 pixel window this is (402 - 63) / 2 =
        // 169.
        FMarksLeft = (FWidth - LevelMarkPitch * FMaxLevel) / 2;
        UpdateLevelTexts(Durability);
      }
      // An item without a record is accepted too, but Confirm then sends nothing for it.
      return true;
    }
    default: return false;
  }
}

bool TGorp_Inlay::AcceptStone(uint16_t ItemCode, uint16_t) {
  switch (FMode) {
    case 1: return BelongsToBag(ItemCode, 4);
    case 2: return BelongsToBag(ItemCode, 3);
    case 3: {
      const TGridItemEntry item = CellPiece(FItemCell);
      // In mode 3 the piece's Count is the key of its suit record, which tells the holes made and
      // the stones in them.
      const int suit = item.Code == 0 ? -1 : FindSuitRecord(item.Count);
      const int stone = FindSuitStone(ItemCode);
      if (item.Code == 0 || GetSpecialItemKind(ItemCode) != 4 || suit < 1 || suit > SuitRecordCount ||
          stone < 1) {
        Notice(NoEquipment);
        return false;
      }
      // A stone of slot 1-3 needs that hole made in the piece and still
      // empty; a stone of no slot goes anywhere.
      const uint8_t position = RecordByte(SuitStones[stone - 1], 2);
      const TSuitRecord& record = SuitRecords[suit - 1];
      // With two holes made and the first filled, a stone of position 2 fits, while 1 (filled) and
      // 3 (not made) are refused.
      if (position >= 1 && position <= TSuitRecord::StoneSlots &&
          (record.StoneCount() < position || record.SlotStone(position) != 0)) {
        Notice("请放入相对应之原料");
        return false;
      }
      return true;
    }
    case 4: {
      const TGridItemEntry item = CellPiece(FItemCell);
      if (item.Code == 0) {
        Notice(NoEquipment);
        return false;
      }
      const uint16_t level = item.Count;
      // In mode 4 Count is the item's level: level 2 wants 44119, level 3 wants 44120 and level 7
      // wants 44121. Above 10 no particular stone is wanted and the code is not compared.
      const uint16_t wanted = level <= 2 ? LowStone : level <= 6 ? MiddleStone : level <= 10 ? HighStone : 0;
      if (wanted != 0 && ItemCode != wanted) {
        Notice("请放入强化石");
        return false;
      }
      return true;
    }
    default: return false;
  }
}

bool TGorp_Inlay::AcceptReturn(bool Occupied) const { return !Occupied; }

void TGorp_Inlay::Confirm() {
  const TGridItemEntry item = CellPiece(FItemCell), stone = CellPiece(FStoneCell);
  // Seven bytes, words low byte first: item code, count and charges, then the stone code. An empty
  // cell contributes zeros.
  std::string payload = Twb_MsgSender::WordToLEBytes2(item.Code) + Twb_MsgSender::WordToLEBytes2(item.Count) +
                        char(item.Charges) + Twb_MsgSender::WordToLEBytes2(stone.Code);
  // These modes add three bytes for the stone. A level 2 charm 61811 with stone 44119, one charge
  // each, gives 73 F1 02 00 01 57 AC 00 00 01.
  if (FMode == 3 || FMode == 4) payload += Twb_MsgSender::WordToLEBytes2(stone.Count) + char(stone.Charges);
  switch (FMode) {
    case 1:
      // The leading character names the request and is not the mode number: modes 1 to 4 send "4",
      // "5", "7" and "8".
      if (MsgSender) MsgSender->SendFamily9F("4" + payload);
      return Close();
    case 2:
      if (MsgSender) MsgSender->SendFamily9F("5" + payload);
      if (OwnRole) OwnRole->FHammerEffect1 = OwnRole->FHammerEffect2 = 0;
      return Close();
    case 3:
      if (MsgSender) MsgSender->SendFamily9F("7" + payload);
      return Close();
    case 4: {
      const TSuitStoneRecord* r = SuitRecord();
      // The window stays open without a request when there is no item or no record for it.
      if (!r || item.Code == 0) return;
      if (int32_t(item.Count) >= FMaxLevel) return Notice("已达强化上限");
      if (MsgSender) MsgSender->SendFamily9F("8" + payload);
      // Both pieces stay in their cells until ShowStrengthenResult applies the server's answer.
      return;
    }
    default: return Close();
  }
}

void TGorp_Inlay::ShowStrengthenResult(uint8_t Result, uint8_t Level) {
  if (FMode != 4) return;
  if (Result == 0) Notice("强化失败");
  if (Result == 1) Notice("强化成功");
  // The stone is used up whatever the result.
  EmptyCell(FStoneCell);
  // Level 0 means the item is destroyed, even with Result 1: the player then sees the success
  // notice followed by the loss. The level view vanishes at the next paint, which finds the cell
  // empty.
  if (Level == 0) {
    Notice("物品损毁");
    EmptyCell(FItemCell);
    return;
  }
  TGridItemEntry* item = FItemCell ? FItemCell->Entry(0, 0) : nullptr;
  if (!item || item->Code == 0) return;
  // Must come before Count is overwritten, since it compares the new level with the old one.
  if (Level > item->Count) Notice("物品升级");
  item->Count = Level;
  UpdateLevelTexts(Level);
}

void TGorp_Inlay::UpdateLevelTexts(int32_t Level) {
  const TSuitStoneRecord* r = SuitRecord();
  if (!r) return;
  // Level 0 has no value in the record, so it gets a fixed text.
  FCurrentText.Text = Level > 0 ? LevelText(*r, Level) : "0" + GB("级:") + GB("效果无");
  FNextText.Text = Level == FMaxLevel ? GB("已达上限") : LevelText(*r, Level + 1);
  const int32_t centre = FLeft + FWidth / 2;
  // The size counts GB bytes, two for a Chinese character. "2级:攻加30" has 10 bytes and is 80 pixels
  // wide; with the window's centre at 400 it starts at 304, and the next level's text at 416.
  FCurrentText.Width = 8 * int32_t(FCurrentText.Text.size());
  FNextText.Width = 8 * int32_t(FNextText.Text.size());
  FCurrentText.X = centre - 16 - FCurrentText.Width;
  FNextText.X = centre + 16;
  FCurrentText.Y = FNextText.Y = FTop + 320;
}

void TGorp_Inlay::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The grids leave their pictures to the window; their cells paint as children.
  for (TDorv_Grid* grid : {FBagGrid, FItemCell, FStoneCell})
    if (grid) grid->Paint();
}

void TGorp_Inlay::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the pointer before its children are painted, so a child claiming it
  // afterwards wins.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  if (FMode == 4) {
    const TGridItemEntry item = CellPiece(FItemCell);
    // Taking the item out hides the marks and texts. AcceptItem sets the maximum again, so the
    // accepted piece must be in the cell before the next paint or the view is cleared.
    if (item.Code == 0) FMaxLevel = 0;
    for (int32_t i = 1; i <= FMaxLevel; ++i) {
      // The picture holds two frames side by side: reached levels use the one at x 19, the others
      // the one at 0. A level 2 item of 3 shows two reached marks and one open.
      const int32_t from = int32_t(item.Count) >= i ? 19 : 0;
      DrawMenuPictureRect(FLevelMarkPic, FLeft + FMarksLeft + LevelMarkPitch * (i - 1), FTop + 290,
                          TRect{from, 0, from + 19, 20}, true);
    }
    if (FMaxLevel != 0) {
      for (const TInlayText* t : {&FCurrentText, &FNextText})
        if (!t->Text.empty())
          DrawControlText(0, t->X, t->Y, 0, 0xFFFF, 0, std::max(8, t->Width), 18, t->Text, true);
      DrawControlText(0, FLeft + 193, FTop + 320, 0, InlayTitleColour, 0, 16, 18, "=>", true);
    }
    DrawControlText(2, FLeft + 189, FTop + 360, 0, 0xF800, 0, 12, 18, "?", true);
  }
  const std::string title = FMode >= 1 && FMode <= 4 ? GB(InlayTitles[FMode - 1]) : std::string();
  // Twelve pixels a GB byte: a title of four characters is 96 wide. The minimum keeps the width
  // above zero for an empty title.
  DrawControlText(2, FLeft + (FMode == 4 ? 153 : 132), FTop + (FMode == 4 ? 40 : 58), 0, InlayTitleColour, 0,
                  std::max(12, 12 * int32_t(title.size())), 18, title, true);
}
