#pragma once
// The map's shows: the riddle lanterns of the lantern festival, the
// scattered coins that land as ground items and the character fireworks
// with their ten shared slots.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/quiz_bank.h"
#include "platform/rect.h"
#include "ui/map_object.h"

// --- The riddle lanterns of the lantern festival ---------------------------------
// Twenty lanterns along a street of map 2808, each carrying a riddle of the
// riddle bank. A click on an open lantern asks the server; its answer opens
// the riddle in the timed quiz window (kind 2). A solved lantern shows the
// riddle, the answer, who answered it and the prize.
class TDorv_GuessLight : public TMapObject {
public:
  static constexpr int32_t FrameWidth = 95, FrameHeight = 204, Frames = 5;

  TDorv_GuessLight(int32_t Number, int32_t X, int32_t Y, int32_t Picture);
  // The map view's draw: the frame, the glow of an open lantern, the hit
  // test.
  void PaintAndHitTest(int32_t ViewLeft, int32_t ViewTop);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { PaintAndHitTest(ViewLeft, ViewTop); }
  // The riddle, the answer, the answerer and the prize over the hovered
  // lantern, on the frame surface.
  void DrawLabels();
  void PaintLabel() override { DrawLabels(); }
  // Asks the server for the riddle (94 0F and the lantern number).
  void Click();
  void MapPress(int32_t, int32_t) override { Click(); }

  int32_t FBlink = 0;
  int32_t FFrame = 0;   // 0-4
  int32_t FX, FY;       // map point of the upper left corner
  int32_t FNumber;      // 1-20
  int32_t FPicture;     // "glt002" for 1-11, "glt001" for 12-20
  uint32_t FFrameTick = 0;
  uint8_t FOpen = 1;
  std::string FRiddle, FAnswer, FAnswerer, FPrize;  // GB
  int32_t FQuestionNo = 0;  // riddle record from 1; 0 none

private:
  void Draw(int32_t ViewLeft, int32_t ViewTop);
};

class TDorv_GuessLightHandler {
public:
  static constexpr int32_t LanternCount = 20;
  static constexpr uint16_t FestivalMap = 2808;

  // The twenty lanterns at their places, open, and the riddle bank.
  TDorv_GuessLightHandler();
  ~TDorv_GuessLightHandler();
  // Frees the lanterns and the handler; GuessLightHandler becomes empty.
  static void FreeAll();
  // From the first lantern on, two bytes each: the riddle number (0: the
  // lantern was answered and closes). Stops at lantern 20 or with fewer
  // than two bytes left; the lanterns after keep their state.
  void SetQuestions(const std::string& Data);
  // The lantern byte and the riddle number: the lantern opens afresh.
  void SetQuestion(const std::string& Data);
  void CloseLantern(uint8_t Lantern);
  // The lantern byte, the answerer's id and the prize's item code.
  void SetAnswered(const std::string& Data);
  // The server's variants of the riddle asked: the lantern byte, then the
  // variant bytes. Opens the riddle window when none is open and the
  // lantern is the one asked.
  void OpenRiddle(const std::string& Data);
  // On map 2808: the lanterns about the view into the map view's draw list.
  void CollectVisible(int32_t ViewLeft, int32_t ViewTop);
  TDorv_GuessLight* Lantern(int32_t Number) const;
  // The question and the correct answer of riddle No (from 1); empty texts
  // for a number outside the bank.
  const TQuizRecord* Riddle(int32_t No) const;

  std::array<std::unique_ptr<TDorv_GuessLight>, LanternCount + 1> FLanterns;  // 1-20 used
  std::vector<TQuizRecord> FBank;
  uint8_t FCurrent = 0;  // the lantern last asked
  uint8_t FBusy = 0;     // 1 while the riddle window is open
};
extern std::unique_ptr<TDorv_GuessLightHandler> GuessLightHandler;

// --- Scattered coins ---------------------------------------------------------------
// Money and items the server scatters over the map: each piece travels from
// 600 pixels above another piece's point to its own (or leaps there in an
// arc) and becomes a ground item where it lands.
class TDorv_CashGift {
public:
  explicit TDorv_CashGift(uint8_t Kind);
  void SetLanding(uint16_t X, uint16_t Y);
  void Tick();
  void Draw(int32_t ViewLeft, int32_t ViewTop) const;

  int32_t FX = 0, FY = 0;
  int32_t FSX = 0, FSY = 0;
  int32_t FTX = 0, FTY = 0;
  int32_t FPicture = -1;
  int32_t FSpeed = 0;
  uint32_t FStartTick = 0, FFrameTick = 0, FFlightTick = 0;
  int32_t FFromX = 0, FFromY = 0;
  uint8_t FFrame = 0, FFrameCount = 0;
  uint16_t FFrameDelay = 0;
  uint8_t FPhase = 0;  // 0 straight travel, 1 landed, 2 arc flight
  TRect FSrcRect{};
  uint8_t FKind;
  int16_t FItemCode = 0;
  int32_t FCoinPicture = -1;
  double FVX = 0, FVY = 0, FVZ = 0;
};

