// The war display's own chat line: a typed line checked, filtered, sent on
// one of nine channels and echoed into the chat window; its 20-line
// history; the channel and the whisper target.
#include <vector>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/_DGL_DirtyWord.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

std::string OwnRoleName() { return OwnMan() ? OwnMan()->GetName() : std::string(); }

bool WaterExempt() { return OwnRole && (OwnRole->FThirstKeptFull || OwnRole->FFedKeptFull); }

// The water a line uses: none when exempt or with a fourth follower.
void UseWater(int32_t Amount) {
  // The role is checked before WaterExempt, since that gives false for a missing role as well as
  // for one that simply has no exemption.
  if (!OwnRole || WaterExempt()) return;
  if (OwnMan() && OwnMan()->FFollower4) return;
  // Held at 0 because the field is a byte: 3 less 5 would otherwise wrap to 254.
  OwnRole->FThirst = uint8_t(OwnRole->FThirst < Amount ? 0 : OwnRole->FThirst - Amount);
}

// Refused for want of water (with the notice) unless exempt.
bool LacksWater(int32_t Needed) {
  // Having exactly the needed amount is enough: 5 passes a need of 5, and UseWater then leaves 0.
  // The fourth follower is not looked at here, so with one the water must be there although none
  // is taken.
  if (!OwnRole || WaterExempt() || OwnRole->FThirst >= Needed) return false;
  Notice("饮水度不足", 0);
  return true;
}

// The world line's repeat rule: false (with its notice) on the fourth same
// line in a row.
bool RepeatAllows(const std::string& Text) {
  if (!GameSet) return true;
  // The count is of repeats, not lines: the first line stores 0, the second makes it 1, the third
  // 2, and the fourth is refused. A refusal changes neither field, so the same line stays refused
  // until a different one resets them.
  if (TrimBlanks(GameSet->FLastWorldText) == TrimBlanks(Text)) {
    if (GameSet->FWorldRepeatCount >= 2) {
      Notice("换个话题吧", 0);
      return false;
    }
    ++GameSet->FWorldRepeatCount;
  } else {
    GameSet->FLastWorldText = Text;
    GameSet->FWorldRepeatCount = 0;
  }
  return true;
}

void Echo(const char* Tag, const std::string& Text, uint8_t Kind) {
  if (NoteForm) NoteForm->AddChatLine(GB(Tag) + OwnRoleName() + ": " + Text, Kind, -1, true);
}

bool HasMarkedFriend() {
  if (!GameSet) return false;
  for (const std::string& mark : GameSet->FFriendMarks)
    if (mark == GB("“")) return true;
  return false;
}

}  // namespace

// Words are looked for in UpperText but cut from both strings at the same offset, so the two must
// match byte for byte in length. With the word XY, "abxyc" and "ABXYC" become "abc" and "ABC".
std::string Tzov_Warkind_19_Form::FilterWords(const std::string& Text, std::string UpperText) {
  std::string text = Text;
  if (!DirtyWordFilter) return text;
  for (size_t w = 0; w < DirtyWordFilter->Count(); ++w) {
    const std::string& word = DirtyWordFilter->Item(w).Word;
    // An empty word would be found at 0 every time and use up all 101 rounds without cutting
    // anything.
    if (word.empty()) continue;
    // The search starts over after each cut, because joining the ends can form the word again:
    // XXYY less XY leaves XY. The bound limits the cuts to 101 a word.
    for (int n = 0; n < 101; ++n) {
      const size_t at = UpperText.find(word);
      if (at == std::string::npos) break;
      UpperText.erase(at, word.size());
      // Erasing from beyond the end of a std::string throws, hence the check should the copy be
      // longer than the text.
      if (at < text.size()) text.erase(at, word.size());
    }
  }
  return text;
}

