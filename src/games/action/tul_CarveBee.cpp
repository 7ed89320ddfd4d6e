// The needle tattoo (kinds 9 and 19).
#include "games/action/tul_CarveBee.h"

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Plays a dragging game in which Step judges where the needle's corner lies, and Paint both draws
// and carries out the consequences. Step moves a held needle, then sorts its point into one State
// value from the pattern strips, the creatures' boxes and the checkpoints. Paint switches on that
// State, counts down to a lost life, schedules the end and last moves the creatures, which lays
// out the boxes the next Step tests. The two therefore have to alternate, one Step and one Paint
// per frame. The game object creates the global needle in its constructor and frees it in its
// destructor.
std::unique_ptr<Ttul_CarveBee> CarveBee;
std::unique_ptr<Ttul_Needle> CarveNeedle;

namespace {

constexpr uint16_t TattooInsert = 45;
constexpr uint8_t TattooMaxLives = 15;
constexpr uint16_t TattooYellow = 0xFFE0, TattooWhite = 0xFFFF;


// Rect is the area the needle's corner has to enter, Label is where the point's name is painted,
// and Return is where that corner is put after a lost life.
struct TCheckpoint {
  TRect Rect;
  TPoint Label, Return;
};
// The last checkpoint returns the needle to its own centre, on the pattern,
// as the others do: a return point off the pattern would leave the needle
// where it can never move again, losing a life every 51 frames.
constexpr TCheckpoint CheckpointTable[Ttul_CarveBee::CheckpointCount] = {
    {{110, 193, 122, 200}, {146, 136}, {116, 196}}, {{188, 363, 204, 371}, {258, 392}, {197, 366}},
    {{442, 393, 451, 405}, {559, 380}, {447, 404}}, {{244, 114, 258, 121}, {314, 52}, {254, 118}},
    {{444, 111, 461, 118}, {516, 46}, {453, 117}},  {{641, 200, 654, 210}, {750, 187}, {647, 205}},
};
// Lies inside the first strip (-30..24 by 244..255), so the first Step finds the needle on the
// pattern.
constexpr TPoint TattooStart{0, 250};

const char* const TattooPointNames[Ttul_CarveBee::CheckpointCount] = {"委中", "列缺", "合谷", "箕门", "冲门", "血海"};

void TattooText(bool Large, int32_t X, int32_t Y, int32_t Wrap, int32_t LineHeight, uint16_t Colour,
                const std::string& Text) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 1, Colour, 0, Wrap, LineHeight, Text, *BackBuffer, true);
  else
    ChineseRenderer->DrawTextToPic(X, Y, 1, Colour, 0, Wrap, LineHeight, Text, *BackBuffer, true);
}

// The panel's texts.
void PanelText(int32_t X, int32_t Y, const std::string& Text) { TattooText(true, X, Y, 640, 24, TattooYellow, Text); }

// Pads to two characters so that the digits keep their place on the panel: 5 becomes " 5", 12
// stays "12".
std::string TattooTwoPlaces(uint32_t Value) { return (Value < 10 ? " " : "") + std::to_string(Value); }

void TattooDraw(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->Draw(X, Y, *Picture, true);
}

void TattooDrawPart(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Source) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->DrawRect(X, Y, *Picture, Source, true);
}

}  // namespace

