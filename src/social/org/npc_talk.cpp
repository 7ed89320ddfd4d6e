/*
 * Runs the talk window whose kind number decides everything: 1-3 and 5 list answers, 4 shows a
 * warning, 6-16 are encounters with four choices, and 17-40 are stories read page by page.
 * OpenNpcTalk builds and registers the window, and Open fills its text, portrait and timer. From
 * then on a mouse press goes to the answer method of the kind, and the Next button turns pages or
 * ends the talk. Encounters and stories also run against a clock that painting checks, so the
 * window can end while it is being drawn. FValue is the outcome number of an encounter but the
 * page index of a story.
 */
#include "social/org/npc_talk.h"

#include <algorithm>
#include <cmath>

#include "battle/DZ_Unit.h"
#include "battle/battle_joins.h"
#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "scene/Mirt_EventObj.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "social/org/headquarters_news.h"
#include "social/org/siege_windows.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_hunter.h"
#include "world/npc_openers.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;

namespace {

// Relative to the window. Row i takes y from 230 + 18 * i to 16 further, both ends included: row 0
// is 230-246 and row 1 is 248-264, so a press at 247 picks nothing. Presses count up to x 551, the
// highlight up to 503.
constexpr int32_t AnswerLeft = 203, AnswerRight = 551, AnswerHoverRight = 503, AnswerTop = 230,
                  AnswerPitch = 18, AnswerHeight = 16;
// Headquarters k is fought on map 9605 + k.
constexpr int32_t HqBattleMapBase = 9605;
constexpr uint16_t MerchantNpc = 39014;
// Stands for no talk partner; a target id of -1 also becomes this value when cut to 16 bits.
constexpr uint16_t NoSpeaker = 65535;
// The story tables are indexed by kind - 17, so this range and their 24 rows must change together.
constexpr uint8_t FirstStoryKind = 17, LastStoryKind = 40;
// The portrait box; a figure stands at its foot.
constexpr int32_t PortraitLeft = 50, PortraitTop = 58, PortraitRight = 170, PortraitBottom = 178,
                  FigureX = 110, FigureY = 158;
// Encounter 1 (kind 6) with outcome 2 is a fight against this enemy group.
constexpr uint8_t BattleEncounterKind = 6, BattleOutcome = 2;
constexpr int32_t EncounterEnemyGroup = 14015;
// Byte 16 of the group's first record is the battle's first group byte.
constexpr size_t GroupSideByte = 16;
// Kinds 39 and 40 read their pages from the map's event texts.
constexpr int32_t Kind39FirstText = 66796, Kind40FirstText = 66803;

// One encounter; the four outcomes are picked by FValue - 1, independently of the choice pressed.
struct TEncounter {
  const char* Situation;
  const char* Choices[4];
  const char* Outcomes[4];
};
// Number is dropped, so the row comes from the position in the included list alone: the first
// entry serves kind 6, the eleventh kind 16. Reordering the list changes which kind shows which
// text.
#define ENCOUNTER_FILLER(Number, Situation, C1, C2, C3, C4, O1, O2, O3, O4) \
  {Situation, {C1, C2, C3, C4}, {O1, O2, O3, O4}},
constexpr TEncounter Encounters[11] = {
#include "social/org/encounter_texts.def"
};
#undef ENCOUNTER_FILLER

// One page of a story. The rows of a kind are collected in table order, which is therefore the
// page order.
struct TStoryLine {
  uint8_t Kind;
  const char* Text;
};
#define STORY_LINE_FILLER(Kind, Text) {Kind, Text},
constexpr TStoryLine StoryLineRows[] = {
#include "social/org/story_lines.def"
};
#undef STORY_LINE_FILLER

// The kind is dropped here too: the entries must stand in the order 17 to 40.
#define STORY_NPC_FILLER(Kind, ...) {__VA_ARGS__},
// The speaker of each page. Eleven columns fit the longest stories, kinds 23 and 29; shorter rows
// are filled up with 0. A story with more pages needs a wider table.
constexpr uint16_t StoryNpcIds[24][11] = {
#include "social/org/story_npc_ids.def"
};
#undef STORY_NPC_FILLER

#define TALK_TEXT_FILLER(Name, Text) constexpr const char* Name = Text;
#include "social/org/npc_talk_texts.def"
#undef TALK_TEXT_FILLER

// Kinds 17-40: pages, the contest group shown at the end, the timeout byte
// (0: kind 27 sends none).
struct TStoryKind {
  uint8_t Pages, Group, Timeout;
};
// Indexed by kind - 17: kind 27 is row 10, {3, 16, 0}, so three pages and no timeout byte. Pages
// may not exceed the columns of StoryNpcIds, since Next uses the page number as a column.
constexpr TStoryKind StoryKinds[24] = {
    {5, 3, 1},   {7, 4, 1},   {10, 5, 2},  {9, 6, 2},   {7, 7, 3},  {9, 8, 3},  {11, 9, 4},  {8, 10, 4},
    {4, 14, 5},  {3, 15, 5},  {3, 16, 0},  {4, 17, 6},  {11, 18, 6}, {2, 19, 7}, {4, 20, 7}, {4, 21, 7},
    {5, 22, 7},  {6, 23, 7},  {3, 24, 8},  {4, 25, 8},  {4, 26, 9},  {7, 27, 9},  {7, 28, 10}, {5, 29, 10}};

// Guards the index into Encounters, whose 11 rows are reached with kind - 6.
bool IsEncounter(uint8_t Kind) { return Kind >= 6 && Kind <= 16; }
bool IsStory(uint8_t Kind) { return Kind >= FirstStoryKind && Kind <= LastStoryKind; }

bool OwnInTeam() { return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FGroup; }

void SelectMap(int32_t Map) {
  if (MenuHandler) MenuHandler->FSelectedMap = Map;
}

// 0 without a manager. Callers must check for 1-8 before they use the number for a name, a map or
// an owner.
int32_t CurrentHq() { return OrgManager ? OrgManager->FBidHq : 0; }

// An own organisation id of 0 never counts as holder, so a character without one does not match a
// headquarters whose stored id is 0.
bool OwnHoldsHq(int32_t Hq) {
  const uint16_t own = OwnRole ? OwnRoleOrgId() : 0;
  return OrgManager && Hq >= 1 && Hq <= 8 && own != 0 && OrgManager->FHqOrgIds[Hq - 1] == own;
}

// The pages of a story in order. Kinds 39 and 40 take consecutive event texts: 66796-66802 for the
// seven pages of 39, 66803-66807 for the five of 40.
std::vector<std::string> StoryLines(uint8_t Kind) {
  std::vector<std::string> lines;
  if (Kind == 39 || Kind == 40) {
    const int32_t first = Kind == 39 ? Kind39FirstText : Kind40FirstText;
    for (int32_t i = 0; i < StoryKinds[Kind - FirstStoryKind].Pages; ++i) {
      std::string text;
      if (EventPack) EventPack->GetText(first + i, text);
      // Added even when no text was read, so that the later pages keep their index and stay in
      // step with their speakers.
      lines.push_back(text);
    }
    return lines;
  }
  for (const TStoryLine& row : StoryLineRows)
    if (row.Kind == Kind) lines.push_back(GB(row.Text));
  return lines;
}

}  // namespace

