#pragma once
// Characters on the map: the character record and the manager that holds
// every character of the current map, the own man among them.
#include <cstdint>
#include <memory>
#include <vector>

class Twb_Man {
public:
  explicit Twb_Man(int32_t Id) : FId(Id) {}

  int32_t GetX() const { return FPosX; }
  int32_t GetY() const { return FPosY; }

  int32_t FId;          // the character's id (= player id)
  uint16_t NowMap = 0;  // map the character is on
  int32_t FPosX = 0;    // map position in pixels
  int32_t FPosY = 0;
  uint8_t FAboard = 0;  // 1 while the character is aboard a ship
  uint16_t FOrgId = 0;  // the character's organisation, 0 none
};

class Twb_ManManager {
public:
  // Most characters one map holds.
  static constexpr int kCapacity = 2800;

  // Index of the character with this id, created in the first free slot
  // when absent; a full table is a range error.
  int AddMan(int32_t Id);
  // Index of the character with this id, -1 when absent.
  int IndexOf(int32_t Id) const;
  // The character at an index, nullptr outside the table or for a free slot.
  Twb_Man* GetMan(int Index) const;
  // Removes the character with this id; nothing when absent.
  void RemoveMan(int32_t Id);
  // Number of characters held.
  int Count() const;

  // The own man: one of the held characters, or nullptr.
  Twb_Man* MyRole = nullptr;

private:
  std::vector<std::unique_ptr<Twb_Man>> FMen;
};

// The one character manager; empty until the game world stage creates it.
extern std::unique_ptr<Twb_ManManager> wb_Mans;
