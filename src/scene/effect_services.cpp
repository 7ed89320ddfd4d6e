// The frame of the NPC services and feature commands: the checks before
// the service tables and the commands' switch, how the effect ends, and the
// checks the catalogues share.
#include "scene/effect_services.h"

#include <algorithm>
#include <iterator>

#include "chat/notice.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "shell/wb_stage.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

// What the reserved id range may still use.
constexpr int32_t ReservedServices[] = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};
constexpr int32_t ReservedCommands[] = {2, 4, 6, 12};
constexpr int32_t MerchantlessServices[] = {20, 28, 128, 130, 131};
constexpr int32_t MerchantlessCommands[] = {4, 39};

// N is deduced from the array, so the lists above may grow or shrink without a separate length.
template <size_t N>
bool Listed(const int32_t (&List)[N], int32_t Number) {
  return std::find(std::begin(List), std::end(List), Number) != std::end(List);
}

// Runs one catalogue entry and ends its effect unless the entry waits or
// ended it itself.
void Finish(Twb_SceneCtrl& Scene, TEffectEnd End) {
  // Waits and Ended must not end the effect here: with Waits it stays busy until its window or
  // reply ends it, and with Ended a second EndEffect would take the next queued effect with it.
  if (End == TEffectEnd::Now) Scene.EndEffect();
}

}  // namespace

// The character is looked up by number at each call, so it can be null for another kind of source,
// without a manager, or when the number is not found.
Twb_NPC* TServiceCall::Npc() const {
  if (Source.Kind != TEffectSource::Npc || !NPCManager) return nullptr;
  return NPCManager->FindByNumber(Source.Id);
}

// A refused service still ends its effect with Now, so the script queue moves on. The first
// matching branch decides: for a reserved own id, service 20 is not in ReservedServices and ends
// without running, while 13 goes on to the later checks.
void Twb_SceneCtrl::RunNpcService(const TMirt_Effect& Effect, const TEffectSource& Source) {
  const int32_t service = Effect.NumB;
  const TServiceCall call{*this, Effect, Source};
  TEffectEnd end = TEffectEnd::Now;
  if (OwnIdReserved() && !Listed(ReservedServices, service)) end = TEffectEnd::Now;
  else if (IsMerchantFigure() && Listed(MerchantlessServices, service)) end = TEffectEnd::Now;
  // A service runs only with the own character and the request builder.
  else if (!OwnRole || !MsgSender) end = TEffectEnd::Now;
  else if (FServices->Npc.Holds(service)) end = FServices->Npc.Run(service, call);
  else end = FServices->Event.Run(service, call);
  Finish(*this, end);
}

void Twb_SceneCtrl::RunFeatureCommand(const TMirt_Effect& Effect, const TEffectSource& Source) {
  const int32_t command = Effect.NumB;
  const TServiceCall call{*this, Effect, Source};
  TEffectEnd end = TEffectEnd::Now;
  // The reserved list names what is allowed, the merchant list what is forbidden. Command 4 is in
  // both: a reserved id passes with it, a merchant figure does not.
  if (OwnIdReserved() && !Listed(ReservedCommands, command)) end = TEffectEnd::Now;
  else if (IsMerchantFigure() && Listed(MerchantlessCommands, command)) end = TEffectEnd::Now;
  // A feature command runs only with the own character and the request
  // builder.
  else if (!OwnRole || !MsgSender) end = TEffectEnd::Now;
  else end = FServices->Feature.Run(command, call);
  Finish(*this, end);
}

TEffectEnd RefuseText(const std::string& Text, int32_t Colour) {
  Notice(Text, Colour);
  return TEffectEnd::Now;
}

// Takes UTF-8 and converts it; text that is already GB belongs in RefuseText, or it would be
// converted twice.
TEffectEnd Refuse(const char* Utf8, int32_t Colour) { return RefuseText(GB(Utf8), Colour); }


Twb_MsgSender* Sender() { return MsgSender.get(); }

// Dereferences without a test. The two runners above start no service while OwnRole is null; a
// caller from elsewhere must check first.
Twb_Role& ServiceRole() { return *OwnRole; }

Twb_Group* OwnTeam() {
  return GroupManager ? GroupManager->FOwnGroup : nullptr;
}

bool OwnTeamLeader() {
  const Twb_Group* team = OwnTeam();
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return team && own && team->FLeaderId == own->FId;
}