// Kinds 1, 2, 3 and 5 get no Next button because their answers end the talk; code shared by the
// kinds has to test FNextButton first.
TDorv_NpcTalk::TDorv_NpcTalk(uint8_t Kind) : FKind(Kind) {
  SetBounds(130, 70, 591, 375);
  FPicture = MenuPictureNumber("tlk002");
  if (Kind == 4 || (Kind >= 6 && Kind <= LastStoryKind)) {
    FNextButton = new Twb_Button(this);
    FNextButton->FPicture = MenuPictureNumber("arr202");
    FNextButton->SetBounds(490, 190, 36, 20);
    FNextButton->OnClick = [this](int32_t) { Next(); };
  }
}

// Replaces a talk that is still open. The form is registered before Open, which asks the handler
// for focus and the modal state.
void OpenNpcTalk(uint8_t Kind, const std::string& Data, uint8_t Value) {
  Dorv_NpcTalk = std::make_unique<TDorv_NpcTalk>(Kind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_NpcTalk.get());
  Dorv_NpcTalk->Open(Data, Value);
}

// Data is kept for the siege timetable of kind 1. Value becomes the outcome or first page,
// depending on the kind.
void TDorv_NpcTalk::Open(const std::string& Data, uint8_t Value) {
  FData = Data;
  FValue = Value;
  FLines.clear();
  const auto lines = [this](std::initializer_list<const char*> Texts) {
    for (const char* text : Texts) FLines.push_back(GB(text));
  };
  switch (FKind) {
    case 1:
      FQuestion = GB("您好，想查询什么？");
      lines({"1.查询攻坛时间", "2.取消"});
      break;
    case 2: {
      const int32_t hq = CurrentHq();
      lines({"1.加入攻方", "2.加入守方", "3.观战", "4.取消"});
      // Without a headquarters the guard has nothing to ask.
      if (hq < 1 || hq > 8) return;
      FQuestion = HeadquartersName(hq) + GB("总坛攻防战时间已到，欲加入何方？");
      break;
    }
    case 3:
      FQuestion = GB(BattleQuestion);
      lines({BattleJoin, "2.观战", "3.取消"});
      break;
    case 4: FQuestion = GB(BattleWarning); break;
    case 5:
      FQuestion = GB("旅途还好吗？有什么需要我帮忙的？");
      lines({"1.我想休息一下", "2.我想买些必需的物品", "3.我没有什么需要，谢谢你了"});
      break;
    default:
      if (IsEncounter(FKind)) {
        const TEncounter& e = Encounters[FKind - 6];
        FQuestion = GB(e.Situation);
        for (int32_t i = 0; i < 4; ++i) FLines.push_back(std::to_string(i + 1) + "." + GB(e.Choices[i]));
      } else if (IsStory(FKind)) {
        FLines = StoryLines(FKind);
      }
      if (IsEncounter(FKind) || IsStory(FKind)) {
        // The clock starts when the window opens; turning pages does not restart it.
        FTimerOn = 1;
        FOpenTick = TickClock;
      }
      break;
  }
  // A story starts with the speaker of its first column; Next sets the later ones.
  if (IsStory(FKind)) SetPortrait(StoryNpcIds[FKind - FirstStoryKind][0]);
  else if (FKind == 5) SetPortrait(MerchantNpc);
  else SetPortrait(CommandForm ? uint16_t(CommandForm->FTalkTargetId) : NoSpeaker);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // Hidden until a choice is made. AnswerEncounter reads a visible button as "already answered",
  // so this also arms the choices.
  if (IsEncounter(FKind) && FNextButton) FNextButton->SetVisible(false);
}

