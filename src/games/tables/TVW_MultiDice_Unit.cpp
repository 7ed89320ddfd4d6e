/*
 * Runs the player's side of a team dice round, from taking the stake to showing the result. FState
 * decides what a click does and what is painted. Server events passed to HandleEvent move it on,
 * and so do the player's throw and the timers, which advance only while Paint is called. Clicks
 * send requests; stake, pot, points and purse wait for the server's answer. Seats, confirmations
 * and points are three arrays sharing one slot index, the leader in slot 0. MultiDiceHandle owns
 * the table, and some methods destroy it while they run, so nothing may touch it after that.
 */
#include "games/tables/TVW_MultiDice_Unit.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/rounding.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/message_body.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_party.h"

std::unique_ptr<TVW_MultiDiceHandle> MultiDiceHandle;

namespace {

struct TPrompt {
  const char* Text;
  int32_t X;
};
// The prompt of each state before the round is over.
constexpr TPrompt Prompts[8] = {{"确认赌注后请掷骰子", 295}, {"等待队长输入赌注", 300}, {"请先确认赌注", 330},
                                {"等待赌局开始", 330},       {"等待他人掷骰子", 325},   {"请 掷 骰 子", 330},
                                {nullptr, 0},                {nullptr, 0}};

int32_t TeamOwnId() { return OwnRole ? OwnRole->FId : 0; }
int64_t TeamPurse() { return OwnRole ? int64_t(OwnRole->FMoney) : 0; }

}  // namespace

TVW_MultiDiceHandle::TVW_MultiDiceHandle(TSceneMode Restore)
    : FRestoreMode(Restore), FLife(TDialogOwner::Token()) {
  // NewRound seats the team, and OwnLeads compares the own id with seat 0, so the starting state
  // below can be chosen only after this call.
  NewRound();
  FBackground = DiceBackground("pic\\GambleB2.mrg", "BG2");
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\Gamble2.mrg");
    Twb_MrgFile* a = archive.get();
    FStakeButton.Load(a, TRect{140, 400, 278, 443}, DiceVariant("Con1"), DiceVariant("Con2"));
    FThrowButton.Load(a, TRect{340, 400, 478, 443}, DiceVariant("Throw1"), DiceVariant("Throw2"));
    FBetLabel = DicePicture(a, DiceVariant("Bet"));
    FTotalLabel = DicePicture(a, DiceVariant("Total"));
    FMoneyLabel = DicePicture(a, DiceVariant("Money"));
    FSpace = DicePicture(a, "Space");
    // The roll pictures are stored under three-digit names: k = 7 gives "107", k = 12 gives "112".
    // The faces are named from "1", so index k holds the face of value k + 1.
    for (size_t k = 0; k < FRollPics.size(); ++k)
      FRollPics[k] = DicePicture(a, (k < 10 ? "10" : "1") + std::to_string(k));
    for (size_t k = 0; k < FFacePics.size(); ++k) FFacePics[k] = DicePicture(a, std::to_string(k + 1));
  }
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\Gamble1.mrg");
    FLeaveButton.Load(archive.get(), TRect{540, 400, 678, 443}, DiceVariant("Leavea"), DiceVariant("Leaveb"));
  }
  FState = OwnLeads() ? LeaderNoStake : WaitingForStake;
  FPromptTime = FFrameTime = TickClock;
}

TVW_MultiDiceHandle::~TVW_MultiDiceHandle() = default;

// The leader in slot 0, then the members in team order. A team holds at
// most six members besides its leader; the slots are never filled past
// that, whatever count the team claims.
void TVW_MultiDiceHandle::SeatTeam() {
  FSeats.fill(0);
  const Twb_Group* team = OwnTeam();
  if (!team) return;
  FSeats[0] = team->FLeaderId;
  const int32_t members = std::clamp(team->FCount, 0, std::min<int32_t>(Twb_Group::kMembers, SeatCount - 1));
  for (int32_t k = 0; k < members; ++k) FSeats[size_t(k + 1)] = team->FMembers[k];
}

