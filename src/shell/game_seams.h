#pragma once
// The game's side of the seams the lower floors declare: the transport's
// pacing answer, the request builder's game effects, the picture cache's
// extra pictures, the item store's rows and the toolkit's game windows. The
// program installs them once at start (InitGameUnit); tests that run game
// code over the lower floors install them the same way. Installing again
// changes nothing. InstallGameSeams is defined by the composition folder
// (src/compose/), which calls the shell's and each feature's InstallSeams.
#include <cstdint>
#include <string>

void InstallGameSeams();

namespace Shell { void InstallSeams(); }    // src/shell: the seams the core answers
namespace Tools { void InstallSeams(); }    // src/tools
namespace Events { void InstallSeams(); }   // src/events
namespace Housing { void InstallSeams(); }  // src/housing
namespace Trade { void InstallSeams(); }    // src/trade
namespace Pets { void InstallSeams(); }     // src/pets
namespace Travel { void InstallSeams(); }   // src/travel

class Twb_GrBasic;
// What the shell's seams ask of a feature, set by the feature's InstallSeams.
// Unset, each gives the answer without the feature's window or layout.
// The headquarters layout's cabinet is locked (housing).
extern bool (*HeadquartersBoxLocked)();
// The text of the open game-master command window (tools).
extern std::string (*GmWindowTextSource)();
// A window whose close only asks the server, which then closes it (trade).
extern bool (*ClosedByServer)(const Twb_GrBasic& Window);
// Writes the information file beside a screenshot just taken (tools).
extern void (*ScreenshotInfoWriter)(const std::string& File, int32_t Kind, double Stamp);
// Opens the daily login window, making it the first time (events).
extern void (*DayLoginOpener)();
// The slot machine's spin stops on an item, shown while its window is open
// (games, set with its receive handlers).
extern void (*SlotMachineSpinResult)(uint16_t Item);
// The server grants the slot machine a bonus spin on an item, kept while its
// window is open (games, set with its receive handlers).
extern void (*SlotMachineBonus)(uint16_t Item);
// Takes the festival events' timed quiz window off the screen and frees it,
// when the map's quiz game ends (events, set with its receive handlers).
// Unset, there is no quiz window to go.
extern void (*TimedQuizDropper)();
// The socket and strengthening window is open: a new player trade waits
// (events, set with its receive handlers).
extern bool (*InlayWindowOpen)();
// A failed job took pieces from the bags: the pet window reads its fodder
// again (pets, set with its receive handlers).
extern void (*PetFodderChanged)();
// The little ghost's window stands with the ghost named: it leaves when the
// player trade's first button goes without its keeper item (pets).
extern bool (*NamedGhostRaised)();
// Fills and shows the locked-players window from message 154's kind 4, the
// body from the kind on (tools). Unset, no window takes the list.
extern void (*LockedPlayersList)(const std::string& Body);
// The batch top-up window waits for the card just sent: it takes the top-up
// result and lists it (tools). Unset, or no card waiting, false.
extern bool (*BatchTopUpResult)(const std::string& Card, uint8_t Result);
// A compound job failed: the assistant counts the failures (tools).
extern void (*CompoundJobFailed)();
// The shark named by a racer's id in the race room's seats (pets). Unset, or
// without the room window or a seat of that id, empty.
extern std::string (*SharkRoomSeatName)(int32_t Id);
// A shark race runs: the race room's messages wait for its end (games, set
// with its receive handlers). Unset, no race runs.
extern bool (*SharkRaceRunning)();
// The race begins: the race room's windows close without a request (pets,
// set with its receive handlers). Unset, no room window is there to close.
extern void (*SharkRaceRoomCloser)();
// Ends the house editor's placement of a piece (housing).
extern void (*HousePlacementEnder)();
// The escort agency's checks of a cart robbery (trade): an escort cart is
// under the mouse; the own battle experience reaches Value. Unset, no
// escort cart is there and the experience falls short.
extern bool (*EscortCartHovered)();
extern bool (*EscortExpReached)(int64_t Value);
// Opens the bank's window of the stored items, which the headquarters
// cabinet's menu offers (trade). Unset, no window opens.
extern void (*BankItemWindowOpener)();

class TCursorGame;
// The game's side of the mouse cursor (game_seams_cursor.cpp).
TCursorGame& GameCursorSeam();

class THotKeyGame;
// The game's side of the global hot keys (wb_stage_hotkeys.cpp).
THotKeyGame& GameHotKeySeam();
