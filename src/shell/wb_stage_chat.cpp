// Chat lines and notices: the server's chat lines of every channel are
// filtered by sender and words, tagged and added to the chat window; the
// notices go to the chat window or the second message window and keep the
// death and killer lists.
#include <algorithm>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "battle/war_tables.h"
#include "shell/game_seams.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Empty text counts as blank, since all_of holds over no characters. A tab or any other byte makes
// it non-blank.
bool IsBlank(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return c == ' '; });
}

// Both ends belong to the range. Without the man list or the own role the map is 0, which lies
// outside the ranges asked for here.
bool OwnMapIn(int32_t First, int32_t Last) {
  const int32_t map = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0;
  return map >= First && map <= Last;
}

std::string NowText() { return DateTimeToStr(EncodeDateTime(CurrentClock().Now())); }

// The tag of each channel 1..13 (10 has none).
const char* ChannelTag(uint8_t Channel) {
  // The channel number is the index, so a further channel needs the array size and the bound below
  // raised together. Callers must test for null before they convert the tag.
  static const char* const Tags[14] = {nullptr, "<全>", "<仙>", "<密>", "<门>", "<组>", "<队>",
                                       "<轻>",  "<卖>", "<谣>", nullptr, "<情>", "<友>", "<愿>"};
  return Channel < 14 ? Tags[Channel] : nullptr;
}

}  // namespace

namespace {

// The enumerators and the Texts array expand the same .def list, so an enumerator's value is the
// index of its text.
enum TWarChatTag {
#define WAR_CHAT_TAG(Name, Text) Name,
#include "chat/war_chat_tags.def"
#undef WAR_CHAT_TAG
};

const std::string& WarChatTag(TWarChatTag Tag) {
  static const char* const Texts[] = {
#define WAR_CHAT_TAG(Name, Text) Text,
#include "chat/war_chat_tags.def"
#undef WAR_CHAT_TAG
  };
  return GB(Texts[Tag]);
}

bool OwnMapInContestMaps() {
  return OwnMapIn(17128, 17129) || OwnMapIn(17164, 17172) || OwnMapIn(17174, 17175) ||
         OwnMapIn(17316, 17333);
}

// The war maps' own line for a speaker, empty when the speaker has none.
std::string WarChatLine(int32_t Speaker, const std::string& Text) {
  // The hero slot is asked for first, so a speaker who stands in no slot gets no camp tag even
  // when he is among the fighters.
  if (PanelOwners().Ask(&TPanelOwner::TagsWarChat) && DZ_Fight && Speaker != 0 && FindDotaHeroSlot(Speaker) != 0) {
    int32_t camp = 0;
    const Human* fighter = DZFindFighter(*DZ_Fight, Speaker, camp);
    if (fighter && OwnMapIn(17001, 17004))
      return WarChatTag(WarPlace) + fighter->FName.Str() + ": " + Text;
    // On the contest maps only the own side's members speak with the side's
    // tag, whichever camp list holds them.
    const uint8_t ownSide = DZ_Fight->FFighters1[0].FCamp;
    // The own side is the camp of entry 0 in FFighters1. With camp 2 there, a camp 2 speaker gets
    // the SideTwo tag, while a camp 1 speaker falls through to his ordinary channel line.
    if (fighter && fighter->FCamp == ownSide && OwnMapInContestMaps())
      return WarChatTag(ownSide == 1 ? SideOne : SideTwo) + fighter->FName.Str() + ": " + Text;
  }
  // This part needs neither the fight nor a panel owner. Slots count from 1, and the test against
  // 0 keeps an empty slot from matching sender 0.
  if (OwnMapIn(17011, 17090))
    for (int32_t s = 1; s <= DotaHeroSlotCount; ++s)
      if (DotaHeroSlots[s].PlayerId != 0 && DotaHeroSlots[s].PlayerId == Speaker) {
        // A kind above DotaHeroKindCount leaves the name empty, so the line is just the tag, a
        // colon and the text.
        const int32_t kind = DotaHeroSlots[s].Status.HeroKind;
        return WarChatTag(SectWar) + (kind <= DotaHeroKindCount ? GB(DotaHeroNames[kind]) : std::string()) + ": " +
               Text;
      }
  return std::string();
}

}  // namespace

