// A character's special effects: the travel animation and its flight, the
// special and rank figures, the owl, companion sprites and head icon, the
// three-layer aura, the seven flash effects and the frame counters of the
// item aura and event states.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "engine/SarnSound.h"
#include "engine/wb_db.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// A squared distance, compared without taking a root: sounds play when the man is less than about
// 894 map units from the own man.
constexpr int64_t kHearingLimit = 800000;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kLiftFrameMs = 65;
// Frames 0 to 14 play once in 975 ms; after that TickFlight repeats frames 3 to 14.
constexpr int32_t kLiftFrames = 15;

// Indexed by FFightAnimKind, so a label may be read only for kinds 0 to 3.
const char* const kTravelLabels[4] = {
#define TRAVEL_ART_LABEL(text) text,
#include "world/travel_labels.def"
#undef TRAVEL_ART_LABEL
};

// Chooses between the two arrival sets, and loading, timing, sound, request and drawing must agree
// on it. Kinds 1 and 3 use entry "002" with 12 frames of 150 x 150, the others "242" with 16
// frames of 180 x 180.
bool SmallArrival(uint8_t Kind) { return Kind == 1 || Kind == 3; }

// Without an own man the distance counts as 0, which passes the hearing limit, so the sound plays.
int64_t SquaredDistanceToOwnMan(const Twb_Man& Man) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return 0;
  // Widened before the subtraction, since the squares of large map distances would not fit into 32
  // bits.
  const int64_t dx = int64_t(Man.FPosX) - own->FPosX, dy = int64_t(Man.FPosY) - own->FPosY;
  return dx * dx + dy * dy;
}

void LeaveModal() {
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
}

// Loads an entry of an archive into a fresh picture; null without the entry.
std::unique_ptr<Twb_Mem8bit> LoadEntry(Twb_MrgFile& Archive, const char* Entry) {
  // The entry may be missing though the archive is there. Callers must take the null:
  // SetFightAnimation ends the flight for a missing arrival, LoadAuraEffect keeps an empty layer.
  const int32_t index = Archive.IndexOf(Entry);
  if (index < 0) return nullptr;
  auto picture = std::make_unique<Twb_Mem8bit>();
  Archive.Seek(index, 0);
  picture->LoadFromMrg(Archive, index);
  return picture;
}

bool ArchiveExists(const char* Name) { return Files::FileExists(DataFolder + Name); }

// A frame of a strip of frames stacked one under the other.
void DrawStripFrame(const Twb_Mem8bit* Picture, int32_t Frame, int32_t W, int32_t H, int32_t X,
                    int32_t Y, bool Transparent) {
  // Missing pictures are accepted here, so callers pass their pictures on without a check.
  if (!Picture || !Picture->Bits || !BackBuffer) return;
  // Frame 3 of a strip 150 high is cut from rows 450 to 600. The frame number is not checked
  // against the picture's height; callers keep it in range.
  BackBuffer->DrawAdditiveRect(X, Y, *Picture, TRect{0, Frame * H, W, (Frame + 1) * H},
                               Transparent);
}

// Sprites have their stand under pose 2, composed figures under 7. Map the pose only on the way to
// a sprite call.
uint8_t SpritePose(uint8_t Pose) { return Pose == 7 ? 2 : Pose; }

}  // namespace

// --- Travel animation -------------------------------------------------------------

