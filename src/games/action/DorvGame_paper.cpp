// Paper cutting (kinds 6, 26, 51 and 63): while the left button is held the
// knife sweeps up and down beside the stack; releasing it cuts. A cut on the
// stack takes a sheet off, a cut beside it loses; ten sheets in 60 seconds.
#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint32_t PaperShowMs = 3000, PaperSecondMs = 1000, WaitFrameMs = 220, StrokeDelayMs = 100, SheetFrameMs = 125;
// Together with the factor below this gives 8 x 0.07 = 0.56 pixels per millisecond, so the 221
// pixels between top and bottom take about 395 ms.
constexpr int32_t KnifeTop = 118, KnifeBottom = 339, KnifeSpeed = 8;
// The knife sweeps ten times as fast as the other games' things move.
constexpr double KnifeFactor = 0.07;
constexpr uint16_t PaperItem = 58664;

// Positions here are screen coordinates; nothing is drawn when the buffer or the picture is not
// there.
void PaperCell(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits) BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

void PaperText(int32_t X, int32_t Y, const std::string& Gb) {
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
    ChineseRenderer->DrawTextToPic(X, Y, 0, 0xFFFF, 0xF800, 300, 20, Gb, *BackBuffer, true);
}

}  // namespace

int32_t FindBag3Item(uint16_t ItemId) {
  if (!OwnRole) return -1;
  // The count is clamped to the size of the bag, so a count out of range cannot lead the loop past
  // the array.
  const int32_t top = std::clamp(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  // The scan goes upwards, so of several equal items the lowest slot is returned; -1 means none
  // was found.
  for (int32_t slot = 0; slot < top; ++slot)
    if (uint16_t(OwnRole->FBag3[slot].ItemId) == ItemId) return slot;
  return -1;
}

TDorv_Paper::TDorv_Paper(int32_t Level)
    : FBackground(std::make_unique<Twb_PlainPic>()),
      FDecodeBuffer(GameDecodeBufferSize),
      FStrips(std::make_unique<TDorv_FrameStrips>()) {
  LoadGameBackground("pic\\DorvGB.mrg", "CutPaper", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  FTable = LoadKeyedPicture(sheets.get(), "Cut03");
  FKnife = LoadKeyedPicture(sheets.get(), "Cut06");
  FWait = LoadKeyedPicture(sheets.get(), "WaitCut");
  FStroke = LoadKeyedPicture(sheets.get(), "BigCut");
  FSheet = LoadKeyedPicture(sheets.get(), "Cut05");
  FLostPic = LoadKeyedPicture(sheets.get(), IsSimplifiedChinese(false) ? "Cut01" : "Cut02");
  FWonPic = LoadKeyedPicture(sheets.get(), "Cut04");
  NumberBoard = std::make_unique<TDorv_Number>();
  NumberBoard->Left = 364;
  NumberBoard->Top = 24;
  FCountdownStamp = FEndStamp = FWaitStamp = FSweepStart = TickClock;
  // Above level 17 the step would be negative and the stack empty.
  const int32_t level = std::clamp(Level, 1, 17);
  // A higher level means a thinner stack. Level 1 gives height 180 and step 16, level 17 gives
  // height 20 and step 0; ten cuts always leave 20 pixels.
  const int32_t height = 190 - 10 * level;
  FStep = uint16_t((height - 20) / 10);
  // The stack is centred in the 221 pixels of the sweep: at level 1 it reaches from 147 to 327.
  FStackTop = (221 - height) / 2 + 127;
  FStackBottom = FStackTop + height;
  FStackSource = MakeRect(43, 7, 70, height + 7);
}

TDorv_Paper::~TDorv_Paper() { NumberBoard.reset(); }

void TDorv_Paper::MouseDown() {
  // A press before the start does not count as holding. The sweep clock restarts so that the knife
  // moves on from where it is.
  if (FStarted) FButtonHeld = true;
  FSweepStart = TickClock;
}

// Releasing only clears the flag; the cut itself is made by the next Step, which finds the button
// up and FArmed at 0.
void TDorv_Paper::MouseUp() { FButtonHeld = false; }

void TDorv_Paper::Report() {
  const uint32_t kind = SceneCtrl ? SceneCtrl->FMiniGameKind : 0;
  if (kind == 51) {
    const int32_t slot = FindBag3Item(PaperItem);
    // Kind 51 uses up the item whether the game was won or lost.
    if (slot >= 0 && OwnRole) OwnRole->UseSlotItem(3, slot, 0);
    // Here 1 stands for won and 2 for lost, while the challenge report below sends 0 and 1.
    if (MsgSender) MsgSender->SendTournamentCommand(55, std::string(1, char(FLost ? 2 : 1)));
  }
  if (kind == 63 && ControlForm && ControlForm->FEventKind == 3 && MsgSender)
    MsgSender->SendChallengeReport(ControlForm->FEventValues, FLost ? 1 : 0);
}

void TDorv_Paper::Step() {
  const uint32_t now = TickClock;
  // Once the game is decided, Step only waits three seconds, reports and asks for the end, in that
  // order and once.
  if (FLost || FSheetsLeft == 0) {
    if (!FEndAsked && now - FEndStamp > PaperShowMs) {
      FEndAsked = true;
      Report();
      AskMiniGameEnd();
    }
    return;
  }
  if (now - FCountdownStamp > PaperSecondMs && FCountdown >= 0) {
    --FCountdown;
    FCountdownStamp = now;
    // The count has to pass 0, so the player still has the second in which 0 is shown.
    if (FCountdown < 0) {
      FLost = true;
      // The result is the number of sheets cut, not a plain yes or no: with 3 left it is 7.
      MiniGameWon = 10 - FSheetsLeft;
      FEndStamp = now;
    }
  }
  if (FCountdown < 61 && !FStarted) {
    // A value other than 0 blocks cutting, so nothing is cut until the button has been held during
    // a step.
    FArmed = 1;
    FStarted = true;
  }
  if (FCountdown < 0 || FLost || !FStarted) return;
  if (FButtonHeld) {
    // The distance is taken from the last turning point or press, not from the previous step, so
    // rounding does not add up.
    const int32_t d = int32_t(double(now - FSweepStart) * KnifeSpeed * KnifeFactor);
    if (FDirection == 1) {
      FKnifeY = FSweepOriginY - d;
      if (FKnifeY < KnifeTop) {
        // At either end the knife is set exactly on the limit and the sweep starts again from
        // there in the other direction.
        FKnifeY = FSweepOriginY = KnifeTop;
        FDirection = 0;
        FSweepStart = now;
      }
    } else {
      FKnifeY = FSweepOriginY + d;
      if (FKnifeY > KnifeBottom) {
        FKnifeY = FSweepOriginY = KnifeBottom;
        FDirection = 1;
        FSweepStart = now;
      }
    }
    // Zero marks a cut that is due as soon as the button is found released.
    FArmed = 0;
    return;
  }
  if (FArmed != 0) return;
  // The cutting edge lies 7 pixels below the knife's position; both ends of the stack still count
  // as hits.
  const int32_t line = FKnifeY + 7;
  if (line < FStackTop || line > FStackBottom) {
    FLost = true;
    PlayGameSound("sg01");
    MiniGameWon = 10 - FSheetsLeft;
    FEndStamp = now;
  } else {
    // The line is at least FStackTop and so not 0, which stops the same release from cutting again
    // on the next step.
    FArmed = line;
    FCutting = true;
    FStrokeStamp = FSheetStamp = now;
    FStrokeFrame = FSheetFrame = 1;
    // The stack shrinks from the top while its bottom stays. The picture's source is shortened by
    // the same step, so the two heights keep matching.
    FStackTop += FStep;
    FStackSource.Bottom -= FStep;
    // If the cut sheet was under the knife, the knife drops to the new top and does not hang above
    // the stack.
    if (FStackTop > line) FKnifeY = FStackTop;
    if (--FSheetsLeft == 0) {
      PlayGameSound("sg17");
      MiniGameWon = 10;
      FEndStamp = now;
    }
  }
  // The next sweep begins where the knife now rests.
  FSweepOriginY = FKnifeY;
  FSweepStart = now;
}

void TDorv_Paper::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits) BackBuffer->Draw(GameAreaLeft, GameAreaTop, *FBackground, false);
  PaperCell(FTable, 109, 124, MakeRect(2, 0, 42, 236));
  if (FCountdown < 61 && NumberBoard) NumberBoard->Draw(FCountdown);
  PaperCell(FTable, 115, FStackTop + 4, FStackSource);
  PaperCell(FKnife, 151, FKnifeY + 4, MakeRect(0, 0, 37, 13));
  if (FLost)
    PaperCell(FLostPic, 254, 112, FLostPic ? FLostPic->Bounds() : TRect{});
  else if (FSheetsLeft == 0)
    PaperCell(FWonPic, 254, 112, FWonPic ? FWonPic->Bounds() : TRect{});
  if (!FStarted)
    PaperText(324, 224, GB("狂削十片纸张，预备..."));
  else
    PaperText(99, 364, GB("材 ") + std::to_string(FSheetsLeft) + GB(" 片"));
  if (!FCutting) {
    if (now - FWaitStamp > WaitFrameMs) {
      // The frames run from 1 to 4 and then start again at 1.
      FWaitFrame = uint16_t(FWaitFrame % 4 + 1);
      FWaitStamp = now;
    }
    PaperCell(FWait, 313, 213, MakeRect((FWaitFrame - 1) * 390, 0, FWaitFrame * 390, 260));
  } else {
    // The stamp is not renewed here, so once 100 ms have passed, frames 2 and 3 follow on
    // successive paints. The sound belongs to the change from 1 to 2 and is played once per cut.
    if (now - FStrokeStamp > StrokeDelayMs && FStrokeFrame < 3) {
      if (FStrokeFrame == 1) PlayGameSound("sg03");
      ++FStrokeFrame;
    }
    static constexpr int32_t StrokeX[] = {85, 221, 365};
    DrawInGameArea(FStroke.get(), StrokeX[FStrokeFrame - 1], 173,
                   MakeRect((FStrokeFrame - 1) * 360, 0, FStrokeFrame * 360, 300));
    // The sheet flies off only after the stroke has left its first frame.
    if (FStrokeFrame > 1) {
      if (now - FSheetStamp > SheetFrameMs) {
        ++FSheetFrame;
        FSheetStamp = now;
      }
      // The check stands before the table is read, as SheetX has four places; after the fourth
      // frame the waiting picture returns.
      if (FSheetFrame > 4) {
        FCutting = false;
      } else {
        static constexpr int32_t SheetX[] = {313, 419, 493, 511};
        PaperCell(FSheet, SheetX[FSheetFrame - 1], 63, MakeRect((FSheetFrame - 1) * 192, 0, FSheetFrame * 192, 212));
      }
    }
  }
  // The strips are drawn last and so lie over everything painted before them.
  FStrips->Draw();
}
