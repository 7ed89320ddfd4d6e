#pragma once
// The NPC services (effect type 19) and the feature commands (type 27) of
// the map scripts: the checks before the service tables (service_table.h)
// and the feature commands' switch, and the checks the services share.
// Every service is a small function, registered by the folder that owns it,
// that answers how its effect ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/dorv_form.h"
#include "platform/rect.h"
#include "ui/wb_menu.h"

class ServiceTable;
class Twb_Group;
class Twb_MsgSender;
class Twb_NPC;
class Twb_Role;
class Twb_SceneCtrl;
class TMirt_Effect;
struct TEffectSource;

// How a service's effect ends: at once through the runner, later through
// the window or reply it waits for, or already (a request that ends the
// effect itself).
enum class TEffectEnd : uint8_t { Now, Waits, Ended };

// What a service reads of the head effect.
struct TServiceCall {
  Twb_SceneCtrl& Scene;
  const TMirt_Effect& Effect;
  const TEffectSource& Source;
  // The non-player character the effect came from, or null.
  Twb_NPC* Npc() const;
};

// The scene's own feature commands, registered in Table (the feature table
// of the service tables); the features register theirs.
void RegisterSceneFeatureCommands(ServiceTable& Table);

// --- Checks and actions the services share (effect_services.cpp) ---------
// A refusal notice (GB text given as UTF-8), colour 0 unless given; answers
// Now so a service can return it.
TEffectEnd Refuse(const char* Utf8, int32_t Colour = 0);
TEffectEnd RefuseText(const std::string& Text, int32_t Colour = 0);
// The request builder, null without one; the own character (present while
// a service runs).
Twb_MsgSender* Sender();
Twb_Role& ServiceRole();
// The team the own man leads or belongs to, null when none.
Twb_Group* OwnTeam();
// The own man leads his team.
bool OwnTeamLeader();
// Registers Window with the window manager unless it is listed already.
void RegisterOnce(Twb_GrBasic* Window);

// The object in Global, made from Args when missing; a made window is
// registered with the window manager.
template <class T, class... TArgs>
T& CreateWhenMissing(std::unique_ptr<T>& Global, TArgs&&... Args) {
  if (!Global) {
    Global = std::make_unique<T>(std::forward<TArgs>(Args)...);
    if constexpr (std::is_base_of_v<Twb_GrBasic, T>) RegisterOnce(Global.get());
  }
  return *Global;
}

// A confirmation in answer mode 1 (answered with Tag) or 0 (with an empty
// key); the answer's OK goes to Answer.
void AskConfirm(int32_t Mode, const std::string& Prompt, std::function<void(bool OK)> Answer);
// Cursor shape 6 and a pick of a target whose press calls Picked.
void PickTarget(std::function<void()> Picked);
// The item pieces carried (usable or not).
int32_t Carried(uint16_t ItemId);

// A request of the '1' family: the byte 49, the sub-code and More, queued
// as it stands.
void QueueOne(uint8_t SubCode, const std::string& More = std::string());
// QueueOne, answering Now so a service can return it.
TEffectEnd One(uint8_t SubCode, const std::string& More = std::string());

// --- Campaign battles ---------------------------------------------------------
// 1200 ke (25 hours) of online time.
bool Online25Hours();
extern const char* const Online25HoursText;  // UTF-8
// A battle of the map scripts: target 0, the set-up bytes 1, 1, 0, Mode,
// 0, 0, the battle number and Seed.
TEffectEnd StartCampaignBattle(int32_t Battle, uint8_t Mode, int32_t Seed);
// The notice (colour 2) of the waiting time Item's charges count down,
// five minutes a charge; false when it has none.
bool CampaignWaits(uint16_t Item);
// A campaign: the waits of ItemA and ItemB (0 none), 25 hours online, then
// the battle with a random seed below 113,465,536.
TEffectEnd Campaign(uint16_t ItemA, uint16_t ItemB, int32_t Battle, uint8_t Mode);

// --- The shared list window -----------------------------------------------------
// A set-up of the shared list window; -1 leaves a value as the window
// holds it, an empty title leaves the title.
struct TListSetup {
  std::string Picture;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Title;  // GB
  int32_t Colours[2] = {-1, -1};  // the title's and the rows' colours
  int32_t Layout[2] = {-1, -1};   // the title's top and the rows' left edge
  int32_t Flag = -1;              // 1: the title in the large font
  std::function<void(int32_t Row)> OnChoose;  // the list's choice handler
  std::vector<std::string> Lines;  // GB
};
// Sets the shared list window up (the bounds first, which clear a hidden
// window's rows and settings); null when the window is not made.
TDorv_Form* SetUpList(const TListSetup& Setup);