void Twb_Man::SetFightAnimation(uint8_t On, uint8_t Kind) {
  // Starts or ends the flight. A start first resets the state, then loads the pictures, and every
  // failure calls the method again with On = 0, so that the modal mode and the action state are
  // cleared in one place.
  FFightAnim = On;
  FFightSoundPlayed = 0;
  // Ending leaves the pictures, the kind and the anchors as they are; the next start replaces
  // them.
  if (!On) {
    if (IsOwnMan()) LeaveModal();
    FActionState = Idle;
    return;
  }
  FFightAnimKind = Kind;
  FAnchorY = FPosY;
  // Cleared at the start because TickFlight sends the teleport request only while nothing is
  // pending.
  if (IsOwnMan() && OwnRole) OwnRole->FTeleportPending = 0;
  FFightLiftPic.reset();
  FFightArrivalPic.reset();
  // The whole timetable in TickFlight counts from this moment, the time spent loading included.
  FFightStartTime = TickClock;
  // Holds the ground's Y in spite of its name. TickFlight subtracts the rise from it and puts
  // FPosY back to it at the end, and the lift strip is drawn at this height.
  FAnchorX = FPosY;
  FFightLiftFrame = FFightArrivalFrame = 0;
  // A missing archive ends the animation at once, so that the own man is
  // never left invisible and the window manager modal.
  if (!ArchiveExists("pic\\KongFu3.mrg")) {
    ShowMessage("No Kongfu3.mrg");
    return SetFightAnimation(0, Kind);
  }
  // A missing "179" entry does not stop the flight: the lift strip is then just not drawn.
  if (auto archive = Twb_MrgFile::OpenOptional("pic\\KongFu3.mrg"))
    FFightLiftPic = LoadEntry(*archive, "179");
  const char* arrival = SmallArrival(Kind) ? "pic\\KongFu.mrg" : "pic\\KongFu4.mrg";
  if (!ArchiveExists(arrival)) {
    ShowMessage("No Kongfu4.mrg");
    return SetFightAnimation(0, Kind);
  }
  if (auto archive = Twb_MrgFile::OpenOptional(arrival))
    FFightArrivalPic = LoadEntry(*archive, SmallArrival(Kind) ? "002" : "242");
  // The teleport request goes out when the arrival frames have run: without
  // them the own man would wait for it invisible and modal for ever.
  if (!FFightArrivalPic) return SetFightAnimation(0, Kind);
  // Set only after the arrival picture has loaded; DrawTravelAnimation draws nothing in any other
  // state.
  FActionState = TravelFlight;
  FFightElapsed = 0;
  if (SquaredDistanceToOwnMan(*this) < kHearingLimit) PlaySoundEffect("120402b", true);
}

// Advances the flight by the clock: lift frames from the start, the rise between 1 and 2 s, the
// arrival after 2 s with the own man's request at its end, and his release at 10 s if the request
// is still pending.
void Twb_Man::TickFlight() {
  if (!FFightAnim) return;
  const bool own = IsOwnMan();
  // A battle cuts the flight short before the timetable is looked at, so no request goes out from
  // here; the own man must leave the modal mode as well.
  if (DZ_Fight) {
    FFightAnim = 0;
    FActionState = Idle;
    if (own) LeaveModal();
    return;
  }
  FFightElapsed = TickClock - FFightStartTime;
  // The first 15 frames run straight through, then 12 is taken off until the number fits: at 1500
  // ms 1500 / 65 = 23 becomes frame 11, and frame 15 becomes 3.
  int32_t lift = int32_t(FFightElapsed / kLiftFrameMs);
  while (lift >= kLiftFrames) lift -= 12;
  FFightLiftFrame = uint8_t(lift);
  // The rise follows a sine that would reach its top at 3000 ms but is followed only up to 2000:
  // 50 units just past 1000 ms, 71 at 1500, 87 at 2000. After that the man keeps his last height.
  if (FFightElapsed > 1000 && FFightElapsed <= 2000)
    FAnchorY = FAnchorX - int32_t(std::lround(std::sin(double(FFightElapsed) / 3000 * kPi / 2) * 100));
  // The arrival picture doubles as the mark that this stage is still open: once it is released
  // below, the block is not entered again.
  if (FFightElapsed > 2000 && FFightArrivalPic) {
    if (!FFightSoundPlayed) {
      FFightSoundPlayed = 1;
      if (SquaredDistanceToOwnMan(*this) < kHearingLimit)
        PlaySoundEffect(SmallArrival(FFightAnimKind) ? "391801a" : "391308b", false);
    }
    const uint32_t frame = (FFightElapsed - 2000) / 100;
    // Kinds 4 and above keep their picture, so their frame goes on growing. Without the cap the
    // byte would wrap to 0 at frame 256 and the arrival would be shown again.
    FFightArrivalFrame = uint8_t(std::min<uint32_t>(frame, 255));
    // The small arrival is over 2000 + 12 x 100 = 3200 ms after the start, the large one at 3600
    // ms.
    const uint32_t frames = SmallArrival(FFightAnimKind) ? 12 : 16;
    // Kinds 4 and above never finish.
    if (frame >= frames && FFightAnimKind < 4) {
      // Only the own man asks the gateway for the move; another man's arrival just ends. The
      // pending flag keeps a second request from going out.
      if (own && OwnRole && !OwnRole->FTeleportPending) {
        if (MsgSender) MsgSender->SendTeleportCommand(SmallArrival(FFightAnimKind) ? 33 : 30,
                                                      OwnRole->FTeleportPlace);
        // Also starts the wait that the 10 s limit below ends, so it is set even when there is no
        // sender.
        OwnRole->FTeleportPending = 1;
        // Slot 255 stands for no shortcut; any other slot under the cursor is emptied once the
        // request has been made.
        if (MouseCursor && MouseCursor->FShortcutSlot != 255)
          OwnRole->ClearShortcut(MouseCursor->FShortcutSlot);
      }
      FFightArrivalPic.reset();
    }
  }
  // The wait ends at 10000 ms, not at 9999. It depends on the pending flag, so a flight that has
  // made no request is not ended here.
  if (own && OwnRole && OwnRole->FTeleportPending && FFightElapsed > 9999) {
    OwnRole->FTeleportPending = 0;
    FFightAnim = 0;
    FActionState = Idle;
    LeaveModal();
    // Puts the man back on the ground line saved at the start and shows him again, as he may still
    // be at his old place.
    FPosY = FAnchorX;
    FDisplayFlag = 1;
  }
}

