// The treasure boxes: 18 prizes on a ring around the play area, keys that
// raise the stake, auto-open, and the two special ways in (the golden key
// and the special box); and the box-opening ranking.
#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "games/luck/slot_machine.h"
#include "games/luck/slot_machine_cells.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

// Runs two windows, each held in a global slot that is empty while its window is closed: the
// treasure boxes and the ranking. A list from the server is dealt into OwnRole->FGameTable2 and
// readies the box window; button presses then send requests, and a result is looked up in that
// same table to choose the cell where the spin ends. The list must therefore come before the
// result. Paint moves the spin on, and taking the prize either closes the window or asks for the
// next box. OwnRole->FTreasureKey selects the ordinary, golden-key or special-box behaviour
// throughout.
std::unique_ptr<TWJD_Laba> WJD_Laba;
std::unique_ptr<TWJD_KeyKing> WJD_KeyKing;

namespace {

#define LABA_BOX_TABLES
#include "games/luck/slot_machine_tables.def"
#undef LABA_BOX_TABLES

constexpr int32_t BoxCells = 18, BoxCellSize = 120;
constexpr uint16_t GoldenKey = 37333, SpecialBox = 37509, SilverKey = 37199, GoldKey = 37198, TreasureBox = 37197;

// Without a role the key reads as 0, which the callers treat as the ordinary boxes.
uint16_t TreasureKey() { return OwnRole ? OwnRole->FTreasureKey : 0; }

// The layout row of BoxButtonPlaces.
int32_t BoxLayout() {
  switch (TreasureKey()) {
    case GoldenKey: return 1;
    case SpecialBox: return 2;
    default: return 0;
  }
}

// Cells count from 1, so cell 18 is index 17 of the table; 0, the value for no target, gives
// nullptr like other numbers outside the ring.
const Twb_Role::TLuckCell* BoxCell(int32_t Cell) {
  if (!OwnRole || Cell < 1 || Cell > BoxCells) return nullptr;
  return &OwnRole->FGameTable2[Cell - 1];
}

// The item the special box shows for the count the server names; other
// counts keep the server's item.
uint16_t SpecialBoxPrize(uint8_t Count, uint16_t Item) {
  // Counts 1, 2 and 5 draw among several items, so two calls with the same count can differ;
  // ResultArrived calls this once and uses that one item for both the text and the search. Count
  // 10 gives 37276 whatever item came in.
  static constexpr uint16_t One[3] = {37269, 37271, 37511};
  switch (Count) {
    case 1: return One[Random(3)];
    case 2: return Random(2) == 0 ? 37272 : 37273;
    case 5: return Random(2) == 0 ? 37274 : 37275;
    case 10: return 37276;
    case 36: return 37510;
    case 76: return 37270;
    default: return Item;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The treasure boxes
// ---------------------------------------------------------------------------

TWJD_Laba::TWJD_Laba() : TLuckRing(BoxCells) {
  SetBounds(0, 0, 720, 600);
  SetBorderWidth(8);
  // The background is chosen once, here, so FTreasureKey has to be set before the window is made;
  // the button layout, by contrast, is looked up anew at each paint and press.
  FBackPicture = MenuPictureNumber(TreasureKey() == SpecialBox ? "m10_017" : "m10_001");
  FOverlayPicture = MenuPictureNumber("m10_002");
  FLampPicture = MenuPictureNumber("m10_015");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(695, 0, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  // The six button pictures follow one another from this number: m10_009 to m10_014 when the check
  // for simplified Chinese holds, otherwise m10_003 to m10_008. The two digits are built
  // separately to keep the leading zero.
  const int32_t first = IsSimplifiedChinese(false) ? 9 : 3;
  for (int32_t b = 0; b < 6; ++b) {
    const int32_t n = first + b;
    FButtonPictures[b] = MenuPictureNumber(std::string("m10_0") + char('0' + n / 10) + char('0' + n % 10));
  }
  // The picture buffers are made once and refilled by LoadCellPictures when a cell's item changes.
  for (auto& picture : FCellPics) {
    picture = std::make_unique<Twb_PlainPic>();
    picture->SetSize(BoxCellSize, BoxCellSize);
  }
  SetPressed({0, 0, 0, 0, 0, 0});
  CountKeys();
}

TWJD_Laba::~TWJD_Laba() = default;

void TWJD_Laba::Open() { FocusModal(); }

void TWJD_Laba::SetPressed(const uint8_t (&Pressed)[6]) {
  for (int32_t b = 0; b < 6; ++b) FPressed[b] = Pressed[b];
}

void TWJD_Laba::CountKeys() {
  // With no role the earlier counts stay as they are. They are a cached copy, refreshed when the
  // window is made, when a list arrives and, for silver and gold, when a raise is confirmed.
  if (!OwnRole) return;
  FSilverKeys = OwnRole->CountFreeItem(SilverKey);
  FGoldKeys = OwnRole->CountFreeItem(GoldKey);
  FGoldenKeys = OwnRole->CountFreeItem(GoldenKey);
}

bool TWJD_Laba::AnyPressed(int32_t From, int32_t To) const {
  // Both ends are button numbers from 1 and both are included: AnyPressed(2, 5) looks at
  // FPressed[1] to FPressed[4].
  for (int32_t b = From; b <= To; ++b)
    if (FPressed[b - 1]) return true;
  return false;
}

void TWJD_Laba::Press(std::initializer_list<int32_t> Buttons) {
  for (int32_t b : Buttons) FPressed[b - 1] = 1;
}

void TWJD_Laba::ReleaseAll(int32_t Through) {
  // Through decides whether auto-open survives: 5 leaves button 6 as it is, 6 switches it off as
  // well.
  for (int32_t b = 1; b <= Through; ++b) FPressed[b - 1] = 0;
}

void TWJD_Laba::UseBoxSlot() {
  // A slot of -1 means that no further box is waiting, and nothing is used.
  if (FBoxSlot != -1 && OwnRole) OwnRole->UseSlotItem(3, FBoxSlot, 0);
}

int32_t TWJD_Laba::ButtonAt(int32_t X, int32_t Y) const {
  const int32_t layout = BoxLayout();
  for (int32_t b = 0; b < 6; ++b) {
    const TRingPoint p = BoxButtonPlaces[layout][b];
    // A negative X marks a button that the current layout does not have, so it can be neither hit
    // here nor drawn in Paint.
    if (p.X < 0) continue;
    // Right and lower edges are excluded. The places are screen coordinates, used here and in
    // Paint without adding the window's position.
    if (X >= p.X && X < p.X + ButtonWidth && Y >= p.Y && Y < p.Y + ButtonHeight) return b + 1;
  }
  return 0;
}

void TWJD_Laba::MouseDown(uint8_t, int32_t X, int32_t Y) {
  switch (ButtonAt(X, Y)) {
    case 1: Start(); break;
    case 2: StartRaised(); break;
    case 3: PlayAgain(); break;
    case 4: Raise(); break;
    case 5: TakePrize(); break;
    case 6: ToggleAutoOpen(); break;
    default: break;
  }
}

void TWJD_Laba::Start() {
  // Button 6 is left out of the range, so a switched-on auto-open does not block the start.
  if (Busy() || AnyPressed(1, 5)) return;
  // Marked before the server answers, so a second press in the meantime sends nothing.
  Press({1});
  if (MsgSender) MsgSender->SendBoxStart();
}

void TWJD_Laba::StartRaised() {
  if (TreasureKey() == SpecialBox) {
    // For the special box this button uses the waiting box instead of raising a stake. The slot is
    // then forgotten, so a second press does nothing and Close takes its branch for no further
    // box.
    UseBoxSlot();
    FBoxSlot = -1;
    return;
  }
  if (Busy()) return;
  // Start and Raise both find a pressed button in their ranges afterwards and refuse.
  Press({1, 2, 4});
  if (MsgSender) MsgSender->SendBoxStartRaised();
}

void TWJD_Laba::PlayAgain() {
  // ResultArrived counts the spins, so a count of 1 with the ring stopped allows one further spin;
  // after that result the count is 2 and the button does nothing.
  if (FState == 2 && FSpinCount == 1 && MsgSender) MsgSender->SendBoxPlayAgain();
}

void TWJD_Laba::Raise() {
  // Button 1 is not in the range, so a start already pressed does not by itself refuse a raise.
  if (Busy() || AnyPressed(2, 5)) return;
  if (TreasureKey() == GoldenKey) {
    Notice(GB("「黄金钥匙」不能使用此功能!"));
  } else if (FSilverKeys + FGoldKeys <= 0) {
    Notice(GB("没有钥矢可加码"));
  } else {
    Press({4});
    if (MsgSender) MsgSender->SendBoxRaise();
  }
}

void TWJD_Laba::TakePrize() {
  // A prize can be taken once the ring has stopped on a target. Clearing FTarget further down also
  // makes a repeated press do nothing until another result arrives.
  if (FState != 2 || FTarget == 0) return;
  // Button 6 keeps its state, because the choice of auto-open has to outlast the prize.
  ReleaseAll(5);
  if (TreasureKey() == GoldenKey || !AutoOpenOn()) {
    // Close sends the take request itself for boxes other than the special one, so this path must
    // return before the send below or the request would go out twice.
    Close();
    return;
  }
  if (MsgSender) MsgSender->SendBoxTake();
  // Keys are checked before boxes, so when both have run out the notice names the keys. With 2
  // silver keys and 1 treasure box both checks pass and the next box is requested.
  if (FSilverKeys + FGoldKeys <= 0) {
    ReleaseAll(6);
    Notice(GB("没有足够的钥矢,取消自动开启"));
  } else if (!OwnRole || OwnRole->CountFreeItem(TreasureBox) <= 0) {
    ReleaseAll(6);
    Notice(GB("没有足够的宝盒,取消自动开启"));
  } else {
    SetPressed({0, 0, 0, 0, 0, 1});
    if (MsgSender) MsgSender->SendBoxOpenNext();
    // A spin count of 0 also keeps PlayAgain quiet while the next list is awaited.
    FSpinCount = 0;
    FTarget = 0;
  }
}

void TWJD_Laba::ToggleAutoOpen() {
  // Refused while the ring is spinning (state 1).
  if (FState != 0 && FState != 2) return;
  if (TreasureKey() == GoldenKey) {
    Notice(GB("「黄金钥匙」不能使用此功能!"));
    return;
  }
  // No request is sent; the flag lives in the window and takes effect in TakePrize.
  FPressed[5] = FPressed[5] ? 0 : 1;
  Notice(GB(FPressed[5] ? "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」" : "取消自动开启"));
}

void TWJD_Laba::Close() {
  if (TreasureKey() == SpecialBox) {
    // With no box waiting the special mode ends: the prize held back since the result is announced
    // and the key cleared. With a box waiting, that box is used and the key stays, so the mode
    // goes on.
    if (FBoxSlot == -1) {
      if (!FPrizeText.empty()) Notice(FPrizeText);
      if (OwnRole) OwnRole->FTreasureKey = 0;
    } else {
      UseBoxSlot();
    }
  } else {
    if (MsgSender) MsgSender->SendBoxTake();
    if (OwnRole) OwnRole->FTreasureKey = 0;
  }
  // Disposal comes last, since the steps above still read the window's slot and prize text.
  DisposeFormSlot(WJD_Laba, this);
}

void TWJD_Laba::ShowPrizeInfo(int32_t Cell) {
  // FHoverCell still holds the previously hovered cell here, because PaintAndHitTest updates it
  // after the callback. The details are thus rebuilt when the cell changes or when they are not
  // showing.
  if (!ItemInfoForm || (ItemInfoForm->FVisible && Cell == FHoverCell)) return;
  const Twb_Role::TLuckCell* cell = BoxCell(Cell);
  if (!cell || GetItemRow(cell->Item) == 0) return;
  ItemInfoForm->ShowItemInfo(cell->Item, 0, ItemRow(cell->Item).FullCharges, 10, FTop + 200, -1);
}

void TWJD_Laba::LoadCellPictures() {
  if (!ItemPicDB || !OwnRole) return;
  for (int32_t i = 0; i < BoxCells; ++i) {
    const uint16_t code = OwnRole->FGameTable2[i].Item;
    // Pictures are reloaded just for changed cells, as this runs at each paint. The loaded flag is
    // needed too, since a matching code alone does not prove that a picture was ever loaded.
    if (FCellCodes[i] == code && FCellLoaded[i]) continue;
    FCellPics[i]->SetSize(BoxCellSize, BoxCellSize);  // cleared, for an item without a picture
    ItemPicDB->LoadLargePicture(code, *FCellPics[i]);
    FCellCodes[i] = code;
    FCellLoaded[i] = 1;
  }
}

void TWJD_Laba::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  // The spin advances through painting, and before the lamp is drawn, so the frame shows the new
  // position.
  if (FState == 1) StepSpin();
  LoadCellPictures();
  for (int32_t i = 0; i < BoxCells; ++i) {
    const TRingPoint p = BoxCellPositions[i];
    if (ItemPicDB) ItemPicDB->DrawPicRect(p.X, p.Y, TRect{0, 0, BoxCellSize, BoxCellSize}, *FCellPics[i]);
    const int32_t cell = i + 1;
    // Draws one-pixel strips of the lamp picture as separating lines: a vertical one at the left
    // edge here, a horizontal one at the top edge below. Cells 10 and 15 meet both conditions and
    // get both.
    if ((cell >= 1 && cell <= 6) || (cell >= 10 && cell <= 15))
      DrawMenuPictureRect(FLampPicture, p.X, p.Y, TRect{2, 0, 3, 120}, false);
    if ((cell >= 7 && cell <= 10) || cell >= 15)
      DrawMenuPictureRect(FLampPicture, p.X, p.Y, TRect{0, 2, 120, 3}, false);
  }
  DrawMenuPicture(FOverlayPicture, FLeft, FTop, true);
  if (FLamp >= 1 && FLamp <= BoxCells)
    DrawMenuPicture(FLampPicture, BoxCellPositions[FLamp - 1].X, BoxCellPositions[FLamp - 1].Y, true);
  const int32_t layout = BoxLayout();
  for (int32_t b = 0; b < 6; ++b) {
    const TRingPoint p = BoxButtonPlaces[layout][b];
    if (p.X < 0) continue;
    // The pressed look is the second frame, lying to the right of the first in the same picture.
    const int32_t frame = FPressed[b] ? 1 : 0;
    DrawMenuPictureRect(FButtonPictures[b], p.X, p.Y,
                        TRect{ButtonWidth * frame, 0, ButtonWidth * frame + ButtonWidth, ButtonHeight}, true);
  }
  // Layout 2, the special box, shows no key counts.
  if (layout == 1) {
    DrawControlText(2, 300, 435, 0, 0xFFE0, 0, 250, 18, GB("黄金钥匙:") + std::to_string(FGoldenKeys), true);
  } else if (layout == 0) {
    DrawControlText(2, 180, 435, 0, 0xFFFF, 0, 250, 18, GB("银钥:") + std::to_string(FSilverKeys), true);
    DrawControlText(2, 440, 435, 0, 0xFFE0, 0, 250, 18, GB("金钥:") + std::to_string(FGoldKeys), true);
  }
  // The lit cell's picture is repeated at one fixed place, so it changes as the lamp moves round.
  if (FLamp >= 1 && FLamp <= BoxCells && ItemPicDB)
    ItemPicDB->DrawPicRect(298, 182, TRect{0, 0, BoxCellSize, BoxCellSize}, *FCellPics[FLamp - 1]);
  if (FState == 2 && FTarget != 0)
    if (const Twb_Role::TLuckCell* cell = BoxCell(FTarget))
      DrawControlText(2, 278, 140, 0, 0xF800, 0, 250, 18, ItemName(cell->Item) + " X " + std::to_string(cell->Count),
                      true);
}

void TWJD_Laba::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Open runs again at each visible paint, so the window keeps claiming the modal focus.
  Open();
  for (int32_t i = 0; i < BoxCells && OwnRole; ++i) {
    const TRingPoint p = BoxCellPositions[i];
    const int32_t x = Handler.FMouseX, y = Handler.FMouseY;
    if (x < p.X || x >= p.X + BoxCellSize || y < p.Y || y >= p.Y + BoxCellSize) continue;
    DrawLuckCellHint(x + 10, y - 5, OwnRole->FGameTable2[i]);
    // The callback must run before FHoverCell is set; ShowPrizeInfo compares the two to notice a
    // change of cell.
    if (FOnHoverCell) FOnHoverCell(i + 1);
    FHoverCell = int16_t(i + 1);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TWJD_Laba::ListArrived(const std::string& Records) {
  if (!OwnRole) return;
  DealLuckCells(Records, OwnRole->FGameTable2, BoxCells);
  TWJD_Laba& box = MadeAndRegistered(WJD_Laba);
  // A window still open from the previous box gets its state and target set back. FPressed is left
  // alone, which carries auto-open over to the next box.
  box.FState = 0;
  box.FTarget = 0;
  // The reference is captured by a callback stored in the same window, so it does not outlive what
  // it refers to.
  box.FOnHoverCell = [&box](int32_t Cell) { box.ShowPrizeInfo(Cell); };
  box.CountKeys();
  box.Open();
}

void TWJD_Laba::ResultArrived(uint8_t Kind, uint16_t Item, uint8_t Count) {
  const bool special = TreasureKey() == SpecialBox;
  // Replaced before the text is built and the cell sought, so the announced prize and the target
  // cell agree.
  if (special) Item = SpecialBoxPrize(Count, Item);
  const std::string prizeText =
      special ? GB("恭喜获得") + ItemName(Item) + ItemName(37505) + std::to_string(Count) + GB("个") : std::string();
  if (!WJD_Laba) {
    // Without a window there is no spin to wait for, so a special prize is announced at once;
    // other results are dropped.
    if (special) Notice(prizeText);
    return;
  }
  if (special) {
    WJD_Laba->FPrizeText = prizeText;
    // The cell is sought with a count of 1, while the real count lives on in the text: for 10
    // pieces the text says 10 and the ring stops at the cell of 37276 with count 1.
    Count = 1;
  }
  const int32_t cell = OwnRole ? FindLuckCell(OwnRole->FGameTable2, BoxCells, Kind, Item, Count) : 0;
  // A prize that matches no cell starts no spin and is not counted.
  if (cell == 0) return;
  if (WJD_Laba->FSpinCount < 255) ++WJD_Laba->FSpinCount;
  WJD_Laba->StartSpin(cell);
}

void TWJD_Laba::StakeRaised() {
  // The notice below appears even when the window is gone; just the counts need it.
  if (WJD_Laba && OwnRole) {
    WJD_Laba->FSilverKeys = OwnRole->CountFreeItem(SilverKey);
    WJD_Laba->FGoldKeys = OwnRole->CountFreeItem(GoldKey);
  }
  Notice(GB("加码成功.."));
}

// ---------------------------------------------------------------------------
// The box-opening ranking
// ---------------------------------------------------------------------------

TWJD_KeyKing::TWJD_KeyKing() {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FBackPicture = MenuPictureNumber("cser_1");
  FHeaderPicture = MenuPictureNumber("cser_3");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(452, 5, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  // The thumb travels 303 pixels, from 42 to 345. With 20 rows and 14 shown the top row runs from
  // 0 to 6, so top row 5 puts the thumb at 42 + 303 * 5 / 6 = 294.
  FScroll.FWindowRows = 14;
  FScroll.FThumbMin = 42;
  FScroll.FThumbMax = 345;
  auto* up = new Twb_Button(this);
  up->FPicture = MenuPictureNumber("scr007");
  up->SetBounds(455, 32, 12, 12);
  up->OnClick = [this](int32_t) { ScrollUp(); };
  auto* down = new Twb_Button(this);
  down->FPicture = MenuPictureNumber("scr008");
  down->SetBounds(455, 370, 12, 12);
  down->OnClick = [this](int32_t) { ScrollDown(); };
  auto* thumb = new Twb_ScrollButton(this);
  thumb->FPicture = MenuPictureNumber("cser_2");
  thumb->FOrientation = 1;
  thumb->SetBounds(453, 42, 15, 27);
  thumb->SetMinPos(FScroll.FThumbMin);
  thumb->SetMaxPos(FScroll.FThumbMax);
  thumb->OnChange = [this] { ThumbDragged(); };
  thumb->OnRelease = [this] { SyncThumb(); };
  FScroll.FThumb = thumb;
}

void TWJD_KeyKing::Open() {
  // The row count is fixed, not taken from the records received, so ranks without a record can
  // still be scrolled to.
  FScroll.FRowCount = BoxRankingRows;
  SetVisible(true);
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TWJD_KeyKing::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  // Modal state is given up just when this window holds it, so another modal window is not
  // disturbed.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  DisposeFormSlot(WJD_KeyKing, this);
}

void TWJD_KeyKing::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  DrawMenuPicture(FHeaderPicture, FLeft + 24, FTop + 40, true);
  DrawControlText(2, 465, FTop + 15, 0, 0x07FF, 0, 320, 20, GB("宝盒风云榜"), true);
  static const char* const Heads[4] = {"名次", "伺服器名称", "玩家姓名", "开盒数"};
  static const int32_t HeadX[4] = {45, 110, 260, 380};
  for (int32_t h = 0; h < 4; ++h)
    DrawControlText(0, FLeft + HeadX[h], FTop + 55, 1, 0xFE04, 0, 320, 20, GB(Heads[h]), true);
  DrawControlText(0, FLeft + 45, FTop + 400, 1, 0xFFFF, 0, 320, 20, GB("目前开盒数:") + std::to_string(FOwnCount),
                  true);
}

void TWJD_KeyKing::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // One branch is a temporary, so the expression yields a copy of the ranking, which the reference
  // keeps alive until the end of the method.
  const std::vector<TBoxRankRecord>& ranking = StageCtrl ? StageCtrl->FBoxRanking : std::vector<TBoxRankRecord>{};
  for (int32_t r = 0; r < FScroll.VisibleRows(); ++r) {
    const int32_t i = FScroll.FTopRow + r;
    const int32_t y = FTop + 80 + 21 * r;
    const bool hovered = Handler.FMouseX >= FLeft + 45 && Handler.FMouseX < FLeft + 450 && Handler.FMouseY >= y &&
                         Handler.FMouseY < y + 16;
    // A hovered row is drawn a second time, in yellow on an opaque red ground over the white text.
    for (int32_t pass = 0; pass < (hovered ? 2 : 1); ++pass) {
      const TColor565 font = pass == 0 ? 0xFFFF : 0xFFE0;
      const TColor565 back = pass == 0 ? 0 : 0xF800;
      const bool transparent = pass == 0;
      const std::string rank = std::to_string(i + 1);
      // Eight pixels to the left per digit line up the dots: rank 9 starts at 64 and rank 10 at
      // 56.
      DrawControlText(0, FLeft + 72 - 8 * int32_t(rank.size()), y, 0, font, back, 192, 20, rank + ".", transparent);
      // A place without a record, or with an empty name, shows its rank number alone.
      if (i < 0 || i >= int32_t(ranking.size()) || ranking[size_t(i)].Name.empty()) continue;
      const TBoxRankRecord& row = ranking[size_t(i)];
      DrawControlText(0, FLeft + 110, y, 0, font, back, 192, 20, row.Server, transparent);
      DrawControlText(0, FLeft + 258, y, 0, font, back, 192, 20, row.Name, transparent);
      DrawControlText(0, FLeft + 390, y, 0, font, back, 192, 20, std::to_string(row.Boxes), transparent);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TWJD_KeyKing::RankingArrived(uint16_t OwnCount, const std::string& Records) {
  if (!StageCtrl) return;
  std::vector<TBoxRankRecord>& ranking = StageCtrl->FBoxRanking;
  ranking.clear();
  // A cut last record fails the size test and is dropped, as are records past BoxRankingRows.
  for (size_t at = 0; at + TBoxRankRecord::WireSize <= Records.size() && int32_t(ranking.size()) < BoxRankingRows;
       at += TBoxRankRecord::WireSize)
    ranking.push_back(TBoxRankRecord::Read(Records.data() + at));
  // The own count is set just when the window is made; an open window keeps its old one while its
  // rows change. Making the window also fills the slot used on the next line.
  if (!WJD_KeyKing) MadeAndRegistered(WJD_KeyKing).FOwnCount = OwnCount;
  WJD_KeyKing->Open();
}
