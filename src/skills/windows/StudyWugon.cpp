/*
 * Runs the window in which learning points are turned into art levels. An opener fills the teacher
 * lists and Open adds the role's own arts; a double click then asks for one point, while a right
 * press asks for an amount through the number input. Some requests leave at once and others wait
 * for RunTimers, which each visible paint calls. ApplyStudyReply writes the server's answer into
 * both the lists and the role. FReady and FLastRequestTick tie these steps together: a request
 * clears the first and stamps the second, and Close is held back until a reply or a timeout.
 */
#include "skills/windows/StudyWugon.h"

#include <algorithm>
#include <charconv>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/window_layout.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Close takes the window out of this pointer before the menu handler frees it, so a null here
// means closed, not necessarily destroyed.
std::unique_ptr<TDorv_StudyWugon> StudyWugon;

namespace {

constexpr int32_t kStudyRowsVisible = 8;
// Row i covers 20 pixels from 180 + 21 * i, leaving a one-pixel gap that belongs to no row.
constexpr int32_t kStudyFirstRowY = 180, kStudyRowStep = 21, kStudyRowHeight = 20;
constexpr int32_t kStudyThumbMin = 177;
constexpr int32_t kReadingSkill = 55555;
// A request waits this long for its reply before the close button works.
constexpr uint32_t kCloseHold = 5000;
// Double clicks closer than this to the last request send nothing.
constexpr uint32_t kRequestSpacing = 500;
constexpr uint32_t kTimedStudyDelay = 60000;
// Eight minutes in milliseconds, counted from FQuickSpendLimitStart.
constexpr uint32_t kQuickSpendLimit = 480000;
// Points per second of waiting: 1000 points at 250 take 4000 ms.
constexpr uint16_t kDefaultQuickSpendRate = 250;
constexpr int32_t kQuickSpendMinimum = 1000;

bool QuickSpendOn() { return CommandForm && CommandForm->FQuickResetOn; }

// When set, double clicks study nothing outside mode 2, and an amount entered in mode 0 is sent
// only after the one-minute wait.
bool ServerKindFlag() { return Form1 && Form1->FServerKind1; }

int32_t Insight() { return OwnRole ? OwnRole->FInsight : 0; }

// Jing one point costs.
int32_t PointCost() { return std::max(2, 20 - Insight() / 2); }

// The same threshold as PointCost, so passing means that one more point can be paid. Insight 10
// needs 20 - 5 = 15 jing; at insight 40 the formula gives 0 and the floor of 2 applies.
bool PassesJingTest(int32_t Jing) { return Jing >= 20 - Insight() / 2 && Jing >= 2; }

// L^4 div 300 of the art's level against the unsigned battle experience.
bool LacksBattleExp(int32_t Level) {
  // 64 bits are needed because the fourth power leaves 32 bits at level 256. Level 100 needs
  // 100000000 / 300 = 333333 experience; up to level 4 the division gives 0 and no experience is
  // required.
  const uint64_t level = uint64_t(uint32_t(Level));
  const uint64_t need = level * level * level * level / 300;
  return need > (OwnRole ? OwnRole->FBattleExpLow : 0);
}

// These skills have their own fields in the role and take no slot in FArts, which is why the
// free-slot test passes them over.
bool IsBasicOrReading(int32_t ListId) {
  return (ListId >= 8001 && ListId <= 8015) || ListId == kReadingSkill;
}

// The row slot under a window-relative Y, -1 between or outside the rows.
int32_t RowAt(int32_t Y, int32_t RowsShown) {
  // Without this check Y 179 would divide to row 0, as integer division rounds toward zero.
  // Further down, Y 200 falls in the gap and gives -1, and Y 201 is row 1.
  if (Y < kStudyFirstRowY) return -1;
  const int32_t row = (Y - kStudyFirstRowY) / kStudyRowStep;
  if ((Y - kStudyFirstRowY) % kStudyRowStep >= kStudyRowHeight || row >= RowsShown) return -1;
  return row;
}

int32_t ThumbMax(const TDorv_StudyWugon& Window) { return Window.FHeight - 100; }

Twb_Button* AddPictureButton(TDorv_StudyWugon* Window, const char* Picture, int32_t Left,
                             int32_t Top, int32_t Width, int32_t Height) {
  auto* button = new Twb_Button(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  return button;
}

Twb_ScrollButton* AddThumb(TDorv_StudyWugon* Window, int32_t Left) {
  auto* thumb = new Twb_ScrollButton(Window);
  thumb->FPicture = MenuPictureNumber("lrn003");
  thumb->FOrientation = 1;
  thumb->SetBounds(Left, kStudyThumbMin, 12, 20);
  thumb->SetMinPos(kStudyThumbMin);
  thumb->SetMaxPos(ThumbMax(*Window));
  return thumb;
}

// The five numbers of a study reply text, or false when it does not cut into
// exactly five decimal numbers each followed by "@".
bool CutStudyReply(const std::string& Text, uint32_t (&Values)[5]) {
  // A text such as "8001@5@120@300@45@" passes. On failure the earlier entries of Values may
  // already be overwritten, so callers must not use them.
  size_t start = 0;
  for (uint32_t& value : Values) {
    const size_t at = Text.find('@', start);
    if (at == std::string::npos || at == start) return false;
    const char* first = Text.data() + start;
    const char* last = Text.data() + at;
    const auto result = std::from_chars(first, last, value);
    // An error code covers signs, letters at the start and numbers beyond 32 bits; the pointer
    // check catches trailing characters, as in "12x@".
    if (result.ec != std::errc() || result.ptr != last) return false;
    start = at + 1;
  }
  return start == Text.size();
}

int32_t ThumbPosition(int32_t Top, int32_t Count, int32_t Max) {
  // Also keeps the division below from meeting a zero divisor at exactly eight entries. With 12
  // entries, top 2 and Max 307 the thumb sits at 177 + 130 * 2 / 4 = 242.
  if (Count <= kStudyRowsVisible) return kStudyThumbMin;
  return kStudyThumbMin + (Max - kStudyThumbMin) * Top / (Count - kStudyRowsVisible);
}

}  // namespace

void StartQuickSpendCursor() {
  // A nonzero stamp is what RunTimers takes as a pending quick spend, and its wait is counted from
  // here.
  if (CommandForm) CommandForm->FQuickSpendGo = TickClock;
  if (!MouseCursor) return;
  MouseCursor->SetShape(11);
  MouseCursor->SetLocked(true);
}

void EndQuickSpend() {
  // A pending FQuickSpendGo is left standing. Once the mode is off, RunTimers no longer applies
  // the wait to it and sends the request on its next pass.
  if (CommandForm) CommandForm->FQuickResetOn = 0;
  Notice("你的快速消点状态 已经结束了");
}

// The exchange is its own inverse, so the same call serves both directions; applying it twice on
// one path would undo it.
int32_t ExchangeStudyId(int32_t Id) {
  if (Id == 8014) return 8015;
  if (Id == 8015) return 8014;
  return Id;
}

TDorv_StudyWugon::TDorv_StudyWugon() {
  SetLeft(40);
  SetTop(100);
  SetWidth(735);
  // The height must be set before the thumbs are made, because AddThumb derives their lower limit
  // from it: 407 - 100 = 307.
  SetHeight(407);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "lrn004s" : "lrn004");
  FTeachUp = AddPictureButton(this, "lrn001", 312, 154, 16, 16);
  FTeachDown = AddPictureButton(this, "lrn002", 312, 330, 16, 16);
  FOwnUp = AddPictureButton(this, "lrn001", 646, 154, 16, 16);
  FOwnDown = AddPictureButton(this, "lrn002", 646, 330, 16, 16);
  FTeachUp->OnMouseDown = [this] { ScrollTeach(-1); };
  FTeachDown->OnMouseDown = [this] { ScrollTeach(1); };
  FOwnUp->OnMouseDown = [this] { ScrollOwn(-1); };
  FOwnDown->OnMouseDown = [this] { ScrollOwn(1); };
  FTeachThumb = AddThumb(this, 308);
  FOwnThumb = AddThumb(this, 642);
  FTeachThumb->OnChange = [this] { TeachThumbMoved(); };
  FOwnThumb->OnChange = [this] { OwnThumbMoved(); };
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(668, 45, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  // The reference for the later movement check. Without an own character the position stays 0, and
  // OwnCellMoved reports no move.
  if (const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr) {
    FOpenX = uint32_t(own->GetX());
    FOpenY = uint32_t(own->GetY());
  }
  FOpenMap = SceneCtrl ? SceneCtrl->FMapNo : 0;
  // Counts as a request for spacing, so a double click in the first 500 ms sends nothing. FReady
  // is still 1, so closing is not held.
  FLastRequestTick = TickClock;
}

void OpenStudyWindow(uint8_t Mode, uint32_t TeacherId, const std::string& MasterName,
                     const std::vector<std::pair<int32_t, int32_t>>& Offered) {
  if (StudyWugon) return;
  StudyWugon = std::make_unique<TDorv_StudyWugon>();
  // The offers have to be in place before Open, which takes FTeachCount from the number of ids.
  for (const auto& [serverId, maxLevel] : Offered)
    StudyWugon->AddTeachArt(ExchangeStudyId(serverId), maxLevel);
  StudyWugon->FTeacherId = TeacherId;
  StudyWugon->FMasterName = MasterName;
  // Mode 2 is stored here because Open handles only mode 1; it is passed 0 and leaves FMode as it
  // is.
  if (Mode == 2) StudyWugon->FMode = 2;
  if (MenuHandler) MenuHandler->AddForm(StudyWugon.get());
  if (MsgSender) MsgSender->SendOptionSwitch(5, 2);
  StudyWugon->Open(Mode == 1 ? 1 : 0);
}

void TDorv_StudyWugon::AddTeachArt(int32_t ListId, int32_t MaxLevel) {
  // The three teacher vectors are read with one shared index, so they must grow and be cleared
  // together.
  FTeachNames.push_back(ArtName(ListId));
  FTeachIds.push_back(ListId);
  FTeachMaxLevels.push_back(MaxLevel);
}

void TDorv_StudyWugon::Open(uint8_t Mode) {
  if (Mode == 1) FMode = 1;
  FOwnNames.clear();
  FOwnIds.clear();
  FOwnLevels.clear();
  FOwnProficiency.clear();
  auto addOwn = [this](int32_t ListId, int32_t Level, int32_t Proficiency) {
    FOwnNames.push_back(ArtName(ListId));
    FOwnIds.push_back(ListId);
    FOwnLevels.push_back(Level);
    FOwnProficiency.push_back(Proficiency);
  };
  if (OwnRole) {
    for (int n = 1; n <= Twb_Role::BasicSkillCount; ++n) {
      // Slot n - 1 holds server id 8000 + n. Slot 13 is therefore 8014 for the role but appears in
      // the list as 8015.
      const TBasicSkillSlot& skill = OwnRole->FBasicSkills[n - 1];
      // A skill with neither level nor experience counts as unlearned. It stays out of the own
      // list, and SelectedOwnIndex then answers -1 for it.
      if (skill.Level != 0 || skill.Exp != 0)
        addOwn(ExchangeStudyId(8000 + n), skill.Level, skill.Exp);
    }
    if (OwnRole->FReadingLevel != 0 || OwnRole->FReadingExp != 0)
      addOwn(kReadingSkill, OwnRole->FReadingLevel, OwnRole->FReadingExp);
    // The whole array is walked instead of trusting FArtCount, which is refreshed only in Close;
    // free slots have id 0.
    for (const TWugonSlot& art : OwnRole->FArts)
      if (art.Id != 0 && (art.Level != 0 || art.Exp != 0)) addOwn(art.Id, art.Level, art.Exp);
  }
  FTeachCount = int32_t(FTeachIds.size());
  FOwnCount = int32_t(FOwnIds.size());
  FTeachRowsShown = int16_t(std::min(FTeachCount, kStudyRowsVisible));
  FOwnRowsShown = int16_t(std::min(FOwnCount, kStudyRowsVisible));
  PlaceThumbs();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

bool TDorv_StudyWugon::OwnCellMoved() const {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return false;
  return uint32_t(own->GetX()) != FOpenX || uint32_t(own->GetY()) != FOpenY;
}

int32_t TDorv_StudyWugon::SelectedOwnIndex() const {
  // FTeachSel indexes the vector unchecked, here and in the helpers below. Both callers, DblClick
  // and LearnPointsEntered, test its range first.
  const int32_t id = FTeachIds[size_t(FTeachSel)];
  const auto at = std::find(FOwnIds.begin(), FOwnIds.end(), id);
  return at == FOwnIds.end() ? -1 : int32_t(at - FOwnIds.begin());
}

bool TDorv_StudyWugon::SlotTestFails(int32_t OwnIndex) const {
  // Only an art the role does not know yet needs a free slot, and the basic and reading skills
  // never do.
  if (OwnIndex >= 0 || IsBasicOrReading(FTeachIds[size_t(FTeachSel)]) || !OwnRole) return false;
  for (const TWugonSlot& art : OwnRole->FArts)
    if (art.Id == 0) return false;
  return true;
}

bool TDorv_StudyWugon::RequirementRefused() const {
  const int32_t id = FTeachIds[size_t(FTeachSel)];
  if (id == kReadingSkill || !KFManager) return false;
  std::string refusal;
  // The verdict is the text: blank means allowed, anything else is shown to the player and stops
  // the study.
  KFManager->CheckLearnRequirement(id, refusal);
  if (TrimBlanks(refusal).empty()) return false;
  Notice(refusal);
  return true;
}

std::string TDorv_StudyWugon::LevelRefusal(int32_t OwnIndex) const {
  if (OwnIndex < 0) return std::string();
  const int32_t level = FOwnLevels[size_t(OwnIndex)];
  // The cap refuses equality too. With a maximum of 50, level 50 is refused, while level 49 goes
  // on to the experience test and needs 49^4 / 300 = 19216.
  if (level >= FTeachMaxLevels[size_t(FTeachSel)]) return GB("学习的技能等级已达极限");
  if (LacksBattleExp(level)) return GB("实战经验不足");
  return std::string();
}

void TDorv_StudyWugon::SendStudy(uint32_t MasterId, int32_t ServerId, uint32_t Points) {
  if (!MsgSender) return;
  // MasterId matters only in mode 1. Mode 2 sends the art without points, and the default takes
  // the window's own teacher.
  switch (FMode) {
    case 1: MsgSender->SendStudyArtValues(int32_t(MasterId), uint16_t(ServerId), uint16_t(Points)); break;
    case 2: MsgSender->SendFamilyA3(2, Twb_MsgSender::WordToLEBytes2(ServerId)); break;
    // The teacher id goes first, then the art and the points.
    default: MsgSender->SendStudyArt(uint16_t(FTeacherId), uint16_t(ServerId), uint16_t(Points)); break;
  }
}

void TDorv_StudyWugon::DblClick() {
  if (QuickSpendOn()) {
    Notice("在快速消点状态下 至少要1000点才能消");
    return;
  }
  // FMouseInTeachList comes from the last MouseDown, so a double click counts only if its press
  // landed on the teacher list.
  if ((ServerKindFlag() && FMode != 2) || !FMouseInTeachList) return;
  if (OwnCellMoved()) {
    Close();
    return;
  }
  // FTeachPicked is cleared by a press on an own row, so a teacher selection left from earlier
  // cannot be studied by accident.
  if (!FTeachPicked || FTeachCount == 0 || FTeachSel < 0 || FTeachSel >= FTeachCount) return;
  if (RequirementRefused() || !OwnRole) return;
  if (OwnRole->FLearnPoints == 0) {
    Notice("没有学习点数不能学");
    return;
  }
  const int32_t own = SelectedOwnIndex();
  // In mode 2 an art that is already in the own list is turned down whatever its level; the other
  // modes go on to raise it.
  if (own >= 0 && FMode == 2) {
    Notice("已学到该武功");
    return;
  }
  if (SlotTestFails(own)) {
    Notice("学习项目已满");
    return;
  }
  if (!PassesJingTest(OwnRole->FJing)) {
    Notice("精不足无法学习");
    return;
  }
  const std::string refusal = LevelRefusal(own);
  if (!refusal.empty()) {
    Notice(refusal);
    return;
  }
  // The unsigned difference stays right when the tick counter wraps. Exactly 500 ms is still too
  // soon.
  if (TickClock - FLastRequestTick <= kRequestSpacing) return;
  const uint32_t master =
      CommandForm && CommandForm->FStudyTargetId != 0 ? CommandForm->FStudyTargetId : FTeacherId;
  SendStudy(master, ExchangeStudyId(FTeachIds[size_t(FTeachSel)]), 1);
  // Holds Close until a reply sets it back or the hold time has passed.
  FReady = 0;
  FLastRequestTick = TickClock;
}

void TDorv_StudyWugon::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  if (OwnCellMoved()) {
    Close();
    return;
  }
  // Mode 2 requests carry no points, so there is no amount to ask for.
  if (FMode == 2) return;
  const int32_t x = X - FLeft, y = Y - FTop;
  const int32_t row = RowAt(y, FTeachRowsShown);
  if (x < 100 || x > 312 || row < 0 || FTeachTop + row >= FTeachCount) return;
  FTeachSel = int16_t(FTeachTop + row);
  // LearnPointsEntered counts this up from whatever it finds, so each new prompt has to start it
  // at zero.
  FSpentPoints = 0;
  if (!TextInputForm) return;
  const std::string prompt =
      GB("请输入要学习'") + FTeachNames[size_t(FTeachSel)] + "'" + GB("的点数");
  // The callback captures the bare window pointer, and the window's life token is handed to the
  // dialog with it.
  TextInputForm->ShowNumberInput(
      prompt, 0, [this](bool OK, int32_t Points) { LearnPointsEntered(OK, Points); },
      TDialogOwner(LifeToken()));
}

void TDorv_StudyWugon::LearnPointsEntered(bool OK, int32_t Points) {
  // Focus and modality return to the window before any check, so a cancelled or refused entry
  // still leaves it in charge of input.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // A text that is no number answers -1: nothing was asked for.
  if (!OK || Points < 0 || !OwnRole) return;
  // Checked again because time has passed since the right press, and Close empties the lists.
  if (FTeachSel < 0 || FTeachSel >= FTeachCount) return;
  const bool quick = QuickSpendOn();
  if (quick && Points < kQuickSpendMinimum) {
    Notice("在快速消点状态下 至少要1000点才能消");
    return;
  }
  if (Points > OwnRole->FLearnPoints) {
    Notice("学习点数不足");
    return;
  }
  if (RequirementRefused()) return;
  FEnteredPoints = uint32_t(Points);
  // A rate of 0 would divide by zero: the default rate stands in.
  const int32_t rate = CommandForm && CommandForm->FQuickResetRate > 0
                           ? CommandForm->FQuickResetRate
                           : kDefaultQuickSpendRate;
  // The division comes first and drops partial seconds: 1999 points at 250 give 7, so 7000 ms.
  FQuickSpendWait = Points / rate * 1000;
  const int32_t own = SelectedOwnIndex();
  if (SlotTestFails(own)) {
    Notice("学习项目已满");
    return;
  }
  // Quick spending is exempt from the jing test; it empties jing, shen and neili further down
  // instead.
  if (!quick && !PassesJingTest(OwnRole->FJing)) {
    Notice("精不足无法学习");
    return;
  }
  const std::string refusal = LevelRefusal(own);
  if (!refusal.empty()) {
    Notice(refusal);
    return;
  }
  if (!quick) {
    // The first point is always paid; then as many as the jing pays for.
    int32_t jing = OwnRole->FJing, left = Points;
    // With insight 0 a point costs 20. From 70 jing and 10 points asked, jing falls to 50, 30 and
    // 10, the last fails the test, and FSpentPoints ends at 3.
    do {
      jing -= PointCost();
      --left;
      ++FSpentPoints;
    } while (left > 0 && PassesJingTest(jing));
  }
  const int32_t serverId = ExchangeStudyId(FTeachIds[size_t(FTeachSel)]);
  // Kept for RunTimers, which may send much later. The reading skill 55555 is stored as -9981, and
  // the cast to uint16_t at sending restores 55555.
  FStudyArtId = int16_t(serverId);
  // No study request leaves yet: it follows from RunTimers after StartQuickSpendCursor has stamped
  // the go. FReady stays untouched until then, so the window can still be closed.
  if (quick) {
    if (MsgSender) MsgSender->SendStudyArtAA();
    OwnRole->FJing = 0;
    OwnRole->FShen = 0;
    OwnRole->FNeili = 0;
    return;
  }
  if (FMode == 1) {
    const uint32_t master =
        CommandForm && CommandForm->FStudyTargetId != 0 ? CommandForm->FStudyTargetId : FTeacherId;
    SendStudy(master, serverId, uint32_t(FSpentPoints));
  } else if (ServerKindFlag()) {
    if (OwnRole->FJing < 200) {
      Notice("精不足无法学习");
      return;
    }
    // Starts the one-minute wait; RunTimers sends the request and unlocks the cursor that is
    // locked here.
    FTimedStudyTick = TickClock;
    if (MouseCursor) {
      MouseCursor->SetShape(11);
      MouseCursor->SetLocked(true);
    }
  } else {
    SendStudy(FTeacherId, serverId, uint32_t(FSpentPoints));
  }
  FLastRequestTick = TickClock;
  FReady = 0;
}

void TDorv_StudyWugon::RunTimers() {
  auto releaseCursor = [] {
    if (!MouseCursor) return;
    MouseCursor->SetLocked(false);
    MouseCursor->CancelMode();
  };
  // Zero means no timed study is pending. This comes before the CommandForm check, so it works
  // without a command form, and it carries the entered amount, not FSpentPoints.
  if (FTimedStudyTick != 0 && TickClock - FTimedStudyTick > kTimedStudyDelay) {
    if (MsgSender)
      MsgSender->SendStudyArt(uint16_t(FTeacherId), uint16_t(FStudyArtId), uint16_t(FEnteredPoints));
    releaseCursor();
    FTimedStudyTick = 0;
    FReady = 0;
    return;
  }
  if (!CommandForm) return;
  // Read once for the whole pass: if the limit ends the mode just below, this pass still applies
  // the quick wait, and the next one sees the mode off.
  const bool quick = CommandForm->FQuickResetOn != 0;
  // A start of 0 means the mode has no time limit.
  if (quick && CommandForm->FQuickSpendLimitStart != 0 &&
      TickClock - CommandForm->FQuickSpendLimitStart > kQuickSpendLimit) {
    EndQuickSpend();
    CommandForm->FQuickSpendLimitStart = 0;
  }
  if (CommandForm->FQuickSpendGo == 0) return;
  if (quick && TickClock - CommandForm->FQuickSpendGo <= uint32_t(FQuickSpendWait)) return;
  // The player master takes 0x99 0x12; every other mode, the book's too,
  // spends through '^' with the teacher.
  if (MsgSender && FMode == 1)
    MsgSender->SendStudyArtValues(int32_t(quick ? CommandForm->FStudyTargetId : FTeacherId),
                                  uint16_t(FStudyArtId), uint16_t(FEnteredPoints));
  else if (MsgSender)
    MsgSender->SendStudyArt(uint16_t(FTeacherId), uint16_t(FStudyArtId), uint16_t(FEnteredPoints));
  // Cleared so that one go sends one request.
  CommandForm->FQuickSpendGo = 0;
  releaseCursor();
  FLastRequestTick = TickClock;
  FReady = 0;
}

void TDorv_StudyWugon::StoreIntoRole(int32_t ServerId, int32_t Level, int32_t Proficiency,
                                     bool New) {
  if (!OwnRole) return;
  // Ids here are the server's, not the list's, so callers pass them unexchanged: 8015 is slot 14.
  if (ServerId >= 8001 && ServerId <= 8015) {
    OwnRole->FBasicSkills[ServerId - 8001] = {uint16_t(Level), Proficiency};
    return;
  }
  if (ServerId == kReadingSkill) {
    OwnRole->FReadingLevel = uint16_t(Level);
    OwnRole->FReadingExp = Proficiency;
    return;
  }
  bool stored = false;
  // There is no break, so every slot holding this id gets the new values.
  for (TWugonSlot& art : OwnRole->FArts)
    if (art.Id == ServerId) {
      art.Level = uint16_t(Level);
      art.Exp = Proficiency;
      stored = true;
    }
  if (stored || !New) return;
  // A new art takes the first free slot; with none it stays in the list only.
  for (TWugonSlot& art : OwnRole->FArts)
    if (art.Id == 0) {
      // The fields are filled by position, with the id last; a change to the layout of TWugonSlot
      // would silently shift them.
      art = TWugonSlot{0, uint16_t(Level), Proficiency, uint16_t(ServerId)};
      return;
    }
}

void TDorv_StudyWugon::ApplyStudyReply(const std::string& Text) {
  uint32_t values[5];
  // A malformed text returns before FReady is set, so the hold on Close keeps running.
  if (!CutStudyReply(Text, values)) return;
  const int32_t serverId = int32_t(values[0]), level = int32_t(values[1]);
  const int32_t proficiency = int32_t(values[2]);
  // Points and jing are taken even when the art turns out to be in neither list.
  if (OwnRole) {
    OwnRole->FLearnPoints = uint16_t(values[3]);
    OwnRole->FJing = int32_t(values[4]);
  }
  const int32_t listId = ExchangeStudyId(serverId);
  const auto known = std::find(FOwnIds.begin(), FOwnIds.end(), listId);
  if (known != FOwnIds.end()) {
    const size_t k = size_t(known - FOwnIds.begin());
    FOwnSel = int16_t(k);
    FOwnLevels[k] = level;
    FOwnProficiency[k] = proficiency;
    StoreIntoRole(serverId, level, proficiency, false);
    // Scrolls so that the entry is visible: index 10 gives top 3 and is the last of rows 3 to 10,
    // while index 5 gives top 0.
    FOwnTop = std::max(0, int32_t(k) - (kStudyRowsVisible - 1));
  } else {
    // A newly learned art takes its name from the teacher list. If it is not offered there,
    // nothing is added and the role's arts stay unchanged.
    const auto teacher = std::find(FTeachIds.begin(), FTeachIds.end(), listId);
    if (teacher != FTeachIds.end()) {
      FOwnNames.push_back(FTeachNames[size_t(teacher - FTeachIds.begin())]);
      FOwnIds.push_back(listId);
      FOwnLevels.push_back(level);
      FOwnProficiency.push_back(proficiency);
      FOwnCount = int32_t(FOwnIds.size());
      FOwnRowsShown = int16_t(std::min(FOwnCount, kStudyRowsVisible));
      StoreIntoRole(serverId, level, proficiency, true);
      FOwnTop = std::max(0, FOwnCount - kStudyRowsVisible);
    }
  }
  PlaceThumbs();
  FReady = 1;
}

void TDorv_StudyWugon::Close() {
  // Applies to each caller, the moved-away cases in DblClick and RightMouseDown included; an early
  // call returns with the window still open.
  if (FReady == 0 && TickClock - FLastRequestTick < kCloseHold) return;
  if (OwnRole) {
    // StoreIntoRole fills free slots without touching the count, so it is brought up to date here.
    OwnRole->FArtCount = uint8_t(std::count_if(std::begin(OwnRole->FArts), std::end(OwnRole->FArts),
                                               [](const TWugonSlot& a) { return a.Id != 0; }));
  }
  FOwnNames.clear();
  FOwnIds.clear();
  FOwnLevels.clear();
  FOwnProficiency.clear();
  FTeachIds.clear();
  FTeachMaxLevels.clear();
  FTeachNames.clear();
  FTeachCount = FOwnCount = 0;
  FTeachRowsShown = FOwnRowsShown = 0;
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
  // The window may be closing from its own button: it is unregistered now
  // and freed at the next flush.
  if (StudyWugon.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(StudyWugon.release());
    else
      StudyWugon.reset();
  } else if (MenuHandler) {
    // Reached by a window that StudyWugon does not hold: it is only unregistered, and its owner
    // still has to free it.
    MenuHandler->RemoveForm(this);
  }
  // Without a menu handler the reset above has already destroyed this object, so from here on only
  // globals may be used.
  if (MsgSender) MsgSender->SendOptionSwitch(5, 1);
  if (CommandForm) {
    CommandForm->FStudyPending = 0;
    CommandForm->FMasterListPending = 0;
  }
}

void TDorv_StudyWugon::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  const int32_t teachRow = RowAt(y, FTeachRowsShown);
  const int32_t ownRow = RowAt(y, FOwnRowsShown);
  // The two lists exclude each other: a press on one sets or clears FTeachPicked and leaves the
  // other list's selection alone.
  if (x >= 100 && x <= 296 && teachRow >= 0 && FTeachTop + teachRow < FTeachCount) {
    FTeachSel = int16_t(FTeachTop + teachRow);
    FTeachPicked = 1;
  } else if (x >= 414 && x <= 610 && ownRow >= 0 && FOwnTop + ownRow < FOwnCount) {
    FOwnSel = int16_t(FOwnTop + ownRow);
    FTeachPicked = 0;
  }
  for (Twb_ScrollButton* thumb : {FTeachThumb, FOwnThumb}) {
    if (x < thumb->FLeft || x >= thumb->FLeft + thumb->FWidth || y < kStudyThumbMin || y > 325) continue;
    // A press in the track moves one row per click, up when above the thumb and down otherwise.
    const int32_t step = y < thumb->FTop ? -1 : 1;
    if (thumb == FTeachThumb)
      ScrollTeach(step);
    else
      ScrollOwn(step);
  }
  // This area is wider than the rows, but DblClick still needs a picked row besides this flag.
  FMouseInTeachList = x >= 87 && x <= 300 && y >= 154 && y <= 347;
}

