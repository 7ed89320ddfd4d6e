#pragma once
// Joining or watching a battle from outside the battle scene: the
// headquarters battles of the map the calling dialogue chose
// (Twb_MenuHandler.FSelectedMap, 9601-9613) and the fixed scripted battle of
// map 6111. Each moves the player to an entry point with a scene change and
// asks the server to start or watch the battle; the battle itself begins
// with the server's battle start. Low memory refuses every join with its
// notice.

// Attack (the side of the attackers; holding the attack tokens 48038 or
// 48039 shows the tournament popup instead), defence and watching.
void JoinHqAttack();
void JoinHqDefence();
void WatchHqBattle();
void JoinScriptedBattle();
void WatchScriptedBattle();
