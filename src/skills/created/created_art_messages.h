#pragma once
// Receive code 182: the self-created martial arts' creation steps, the
// self-created art table and the practice it resumes, the battle-information
// answers, the battle art list and two switches; and the answers that start
// the creation battles.
#include <cstdint>
#include <string>

class Twb_StageCtrl;

// The body starts with the sub-code; a body cut short stops at the first
// missing byte (a range error) and keeps what was done before it.
void HandleMsg182(Twb_StageCtrl& Stage, const std::string& Body);

// Sub-code 20 switched the sea-zone building on: a sea-zone build window
// open is told to the server and closes with its editor. The travel sets
// it; unset, no build window is open.
extern void (*EndSeaZoneBuilding)();

// The answer to a partner's joint-technique invitation (the countdown of
// sub-code 5): OK starts the own self-challenge and accepts, Cancel refuses
// and cancels the creation.
void AnswerArtInvitation(Twb_StageCtrl& Stage, bool OK, int32_t InviterId);

// The fixed opponent of the creation's battles.
constexpr int32_t SelfChallengeOpponent = 11002;

// The self-challenge battle against the fixed opponent (mode 3), with
// a random number below RandomRange; marks the scene's battle request.
void RequestSelfChallengeBattle(int32_t RandomRange);

// A creation command (request sub-code SubCode with its payload) to the
// server; nothing while the request sender is absent.
void SendCreateArt(uint8_t SubCode, const std::string& Payload = std::string());

// The weapon-skill index of a weapon kind code (0 and 18 the palm, 11-15 the
// weapons); -1 for any other code.
int32_t WeaponSkillOfKind(int32_t WeaponKind);
