// The chat line of the control panel: the channel button, sending a typed
// line on its channel, the private target, the history and the word filter.
#include <algorithm>
#include <vector>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/_DGL_DirtyWord.h"
#include "scene/wb_mapctrl.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Turns a typed line into a network request and a local echo. SendChatLine runs the refusals and
// the word filter, then hands the line to one table: contest mode first, then match mode, else
// normal. A table answers true when the line is done with, which stores it in the history and
// clears the input, and false when it must stay in the input. The channel comes from the button,
// the private target from FTalkTargetId, and both are set beforehand by the channel and target
// methods. The repetition count lives in GameSet, the thirst in OwnRole.
bool MatchMode() { return Commute && Commute->FUseMatchSocket && !Commute->FContestMode; }

namespace {

bool ContestMode() { return Commute && Commute->FContestMode; }

int32_t OwnMap() { return OwnMan() ? OwnMan()->NowMap : 0; }
std::string OwnName() { return OwnMan() ? OwnMan()->GetName() : std::string(); }

// Null without a PlayerManager or when the lookup yields nobody; callers must test it and treat
// null as a player who is not there.
const Twb_Player* PlayerById(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// The position is the channel number that the switch in SendNormalLine uses, so reordering the
// names would relabel channels without moving their behaviour.
const char* const ChannelNames[Twb_DlgButton::ChannelCount] = {
    "千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈",
    "队伍交谈", "好友交谈", "客服中心", "天外飞仙"};
const char* const MatchChannelNames[3] = {"千里传音", "桌频交谈", "队伍交谈"};

// The own character's two hold flags: no refusal for thirst, no cost.
bool HoldsThirst() {
  // Either flag is enough. Without an OwnRole there is no hold.
  return OwnRole && (OwnRole->FThirstKeptFull || OwnRole->FFedKeptFull);
}

// A line costs no thirst under a hold flag, while the mineral water's day
// lasts, or with a fourth follower at the own man's side.
void SpendThirst(int32_t Cost) {
  if (!OwnRole || HoldsThirst()) return;
  if (HighLevelSkill && HighLevelSkill->FWaterFlag) return;
  if (OwnMan() && OwnMan()->FFollower4) return;
  // The cast wraps: 1 - 2 would give 255. Both callers therefore refuse a thirst below the cost
  // before they come here, unless a hold flag has already made the line free.
  OwnRole->FThirst = uint8_t(OwnRole->FThirst - Cost);
}

int64_t BattleExp() { return OwnRole ? OwnRole->GetBattleExp() : 0; }

bool PublicSpeech() { return PublicSpeechAllowed != 0; }

// The world repetition rule: false (with its notice) when the line was sent
// three times in a row already.
bool WorldRepetitionAllows(const std::string& S) {
  // With no GameSet there is nothing to compare against, so the line passes.
  if (!GameSet) return true;
  // Strips plain blanks at both ends; a text of blanks only becomes empty.
  const auto trimmed = [](const std::string& T) {
    const size_t first = T.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return T.substr(first, T.find_last_not_of(' ') - first + 1);
  };
  // Blanks at the ends do not make a new line. "hi", " hi ", "hi" leave the count at 0, 1 and 2; a
  // fourth "hi" finds 2 and is refused. The count rises here, before anything is sent, so callers
  // run their other refusals first.
  if (GameSet->FLastWorldText == S || trimmed(GameSet->FLastWorldText) == trimmed(S)) {
    if (GameSet->FWorldRepeatCount >= 2) {
      Notice("换个话题吧");
      return false;
    }
    ++GameSet->FWorldRepeatCount;
  } else {
    GameSet->FLastWorldText = S;
    GameSet->FWorldRepeatCount = 0;
  }
  return true;
}

std::string OwnTag(const char* Tag) { return GB(Tag) + OwnName() + ": "; }

// The private line of both modes: false when it stops silently.
bool SendPrivate(int32_t Target, const std::string& S, const std::string& Sent, bool Match) {
  if (Target == 0) {
    Notice("未选定交谈对象");
    // True although nothing went out: the line counts as done, so it is stored in the history and
    // cleared from the input.
    return true;
  }
  const Twb_Player* player = PlayerById(Target);
  if (!player) {
    Notice("此人不在线上");
    return true;
  }
  if (Match) {
    if (MsgSender) MsgSender->SendMatchWhisper(Target, Sent);
  } else if (StageCtrl) {
    StageCtrl->SendPrivateChat(Target, Sent);
  }
  // The echo shows S, the line as typed, while Sent went to the target.
  ChatLine(GB("<密>") + OwnName() + "->" + player->FName + ": " + S, 3, -1, Match);
  // The private channel's receive switch (channel 3 of the switches).
  if (GameSet && GameSet->FChannelSwitches[2] == 0) Notice("你的密频没有打开喔！");
  return true;
}

bool HasChatFriend() {
  if (!GameSet) return false;
  for (const std::string& mark : GameSet->FFriendMarks)
    if (mark == GB("“")) return true;
  return false;
}

// The local line: the men in the 800 x 600 view hear it.
// The own man says the line as typed (after the plain filter), not the copy
// filtered against its upper case that goes out.
void SendLocal(const std::string& S, const std::string& Sent) {
  // The cart id can stay set after leaving the cart, so the cart scene must be shown as well;
  // otherwise the men in view hear the line.
  if (OwnRole && OwnRole->FCartId != 0 && VehicleState().CartSceneShown()) {
    // On a cart the passengers of the carriage hear it, not the men in view.
    std::string block(1, '\0');
    // The block starts as one zero byte, so the request carries a block even when there is no
    // input to build it from.
    if (ControlForm && ControlForm->FChatInput) BuildChatLinkBlock(*ControlForm->FChatInput, block);
    if (MsgSender)
      MsgSender->SendCartChat(block, VehicleState().CartChatRecipients(), Sent);
  } else {
    // Without wb_Mans the list stays empty and the line is still handed on.
    std::vector<int32_t> ids;
    if (wb_Mans) ids = wb_Mans->CollectIdsInView();
    if (StageCtrl) StageCtrl->SendLocalChat(ids, Sent);
  }
  if (OwnMan()) OwnMan()->Say(S, false);
}

}  // namespace

// --- The channel button ----------------------------------------------------------

Twb_DlgButton::Twb_DlgButton(Twb_GrBasic* Owner) : Twb_Button(Owner) {
  SetBounds(182, -20, 76, 20);
  FPicture = -1;
  FFontColor = 0xFFE0;
  FCaptionColor = 0xFFE0;
  // The names are chosen once, by the mode at construction, while SetChannel asks for the mode
  // anew at each call.
  if (MatchMode()) {
    for (int i = 0; i < 3; ++i) FChannelNames[i] = GB(MatchChannelNames[i]);
  } else {
    for (int i = 0; i < 8; ++i) FChannelNames[i] = GB(ChannelNames[i]);
    // For everyone else this name stays empty, which makes SetChannel(8) fall back to channel 0.
    if (OwnRole && OwnRole->FGameMaster) FChannelNames[8] = GB(ChannelNames[8]);
  }
  SetCaption(FChannelNames[0]);
  SetVisible(true);
}

void Twb_DlgButton::SetChannel(int32_t Channel) {
  if (Channel < 0 || Channel >= ChannelCount) Channel = 0;
  // The private channel of match mode carries its own caption.
  const bool matchPrivate = MatchMode() && Channel == 3;
  // An empty name marks a channel that is not on offer. With the three match names, channel 5
  // becomes 0; channel 3 is exempt because its caption comes from the line below.
  if (FChannelNames[Channel].empty() && !matchPrivate) Channel = 0;
  FChannel = Channel;
  SetCaption(matchPrivate ? GB("点人密频") : FChannelNames[Channel]);
}

void Twb_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
  int32_t next = FChannel + 1;
  // The click cycles through 0 to 6, or 0 to 2 in match mode. Channels 7 and 8, and the private
  // channel 3 of match mode, are set by other calls; a click on them goes back to 0.
  if (next >= (MatchMode() ? 3 : 7)) next = 0;
  SetChannel(next);
  // Gives the keyboard back to the input, so typing goes on after the click. The cast allows for a
  // parent of another type.
  if (auto* owner = dynamic_cast<Twb_ControlForm*>(FParent))
    if (MenuHandler && owner->FChatInput) MenuHandler->FocusControl(owner->FChatInput);
}