void TVW_MultiDiceHandle::NewRound() {
  // RoundOverText measures the gain from this purse. One above the int32 range is held at
  // 2147483647 instead of wrapping to a negative number.
  FStartPurse = int32_t(std::min<int64_t>(TeamPurse(), INT32_MAX));
  FRollReported = 0;
  FFrame = 1;
  FCountdown = 1;
  FConfirmed.fill(0);
  FPoints.fill(0);
  FNewPurse = 0;
  FDie1 = FDie2 = 1;
  FPot = 0;
  FStake = 0;
  FRoundOverStarted = false;
  SeatTeam();
}

// Without the test for 0, a missing team (seat 0 empty) and a missing role (id 0) would compare
// equal and make the player a leader.
bool TVW_MultiDiceHandle::OwnLeads() const { return FSeats[0] != 0 && FSeats[0] == TeamOwnId(); }

int32_t TVW_MultiDiceHandle::SlotOf(int32_t Id) const {
  // Empty seats hold 0, so a search for id 0 would otherwise return the first free slot.
  if (Id == 0) return -1;
  for (int32_t k = 0; k < SeatCount; ++k)
    if (FSeats[size_t(k)] == Id) return k;
  return -1;
}

bool TVW_MultiDiceHandle::MemberConfirmed() const {
  // The leader's flag in slot 0 is set as soon as the stake arrives, so the search starts at slot
  // 1: with only the leader confirmed the answer is no.
  return std::any_of(FConfirmed.begin() + 1, FConfirmed.end(), [](uint8_t c) { return c != 0; });
}

// --- Drawing ---------------------------------------------------------------------

void TVW_MultiDiceHandle::DrawFaces() const {
  // A die value outside 1-6 has no face to show.
  const auto face = [this](int32_t Value) -> const Twb_Mem8bit* {
    return Value >= 1 && Value <= 6 ? FFacePics[size_t(Value - 1)].get() : nullptr;
  };
  DrawDicePicture(face(FDie1), 332, 207);
  DrawDicePicture(face(FDie2), 394, 221);
}

void TVW_MultiDiceHandle::DrawTexts() const {
  const Twb_Group* team = OwnTeam();
  if (!team) return;
  DrawDiceText(655, 90, std::to_string(FStake), DiceYellow, false, 100);
  DrawDiceText(655, 190, std::to_string(FPot), DiceYellow, false, 100);
  DrawDiceText(655, 290, std::to_string(TeamPurse()), DiceYellow, false, 100);
  const auto points = [this](int32_t Slot) {
    return std::make_pair(std::to_string(FPoints[size_t(Slot)]) + GB("点"), FConfirmed[size_t(Slot)] ? DiceYellow : DiceRed);
  };
  const auto [leaderText, leaderColor] = points(0);
  DrawDiceText(8, 40, leaderText, leaderColor, false, 60);
  const int32_t members = std::clamp(team->FCount, 0, int32_t(Twb_Group::kMembers));
  for (int32_t i = 0; i < members; ++i) {
    // The column follows the team's present order but the points are found by id, so they stay
    // with their owner when that order differs from the seats. The third member (i = 2) stands at
    // x = 46 + 76 = 122; one without a seat leaves the column blank.
    const int32_t slot = SlotOf(team->FMembers[i]);
    if (slot < 1) continue;
    const auto [text, color] = points(slot);
    DrawDiceText(46 + 38 * i, 40, text, color, false, 60);
  }
  // RoundOver is 8, one past the end of Prompts, so the state has to be tested before the table is
  // indexed.
  if (FState < OtherRolling && Prompts[FState].Text && DicePromptLit(FPromptTime))
    DrawDiceText(Prompts[FState].X, 90, GB(Prompts[FState].Text), DiceYellow, true, 300);
  if (FState == OwnThrowDue)
    DrawDiceText(330, 130, GB("剩余时间: ") + std::to_string(15 - FCountdown), DiceYellow, true, 300);
}