// The sub-code is one raw byte, not digits: SubCode 31 gives the bytes 49 and 31, then More.
// Without Commute the request is dropped.
void QueueOne(uint8_t SubCode, const std::string& More) {
  if (!Commute) return;
  std::string request;
  request += '1';
  request += char(SubCode);
  request += More;
  Commute->QueueMessage(request);
}

TEffectEnd One(uint8_t SubCode, const std::string& More) {
  QueueOne(SubCode, More);
  return TEffectEnd::Now;
}

void RegisterOnce(Twb_GrBasic* Window) {
  if (MenuHandler && Window && !MenuHandler->IsRegistered(Window)) MenuHandler->AddForm(Window);
}

// Every mode but 1 takes the key form, and the tag or key that comes back is ignored. Without the
// dialog Answer is not called.
void AskConfirm(int32_t Mode, const std::string& Prompt, std::function<void(bool OK)> Answer) {
  if (!OKCancelForm) return;
  if (Mode == 1)
    OKCancelForm->ShowConfirm(1, Prompt, [Answer](bool OK, int32_t) { Answer(OK); });
  else
    OKCancelForm->ShowConfirmKey("", Prompt, [Answer](bool OK, const std::string&) { Answer(OK); });
}

void PickTarget(std::function<void()> Picked) {
  if (!MouseCursor) return;
  MouseCursor->SetShape(6);
  MouseCursor->BeginTargetPick(std::move(Picked));
}

int32_t Carried(uint16_t ItemId) { return OwnRole ? OwnRole->CountItem(ItemId) : 0; }

const char* const Online25HoursText = "上线时数,需大于25小时才能开启此战役";

// 25 hours are 1500 minutes, so one unit of FOnlineTime is 75 seconds; 1200 itself passes.
bool Online25Hours() { return StageCtrl && StageCtrl->FOnlineTime >= 1200; }

// Mode is the fourth set-up byte: Mode 3 sends 1, 1, 0, 3, 0, 0. The effect ends at once, without
// waiting for the battle.
TEffectEnd StartCampaignBattle(int32_t Battle, uint8_t Mode, int32_t Seed) {
  const uint8_t params[6] = {1, 1, 0, Mode, 0, 0};
  if (MsgSender) MsgSender->SendStartBattle(0, params, Battle, Seed, 0, 0);
  return TEffectEnd::Now;
}

// Item 0 counts as no charges and so never waits. Three charges show a wait of 15 minutes.
bool CampaignWaits(uint16_t Item) {
  const int32_t charges = Item && OwnRole ? OwnRole->GetItemCharges(Item) : 0;
  if (charges <= 0) return false;
  RefuseText(GB("已开启过此战役,尚需等待 ") + std::to_string(charges * 5) + GB("分,方可在启动"), 2);
  return true;
}

// ItemA is tested first and stops the test of ItemB, so at most one waiting notice appears. The
// seed is drawn only once all checks have passed.
TEffectEnd Campaign(uint16_t ItemA, uint16_t ItemB, int32_t Battle, uint8_t Mode) {
  if (CampaignWaits(ItemA) || CampaignWaits(ItemB)) return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  return StartCampaignBattle(Battle, Mode, Random(113465536));
}

// The bounds go first because setting them may clear what the later lines fill in. Picture and
// OnChoose are replaced even when empty, while a negative number or an empty title keeps the
// window's value.
TDorv_Form* SetUpList(const TListSetup& Setup) {
  if (!Dorv_Form) return nullptr;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(Setup.Left, Setup.Top, Setup.Width, Setup.Height);
  list.BackPicture = Setup.Picture;
  if (!Setup.Title.empty()) list.Title = Setup.Title;
  // Zero is a usable colour, which is why -1 marks a value left alone.
  if (Setup.Colours[0] >= 0) list.TitleColor = TColor565(Setup.Colours[0]);
  if (Setup.Colours[1] >= 0) list.RowColor = TColor565(Setup.Colours[1]);
  if (Setup.Layout[0] >= 0) list.TitleTop = Setup.Layout[0];
  if (Setup.Layout[1] >= 0) list.RowLeft = Setup.Layout[1];
  if (Setup.Flag >= 0) list.LargeTitle = uint8_t(Setup.Flag);
  list.OnChoose = Setup.OnChoose;
  for (const std::string& line : Setup.Lines) list.AddLine(line);
  return &list;
}
