// The master's teaching window: the left list offers the basic arts (tab 1)
// and the learned arts (tab 2), the right list is the teaching list of the
// teaching block; a press moves an art across, a press on a teaching row asks
// for its level. Save sends the modified rows and the introduction.
#include "social/family/teaching_window.h"

#include <cmath>
#include <cstdio>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Owns the window while it is open. Close empties it, either by handing the form to the menu
// handler or by destroying it.
std::unique_ptr<Tpelk_WuGonTrain> TeachingWindow;

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double X) { return int32_t(std::nearbyint(X)); }

// Pads the name with spaces to 28 bytes and sets the level right-aligned in three places, so level
// 80 becomes a space and 80. A longer name is not cut and pushes the level to the right.
std::string TeachingRowText(const std::string& Name, int32_t Level) {
  char level[16];
  std::snprintf(level, sizeof level, "%3d", Level);
  std::string name = Name;
  if (name.size() < 28) name.resize(28, ' ');
  return name + level;
}

namespace {

// A row takes 16 of its 21 points; the five below it belong to no row when the mouse is tested.
constexpr int32_t kTeachRowTop = 201, kTeachRowStep = 21, kTeachRowHeight = 16, kTeachRowsShown = 6;
constexpr int32_t kLeftX = 64, kRightX = 393, kRightEnd = 653;

void TeachNotice(const char* Text, int Colour) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), Colour);
}
// Takes text already in GB, for notices put together with numbers; TeachNotice converts a plain
// literal first.
void TeachNoticeText(const std::string& Text, int Colour) {
  if (NoteForm) NoteForm->AddNotice(Text, Colour);
}

// The role's level of its first learned art with this code; -1 none.
int32_t OwnArtLevel(uint16_t Code) {
  if (!OwnRole) return -1;
  // Code 0 matches nothing, not even a slot whose own Id is 0.
  for (const TWugonSlot& art : OwnRole->FArts)
    if (art.Id == Code && Code != 0) return art.Level;
  return -1;
}
// A missing role or an index out of range gives level 0, whereas OwnArtLevel reports an art not
// held as -1.
int32_t OwnBasicLevel(int32_t Index) {
  return OwnRole && Index >= 0 && Index < BasicArtCount ? OwnRole->FBasicSkills[Index].Level : 0;
}

// Sends one row as code and level, two little-endian bytes each: code 8001 at level 90 is 41 1F 5A
// 00.
void SendTeachRow(uint16_t Code, uint16_t Level) {
  if (MsgSender) MsgSender->SendArtTraining(WordToLEBytes2(Code) + WordToLEBytes2(Level));
}

// Codes never taught, whatever their strength.
bool NeverTaught(int32_t Code) {
  static const int32_t kCodes[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004,
                                   3605, 3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};
  for (int32_t c : kCodes)
    if (c == Code) return true;
  return (Code >= 5500 && Code <= 5532) || (Code >= 4127 && Code <= 4130);
}

}  // namespace

