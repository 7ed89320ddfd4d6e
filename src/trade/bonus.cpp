/*
 * Runs a small menu window whose mode decides its layout, its rows and what a press on a row leads
 * to. Open fills the fields for the mode; Paint and RowAt share one table of row rectangles, so
 * the lit row is also the one a press chooses. MouseDown stores the row in FChoice and DoChoice
 * branches on it, often to a dialog whose callback comes back into this object or, for recycling,
 * into a static method. The item menu reads its item and count from ItemForm. Close gives the
 * window up, so it comes after the last use of a member.
 */
#include "trade/bonus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/skill_helpers.h"
#include "items/item_transfer.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<TDorv_Bonus> Dorv_Bonus;

namespace {

// BonusRowHover is the backdrop of the row under the mouse; the other two are text colours, with
// and without the mouse on the row.
constexpr TColor565 BonusRowHover = 0xF800, BonusRowHoverText = 2016, BonusRowText = 31;

// Left and Top place the window on the screen, while the close button's place is an offset inside
// it, such as 170 in a window 196 wide.
struct TBonusLayout {
  int32_t Left, Top, Width, Height;
  const char* Picture;
  int32_t CloseLeft, CloseTop;
};

// Modes 1 and 4, and any number without a layout of its own, get the small one. The layouts are
// static, so the returned reference stays valid.
const TBonusLayout& BonusLayout(uint8_t Mode) {
  static const TBonusLayout small = {300, 200, 196, 144, "add004", 170, 10};
  static const TBonusLayout exchange = {300, 100, 254, 240, "ash002", 230, 10};
  static const TBonusLayout code = {300, 10, 196, 144, "add004", 170, 10};
  static const TBonusLayout packages = {300, 110, 295, 326, "cwugon2", 258, 21};
  if (Mode == 2) return exchange;
  if (Mode == 3) return code;
  if (Mode >= 5 && Mode <= 7) return packages;
  return small;
}

// The row rectangles of a mode, in window coordinates (right and bottom
// inside).
std::vector<TRect> BonusRowRects(uint8_t Mode, size_t Rows) {
  // Paint draws its rows at these same left and top offsets, so the two must change together.
  // Modes without a branch here, such as 3, return no rectangles, and a press in them chooses
  // nothing.
  std::vector<TRect> rects;
  if (Mode == 1) {
    rects = {TRect{50, 50, 146, 66}, TRect{50, 80, 146, 96}};
  } else if (Mode == 2) {
    for (int32_t i = 0; i < 3; ++i) rects.push_back(TRect{14, 20 + 60 * i, 142, 36 + 60 * i});
  } else if (Mode == 4) {
    for (int32_t i = 0; i < int32_t(Rows); ++i) rects.push_back(TRect{25, 25 + 25 * i, 250, 41 + 25 * i});
  } else if (Mode >= 5 && Mode <= 7) {
    // The second row, i = 1, spans 120 to 136 from the window's top.
    for (int32_t i = 0; i < int32_t(Rows); ++i) rects.push_back(TRect{30, 80 + 40 * i, 250, 96 + 40 * i});
  }
  return rects;
}

// Back does double duty: it is passed on as the background colour, and 0 also turns the last
// argument on. Paint passes 0 for all text except the hovered row.
void BonusText(int32_t X, int32_t Y, TColor565 Colour, TColor565 Back, int32_t Wrap, const std::string& Gb) {
  DrawControlText(0, X, Y, 0, Colour, Back, Wrap, 18, Gb, Back == 0);
}

}  // namespace

TDorv_Bonus::TDorv_Bonus() {
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->OnMouseDown = [this] { Close(); };
  // A provisional layout: Open sets the bounds, the picture and the close button again for its own
  // mode.
  const TBonusLayout& l = BonusLayout(1);
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  FPicture = MenuPictureNumber(l.Picture);
  FCloseButton->SetBounds(l.CloseLeft, l.CloseTop, 16, 16);
  SetVisible(false);
}

