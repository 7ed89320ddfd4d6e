// The repair box.
#include "items/zov_repairbox.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "items/equipment_bags.h"
#include "items/item_colours.h"
#include "items/item_fields.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"

// Owns the box while it is open; while it is set OpenRepairBox makes no other.
std::unique_ptr<Tzov_RepairBox> RepairBox;

namespace {

constexpr uint8_t RepairSubCode = 0x1D;

std::string Cut20(std::string Text) {
  // The limit is in bytes, so it holds ten two-byte GB characters.
  if (Text.size() > 20) Text.resize(20);
  return Text;
}

}  // namespace

int32_t Tzov_RepairBox::QualityOf(uint8_t Charges, uint8_t FullCharges) {
  // A table row without full charges would divide by zero: such a piece
  // counts as whole.
  if (FullCharges == 0) return 100;
  // The division rounds down, so a piece just short of full stays below 100: 199 of 200 gives 99.
  // MouseDown relies on this when it takes 100 for whole.
  return Charges * 100 / FullCharges;
}

Tzov_RepairBox::Tzov_RepairBox() {
  SetBounds(90, 60, 640, 414);
  FPicture = MenuPictureNumber("market02");
  FEnabled = 1;
  FVisible = 1;
  auto* close = new Twb_CloseButton(this);
  close->SetBounds(600, 20, 16, 16);
  close->FPicture = MenuPictureNumber("cls002");
  close->FVisible = 1;
  close->FEnabled = 1;
  close->OnClick = [this](int32_t) { Close(); };
  PictureButton(this, 400, 105, 17, 20, "pad018")->OnClick = [this](int32_t) { PageUp(); };
  PictureButton(this, 400, 352, 17, 20, "pad019")->OnClick = [this](int32_t) { PageDown(); };
  PictureButton(this, 475, 350, 56, 30, "saf001")->OnClick = [this](int32_t) { RepairClick(); };
}

// Must run before FillList, which picks the pieces by FRepairClass. An unlisted code gets class 0
// and with it an empty list.
void Tzov_RepairBox::SetBox(uint16_t BoxCode, uint8_t Uses) {
  FBoxCode = BoxCode;
  FUses = Uses;
  switch (BoxCode) {
    case 48030: case 58536: FRepairClass = 2101; break;
    case 48031: case 58537: FRepairClass = 2201; break;
    case 48032: case 58538: FRepairClass = 2301; break;
    case 48041: FRepairClass = 2501; break;
    default: FRepairClass = 0;
  }
}

void Tzov_RepairBox::FillList() {
  // Entry 0 is a blank placeholder, so real entries start at 1 and a 0 in FRows can mean an empty
  // row.
  FEntries.assign(1, TRepairEntry());
  switch (FRepairClass) {
    case 2101: case 2102: case 2201: case 2202: case 2301: case 2302: case 2501: case 2502: break;
    default:
      Refresh();
      return;
  }
  ForEachEquipmentPiece([this](int Bag, const TBagSlot& Piece, const TItemRecord& Item) {
    // The wanted class moves up with the bag: for 2101 a piece in bag 1 must be of class 2101 and
    // one in bag 2 of class 2102.
    if (RepairClass(Item) != FRepairClass + Bag - 1) return;
    TRepairEntry e;
    e.Code = uint16_t(Piece.ItemId);
    e.Durability = Piece.Durability;
    e.Charges = Piece.Charges;
    e.Name = Cut20(Item.Name.Text());
    e.Quality = Cut20(std::to_string(QualityOf(e.Charges, Item.FullCharges)) + GB("％"));
    FEntries.push_back(e);
  });
  const int32_t listed = int32_t(FEntries.size()) - 1;
  FPageCount = listed / RowsPerPage + 1;
  // Takes back the extra page when the last one is exactly full. With N rows per page, N pieces
  // give 1 + 1 - 1 = 1 page and N + 1 pieces give 2; an empty list keeps its one page.
  if (listed >= RowsPerPage && listed % RowsPerPage == 0) --FPageCount;
  Refresh();
}