namespace {

// The composer's full-size and three-quarter-size figure and sprite calls
// take the same arguments.
using TRoleDraw = decltype(&Tmainrole::DrawRole);
using TSpriteDraw = decltype(&Tmainrole::DrawSprite);
// Returns a pointer to a member, so that one body of code serves both sizes; it is called as
// (role.*RoleDraw(Small))(...).
TRoleDraw RoleDraw(bool Small) { return Small ? &Tmainrole::DrawRoleSmall : &Tmainrole::DrawRole; }
TSpriteDraw SpriteDraw(bool Small) { return Small ? &Tmainrole::DrawSpriteSmall : &Tmainrole::DrawSprite; }

// The travel animation with the figure at full or three-quarter size; its
// pictures, places and labels are the same for both.
void DrawTravelAnimation(Twb_Man& Man, int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                         uint8_t Pose, bool Small) {
  if (Man.FActionState != Twb_Man::TravelFlight || !BackBuffer) return;
  // Two heights are needed: the lift strip stays on the ground at baseY while the figure, its
  // label and the arrival strip follow the raised shownY.
  const int32_t x = Man.FPosX - ViewX, baseY = Man.FAnchorX - ViewY, shownY = Man.FAnchorY - ViewY;
  DrawStripFrame(Man.FFightLiftPic.get(), Man.FFightLiftFrame, 150, 150, x - 75, baseY - 75, true);
  const bool smallArrival = SmallArrival(Man.FFightAnimKind);
  // The figure is visible from the start, as the arrival frame is 0 until then, and vanishes under
  // the arrival strip: at 2800 ms for the small one, at 2900 ms for the large one.
  if (Man.FFightArrivalFrame <= (smallArrival ? 7 : 8) && MainRole) {
    Tmainrole& role = *MainRole;
    // Only a sprite takes its stand as pose 2; a composed figure keeps the
    // pose it is given, whichever look it wears.
    if (Man.FSpecialPic && Man.FSpecialPicId < 10000)
      (role.*RoleDraw(Small))(x, shownY, &Man, uint8_t(Man.FSpecialPicId), Pose, Man.FDirection,
                              Man.FActionSubState, Codes, *BackBuffer, Mark, false, true, false, 0, 0, 0);
    else if (Man.FSpecialPic)
      (role.*SpriteDraw(Small))(x, shownY, &Man, Man.FSpecialPicId, SpritePose(Pose), Man.FDirection,
                                Man.FActionSubState, *BackBuffer, 0, false, 1, 1, 0, 0);
    else
      (role.*RoleDraw(Small))(x, shownY, &Man, Man.GetLook(), Pose, Man.FDirection, Man.FActionSubState,
                              Codes, *BackBuffer, Mark, false, true, false, 0, 0, 0);
    // The kind limit keeps the index inside kTravelLabels. Kind 2 begins 15 pixels further left
    // and has the widest wrap, 100 pixels; kind 3 has 80, kinds 0 and 1 have 50.
    if (ChineseRenderer && Man.FFightAnimKind < 4) {
      const int32_t left = Man.FFightAnimKind == 2 ? x - 35 : x - 20;
      const int32_t wrap = Man.FFightAnimKind == 2 ? 100 : Man.FFightAnimKind == 3 ? 80 : 50;
      ChineseRenderer->DrawTextToPic(left, shownY - 50, 0, 0xFFE0, 0, wrap, 16,
                                     GB(kTravelLabels[Man.FFightAnimKind]), *BackBuffer, true);
    }
  }
  if (Man.FFightArrivalPic && Man.FFightElapsed > 2000) {
    // The frame limits equal the strips' lengths, so a frame that has run on, as with kinds 4 and
    // above, is not cut from below the picture.
    if (smallArrival && Man.FFightArrivalFrame < 12)
      DrawStripFrame(Man.FFightArrivalPic.get(), Man.FFightArrivalFrame, 150, 150, x - 75, shownY - 130, true);
    if (!smallArrival && Man.FFightArrivalFrame < 16)
      DrawStripFrame(Man.FFightArrivalPic.get(), Man.FFightArrivalFrame, 180, 180, x - 90, shownY - 160, true);
  }
}

// The special figure at full or three-quarter size; a composed figure
// keeps the status mark it is drawn with.
void DrawSpecial(Twb_Man& Man, int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3], uint8_t Pose,
                 bool Small) {
  if (!MainRole || !BackBuffer) return;
  Tmainrole& role = *MainRole;
  // The man's map place less the view's corner gives the screen place.
  const int32_t x = Man.FPosX - ViewX, y = Man.FPosY - ViewY;
  const int32_t id = Man.FSpecialPicId;
  const auto drawRole = [&](uint8_t Figure, uint8_t RolePose) {
    (role.*RoleDraw(Small))(x, y, &Man, Figure, RolePose, Man.FDirection, Man.FActionSubState, Codes,
                            *BackBuffer, Mark, false, true, true, 0, 0, 0);
  };
  const auto drawSprite = [&](int32_t Sprite, uint8_t SpritePoseNow) {
    (role.*SpriteDraw(Small))(x, y, &Man, Sprite, SpritePoseNow, Man.FDirection, Man.FActionSubState,
                              *BackBuffer, 0, false, 1, 1, 0, 0);
  };
  // These poses are drawn with the man's normal look instead of the special one: poses 8 and 9 for
  // each id, pose 1 only for ids 41000-41999 and 43000-43999. The test comes before the travel
  // animation and so wins over it.
  if ((Pose == 1 && (id / 1000 == 41 || id / 1000 == 43)) || Pose == 8 || Pose == 9)
    return drawRole(Man.GetLook(), Pose);
  const uint8_t pose = id > 10000 && Pose == 7 ? 2 : Pose;
  // Gets the pose as it came in, since DrawTravelAnimation maps it for sprites itself.
  if (Man.FFightAnim) return DrawTravelAnimation(Man, ViewX, ViewY, Mark, Codes, Pose, Small);
  if (id == 41107 || id == 41109 || id == 41111) {
    int32_t shown = id;
    // These three ids flicker: when more than 200 ms have passed, the neighbouring sprite is shown
    // for this one draw, 41108 for 41107, and the next draws show the id itself again.
    if (uint32_t(TickClock - Man.FSpecialPicTime) > 200) {
      shown = id + 1;
      Man.FSpecialPicTime = TickClock;
    }
    return drawSprite(shown, pose);
  }
  // Ids up to 10000 mean a look of the composed figure, passed on as a byte; larger ones are
  // sprite numbers.
  if (id <= 10000)
    drawRole(uint8_t(id), pose);
  else
    drawSprite(id, pose);
}

}  // namespace

