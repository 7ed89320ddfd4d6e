/*
 * Lets the player share out the points of a used item among learned martial arts, and sends the
 * shares as one request. The item code selects a kind, which fixes the points, the arts offered
 * and the form of the request. A press on a row takes back that row's earlier share, works out the
 * largest amount and asks for a number, which is then booked in Allotments and taken from
 * RemainingPoints. OK builds the request from Allotments and asks first if points would be lost.
 * The art arrays and Allotments share the list row as index, while caps are looked up by art id.
 */
#include "skills/windows/ZovDrillWugon.h"

#include <algorithm>
#include <iterator>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/window_layout.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<Tzov_DrillWugon> ZovDrillWugon;

namespace {

constexpr int32_t kPointRowsVisible = 9;
// The ninth row starts at 80 + 8 * 21 = 248 and ends at 264, just above the hint line that Paint
// draws at 270.
constexpr int32_t kPointFirstRowY = 80, kPointRowStep = 21, kPointRowHeight = 16;
constexpr int32_t kPointRowLeft = 10, kPointRowRight = 282;
constexpr int32_t kPointThumbMin = 78;
constexpr int32_t kDefaultInputLength = 16;
constexpr int32_t kBarredPracticeMap = 1802;

// The position in kKinds is the kind number that the rest of the code stores and compares, so
// entries cannot be reordered freely.
struct TItemKind {
  uint16_t Item;
  const char* Title;
  int32_t Points;
  // How many digits the input accepts, enough for the full Points: 10000 needs 5, 2500000 needs 7.
  int32_t Digits;
  // The first byte of the request, which tells the kinds apart.
  uint8_t SubCode;
  const char* Notice;
};
// Kind 0 gives skill value (武技值), every other kind proficiency.
constexpr TItemKind kKinds[Tzov_DrillWugon::KindCount] = {
    {58495, "武技天书", 10000, 5, 14, "使用「武技天书(满)」"},
    {63554, "武学全书", 2500000, 7, 92, "使用「武学全书(满)」"},
    {63576, "武学秘本", 400000, 6, 94, "使用「武学秘本(满)」"},
    {28285, "武曲周天丹(小)", 50000, 5, 158, "使用「武曲周天丹(小)」"},
    {28286, "武曲周天丹(中)", 500000, 6, 159, "使用「武曲周天丹(中)」"},
    {28287, "武曲周天丹(大)", 2000000, 7, 160, "使用「武曲周天丹(大)」"},
    {28288, "武曲周天丹(特大)", 5000000, 7, 161, "使用「武曲周天丹(特大)」"},
    {28309, "使用「究极周天丹」", 500000, 6, 167, "使用「究极周天丹」"},
    {28344, "使用「独尊周天丹」", 6500, 4, 196, "使用「独尊周天丹」"},
    {37849, "使用「百家武学秘本」", 2000000, 7, 198, "使用「百家武学秘本」"},
    {28348, "使用「旷世内功丹」", 5000000, 7, 199, "使用「旷世内功丹」"},
};

// The arts kind 9 may be spent on. The search is linear, so the order is free.
constexpr uint16_t kKind9Arts[] = {1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                   2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr uint16_t kKind10Arts[] = {1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                    2602, 3201, 3301, 3603, 3805, 3843, 3864};

// The input form is shared with other dialogs, so a limit set here has to be put back afterwards.
void LimitInputDigits(int32_t Length) {
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(Length);
}

// Reads a little-endian word, E9 03 being 1001. The bytes go through uint8_t because a signed char
// from 80 up would fill the high bits. The caller makes sure that both bytes exist.
uint16_t Word(const std::string& Bytes, size_t At) {
  return uint16_t(uint8_t(Bytes[At]) | uint8_t(Bytes[At + 1]) << 8);
}

// Put together unsigned, so that shifting a high word of 8000 or more does not overflow a signed
// value.
int32_t Int32(const std::string& Bytes, size_t At) {
  return int32_t(uint32_t(Word(Bytes, At)) | uint32_t(Word(Bytes, At + 2)) << 16);
}

}  // namespace

int32_t Tzov_DrillWugon::KindOfItem(uint16_t ItemCode) {
  for (int32_t k = 0; k < KindCount; ++k)
    if (kKinds[k].Item == ItemCode) return k;
  return -1;
}

// Only kinds 9 and 10 are restricted to a list; each other kind accepts every art.
bool Tzov_DrillWugon::IsArtOffered(uint8_t ItemKind, uint16_t ArtId) {
  if (ItemKind == 9) return std::find(std::begin(kKind9Arts), std::end(kKind9Arts), ArtId) != std::end(kKind9Arts);
  if (ItemKind == 10)
    return std::find(std::begin(kKind10Arts), std::end(kKind10Arts), ArtId) != std::end(kKind10Arts);
  return true;
}

Tzov_DrillWugon::Tzov_DrillWugon() {
  SetLeft(230);
  SetTop(85);
  SetWidth(290);
  SetHeight(300);
  SetBorderWidth(kSkillWindowBorder);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add011");
  ScrollPicture = MenuPictureNumber("scr004");
  // Children stand relative to the client area, inside the border.
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(337 - kSkillWindowBorder, 5 - kSkillWindowBorder, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  UpButton = new Twb_Button(this);
  UpButton->FPicture = MenuPictureNumber("scr007");
  UpButton->SetBounds(344 - kSkillWindowBorder, 60 - kSkillWindowBorder, 12, 12);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Twb_Button(this);
  DownButton->FPicture = MenuPictureNumber("scr008");
  DownButton->SetBounds(344 - kSkillWindowBorder, FHeight - 32 - kSkillWindowBorder, 12, 12);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  OkButton = new Twb_Button(this);
  OkButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "log011s" : "log011");
  OkButton->SetBounds(290 - kSkillWindowBorder, 260 - kSkillWindowBorder, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  ScrollThumb = new Twb_ScrollButton(this);
  ScrollThumb->FPicture = MenuPictureNumber("scr005");
  ScrollThumb->FOrientation = 1;
  // The thumb travels between 78 and 250, the latter being the height of 300 less 50, with the
  // border taken off both.
  ScrollThumb->SetBounds(345 - kSkillWindowBorder, kPointThumbMin - kSkillWindowBorder, 10, 10);
  ScrollThumb->SetMinPos(kPointThumbMin - kSkillWindowBorder);
  ScrollThumb->SetMaxPos(FHeight - 50 - kSkillWindowBorder);
  // Dragging only changes the top row. The thumb is set to that row's exact place on release, so
  // it does not jump under the mouse.
  ScrollThumb->OnChange = [this] { ThumbDragged(); };
  ScrollThumb->OnRelease = [this] { SyncThumb(); };
}

// Opens the window for a used item, or does nothing if the item has no kind, the map bars practice
// or the cursor is carrying something. A window already open is reused.
void OpenPointAllocation(uint16_t ItemCode) {
  const int32_t kind = Tzov_DrillWugon::KindOfItem(ItemCode);
  if (kind < 0) return;
  if (SceneCtrl && SceneCtrl->FMapNo == kBarredPracticeMap) {
    Notice("此处无法修练武功");
    return;
  }
  if (MouseCursor && MouseCursor->FCarrying) return;
  if (!ZovDrillWugon) {
    ZovDrillWugon = std::make_unique<Tzov_DrillWugon>();
    if (MenuHandler) MenuHandler->AddForm(ZovDrillWugon.get());
  }
  // Start has to come first, since FillArtList filters the arts by the kind it sets.
  ZovDrillWugon->Start(uint8_t(kind));
  ZovDrillWugon->FillArtList();
}

void Tzov_DrillWugon::Start(uint8_t ItemKind) {
  if (ItemKind >= KindCount) return;
  RemainingPoints = kKinds[ItemKind].Points;
  // MouseDown refuses an art without a stored cap, so the caps are requested as soon as the window
  // starts.
  if (MsgSender) MsgSender->SendArtCapRequest();
  Kind = ItemKind;
}

// Copies the offered arts into four arrays that share one index, so they must be filled and
// cleared together. The copies are not refreshed while the window is open.
void Tzov_DrillWugon::FillArtList() {
  ArtNames.clear();
  ArtIds.clear();
  ArtLevels.clear();
  ArtProficiencies.clear();
  if (OwnRole) {
    for (const TWugonSlot& art : OwnRoleArts()) {
      if (art.Id == 0 || !IsArtOffered(Kind, art.Id)) continue;
      ArtNames.push_back(ArtName(art.Id));
      ArtIds.push_back(art.Id);
      ArtLevels.push_back(art.Level);
      ArtProficiencies.push_back(art.Exp);
    }
  }
  RowCount = int32_t(ArtIds.size());
  // With the offset at 0, five arts give 5 rows and twenty give 9.
  VisibleRows = RowCount < ScrollOffset + kPointRowsVisible ? RowCount : kPointRowsVisible;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Takes records of eight bytes: art id, cap level, then a four-byte threshold. Twenty bytes store
// two records and the last four are ignored. Entries beyond those received keep their earlier
// contents.
void Tzov_DrillWugon::StoreCaps(const std::string& Records) {
  for (size_t n = 0; n < size_t(ArtRows) && 8 * n + 8 <= Records.size(); ++n) {
    TArtCapRecord& cap = CapTable[n];
    cap.ArtId = Word(Records, 8 * n);
    cap.CapLevel = Word(Records, 8 * n + 2);
    cap.Threshold = Int32(Records, 8 * n + 4);
  }
}

const TArtCapRecord* Tzov_DrillWugon::FindCap(uint16_t ArtId) const {
  // Id 0 marks an unused entry, so looking up 0 finds nothing. The result points into CapTable,
  // whose contents the next StoreCaps overwrites.
  for (const TArtCapRecord& cap : CapTable)
    if (cap.ArtId != 0 && cap.ArtId == ArtId) return &cap;
  return nullptr;
}

void Tzov_DrillWugon::ReturnAllotment(int32_t Row) {
  TPointAllotment& allotment = Allotments[Row];
  RemainingPoints += allotment.Points;
  allotment = TPointAllotment{};
}

void Tzov_DrillWugon::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Cleared before the checks, so a press refused early leaves no row selected.
  SelectedRow = -1;
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle) {
    Notice("战斗中不得执行本指令");
    return;
  }
  if (OwnRole && OwnRoleStates()[9] > 30) {
    Notice("昏迷中......");
    return;
  }
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t top = kPointFirstRowY + kPointRowStep * i;
    // The same rectangle as in PaintAndHitTest; if one changes, the highlighted row and the
    // pressed row part ways.
    if (x >= kPointRowLeft && x < kPointRowRight && y >= top && y < top + kPointRowHeight) {
      SelectedRow = i + ScrollOffset;
      break;
    }
  }
  if (SelectedRow < 0 || SelectedRow >= RowCount) {
    SelectedRow = -1;
    return;
  }
  const uint16_t art = ArtIds[size_t(SelectedRow)];
  if (OwnRole && OwnRoleCastrated() == 1 && IsCastrationBarredArt(art)) {
    Notice("自宫者不能再自修此武功");
    return;
  }
  MaxInput = 0;
  // The old share comes back before the remaining points are tested, so a row that holds all of
  // them can be pressed and entered anew. It stays returned even if the input is then cancelled.
  ReturnAllotment(SelectedRow);
  if (RemainingPoints <= 0) {
    Notice("已无剩余点数！");
    return;
  }
  const int32_t level = ArtLevels[size_t(SelectedRow)];
  const TArtCapRecord* cap = FindCap(art);
  // An art with no cap record is treated as having reached its cap, since there is nothing to
  // measure it against.
  if (!cap || level >= cap->CapLevel) {
    Notice("该武功等级已达上限..");
    return;
  }
  MaxInput = RemainingPoints;
  // One level below the cap, with a learned level of 190 or more, the amount is limited to what
  // the threshold still needs, so that points are not wasted beyond it.
  const bool lastStep = cap->CapLevel == level + 1;
  if (lastStep && KFManager && KFManager->GetLearnedLevel(art) >= 190) {
    // Calculated in 64 bits, because the difference of two 32-bit values may not fit in 32.
    const int64_t missing = int64_t(cap->Threshold) - ArtProficiencies[size_t(SelectedRow)];
    // For kind 0 one point stands for 100 proficiency, so 2500 missing allows 25 + 1 = 26. Kinds 1
    // to 8 count one to one and allow 2501. Kinds 9 and 10 keep the full remaining points.
    if (Kind == 0)
      MaxInput = int32_t(std::clamp<int64_t>(missing / 100 + 1, INT32_MIN, INT32_MAX));
    else if (Kind <= 8)
      MaxInput = int32_t(std::clamp<int64_t>(missing + 1, INT32_MIN, INT32_MAX));
  }
  // Proficiency already past the threshold gives a negative amount, which becomes 0 and lets no
  // input through. RemainingPoints is above 0 here, so the limits are in order.
  MaxInput = std::clamp(MaxInput, 0, RemainingPoints);
  AskAmount();
}

