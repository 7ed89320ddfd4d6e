/*
 * Gives martial-art effect tests a set of globals over archives built in memory. A test first
 * fills the archives with AddEffect and AddPicture, then calls Start, which writes them to disk
 * before making the manager that uses them. Load and KindOf go through that manager, and
 * DrawnCentre and WriteFrame look at the shared back buffer. The buffer and sound opener found at
 * the start are put back at the end.
 */
#include "testkit/kf_effect_fixture.h"

#include <algorithm>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "engine/SarnSound.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/table_writers.h"

KFEffectEntryFields KFTestEffect(uint8_t PathKind, uint8_t Opening, int Frames,
                                 const std::string& Picture) {
  KFEffectEntryFields f;
  f.PathKind = PathKind;
  f.OpeningFrames = Opening;
  // Strip frames repeat after four: six effect frames show 0, 1, 2, 3, 0, 1. Size 20 and four
  // frames match the defaults of AddPicture.
  for (int i = 0; i < Frames; ++i) f.Frames.push_back(StripFrame(Picture, 20, i % 4));
  return f;
}

KFEffectFixture::KFEffectFixture() {
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
  Files::ForceDirectories(DataFolder + "Sound");
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  FPreviousBackBuffer = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  Clear();
  FPreviousOpener = SetSoundDeviceOpener([] { return std::make_unique<FakeSoundDevice>(); });
  TickClock = 432000;
}

KFEffectFixture::~KFEffectFixture() {
  // PureShow, CooperateLight, GameSet and DZ_Fight are not made by this fixture; resetting them
  // keeps one that a test made from reaching the next test.
  PureShow.reset();
  CooperateLight.reset();
  KFManager.reset();
  CachePictures.reset();
  SoundForm.reset();
  SetSoundDeviceOpener(std::move(FPreviousOpener));
  LastEffectName.clear();
  LastEffectTime = 0;
  BackBuffer = std::move(FPreviousBackBuffer);
  GameSet.reset();
  DZ_Fight.reset();
  OwnRole.reset();
  StageCtrl.reset();
}

void KFEffectFixture::Start() {
  // Indexing the map creates an empty writer for an archive the test did not fill, so each
  // numbered file gets written. Number 1 has no suffix: KKF.dat, then KKF2.dat.
  for (int k = 1; k <= KFEffectArchiveCount; ++k)
    Effects[k].Write(DataFolder + "dat\\KKF" + (k == 1 ? "" : std::to_string(k)) + ".dat");
  for (int k = 1; k <= KFPictureArchiveCount; ++k)
    Pictures[k].Write(DataFolder + "pic\\KongFu" + (k == 1 ? "" : std::to_string(k)) + ".mrg");
  KFManager = std::make_unique<TVW_KFManager>();
  KFManager->EffectSpeed = 10;
  CachePictures = std::make_unique<Twb_CachePictures>();
  CachePictures->SetLimit(16 << 20);
  SoundForm = std::make_unique<TsoundForm>("Sound\\a1.mrg", "Sound\\a2.mrg", "Sound\\a3.mrg",
                                           "Sound\\a4.mrg", "Sound\\a5.mrg", "Sound\\a6.mrg",
                                           "Sound\\a7.mrg");
  SoundForm->ToggleEffects();
}

void KFEffectFixture::AddEffect(int K, const std::string& Name, const KFEffectEntryFields& F) {
  Effects[K].Add(Name, BuildKFEffectEntry(F));
}

void KFEffectFixture::AddPicture(int K, const std::string& Name, int32_t Size, uint16_t Colour,
                                 int32_t Frames) {
  Pictures[K].Add(Name, BuildKFStripPicture(Size, Frames, Colour));
}

int32_t KFEffectFixture::Load(int32_t Art, int32_t Owner) {
  int32_t kind = -7;
  return KFManager->LoadKFEffect(Art, kind, 0, Owner);
}

int32_t KFEffectFixture::KindOf(int32_t Art, int32_t Owner) {
  // The manager sets kind through a reference; a result of -7 means the load left it untouched.
  // This is a real load, not a mere query.
  int32_t kind = -7;
  KFManager->LoadKFEffect(Art, kind, 0, Owner);
  return kind;
}

TVW_KFHandle& KFEffectFixture::H(int32_t Slot) { return *KFManager->Handle(Slot); }

void KFEffectFixture::Clear() { std::memset(BackBuffer->Bits, 0, 800 * 600 * 2); }

// Takes the middle of the box around the non-zero pixels, so anything drawn in colour 0 goes
// unseen. Columns 390 to 409 give (390 + 409 + 1) / 2 = 400.
std::pair<int32_t, int32_t> KFEffectFixture::DrawnCentre() const {
  int32_t left = 800, right = -1, top = 600, bottom = -1;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      if (BackBuffer->ScanLine(y)[x] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // right keeps its starting -1 only if no pixel was found.
  if (right < 0) return {-1, -1};
  return {(left + right + 1) / 2, (top + bottom + 1) / 2};
}

void KFEffectFixture::WriteFrame(const std::string& BuildDir, const std::string& Name) const {
  Surface frame(800, 600);
  SurfaceLock lock = frame.Lock();
  // Copies row by row because the surface's pitch may be wider than the 1600 bytes of a row.
  for (int32_t y = 0; y < 600; ++y)
    std::memcpy(lock.Bits + size_t(y) * size_t(lock.Pitch), BackBuffer->ScanLine(y), 800 * 2);
  frame.Unlock();
  WriteSurfacePng(frame, false, BuildDir + Name);
}