void Twb_Man::DrawFightAnimation(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                                 uint8_t Pose) {
  DrawTravelAnimation(*this, ViewX, ViewY, Mark, Codes, Pose, false);
}

void Twb_Man::DrawFightAnimationSmall(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                                      uint8_t Pose) {
  DrawTravelAnimation(*this, ViewX, ViewY, Mark, Codes, Pose, true);
}

// --- Figures and sprites ---------------------------------------------------------

void Twb_Man::DrawSpecialFigure(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                                uint8_t Pose) {
  DrawSpecial(*this, ViewX, ViewY, Mark, Codes, Pose, false);
}

void Twb_Man::DrawSpecialFigureSmall(int32_t ViewX, int32_t ViewY, int32_t Mark, uint16_t (&Codes)[3],
                                     uint8_t Pose) {
  DrawSpecial(*this, ViewX, ViewY, Mark, Codes, Pose, true);
}

// Draws the sprite that stands for a rank. Size 0 is full size and 1 is three-quarter size; with
// another Size nothing is drawn.
void Twb_Man::DrawRankFigure(int32_t ViewX, int32_t ViewY, int32_t Rank, int32_t Size, int32_t Mark,
                             uint16_t (&Codes)[3], uint8_t Pose) {
  const uint8_t pose = SpritePose(Pose);
  // A running flight replaces the rank sprite and gets the unmapped pose, because it may draw a
  // composed figure.
  if (FFightAnim) {
    if (Size == 0) DrawFightAnimation(ViewX, ViewY, Mark, Codes, Pose);
    if (Size == 1) DrawFightAnimationSmall(ViewX, ViewY, Mark, Codes, Pose);
    return;
  }
  // Rank 1 has one pair of sprites, ranks 2 to 4 share another, and a figure number above 99 takes
  // the second of the pair. For other ranks the number stays 0 and nothing is drawn.
  int32_t sprite = 0;
  if (Rank == 1) sprite = GetFigure() > 99 ? 10774 : 10772;
  if (Rank >= 2 && Rank <= 4) sprite = GetFigure() > 99 ? 10775 : 10773;
  if (sprite == 0 || !MainRole || !BackBuffer) return;
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  if (Size == 0)
    MainRole->DrawSprite(x, y, this, sprite, pose, FDirection, FActionSubState, *BackBuffer, 0,
                         false, 1, 1, 0, 0);
  else if (Size == 1)
    MainRole->DrawSpriteSmall(x, y, this, sprite, pose, FDirection, FActionSubState, *BackBuffer,
                              0, false, 1, 1, 0, 0);
}

