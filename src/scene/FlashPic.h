#pragma once
// Flash pictures: looping animations drawn additively over a character, for
// a limited time or for good. The definitions come from
// dat\SingleFlashPic.dat and are held by the one TFlashPicManager; each man
// owns three players (TSingleFlashPicDraw) that count their lifetime down
// while they play and tell the server when it ran out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_graph.h"

// One definition, 283 bytes in the file.
struct TFlashPicRecord {
  static constexpr size_t Size = 283;
  int32_t Id = 0;  // 1 .. the number of records
  uint8_t Enabled = 0;
  std::string ArchiveName;  // below the data folder
  std::string EntryName;
  uint8_t Kind = 0;  // 1: an 8-bit picture; 2 and 3 are never shown
  uint16_t LoopFrame = 0;  // the first frame and the one after the last
  uint16_t Interval = 0;   // ms a frame
  uint8_t SizeSource = 0;  // 0: the picture entry's two values; 1: the fields below
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint8_t Placement = 0;  // 1 offset from the character, 2 centred on it plus the offset
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t BattlePlacement = 0;  // extra placement in the battle mode (0, 1 or 2)
  int32_t BattleOffsetX = 0, BattleOffsetY = 0;
  uint8_t GroundPlacement = 0;  // extra placement on the open map (0, 1 or 2)
  int32_t GroundOffsetX = 0, GroundOffsetY = 0;
  std::string DisplayName;  // GB
};

// Reads the record at At of Bytes (which holds at least At + Size bytes).
TFlashPicRecord ReadFlashPicRecord(const std::string& Bytes, size_t At);

// A loaded picture shared by every player that shows its id.
struct TSingleFlashPicMem {
  TSingleFlashPicMem();
  const TFlashPicRecord* FRecord = nullptr;
  Twb_Mem8bit FPicture;
  int32_t FFrameWidth = 0, FFrameHeight = 0;
  int32_t FFrameCount = 0;
  uint8_t FLayout = 0;  // 1 frames side by side, 2 stacked
  // The source rectangle of Frame.
  TRect FrameRect(int32_t Frame) const;
};

class TFlashPicManager {
public:
  TFlashPicManager();
  ~TFlashPicManager();
  TFlashPicManager(const TFlashPicManager&) = delete;
  TFlashPicManager& operator=(const TFlashPicManager&) = delete;

  // Reads dat\SingleFlashPic.dat; a missing file leaves no definitions.
  void LoadDefinitions();
  // The definitions of a file's bytes: a count, then the records. A count
  // that the bytes cannot hold gives none.
  void ReadDefinitions(const std::string& Bytes);
  // The record with this id, nullptr when none (in file order).
  const TFlashPicRecord* FindDefinition(int32_t Id) const;
  // The loaded picture of the id, loading it when needed; nullptr when it
  // cannot be shown.
  TSingleFlashPicMem* Acquire(int32_t Id);

  std::vector<TFlashPicRecord> FRecords;
  // Slot i belongs to picture id i + 1.
  std::vector<std::unique_ptr<TSingleFlashPicMem>> FSlots;

private:
  TSingleFlashPicMem* Load(const TFlashPicRecord& Record);
};
// Made with the world; kept until the program ends.
extern std::unique_ptr<TFlashPicManager> FlashPicManager;

class TSingleFlashPicDraw {
public:
  // Binds the player (once) and starts it; Seconds 0 plays for good. False
  // when it is bound to another picture or the picture cannot be shown.
  bool Start(int32_t Id, int32_t Seconds);
  void Reset();
  // Draws the current frame for a character at map point (X, Y) with the
  // camera at (CamX, CamY), then moves the animation and the lifetime on.
  void Draw(int32_t X, int32_t Y, int32_t CamX, int32_t CamY);
  bool CanDraw() const;
  bool IsEmpty() const { return FSlot == nullptr; }
  int32_t GetPictureId() const;
  TSingleFlashPicMem* GetPicture() const { return FSlot; }
  // The remaining time: "(永久)", "(1天1时)", "(59秒)"; "失效" unbound.
  void DurationText(std::string& Text) const;

  TSingleFlashPicMem* FSlot = nullptr;
  int32_t FFrame = 0;
  uint32_t FLastStep = 0;
  int32_t FRemaining = 0;    // seconds; 0 for good
  int32_t FAccumulated = 0;  // ms toward the next second
  uint8_t FPlaying = 0;

private:
  void Advance();
  TRect PlaceOnScreen(int32_t X, int32_t Y, int32_t CamX, int32_t CamY) const;
};