// The screen offset of a flight offset (x, y on the ground, z the height) in
// the map's oblique view, to the nearest integer.
int32_t ProjectX(double X, double Y, double Z);
int32_t ProjectY(double X, double Y, double Z);

class TDorv_LetCashGift {
public:
  static constexpr size_t MaxRecords = 60;
  static constexpr size_t RecordBytes = 6;

  // The style byte (1 coins, 2 leaping items, 3 bundles; 0 and above 3 as
  // 1) and the 6-byte records of item code, landing x and y.
  void Start(uint8_t Style, const std::string& Data);
  // Moves every piece; a landed one becomes a ground item and is freed.
  void Tick();
  // Draws the pieces; once all landed, frees the launcher itself.
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void FreeAll();
  void FreeCoin(size_t Index);
  // Each piece still in the air put on the ground where it was going, then
  // freed: a new scattering does not lose the last one's items.
  void LandInFlight();

  int32_t FCount = 0;
  uint8_t FDone = 0;
  std::vector<std::unique_ptr<TDorv_CashGift>> FCoins;
};
extern std::unique_ptr<TDorv_LetCashGift> LetCashGift;

// --- Character fireworks -----------------------------------------------------------
// A text written in the sky: the text's glyphs become a grid of lit cells,
// each a sparkling shell; the first eight bytes' shells fly from a launch
// point to their places, then the text's parts of eight bytes show in turn
// before the shells are cleared away.
class TDorv_CharFire {
public:
  // The colour row of Colour (1-6) and Variant (1-4); the launcher gives it
  // its variant's picture.
  TDorv_CharFire(uint8_t Colour, uint8_t Variant);
  void Move();
  // Draws the cell; with Toggle on, the end of a sparkle cycle flips the
  // switch of the launcher in Slot.
  void Draw(bool Toggle, int32_t Slot);

  int32_t FX = 0, FY = 0;
  int32_t FTX = 0, FTY = 0;
  int32_t FSX = 0, FSY = 0;
  uint32_t FMoveTick = 0;
  uint8_t FState = 1;  // 1 resting, 2 flying
  uint32_t FFrameTick = 0;
  uint8_t FFrame = 0;
  int32_t FSpeed = 120;
  static constexpr uint8_t FFrameCount = 4;
  TRect FSrcRect{};
  uint8_t FRow = 1;  // 1-12
  uint8_t FVariant;  // 1-4
  uint8_t FVisible = 0;
  int32_t FPicture = -1;
};

class TDorv_LetCharFire {
public:
  static constexpr size_t MaxTextBytes = 96;
  static constexpr int32_t GroupBytes = 8;

  explicit TDorv_LetCharFire(uint8_t Slot) : FSlot(Slot) {}
  ~TDorv_LetCharFire();
  // Style 1 small font at the point, 2 large font above it.
  void Setup(uint8_t Style, int32_t X, int32_t Y);
  void SetText(uint8_t Colour, uint8_t Style, const std::string& Text);
  // One frame; once finished, the next call frees the launcher and its slot.
  void TickAndDraw();
  void NextGroup();

  // A character's pattern: its cells row by row, Rows x Width.
  struct TPattern {
    int32_t Width = 0;
    std::vector<uint8_t> Cells;
  };

  std::vector<int16_t> FGroupWidths;
  std::vector<int32_t> FGroupEnds;
  int32_t FTotalColumns = 0;
  int32_t FOriginX = 0, FOriginY = 0;
  std::vector<TPattern> FPatterns;  // in text order, one a character: at most MaxTextBytes
  std::vector<std::vector<uint8_t>> FRows;  // 17 or 24 rows, 1 = lit
  std::vector<std::unique_ptr<TDorv_CharFire>> FShells;
  uint8_t FShowCount = 0;
  uint8_t FSwitch = 0;
  std::vector<int32_t> FFreeOrder, FLaunchOrder;
  int32_t FStepIndex = 0;
  int32_t FVisibleGroup = -1;
  uint8_t FArrived = 0, FFinished = 0, FAllLaunched = 0;
  uint32_t FStepTick = 0;
  uint32_t FStartTick = 0;
  uint8_t FStyle = 1;
  uint8_t FColour = 1;
  uint8_t FGroupCount = 1;
  uint8_t FSlot;

private:
  void Compose();
  void Layout();
  int32_t GroupFirstColumn(size_t Group) const;
};

// The character fireworks' ten slots: the launcher and its text's length.
struct TDorv_CharFireSlots {
  static constexpr int Slots = 10;
  uint8_t FActive = 0;  // cleared by the frame pass when all slots are free
  std::unique_ptr<TDorv_LetCharFire> FLaunchers[Slots + 1];  // 1-10 used
  int32_t FTextLengths[Slots + 1] = {};
};
extern TDorv_CharFireSlots CharFireworks;

// Every starter's road: the first free slot gets a launcher of Style at the
// map point with Colour (1-6, another is 1) and Text (cut to 96 bytes). The
// slot taken, 0 when none was free.
int32_t StartCharFirework(uint8_t Style, int32_t X, int32_t Y, uint8_t Colour, const std::string& Text);
// The frame pass of the launchers: each steps and draws, and the slots go
// idle once none is left.
void StepCharFireworks();