// The body holds the channel in byte 0, the sender in bytes 1 to 4, then the link block and the
// words. Each filter returns early, so the talker list, the speech over the head and the chat
// window see only lines that passed.
void Twb_StageCtrl::OnChatLine(const std::string& Body) {
  const uint8_t channel = BodyByte(Body, 0);
  const int32_t sender = BodyId(Body, 1);
  std::string text = BodyRest(Body, 5);
  // The server's probe: answered, never shown.
  if (channel == 3 && text == "^@k?brum+!") {
    if (MsgSender) MsgSender->SendProbeAnswer();
    return;
  }
  // This stands after the probe, so the probe is answered even while there is no chat window.
  if (!NoteForm) return;
  // The call also takes the link block off the front of the text. It must run before the words are
  // filtered and before a recipient is read at offset 0.
  if (!NoteForm->SetAcceptedLinks(text)) throw ERangeError("bad chat link block");
  std::string name;
  Twb_Player* player = FindPlayerById(sender);
  // Ids in this range skip both the presence test and the block list, so such a speaker is shown
  // even when he is absent and blocked.
  if (GameMasterIdRange.Contains(sender)) {
    name = "GM" + std::to_string(sender);
  } else {
    // On channel 2 an unknown sender passes with an empty name, giving "<仙>: hi".
    if (!player && channel != 2) return;
    if (GameSet) {
      const auto& blocked = GameSet->FBlockIds;
      // The block list holds ids as decimal text, so the sender is converted before the search.
      if (std::find(blocked.begin(), blocked.end(), std::to_string(sender)) != blocked.end())
        return;
    }
    if (player) name = player->GetDisplayName();
  }
  // Kept before masking and before the id prefix, so the talker list gets "Ann" and not "2002
  // Ann".
  const std::string partnerName = name;
  name = MaskText(name);
  if (OwnRole && OwnRole->FGameMaster && FOwnId <= ChatOwnIdBound) name = std::to_string(sender) + " " + name;
  text = Twb_ControlForm::StripDirtyWords(text, Twb_ControlForm::UpperCopy(text));

  // The row kind starts as the channel number. Channels 11 and 13 change it to 14, channel 12 to
  // 13, and a war line goes out as 6.
  uint8_t kind = channel;
  std::string line;
  const char* tag = ChannelTag(channel);
  switch (channel) {
    case 9:
      line = FOwnId < ChatOwnIdBound ? GB(tag) + name + ": " + text : GB("<谣>: ") + text;
      break;
    case 11:
    case 13: {
      // On these two channels the text opens with the recipient's four-byte id, which is cut off
      // before the words are tested or shown.
      const int32_t recipient = BodyInt32(text, 0);
      text.erase(0, 4);
      kind = 14;
      std::string to;
      if (recipient != FOwnId) {
        Twb_Player* other = FindPlayerById(recipient);
        if (!other) return;
        to = other->GetDisplayName();
      }
      if (channel == 11) {
        // Blank words to someone else become the flower line, but a line to the own character
        // keeps the spoken form even when blank.
        if (recipient == FOwnId)
          line = GB("<情>") + name + ": " + OwnManName() + ", " + text;
        else if (!IsBlank(text))
          line = GB("<情>") + name + GB("封") + to + GB("说") + ": " + text;
        else
          line = GB("<情>") + name + GB("送花给") + to;
      } else if (recipient == FOwnId) {
        line = !text.empty() ? GB("<愿>") + name + ": " + OwnManName() + "," + text
                             : GB("<愿>") + name + GB("默然不语地送了一个天灯给") + GB("你");
      } else {
        // Only empty text counts as a silent lantern here. A wish made of spaces is still printed
        // as a wish, unlike the flower line.
        line = !text.empty() ? GB("<愿>") + name + GB("为") + to + GB("许愿") + ": " + text
                             : GB("<愿>") + name + GB("默然不语地送了一个天灯给") + to;
      }
      break;
    }
    case 12:
      // The friends channel's switch ("好友交谈").
      if (!GameSet || !GameSet->FChannelSwitches[11]) return;
      kind = 13;
      line = GB(tag) + name + ": " + text;
      break;
    default:
      // Channels 0, 10 and those above 13 have no tag, and their line stays empty.
      if (tag) line = GB(tag) + name + ": " + text;
      break;
  }
  if (channel == 3 && TalkerPop) TalkerPop->AddTalker(sender, partnerName);

  // The masked maps: the side's lines carry the server tag, local lines are
  // anonymous.
  if (OwnMapIn(17334, 17336) && (channel == 6 || channel == 7)) {
    if (channel == 6) {
      // A sender without a player record is dropped too, as there is no tag to compare.
      if (!player || !PlayerManager || player->FTag != PlayerManager->FOwnTag) return;
      NoteForm->AddChatLine(GB("<伺服器>") + player->GetName() + ": " + text, kind, sender, true);
      return;
    }
    line = GB("<轻>蒙面人: ") + text;
  }
  // This runs before the war line's return, so a local speaker on a war map still speaks over his
  // head, without tag or name.
  if (channel == 7 && wb_Mans)
    if (Twb_Man* man = wb_Mans->FindMan(sender)) man->Say(text, true);
  const std::string war = WarChatLine(sender, text);
  if (!war.empty()) {
    NoteForm->AddChatLine(war, 6, sender, true);
    return;
  }
  NoteForm->AddChatLine(line, kind, sender, true);
}