void TDorv_StudyWugon::ScrollTeach(int32_t Step) {
  // Beyond saving work, this keeps the upper bound of std::clamp from going below 0, which would
  // be undefined. With 12 entries the top runs from 0 to 4.
  if (FTeachCount <= kStudyRowsVisible) return;
  FTeachTop = std::clamp(FTeachTop + Step, 0, FTeachCount - kStudyRowsVisible);
  PlaceThumbs();
}

void TDorv_StudyWugon::ScrollOwn(int32_t Step) {
  if (FOwnCount <= kStudyRowsVisible) return;
  FOwnTop = std::clamp(FOwnTop + Step, 0, FOwnCount - kStudyRowsVisible);
  PlaceThumbs();
}

void TDorv_StudyWugon::PlaceThumbs() {
  // Turns list positions into thumb positions; the two ThumbMoved methods do the reverse.
  FTeachThumb->FTop = ThumbPosition(FTeachTop, FTeachCount, ThumbMax(*this));
  FOwnThumb->FTop = ThumbPosition(FOwnTop, FOwnCount, ThumbMax(*this));
}

void TDorv_StudyWugon::TeachThumbMoved() {
  if (FTeachCount <= kStudyRowsVisible) return;
  // A thumb at 242 with 12 entries gives 65 * 4 / 130 = top 2. The thumb is not placed again, so a
  // drag does not jump to whole rows.
  FTeachTop = (FTeachThumb->FTop - kStudyThumbMin) * (FTeachCount - kStudyRowsVisible) /
              std::max(1, ThumbMax(*this) - kStudyThumbMin);
}

