/*
 * Plays a created light in a small fighting scene, with a window to replay or close it.
 * OpenLightPreview builds the scene object, whose constructor also creates the window, and Load
 * then fills in the four pieces and their frame ends. Tick works out the frame rectangles and,
 * when the timer is due, calls Step, which picks the piece on each of the two layers; Draw paints
 * the result. Scene and window reach each other through the two global pointers, and the window's
 * Close gives up both and sets the scene mode again.
 */
#include "skills/created/KFDemo.h"

#include <cstdio>
#include <vector>

#include "chat/important_mes.h"
#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "frame/wb_sysbutton.h"
#include "engine/ZOVTime.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "skills/created/BuildLight.h"
#include "skills/skill_colours.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"

// EditLight is still null while its constructor runs and creates KFDemo, so the window has to test
// this pointer at each use.
std::unique_ptr<TZOV_EditLight> EditLight;
std::unique_ptr<TZOV_KFDemo> KFDemo;

namespace {

constexpr int32_t BackgroundWidth = 1200, BackgroundHeight = 600;
constexpr int32_t DummyPicture = 10507;
using SkillColour::Yellow;

// Id 0 stands for no man. Callers must expect null and then leave that man out.
const Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans || Id == 0) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// The piece picture of light Number: the entry of pic\KongFu6.mrg, else of
// pic\KongFu7.mrg.
bool LoadPiece(Twb_Mem8bit& Picture, int32_t Number) {
  const std::string name = PreviewPieceName(Number);
  for (const char* file : {"pic\\KongFu6.mrg", "pic\\KongFu7.mrg"}) {
    // A missing archive counts like a missing entry, and the search goes on with the next one. The
    // first archive that has the entry decides the result.
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(file);
    const int32_t index = archive ? archive->IndexOf(name) : -1;
    if (index < 0) continue;
    archive->Seek(index, 0);
    Picture.LoadFromMrg(*archive, index);
    return Picture.Width > 0;
  }
  return false;
}

// The system buttons and the notice strip go while the preview shows.
void ShowSystemWindows(bool Shown) {
  if (!MenuHandler) return;
  std::vector<Twb_GrBasic*> windows;
  for (auto& button : SysButtons)
    if (button) windows.push_back(button.get());
  if (ImportantMes) windows.push_back(ImportantMes.get());
  for (Twb_GrBasic* w : windows) {
    if (Shown)
      MenuHandler->ShowForm(w);
    else
      MenuHandler->HideForm(w);
  }
}

void DrawMan(const Twb_Man& Man, int32_t X, int32_t Y, int32_t Action, int32_t Direction, int32_t Frame) {
  // Without the role drawer or the back buffer nothing is painted, so callers need not test for
  // them.
  if (!MainRole || !BackBuffer) return;
  uint16_t codes[3];
  uint8_t mark = 0;
  Man.ShownEquipment(codes, mark);
  MainRole->DrawRole(X, Y, nullptr, Man.GetLook(), uint8_t(Action), Direction, Frame, codes, *BackBuffer, 0,
                     false, true, true, 0, 0, 0);
}

}  // namespace

std::string PreviewPieceName(int32_t Number) {
  char name[16];
  // The precision pads with zeros to at least three digits: 7 gives "1007" and 80 gives "1080".
  // Even the longest int with its sign fits into the 16 bytes.
  std::snprintf(name, sizeof name, "1%.3d", int(Number));
  return name;
}

int32_t TZOV_EditLight::QiBarWidth(int32_t Qi, int32_t MaxQi) {
  if (Qi <= 0) return 0;
  // Both divisions drop the remainder, so the bar moves in jumps: 40 of 100 gives 100 / 40 = 2 and
  // 36 / 2 = 18, the same as 50 of 100. Qi above the maximum gives quotient 0, which has to be
  // caught before it becomes a divisor.
  const int32_t quotient = MaxQi / Qi;
  return quotient == 0 ? 36 : 36 / quotient;
}

// --- The scene ---------------------------------------------------------------

