#pragma once
// What most callers need of the stage controller without the whole of
// wb_stage.h: the class's name, its global, the stages, the chat and inn-rest
// flags and the clean-up of typed names.
#include <cstdint>
#include <memory>
#include <string>

class Twb_StageCtrl;

// An item entry of the pet bag: item code (0 free), durability, charges,
// and the marker the pet bag window copies along.
struct Rtul_ItemType {
  uint16_t Item = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t Marker = 0;
};

// The stages of the client, in their order.
enum class TStage : uint8_t {
  Opening = 0,  // the opening picture
  Login = 1,
  Creation = 2,  // character creation
  World = 3,     // the game world
  Closing = 4,
};

// The one stage controller, made at the first surface initialisation.
extern std::unique_ptr<Twb_StageCtrl> StageCtrl;

// The chat permissions: all chat but the customer-service channel, and the
// public channels (world, sect, organisation, team, game masters). Both 1
// from the start until the server mutes the player.
extern uint8_t SpeechAllowed, PublicSpeechAllowed;

// The inn rest: the reply that starts a rest sets both; the scene tick
// clears the second when the rest's time is over; the reply that ends the
// rest inverts the first.
extern uint8_t InnRestStarted, InnRestRunning;

// A name typed by a player without its single-byte blanks, NUL bytes and the
// eight double-byte characters names never keep, then trimmed of control
// characters at both ends (wb_stage_names.cpp). A lead byte at the very end
// is kept as it is.
std::string CleanNameText(const std::string& Text);
