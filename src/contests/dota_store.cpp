// The war mode's shop: the goods of the ground's table and the own hero's
// six item places.
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "battle/war_tables.h"
#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/bounds.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

// Runs the shop window: it loads the goods for the current map, shows them above the own hero's
// six items, and turns clicks into buy or sell requests. The constructor fills this shared table
// from a data file and both grids from it and the hero's slot, so the map and hero are read once,
// at construction. The two tabs only set FSellMode, which decides whether a click on a good or on
// an item is honoured. Buy and Sell check local data and send a message; they change neither gold
// nor items themselves.
TDotaStoreRecord DotaStoreTable[DotaStoreRecords];
std::unique_ptr<TZov_DotaStore> DotaStore;

namespace {

// The grid's byte for an item's argument: 200 shows as 199.
uint8_t ShownArg(uint8_t Arg) { return Arg == 200 ? 199 : Arg; }


// The own hero's slot as the battle display shows it, null without one.
TDotaHeroSlot* OwnHero() {
  // Slots count from 1, so entry 0 of DotaHeroSlots is never handed out and an FOwnSlot of 0 gives
  // null.
  if (!Warkind19Form) return nullptr;
  const int32_t slot = Warkind19Form->FOwnSlot;
  return slot >= 1 && slot <= DotaHeroSlotCount ? &DotaHeroSlots[slot] : nullptr;
}

// Reads the whole table; a short file keeps what it holds and raises.
void ReadStoreTable(const std::string& Path) {
  ReadOnlyFile file(Path);
  std::string bytes(size_t(DotaStoreRecords) * DotaStoreRecordSize, '\0');
  const size_t have = size_t(std::min<int64_t>(file.Size(), int64_t(bytes.size())));
  if (have > 0) file.ReadAt(0, bytes.data(), have);
  // Only whole records are decoded: a file of two and a half records fills entries 0 and 1, and
  // the later entries keep what they held before.
  for (size_t r = 0; r * DotaStoreRecordSize + DotaStoreRecordSize <= have; ++r) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + r * DotaStoreRecordSize;
    TDotaStoreRecord& record = DotaStoreTable[r];
    // Numbers are little-endian and assembled byte by byte, so bytes 0x34 0x12 give code 0x1234
    // whatever the host's byte order. Byte 2 is skipped.
    record.ItemCode = uint16_t(p[0] | p[1] << 8);
    record.State = p[3];
    record.Price = int32_t(uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24);
  }
  // Raised after the loop, so the records that were read are already in the table when the caller
  // sees the error.
  if (have < bytes.size()) throw EInOutError("shop table too short: " + Files::ShownPath(Path));
}

}  // namespace

std::string DotaStoreTableName(int32_t Map, uint8_t Kind) {
  auto in = [Map](int32_t First, int32_t Last) { return Map >= First && Map <= Last; };
  if (in(17011, 17090)) return "\\dat\\dthing2.tbl";
  // Kind matters only for these maps: 17128 gives dthing4 for kind 3 and dthing3 for any other.
  // The ranges have gaps, so 17173 falls through to the default table.
  if (in(17128, 17129) || in(17164, 17172) || in(17174, 17175) || in(17316, 17333))
    return Kind == 3 ? "\\dat\\dthing4.tbl" : "\\dat\\dthing3.tbl";
  if (Map == 17339) return "\\dat\\dthing5.tbl";
  if (Map == 17341) return "\\dat\\dthing6.tbl";
  return "\\dat\\dthing.tbl";
}

TZov_DotaStore::TZov_DotaStore(uint8_t Kind) {
  SetBounds(277, 24, 383, 460);
  FVisible = 1;
  FBackground = MenuPictureNumber("scr004");
  FPanel = MenuPictureNumber("psn001");
  LoadFrameStyle2();
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(320, 30, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { Close(); };

  FGoods = new TDorv_Grid(this);
  FGoods->SetBounds(64, 88, 272, 50);
  FGoods->SetPicture("market03");
  FGoods->SetupCells(5, 4, 0, 1);
  FGoods->FSwapLocked = FGoods->FDragLocked = 1;
  FGoods->CreateScrollBar(MakeBounds(206, 28, 27, 168), "scr001", MakeBounds(211, 5, 18, 20), "scr002",
                          MakeBounds(211, 144, 18, 20), "scr003", MakeBounds(206, 28, 24, 20), 168, 5);
  FItems = new TDorv_Grid(this);
  FItems->SetBounds(64, 260, 123, 85);
  FItems->SetPicture("Dota115");
  FItems->SetupCells(3, 2, 0, 0);
  FItems->FSwapLocked = FItems->FDragLocked = 1;

  const bool simplified = IsSimplifiedChinese(false);
  FBuyTab = new Twb_TabButton(this);
  FBuyTab->SetBounds(195, 285, 56, 30);
  FBuyTab->FPicture = MenuPictureNumber(simplified ? "Buy004s" : "Buy004");
  FBuyTab->FEnabled = 1;
  FBuyTab->OnClick = [this](int32_t) { BuyTab(); };
  FSellTab = new Twb_TabButton(this);
  FSellTab->SetBounds(260, 285, 56, 30);
  FSellTab->FPicture = MenuPictureNumber(simplified ? "Buy005s" : "Buy005");
  FSellTab->FEnabled = 1;
  FSellTab->OnClick = [this](int32_t) { SellTab(); };
  FBuyTab->SetSelected(true);

  const std::string path = DataFolder + DotaStoreTableName(OwnMapNo(), Kind);
  // Without a table file the window still opens with working tabs, but both grids stay unfilled
  // and get no click handlers.
  if (!Files::FileExists(path)) return;
  ReadStoreTable(path);
  int32_t count = 0;
  for (const TDotaStoreRecord& record : DotaStoreTable) count += record.ItemCode != 0;
  // FItemCount is a single byte; 300 goods would wrap to 44, so a larger count raises instead.
  if (count > 255) throw EIntOverflow("shop table: more than 255 goods");
  FItemCount = uint8_t(count);
  FGoods->FPages.assign(1, {});
  // Records past the count are not shown even when they hold a good: the
  // count of goods is taken as the last record shown.
  for (int32_t r = 0; r < FItemCount; ++r)
    if (DotaStoreTable[r].ItemCode != 0)
      FGoods->AddBagItem(1, DotaStoreTable[r].ItemCode, 0, DotaStoreTable[r].State, 0);
  FGoods->OnCellClick = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
    Buy(Code);
  };
  // From here on FItemCount means the hero's item places, no longer the goods; Buy uses it to
  // bound its search for a free place.
  FItemCount = 6;
  FItems->FPages.assign(1, {});
  // Arguments pass through ShownArg on their way into the grid, so Sell must map them the same way
  // to find the clicked item again.
  if (const TDotaHeroSlot* own = OwnHero())
    for (const TDotaSlotItem& item : own->Items) FItems->AddBagItem(1, item.ItemCode, 0, ShownArg(item.ItemArg), 0);
  FItems->OnCellClick = [this](uint16_t Code, uint16_t, uint8_t State, uint8_t, uint16_t, const std::string&) {
    Sell(Code, State);
  };
}