std::string TVW_MultiDiceHandle::RoundOverText() const {
  const int32_t own = SlotOf(TeamOwnId());
  if (own >= 0 && !FConfirmed[size_t(own)]) return GB("此赌局结束");
  // A gain is the difference of the purses, a loss is the stake itself: from 1000 with a stake of
  // 200, a new purse of 1250 reads as 250 won and one of 700 as 200 lost. FNewPurse is 0 until
  // event 5 brings it, so that event has to come before this line is shown.
  if (FNewPurse > FStartPurse) return GB("你赢了") + std::to_string(int64_t(FNewPurse) - FStartPurse) + GB("元");
  if (FNewPurse < FStartPurse) return GB("你输了") + std::to_string(FStake) + GB("元");
  return std::string();
}

void TVW_MultiDiceHandle::Paint() {
  if (BackBuffer && FBackground) BackBuffer->Draw(0, 0, *FBackground, false);
  FStakeButton.Paint();
  FThrowButton.Paint();
  FLeaveButton.Paint();
  DrawDicePicture(FBetLabel.get(), 640, 50);
  DrawDicePicture(FTotalLabel.get(), 640, 150);
  DrawDicePicture(FMoneyLabel.get(), 640, 250);
  for (int32_t y : {80, 180, 280}) DrawDicePicture(FSpace.get(), 640, y);
  const uint32_t now = TickClock;
  switch (FState) {
    case WaitingForOthers: DrawFaces(); break;
    case OwnThrowDue: {
      DrawFaces();
      // The difference is unsigned and stays right when the tick counter wraps. The loop catches
      // up after a slow frame: at 3200 ms FCountdown goes from 1 to 4 and the text shows 15 - 4 =
      // 11 seconds.
      const uint32_t since = now - FCountdownTime;
      while (FCountdown < 15 && since >= uint32_t(FCountdown) * 1000) ++FCountdown;
      if (since >= CountdownMs) Throw();
      break;
    }
    case OtherRolling:
    case OwnRolling:
      DrawDicePicture(FRollPics[size_t(std::clamp(FFrame, 0, 12))].get(), 265, 0);
      if (now - FFrameTime >= FrameStepMs) {
        FFrameTime = now;
        ++FFrame;
      }
      if (FFrame >= 12) {
        if (FState == OtherRolling) {
          FState = WaitingForOthers;
        } else {
          const int32_t own = SlotOf(TeamOwnId());
          // The own roll may not end before event 3 has brought its points. Until then they are
          // the 0 that NewRound set, FFrame goes back to 0 and the animation repeats.
          if (own >= 0 && FPoints[size_t(own)] > 0) {
            FState = WaitingForOthers;
            // A second result for the own seat in one round plays the roll again but sends no
            // second report; NewRound clears the flag.
            if (!FRollReported && MsgSender) MsgSender->SendTeamDice(4);
            FRollReported = 1;
          }
        }
        FFrame = 0;
      }
      break;
    case RoundOver:
      DrawFaces();
      // The five seconds count from the first frame painted in this state, not from the event.
      // NewRound clears the flag for the next time and seats the team anew, so the state is picked
      // after it.
      if (!FRoundOverStarted) {
        FRoundOverStarted = true;
        FRoundOverTime = now;
      } else if (now - FRoundOverTime >= RoundOverMs) {
        NewRound();
        FState = OwnLeads() ? LeaderNoStake : WaitingForStake;
      }
      break;
    default: break;
  }
  DrawTexts();
  if (FState == RoundOver) DrawDiceText(330, 90, RoundOverText(), DiceYellow, true, 300);
}

// --- The mouse -------------------------------------------------------------------

void TVW_MultiDiceHandle::MouseUp() {
  FStakeButton.Pressed = FThrowButton.Pressed = FLeaveButton.Pressed = false;
}

void TVW_MultiDiceHandle::PromptStake() {
  FStakeButton.Pressed = true;
  if (!OwnLeads()) return;
  if (MemberConfirmed()) {
    AddDiceNotice("队员已确认赌注,不可变更赌注");
    return;
  }
  // The callback holds a bare this, and the table can close while the input is open, so FLife goes
  // along as the owner's token.
  if (TextInputForm)
    TextInputForm->ShowNumberInput(
        GB("请输入下注金额"), 0, [this](bool Ok, int32_t Amount) { StakeEntered(Ok, Amount); },
        TDialogOwner(FLife));
}