void Twb_DlgButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// --- Channels and target -----------------------------------------------------------

void Twb_ControlForm::SelectChannel(int32_t Index) {
  FChannelButton->SetChannel(Index);
  if (MenuHandler) MenuHandler->FocusControl(FChatInput);
  // Reads the channel back from the button, since SetChannel may have replaced Index by 0. In
  // match mode channel 1 is not the private one and needs no partner.
  if (FChannelButton->FChannel == 1 && !MatchMode() && SelectTalkerForm)
    SelectTalkerForm->BeginInput();
}

void Twb_ControlForm::SetChannelQuiet(int32_t Index) {
  // Channels 7 and 8 are turned into 0, and unlike SelectChannel no partner is asked for.
  if (Index == 7 || Index == 8) Index = 0;
  FChannelButton->SetChannel(Index);
  if (MenuHandler) MenuHandler->FocusControl(FChatInput);
}

void Twb_ControlForm::RestoreChannel(int32_t Index) {
  // Match mode allows 3 for its private channel. The input does not get the focus here.
  if (Index < 0 || Index > (MatchMode() ? 3 : 8)) Index = 0;
  FChannelButton->SetChannel(Index);
}

void Twb_ControlForm::SetTalkTarget(int32_t PlayerId) {
  const Twb_Player* player = PlayerById(PlayerId);
  if (!player) return;
  // A panel owner may take the choice for itself; then target, echo and channel all stay as they
  // were.
  if (PanelOwners().Ask(&TPanelOwner::TakeTalkTarget, PlayerId)) return;
  FTalkTargetId = PlayerId;
  ChatLine(GB("交谈对象设为 ") + player->FName, 3, -1, true);
  if (!MatchMode()) {
    FChannelButton->SetChannel(1);
    return;
  }
  const int32_t map = OwnMap();
  // On these three maps the target selects channel 1, on others the private channel 3: 17335 gives
  // 1, 17337 gives 3.
  FChannelButton->SetChannel(map >= 17334 && map <= 17336 ? 1 : 3);
}

