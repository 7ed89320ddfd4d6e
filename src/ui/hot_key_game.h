#pragma once
// What the global hot keys ask of the game: the stage, the battle, the
// scene, the game-master rights and the windows each key works on. The game
// installs one as HotKeyGame; without it every key takes the generic path
// of the input routing. Every operation does nothing (or answers no) until
// the game overrides it.
#include <cstdint>
#include <string>

#include "platform/bitmap24.h"

// The game-master keys whose staff identifier ranges are configuration.
enum class TGmKey { AltZ, AltZInner, F9, F10, F11, EndHome, Screenshot };

class THotKeyGame {
public:
  virtual ~THotKeyGame() = default;

  // --- The stage ---------------------------------------------------------------
  // No stage controller, or the client moves to the match server.
  virtual bool KeysBlocked() { return true; }
  // The stage number: 0 opening picture, 3 the game world.
  virtual int32_t Stage() { return -1; }
  virtual void LeaveOpening() {}
  // The stage controller notes that Alt+F4 is closing the program.
  virtual void SetClosingByAltF4() {}
  virtual bool SceneExists() { return false; }
  virtual bool InBattle() { return false; }
  virtual int32_t MapCode() { return -1; }

  // --- Windows ---------------------------------------------------------------------
  virtual void HideWorldMap() {}
  virtual void HideMazeMap() {}
  // The world map window focused (shown on top) with its page reset.
  virtual void OpenWorldMap() {}
  // The assistant window's key hook; true when it used the key.
  virtual bool AssistantKeyHook(uint16_t, uint8_t) { return false; }
  // Esc in the world: the system buttons, the control panel's gauge column
  // and shortcut bar, the second message window and a mode-19 battle
  // display fold or unfold.
  virtual void FoldInterface() {}
  // The chat window's display mode steps 1, 2, 3, 1.
  virtual void StepChatMode() {}
  virtual bool ControlPanelShown() { return false; }
  // The item number of control-panel shortcut slot 1 to 8.
  virtual int32_t ShortcutItem(int32_t) { return 0; }
  // Control-panel shortcut slot 1 to 8 gets a press.
  virtual void PressShortcut(int32_t) {}
  // Control-panel shortcut slot 9 to 14, or extra button 1 or 2 (as 15 and
  // 16), gets a right press at the mouse.
  virtual void RightPressPanelSlot(int32_t) {}
  virtual bool PracticeWindowOpen() { return false; }
  // System button 1 to 5 gets a press at the mouse.
  virtual void PressSystemButton(int32_t) {}
  // F12: the assistant window shown or hidden; a game master first reads
  // the settings file again.
  virtual void ToggleAssistant(bool ReloadSettings) { (void)ReloadSettings; }

  // --- The own man ---------------------------------------------------------------
  // Alt+J may leap: open map, no battle, no horse, not aboard, not busy.
  virtual bool CanLeap() { return false; }
  // The leap item is worn or the inner power exceeds 4.
  virtual bool HasLeapPower() { return false; }
  // The next walking click leaps; the control panel is focused.
  virtual void ArmLeap() {}

  // --- The battle -------------------------------------------------------------------
  // Function keys F1 to F12 (the virtual key): the ultimate art's shortcut
  // (Alt) or the martial art's (Ctrl).
  virtual void UseSkillHotkey(uint16_t) {}
  virtual void UseArtHotkey(uint16_t) {}
  // The running battle's kind and number.
  virtual int32_t BattleKind() { return -1; }
  virtual int32_t BattleNumber() { return 0; }

  // --- Game masters -------------------------------------------------------------------
  virtual bool IsGameMaster() { return false; }
  // The own identifier lies in the staff range of Key.
  virtual bool GmKeyAllowed(TGmKey) { return false; }
  // Alt+T: GM command 3 for the GM window's target, when it has one.
  virtual void GmCommandOnTarget() {}
  // The name of a GM command from the GM command name table (GB).
  virtual std::string GmCommandName(uint8_t) { return std::string(); }
  // Alt+Z's commands 17 and 19: a battle with the target; the hidden
  // characters' switch (Higher: also the scene's and the NPC display).
  virtual void GmStartBattle(int32_t) {}
  virtual void GmToggleHidden(bool Higher) { (void)Higher; }
  // F9, F10, F11, End: the GM window; the jump, the event and the
  // headquarters questions of the shared text input.
  virtual void OpenGmWindow() {}
  virtual void AskJumpToScene() {}
  virtual void AskRunEvent() {}
  virtual void AskHqScene() {}
  // Home: the scene controller waits for the headquarters.
  virtual void SetWaitingForHq() {}

  // --- Screenshots --------------------------------------------------------------------
  virtual bool OnMatchServer() { return false; }
  // The game socket's address.
  virtual std::string GameServerAddress() { return std::string(); }
  // A 24-bit copy of the frame as last presented.
  virtual Bitmap24 PresentedFrame() { return Bitmap24(800, 600); }
  // The screenshot information writer, made by the first screenshot of the
  // run, writes its file (Kind 2 in battle, 1 otherwise).
  virtual void ScreenshotTaken(const std::string&, int32_t, double) {}
};

extern THotKeyGame* HotKeyGame;