TZOV_EditLight::TZOV_EditLight() {
  FBackX = -300;
  FLightX = 200;
  FLightY = 50;
  FBackground = std::make_unique<Twb_PlainPic>();
  FBackground->SetSize(BackgroundWidth, BackgroundHeight);
  // Two bytes per pixel, all zero: the scene stays black when the picture below can't be loaded.
  std::fill_n(static_cast<uint8_t*>(FBackground->Bits), size_t(BackgroundWidth) * BackgroundHeight * 2, 0);
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\SceneBG.mrg");
    const int32_t index = archive ? archive->IndexOf("g10002") : -1;
    TIJL_JpgToBmp decoder;
    if (index >= 0) decoder.LoadEntry(index, *archive);
    // The size test keeps the 1200 x 600 cut inside the decoded picture.
    if (decoder.Ready && decoder.JpgChannels == 3 && decoder.JpgWidth >= BackgroundWidth &&
        decoder.JpgHeight >= BackgroundHeight) {
      // Rows of 1200 x 3 bytes need no padding.
      std::vector<uint8_t> buffer(size_t(BackgroundWidth) * BackgroundHeight * 4);
      decoder.Decode(buffer.data(), TRect{0, 0, BackgroundWidth, BackgroundHeight});
      // Ready is asked again after Decode; if it no longer holds, the black background stays.
      if (decoder.Ready) FBackground->LoadFrom24Bit(buffer.data());
    }
  }
  if (SceneCtrl) {
    // The old mode has to be saved before it is overwritten. Close goes back to it when the own
    // man is the partner.
    SceneCtrl->FSavedMode = SceneCtrl->FSceneMode;
    SceneCtrl->FSceneMode = TSceneMode::ArtPreview;
  }
  if (!KFDemo) {
    KFDemo = std::make_unique<TZOV_KFDemo>();
    if (MenuHandler) {
      // The handler gets a plain pointer while KFDemo keeps the ownership, until Close passes it
      // on.
      MenuHandler->AddForm(KFDemo.get());
      MenuHandler->SetFormVisible(KFDemo.get(), true);
    }
  }
  ShowSystemWindows(false);
  FGauge = std::make_unique<Twb_Mem8bit>();
  std::unique_ptr<Twb_MrgFile> fight = Twb_MrgFile::OpenOptional("FightPic\\FightPic.mrg");
  const int32_t gauge = fight ? fight->IndexOf("chip2") : -1;
  if (gauge >= 0) {
    fight->Seek(gauge, 0);
    FGauge->LoadFromMrg(*fight, gauge);
  }
  FGauge->SetColorKeyed(true);
}

// Defined here because the header only declares the picture and timer types, and unique_ptr needs
// them complete to delete them.
TZOV_EditLight::~TZOV_EditLight() = default;

void TZOV_EditLight::Load(int32_t CreatorId, int32_t PartnerId, int32_t Light1, int32_t Light2,
                          int32_t Light3, int32_t Light4, const std::string& SoundName, uint8_t Mode) {
  const int32_t lights[4] = {Light1, Light2, Light3, Light4};
  int32_t end = 0;
  for (int k = 0; k < 4; ++k) {
    // Piece numbers up to 80 have 6 frames, higher ones 12. Lights 1, 81, 3, 4 give the ends 6,
    // 18, 24, 30; the largest sum, 48, fits the byte fields.
    end += lights[k] <= 80 ? 6 : 12;
    FEnds[k] = uint8_t(end);
    if (Mode == 1 || !FPieces[k]) FPieces[k] = std::make_unique<Twb_Mem8bit>();
    LoadPiece(*FPieces[k], lights[k]);
    FPieces[k]->SetColorKeyed(true);
  }
  FCreatorId = CreatorId;
  FPartnerId = PartnerId;
  FSoundName = SoundName;
  PlaySoundEffect(FSoundName, true);
  if (Mode == 1 || !FTimer) FTimer = std::make_unique<ZOVTime>();
  FStep = 0;
  FFrameA = FFrameB = 0;
  // No piece is shown until the first Step has chosen one.
  FPieceA = FPieceB = NoPiece;
}

// The total is 24 just when all four pieces have 6 frames. One piece of 12 already makes it 30 and
// selects the short interval.
int32_t TZOV_EditLight::StepInterval() const { return FEnds[3] <= 24 ? 50 : 10; }

bool TZOV_EditLight::OwnManIsPartner() const {
  return FPartnerId != 0 && OwnRole && FPartnerId == OwnRoleId();
}