// Neighbouring strips have to overlap for the corner to pass from one to the next: the first two
// share X 15 to 23 and Y 249 to 255. Step accepts a point in any strip, so the order does not
// affect the result.
const std::array<TRect, Ttul_CarveBee::PatternCount> TattooPattern = {{
    {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
    {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
}};

// --- Ttul_Needle ----------------------------------------------------------------------

Ttul_Needle::Ttul_Needle() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("Pic\\DorvGame2.mrg");
  Picture = LoadKeyedPicture(archive.get(), "Bee4");
  MoveTo(TattooStart.X, TattooStart.Y);
}

Ttul_Needle::~Ttul_Needle() = default;

void Ttul_Needle::MoveTo(int32_t NewX, int32_t NewY) {
  X = NewX;
  Y = NewY;
  // The square's centre is the corner plus (55, 41). MouseDown subtracts the same two numbers, so
  // they must change together with this square.
  GrabRect = MakeRect(X + 51, Y + 37, X + 59, Y + 45);
}

void Ttul_Needle::Paint() { TattooDraw(Picture, X, Y); }

bool Ttul_Needle::InGrabRect(int32_t Px, int32_t Py) const { return GrabRect.Contains(Px, Py); }

// --- Ttul_CarveBee --------------------------------------------------------------------

Ttul_CarveBee::Ttul_CarveBee() : Background(std::make_unique<Twb_PlainPic>()) {
  Randomize();
  std::vector<uint8_t> buffer(ScreenDecodeBufferSize);
  LoadGameBackground("Pic\\DorvGB2.mrg", "BeeBg", *Background, buffer.data(), buffer.size(), 800, 600);
  {
    std::unique_ptr<Twb_MrgFile> game2 = Twb_MrgFile::OpenOptional("Pic\\DorvGame2.mrg");
    PanelBee = LoadKeyedPicture(game2.get(), "Bee1");
    BeeSprite = LoadKeyedPicture(game2.get(), "Bee2");
    FailBee = LoadKeyedPicture(game2.get(), "Bee3");
    LabelStrip = LoadKeyedPicture(game2.get(), "BeeWord");
    std::unique_ptr<Twb_MrgFile> marks = Twb_MrgFile::OpenOptional("Pic\\CatchPic.mrg");
    StingMark = LoadKeyedPicture(marks.get(), "Bee5");
    EdgeMark = LoadKeyedPicture(marks.get(), "Bee6");
  }
  const uint32_t now = TickClock;
  // The clock counts milliseconds, so this is the 300 seconds set below.
  EndTime = now + 300000;
  RemainingSeconds = 300;
  // Step tests these member copies, while PaintLabels and ReturnNeedle read their points straight
  // from CheckpointTable.
  Pattern.assign(TattooPattern.begin(), TattooPattern.end());
  for (int32_t i = 0; i < CheckpointCount; ++i) Checkpoints[size_t(i)] = CheckpointTable[i].Rect;
  // Shifts each path sideways for the whole game: MoveSlot adds the first value and subtracts the
  // other two.
  OffsetX = {Random(200), Random(200), Random(150)};
  for (uint8_t kind = 1; kind <= Slots; ++kind) {
    Insects[kind - 1u] = std::make_unique<Ttul_Insect>(kind);
    // Has to follow the construction, because the insect's constructor calls Reset, which clears
    // Shown, and a hidden insect is not painted.
    Insects[kind - 1u]->Shown = 1;
  }
  CarveNeedle = std::make_unique<Ttul_Needle>();
  StopMusic(CurrentMusicName);
}

Ttul_CarveBee::~Ttul_CarveBee() {
  CarveNeedle.reset();
  StopMusic(CurrentMusicName);
  // Each branch sets FMusicKind to match the tune it starts; without a scene controller the second
  // tune plays and no kind is stored.
  if (SceneCtrl && SceneCtrl->GetMusicKind() == 1) {
    PlayMusic("BAK001");
    SceneCtrl->FMusicKind = 1;
  } else {
    PlayMusic("SCENE1");
    if (SceneCtrl) SceneCtrl->FMusicKind = 2;
  }
}

void Ttul_CarveBee::MouseDown(int32_t X, int32_t Y) {
  if (!CarveNeedle || !CarveNeedle->InGrabRect(X, Y)) return;
  const TRect& grab = CarveNeedle->GrabRect;
  Dragging = 1;
  // Works out as the needle's corner minus the mouse, so the needle does not jump when grabbed off
  // centre. With the corner at (0, 250) and a press at (53, 290) this gives 55 - 53 - 55 = -53 and
  // 291 - 290 - 41 = -40.
  GrabOffsetX = (grab.Left + grab.Right) / 2 - X - 55;
  GrabOffsetY = (grab.Top + grab.Bottom) / 2 - Y - 41;
}

void Ttul_CarveBee::MouseUp() { Dragging = 0; }

void Ttul_CarveBee::KeyDown(uint16_t Key, uint8_t Shift) {
  constexpr uint8_t AllThree = ssShift | ssAlt | ssCtrl;
  // All three modifiers must be held; other bits in Shift are ignored, and the key adds nothing
  // once Lives is 15.
  if (Key == TattooInsert && (Shift & AllThree) == AllThree && Lives < TattooMaxLives) ++Lives;
}

void Ttul_CarveBee::Step() {
  if (!CarveNeedle) return;
  Ttul_Needle& needle = *CarveNeedle;
  // The needle jumps to the target: nothing tests the way between.
  if (Dragging == 1 && (State == 0 || State == 4)) needle.MoveTo(NeedleTargetX, NeedleTargetY);
  const uint32_t now = TickClock;
  // The test keeps the unsigned difference from wrapping once the end has passed. The division
  // rounds down, so 999 ms left already counts as 0 and ends the game below.
  RemainingSeconds = now > EndTime ? 0 : (EndTime - now) / 1000;
  const int32_t px = needle.X, py = needle.Y;
  // State is rebuilt on every step and later assignments win: pattern 0, creature 2, checkpoint 4,
  // time over 99, all reached 88.
  State = 1;
  // After a sting the strips are no longer searched, so State stays 1 even on the pattern and
  // Paint goes on counting towards the lost life. ReturnNeedle ends this by clearing HitFlag.
  if (HitFlag == 0)
    for (const TRect& strip : Pattern)
      if (strip.Contains(px, py)) {
        State = 0;
        break;
      }
  if (HitFlag == 0) {
    static const char* const Texts[4] = {"", "刺到毒蛇", "刺到蜈蚣", "刺到蜘蛛"};
    const int32_t slot = CreatureAt(px, py);
    if (slot != 0) {
      State = 2;
      HitFlag = 1;
      CreatureText = GB(Mode == 0 ? "刺到蜜蜂" : Texts[slot]);
    }
  }
  bool all = true;
  for (int32_t i = 0; i < CheckpointCount; ++i) {
    // Checkpoints count in any order and even while HitFlag is set; a mark, once made, is kept
    // when a life is lost.
    if (Checkpoints[size_t(i)].Contains(px, py)) {
      Reached[size_t(i)] = 1;
      State = 4;
    }
    all = all && Reached[size_t(i)] == 1;
  }
  if (RemainingSeconds == 0) State = 99;
  // Placed after the time check so that reaching the last checkpoint wins even with no seconds
  // left.
  if (all) State = 88;
  // Step keeps running after the deadline, so FEndAsked limits the request to one.
  if (EndPending == 1 && now > EndPendingTime && !FEndAsked) {
    FEndAsked = true;
    AskMiniGameEnd();
  }
}

void Ttul_CarveBee::ReturnNeedle() {
  // Without this the needle would follow the old mouse target again as soon as State is back to 0
  // or 4.
  Dragging = 0;
  TPoint back = TattooStart;
  // Takes the highest reached index in the table, not the one touched most recently: with the
  // first and the last reached, the needle goes to (647, 205).
  for (int32_t i = CheckpointCount - 1; i >= 0; --i)
    if (Reached[size_t(i)]) {
      back = CheckpointTable[i].Return;
      break;
    }
  if (CarveNeedle) {
    CarveNeedle->MoveTo(back.X, back.Y);
    CarveNeedle->Paint();
  }
  HitFlag = 0;
}

void Ttul_CarveBee::ScheduleEnd() {
  // Paint calls this on every frame of a finished game; only the first call sets the deadline,
  // otherwise it would keep moving 3 seconds ahead.
  if (EndPending != 0) return;
  EndPending = 1;
  EndPendingTime = TickClock + 3000;
}

void Ttul_CarveBee::AnimatePanel(uint32_t Now) {
  // The unsigned difference stays right when the clock wraps. PanelFrame wraps from 255 to 0,
  // which keeps the cycle of four unbroken because 256 is a multiple of 4.
  if (Now - PanelAnimTime > PanelAnimInterval) {
    ++PanelFrame;
    PanelAnimTime = Now;
  }
}

void Ttul_CarveBee::PaintSidePanel(bool HitTexts) {
  if (PanelBee) {
    // The sheet holds four frames side by side: PanelFrame 6 gives 6 % 4 = 2, the columns from 2w
    // to 3w.
    const int32_t w = PanelBee->Width / 4;
    TattooDrawPart(PanelBee, 655, 355, MakeRect((PanelFrame % 4) * w, 0, (PanelFrame % 4 + 1) * w, PanelBee->Height));
  }
  if (HitTexts) {
    if (State == 1) {
      PanelText(684, 280, GB("刺到边线"));
      // A sting also leads to State 1 from the next step on, so its text moves up a line to make
      // room for the edge text.
      if (HitFlag == 1) PanelText(684, 250, CreatureText);
    } else if (HitFlag == 1) {
      PanelText(684, 280, CreatureText);
    }
  }
  PanelText(684, 310, GB("剩余时间"));
  PanelText(683, 340, TattooTwoPlaces(RemainingSeconds / 60));
  PanelText(711, 340, GB("分"));
  PanelText(736, 340, TattooTwoPlaces(RemainingSeconds % 60));
  PanelText(763, 340, GB("秒"));
  // The panel bee beats faster as time runs out.
  PanelAnimInterval = RemainingSeconds < 10 ? 10 : RemainingSeconds < 30 ? 50 : RemainingSeconds < 60 ? 100 : 150;
  AnimatePanel(TickClock);
}

void Ttul_CarveBee::FlyAway(int32_t StepSize) {
  FlyY -= StepSize;
  // X plus Y stays 1010, so the bee climbs to the right from (655, 355). It is no longer drawn
  // from X 770 on, which a step of 1 reaches at the 115th call.
  FlyX = 1010 - FlyY;
  if (FlyX >= 770 || !PanelBee) return;
  const int32_t w = PanelBee->Width / 4;
  TattooDrawPart(PanelBee, FlyX, FlyY, MakeRect((PanelFrame % 4) * w, 0, (PanelFrame % 4 + 1) * w, PanelBee->Height));
  AnimatePanel(TickClock);
}

void Ttul_CarveBee::PaintLabels() {
  for (int32_t i = 0; i < CheckpointCount; ++i) {
    if (!Reached[size_t(i)]) continue;
    const TPoint at = CheckpointTable[i].Label;
    if (Mode == 0) {
      if (!LabelStrip) continue;
      const int32_t w = LabelStrip->Width / 6;
      TattooDrawPart(LabelStrip, at.X, at.Y, MakeRect(i * w, 0, (i + 1) * w, LabelStrip->Height - 2));
    } else {
      const std::string& name = GB(TattooPointNames[i]);
      // The wrap width allows 14 px per byte of the name, so four bytes get 56 px and stay on one
      // line.
      TattooText(true, at.X, at.Y + 11, 14 * int32_t(name.size()), 14, TattooWhite, name);
    }
  }
}

void Ttul_CarveBee::PlayStateSound() {
  if (State == 0) {
    SoundFrames = 0;
    return;
  }
  const char* name = State == 1    ? "102216b"
                     : State == 2  ? "100701b"
                     : State == 4  ? "sg16"
                     : State == 77 ? "230305b"
                     : State == 88 ? "sg17"
                     : State == 99 ? "110507b"
                                   : nullptr;
  // Sound is requested for at most 30 frames in a row. The count restarts only in State 0, so
  // going straight from one other state to the next shares the same 30.
  if (name && SoundFrames < 30) PlayGameSound(name);
  ++SoundFrames;
}

void Ttul_CarveBee::Paint() {
  PlayMusic("sg12");
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits) BackBuffer->Draw(10, 0, *Background, false);
  TattooText(false, 220, 5, 640, 16, TattooYellow, GB("请使用滑鼠按住金针的中间处，拖曳进行游戏"));
  PaintLabels();
  switch (State) {
    case 88:
      PanelText(684, 310, GB("刺字成功"));
      Dragging = 0;
      PanelAnimInterval = 50;
      // The interval is set before this call because FlyAway advances the panel frames with it.
      FlyAway(1);
      ScheduleEnd();
      break;
    case 99:
      PanelText(684, 310, GB("时间结束"));
      PanelText(684, 340, GB("刺字失败"));
      Dragging = 0;
      PanelAnimInterval = 10;
      FlyAway(2);
      ScheduleEnd();
      break;
    case 0:
    case 4:
      PaintSidePanel(false);
      break;
    default: {
      const int32_t markX = CarveNeedle ? CarveNeedle->X + 85 : 0, markY = CarveNeedle ? CarveNeedle->Y - 35 : 0;
      if (State == 1) TattooDraw(EdgeMark, markX, markY);
      if (HitFlag == 1) TattooDraw(StingMark, markX, markY);
      if (Lives > 1) {
        PaintSidePanel(true);
        // The test comes before the increment, so the first loss falls on the 52nd failing frame.
        // The counter then leaves this block at 1, and a later loss takes 51.
        if (FailFrames > 50) {
          --Lives;
          ReturnNeedle();
          FailFrames = 0;
        }
        ++FailFrames;
      } else {
        // Step has put State back to 1 by the next frame, so this branch sets 77 again each time,
        // before PlayStateSound picks the sound.
        State = 77;
        PanelText(684, 310, GB("刺字失败"));
        TattooDraw(FailBee, 655, 355);
        // Lives drops to 0 here, so the end is scheduled once while the failure picture goes on
        // being drawn.
        if (Lives > 0) {
          --Lives;
          ScheduleEnd();
        }
      }
      break;
    }
  }
  PlayStateSound();
  for (int32_t i = 0; i < Lives; ++i) PaintBee(10 + 45 * i, 418, 1, 1);
  if (CarveNeedle) CarveNeedle->Paint();
  // Creatures move after the needle is painted, so they appear over it, and they keep moving while
  // a failure is being counted.
  if (Mode == 0)
    MoveBees();
  else
    MoveInsects();
}