// The countdown throws too, so the pressed look belongs to the presses.
void TVW_MultiDiceHandle::Throw() {
  // The state changes at once, without waiting for an answer, so neither another click nor the
  // next frame's countdown throws again.
  if (MsgSender) MsgSender->SendTeamDice(3);
  FState = OwnRolling;
}

void TVW_MultiDiceHandle::PressThrow() {
  FThrowButton.Pressed = true;
  Throw();
}

void TVW_MultiDiceHandle::MouseDown(int32_t X, int32_t Y) {
  if (FLeaveButton.Contains(X, Y)) {
    const Twb_Man* own = OwnMan();
    const bool leader = own && own->FIsGroupLeader;
    if (leader && FState != LeaderNoStake && FState != WaitingForStart && FState != RoundOver) {
      AddDiceNotice("队长于赌局开始后不得离开赌局");
      return;
    }
    FLeaveButton.Pressed = true;
    if (SceneCtrl) SceneCtrl->FSceneMode = FRestoreMode;
    if (MsgSender) {
      MsgSender->SendDiceGameMode(0);
      if (!leader) MsgSender->SendLeaveTeam();
    }
    ShowDiceSystemWindows(true);
    // Moving the owner into a local empties MultiDiceHandle now but puts the destruction off to
    // the end of this function, after the last use of a member.
    std::unique_ptr<TVW_MultiDiceHandle> gone = std::move(MultiDiceHandle);
    return;  // the table is gone
  }
  const bool stake = FStakeButton.Contains(X, Y), shoot = FThrowButton.Contains(X, Y);
  switch (FState) {
    case LeaderNoStake:
      if (stake) PromptStake();
      if (shoot) AddDiceNotice("请先设定赌注");
      break;
    case WaitingForStake:
      if (stake || shoot) AddDiceNotice("等待队长输入赌注");
      break;
    case MustConfirm:
      if (stake) {
        FStakeButton.Pressed = true;
        // With 200 in the purse and a stake of 300 the player gets a note and no request goes out.
        // A sent confirmation does not change the state either; event 1 with the own id does.
        if (FStake >= 0 && TeamPurse() < FStake)
          AddDiceNotice("钱不够");
        else if (MsgSender)
          MsgSender->SendTeamDice(2);
      }
      if (shoot) AddDiceNotice("请先确认赌注");
      break;
    case WaitingForStart:
      if (stake) PromptStake();
      if (shoot && OwnLeads()) {
        if (!MemberConfirmed())
          AddDiceNotice("需有队员确认赌注");
        else
          PressThrow();
      }
      break;
    case WaitingForOthers:
    case OtherRolling:
      if (stake) {
        FStakeButton.Pressed = true;
        AddDiceNotice("赌局已开始");
      }
      break;
    case OwnThrowDue:
      if (shoot) PressThrow();
      break;
    default: break;
  }
}

void TVW_MultiDiceHandle::StakeEntered(bool Ok, int32_t Amount) {
  if (!Ok) return;
  // The state is looked at anew, since events may have moved it while the input was open. A first
  // stake is limited by the purse; a change may use the present stake too: with a purse of 50 and
  // a stake of 50, 100 is accepted and 101 refused. TeamPurse is 64 bits wide, so the sum cannot
  // overflow.
  if (FState == LeaderNoStake && Amount > 0 && Amount <= TeamPurse()) {
    if (MsgSender) MsgSender->SendTeamDiceBet(1, Amount);
  } else if (FState == WaitingForStart && Amount > 0 && Amount <= TeamPurse() + FStake) {
    if (MsgSender) MsgSender->SendTeamDiceBet(5, Amount);
  } else {
    AddDiceNotice("设定赌注失败");
  }
}

// --- Messages --------------------------------------------------------------------