// The window should already be added to MenuHandler, as DoChoice does, because the last steps
// focus it and make it modal. Modes 1 and 2 ignore Data.
void TDorv_Bonus::Open(int32_t Mode, const std::string& Data) {
  FMode = uint8_t(Mode);
  const TBonusLayout& l = BonusLayout(FMode);
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  FPicture = MenuPictureNumber(l.Picture);
  FCloseButton->SetBounds(l.CloseLeft, l.CloseTop, 16, 16);
  // The row count drives the rectangles in modes 4 to 7, so rows of an earlier mode must not
  // survive.
  FRows.clear();
  if (FMode == 3) {
    FCode = Data.substr(0, 10);
    // The length is tested first because substr throws when its start lies past the end. Bytes
    // after the thirtieth are ignored.
    FPassPhrase = Data.size() > 10 ? Data.substr(10, 20) : std::string();
  } else if (FMode == 4) {
    // For "Potion#@#(1..3)" the name is "Potion" and the range "(1..3)". Without the mark the
    // whole of Data becomes the name and the range stays empty.
    const size_t mark = Data.find("#@#");
    const std::string name = Data.substr(0, mark);
    FItemName = name;
    const std::string range = mark == std::string::npos ? std::string() : Data.substr(mark + 3);
    FPromptShortcut = GB("请输入要放置「") + name + GB("」的物品到快捷列的数量") + range;
    FPromptDrop = GB("请输入要丢弃「") + name + GB("」物品的数量") + range;
    FPromptRecycle = GB("请输入要系统回收「") + name + GB("」物品的数量") + range;
    // "(1..count)": the count between ".." and ")".
    const size_t dots = range.find("..");
    // In "(1..3)" the dots are at 2 and the bracket at 5, so one character is taken from position
    // 4: "3". With no bracket the length is huge and substr takes the rest.
    FCountText = dots == std::string::npos ? std::string() : range.substr(dots + 2, range.find(')') - dots - 2);
    FRows = {GB("1.放置快捷列"), GB("2.丢弃此类物品"), GB("3.系统资源回收"), GB("4.统计此类物品数量")};
  } else if (FMode >= 5 && FMode <= 7) {
    // One row for each package the item may be exchanged for.
    static const char* const Packages[] = {"第一组宝物", "第二组宝物", "第三组宝物", "第四组宝物"};
    for (int i = 0; i < (FMode == 5 ? 4 : 3); ++i) FRows.push_back(GB(Packages[i]));
  }
  // Without a MenuHandler the fields are still filled, but the window is neither focused nor
  // modal.
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

int32_t TDorv_Bonus::RowAt(int32_t X, int32_t Y) const {
  const std::vector<TRect> rects = BonusRowRects(FMode, FRows.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    // With the small layout at 300,200, mode 1's second row covers x 350 to 446 and y 280 to 296
    // on the screen.
    if (X >= FLeft + r.Left && X <= FLeft + r.Right && Y >= FTop + r.Top && Y <= FTop + r.Bottom)
      return int32_t(i);
  }
  return -1;
}

void TDorv_Bonus::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The hovered row is worked out afresh at each paint from the mouse position, so no hover state
  // has to be kept.
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  const auto row = [&](int32_t I, int32_t X, int32_t Y, int32_t Wrap, const std::string& Gb) {
    BonusText(FLeft + X, FTop + Y, I == hovered ? BonusRowHoverText : BonusRowText,
              I == hovered ? BonusRowHover : 0, Wrap, Gb);
  };
  switch (FMode) {
    case 1:
      row(0, 50, 50, 96, GB("填介绍人资料"));
      row(1, 50, 80, 96, GB("兑换回馈红利"));
      break;
    case 2: {
      static const char* const Rows[] = {"A.回馈红利 3 点", "B.回馈红利 5 点", "C.回馈红利 10 点"};
      // Under each choice what it buys: dolls and points, C two tickets too.
      static const char* const Packages[] = {"《娃娃+点数》", "《娃娃+点数》", "《娃娃+点数+两张券》"};
      for (int32_t i = 0; i < 3; ++i) {
        row(i, 14, 20 + 60 * i, 200, GB(Rows[i]));
        // Drawn without the row helper, so this line never lights up. It starts 20 below its row's
        // top, outside the clickable rectangle, which ends at 16.
        BonusText(FLeft + 30, FTop + 40 + 60 * i, BonusRowText, 0, 200, GB(Packages[i]));
      }
      break;
    }
    case 3:
      BonusText(FLeft + 15, FTop + 50, BonusRowText, 0, 150, GB("报到代码："));
      BonusText(FLeft + 15, FTop + 80, BonusRowText, 0, 200, GB("通关密语："));
      BonusText(FLeft + 95, FTop + 50, 0xF800, 0, 150, FCode);
      // The pass phrase (up to 20 bytes) wraps inside the window, as wide a
      // margin on the right as the labels have on the left.
      BonusText(FLeft + 95, FTop + 80, 0xF800, 0, FWidth - 95 - 15, FPassPhrase);
      break;
    case 4:
      for (int32_t i = 0; i < int32_t(FRows.size()); ++i) row(i, 25, 25 + 25 * i, 208, FRows[size_t(i)]);
      break;
    case 5:
    case 6:
    case 7:
      BonusText(FLeft + 74, FTop + 40, 2113, 0, 232, GB("请选择要兑换的宝物"));
      // The number and the name are two texts with the same row index, so they change colour
      // together.
      for (int32_t i = 0; i < int32_t(FRows.size()); ++i) {
        row(i, 30, 80 + 40 * i, 232, std::to_string(i + 1) + ".");
        row(i, 46, 80 + 40 * i, 232, FRows[size_t(i)]);
      }
      break;
    default: break;
  }
}