void Tzov_DrillWugon::AskAmount() {
  // Hidden while the number is asked for, and shown again by AmountEntered.
  SetVisible(false);
  LimitInputDigits(kKinds[Kind].Digits);
  const char* prompt = Kind == 0 ? "    请输入武技值    可输入点数:0.." : "    请输入熟练度    可输入点数:0..";
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB(prompt) + std::to_string(MaxInput),
                                   0, [this](bool OK, int32_t Value) { AmountEntered(OK, Value); },
                                   TDialogOwner(*this));
}

void Tzov_DrillWugon::AmountEntered(bool OK, int32_t Value) {
  LimitInputDigits(kDefaultInputLength);
  const bool valid = Value >= 1 && Value <= MaxInput;
  if (!valid) {
    Notice("请输入正确数量");
    if (SelectedRow >= 0) ReturnAllotment(SelectedRow);
  }
  // Comes before the early return, so the window reappears after a cancelled or refused input too.
  SetVisible(true);
  if (!valid || !OK || SelectedRow < 0) return;
  // Replaces the row's share and does not add to it, because MouseDown has already returned the
  // old one. The id is stored signed and turned back to unsigned in BuildRequest.
  Allotments[SelectedRow] = {int16_t(ArtIds[size_t(SelectedRow)]), Value};
  RemainingPoints -= Value;
}

