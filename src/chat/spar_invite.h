#pragma once
// Spar invitations by name: the answer of the command menu's spar choice
// (near: pick the opponent on the map; far: type his name), the invitation
// by name that the far choice and the chat speaker menu end in, and the
// waiting dialog's answer that cancels an invitation whose 60 seconds ran
// out or whose Cancel was pressed.
#include <cstdint>
#include <string>

// The answer of the command menu's spar choice. Choice 1: the command
// menu's target pick for a spar; choice 2: the name asked for, answered by
// InviteSparByName; others nothing.
void SparChoiceAnswer(int32_t Choice);
// With OK: checks the named opponent and sends a one-to-one (0x9B 0x14) or,
// from a team's leader, a team invitation (0x9B 0x17), then waits 60
// seconds in the countdown dialog with only its Cancel button. Each refusal
// is a notice and sends nothing.
void InviteSparByName(bool OK, const std::string& Name);
// The waiting dialog's answer: without OK the cancellation of its kind (0:
// 0x9B 0x16, 1: 0x9B 0x19, 2: the spar answer 101).
void SparCountdownAnswer(bool OK, int32_t Kind);
// The one-to-one waiting dialog and request 0x9B 0x14 to Opponent; on map
// 2807 the prompt tells of the fee unless the own character is in a group.
void InviteSparOneToOne(int32_t Opponent, bool InGroup);