Tpelk_WuGonTrain::Tpelk_WuGonTrain() {
  SetLeft(25);
  SetTop(52);
  SetWidth(750);
  SetHeight(408);
  FPicture = MenuPictureNumber("teach01");
  FMemo = new TDorv_Memo(this);
  FMemo->SetBounds(312, 77, 260, 108);
  FMemo->SetMaxLength(100);
  FMemo->SetFontColor(31);
  const char* tabPictures[2] = {"teach08", "teach03"};
  for (int32_t t = 0; t < 2; ++t) {
    FTabs[t] = new Twb_TabButton(this);
    FTabs[t]->FPicture = MenuPictureNumber(tabPictures[t]);
    FTabs[t]->SetBounds(58 + 88 * t, 140, 88, 20);
    // The tab index is captured by value, so each button keeps its own; SelectTab counts tabs from
    // 1.
    FTabs[t]->OnMouseDown = [this, t] { SelectTab(t + 1); };
  }
  FTabs[0]->SetSelected(true);
  for (TDorv_ScrollBar** bar : {&FLeftBar, &FRightBar}) {
    *bar = new TDorv_ScrollBar(this);
    (*bar)->SetBounds(bar == &FLeftBar ? 329 : 658, 169, 27, 148);
    (*bar)->SetTrackPicture("scr003");
    (*bar)->SetUpButtonPicture("scr001");
    (*bar)->SetDownButtonPicture("scr002");
    (*bar)->FPageRows = kTeachRowsShown;
  }
  FLeftBar->SetItemCount(BasicArtCount);
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(685, 43, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FSaveButton = new Twb_Button(this);
  FSaveButton->FPicture = MenuPictureNumber("pad020");
  FSaveButton->SetBounds(595, 60, 74, 30);
  FSaveButton->OnMouseDown = [this] { SaveChanges(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("pad021");
  FCancelButton->SetBounds(595, 110, 74, 30);
  FCancelButton->OnMouseDown = [this] { CancelChanges(); };
  // The names are looked up once and kept at the same index as the role's arts. Without KFManager
  // an empty name is still added, so the indexes stay in step.
  if (OwnRole)
    for (int32_t a = 0; a < OwnRole->FArtCount && a < Twb_Role::ArtCount; ++a)
      FArtNames.push_back(KFManager ? KFManager->GetKFName(OwnRole->FArts[a].Id) : std::string());
}

void OpenTeachingWindow() {
  if (MsgSender && OwnRole) MsgSender->SendService14(IntToLEBytes4(OwnRole->FId));
  if (!TeachingWindow) TeachingWindow = std::make_unique<Tpelk_WuGonTrain>();
  // A window that is already open is reused, and the test keeps it from being registered twice.
  if (MenuHandler && !MenuHandler->IsRegistered(TeachingWindow.get()))
    MenuHandler->AddForm(TeachingWindow.get());
  TeachingWindow->Open();
}

// Brings the introduction back or seeds the list, then fits the levels to the role's present ones,
// and only then goes modal. The seeding happens only while FTeachLoaded is not 1.
void Tpelk_WuGonTrain::Open() {
  if (!KFManager) return;
  TTeachBlock& block = *KFManager;
  if (block.FTeachLoaded == 1) {
    if (!block.FTeacherIntro.Empty()) {
      // The introduction's lines go back into the memo, the caret on the last.
      const std::string intro = block.FTeacherIntro.Text();
      FMemo->FLines.clear();
      size_t from = 0;
      // Splits at each CR LF and leaves the rest to the next step. A stored text ending in a line
      // break therefore gives no extra empty line.
      for (size_t at; (at = intro.find("\r\n", from)) != std::string::npos; from = at + 2)
        FMemo->FLines.push_back(intro.substr(from, at - from));
      // An empty line is added when there is no other, because the caret line and back() below
      // need at least one.
      if (from < intro.size() || FMemo->FLines.empty()) FMemo->FLines.push_back(intro.substr(from));
      FMemo->FCaretLine = int32_t(FMemo->FLines.size()) - 1;
      FMemo->SetText(FMemo->FLines.back());
    }
  } else {
    for (int32_t b = 0; b < BasicArtCount; ++b) {
      const int32_t level = OwnBasicLevel(b);
      // Basic arts of level 2 or less are not offered, and seeding stops adding once the block is
      // full.
      if (level <= 2 || block.FTeachCount >= TTeachBlock::Rows) continue;
      TTeachEntry& row = block.FTeachList[block.FTeachCount++];
      row.Work = TTeachHalf{};
      row.Work.Code = BasicArtCode(b);
      // Half the own level, rounded down: 15 is taught at 7. This is also the least level
      // OnLevelEntered accepts for a basic art.
      row.Work.Level = uint16_t(level / 2);
      row.Work.Name.Assign(BasicArtName(b));
      // Both halves start equal, so undoing a later edit brings back the seeded level.
      row.Saved = row.Work;
    }
    block.FTeachLoaded = 1;
  }
  FRightBar->SetItemCount(block.FTeachCount);
  // The clamp pass: a row the own level no longer reaches is lowered and
  // sent at once.
  const bool inSect = OwnSectId() != 0;
  for (TTeachEntry& row : block.FTeachList) {
    const uint16_t code = row.Work.Code;
    const int32_t level = row.Work.Level;
    if (code == 0 && level == 0) continue;
    int32_t limit = level;
    const int32_t basic = BasicArtIndex(code);
    if (basic < 0) {
      const int32_t own = OwnArtLevel(code);
      if (own >= 0) limit = inSect ? std::min(level, own) : std::min(level, NoSectTeachLimit(own));
    } else {
      // A basic art has a floor as well as a cap. In a sect with own level 100, a taught 120 falls
      // to 100, a taught 40 rises to 50, and 70 stays.
      const int32_t b = OwnBasicLevel(basic);
      const int32_t top = inSect ? b : NoSectTeachLimit(b);
      if (top < level)
        limit = top;
      else if (b / 2 > level)
        limit = b / 2;
    }
    // Rows already within their limits cause no message.
    if (limit == level) continue;
    row.Work.Level = uint16_t(limit);
    SendTeachRow(code, row.Work.Level);
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tpelk_WuGonTrain::SelectTab(int32_t Tab) {
  FTab = Tab;
  FTabs[0]->SetSelected(Tab == 1);
  FTabs[1]->SetSelected(Tab == 2);
  FLeftBar->SetItemCount(Tab == 1 ? BasicArtCount : (OwnRole ? OwnRole->FArtCount : 0));
  // The two lists differ in length, so an old scroll position could point past the end of the new
  // one.
  FLeftBar->ScrollToTop();
}

// Gives the first row not in use, or -1 when the name is already listed or no row is left. Only
// the first case shows a notice. Arts are compared by name, not by code.
int32_t Tpelk_WuGonTrain::FreeRowFor(const std::string& Name) const {
  // New rows go only where Save and Cancel reach.
  for (int32_t i = 0; i < SentRows; ++i) {
    const TTeachEntry& row = KFManager->FTeachList[i];
    if (row.Work.Name.Text() == Name && !Name.empty()) {
      TeachNotice("此武功已经列入传授栏", 2);
      return -1;
    }
    if (!row.InUse()) return i;
  }
  return -1;
}

// Writes only the working half. The saved half keeps the former content, which RestoreRows needs
// to undo the placement.
void Tpelk_WuGonTrain::PlaceRow(int32_t Row, const std::string& Name, uint16_t Code, uint16_t Level) {
  TTeachHalf& work = KFManager->FTeachList[Row].Work;
  work.Name.Assign(Name);
  work.Code = Code;
  work.Level = Level;
  work.Modified = 1;
  // Row is the first free one, so the rows in use now end with it: placing into row 5 makes the
  // count 6.
  KFManager->FTeachCount = uint8_t(Row + 1);
  FRightBar->SetItemCount(Row + 1);
  // From now on Close undoes the modified rows unless Save or Cancel comes first.
  FSaved = 0;
}

void Tpelk_WuGonTrain::PickLeftRow(int32_t Row) {
  if (!KFManager || !OwnRole) return;
  if (FTab == 1) {
    if (Row < 0 || Row >= BasicArtCount) return;
    if (OwnBasicLevel(Row) == 0) return TeachNotice("此基本武功0级 无法传授", 2);
    const std::string name = BasicArtName(Row);
    const int32_t free = FreeRowFor(name);
    // The row's present level is passed back unchanged; the player sets the level by pressing the
    // new row on the right.
    if (free >= 0) PlaceRow(free, name, BasicArtCode(Row), KFManager->FTeachList[free].Work.Level);
    return;
  }
  // The row must lie within both the learned count and the size of the role's array.
  if (Row < 0 || Row >= OwnRole->FArtCount || Row >= Twb_Role::ArtCount) return;
  const uint16_t code = OwnRole->FArts[Row].Id;
  const int32_t level = OwnRole->FArts[Row].Level;
  const bool inSect = OwnSectId() != 0;
  // This bound holds with or without a sect, and exactly 50 still passes.
  if (KFManager->GetKFPower(code, 100) > 50) return TeachNotice("武功威力过大 无法传授", 2);
  const uint8_t kind = KFManager->GetKFKind(code);
  if (kind == 1 || kind == 2 || kind == 4 || NeverTaught(code)) return TeachNotice("此武功无法传授", 2);
  // Without a sect a self-created art may have strength 31 at most; sect members skip this check.
  if (!inSect && code > 10000 && KFManager->SelfArtStrength(code) > 31)
    return TeachNotice("自创武功威力过大 无法传授", 2);
  if (!inSect && code < 10000) return TeachNotice("你尚无门派 只能传授基本武功和自创武功", 2);
  // The names date from when the window was made, so an art beyond them gets an empty name here.
  const std::string name = size_t(Row) < FArtNames.size() ? FArtNames[size_t(Row)] : std::string();
  const int32_t free = FreeRowFor(name);
  if (free < 0) return;
  const uint16_t taught = code > 10000 ? uint16_t(NoSectTeachLimit(level)) : KFManager->FTeachList[free].Work.Level;
  PlaceRow(free, name, code, taught);
}

void Tpelk_WuGonTrain::PickTeachRow(int32_t Row) {
  if (!KFManager || Row < 0 || Row >= KFManager->FTeachCount) return;
  // The former mark is cleared before the new one is set, so one pressed row at a time is lit.
  if (FSelectedRow >= 0) KFManager->FTeachList[FSelectedRow].Work.Selected = 0;
  KFManager->FTeachList[Row].Work.Selected = 1;
  // Has to be stored before the input opens, because OnLevelEntered finds its row through it.
  FSelectedRow = Row;
  if (TextInputForm)
    TextInputForm->ShowNumberInput(
        GB("输入欲传授等级"), 0, [this](bool OK, int32_t Value) { OnLevelEntered(OK, Value); },
        TDialogOwner(*this));
}

// Each check that fails shows its notice and returns before anything is written, so a refused
// value leaves the row as it was.
void Tpelk_WuGonTrain::OnLevelEntered(bool OK, int32_t Value) {
  if (!OK || !KFManager || FSelectedRow < 0) return;
  TTeachHalf& row = KFManager->FTeachList[FSelectedRow].Work;
  const bool inSect = OwnSectId() != 0;
  const int32_t basic = BasicArtIndex(row.Code);
  const std::string overLimit = GB("级") + GB("  无门派只能要传授武功等级的80% 请重新输入");
  if (basic < 0) {
    const int32_t own = OwnArtLevel(row.Code);
    if (own >= 0 && inSect && own < Value)
      return TeachNotice("要传授的武功等级大于此武功的等级 请重新输入", 1);
    if (own >= 0 && !inSect && NoSectTeachLimit(own) < Value)
      return TeachNoticeText(GB("设定此武功等级不能超过") + std::to_string(NoSectTeachLimit(own)) + overLimit, 1);
  } else {
    const int32_t b = OwnBasicLevel(basic);
    // The fixed caps come before the own level: 120 for codes 8009 and 8010, 140 for the other
    // basic arts, however high the role's level is.
    if ((row.Code == 8009 || row.Code == 8010) && Value > 120) return TeachNotice("此基本武功传授不能超过120级", 1);
    if (Value > 140) return TeachNotice("此基本武功传授不能超过140级", 1);
    if (inSect && b < Value) return TeachNotice("要传授的武功等级大于此武功的等级 请重新输入", 1);
    if (!inSect && NoSectTeachLimit(b) < Value)
      return TeachNoticeText(GB("设定此武功等级不能超过") + std::to_string(NoSectTeachLimit(b)) + overLimit, 1);
    // The floor is half the own level, rounded down. A sect member with level 101 can enter 50 up
    // to 101.
    if (Value < b / 2)
      return TeachNoticeText(GB("设定此武功等级至少要超过") + std::to_string(b / 2) + GB("级") +
                                 GB("  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入"),
                             1);
  }
  row.Level = uint16_t(Value);
  // The mark makes SaveChanges send the row and lets RestoreRows put the old level back.
  row.Modified = 1;
}

// The caret line is taken from FCurrentText, which holds what is being typed, and the others from
// FLines. Each line gets a CR LF, the last one too.
std::string Tpelk_WuGonTrain::MemoText() const {
  std::string text;
  for (size_t i = 0; i < FMemo->FLines.size(); ++i)
    text += (int32_t(i) == FMemo->FCaretLine ? FMemo->FCurrentText : FMemo->FLines[i]) + "\r\n";
  return text;
}

void Tpelk_WuGonTrain::SaveChanges() {
  if (!KFManager) return;
  // New rows are placed only in rows 0..30, so no edit lies past them.
  std::string payload;
  for (int32_t i = 0; i < SentRows; ++i) {
    TTeachEntry& row = KFManager->FTeachList[i];
    if (row.Work.Modified != 1) continue;
    // Cleared before saving so the row is not sent again, and so that a later RestoreRows leaves
    // it alone.
    row.Work.Modified = 0;
    row.Saved.Code = row.Work.Code;
    row.Saved.Level = row.Work.Level;
    row.Saved.Name = row.Work.Name;
    // Four bytes for each modified row, all in one message: two rows make eight bytes.
    payload += WordToLEBytes2(row.Work.Code) + WordToLEBytes2(row.Work.Level);
  }
  if (!payload.empty()) {
    if (MsgSender) MsgSender->SendArtTraining(payload);
    TeachNotice("你要传授的武功等级已经设定成功", 1);
  }
  const std::string text = MemoText();
  if (text != KFManager->FTeacherIntro.Text()) {
    // The message goes without the final CR LF, while the block stores the text with it, in the
    // form MemoText gives for the next comparison.
    if (MsgSender) MsgSender->SendArtTrainingStep(text.substr(0, text.size() - 2));
    KFManager->FTeacherIntro.Assign(text);
  }
  FSaved = 1;
}

// Needs KFManager; both callers check it. Unmodified rows are not touched.
void Tpelk_WuGonTrain::RestoreRows() {
  TTeachBlock& block = *KFManager;
  for (int32_t i = 0; i < SentRows; ++i)
    if (block.FTeachList[i].Work.Modified == 1) block.FTeachList[i].Work = block.FTeachList[i].Saved;
  // A row placed since the last save may have gone back to code 0, so the count is taken again up
  // to the first zero code. With four saved rows and a fifth one undone it returns to 4.
  int32_t count = 0;
  while (count < SentRows && block.FTeachList[count].Work.Code != 0) ++count;
  block.FTeachCount = uint8_t(count);
}

// Undoes the edits but leaves the window open; the list may now be shorter, so its scroll bar goes
// back to the top.
void Tpelk_WuGonTrain::CancelChanges() {
  if (!KFManager) return;
  RestoreRows();
  FSaved = 1;
  FRightBar->SetItemCount(KFManager->FTeachCount);
  FRightBar->ScrollToTop();
}

void Tpelk_WuGonTrain::Close() {
  if (FSaved == 0 && KFManager) RestoreRows();
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    // Ownership leaves TeachingWindow before the form is disposed of, so the next
    // OpenTeachingWindow makes a new one. Nothing may touch this object afterwards.
    MenuHandler->DisposeForm(TeachingWindow.release());
  } else {
    TeachingWindow.reset();
  }
}

// Maps a point in window coordinates to a list index, -1 for none. Y 245 is 44 below the first
// row: 44 / 21 = 2 with 2 left over, so the third visible row. Y 238 leaves 16 and falls in the
// gap.
int32_t Tpelk_WuGonTrain::LeftRowAt(int32_t X, int32_t Y) const {
  const int32_t right = FTab == 1 ? 224 : 324;
  // Points above the rows must go here, because division rounds toward zero: Y 190 would otherwise
  // count as visible row 0.
  if (X < kLeftX || X >= right || Y < kTeachRowTop) return -1;
  const int32_t visible = (Y - kTeachRowTop) / kTeachRowStep;
  if (visible >= kTeachRowsShown || (Y - kTeachRowTop) % kTeachRowStep >= kTeachRowHeight) return -1;
  const int32_t row = FLeftBar->FTopIndex + visible;
  return row < FLeftBar->FItemCount ? row : -1;
}

int32_t Tpelk_WuGonTrain::TeachRowAt(int32_t X, int32_t Y) const {
  if (X < kRightX || X >= kRightEnd || Y < kTeachRowTop) return -1;
  const int32_t visible = (Y - kTeachRowTop) / kTeachRowStep;
  if (visible >= kTeachRowsShown || (Y - kTeachRowTop) % kTeachRowStep >= kTeachRowHeight) return -1;
  const int32_t row = FRightBar->FTopIndex + visible;
  // Checked against the block's own count rather than the scroll bar's.
  return KFManager && row < KFManager->FTeachCount ? row : -1;
}

void Tpelk_WuGonTrain::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The press comes in screen points; the rows lie in the window's own.
  const TPoint o = GetClientOrigin();
  // The two lists do not overlap, the left one ending at 324 and the right one starting at 393, so
  // the order of the tests does not matter.
  const int32_t left = LeftRowAt(X - o.X, Y - o.Y);
  if (left >= 0) return PickLeftRow(left);
  const int32_t teach = TeachRowAt(X - o.X, Y - o.Y);
  if (teach >= 0) PickTeachRow(teach);
}

void Tpelk_WuGonTrain::Paint() {
  const TPoint o = GetClientOrigin();
  DrawMenuPicture(FPicture, o.X, o.Y, true);
  DrawMenuPicture(MenuPictureNumber("teach02"), o.X + 76, o.Y + 65, true);
  if (IsSimplifiedChinese(false)) DrawMenuPicture(MenuPictureNumber("teach02s"), o.X + 83, o.Y + 70, true);
  DrawMenuPicture(MenuPictureNumber("teach04"), o.X + 300, o.Y + 65, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), o.X + 55, o.Y + 160, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), o.X + 383, o.Y + 160, true);
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The sect's name comes from the own man's player record, so each link to it is checked first;
  // without a sect or a record the text for none is shown.
  const std::string sect = OwnSectId() != 0 && own && own->FPlayer ? own->FPlayer->GetSectName() : GB("无");
  auto text = [&](int32_t X, int32_t Y, TColor565 Colour, const std::string& S) {
    DrawControlText(0, o.X + X, o.Y + Y, 0, Colour, 0, 800, 16, S, true);
  };
  text(140, 75, 0xFFFF, sect);
  text(300, 50, 0xFFFF, GB("自我介绍"));
  text(64, 170, 0xFFFF, GB("武功一览"));
  text(282, 170, 0xFFFF, GB("等级"));
  text(393, 170, 0xFFFF, GB("徒弟可学武功"));
  text(578, 170, 0xFFFF, GB("可学级数"));
}

std::string Tpelk_WuGonTrain::BasicArtRowText(int32_t Index) const {
  return TeachingRowText(BasicArtName(Index), OwnBasicLevel(Index));
}

// The name comes from the list kept since construction, the level from the role as it is now.
std::string Tpelk_WuGonTrain::ArtRowText(int32_t Index) const {
  const bool held = OwnRole && Index >= 0 && Index < Twb_Role::ArtCount;
  const std::string name = Index >= 0 && size_t(Index) < FArtNames.size() ? FArtNames[size_t(Index)] : "";
  return TeachingRowText(name, held ? OwnRole->FArts[Index].Level : 0);
}

std::string Tpelk_WuGonTrain::TeachRowText(int32_t Row) const {
  if (!KFManager || Row < 0 || Row >= TTeachBlock::Rows) return TeachingRowText("", 0);
  const TTeachHalf& row = KFManager->FTeachList[Row].Work;
  return TeachingRowText(row.Name.Text(), row.Level);
}

void Tpelk_WuGonTrain::PaintAndHitTest(Twb_MenuHandler& Handler) {
  TSolidForm::PaintAndHitTest(Handler);
  if (!FVisible || !KFManager) return;
  const TPoint o = GetClientOrigin();
  const int32_t mx = Handler.FMouseX - o.X, my = Handler.FMouseY - o.Y;
  // The same tests as in MouseDown, on the same window coordinates, so the row lit under the mouse
  // is the one a press would pick.
  const int32_t hoverLeft = LeftRowAt(mx, my), hoverTeach = TeachRowAt(mx, my);
  for (int32_t v = 0; v < kTeachRowsShown; ++v) {
    const int32_t y = o.Y + kTeachRowTop + kTeachRowStep * v;
    const int32_t l = FLeftBar->FTopIndex + v;
    if (l < FLeftBar->FItemCount && OwnRole) {
      const std::string row = FTab == 1 ? BasicArtRowText(l) : ArtRowText(l);
      DrawControlText(0, o.X + kLeftX, y, 0, l == hoverLeft ? 0xFFE0 : 0xFFFF, 0, 800, kTeachRowHeight, row, true);
    }
    const int32_t t = FRightBar->FTopIndex + v;
    if (t < KFManager->FTeachCount) {
      const TTeachHalf& row = KFManager->FTeachList[t].Work;
      // The last pressed row stays lit after the mouse has left it.
      const bool lit = t == hoverTeach || row.Selected == 1;
      DrawControlText(0, o.X + kRightX, y, 0, lit ? 0xFFE0 : 0xFFFF, 0, 800, kTeachRowHeight,
                      TeachRowText(t), true);
    }
  }
}
