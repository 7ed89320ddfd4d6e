#pragma once
// The numbered NPC dialogue of headquarters and scripted battles that NPC
// services open, at its least until the social subsystem is built.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

// The numbered NPC dialogue, at its least: made with its kind, opened, and
// the answers of the headquarters guard (kind 2: 1 attack, 2 defence, 3
// watch, 4 cancel) and of the scripted battle of map 6111 (kind 3: 1 join,
// 2 watch, 3 cancel). Its texts, portrait and drawing are not built yet.
class TDorv_NpcTalk : public TSolidForm {
public:
  explicit TDorv_NpcTalk(uint8_t Kind) : FKind(Kind) {}
  uint8_t FKind;
  // The answer chosen last, 1-based; -1 before the first.
  int32_t FChoice = -1;
  void Open() { ++FOpens; }
  int32_t FOpens = 0;

  // A press on answer line i (window x 203-551, y 230 + 18 i to 246 + 18 i)
  // chooses i + 1, a press elsewhere keeps the choice; then the kind acts on
  // the choice.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Ends the dialogue: the modal state ends, the window manager lets it go
  // and frees it after the event, and the global instance is cleared.
  void Close();

private:
  void AnswerGuard();
  void AnswerScriptedBattle();
};
extern std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;
// A new dialogue of the kind as the global instance, registered and opened.
void OpenNpcTalk(uint8_t Kind);