// FChoice counts from 1, unlike RowAt, because the value also goes out in the requests. A press
// beside the rows leaves the earlier choice as it was.
void TDorv_Bonus::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  FChoice = row + 1;
  DoChoice();
}

void TDorv_Bonus::DoChoice() {
  if (FMode == 1) {
    if (FChoice == 1) {
      Notice("活动已结束");
      return Close();
    }
    // The exchange takes the place of the menu: one window, in mode 2.
    Close();
    // Close has emptied the slot by now. Assigning over a filled one would destroy this window in
    // the middle of its own method, and from here on the global must be used, not the members.
    Dorv_Bonus = std::make_unique<TDorv_Bonus>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_Bonus.get());
    Dorv_Bonus->Open(2, std::string());
    return;
  }
  if (FMode == 2) {
    // Hidden rather than closed, because ExchangeConfirmed still needs this object and its
    // FChoice.
    if (MenuHandler) MenuHandler->HideForm(this);
    if (!OKCancelForm) return;
    static const char* const Letters[] = {" A ", " B ", " C "};
    // The clamp keeps the letter's index within the table: choice 2 gives index 1, " B ".
    OKCancelForm->ShowConfirm(FChoice, GB("你已确定选择兑换") + Letters[std::clamp(FChoice, 1, 3) - 1] + GB("选项"),
                              [this](bool OK, int32_t) { ExchangeConfirmed(OK); }, TDialogOwner(*this));
    return;
  }
  if (FMode == 4) {
    if (FChoice == 1) return ChooseShortcutBar();
    if (FChoice == 2 || FChoice == 3) return ChooseDropOrRecycle();
    if (FChoice == 4) {
      // The count shown is the text cut from Data when the window opened, not a new count of the
      // bags.
      if (NoteForm)
        NoteForm->AddChatLine(GB("您身上目前有「") + FCountText + GB("」个「") + FItemName + GB("」"), 16, 0, false);
      return Close();
    }
  }
  // The range check protects the FRows lookup below. The window is not hidden here, since Cancel
  // returns to it.
  if (FMode >= 5 && FMode <= 7 && OKCancelForm && FChoice >= 1 && FChoice <= int32_t(FRows.size())) {
    OKCancelForm->ShowConfirm(FChoice,
                              GB("确定要换『") + FRows[size_t(FChoice - 1)] + "_" + GB("(一经按下「确认」后,恕无法退换宝物)"),
                              [this](bool OK, int32_t) { PackageConfirmed(OK); }, TDialogOwner(*this));
  }
}