namespace {

// X and Y are screen places, with the view's corner already taken off by the caller.
void DrawManSprite(Twb_Man& Man, int32_t Sprite, int32_t X, int32_t Y, uint8_t Pose) {
  if (!MainRole || !BackBuffer) return;
  MainRole->DrawSprite(X, Y, &Man, Sprite, SpritePose(Pose), Man.FDirection, Man.FActionSubState,
                       *BackBuffer, 0, false, 1, 1, 0, 0);
}

}  // namespace

void Twb_Man::DrawOwl(int32_t ViewX, int32_t ViewY, uint8_t Pose) {
  DrawManSprite(*this, 20507, FPosX - ViewX - 50, FPosY - ViewY - 25, Pose);
}

void Twb_Man::DrawSideSprite(int32_t ViewX, int32_t ViewY, int32_t Kind, uint8_t Pose) {
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  // Kinds 1 and 2 stand 50 pixels left of the man and 25 above his point, kinds 13 to 15 on the
  // point itself. A kind not listed draws nothing.
  switch (Kind) {
    case 1: return DrawManSprite(*this, 10697, x - 50, y - 25, Pose);
    case 2: return DrawManSprite(*this, 10696, x - 50, y - 25, Pose);
    case 13: return DrawManSprite(*this, 10692, x, y, Pose);
    case 14: return DrawManSprite(*this, 10694, x, y, Pose);
    case 15: return DrawManSprite(*this, 10695, x, y, Pose);
    default: return;
  }
}