void Twb_ControlForm::SetTalkTargetByName(bool OK, const std::string& Name) {
  // A cancelled input changes nothing, even if Name holds a valid name.
  if (!OK) return;
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    Notice(Name + GB(" 不在游戏中"));
    return;
  }
  if (PanelOwners().Ask(&TPanelOwner::TakeTalkTargetByName, Name)) return;
  // The id is kept rather than the typed name, because SendPrivate looks the player up by id at
  // each line.
  FTalkTargetId = player->FId;
  ChatLine(GB("交谈对象设为 ") + Name, 2, -1, true);
  // The quiet form is needed: SelectChannel would start the partner input again.
  SetChannelQuiet(1);
}

// --- History -------------------------------------------------------------------------

void Twb_ControlForm::PreviousHistoryLine() {
  // FHistoryIndex is the slot the next line goes into, so one step back shows the line sent last.
  // The step moves the slot itself: a line sent after paging overwrites the entry on show. From 0
  // it wraps to the last entry, 19.
  FHistoryIndex = FHistoryIndex <= 0 ? HistoryCount - 1 : FHistoryIndex - 1;
  FChatInput->SetText(FHistory[FHistoryIndex]);
}

void Twb_ControlForm::NextHistoryLine() {
  // The mirror of PreviousHistoryLine: from 19 it wraps to 0.
  FHistoryIndex = FHistoryIndex >= HistoryCount - 1 ? 0 : FHistoryIndex + 1;
  FChatInput->SetText(FHistory[FHistoryIndex]);
}

// --- Word filter ---------------------------------------------------------------------