void TDorv_StudyWugon::OwnThumbMoved() {
  // A list that fits has no scroll range, so its top stays where it is however the thumb is moved.
  if (FOwnCount <= kStudyRowsVisible) return;
  FOwnTop = (FOwnThumb->FTop - kStudyThumbMin) * (FOwnCount - kStudyRowsVisible) /
            std::max(1, ThumbMax(*this) - kStudyThumbMin);
}

void TDorv_StudyWugon::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // A hidden window runs neither the position watch nor the timers.
  if (!FVisible) return;
  // The position watch: a move or a map change closes the window at once.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && (OwnCellMoved() || (SceneCtrl && SceneCtrl->FMapNo != FOpenMap))) {
    // Lifts the hold, since Close would otherwise refuse for up to five seconds after an
    // unanswered request.
    FReady = 1;
    Close();
    // The window has let go of itself, so neither the timers nor the base class may run on it any
    // more.
    return;
  }
  RunTimers();
  TSolidForm::PaintAndHitTest(Handler);
}

void TDorv_StudyWugon::DrawRows() {
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
  // Hit-tested against all eight slots; drawList skips the empty ones because its loop ends at the
  // rows shown.
  const int32_t hoverRow = RowAt(my, kStudyRowsVisible);
  auto drawList = [&](int32_t Top, int32_t Shown, int32_t Count, int32_t Sel, bool Teach) {
    for (int32_t i = 0; i < Shown && Top + i < Count; ++i) {
      const size_t k = size_t(Top + i);
      const int32_t y = FTop + kStudyFirstRowY + kStudyRowStep * i;
      const bool hovered = hoverRow == i && (Teach ? mx >= 100 && mx <= 296 : mx >= 414 && mx <= 610);
      // The selected row is drawn a second time in yellow, over the white or green text of the
      // first pass.
      for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && Top + i != Sel) break;
        const TColor565 colour = pass == 1 ? 0xFFE0 : hovered ? 0x07E0 : 0xFFFF;
        const TColor565 back = pass == 0 && hovered ? 0xF800 : 0;
        if (Teach) {
          DrawRowText(FLeft + 92, y, colour, back, FTeachNames[k]);
          DrawRowTextRight(FLeft + 280, y, colour, back, std::to_string(FTeachMaxLevels[k]));
        } else {
          DrawRowText(FLeft + 374, y, colour, back, FOwnNames[k]);
          DrawRowTextRight(FLeft + 524, y, colour, back, std::to_string(FOwnLevels[k]));
          DrawRowTextRight(FLeft + 629, y, colour, back, std::to_string(FOwnProficiency[k]));
        }
      }
    }
  };
  drawList(FTeachTop, FTeachRowsShown, FTeachCount, FTeachSel, true);
  drawList(FOwnTop, FOwnRowsShown, FOwnCount, FOwnSel, false);
}