void Twb_Man::DrawTrailSprite(int32_t ViewX, int32_t ViewY, int32_t Kind, uint8_t Pose) {
  // Indexed by Kind, whose 0 means no sprite; the first entry only keeps the numbers in line.
  static const int32_t sprites[7] = {0, 10786, 10789, 10792, 10787, 10785, 10793};
  static const int32_t offsets[8][2] = {{-50, -25}, {65, 25},  {60, 0},  {60, -25},
                                        {50, -25},  {-50, -25}, {-50, 0}, {-65, 25}};
  if (Kind < 1 || Kind > 6) return;
  // One offset for each of the eight directions, and the mask keeps the index inside the table.
  // With direction 1 a man at screen (400, 300) has his sprite at (465, 325).
  const int32_t* d = offsets[FDirection & 7];
  DrawManSprite(*this, sprites[Kind], FPosX - ViewX + d[0], FPosY - ViewY + d[1], Pose);
}

void Twb_Man::DrawHeadIcon(int32_t ViewX, int32_t ViewY, int32_t Index) {
  // Index counts from 1 and 0 is no icon, while GodPic counts from 0.
  if (Index < 1 || Index > 6 || !wb_Mans || !BackBuffer) return;
  const Twb_Mem8bit* picture = wb_Mans->GodPic[Index - 1].get();
  if (!picture || !picture->Bits) return;
  // The frame belongs to the manager, not to the man, so the icons drawn here step together. The
  // frames lie side by side, 32 pixels wide.
  const int32_t frame = wb_Mans->SmallFrame;
  BackBuffer->DrawRect(FPosX - ViewX - 13, FPosY - ViewY - 145, *picture,
                       TRect{32 * frame, 0, 32 * (frame + 1), 32}, true);
}

void Twb_Man::DrawStallSign(int32_t ViewX, int32_t ViewY) {
  TStallSign& sign = FStallSign;
  if (!(FEffectFlags & 8) || sign.LineCount == 0) return;
  const int32_t x = sign.AnchorX - ViewX, y = sign.AnchorY - ViewY;
  // Far outside the 800 x 600 screen the method returns before the timer, so the shown line does
  // not change until the sign comes near again.
  if (x < -200 || x > 1000 || y < -120 || y > 720) return;
  // An anchor in the right half gets its bubble on the left side, from x - 135, and one in the
  // left half on the right, from x + 15, so that the bubble points into the screen.
  const bool right = x > 399;
  const TSceneMode mode = SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap;
  const int32_t top = mode == TSceneMode::OpenMap ? y - 140 : mode == TSceneMode::Town ? y - 155 : y;
  if (CachePicDB && BackSurface && StageCtrl) {
    const int32_t picture = right ? StageCtrl->FStallBubbleRight : StageCtrl->FStallBubbleLeft;
    if (picture >= 0) CachePicDB->Draw(picture, *BackSurface, right ? x - 135 : x + 15, top, true);
  }
  if (TickClock - sign.Tick > 3000) {
    sign.Tick = TickClock;
    for (int step = 1; step <= 5; ++step) {
      const int line = (sign.Shown + step) % 5;
      if (!sign.Lines[line].empty()) {
        sign.Shown = uint8_t(line);
        break;
      }
    }
  }
  if (ChineseRenderer && BackSurface)
    ChineseRenderer->DrawText(right ? x - 125 : x + 37, top + 15, 0, sign.Colour, 0, 100, 25,
                              sign.Lines[sign.Shown % 5], *BackSurface, true);
}

// --- Aura -----------------------------------------------------------------------------