void TZOV_EditLight::Step() {
  // With the ends 6, 12, 18, 24 the pieces run over t = 0-5, 5-10, 10-15 and 15-20. Each starts on
  // the last step of the one before, so the whole light is three steps shorter than the sum of its
  // frames.
  const int32_t t = FStep, c1 = FEnds[0], c2 = FEnds[1], c3 = FEnds[2], c4 = FEnds[3];
  // Which piece each layer shows: the pieces take turns on the layers and
  // overlap for one step at each change.
  if (t >= 0 && t <= c1 - 2) {
    FPieceA = 0, FPieceB = NoPiece;
  } else if (t == c1 - 1) {
    FPieceA = 0, FPieceB = 1;
  } else if (t >= c1 && t <= c2 - 3) {
    FPieceA = NoPiece, FPieceB = 1;
  } else if (t == c2 - 2) {
    FPieceA = 2, FPieceB = 1;
  } else if (t >= c2 - 1 && t <= c3 - 4) {
    FPieceA = 2, FPieceB = NoPiece;
  } else if (t == c3 - 3) {
    FPieceA = 2, FPieceB = 3;
  } else if (t >= c3 - 2 && t <= c4 - 5) {
    // At t = c4 - 4 no branch fits, so the last step keeps the layers as they are, with piece 3
    // still on B.
    FPieceA = NoPiece, FPieceB = 3;
  }
  auto advance = [](uint8_t& Counter, int32_t Length) {
    // The counter wraps to 0 after exactly Length steps, so the layer is ready for its next piece
    // without a reset.
    Counter = uint8_t(Counter + 1 >= Length ? 0 : Counter + 1);
  };
  // These are separate tests and not an else chain, because in an overlap step both layers
  // advance: t = 5 with c1 = 6 meets this line and the next.
  if (t >= 0 && t <= c1 - 1) advance(FFrameA, c1);
  if (t >= c1 - 1 && t <= c2 - 2) advance(FFrameB, c2 - c1);
  if (t >= c2 - 2 && t <= c3 - 3) advance(FFrameA, c3 - c2);
  if (t >= c3 - 3 && t <= c4 - 4) advance(FFrameB, c4 - c3);
  ++FStep;
}

void TZOV_EditLight::Tick() {
  if (!FTimer) return;
  FTimer->MarkStart();
  // The frames lie one below the other, so frame 3 covers rows 1050 to 1400. The rectangles are
  // taken before Step moves the counters; the tick that brings in a piece therefore pairs it with
  // frame 0.
  FRectA = TRect{0, FrameSize * FFrameA, FrameSize, FrameSize * FFrameA + FrameSize};
  FRectB = TRect{0, FrameSize * FFrameB, FrameSize, FrameSize * FFrameB + FrameSize};
  // Runs 0 to 35 and moves on each tick, not with the step timer.
  FGaugePhase = FGaugePhase + 1 >= 36 ? 0 : FGaugePhase + 1;
  const int32_t interval = StepInterval();
  // Set afresh on each tick, so after a Replay the men leave action 7 without Replay having to
  // touch it.
  FAction = 5;
  FDirection = 2;
  // Asked once and kept, so the dummy frame and the light step move on the same ticks.
  const bool due = FTimer->IsDue(interval);
  if (due) FDummyFrame = (FDummyFrame + 1) % 8;
  // With c4 = 24 this holds from step 21 on. The return keeps FStep there until Replay or Load
  // sets it to 0, while the figures above go on moving.
  if (FStep >= FEnds[3] - 3) {
    FAction = 7;
    FPieceA = FPieceB = NoPiece;
    return;
  }
  if (due) Step();
}

void TZOV_EditLight::Draw() {
  if (!BackBuffer) return;
  Twb_PlainPic& target = *BackBuffer;
  const int32_t qi = OwnRole ? OwnRoleQi() : 0, maxQi = OwnRole ? OwnRoleMaxQi() : 0;
  // The first 30 columns, 768 to 798, are part of each strip; up to 36 more show the value, which
  // makes 834 the full width.
  const TRect pulse{768, 10, 798 + FGaugePhase, 14};
  const TRect qiBar{768, 16, 798 + QiBarWidth(qi, maxQi), 20};
  const TRect fullBar{768, 16, 834, 20};
  auto gauge = [&](int32_t X, int32_t Y, const TRect& Part) {
    // The gauge picture may have failed to load and then has no width.
    if (FGauge && FGauge->Width > 0) target.DrawRect(X, Y, *FGauge, Part, true);
  };
  if (FBackground) target.Draw(FBackX, -100, *FBackground, false);
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The creator stands in front at y 400 and the partner behind at y 280. An own man who is not
  // the partner is drawn as the creator. The bar follows the own man's qi, while the other man
  // gets the full strip.
  if (!OwnManIsPartner()) {
    if (own) DrawMan(*own, 600, 400, FAction, FDirection, FDummyFrame);
    gauge(555, 283, pulse);
    gauge(555, 290, qiBar);
    if (const Twb_Man* partner = ManOnMap(FPartnerId)) {
      DrawMan(*partner, 570, 280, FAction, FDirection, FDummyFrame);
      gauge(525, 163, pulse);
      gauge(525, 170, fullBar);
    }
  } else {
    if (own) DrawMan(*own, 600, 280, FAction, FDirection, FDummyFrame);
    gauge(525, 163, pulse);
    gauge(525, 170, qiBar);
    if (const Twb_Man* creator = ManOnMap(FCreatorId)) {
      DrawMan(*creator, 600, 400, FAction, FDirection, FDummyFrame);
      gauge(555, 283, pulse);
      gauge(555, 290, fullBar);
    }
  }
  // The dummies use the same frame counter as the men, so all figures step together through 8
  // frames.
  if (MainRole)
    for (const TPoint p : {TPoint{280, 160}, TPoint{180, 200}, TPoint{80, 240}})
      MainRole->DrawSprite(p.X, p.Y, nullptr, DummyPicture, 5, 1, FDummyFrame, target, 0, false, 1, 1, 0, 0);
  // NoPiece is 5, outside the four pictures, so it has to be ruled out before indexing. The light
  // comes after the figures so that it is added on top of them.
  if (FPieceA != NoPiece && FPieces[FPieceA])
    target.DrawAdditiveRect(FLightX, FLightY, *FPieces[FPieceA], FRectA, true);
  if (FPieceB != NoPiece && FPieces[FPieceB])
    target.DrawAdditiveRect(FLightX, FLightY, *FPieces[FPieceB], FRectB, true);
}

