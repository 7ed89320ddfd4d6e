#pragma once
// The assistant window, as far as the main block and the main timer use it:
// made hidden by the main block; its own tick runs every main tick and its
// in-game tick every game-world tick.
#include <cstdint>
#include <memory>
#include <string>

class TForm3 {
public:
  // The main timer's call, every tick in every stage.
  void RefreshTick() { ++FRefreshTicks; }
  // The stage controller's call, every game-world tick.
  void GameTick() {}
  // The assistant's ultimate-art slot 0-2 in a battle: the battle's
  // ultimate-art shortcut with source 1-3.
  void UseSkillSlot(int32_t Slot);
  // Shows or hides the window.
  void ToggleVisible(bool Show) { FVisible = Show; }
  // True when the assistant used the key.
  bool KeyHook(uint16_t Key, uint8_t Shift) {
    (void)Key;
    (void)Shift;
    return false;
  }

  bool FVisible = false;
  uint64_t FRefreshTicks = 0;

  // The automatic compounding: its check box runs it (unchecking the box
  // ends the loop), and its label counts the successes of this run.
  struct TCheckBox {
    bool Checked = false;
  };
  struct TLabel {
    std::string Caption;  // display text
  };
  void SetAutoCompound(bool On) {
    chk1.Checked = On;
    FAutoCompound = On ? 1 : 0;
  }
  uint8_t FAutoCompound = 0;
  int32_t FCompoundCount = 0;
  TCheckBox chk1;
  TLabel lbl10;
  // The failed gathering steps while the automation runs, shown by lbl11.
  int32_t FFailCount = 0;
  TLabel lbl11;
};

extern std::unique_ptr<TForm3> Form3;