// Sets picture, figure and name together. A missing speaker clears all three, except for
// encounters and kinds 1, 2 and 5, which put in a name of their own below.
void TDorv_NpcTalk::SetPortrait(uint16_t NpcId) {
  if (NpcId == NoSpeaker && !IsEncounter(FKind) && FKind != 1 && FKind != 2 && FKind != 5) {
    FPortrait = FFigure = -1;
    FSpeaker.clear();
    return;
  }
  const TNpcRecord& row = NpcTableA[FindNpcRecord(NpcId)];
  // A portrait number of 0 gives -1, which makes painting draw the figure instead; 12 would give
  // picture "s12".
  FPortrait = row.Portrait == 0 ? -1 : MenuPictureNumber("s" + std::to_string(row.Portrait));
  FFigure = row.Figure;
  const std::string ownName = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->GetName() : std::string();
  const int32_t ownLook = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->GetLook() : -1;
  if (IsEncounter(FKind)) {
    FFigure = ownLook;
    SetSpeaker(ownName);
  } else if (FKind == 1 || FKind == 2) {
    SetSpeaker(GB("总坛看守员"));
  } else if (FKind == 5) {
    // A story row without a figure is spoken by the own character, with its look and name.
    SetSpeaker(GB("商人"));
  } else if (IsStory(FKind) && FFigure < 1) {
    FFigure = ownLook;
    SetSpeaker(ownName);
  } else {
    SetSpeaker(row.Name.Text());
  }
}

// Centres the name around x 102 of the window at 3.4 pixels a byte: 4 bytes shift it left by 14
// (13.6 rounded), to 88. The results are screen coordinates and do not follow a later move of the
// window.
void TDorv_NpcTalk::SetSpeaker(const std::string& Name) {
  FSpeaker = Name;
  FSpeakerY = FTop + 211;
  FSpeakerX = FLeft + 102 - int32_t(std::nearbyint(3.4 * double(Name.size())));
}