void TZov_DotaStore::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TZov_DotaStore::Close() {
  // Runs inside the close button's own press: the window is let go of now
  // and freed at the window manager's next flush.
  DisposeFormSlot(DotaStore, this);
  // The rest of the method uses only globals, since the window has already been given up.
  const int32_t map = OwnMapNo();
  // On maps 17011 to 17090 closing ends with the window. Elsewhere, with a battle running, it also
  // sends the battle a map click at 0, 0 and resets the display's mode.
  if ((map < 17011 || map > 17090) && DZ_Fight) {
    DZ_Fight->ClickMap(0, 0, 1);
    if (Warkind19Form) Warkind19Form->FMode = 0;
  }
}

void TZov_DotaStore::BuyTab() {
  FSellMode = 0;
  FBuyTab->SetSelected(true);
  FSellTab->SetSelected(false);
}

void TZov_DotaStore::SellTab() {
  FSellMode = 1;
  FSellTab->SetSelected(true);
  FBuyTab->SetSelected(false);
}

// Refuses in sell mode, then checks the price, then looks for an empty place. With no own hero or
// no empty place it returns without a notice.
void TZov_DotaStore::Buy(uint16_t Code) {
  if (FSellMode == 1) {
    Notice("次区只许「买」！", 0);
    return;
  }
  TDotaHeroSlot* own = OwnHero();
  if (!own) return;
  for (const TDotaStoreRecord& record : DotaStoreTable) {
    if (record.ItemCode != Code) continue;
    // The gold is unsigned; a negative price lets the purchase through.
    if (record.Price >= 0 && uint32_t(record.Price) > own->Status.Gold) {
      Notice("玩家身上无足够金额！", 0);
      return;
    }
    // The first record with the code settles the price, even if a later one repeats it. Gold equal
    // to the price is enough: 500 buys a good at 500, 499 does not.
    break;
  }
  for (int32_t p = 0; p < FItemCount && p < 6; ++p)
    if (own->Items[p].ItemCode == 0) {
      if (MsgSender) MsgSender->SendWarShopBuy(Code);
      return;
    }
}

void TZov_DotaStore::Sell(uint16_t Code, uint8_t State) {
  if (FSellMode != 1) {
    Notice("次区只许「卖」！", 0);
    return;
  }
  const TDotaHeroSlot* own = OwnHero();
  if (!own) return;
  // The first place matching both code and shown argument is sold. Places are sent counting from
  // 1, so a match in Items[2] goes out as place 3.
  for (int32_t p = 0; p < 6; ++p)
    if (own->Items[p].ItemCode == Code && ShownArg(own->Items[p].ItemArg) == State) {
      if (MsgSender) MsgSender->SendWarShopSell(uint8_t(p + 1), Code);
      return;
    }
}

void TZov_DotaStore::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPictureRect(FBackground, x, y, TRect{0, 0, 363, 280}, true);
  // The background is put together from slices: this one takes source rows 360 to 483 and covers
  // the last ten rows of the slice above, leaving out rows 280 to 360.
  DrawMenuPictureRect(FBackground, x, y + 270, TRect{0, 360, 363, 483}, true);
  DrawMenuPictureRect(FBackground, x + 64, y + 250, TRect{50, 72, 285, 130}, true);
  DrawMenuPictureRect(FPanel, 374, 284, TRect{100, 34, 260, 110}, true);
  FGoods->Paint();
  FItems->Paint();
  DrawControlText(0, x + 142, y + 58, 0, 0xFE04, 0, 180, 18, GB("商  店"), true);
}

void TZov_DotaStore::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the hover before its children are handled, so that a child under the mouse
  // can still take it over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