namespace {

// The link block of the control panel's chat input, whatever window sends
// the text.
std::string ChatInputLinkBlock() {
  // The first byte is the link count, so a lone 0 means no links. One link gives 01 and its five
  // bytes.
  std::string block(1, '\0');
  if (ControlForm && ControlForm->FChatInput) BuildChatLinkBlock(*ControlForm->FChatInput, block);
  return block;
}

// The request is 02, the channel, the link block and the text: "a" on channel 1 without links goes
// out as 02 01 00 and "a".
void SendOnChannel(uint8_t Channel, const std::string& Text) {
  if (MsgSender) MsgSender->SendChannelChat(Channel, ChatInputLinkBlock(), Text);
}

}  // namespace

void Twb_StageCtrl::SendWorldChat(const std::string& Text) { SendOnChannel(1, Text); }
void Twb_StageCtrl::SendImmortalChat(const std::string& Text) { SendOnChannel(2, Text); }
void Twb_StageCtrl::SendSectChat(const std::string& Text) { SendOnChannel(4, Text); }
void Twb_StageCtrl::SendOrgChat(const std::string& Text) { SendOnChannel(5, Text); }
void Twb_StageCtrl::SendTeamChat(const std::string& Text) { SendOnChannel(6, Text); }
void Twb_StageCtrl::SendFlowerMessage(const std::string& Text) { SendOnChannel(11, Text); }
void Twb_StageCtrl::SendLanternWish(const std::string& Text) { SendOnChannel(13, Text); }

void Twb_StageCtrl::SendPrivateChat(int32_t TargetId, const std::string& Text) {
  if (MsgSender) MsgSender->SendWhisper(TargetId, ChatInputLinkBlock(), Text);
}

// The id count goes first, so an empty list still sends a request: 04 00, the link block and the
// text.
void Twb_StageCtrl::SendLocalChat(const std::vector<int32_t>& Ids, const std::string& Text) {
  if (MsgSender) MsgSender->SendLocalChat(Ids, ChatInputLinkBlock(), Text);
}