// A press beside the answers leaves FChoice as it was, yet the answer method still runs. Kind 4
// and the stories react to the Next button only. The answer methods may close the window, so
// nothing may use it after the dispatch.
void TDorv_NpcTalk::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < int32_t(FLines.size()) && i < 4; ++i)
    if (x >= AnswerLeft && x <= AnswerRight && y >= AnswerTop + AnswerPitch * i &&
        y <= AnswerTop + AnswerPitch * i + AnswerHeight) {
      FChoice = i + 1;
      break;
    }
  if (FKind == 1) AnswerTimetable();
  else if (FKind == 2) AnswerGuard();
  else if (FKind == 3) AnswerScriptedBattle();
  else if (FKind == 5) AnswerMerchant();
  else if (IsEncounter(FKind)) AnswerEncounter();
}

void TDorv_NpcTalk::AnswerTimetable() {
  // The choice is stored one up: answer 1 acts as 2, answer 2 as 3, and a
  // second press beside the answers as 1.
  ++FChoice;
  switch (FChoice) {
    case 1:
      // Only rank 1 of the organisation that holds the current headquarters gets the request sent;
      // the others see a notice.
      if (!OrgManager || OrgManager->GetMyRank() != 1) Notice("非帮主");
      else if (!OwnHoldsHq(CurrentHq())) Notice("你不是此总坛的人");
      else if (MsgSender) MsgSender->SendFamily94(9, 0, 0, std::string());
      return Close();
    case 2:
      // The timetable reads FData, so it has to open before Close gives this window up.
      if (OwnRole && OwnRole->FSiegeSwitch > 0) OpenSiegeTimetable(FData, true);
      else Notice("尚未开放");
      return Close();
    case 3: return Close();
    default: return;
  }
}

void TDorv_NpcTalk::AnswerGuard() {
  // A reserved role id bars joining either side, but not watching.
  const bool joining = FChoice == 1 || FChoice == 2;
  if (joining && OwnRoleIdReserved()) return Close();
  const int32_t hq = CurrentHq();
  switch (FChoice) {
    case 1:
      if (OwnInTeam()) {
        Notice("组队不能进入");
      } else if (hq >= 1 && hq <= 8) {
        // Members of the holding organisation cannot attack their own headquarters.
        if (OwnHoldsHq(hq)) {
          Notice("守方不能加入攻方");
        } else {
          // Headquarters 3 gives map 9608. The join call takes no map, so the selection is stored
          // before it.
          SelectMap(HqBattleMapBase + hq);
          JoinHqAttack();
        }
      }
      return Close();
    case 2:
      if (OwnInTeam()) {
        Notice("组队不能进入");
      } else if (hq >= 1 && hq <= 8) {
        SelectMap(HqBattleMapBase + hq);
        JoinHqDefence();
      }
      return Close();
    case 3:
      // Without a headquarters there is no battle map (9605 is another's).
      if (hq >= 1 && hq <= 8) {
        SelectMap(HqBattleMapBase + hq);
        WatchHqBattle();
      }
      return Close();
    case 4: return Close();
    default: return;
  }
}

void TDorv_NpcTalk::AnswerScriptedBattle() {
  switch (FChoice) {
    case 1:
      // A team member is kept from joining; watching has no such test.
      if (OwnInTeam()) Notice("组队不能进入");
      else JoinScriptedBattle();
      return Close();
    case 2:
      WatchScriptedBattle();
      return Close();
    case 3: return Close();
    default: return;
  }
}

void TDorv_NpcTalk::AnswerMerchant() {
  switch (FChoice) {
    case 1:
      if (MsgSender) MsgSender->SendInnRest();
      if (CommandForm) CommandForm->FTalkTargetId = Twb_CommandForm::MerchantTalkTarget;
      return Close();
    case 2:
      if (OwnRoleIdReserved()) return Close();
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, GB("确定现在要呼叫商人购买物品？"), [](bool OK, int32_t) {
          // Goes through the global instead of capturing this, because the talk may be gone by the
          // time the question is answered.
          if (Dorv_NpcTalk) Dorv_NpcTalk->MerchantAnswer(OK);
        });
      // Hidden, not closed: MerchantAnswer still needs the window and closes it after either
      // answer.
      if (MenuHandler) MenuHandler->HideForm(this);
      return;
    case 3: return Close();
    default: return;
  }
}

