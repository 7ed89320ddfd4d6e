#pragma once
// One loaded martial-art effect: its definition (frames of additive light
// pictures, the path kind, the frame interval and the sounds), the pictures
// it uses as keys of the effect picture cache, and its play state: the
// opening at the user, the flight along a path toward the target, the frame
// timing and the sounds. The martial-art data manager keeps one handle per
// effect slot (TVW_KF_Unit.h).
//
// Effect entries (dat\KKF*.dat), little-endian: Header (3 bytes),
// OpeningFrames, PathKind, LastFrame (bytes), LastFrame + 1 frames of
// [PictureCount][SubCount][SubCount x 77-byte sub-records][PictureCount x
// 75-byte picture records], then Interval int16, Sound1 and Sound2
// (ShortString[60]: a length byte and 60 bytes), SoundFrame1 and
// SoundFrame2 int16 and two kept bytes. A picture record: OffsetX,
// OffsetY int16, Present byte, PictureName ShortString[50], PictureIndex
// uint16, a kept byte, SourceRect as four int32.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "platform/rect.h"
#include "skills/kungfu/TVW_KF_Unit.h"

class TvwTime;

constexpr size_t KFPictureRecordSize = 75;
constexpr size_t KFSubRecordSize = 77;

struct TKFPictureRecord {
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint8_t Present = 0;
  std::string PictureName;  // the picture's decimal number, at most 50 bytes
  uint16_t PictureIndex = 0;
  uint8_t Kept = 0;
  TRect SourceRect{};
};

// Read with its frame and kept; the client does not interpret it.
using TKFSubRecord = std::array<uint8_t, KFSubRecordSize>;

struct TPageData {
  std::vector<TKFPictureRecord> PictureRecords;
  std::vector<TKFSubRecord> SubRecords;
  uint8_t PictureCount = 0;
  uint8_t SubCount = 0;
};

struct TFileType {
  uint8_t LastFrame = 0;  // the effect has LastFrame + 1 frames
  std::vector<TPageData> Pages;
  int16_t Interval = 0;
  uint8_t PathKind = 0;
  std::string Sound1, Sound2;  // at most 60 bytes each
  int16_t SoundFrame1 = 0, SoundFrame2 = 0;
  uint8_t Kept[2] = {};
  uint8_t OpeningFrames = 0;
};

// Reads an effect entry. Length bytes above 50 (picture names) and 60
// (sounds) count as those; nothing is read past the entry. False, with
// Definition as far as it got, when the entry ends before its last field.
bool ParseKFEffectEntry(const std::string& Entry, uint8_t (&Header)[3], TFileType& Definition);
// The number a decimal picture or effect name stands for (at most nine
// digits); 0 for a text that is no number.
int32_t NameNumber(const std::string& Name);

class TVW_KFHandle {
public:
  explicit TVW_KFHandle(TVW_KFManager& Owner);
  ~TVW_KFHandle();
  TVW_KFHandle(const TVW_KFHandle&) = delete;
  TVW_KFHandle& operator=(const TVW_KFHandle&) = delete;

  // --- Loading (TVW_KF_Unit_effects.cpp) -------------------------------------
  // The definition from an entry already parsed for the art (EffectName is
  // its decimal name), then the pictures resolved.
  void LoadDefinition(int32_t ArtId, int32_t EffectName, const uint8_t (&EntryHeader)[3],
                      TFileType Parsed);
  // A self-created art's effect from its record (none: no lights, no sound)
  // at the own level of the art: four components of 6 or 12 frames, all
  // opening; light numbers outside 1-208 add no frames.
  void Compose(const TCreatedArtRecord* Record, int32_t OwnLevel);
  // Looks every picture of the frames up in the picture archives (once per
  // distinct number); nothing while the display option hides the effect.
  void ResolvePictures();
  // The index in Pictures of a picture number the ring remembers; -1 none.
  int32_t FindPicture(int32_t Number) const;

  // --- Playback (TVW_KF_Unit_play.cpp) ----------------------------------------
  bool Play(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  bool PlayPlain(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  bool DrawFrame(int32_t X, int32_t Y, int32_t LightX, int32_t LightY);
  bool DrawFramePlain(int32_t X, int32_t Y);
  bool StepFrame();
  void StepPath(int32_t DX, int32_t DY);
  void BuildPath(int32_t DX, int32_t DY, bool Plain);
  void AddSidePoints();
  static int32_t AdjustSpeed(int32_t ArtId, int32_t Speed);
  void Rewind();
  // The current frame's page; nullptr at or past the page count (an empty
  // frame).
  const TPageData* CurrentPage() const;

  uint8_t Header[3] = {};
  int32_t PictureMap[100][2];  // (picture index, picture number), -1 free
  std::vector<TKFPicture> Pictures;
  TFileType Definition;
  std::vector<int32_t> PathX, PathY;
  std::vector<int32_t> UpX, UpY, DownX, DownY;
  std::unique_ptr<TvwTime> FrameTimer;
  int32_t IntervalCode = 15;
  int32_t PictureRing = 0;
  int32_t PosX = 0, PosY = 0;
  int32_t PointCount = 0;
  int32_t MirrorStep = 0;
  float Distance = 0;
  int32_t DistanceInt = 0;
  bool NeedPath = true;
  int32_t PathIndex = 0;
  bool AlwaysShown = false;
  bool PassSoundPlayed = false;
  bool Opening = true;
  bool FrameSoundPlayed = false;
  int32_t ComposedFrames = 0;
  int32_t Frame = 0;
  int32_t EffectId = 0;

private:
  // One flight step of path kind PathKind (both variants); Finished when
  // the run is over.
  void Fly(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Plain, bool& Finished);
  bool DrawAt(int32_t X, int32_t Y, int32_t LightX, int32_t LightY, bool Plain);
  void PlayFrameSounds(bool Drawn);
  TVW_KFManager& FOwner;
};

// The effect display option (option byte 71 of the settings; on without
// settings).
bool KFEffectsShown();

// The slot index of the manager: the first slot of each (art, variant,
// owner) and of each art, among the slots 0..EffectCount - 1, in
// open-addressed tables that a wrap of the slot count empties.
struct TVW_KFManager::TSlotIndex {
  static constexpr uint32_t Size = 8192;  // a power of two above 2 x 2000
  struct TCell {
    int32_t ArtId, Variant, Owner, Slot;  // Slot -1: free
  };
  TCell Triples[Size];
  TCell Arts[Size];
  TSlotIndex() { Clear(); }
  void Clear();
  // The slot stored for the key; -1 none.
  int32_t FindTriple(int32_t ArtId, int32_t Variant, int32_t Owner) const;
  int32_t FindArt(int32_t ArtId) const;
  // Keeps the first slot of a key: a key already present is left alone.
  void Add(int32_t ArtId, int32_t Variant, int32_t Owner, int32_t Slot);
};