std::string Twb_ControlForm::UpperCopy(const std::string& Text) {
  std::string upper = Text;
  for (size_t i = 0; i < upper.size(); ++i) {
    const uint8_t c = uint8_t(upper[i]);
    // A byte from 0x80 up opens a two-byte GB character whose second byte may look like a
    // lower-case letter; skipping both keeps the character whole. The length does not change, so
    // offsets in the copy fit the original.
    if (c >= 0x80) {
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') upper[i] = char(c - 'a' + 'A');
  }
  return upper;
}

std::string Twb_ControlForm::StripDirtyWordsPlain(const std::string& Text,
                                                  const std::string& Normalised) {
  if (!DirtyWordFilter) return Text;
  // Words are looked for in normal, and the same offsets are cut from text, so both must shrink
  // together.
  std::string text = Text;
  std::string normal = Normalised;
  for (size_t w = 0; w < DirtyWordFilter->Count(); ++w) {
    const std::string& word = DirtyWordFilter->Item(w).Word;
    if (word.empty()) continue;
    // At most 101 cuts for each word.
    for (int n = 0; n < 101; ++n) {
      const size_t at = normal.find(word);
      if (at == std::string::npos) break;
      normal.erase(at, word.size());
      // The copies may differ in length (links); cut what the text holds there.
      if (at < text.size()) text.erase(at, word.size());
    }
  }
  // The verdict falls on the uncut Text. "so bad here" loses BAD through its upper-case copy, but
  // holds no listed word itself and comes back unchanged; "BADbad!" is dirty and comes back as
  // "!".
  const bool dirty = StageCtrl ? StageCtrl->HasDirtyWord(Text) : DirtyWordFilter->Contains(Text);
  return dirty ? text : Text;
}

namespace {

// The byte pairs that stand side by side somewhere in a text: a word of two
// or more bytes whose first pair is missing cannot occur in it.
class TPairSet {
public:
  explicit TPairSet(const std::string& Text) { Rebuild(Text); }
  void Rebuild(const std::string& Text) {
    // One bit for each possible pair, 1024 words of 64 bits.
    FBits.assign(65536 / 64, 0);
    // Written as i + 1 < size because size() - 1 would wrap for an empty text.
    for (size_t i = 0; i + 1 < Text.size(); ++i) Set(Pair(Text[i], Text[i + 1]));
  }
  bool MayHold(const std::string& Word) const {
    // May say yes for a word that is absent, but not no for one that is present; words of one byte
    // always pass.
    return Word.size() < 2 || Has(Pair(Word[0], Word[1]));
  }

private:
  // The casts to uint8_t keep bytes from 0x80 up from turning negative. "BA" gives 0x4241, which
  // is bit 1 of word 265.
  static uint32_t Pair(char A, char B) { return uint32_t(uint8_t(A)) << 8 | uint8_t(B); }
  void Set(uint32_t P) { FBits[P >> 6] |= uint64_t(1) << (P & 63); }
  bool Has(uint32_t P) const { return (FBits[P >> 6] >> (P & 63)) & 1; }
  std::vector<uint64_t> FBits;
};

}  // namespace

std::string Twb_ControlForm::StripDirtyWords(const std::string& Text, const std::string& Normalised) {
  // A copy in which no listed word occurs cuts nothing; the multi-pattern
  // search settles that at once. Dirty lines take the word walk of
  // StripDirtyWordsPlain, skipping the words whose first byte pair the copy
  // does not hold.
  if (!DirtyWordFilter || !DirtyWordFilter->Contains(Normalised)) return Text;
  std::string text = Text;
  std::string normal = Normalised;
  TPairSet pairs(normal);
  for (size_t w = 0; w < DirtyWordFilter->Count(); ++w) {
    const std::string& word = DirtyWordFilter->Item(w).Word;
    if (word.empty() || !pairs.MayHold(word)) continue;
    bool cut = false;
    for (int n = 0; n < 101; ++n) {
      const size_t at = normal.find(word);
      if (at == std::string::npos) break;
      normal.erase(at, word.size());
      if (at < text.size()) text.erase(at, word.size());
      cut = true;
    }
    // A cut joins bytes that stood apart. "XBADY" has no pair XY until BAD is gone; without the
    // rebuild a later word XY would be skipped, and the result would differ from
    // StripDirtyWordsPlain.
    if (cut) pairs.Rebuild(normal);
  }
  const bool dirty = StageCtrl ? StageCtrl->HasDirtyWord(Text) : DirtyWordFilter->Contains(Text);
  return dirty ? text : Text;
}

// --- The channel tables ------------------------------------------------------------

bool Twb_ControlForm::SendNormalLine(int32_t Channel, const std::string& S, const std::string& Sent) {
  Twb_Man* own = OwnMan();
  switch (Channel) {
    case 0:
      // The permission is tested first, so a line it stops does not add to the repetition count.
      if (!PublicSpeech() || !WorldRepetitionAllows(S)) return false;
      if (StageCtrl) StageCtrl->SendWorldChat(Sent);
      ChatLine(OwnTag("<全>") + S, 1, -1, false);
      return true;
    case 1:
      return SendPrivate(FTalkTargetId, S, Sent, false);
    case 2:
      SendLocal(S, Sent);
      ChatLine(OwnTag("<轻>") + S, 7, -1, false);
      return true;
    case 3:
      // No permission or no sect: stops without a notice, and false leaves the line in the input.
      if (!PublicSpeech() || !OwnRole || OwnRole->GetSectId() == 0) return false;
      if (OwnRole->FThirst < 2 && !HoldsThirst()) {
        Notice("饮水度不足");
        // A refusal with a notice answers true, so the line is stored and cleared although it was
        // not sent.
        return true;
      }
      if (StageCtrl) StageCtrl->SendSectChat(Sent);
      ChatLine(OwnTag("<门>") + S, 4, -1, false);
      SpendThirst(2);
      return true;
    case 4:
      if (!PublicSpeech() || !own || !own->FPlayer || own->FPlayer->FOrgId == 0) return false;
      if (StageCtrl) StageCtrl->SendOrgChat(Sent);
      ChatLine(OwnTag("<组>") + S, 5, -1, false);
      return true;
    case 5:
      if (!PublicSpeech() || !own || !own->FPlayer || own->FPlayer->FPartyId == 0) return false;
      if (StageCtrl) StageCtrl->SendTeamChat(Sent);
      ChatLine(OwnTag("<队>") + S, 6, -1, false);
      return true;
    case 6:
      if (!HasChatFriend()) {
        Notice("请在好友名单设定交谈的朋友");
        return true;
      }
      if (MsgSender) {
        std::string block;
        BuildChatLinkBlock(*FChatInput, block);
        MsgSender->SendFriendChat(FriendChatRecipients(), block, Sent);
      }
      ChatLine(OwnTag("<友>") + S, 13, -1, false);
      return true;
    // The one channel SendChatLine lets through while speech is forbidden; it does not test the
    // public permission either.
    case 7:
      if (StageCtrl) StageCtrl->SendServiceChat(Sent);
      ChatLine(OwnTag("<客>") + S, 7, -1, false);
      return true;
    case 8:
      if (!PublicSpeech()) return false;
      if (StageCtrl) StageCtrl->SendImmortalChat(Sent);
      ChatLine(OwnTag("<仙>") + S, 0, -1, true);
      return true;
    default:
      return true;
  }
}

bool Twb_ControlForm::SendContestLine(int32_t Channel, const std::string& S, const std::string& Sent) {
  switch (Channel) {
    case 0:
      if (!PublicSpeech()) return false;
      // Up to a battle experience of 100 world lines are free. Above it a thirst of 10 drops to 5,
      // while 4 is refused unless a hold flag is set.
      if (BattleExp() > 100 && OwnRole && OwnRole->FThirst < 5 && !HoldsThirst()) {
        Notice("饮水度不足");
        return true;
      }
      // Comes after the thirst test, so a line refused for thirst is not counted as a repetition.
      if (!WorldRepetitionAllows(S)) return false;
      if (StageCtrl) StageCtrl->SendWorldChat(Sent);
      ChatLine(OwnTag("<全>") + S, 1, -1, false);
      if (BattleExp() > 100) SpendThirst(5);
      return true;
    case 2:
      SendLocal(S, Sent);
      // The echo carries a fixed masked name in place of the own one.
      ChatLine(GB("<轻>蒙面人: ") + S, 7, -1, false);
      return true;
    case 4: {
      Twb_Man* own = OwnMan();
      if (!PublicSpeech() || !own || !own->FPlayer || own->FPlayer->FOrgId == 0) return false;
      if (OwnRole && OwnRole->FThirst < 2 && !HoldsThirst()) {
        Notice("饮水度不足");
        return true;
      }
      if (StageCtrl) StageCtrl->SendOrgChat(Sent);
      ChatLine(OwnTag("<组>") + S, 5, -1, false);
      return true;
    }
    case 5:
      if (StageCtrl) StageCtrl->SendTeamChat(Sent);
      ChatLine(OwnTag("<队>") + S, 6, -1, false);
      return true;
    case 7:
    case 8:
      // Nothing is sent, but true still stores and clears the line.
      return true;
    default:
      // The remaining channels, among them 1, 3 and 6, behave as in normal mode.
      return SendNormalLine(Channel, S, Sent);
  }
}

bool Twb_ControlForm::SendMatchLine(int32_t Channel, const std::string& S, const std::string& Sent) {
  switch (Channel) {
    case 0:
      if (!PublicSpeech() || !WorldRepetitionAllows(S)) return false;
      // The first argument is the channel plus one: 1, 2 and 3 for channels 0, 1 and 2.
      if (MsgSender) MsgSender->SendMatchChat(1, Sent);
      ChatLine(OwnTag("<全>") + S, 1, -1, true);
      return true;
    case 1:
      if (MsgSender) MsgSender->SendMatchChat(2, Sent);
      ChatLine(OwnTag("<桌>") + S, 7, -1, true);
      return true;
    case 2:
      if (!PublicSpeech()) return false;
      if (MsgSender) MsgSender->SendMatchChat(3, Sent);
      ChatLine(OwnTag("<队>") + S, 5, -1, true);
      return true;
    case 3:
      return SendPrivate(FTalkTargetId, S, Sent, true);
    default:
      return true;
  }
}

// --- Sending ---------------------------------------------------------------------------

void Twb_ControlForm::SendChatLine() {
  // 1999 ms after the last stamp is too early, 2000 passes. The line stays in the input without a
  // notice.
  if (TickClock - FLastChatTick < 2000) return;
  // Cleaning comes before the empty test, so a line made only of listed words ends there as empty.
  if (StageCtrl && StageCtrl->HasDirtyWord(FChatInput->FText))
    FChatInput->SetText(StripDirtyWords(FChatInput->FText, UpperCopy(FChatInput->FText)));
  // 71 refuses, 70 passes. Standing before the empty test, it gives its notice for an empty input
  // too, and takes no tick.
  if (OwnRole && OwnRole->FStates[9] > 70) {
    Notice("昏迷中......");
    return;
  }
  if (FChatInput->FText.empty()) return;
  // Stamped before the mute and jail refusals, so a line they stop also starts the two-second
  // wait.
  FLastChatTick = TickClock;
  const int32_t channel = FChannelButton->FChannel;
  if (channel != 7 && SpeechAllowed == 0) return;
  FChatInput->SetText(StripDirtyWords(FChatInput->FText, FChatInput->FText));
  const std::string S = FChatInput->FText;
  // A line with links gets an empty copy. No word can be found in it, so the filter below cuts
  // nothing.
  const std::string U = FChatInput->FHasLinks ? std::string() : UpperCopy(S);
  // Holds for all three modes, as it runs before the tables. The line stays in the input and out
  // of the history.
  if (Twb_CommandForm::IsJailMap(OwnMap()) &&
      (channel == 0 || channel == 3 || channel == 4 || channel == 5)) {
    Notice(GB("被关在监狱内的玩家，仅能使用") + "\"" + GB("传音入密") + "\",\"" + GB("轻声细语") +
           "\"" + GB("和") + "\"" + GB("好友交谈") + "\"" + GB("频道"));
    return;
  }
  if (NoteForm) {
    NoteForm->FDisplayMode = 1;
    NoteForm->FShowHistory = true;
  }
  // S goes to the echo and the history, sent to the network.
  const std::string sent = StripDirtyWords(S, U);
  bool keep = false;
  if (ContestMode())
    keep = !SendContestLine(channel, S, sent);
  else if (MatchMode())
    keep = !SendMatchLine(channel, S, sent);
  else
    keep = !SendNormalLine(channel, S, sent);
  if (keep) return;
  // Lines that were kept do not reach this point. Once all slots are filled, each new line
  // replaces the one in the current slot.
  FHistory[FHistoryIndex] = S;
  FHistoryIndex = FHistoryIndex >= HistoryCount - 1 ? 0 : FHistoryIndex + 1;
  FChatInput->Clear();
}