void TDorv_NpcTalk::MerchantAnswer(bool OK) {
  if (OK && MsgSender) {
    const int32_t slot = CommandForm ? CommandForm->FUseItemSlot : 0;
    // The braces build a string of exactly two bytes, which stays two long even when the slot is
    // 0.
    MsgSender->SendFamilyA3(15, std::string{char(1), char(slot)});
    NpcOpeners().Open(TNpcOpener::MerchantShop, TTalkEnd{});
    MsgSender->RequestShopList(36);
    if (CommandForm) CommandForm->FTalkTargetId = Twb_CommandForm::MerchantTalkTarget;
  }
  Close();
}

// Reports the choice and swaps the four choices for the outcome line. The outcome was fixed by the
// value given to Open; the choice does not alter it.
void TDorv_NpcTalk::AnswerEncounter() {
  // Once Next is visible the encounter is answered, so further presses send nothing.
  if (FChoice == -1 || (FNextButton && FNextButton->FVisible)) return;
  if (MsgSender) MsgSender->SendFamily9E36(uint8_t(FChoice));
  FLines.clear();
  // An outcome outside 1-4 draws no line.
  if (FValue >= 1 && FValue <= 4) FLines.push_back(GB(Encounters[FKind - 6].Outcomes[FValue - 1]));
  if (FNextButton) FNextButton->SetVisible(true);
  // With the clock stopped, the outcome stays until Next is pressed.
  FTimerOn = 0;
}

// Ends a warning or an encounter, or turns a story page. Starting at page 0, kind 17 shows pages
// 0-4, and the fifth press leads on to its contest.
void TDorv_NpcTalk::Next() {
  if (FKind == 4) return Close();
  if (IsEncounter(FKind)) {
    if (FKind == BattleEncounterKind && FValue == BattleOutcome) StartEncounterBattle();
    return Close();
  }
  if (!IsStory(FKind)) return;
  const TStoryKind& story = StoryKinds[FKind - FirstStoryKind];
  ++FValue;
  if (FValue < story.Pages) {
    SetPortrait(StoryNpcIds[FKind - FirstStoryKind][FValue]);
    return;
  }
  // With a contest already open, neither a second one is opened nor this window closed.
  if (NpcOpeners().IsOpen(TNpcOpener::StoryContest)) return;
  // Kind 27 ends with a command of its own in place of a contest.
  if (FKind == 27) {
    if (MsgSender) MsgSender->SendTournamentCommand(0x1C, std::string{char(2), char(5)});
    return Close();
  }
  // The unsigned difference stays right when the tick counter wraps. The contest inherits what is
  // left of 180 seconds: after 50 seconds of reading it gets 130, and never less than 0.
  const int64_t elapsed = int64_t(uint32_t(TickClock - FOpenTick)) / 1000;
  NpcOpeners().Open(TNpcOpener::StoryContest,
                    TTalkEnd{FOpenTick, int32_t(std::max<int64_t>(0, 180 - elapsed)), story.Group});
  Close();
}