// Maps the rows of the current page to entries and recounts the ticks, so it has to follow each
// change of page, list or tick. The count runs over the entries of all pages, which makes the
// limit in MouseDown hold for the whole list.
void Tzov_RepairBox::Refresh() {
  const int32_t listed = int32_t(FEntries.size()) - 1;
  for (int32_t i = 0; i < RowsPerPage; ++i) {
    const int32_t entry = (FPage - 1) * RowsPerPage + i + 1;
    FRows[i] = entry >= 1 && entry <= listed ? entry : 0;
  }
  FTickedCount = 0;
  for (const TRepairEntry& e : FEntries)
    if (e.Code != 0 && e.Ticked) ++FTickedCount;
}

void Tzov_RepairBox::PageUp() {
  if (FPage > 1) --FPage;
  Refresh();
}

void Tzov_RepairBox::PageDown() {
  if (FPage < FPageCount) ++FPage;
  Refresh();
}

void Tzov_RepairBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  // This test keeps the row index below within FRows. Rows are 27 pixels high from y = 100, so y =
  // 154 gives 54 / 27 = 2, the third row.
  if (x < 100 || x >= 390 || y < 100 || y >= 100 + 27 * RowsPerPage) return;
  const int32_t entry = FRows[(y - 100) / 27];
  if (entry == 0) return;
  TRepairEntry& e = FEntries[size_t(entry)];
  // The limits apply to ticking only; a tick can be taken off at any time. With 3 uses the fourth
  // tick is refused.
  if (!e.Ticked) {
    if (FTickedCount + 1 > FUses) {
      Notice("修复数量已达上限");
      return;
    }
    int row = 0;
    if (QualityOf(e.Charges, GetItemRecord(e.Code, row).FullCharges) == 100) {
      Notice("此物品良率完整,无须修复");
      return;
    }
  }
  e.Ticked = e.Ticked ? 0 : 1;
  Refresh();
}

void Tzov_RepairBox::RepairClick() {
  if (FTickedCount == 0) return;
  // The head is five bytes: the box code low byte first, two zeros and the uses; 48030 starts with
  // 9E BB. Five bytes follow for each ticked piece, so two pieces make 15 in all. The brace lists
  // keep zero bytes as data, where a C string would end at them.
  std::string payload = {char(FBoxCode & 0xFF), char(FBoxCode >> 8), 0, 0, char(FUses)};
  for (const TRepairEntry& e : FEntries)
    if (e.Code != 0 && e.Ticked)
      payload += {char(e.Code & 0xFF), char(e.Code >> 8), char(e.Durability & 0xFF),
                  char(e.Durability >> 8), char(e.Charges)};
  if (MsgSender) MsgSender->SendTournamentCommand(RepairSubCode, payload);
  // Closing comes last because the payload is built from the box's own fields.
  Close();
}

void Tzov_RepairBox::Close() {
  DisposeFormSlot(RepairBox, this);
}

void Tzov_RepairBox::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("market04"), FLeft + 100, FTop + 100, true);
  static constexpr struct {
    int32_t Left;
    const char* Text;
  } kHeads[] = {{95, "↓点选"}, {165, "物品"}, {288, "良率"}, {345, "状况"}};
  for (const auto& h : kHeads)
    DrawControlText(0, FLeft + h.Left, FTop + 80, 0, ItemColour::Red, 0, 400, 16, GB(h.Text), true);
}