void TDorv_Bonus::PackageConfirmed(bool OK) {
  if (!OK) {
    // Cancel makes this window modal again, so another package can be picked.
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  // Each item's packages have a sub-code of their own; the byte is the row,
  // moved by 2 for the second item's.
  const uint8_t subCode = uint8_t(100 + (FMode - 5));
  // Modes 5, 6 and 7 send sub-codes 100, 101 and 102. The second row goes out as 2 in modes 5 and
  // 7 but as 4 in mode 6, whose three rows are numbered 3 to 5.
  const uint8_t row = uint8_t(FChoice + (FMode == 6 ? 2 : 0));
  if (MsgSender) MsgSender->SendActivityCommand(subCode, std::string(1, char(row)));
  Close();
}

void TDorv_Bonus::ChooseShortcutBar() {
  if (!ItemForm || !ItemForm->CanPutLastOnShortcut() || !TextInputForm) return;
  // The prompt is copied because Close gives up the window that holds it. For the same reason the
  // callback captures the item form and not this.
  const std::string prompt = FPromptShortcut;
  Close();
  Twb_ItemForm* items = ItemForm.get();
  TextInputForm->ShowNumberInput(
      prompt, 0, [items](bool OK, int32_t Count) { items->PutOnShortcutBar(OK, Count); },
      TDialogOwner(*items));
}

// The checks run from the item and the map to the item's class, and the amount is asked last. A
// refusal with a notice also closes the window; the early returns without one leave it open.
void TDorv_Bonus::ChooseDropOrRecycle() {
  if (!ItemForm || !OwnRole) return;
  const Twb_ItemForm& items = *ItemForm;
  const uint16_t id = items.FQuickId;
  const int32_t map = SceneMap();
  // Some maps take these items back rather than let them lie about.
  if ((map == 9122 || map == 9140 || map == 9141) && id >= 44002 && id <= 44007) FChoice = 3;
  // Read after the map rule above, which may have turned a drop into a recycle. AmountEntered
  // reads FChoice again, so the prompt and the later action agree.
  const bool recycle = FChoice == 3;
  if (CheckItemActivated(id, uint16_t(items.FQuickDurability), items.FQuickCharges)) return;
  if (map == 1802) return;
  // A contest stops recycling as well as dropping, while the blocked point further down concerns
  // dropping alone.
  if (StageCtrl && StageCtrl->FInContest) {
    Notice("比赛中无法丢弃物品");
    return Close();
  }
  // Item 40943 can be neither dropped nor recycled while the waist bag still holds items.
  if (id == 40943 && OwnRole->HasWaistBagItems()) {
    Notice("请先卸下霹雳腰包上的东西");
    return Close();
  }
  const Twb_Man* own = OwnMan();
  if (!recycle && ItemNpcManager && own && ItemNpcManager->IsPointBlocked(own->GetX(), own->GetY())) {
    Notice("请留口饭给别人吧");
    return Close();
  }
  const uint8_t transferClass = ItemRow(id).UseType;
  // Items of these four classes can't be dropped at all; recycling them is allowed just for those
  // that IsRecyclableSpecialItem accepts.
  const bool kept = transferClass == 4 || transferClass == 5 || transferClass == 8 || transferClass == 9;
  if (kept && !(recycle && IsRecyclableSpecialItem(id))) {
    Notice("此物品无法丢弃");
    return Close();
  }
  if (!TextInputForm) return;
  // The window is hidden but kept, because AmountEntered needs its FChoice and FItemName.
  if (MenuHandler) MenuHandler->HideForm(this);
  TextInputForm->ShowNumberInput(recycle ? FPromptRecycle : FPromptDrop, 0,
                                 [this](bool OK, int32_t N) { AmountEntered(OK, N); }, TDialogOwner(*this));
}

void TDorv_Bonus::AmountEntered(bool OK, int32_t N) {
  const bool recycle = FChoice == 3;
  // While the server has switched dropping off the answer is dropped silently
  // and the window stays.
  if (!recycle && StageCtrl && StageCtrl->FActionLock) return;
  if (OK && ItemForm && OwnRole) {
    Twb_ItemForm& items = *ItemForm;
    if (recycle) {
      // For item 40943, or an amount of 0 or less, no question is asked and the window simply
      // closes.
      if (items.FQuickId != 40943 && N > 0 && OKCancelForm) {
        // The amount is stored in the item form because RecycleConfirmed is static and reads it
        // there. With 3 pieces carried, 7 becomes 3 and 2 stays 2.
        items.FQuickCount = std::min(N, items.FQuickCount);
        // The callback captures nothing and the item form is named as owner, since this window
        // closes below, before the answer comes.
        OKCancelForm->ShowConfirm(
            0, GB("确定要系统回收「") + FItemName + GB("」物品") + std::to_string(items.FQuickCount) + GB("个"),
            [](bool Yes, int32_t) { RecycleConfirmed(Yes); }, TDialogOwner(items));
      }
    } else if (N > 50) {
      // The limit is tested before the cut to the pieces carried, so 60 is refused even when there
      // are just 3.
      Notice("一次最多只能丢弃50个");
    } else if (N > 0) {
      const int32_t pieces = std::min(N, items.FQuickCount);
      if (items.CanDropOnGround(pieces)) {
        DropPieces(pieces);
        // Runs after the pieces have been sent, and for item 40943 alone.
        if (items.FQuickId == 40943) items.ApplyLayout(2);
      } else {
        Notice("地上物太多，暂时无法丢弃");
      }
    }
  }
  Close();
}

void TDorv_Bonus::DropPieces(int32_t N) {
  const Twb_ItemForm& items = *ItemForm;
  const uint16_t id = items.FQuickId;
  const int bag = Twb_Role::BagOfItem(id);
  const TBagSlot* slots = OwnRole->GetBag(bag);
  if (!slots || !OwnMan() || !MsgSender) return;
  // For these items a piece must equal the chosen one in durability and charges; for others the id
  // is enough.
  const bool exact = (bag == 1 || bag == 2) && GetSpecialItemKind(id) == 1;
  std::string payload;
  int32_t taken = 0;
  for (int place = 0; place < Twb_Role::BagPlaces && taken < N; ++place) {
    const TBagSlot& s = slots[place];
    // The mask ignores the top bit of State: 0x80 counts as free, 0x04 does not.
    if (uint16_t(s.ItemId) != id || (s.State & 0x7F) != 0) continue;
    if (exact && (s.Durability != uint16_t(items.FQuickDurability) || s.Charges != items.FQuickCharges)) continue;
    // Each piece lands on its own point round the own man.
    int32_t x = 0, y = 0;
    Twb_Role::RandomDropPoint(x, y);
    // One piece is 9 bytes: id, durability, one byte of charges, then x and y. Three pieces make
    // 27.
    payload += WordToLEBytes2(id) + WordToLEBytes2(s.Durability) + char(s.Charges) + WordToLEBytes2(x) +
               WordToLEBytes2(y);
    ++taken;
  }
  // With no matching piece nothing is sent. This method takes nothing out of the bag itself,
  // unlike RecycleConfirmed.
  if (taken > 0) MsgSender->SendDropPayload(payload);
}

namespace {

// Pieces of bag 1 that differ by durability but not by charges.
bool MatchedByDurability(uint16_t Id) {
  static const uint16_t Ranges[][2] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                                        {15119, 15123}, {15901, 15906}, {18120, 18124}};
  // Both ends belong to a range: 11180 and 11184 match, 11185 does not.
  for (const auto& r : Ranges)
    if (Id >= r[0] && Id <= r[1]) return true;
  return false;
}

// Fixed widths make text order the same as number order. Id 21001 with durability 10 and charges 0
// gives "2100100010000"; the 13 digits and the terminator fit the 16 bytes.
std::string RecycleText(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  char text[16];
  std::snprintf(text, sizeof text, "%.5d%.5d%.3d", Id, Durability, Charges);
  return text;
}

}  // namespace