// Fills the battle request from the enemy group's file and sends it. Does nothing without the
// battle or scene object.
void TDorv_NpcTalk::StartEncounterBattle() {
  if (!DZ || !SceneCtrl) return;
  // On a creature's ground the request names the creature met.
  const uint8_t ground = MirtObjArray && MirtObjArray->GetType(0) == 3 ? 2 : 0;
  int32_t target = 0;
  SceneCtrl->PrepareBattle(target, 1, 1, 0, 0, ground);
  DZ->FBattleKind = 3;
  DZ->FBattleNumber = EncounterEnemyGroup;
  DZ->FReqSubKind = 0;
  DZ->FReqMode = 1;
  LoadBattleNames(DataFolder + "rol\\" + std::to_string(EncounterEnemyGroup) + ".xxx");
  // Only valid after LoadBattleNames has filled the records. A group byte of 1 then changes the
  // mode from 1 to 3.
  DZ->FReqSubKind = DZ->FBattleNames[0][GroupSideByte];
  if (DZ->FReqSubKind == 1) DZ->FReqMode = 3;
  // Stays 0 off a creature's ground, even if the manager still holds a caught id.
  const int32_t creature = ground == 2 && HunterManager ? HunterManager->FCaughtId : 0;
  if (!MsgSender) return;
  // The order of these six bytes is part of the call; each field must keep its place.
  const uint8_t options[6] = {DZ->FReqFlag,   DZ->FReqOption,  DZ->FReqTargetIsPlayer,
                              DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
  MsgSender->SendStartBattle(0, options, DZ->FBattleNumber, DZ->FBattleSeed, 0, uint16_t(creature));
}

void TDorv_NpcTalk::DrawFigure() const {
  if (FFigure < 0 || !MainRole || !BackSurface) return;
  const TRect clip{FLeft + PortraitLeft, FTop + PortraitTop, FLeft + PortraitRight, FTop + PortraitBottom};
  const int32_t x = FLeft + FigureX, y = FTop + FigureY;
  // Figures in encounters, and those below 1000 in stories, are character looks drawn as a role;
  // the rest are sprite numbers.
  const bool character = IsEncounter(FKind) || (IsStory(FKind) && FFigure < 1000);
  if (character) {
    uint16_t codes[3] = {0, 0, 0};
    MainRole->DrawRoleToSurface(x, y, nullptr, uint8_t(FFigure), 5, 7, 0, codes, *BackSurface, clip, 0, false);
  } else {
    MainRole->DrawSpriteToSurface(x, y, nullptr, FFigure, 5, 2, 0, *BackSurface, clip, 0);
  }
}

// Ends a talk whose time ran out. A story first sends its timeout byte, for example 2 for kind 19;
// an encounter sends nothing.
void TDorv_NpcTalk::EndByTimer(bool Story) {
  if (Story) {
    const uint8_t timeout = StoryKinds[FKind - FirstStoryKind].Timeout;
    if (timeout != 0 && MsgSender) MsgSender->SendTournamentCommand(0x1C, std::string{char(2), char(timeout)});
  }
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    // The global gives up its ownership without deleting, since this runs inside the window's own
    // painting; the handler receives the pointer.
    MenuHandler->ReleaseForm(Dorv_NpcTalk.get() == this ? Dorv_NpcTalk.release() : this);
  }
}

void TDorv_NpcTalk::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FPortrait >= 0) DrawMenuPicture(FPortrait, FLeft + PortraitLeft, FTop + PortraitTop, false);
  else DrawFigure();
  DrawControlText(0, FSpeakerX, FSpeakerY, 0, 0xFFFF, 0, 200, 20, FSpeaker, true);
  DrawControlText(0, FLeft + 203, FTop + 46, 0, 0xFFFF, 0, 348, 18, FQuestion, true);
  if (!IsStory(FKind)) {
    for (int32_t i = 0; i < int32_t(FLines.size()); ++i) {
      const int32_t y = FTop + AnswerTop + AnswerPitch * i;
      DrawControlText(0, FLeft + AnswerLeft, y, 0, 0xFFFF, 0, 348, 18, FLines[size_t(i)], true);
      const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
      // The answer under the mouse is drawn a second time in another colour over the first.
      if (mx >= AnswerLeft && mx <= AnswerHoverRight && my >= AnswerTop + AnswerPitch * i &&
          my <= AnswerTop + AnswerHeight + AnswerPitch * i)
        DrawControlText(0, FLeft + AnswerLeft, y, 0, 0xF800, 0, 348, 16, FLines[size_t(i)], true);
    }
  } else if (FValue < FLines.size()) {
    // A page past the last draws no line.
    DrawControlText(0, FLeft + 203, FTop + 248, 0, 0xFFFF, 0, 348, 18, FLines[FValue], true);
  }
  if (FTimerOn && (IsEncounter(FKind) || IsStory(FKind))) {
    const uint32_t limit = IsStory(FKind) ? StoryLimitMs : EncounterLimitMs;
    // Unsigned first, so a wrapped tick counter still gives the true span. Whole seconds are
    // subtracted: at 2999 ms the display has gone down by 2.
    const int64_t elapsed = int64_t(uint32_t(TickClock - FOpenTick));
    DrawControlText(0, FLeft + 503, FTop + 46, 0, 0xFFFF, 0, 348, 18,
                    std::to_string(int64_t(limit / 1000) - elapsed / 1000) + GB("秒"), true);
    if (TickClock.Due(FOpenTick, limit)) {
      // The window has been handed over at this point, so painting must stop without touching
      // another member or child.
      EndByTimer(IsStory(FKind));
      return;
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Each caller here makes this its last step, because the window is given up through the global
// slot.
void TDorv_NpcTalk::Close() { DisposeFormSlot(Dorv_NpcTalk, this); }