// Writes the sub-code, then id and points for each row with a share. Art 1001 with 300 points is
// 0E E9 03 2C 01 for kind 0, where points take a word. For kind 1 it is 5C E9 03 2C 01 00 00, with
// four bytes. Without any share the result is empty, with no sub-code either.
std::string Tzov_DrillWugon::BuildRequest() const {
  std::string body;
  for (const TPointAllotment& allotment : Allotments) {
    if (allotment.ArtId == 0 || allotment.Points <= 0) continue;
    body += WordToLEBytes2(uint16_t(allotment.ArtId));
    // A word is enough here, as kind 0 has no more than 10000 points in all.
    if (Kind == 0)
      body += WordToLEBytes2(uint16_t(allotment.Points));
    else
      body += IntToLEBytes4(allotment.Points);
  }
  if (body.empty()) return body;
  return char(kKinds[Kind].SubCode) + body;
}

void Tzov_DrillWugon::OkClick() {
  const std::string request = BuildRequest();
  if (request.empty()) return;
  if (RemainingPoints == 0) {
    SendAllocation(true, request);
    return;
  }
  SetVisible(false);
  // The finished request travels through the dialog as its key and comes back to the callback, so
  // what is sent is what was built when OK was pressed.
  if (OKCancelForm)
    OKCancelForm->ShowConfirmKey(
        request, GB(Kind == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？"),
        [this](bool OK, const std::string& Key) { SendAllocation(OK, Key); },
        TDialogOwner(*this));
}

void Tzov_DrillWugon::SendAllocation(bool OK, const std::string& Request) {
  SetVisible(true);
  // Declining keeps the window open with its shares as they were.
  if (!OK) return;
  // A battle may have begun since the window opened. Then nothing is sent, but the window closes
  // all the same.
  if (DZ_Fight) {
    Notice("战斗中不能使用");
  } else {
    Notice(kKinds[Kind].Notice);
    if (MsgSender) MsgSender->SendArtPointAllocation(Request);
  }
  Close();
}

void Tzov_DrillWugon::Close() {
  ArtNames.clear();
  ArtIds.clear();
  ArtLevels.clear();
  ArtProficiencies.clear();
  RowCount = 0;
  // Must stay the last step, since the window may not be used once its slot has been disposed of.
  DisposeFormSlot(ZovDrillWugon, this);
}

void Tzov_DrillWugon::ScrollUp() {
  if (ScrollOffset >= 1) --ScrollOffset;
  SyncThumb();
}

void Tzov_DrillWugon::ScrollDown() {
  // With nine rows or fewer the right side is 0 or less, so the list does not move.
  if (ScrollOffset < RowCount - kPointRowsVisible) ++ScrollOffset;
  SyncThumb();
}

void Tzov_DrillWugon::SyncThumb() { ScrollThumb->PlaceForTopRow(ScrollOffset, RowCount, kPointRowsVisible); }

void Tzov_DrillWugon::ThumbDragged() {
  const int32_t top = ScrollThumb->TopRowAtThumb(RowCount, kPointRowsVisible);
  // A negative result names no row and leaves the offset alone.
  if (top >= 0) ScrollOffset = top;
}

void Tzov_DrillWugon::Paint() {
  const TRect left{0, 0, FWidth - 10, FHeight};
  DrawMenuPictureRect(FPicture, FLeft, FTop, left, true);
  // This piece covers 280 to 380, beyond the window's own width of 290, and lies under the scroll
  // column and the buttons placed there.
  DrawMenuPictureRect(FPicture, FLeft + FWidth - 10, FTop, TRect{FWidth - 10, 0, FWidth + 90, FHeight}, true);
  DrawMenuPictureRect(ScrollPicture, FLeft + 353, FTop + 85, TRect{0, 0, 10, 40}, true);
  DrawMenuPictureRect(ScrollPicture, FLeft + 353, FTop + 125, TRect{0, 150, 10, 296}, true);
  DrawRowText(FLeft + 10, FTop + 50, 0xFFE0, 0, GB("武功名称"));
  DrawRowText(FLeft + 170, FTop + 50, 0xFFE0, 0, GB("等级/熟练度"));
  DrawRowText(FLeft + 290, FTop + 50, 0xFFE0, 0, GB("已分配/点"));
  DrawRowText(FLeft + 245, FTop + 30, 0x07E0, 0, GB("剩余点数:") + std::to_string(RemainingPoints));
  const int32_t titleX = Kind >= 8 ? 23 : 135;
  DrawControlText(2, FLeft + titleX, FTop + 15, 0, 0x07FF, 0, 800, 24, GB(kKinds[Kind].Title), true);
  DrawRowText(FLeft + 10, FTop + 270, 0xFFFF, 0,
           GB(Kind == 0 ? "※请选择要将武技值增加到那一套武功" : "※请选择要将「熟练度」增加到那一套武功"));
  // Claims the modal state on each paint, but only while visible, so a dialog shown over the
  // hidden window keeps it.
  if (MenuHandler && FVisible) MenuHandler->SetModal(true, this);
}

void Tzov_DrillWugon::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
  // VisibleRows alone could lead past the end once the list is scrolled, so the total is checked
  // as well.
  for (int32_t i = 0; i < VisibleRows && ScrollOffset + i < RowCount; ++i) {
    const size_t k = size_t(ScrollOffset + i);
    const int32_t y = kPointFirstRowY + kPointRowStep * i;
    const bool hovered = mx >= kPointRowLeft && mx < kPointRowRight && my >= y && my < y + kPointRowHeight;
    const bool selected = int32_t(k) == SelectedRow;
    const TColor565 colour = hovered || selected ? 0xFFE0 : 0xFFFF;
    const TColor565 back = hovered ? 0xF800 : 0;
    std::string name = ArtNames[k];
    // Cuts trailing blanks. For a name of blanks only the search gives npos, and npos + 1 is 0, so
    // the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    DrawControlText(0, FLeft + kPointRowLeft, FTop + y, 0, colour, back, 192, 15, name, back == 0);
    DrawRowTextRight(FLeft + 194, FTop + y, colour, back, std::to_string(ArtLevels[k]));
    DrawRowTextRight(FLeft + kPointRowRight, FTop + y, colour, back, std::to_string(ArtProficiencies[k]));
    if (Allotments[k].ArtId != 0)
      DrawRowTextRight(FLeft + 342, FTop + y, 0xFFFF, 0x001F, std::to_string(Allotments[k].Points));
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