void Twb_Man::LoadAuraEffect() {
  static const char* const archives[3] = {"pic\\KongFu3.mrg", "pic\\KongFu3.mrg", "pic\\KongFu.mrg"};
  static const char* const entries[3] = {"217", "218", "117"};
  for (int layer = 0; layer < 3; ++layer) {
    // Each layer gets an empty picture first, so it has one even if its archive or entry is
    // missing.
    FAura[layer].Picture = std::make_unique<Twb_Mem8bit>();
    if (auto archive = Twb_MrgFile::OpenOptional(archives[layer]))
      if (auto picture = LoadEntry(*archive, entries[layer])) FAura[layer].Picture = std::move(picture);
  }
  // The last layer's Tick is the clock for all three layers; DrawAuraEffect reads no other.
  FAura[2].Tick = TickClock;
}

void Twb_Man::DrawAuraEffect(int32_t ViewX, int32_t ViewY) {
  uint8_t& s1 = FAuraSteps[0];
  uint8_t& s2 = FAuraSteps[1];
  uint8_t& s3 = FAuraSteps[2];
  // Drawing itself moves the aura on, by one step per call at most, however long the pause was. An
  // aura that is not drawn therefore does not run out.
  if (uint32_t(TickClock - FAura[2].Tick) > 200) {
    FAura[2].Tick = TickClock;
    ++s1;
    // The layers start one after the other: the second at step 5, the third when the second
    // reaches 22, at step 26. The third reaches 25 at step 50, which ends the aura.
    if (s1 >= 5) ++s2;
    if (s2 >= 22) ++s3;
  }
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  if (s1 < 29) DrawStripFrame(FAura[0].Picture.get(), s1, 200, 200, x - 100, y - 150, false);
  if (s2 >= 1 && s2 <= 21) DrawStripFrame(FAura[1].Picture.get(), s2, 200, 200, x - 100, y - 150, false);
  if (s3 >= 1 && s3 <= 24) DrawStripFrame(FAura[2].Picture.get(), s3, 240, 240, x - 125, y - 150, false);
  if (s3 >= 25) {
    FAuraOn = 0;
    // The counters must be back at 0 or the next aura would begin at its end. The pictures are
    // released too, so LoadAuraEffect has to run before an aura can be seen again.
    s1 = s2 = s3 = 0;
    for (TAuraLayer& layer : FAura) layer.Picture.reset();
  }
}

// --- Flash effects -------------------------------------------------------------------

void Twb_Man::TickFlashEffects() {
  if (!wb_Mans) return;
  // Slots count from 1 and the table from 0, hence i - 1 for the definition.
  for (int i = 1; i <= 7; ++i) {
    TFlashEffectSlot& slot = FFlashEffects[i];
    if (!slot.Active) continue;
    const Twb_ManManager::TFlashEffect& def = wb_Mans->FlashTable[i - 1];
    // A negative interval steps on every call. The unsigned difference stays right when the clock
    // wraps, and widening it lets it be compared with the signed interval.
    const bool due = def.Interval < 0 || int64_t(uint32_t(TickClock - slot.Tick)) > def.Interval;
    if (!due) continue;
    slot.Tick = TickClock;
    ++slot.Frame;
    // A missing picture has no frames: its frame never grows.
    if (slot.Frame >= def.FrameCount) {
      // An effect marked Once switches itself off after its last frame; any other starts again at
      // frame 0.
      slot.Frame = 0;
      if (slot.Once == 1) slot.Active = 0;
    }
  }
}

