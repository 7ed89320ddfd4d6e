// The odd-or-even dice (kind 21): choose odd or even, throw, twelve frames
// of the throw 200 ms apart, then the two dice and the result for 3 s.
#include <string>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/pelk_Game.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

// Runs the dice as a set of flags that MouseDown sets and Paint acts on: a press only records the
// choice, the throw or the leaving, while Paint draws, advances the throw, rolls the dice and
// writes MiniGameWon. FFrame picks the picture of the throw and FSteps counts the steps since the
// last press. The two part ways only when a press falls into a throw, and that is how Paint tells
// a finished throw from a broken one.
std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;

namespace {

const TRect ThrowRect = MakeRect(200, 420, 338, 463), LeaveRect = MakeRect(480, 420, 618, 463);
const TRect OddRect = MakeRect(150, 80, 220, 125), EvenRect = MakeRect(150, 150, 220, 195);

std::unique_ptr<Twb_Mem8bit> LoadDicePicture(Twb_MrgFile* Archive, const std::string& Name) {
  // A missing archive or entry gives null, which leaves the picture's slot empty.
  return Archive && Archive->IndexOf(Name) >= 0 ? LoadKeyedPicture(Archive, Name) : nullptr;
}

void DrawDiceChoice(int32_t Picture, int32_t X, int32_t Y) {
  // The constructor stores -1 when there is no CachePicDB, hence the test for a negative number.
  if (Picture >= 0 && CachePicDB && BackBuffer && BackBuffer->Bits) CachePicDB->DrawToPic(Picture, *BackBuffer, X, Y, true);
}

void DicePrompt(const char* Text) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(330, 90, 1, 0xFFE0, 0, 300, 30, GB(Text), *BackBuffer, true);
}

}  // namespace

Tpelk_OddEvenGame::Tpelk_OddEvenGame() {
  FBackground = DiceBackground("pic\\GambleB2.mrg", "BG2");
  const bool simplified = IsSimplifiedChinese(false);
  const std::string s = simplified ? "s" : "";
  std::unique_ptr<Twb_MrgFile> throwing = Twb_MrgFile::OpenOptional("pic\\Gamble2.mrg");
  FThrowPictures[0] = LoadDicePicture(throwing.get(), "Throw1" + s);
  FThrowPictures[1] = LoadDicePicture(throwing.get(), "Throw2" + s);
  // The entry names always have three digits: frame 9 gives "10" + "9" = "109", frame 10 gives "1"
  // + "10" = "110".
  for (int32_t f = 1; f <= LastFrame; ++f)
    FFrames[size_t(f)] = LoadDicePicture(throwing.get(), (f <= 9 ? "10" : "1") + std::to_string(f));
  // Slot 0 stays empty; the dice hold 0 to 5, so Paint adds 1 to reach a face.
  for (int32_t face = 1; face <= 6; ++face) FFaces[size_t(face)] = LoadDicePicture(throwing.get(), std::to_string(face));
  std::unique_ptr<Twb_MrgFile> house = Twb_MrgFile::OpenOptional("pic\\Gamble1.mrg");
  FLeavePictures[0] = LoadDicePicture(house.get(), simplified ? "Leaveas" : "Leavea");
  FLeavePictures[1] = LoadDicePicture(house.get(), simplified ? "Leavebs" : "Leaveb");
  static constexpr const char* Choices[4] = {"gbl001", "gbl002", "gbl003", "gbl004"};
  // The order matters to Paint: 0 and 1 are odd released and pressed, 2 and 3 the same for even.
  for (size_t k = 0; k < 4; ++k)
    FChoicePictures[k] = CachePicDB ? CachePicDB->GetPicture(std::string(Choices[k]) + s) : -1;
}

Tpelk_OddEvenGame::~Tpelk_OddEvenGame() = default;

void Tpelk_OddEvenGame::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  // Every press starts the step count anew: a throw it interrupts ends
  // without dice, a result it interrupts is hidden.
  FSteps = 0;
  if (Button != mbLeft) return;
  if (ThrowRect.Contains(X, Y)) FThrowPressed = FThrowRequested = 1;
  if (LeaveRect.Contains(X, Y)) FLeavePressed = FLeaving = 1;
  if (OddRect.Contains(X, Y)) {
    FOddPressed = 1;
    FEvenPressed = 0;
    // 0 stands for odd and 1 for even, the same coding Paint gives the sum when it compares the
    // two.
    FChoice = 0;
    FChosen = 1;
  }
  if (EvenRect.Contains(X, Y)) {
    FEvenPressed = 1;
    FOddPressed = 0;
    FChoice = 1;
    FChosen = 1;
  }
}

void Tpelk_OddEvenGame::Paint() {
  if (FBackground && BackBuffer && BackBuffer->Bits) BackBuffer->Draw(0, 0, *FBackground, false);
  DrawDicePicture(FThrowPictures[FThrowPressed ? 1 : 0].get(), 200, 420);
  DrawDicePicture(FLeavePictures[FLeavePressed ? 1 : 0].get(), 480, 420);
  DrawDiceChoice(FChoicePictures[FOddPressed ? 1 : 0], 150, 80);
  DrawDiceChoice(FChoicePictures[FEvenPressed ? 3 : 2], 150, 150);
  // The request stays set until a throw ends, so one made before any choice starts on the first
  // Paint after the choice.
  if (FThrowRequested && FChosen) FAnimating = 1;
  if (FAnimating) {
    // Each step takes its start time from the Paint after the previous step, so a slow frame
    // delays the throw but never skips a picture. With 200 ms steps and a Paint every 16 ms, a
    // step ends at 208 and the next starts at 224.
    if (!FStepping) {
      FStepping = 1;
      FStepTime = TickClock;
    }
    if (TickClock - FStepTime >= StepMs) {
      FStepping = 0;
      ++FFrame;
      ++FSteps;
    }
    if (FFrame > LastFrame) {
      FFrame = 0;
      FThrowRequested = 0;
      // The dice are rolled only once the last picture has been shown, the first die before the
      // second.
      FDie1 = Random(6);
      FDie2 = Random(6);
      // A press during the throw restarted the step count, so the result
      // step can no longer come: the throw ends and the prompt returns.
      if (FSteps != ResultStep) FAnimating = 0;
    }
  } else if (FSteps != ResultStep) {
    DicePrompt("请选择单或双");
  }
  if (FFrame >= 1 && FFrame <= LastFrame) {
    DrawDicePicture(FFrames[size_t(FFrame)].get(), 300, 0);
  } else if (FSteps == ResultStep) {
    FAnimating = 0;
    DrawDicePicture(FFaces[size_t(FDie1 + 1)].get(), 390, 230);
    DrawDicePicture(FFaces[size_t(FDie2 + 1)].get(), 420, 205);
    // Dice 0 and 1 are the faces 1 and 2; their sum 3 is odd, which gives 0 and wins against
    // choice 0.
    const bool won = (SumIsEven() ? 1 : 0) == FChoice;
    MiniGameWon = won ? 1 : 0;
    DicePrompt(won ? "你赢了" : "你输了");
    // The time is taken on the first showing only, so neither a press nor another throw puts off
    // the end.
    if (!FResultShown) {
      FResultShown = 1;
      FResultTime = TickClock;
    }
  }
  if (FResultShown && TickClock - FResultTime > ResultShownMs) {
    // The object lives on until the scene's flush; nothing more is drawn.
    LeaveGameTable();
    // Without this return a leave press still pending would call LeaveGameTable a second time in
    // the same Paint.
    return;
  }
  if (FLeaving) LeaveGameTable();
}