// In the switch, break and return differ: break goes on to store the line in the history and clear
// the input, even after a refusal, while return leaves the typed line standing for another try.
void Tzov_Warkind_19_Form::SendChat() {
  if (!FChatInput || TickClock - FLastChatTick < 2000) return;
  if (StageCtrl && StageCtrl->HasDirtyWord(FChatInput->FText))
    FChatInput->SetText(Twb_ControlForm::StripDirtyWords(FChatInput->FText, Twb_ControlForm::UpperCopy(FChatInput->FText)));
  if (OwnRole && OwnRole->FStates[9] > 70) {
    Notice("昏迷中......", 0);
    return;
  }
  const std::string text = FChatInput->FText;
  if (text.empty()) return;
  // Stamped before the channel is looked at, so a line refused below also starts the 2000-tick
  // wait; an empty line or the state check above does not.
  FLastChatTick = TickClock;
  if (NoteForm) {
    NoteForm->FDisplayMode = 1;
    NoteForm->FShowHistory = true;
  }
  // The others get the filtered copy; the echo and the history keep the text as it stands in the
  // input.
  const std::string sent = FilterWords(text, Twb_ControlForm::UpperCopy(text));
  const int32_t channel = FChannelButton ? FChannelButton->FChannel : 0;
  switch (channel) {
    case 0: {
      const bool needsWater = OwnRole && OwnRole->GetBattleExp() > 100;
      // Checked ahead of RepeatAllows, so a line refused for water does not count as a repeat.
      if (needsWater && LacksWater(5)) break;
      if (!RepeatAllows(text)) return;
      if (StageCtrl) StageCtrl->SendWorldChat(sent);
      Echo("<全>", text, 1);
      if (needsWater) UseWater(5);
      break;
    }
    case 1: {
      if (FTalkTargetId == 0) {
        Notice("未选定交谈对象", 0);
        break;
      }
      const Twb_Player* player =
          PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(FTalkTargetId)) : nullptr;
      if (!player) {
        Notice("此人不在线上", 0);
        break;
      }
      if (StageCtrl) StageCtrl->SendPrivateChat(FTalkTargetId, sent);
      if (NoteForm) NoteForm->AddChatLine(GB("<密>") + OwnRoleName() + "->" + player->GetName() + ": " + text, 3, -1, true);
      // Only a reminder: the whisper has already gone out.
      if (GameSet && GameSet->FChannelSwitches[2] == 0) Notice("你的密频没有打开喔！", 0);
      break;
    }
    case 2:
      if (OwnRole && OwnRole->FCartId != 0 && VehicleState().CartSceneShown()) {
        // The cart's passengers hear the line as typed.
        if (MsgSender) MsgSender->SendCartChat(std::string(1, '\0'), VehicleState().CartChatRecipients(), text);
      } else {
        std::vector<int32_t> ids;
        if (wb_Mans) ids = wb_Mans->CollectIdsInView();
        if (ids.size() > 255) ids.resize(255);
        if (StageCtrl) StageCtrl->SendLocalChat(ids, sent);
      }
      Echo("<轻>", text, 7);
      if (OwnMan()) OwnMan()->Say(text, false);
      break;
    case 3:
      if (!OwnRole || OwnRole->GetSectId() == 0) return;
      if (LacksWater(2)) break;
      if (StageCtrl) StageCtrl->SendSectChat(sent);
      Echo("<门>", text, 4);
      UseWater(2);
      break;
    case 4: {
      const Twb_Man* own = OwnMan();
      if (!own || !own->FPlayer || own->FPlayer->FOrgId == 0) return;
      if (LacksWater(2)) break;
      if (StageCtrl) StageCtrl->SendOrgChat(sent);
      Echo("<组>", text, 5);
      UseWater(2);
      break;
    }
    case 5: {
      const Twb_Man* own = OwnMan();
      if (!own || !own->FGroup) return;
      if (LacksWater(1)) break;
      if (StageCtrl) StageCtrl->SendTeamChat(sent);
      Echo("<队>", text, 6);
      UseWater(1);
      break;
    }
    case 6:
      if (!HasMarkedFriend()) {
        Notice("请在好友名单设定交谈的朋友", 0);
        break;
      }
      if (MsgSender) MsgSender->SendFriendChat(FriendChatRecipients(), std::string(1, '\0'), sent);
      Echo("<友>", text, 13);
      break;
    case 7:
      if (StageCtrl) StageCtrl->SendServiceChat(sent);
      Echo("<客>", text, 7);
      break;
    case 8:
      if (StageCtrl) StageCtrl->SendImmortalChat(sent);
      Echo("<仙>", text, 0);
      break;
    default: break;
  }
  // The index names the slot to write next and wraps from 19 to 0, so the twenty-first line
  // replaces the first.
  FChatHistory[FChatHistoryIndex] = text;
  FChatHistoryIndex = (FChatHistoryIndex + 1) % 20;
  FChatInput->Clear();
}

// Moves the same index that SendChat writes at: after a line stored in slot 0 it stands at 1, and
// one step back shows that line. The next line sent goes into the slot being shown.
void Tzov_Warkind_19_Form::HistoryPrev() {
  FChatHistoryIndex = FChatHistoryIndex == 0 ? 19 : FChatHistoryIndex - 1;
  if (FChatInput) FChatInput->SetText(FChatHistory[FChatHistoryIndex]);
}

void Tzov_Warkind_19_Form::HistoryNext() {
  FChatHistoryIndex = FChatHistoryIndex == 19 ? 0 : FChatHistoryIndex + 1;
  if (FChatInput) FChatInput->SetText(FChatHistory[FChatHistoryIndex]);
}

void Tzov_Warkind_19_Form::OpenChannelPopup() {
  if (!ChannelPop) ChannelPop = std::make_unique<Twb_ChannelPop>();
  ChannelPop->Popup(0, 0);
}

void Tzov_Warkind_19_Form::SetChannel(int32_t Channel) {
  if (FChannelButton) FChannelButton->SetChannel(Channel);
  if (MenuHandler && FChatInput) MenuHandler->FocusControl(FChatInput);
}

void Tzov_Warkind_19_Form::SelectChannel(int32_t Channel) {
  SetChannel(Channel);
  // The channel is already switched by now, so giving no name leaves whisper selected with the
  // earlier target.
  if (Channel == 1 && !MatchMode() && SelectTalkerForm) SelectTalkerForm->BeginInput();
}

void Tzov_Warkind_19_Form::OnTalkerName(bool OK, const std::string& Name) {
  if (!OK) return;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    Notice(Name + GB(" 不在游戏中"), 0);
    return;
  }
  // The id is kept, not the player pointer; SendChat looks the player up again for each whisper.
  FTalkTargetId = player->FId;
  if (NoteForm) NoteForm->AddChatLine(GB("交谈对象设为 ") + Name, 2, -1, true);
  // SelectChannel would ask for a name again here.
  SetChannel(1);
}

void Tzov_Warkind_19_Form::SetTalkTarget(int32_t PlayerId) {
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(PlayerId)) : nullptr;
  // An unknown id leaves both the target and the channel as they were.
  if (!player) return;
  FTalkTargetId = PlayerId;
  if (NoteForm) NoteForm->AddChatLine(GB("交谈对象设为 ") + player->GetName(), 3, -1, true);
  SetChannel(1);
}
