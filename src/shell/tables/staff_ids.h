#pragma once
// Identifier ranges the game server reserves for its staff, kept in one
// place: settings of this client that must match the server's.
//
// - the game-master id range: chat lines of these senders show as "GM" and
//   the id, without a look at the block list, and the team invitation never
//   goes to them;
// - the staff character ranges: staff characters read rumours with their
//   senders and may show sender ids in chat lines;
// - the four game-master characters of the game-master check.
//
// (The list pop-ups and the friend list tell game masters by the player
// directory's reserved ids, which the directory keeps: world/wb_player.h.)
#include <cstdint>

struct TIdRange {
  int32_t First;
  int32_t Last;
  bool Contains(int32_t Id) const { return Id >= First && Id <= Last; }
};

// The characters the server gives to its game masters. Chat lines of these
// speakers show as "GM" and the id without a look at the directory or the
// block list; the recruit pick invites none of them.
constexpr TIdRange GameMasterIdRange = {100, 400};
// Chat lines: an own character below ChatOwnIdBound reads rumours with their
// speakers and, with the game-master flag, up to it sees speaker ids.
constexpr int32_t ChatOwnIdBound = 1100;
// The inner game-master keys (Alt+Z's commands 12 and 13) work only for own
// ids of this range.
constexpr TIdRange GmInnerKeyIdRange = {1, 70};
// Chat lines of the match server: every speaker up to 400 is a game master.
constexpr TIdRange MatchChatMasterIdRange = {1, 400};
constexpr TIdRange StaffIdRanges[] = {{1, 70}, {401, 420}};
constexpr int32_t GameMasterCharacterIds[4] = {1, 2, 3, 4};
// The command menu's team commands do nothing for the wide staff range;
// only ids below the bound use the game-master chat channel.
constexpr TIdRange WideStaffIdRange = {1, 420};
// The reserved range: own ids that get no shop, study, mini-game, dice game
// or scripted battle, only a few NPC services and feature commands, form no
// team of their own and ask for no battle but to watch (the scene's
// OwnIdReserved, the request builder's seam of that name).
constexpr TIdRange ReservedIdRange = {71, 400};
constexpr int32_t GameMasterChannelIdBound = 71;
// The staff characters that walk at speed 1000 while the own character is a
// game master.
constexpr int32_t FastWalkingStaffIds[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Trade: own ids of these ranges invite no one; the game masters of the
// trade range are named "GM" and the id, and offer points but no items,
// money or coins.
constexpr TIdRange TradeInviteBarredIdRanges[] = {{71, 350}, {361, 400}};
constexpr TIdRange TradeMasterIdRange = {351, 360};

inline bool IsTradeInviteBarredId(int32_t Id) {
  for (const TIdRange& range : TradeInviteBarredIdRanges)
    if (range.Contains(Id)) return true;
  return false;
}
inline bool IsStaffId(int32_t Id) {
  for (const TIdRange& range : StaffIdRanges)
    if (range.Contains(Id)) return true;
  return false;
}

// The observers: in battles own ids of this range only watch (holding Ctrl
// they see the bare grid; they may mark a fighter by typing its id); on the
// map no event object lets them in and they meet no encounter. The
// developer's character sees each battle cell's coordinates.
constexpr TIdRange ObserverIdRange = {90, 400};
constexpr int32_t BattleDeveloperId = 5;
// The game masters of battles: Insert asks the server for the battle's
// state (request 245) and Pause toggles their view.
constexpr int32_t BattleGameMasterIds[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// A game-master hot key works for an own
// character with the game-master flag whose id lies in the staff ranges;
// the inner keys (Alt+Z's commands 12 and 13) in GmInnerKeyIdRange. Declared here, defined beside the keys
// (shell/wb_stage_hotkeys.cpp).
bool GmKeyAllowed(bool Inner = false);