void TDorv_StudyWugon::DrawRoleValues() {
  if (!OwnRole) return;
  // The sect can change while the window is open: its name is looked up
  // on every paint.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  FSectName = own && own->FPlayer ? Twb_ManManager::GetSectName(own->FPlayer->FSectId) : std::string();
  constexpr TColor565 kGrey = 0x0841;
  DrawRowTextRight(FLeft + 245, FTop + 114, kGrey, 0, std::to_string(OwnRole->FLearnPoints));
  // Value and maximum are separate texts at fixed columns, so the maxima line up however many
  // digits the values have.
  const struct {
    int32_t Value, Max, Y;
  } rows[] = {{OwnRole->FJing, OwnRole->FMaxJing, 56},
              {OwnRole->FQi, OwnRole->FMaxQi, 89},
              {OwnRole->FShen, OwnRole->FMaxShen, 122}};
  for (const auto& row : rows) {
    DrawRowText(FLeft + 552, FTop + row.Y, kGrey, 0, std::to_string(row.Value) + "/");
    DrawRowText(FLeft + 592, FTop + row.Y, kGrey, 0, std::to_string(row.Max));
  }
  DrawRowText(FLeft + 157, FTop + 70, kGrey, 0, FSectName);
  DrawRowText(FLeft + 342, FTop + 70, kGrey, 0, FMasterName);
}

void TDorv_StudyWugon::Paint() {
  // The background goes down first, because the headings, rows and values are drawn on top of it.
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), FLeft + 363, FTop + 147, true);
  const std::string level = GB("等级");
  DrawRowText(FLeft + 250, FTop + 155, 0xFFE0, 0, level);
  DrawRowText(FLeft + 493, FTop + 155, 0xFFE0, 0, level);
  DrawRowText(FLeft + 581, FTop + 155, 0xFFE0, 0, GB("熟练度"));
  DrawRows();
  DrawRoleValues();
}