void OpenLightPreview(int32_t CreatorId, int32_t PartnerId, const uint8_t (&Lights)[4],
                      const std::string& SoundName) {
  // One preview at a time: a further request is dropped while a scene exists.
  if (EditLight) return;
  EditLight = std::make_unique<TZOV_EditLight>();
  EditLight->Load(CreatorId, PartnerId, Lights[0], Lights[1], Lights[2], Lights[3], SoundName, 1);
}

// --- The preview window ---------------------------------------------------------

TZOV_KFDemo::TZOV_KFDemo() {
  SetBorderWidth(0);
  SetBounds(0, 0, 0, 0);
  FPicture = MenuPictureNumber("cwugon5");
  FReplayButton = new Twb_Button(this);
  FReplayButton->FPicture = MenuPictureNumber("cwugon10");
  // The window sits at the origin, so these are also screen positions, on the picture that Paint
  // draws at 565, 10.
  FReplayButton->SetBounds(595, 40, 90, 25);
  FReplayButton->OnMouseDown = [this] { Replay(); };
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "cwugon20" : "cwugon19");
  FCloseButton->SetBounds(700, 40, 50, 25);
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
}

void TZOV_KFDemo::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (Button != 0 || !EditLight) return;  // the left button only
  if (X < 17 || X >= 780 || Y < 95 || Y >= 440) return;
  // Centres the 350-pixel frame on the press. A press at 100, 100 gives -75, -75; positions left
  // of or above the screen are allowed.
  EditLight->FLightX = X - TZOV_EditLight::FrameSize / 2;
  EditLight->FLightY = Y - TZOV_EditLight::FrameSize / 2;
  Replay();
}

void TZOV_KFDemo::Replay() {
  if (!EditLight) return;
  // The layers keep their pieces for the moment; the next Step, at t = 0, puts piece 0 on A and
  // clears B.
  EditLight->FStep = 0;
  EditLight->FFrameA = EditLight->FFrameB = 0;
  PlaySoundEffect(EditLight->FSoundName, true);
}

void TZOV_KFDemo::CloseClick() {
  // The partner's preview stays until the creation ends.
  if (EditLight && EditLight->OwnManIsPartner()) return;
  Close();
}

void TZOV_KFDemo::Close() {
  // Read first, because the answer is needed after this window is given up.
  const bool partner = EditLight && EditLight->OwnManIsPartner();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // From here on only the local and the globals may be used: without a handler, reset deletes this
  // window on the spot.
  if (KFDemo.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(KFDemo.release());
    else
      KFDemo.reset();
  }
  if (SceneCtrl) {
    if (partner) {
      SceneCtrl->FSceneMode = SceneCtrl->FSavedMode;
    } else if (LightForm) {
      // The creator returns to the light builder, whose form is made visible again.
      SceneCtrl->FSceneMode = TSceneMode::LightBuilder;
      if (MenuHandler) MenuHandler->SetFormVisible(LightForm.get(), true);
    }
  }
  EditLight.reset();
  ShowSystemWindows(true);
}

void TZOV_KFDemo::Paint() {
  DrawMenuPicture(FPicture, 565, 10, true);
  if (!EditLight) return;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const std::string ownName = own ? own->GetName() : std::string();
  // The names follow the places of the men in Draw, 17 rows above each gauge: 266 over 283 and 146
  // over 163.
  if (!EditLight->OwnManIsPartner()) {
    DrawControlText(0, 585, 266, 0, Yellow, 0, 200, 20, ownName, true);
    if (const Twb_Man* partner = ManOnMap(EditLight->FPartnerId))
      DrawControlText(0, 555, 146, 0, Yellow, 0, 200, 20, partner->GetName(), true);
  } else {
    DrawControlText(0, 585, 146, 0, Yellow, 0, 200, 20, ownName, true);
    if (const Twb_Man* creator = ManOnMap(EditLight->FCreatorId))
      DrawControlText(0, 585, 266, 0, Yellow, 0, 200, 20, creator->GetName(), true);
  }
}

void TZOV_KFDemo::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}