// Works on the bag as it is now, and returns an empty list when the item form, the role or the bag
// is not there.
std::vector<TDorv_Bonus::TRecyclePiece> TDorv_Bonus::BuildRecycleList() {
  std::vector<TRecyclePiece> pieces;
  if (!ItemForm || !OwnRole) return pieces;
  const Twb_ItemForm& items = *ItemForm;
  const uint16_t id = items.FQuickId;
  const uint16_t durability = uint16_t(items.FQuickDurability);
  const int bag = Twb_Role::BagOfItem(id);
  const TBagSlot* slots = OwnRole->GetBag(bag);
  if (!slots) return pieces;
  const int kind = GetSpecialItemKind(id);
  // There are three degrees of matching: exact compares durability and charges, byDurability just
  // the durability, and with neither set the id is enough.
  const bool byDurability = bag == 1 && kind != 1 && kind != 2 && MatchedByDurability(id);
  const bool exact = (bag == 1 && (kind == 1 || kind == 2)) || (bag == 2 && kind == 1);
  for (int place = 0; place < Twb_Role::BagPlaces; ++place) {
    const TBagSlot& s = slots[place];
    const uint8_t state = s.State & 0x7F;
    // The test for 0 keeps empty places out even if the current id were 0. Pieces in a state other
    // than 0 or 4 stay in the bag.
    if (s.ItemId == 0 || uint16_t(s.ItemId) != id || (state != 0 && state != 4)) continue;
    if ((exact || byDurability) && s.Durability != durability) continue;
    if (exact && s.Charges != items.FQuickCharges) continue;
    // The piece's own values are stored, not the chosen item's, because under looser matching they
    // may differ and then form separate groups.
    pieces.push_back({RecycleText(id, s.Durability, s.Charges), state, s.Durability, s.Charges});
  }
  // Free pieces before those in state 4 within one text, so that a group
  // takes them first.
  std::sort(pieces.begin(), pieces.end(), [](const TRecyclePiece& A, const TRecyclePiece& B) {
    return A.Text != B.Text ? A.Text < B.Text : A.State < B.State;
  });
  return pieces;
}

