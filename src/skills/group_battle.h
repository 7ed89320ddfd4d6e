#pragma once
// The group-battle test, asked by the battle's commands and reports.

// The group-battle test: the own character's group-battle flag is on and the
// battle is not the NPC tournament (kind 11). Only while a battle exists.
bool IsGroupBattle();