void Tzov_RepairBox::DrawContents() {
  static constexpr const char* kTitles[7] = {"日 光 宝 盒",     "月 光 宝 盒",     "星 光 宝 盒",
                                             "冰 系 修 复 盒",  "日 光 修 复 包",  "月 影 修 复 包",
                                             "星 河 修 复 包"};
  // Font colour values: 64512 is orange; the renderer draws both values
  // past 65534 white.
  static constexpr int32_t kTitleColours[3] = {64512, 16777215, 16776960};
  int32_t title = -1, left = 210;
  int32_t colour = 16777215;
  // Picks the index into kTitles: 48030-48032 give 0-2, 48041 gives 3 and 58536-58538 give 4-6.
  // The last group reuses the three colours, so 58537 has title 5 and colour 1. Other codes leave
  // title at -1 and draw none.
  if (FBoxCode >= 48030 && FBoxCode <= 48032)
    title = FBoxCode - 48030, left = 250, colour = kTitleColours[title];
  else if (FBoxCode == 48041)
    title = 3;
  else if (FBoxCode >= 58536 && FBoxCode <= 58538)
    title = 4 + FBoxCode - 58536, colour = kTitleColours[FBoxCode - 58536];
  if (title >= 0)
    DrawControlText(2, FLeft + left, FTop + 40, 1, colour, 0, 400, 24,
                    GB(kTitles[title]), true);
  DrawControlText(0, FLeft + 400, FTop + 50, 0, ItemColour::Green, 0, 400, 16,
                  GB("剩余使用次数:") + std::to_string(FUses), true);
  // More than 1, since the placeholder entry is always in the list.
  if (FEntries.size() > 1) {
    const int32_t tick = MenuPictureNumber("seaf75");
    for (int32_t i = 0; i < RowsPerPage; ++i) {
      if (FRows[i] == 0) continue;
      const TRepairEntry& e = FEntries[size_t(FRows[i])];
      // The text sits 8 pixels below the top of its row; the step of 27 must stay equal to the one
      // MouseDown divides by.
      const int32_t y = FTop + 108 + 27 * i;
      DrawControlText(0, FLeft + 135, y, 0, ItemColour::White, 0, 400, 16, e.Name, true);
      DrawControlText(0, FLeft + 288, y, 0, ItemColour::White, 0, 400, 16, e.Quality, true);
      if (e.Ticked) DrawMenuPicture(tick, FLeft + 105, y, true);
      int row = 0;
      const int32_t c = e.Charges, f = GetItemRecord(e.Code, row).FullCharges;
      const char* word;
      TColor565 wordColour;
      // Grades the charges in fifths of the full value, multiplying instead of dividing so that
      // nothing is rounded. With 10 full charges, 10 takes the first word, 8-9 the second, 6-7 the
      // third and 4-5 the fourth. Below one fifth is tested before the final else, so 0-1 get the
      // red word and 2-3 the last one.
      if (c == f || f == 0)
        word = "极佳", wordColour = 2047;
      else if (5 * c >= 4 * f)
        word = "佳", wordColour = 2047;
      else if (5 * c >= 3 * f)
        word = "良好", wordColour = 2016;
      else if (5 * c >= 2 * f)
        word = "普通", wordColour = 65535;
      else if (5 * c < f)
        word = "快坏了", wordColour = ItemColour::Red;
      else
        word = "不佳", wordColour = 0xFFE0;
      DrawControlText(0, FLeft + 332, y, 0, wordColour, 0, 400, 16, GB(word), true);
    }
  }
  // Focus and the modal state are set again at each painting; OpenRepairBox does not set them
  // itself and relies on this.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tzov_RepairBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The order is the drawing order: the pictures first, then the titles and rows over them, and
  // the buttons last so that they stay on top.
  Paint();
  DrawContents();
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  PaintChildren(Handler);
}

void OpenRepairBox(uint16_t Code, uint8_t Charges) {
  if (RepairBox || DZ_Fight) return;
  RepairBox = std::make_unique<Tzov_RepairBox>();
  if (MenuHandler) MenuHandler->AddForm(RepairBox.get());
  // Codes 58536-58538 allow one repair whatever Charges says: 58537 with 5 charges gets 1 use,
  // 48031 with 5 gets 5.
  RepairBox->SetBox(Code, Code >= 58536 && Code <= 58538 ? 1 : Charges);
  RepairBox->FillList();
}
