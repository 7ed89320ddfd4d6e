#pragma once
// The NPC services (effect type 19) and the feature commands (type 27) of
// the map scripts: the checks before each switch, one switch per catalogue,
// and the checks the services share. Every service is a small function that
// answers how its effect ends.
#include <cstdint>
#include <string>

class Twb_Group;
class Twb_NPC;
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

// The service catalogues: numbers 0-99, 100-237, and the feature commands.
// A number they do not list ends at once.
TEffectEnd RunNpcServiceBelow100(int32_t Service, const TServiceCall& Call);
TEffectEnd RunNpcServiceFrom100(int32_t Service, const TServiceCall& Call);
TEffectEnd RunFeatureCommandOf(int32_t Command, const TServiceCall& Call);

// --- Checks and actions the services share (effect_services.cpp) ---------
// Own character ids 71 to 400.
bool OwnIdReserved();
// A refusal notice (GB text given as UTF-8), colour 0 unless given; answers
// Now so a service can return it.
TEffectEnd Refuse(const char* Utf8, int32_t Colour = 0);
TEffectEnd RefuseText(const std::string& Text, int32_t Colour = 0);
uint32_t OwnMoney();
// The team the own man leads or belongs to, null when none.
Twb_Group* OwnTeam();
// The own man leads his team.
bool OwnTeamLeader();
// A request of the '1' family: the byte 49, the sub-code and More, queued
// as it stands.
void QueueOne(uint8_t SubCode, const std::string& More = std::string());