void Twb_Man::DrawFlashEffects(int32_t X, int32_t Y) {
  if (!wb_Mans || !BackBuffer) return;
  // The scene decides what X and Y mean: in battle the figure's screen place, elsewhere the view's
  // corner, which is taken off the man's map place.
  const bool battle = SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle;
  const bool openMap = SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::OpenMap;
  for (int i = 1; i <= 7; ++i) {
    const TFlashEffectSlot& slot = FFlashEffects[i];
    if (!slot.Active) continue;
    // Slot 1 hides slots 2-6 (never 7).
    if (i >= 2 && i <= 6 && FFlashEffects[1].Active) break;
    const Twb_ManManager::TFlashEffect& def = wb_Mans->FlashTable[i - 1];
    const int32_t w = def.Width, h = def.Height;
    // PlayMode 1 has its frames side by side, any other mode one under the other.
    const TRect frame = def.PlayMode == 1 ? TRect{w * slot.Frame, 0, w * (slot.Frame + 1), h}
                                          : TRect{0, h * slot.Frame, w, h * (slot.Frame + 1)};
    const int32_t left = battle ? X - w / 2 : FPosX - X - w / 2;
    // Centred 54 pixels above the man's point. With a 320 x 320 frame, the man at (400, 300) and
    // the view at 0 in a town, left is 240 and top 86; slots 2 to 6 lie at 68.
    int32_t top = battle ? Y - h / 2 - 54 : FPosY - Y - h / 2 - 54;
    if (i >= 2 && i <= 6) top -= 18;
    if (openMap) top += 13;
    if (def.Picture && def.Picture->Bits) BackBuffer->DrawAdditiveRect(left, top, *def.Picture, frame, true);
  }
}

// --- Predicates and frame counters ---------------------------------------------------

bool Twb_Man::HasItemAura() const {
  // One listed piece among the equipment is enough; empty places have id 0 and are passed over.
  for (const TManEquip& item : FEquip)
    if (item.ItemId != 0 && Twb_Role::IsTournamentBannedListItem(uint16_t(item.ItemId))) return true;
  return false;
}

bool Twb_Man::HasEventState() const {
  // Seven states, as many as the counters in FEventFrames.
  return FPlayer && FPlayer->FEventState >= 4 && FPlayer->FEventState <= 10;
}

bool Twb_Man::IsSpecialSceneBannedItem(int16_t ItemId) {
  struct Run {
    int32_t First, Last;
  };
  // Both ends of a run belong to it. These runs only add to the list that
  // Twb_Role::IsTournamentBannedItem checks first.
  static const Run runs[] = {
      {11023, 11023}, {11068, 11077}, {11111, 11120}, {12057, 12066}, {12102, 12111},
      {13017, 13017}, {13024, 13033}, {13049, 13058}, {14019, 14028}, {14040, 14049},
      {15020, 15029}, {15053, 15062}, {18013, 18022}, {18038, 18047}, {20028, 20029},
      {20044, 20045}, {20048, 20048}, {20827, 20827}, {22028, 22029}, {22051, 22052},
      {22056, 22056}, {23020, 23020}, {23033, 23033}, {24027, 24028}, {25026, 25027},
      {25041, 25042}, {25046, 25046}, {26033, 26034}, {26059, 26060}, {26827, 26827},
      {27078, 27079}, {27113, 27114}, {27124, 27125}};
  // Ids above 32767 arrive as negative numbers; going through uint16_t gives the real id back
  // before it is compared.
  const int32_t id = uint16_t(ItemId);
  if (id == 0) return false;
  if (Twb_Role::IsTournamentBannedItem(id)) return true;
  for (const Run& r : runs)
    if (id >= r.First && id <= r.Last) return true;
  return false;
}

void Twb_Man::TickEffectFrames() {
  // A step needs more than 80 ms, so 81 at the least. While the man has no such item the counters
  // stand still and later go on from where they were.
  if (HasItemAura() && uint32_t(TickClock - FItemAuraTick) > 80) {
    FItemAuraTick = TickClock;
    // Two cycles of different length, 11 and 29 frames, run from the same tick.
    FItemAuraFrames[0] = uint8_t((FItemAuraFrames[0] + 1) % 11);
    FItemAuraFrames[1] = uint8_t((FItemAuraFrames[1] + 1) % 29);
  }
  if (HasEventState() && uint32_t(TickClock - FEventFrameTick) > 80) {
    static const uint8_t counts[7] = {15, 17, 18, 14, 28, 17, 16};
    FEventFrameTick = TickClock;
    // All seven counters move whichever state is active, each round its own length, so a change of
    // state finds its counter already running.
    for (int k = 0; k < 7; ++k) FEventFrames[k] = uint8_t((FEventFrames[k] + 1) % counts[k]);
  }
  TickFlashEffects();
}