void TDorv_Bonus::RecycleConfirmed(bool OK) {
  if (!OK || !ItemForm || !OwnRole || !MsgSender) return;
  const uint16_t id = ItemForm->FQuickId;
  const std::vector<TRecyclePiece> pieces = BuildRecycleList();
  // A negative count is raised to 0 before the cast; as a size_t it would turn huge and select all
  // the pieces.
  const size_t n = std::min(pieces.size(), size_t(std::max(ItemForm->FQuickCount, 0)));
  std::string payload = "#";
  for (size_t first = 0; first < n;) {
    // The sort put equal texts side by side, so a group is a run, cut off at n. Durabilities 10,
    // 10 and 50 with n = 3 give runs of 2 and 1; with n = 1 the first run is 1.
    size_t last = first;
    while (last < n && pieces[last].Text == pieces[first].Text) ++last;
    const TRecyclePiece& p = pieces[first];
    payload += WordToLEBytes2(id) + WordToLEBytes2(p.Durability) + char(p.Charges) +
               WordToLEBytes2(uint16_t(last - first));
    // The group's pieces leave the bag at once, free ones before those in state 4.
    for (const uint8_t state : {uint8_t(0), uint8_t(4)}) {
      const auto inState = std::count_if(pieces.begin() + std::ptrdiff_t(first), pieces.begin() + std::ptrdiff_t(last),
                                         [state](const TRecyclePiece& q) { return q.State == state; });
      // RemoveItems takes one state per call, hence the split. The list is a snapshot, so changing
      // the bag does not disturb the loop.
      if (inState > 0) OwnRole->RemoveItems(id, p.Durability, p.Charges, state, int(inState));
    }
    first = last;
  }
  // With no pieces the payload is a bare "#", which must not be sent.
  if (n == 0) return;
  MsgSender->SendServiceCommand(payload);
  // The light an item gives while carried goes with its last piece.
  const int light = Tpelk_HighLevelSkill::LightBonusSlot(id);
  // The count is compared after the removal above, so it reflects what is left. A negative slot
  // means there is no bonus to lower.
  if (light >= 0 && HighLevelSkill && !OwnRole->CompareItemCount(id, 0, 1)) HighLevelSkill->FLightBonus[light] -= 100;
}