void TVW_MultiDiceHandle::HandleEvent(const std::string& Body) {
  const uint8_t event = BodyByte(Body, 0);
  const int32_t own = TeamOwnId();
  switch (event) {
    case 1: {
      const int32_t id = BodyId(Body, 1);
      if (id == own && FState == MustConfirm) FState = WaitingForStart;
      const int32_t slot = SlotOf(id);
      // A seat's stake goes into the pot once, however often its
      // confirmation comes; seven stakes near 2^31 would leave the int32
      // range, so the pot is held to it.
      const bool counted = slot >= 0 && FConfirmed[size_t(slot)] != 0;
      if (slot >= 0) FConfirmed[size_t(slot)] = 1;
      if (!counted) FPot = ClampToInt32(int64_t(FPot) + FStake);
      break;
    }
    case 2: {
      const int32_t id = BodyId(Body, 1);
      if (id != 0 && id == FSeats[0]) {
        AddDiceNotice("队长结束赌局");
        // This destroys the object whose method is running, so the return has to follow without
        // touching a member.
        CloseTeamDice();
        return;
      }
      const int32_t slot = SlotOf(id);
      if (slot < 1) break;
      // The three arrays move together so that each id keeps its flag and points. When A leaves
      // the seats L, A, B, C they become L, B, C, 0. The last slot has no successor and is cleared
      // separately.
      for (size_t k = size_t(slot); k + 1 < size_t(SeatCount); ++k) {
        FSeats[k] = FSeats[k + 1];
        FConfirmed[k] = FConfirmed[k + 1];
        FPoints[k] = FPoints[k + 1];
      }
      FSeats[SeatCount - 1] = 0;
      FConfirmed[SeatCount - 1] = 0;
      FPoints[SeatCount - 1] = 0;
      break;
    }
    case 3: {
      const int32_t id = BodyId(Body, 1);
      const uint8_t d1 = BodyByte(Body, 5), d2 = BodyByte(Body, 6);
      FState = id == own ? OwnRolling : OtherRolling;
      const int32_t slot = SlotOf(id);
      if (slot < 0) break;
      FDie1 = d1;
      FDie2 = d2;
      FPoints[size_t(slot)] = d1 + d2;
      break;
    }
    case 4: {
      const int32_t stake = BodyInt32(Body, 1);
      if (stake < 0) return;
      FStake = stake;
      // The stake sends a member to MustConfirm and the leader, who has nothing to confirm,
      // straight to WaitingForStart. The pot starts over with the leader's part: at 300, the first
      // member's confirmation makes it 600.
      if (FState == WaitingForStake) FState = MustConfirm;
      else if (FState == LeaderNoStake) FState = WaitingForStart;
      FPot = stake;
      FConfirmed[0] = 1;
      break;
    }
    case 5: {
      const int32_t purse = BodyInt32(Body, 1);
      if (purse < 0) return;
      FNewPurse = purse;
      if (OwnRole) OwnRole->FMoney = uint32_t(purse);
      break;
    }
    case 6:
      FState = OwnThrowDue;
      FCountdown = 1;
      FCountdownTime = TickClock;
      break;
    case 7:
      AddDiceNotice("赌局取消");
      CloseTeamDice();
      return;
    case 8: FState = WaitingForOthers; break;
    case 9: FState = RoundOver; break;
    case 10: {
      const uint8_t flag = BodyByte(Body, 1);
      const int32_t stake = BodyInt32(Body, 2);
      if (stake < 0) return;
      if (flag == 1) {
        // The pot is set, not added to: a change is meant for the time before a member confirms,
        // when the leader's stake is all there is.
        FStake = FPot = stake;
        FConfirmed[0] = 1;
      } else {
        AddDiceNotice("已有人确认赌注不可变更赌注");
      }
      break;
    }
    default: break;
  }
}

void CloseTeamDice() {
  if (!MultiDiceHandle) return;
  // The mode has to be read before reset destroys the table that holds it.
  if (SceneCtrl) SceneCtrl->FSceneMode = MultiDiceHandle->FRestoreMode;
  ShowDiceSystemWindows(true);
  MultiDiceHandle.reset();
}

void RecvTeamDice(Twb_StageCtrl&, const std::string& Body) {
  if (MultiDiceHandle) MultiDiceHandle->HandleEvent(Body);
}