void Twb_StageCtrl::SendServiceChat(const std::string& Text) {
  if (MsgSender) MsgSender->SendMailBox04(Text);
}

void Twb_StageCtrl::OnNotice(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  if (kind != 4) {
    ShowSystemMessage(kind, BodyRest(Body, 1));
    return;
  }
  // A value nothing reads, the time units the carried goods age by, and
  // the value the answer carries.
  BodyInt32(Body, 1);
  // A negative value throws here, before the delayed value is set or any goods age.
  const int32_t units = BodyId(Body, 5);
  // The third value is optional: it is read only when the body has 13 bytes, the kind and three
  // four-byte values, and is 0 otherwise.
  const int32_t c = Body.size() >= 1 + 12 ? BodyId(Body, 9) : 0;
  if (MsgSender) MsgSender->FDelayedValue = c;
  if (OwnRole) OwnRole->AgeCarriedItems(units);
  // Ageing comes before this test, so the goods age whether or not the opener runs.
  if (TestFlagA(10)) return;
  uint16_t value;
  uint8_t byte;
  FindTableEntry(5, value, byte);
  // Only the high byte of value counts: 0x00FF with byte 0 stops here, 0x0100 goes on.
  if ((value >> 8) == 0 && byte == 0) return;
  if (DayLoginOpener) DayLoginOpener();
}

void Twb_StageCtrl::ShowSystemMessage(uint8_t Kind, const std::string& Text) {
  switch (Kind) {
    case 1:
      ChatLine(GB("每日公告: ") + Text, 10, -1, true);
      break;
    case 2: {
      if (NoteForm2) NoteForm2->AddLine(Text, 21);
      if (!GameSet) break;
      const std::string entry = NowText() + ":" + Text;
      const std::string killed = GB("将你杀死"), killer = GB("你杀死");
      // The closing phrase is four two-byte characters and the opening one below three, hence 8
      // and 6. The size test keeps the subtraction from wrapping on short text.
      if (Text.size() >= 8 && Text.compare(Text.size() - 8, 8, killed) == 0)
        Twb_GameSet::AddNote(GameSet->FDeathList, entry);
      else if (Text.compare(0, 6, killer) == 0)
        Twb_GameSet::AddNote(GameSet->FKillerList, entry);
      break;
    }
    case 3:
      ChatLine(GB("系统讯息: ") + Text, 12, -1, true);
      // The time follows the 18-byte phrase: its first "/" is the 23rd byte
      // after a four-digit year, and the text is kept from the year on (the
      // 19th byte).
      if (Text.find(GB("目前伺服器的时间为")) != std::string::npos && Text.find('/') == 22)
        FServerTimeText = Text.substr(18);
      // The server saves: a walk held back now would be lost.
      if (Text.find(GB("系统存档中")) != std::string::npos && FStage == TStage::World) CancelPendingMove();
      break;
    case 13:
      ChatLine(Text, 14, -1, true);
      break;
    default:
      // Kinds 5 to 12 become row kinds 21 to 28, so kind 5 shares 21 with kind 2. Other kinds are
      // ignored.
      if (Kind >= 5 && Kind <= 12 && NoteForm2) NoteForm2->AddLine(Text, 21 + Kind - 5);
      break;
  }
}

// The whole body is the text. It carries no sender, so -1 is passed and no block list applies.
void Twb_StageCtrl::OnSellLine(const std::string& Body) {
  ChatLine(GB("<卖>: ") + Body, 15, -1, true);
}

// Byte 0 is not used. Sender 0 is shown as "系统", any other by its number.
void Twb_StageCtrl::OnServiceChat(const std::string& Body) {
  const int32_t sender = BodyInt32(Body, 1);
  const std::string text = BodyRest(Body, 5);
  const std::string who = sender != 0 ? std::to_string(sender) : GB("系统");
  ChatLine(GB("<客>") + who + ": " + text, 7, sender, true);
}