// The byte 17 is followed by the choice, so B goes out as 2. Either answer closes the window.
void TDorv_Bonus::ExchangeConfirmed(bool OK) {
  if (OK && MsgSender) MsgSender->SendFamily8A(std::string(1, char(17)) + char(uint8_t(FChoice)));
  Close();
}

// Callers treat this as their last use of the window: what they need later is copied out
// beforehand.
void TDorv_Bonus::Close() { DisposeFormSlot(Dorv_Bonus, this); }

void TDorv_Bonus::AccountEntered(bool OK, const std::string& Text) {
  if (OK) {
    static const char* const Prefixes[] = {"HK", "TD", "SH", "SC", "JF"};
    std::string prefix = Text.substr(0, 2);
    // The cast keeps bytes above 127, as in GB text, from reaching toupper as negative values,
    // which is undefined.
    for (char& c : prefix) c = char(std::toupper(uint8_t(c)));
    // Eight characters are left after the prefix, so the largest number is 99999999, which fits
    // the int32 sent below. For another length number stays empty.
    const std::string number = Text.size() == 10 ? Text.substr(2) : std::string();
    // The emptiness test is needed because an empty text contains no wrong character either.
    const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    const bool known = std::find(std::begin(Prefixes), std::end(Prefixes), prefix) != std::end(Prefixes);
    if (Text.size() != 10)
      Notice("请填完整十码");
    else if (!digits || !known)
      Notice("请正确输入帐号");
    else if (OwnRole && std::stoll(number) == OwnRole->FId)
      Notice("介绍人不能是自己");
    else if (MsgSender)
      MsgSender->SendFamily8A(std::string(1, char(16)) + IntToLEBytes4(int32_t(std::stoll(number))));
  }
  // Refused input closes the window too; the account is not asked for again, unlike the name.
  Close();
}

// Text travels through the dialog as its key and comes back as Name, so the window need not store
// it. Cancelling the input leads to a second question instead of closing.
void TDorv_Bonus::NameEntered(bool OK, const std::string& Text) {
  if (!OKCancelForm) return Close();
  if (OK)
    OKCancelForm->ShowConfirmKey(Text, GB("确定推荐「") + Text + GB("」？"),
                                 [this](bool Yes, const std::string& Name) { NameConfirmed(Yes, Name); },
                                 TDialogOwner(*this));
  else
    OKCancelForm->ShowConfirmKey(std::string(), GB("确定放弃推荐「介绍人」？"),
                                 [this](bool Yes, const std::string&) { GiveUpAnswered(Yes); },
                                 TDialogOwner(*this));
}

void TDorv_Bonus::NameConfirmed(bool OK, const std::string& Name) {
  if (!OK) return AskIntroducerName();
  // The name goes out raw after "1<", at most 16 bytes of it.
  if (MsgSender) MsgSender->SendRaw("1<" + Name.substr(0, 16));
  Close();
}

// OK here means giving up; Cancel goes back to the name input.
void TDorv_Bonus::GiveUpAnswered(bool OK) {
  if (OK) return Close();
  AskIntroducerName();
}

void TDorv_Bonus::AskIntroducerName() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(
      GB("请输入介绍人游戏中「名称」"), [this](bool OK, const std::string& Text) { NameEntered(OK, Text); },
      TDialogOwner(*this));
  // Unlike the number prompts, this input is taken out of the modal state right after it is shown.
  if (MenuHandler) MenuHandler->SetModal(false, TextInputForm.get());
}
