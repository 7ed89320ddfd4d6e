/*
 * Runs the mouse cursor as a state machine in which FShape decides both the picture shown and what
 * a click or a finished action does. Pictures sit in numbered slots of FTable, filled by the
 * constructor or by the Load methods when an item, NPC or effect needs them. Update follows the
 * hovered thing while nothing is locked, picked or carried; Pick, CancelPick and RestorePick
 * handle targeting, and ActionResult and ActionTimeUp finish through EndOfResult. Unlocking
 * returns to shape 0, so code that still needs the old shape must save it first.
 */
#include "ui/wb_cursor.h"

#include <initializer_list>

#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "ui/cursor_tools.h"
#include "ui/map_object.h"
#include "ui/toolkit_game.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<Twb_Cursor> MouseCursor;
TCursorGame* CursorGame = nullptr;

namespace {

// Without an installed game the cursor asks a game that answers no.
TCursorGame& Game() {
  static TCursorGame none;
  return CursorGame ? *CursorGame : none;
}

bool OneOf(int32_t Value, std::initializer_list<int32_t> Values) {
  for (int32_t v : Values)
    if (v == Value) return true;
  return false;
}

struct TCodeRange {
  uint16_t First, Last;
};

// The tool cursors: item code ranges and the files of slots 20, 21 and 22.
struct TToolCursors {
  // Both ends of a range belong to it; a single code is written with First equal to Last.
  std::initializer_list<TCodeRange> Codes;
  const char* Files[3];
};

// Rows are searched from the top and the first match wins. Code 44203 falls in 44201 to 44205, so
// slot 20 gets "45_01.ani" and slots 21 and 22 both get "44_01.ani".
const TToolCursors ToolCursorTable[] = {
    {{{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
      {44231, 44231}, {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663},
      {59667, 59696}},
     {"45_01.ani", "44_01.ani", "44_01.ani"}},
    {{{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}},
     {"42_02.ani", "42_01.ani", "43_01.ani"}},
    {{{45002, 45002}, {45405, 45405}, {45425, 45425}}, {"14_04.ani", "14_03.ani", "14_02.ani"}},
    {{{45007, 45007}, {45021, 45021}, {45034, 45034}, {45038, 45038}, {45401, 45401},
      {45421, 45421}},
     {"08_02.cur", "08_04.ani", "08_03.ani"}},
    {{{45010, 45010}, {45023, 45023}, {45035, 45035}, {45039, 45039}, {45403, 45403},
      {45423, 45423}},
     {"01_02.cur", "01_04.ani", "01_03.ani"}},
    {{{45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040}, {45214, 45214},
      {45269, 45269}, {45321, 45321}, {45408, 45408}, {45428, 45428}},
     {"12_01.cur", "12_04.ani", "12_02.ani"}},
};

struct TItemCursors {
  std::initializer_list<uint16_t> Codes;
  const char* Files[2];
};

// The second-hand cursors of slots 23 and 24.
const TItemCursors SecondCursorTable[] = {
    {{45003, 45019}, {"15_01.cur", "15_02.ani"}},
    {{45004}, {"16_01.cur", "16_02.ani"}},
    {{45009, 45022}, {"04_01.cur", "04_02.ani"}},
    {{45012}, {"02_01.cur", "02_02.ani"}},
    {{45013, 45025}, {"10_01.cur", "10_02.ani"}},
};

struct TNpcCursor {
  std::initializer_list<int32_t> Numbers;
  const char* File;
};

const TNpcCursor NpcCursorTable[] = {
    {{41003, 41006, 41027}, "04_02.ani"},
    {{41008}, "06_02.cur"},
    {{42001, 42116}, "03_02.ani"},
    {{42003, 42115}, "09_02.ani"},
};

// NPCs whose hover shows shape 25.
constexpr std::initializer_list<int32_t> NpcCursorNumbers = {41003, 41006, 41027, 42001,
                                                             42002, 42003, 42115, 42116};

// Indexed directly by effect type; the length must agree with the 0 to 10 check in
// LoadEffectCursor.
constexpr const char* EffectCursorNames[11] = {"29_02", "28_02", "30_02", "31_02",
                                               "32_02", "33_02", "34_02", "35_02",
                                               "36_02", "37_02", "39_02"};

// The practice shape's note text for a step counter that is a multiple of
// 12: text 1 to 5 by bands of Band twelves, none past the fifth band.
int32_t BandedText(int32_t Counter, int32_t Band) {
  const int32_t twelves = Counter / 12;
  if (twelves < 1 || twelves > 5 * Band) return 0;
  // With Band 4, counter 60 gives 5 twelves and (5 - 1) / 4 + 1 = text 2. Counter 240 gives 20
  // twelves and text 5, while 252 gives 21, past 5 * 4, and so 0.
  return (twelves - 1) / Band + 1;
}

}  // namespace

// A number outside 1 to 6 gives an empty text, which PracticeTick takes as nothing to show.
std::string PracticeText(int32_t Number) {
  switch (Number) {
    case 1: return GB("收敛心神，研读秘笈...");
    case 2: return GB("凝神静气，依法施为...");
    case 3: return GB("大道无形，一气流行...");
    case 4: return GB("心息相依，随心使力...");
    case 5: return GB("周而复始，万法自然...");
    case 6: return GB("元神归一，大功告成...");
    default: return std::string();
  }
}

Twb_Cursor::Twb_Cursor() {
  struct TBase {
    int32_t Slot;
    const char* File;  // a name under "cursor\cur", or a whole path from the data folder
    bool Whole;
  };
  // Entries not marked Whole get the "cursor\cur" prefix and ".ani", so "18_02" becomes
  // "cursor\cur18_02.ani". A file with another extension, such as slot 10's, has to be given
  // whole.
  static const TBase base[] = {
      {1, "18_02", false},  {2, "38_02", false},  {3, "22_02", false},
      {4, "19_02", false},  {5, "21_02", false},  {6, "24_02", false},
      {7, "25_02", false},  {8, "26_02", false},  {9, "41_01", false},
      {10, "cursor\\cur38_01.cur", true},         {11, "40_02", false},
      {12, "47_01", false}, {31, "cursor\\cur49_01.ani", true},
      {105, "cursor\\cur18_02.ani", true},
  };
  for (const TBase& entry : base) {
    if (entry.Whole)
      LoadDataCursor(entry.Slot, entry.File);
    else
      LoadNamed(entry.Slot, std::string(entry.File) + ".ani");
  }
}

// Name must bring its own extension, since the tables mix .cur and .ani files.
void Twb_Cursor::LoadNamed(int32_t Slot, const std::string& Name) { LoadDataCursor(Slot, "cursor\\cur" + Name); }

void Twb_Cursor::LoadDataCursor(int32_t Slot, const std::string& FileName) { FTable.Load(Slot, DataFolder + FileName); }

void Twb_Cursor::Notice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

void Twb_Cursor::ApplyShape(int32_t Shape) { FTable.Apply(Shape); }

void Twb_Cursor::SetShape(int32_t Shape) {
  // While FConfirmOnClick is set the shape is frozen, so callers can't assume that FShape holds
  // the requested value afterwards. An unchanged shape is not applied again.
  if (FConfirmOnClick || Shape == FShape) return;
  FShape = Shape;
  // For action kind 2 the picture stays that of shape 0, but FShape keeps the real shape for the
  // code that branches on it.
  ApplyShape(FActionKind == 2 ? 0 : Shape);
}

void Twb_Cursor::SetLocked(bool Locked) {
  if (bool(FLocked) == Locked) return;
  FLocked = Locked;
  // Reached on a real change from locked to unlocked; a repeated unlock returns above and leaves
  // the shape alone.
  if (!Locked) SetShape(0);
}

void Twb_Cursor::BeginTargetPick(std::function<void()> Callback) {
  FPicking = 1;
  OnPick = std::move(Callback);
  // 255 stands for no shortcut slot; CancelPick and RestorePick test for it before touching a
  // shortcut.
  FShortcutSlot = 255;
}

void Twb_Cursor::SetAreaItem(int16_t X, int16_t Y, uint8_t Kind) {
  FAreaX = X;
  FAreaY = Y;
  FAreaKind = Kind;
}

void Twb_Cursor::SetActionCursor(int32_t Mode, int32_t Slot, const std::string& FileName) {
  LoadDataCursor(Slot, FileName);
  SetShape(Slot);
  // The lock does not stop SetShape; it stops Update from replacing the shape with that of the
  // hovered thing.
  SetLocked(true);
  if (Mode == 2) {
    Game().StampBusyTime();
    Game().SetWorkBusy(true);
  }
}

void Twb_Cursor::StartTimedAction(int32_t Duration, std::function<void(uint32_t)> Callback) {
  // Zero starts nothing, while a negative duration is accepted and ends at the next Update.
  if (Duration == 0) return;
  FTimedActive = 1;
  SetLocked(true);
  OnTimedAction = std::move(Callback);
  FTimedDuration = Duration;
  FTimedStart = TickClock;
  SetShape(103);
  Game().FocusChatEditor();
}

void Twb_Cursor::CancelMode() {
  if (FConfirmOnClick) return;
  // What is carried is let go first, while FCarried and the carrying flags still describe it; they
  // are cleared at the end.
  if (FCarrying && MenuHandler) {
    const int32_t x = MenuHandler->FMouseX, y = MenuHandler->FMouseY;
    if (FCarried) FCarried->MapDrop(0, x, y);
    if (Twb_GrBasic* source = MenuHandler->FDragSource) {
      // An image source receives a left release, other sources a right release, both at the
      // current mouse position.
      if (dynamic_cast<Twb_Image*>(source))
        source->MouseUp(0, x, y);
      else
        source->RightMouseUp(0, x, y);
    }
  }
  FLastPickShape = 0;
  SetShape(0);
  FPicking = 0;
  SetLocked(false);
  FCarrying = 0;
  FDragIconShown = 0;
  OnPick = nullptr;
  FCarried = nullptr;
}

// --- Cursors loaded on demand ---------------------------------------------------

void Twb_Cursor::LoadToolCursors(uint16_t ItemCode) {
  // These codes fill slot 44, the shape whose pick uses the area item, and skip the table for
  // slots 20 to 22.
  if (ItemCode >= 37007 && ItemCode <= 37011) {
    LoadDataCursor(44, "cursor\\cur46_01.ani");
    return;
  }
  for (const TToolCursors& row : ToolCursorTable)
    for (const TCodeRange& range : row.Codes)
      if (ItemCode >= range.First && ItemCode <= range.Last) {
        for (int32_t i = 0; i < 3; ++i) LoadNamed(20 + i, row.Files[i]);
        return;
      }
}

// A code in no row changes nothing, so slots 23 and 24 keep the files loaded before.
void Twb_Cursor::LoadSecondCursors(uint16_t ItemCode) {
  for (const TItemCursors& row : SecondCursorTable)
    for (uint16_t code : row.Codes)
      if (code == ItemCode) {
        LoadNamed(23, row.Files[0]);
        LoadNamed(24, row.Files[1]);
        return;
      }
}

void Twb_Cursor::LoadNpcCursor(int32_t Number) {
  for (const TNpcCursor& row : NpcCursorTable)
    if (OneOf(Number, row.Numbers)) {
      LoadNamed(25, row.File);
      return;
    }
}

void Twb_Cursor::LoadEffectCursor(int32_t Type) {
  if (Type < 0 || Type > 10) return;
  LoadNamed(15, std::string(EffectCursorNames[Type]) + ".ani");
}

// --- The per-frame update ----------------------------------------------------------

void Twb_Cursor::Update() {
  // The cursor is the desktop's, not part of the frame: its steps need no
  // frame drawn.
  FTable.Animate(TickClock.Peek());
  if (FTimedActive) {
    const uint32_t elapsed = TickClock - FTimedStart;
    // The sign is tested first because a negative duration cast to unsigned would become a huge
    // one. With a duration of 3000 the action still runs at 3000 elapsed and ends at 3001.
    if (FTimedDuration < 0 || elapsed > uint32_t(FTimedDuration)) {
      if (OnTimedAction) OnTimedAction(elapsed);
      FTimedActive = 0;
      SetLocked(false);
    }
  }
  // The timed action must be handled above this return, since it runs locked and would otherwise
  // never end.
  if (FLocked) return;
  // Tested before the picking check, so the picture keeps switching between 23 and 24 while a
  // target is being picked.
  if (FShape == 23 || FShape == 24) {
    const bool second = Game().SecondHandTest();
    if (FShape == 23 && second) SetShape(24);
    else if (FShape == 24 && !second) SetShape(23);
    return;
  }
  // A pick with shape 15 lapses once more than 5000 ticks have passed since FTimedStart; the hover
  // rules below then take over the shape.
  if (FShape == 15 && TickClock - FTimedStart > 5000) FPicking = 0;
  if (FPicking || FCarrying) return;
  // The work shapes 22 and 63 stay until their own code changes them, whatever the mouse is over.
  if (FShape == 22 || FShape == 63) return;
  if (!MenuHandler) return;

  const THoveredRef& hovered = MenuHandler->FHovered;
  if (Twb_GrBasic* control = hovered.Control()) {
    const int32_t wanted = control->GetCursor();
    if (wanted != FShape) SetShape(wanted);
  } else if (hovered.MapObject()) {
    const int32_t npc = Game().HoveredNpcNumber(hovered);
    // Requiring shape 0 means the file is loaded once on arrival, not on every frame, as the shape
    // is 25 from then on.
    if (FShape == 0 && OneOf(npc, NpcCursorNumbers)) {
      LoadNpcCursor(npc);
      SetShape(25);
    }
  } else if (FShape != 0 && FShape != 4) {
    SetShape(0);
  }
}

void Twb_Cursor::DrawCarried() {
  // A ground item or body carried alone leaves the flag clear: the map draws
  // those itself.
  if (!FCarrying || !FDragIconShown || !MenuHandler) return;
  DrawItemDragIcon(MenuHandler->FMouseX - 18, MenuHandler->FMouseY - 18);
}

// --- Target picks -------------------------------------------------------------------

void Twb_Cursor::Pick(int32_t, uint8_t, int32_t Y, int32_t X) {
  // The callback runs before the shape is read, so a shape it sets is the one this pick acts on.
  if (OnPick) OnPick();
  const int32_t shape = FShape;
  // The variants of a tool fold into its first shape, 21 and 22 to 20 and 24 to 23, so that
  // RestorePick starts the tool from its beginning.
  FLastPickShape = shape >= 20 && shape <= 22 ? 20 : shape == 24 ? 23 : shape;
  int32_t offsetX = 0, offsetY = 0;
  Game().MapViewOffset(offsetX, offsetY);
  // Window coordinates become map coordinates: X 100 with an offset of 2000 is map X 2100.
  const int32_t mapX = X + offsetX, mapY = Y + offsetY;
  const THoveredRef hovered = MenuHandler ? MenuHandler->FHovered : THoveredRef();
  const auto reset = [this] {
    SetShape(0);
    FLastPickShape = 0;
  };

  // A registered tool of the shape handles its own pick.
  const TCursorTool* tool = CursorTools().Find(shape);
  // A tool with its own Pick replaces the switch altogether. True means the pick is finished and
  // the shared ending is skipped; false goes on to that ending.
  if (tool && tool->Pick) {
    if (tool->Pick(mapX, mapY)) return;
  } else switch (shape) {
    case 22:
      if (Game().ClickHoveredPlacedObject(hovered)) return;
      break;
    case 44:
      // Clearing FLastPickShape as well keeps RestorePick from bringing this shape back, because
      // it does nothing at 0.
      reset();
      Game().UseAreaItem(FAreaX, FAreaY, FAreaKind);
      break;
    case 56:
    case 58:
    case 63:
      Game().ClickHoveredPlacedObject(hovered);
      // Shape 63 stays active for further clicks, so it skips the reset and the shared ending.
      if (shape == 63) return;
      reset();
      break;
    case 64:
      CancelMode();
      Game().ClearPlacements();
      break;
    default:
      break;
  }

  // The end of the picks that went on: the target, the shape and the
  // shortcut slot.
  if (!OneOf(shape, {22, 24, 63})) Game().ClearTarget();
  if (!OneOf(shape, {22, 63})) {
    SetShape(0);
    Game().RefreshShortcut(FShortcutSlot);
  }
  if (Game().SharedListPending()) FLastPickShape = 0;
}

void Twb_Cursor::CancelPick() {
  const int32_t shape = FShape;
  // The shape is kept unfolded here, unlike in Pick; the cases below set it to 0 where it must not
  // come back.
  FLastPickShape = shape;
  if (FShortcutSlot != 255) Game().RefreshShortcutIfBusy(FShortcutSlot);
  // The tool of the shape lets go of what it holds (the work tool of
  // shapes 20 and 21, the compounding tool of 23 and 24, ...) or asks
  // again (the joint art's partner, 50).
  if (const TCursorTool* tool = CursorTools().Find(shape); tool && tool->Cancel) tool->Cancel();
  switch (shape) {
    case 44:
      FLastPickShape = 0;
      // Cancelling makes the same call as picking, with the position and kind stored by
      // SetAreaItem.
      Game().UseAreaItem(FAreaX, FAreaY, FAreaKind);
      break;
    case 61:
    case 101:
      FLastPickShape = 0;
      break;
    case 64:
      FLastPickShape = 0;
      Game().ClearGroundPlacement();
      break;
    default:
      break;
  }
  SetShape(0);
  Game().ClearTarget();
  if (Game().SharedListPending()) FLastPickShape = 0;
}

void Twb_Cursor::RestorePick() {
  if (FLastPickShape == 0) return;
  SetShape(FLastPickShape);
  FPicking = 1;
  if (FShortcutSlot != 255) Game().ClearShortcutOnShownPage(FShortcutSlot);
  // FShape is read again after SetShape, which leaves it unchanged while FConfirmOnClick is set.
  if (FShape == 20) Game().SetGroundWorkCursor();
  if (FShape != 63) Game().RestartAction();
}

// --- Work and action completion ------------------------------------------------------

bool Twb_Cursor::RepeatWork(uint8_t Start) {
  Game().StampBusyTime();
  const bool energy = Game().HasWorkEnergy();
  // Work kind 4 needs no spot, and FindWorkSpot is not called for it; nor is it called when the
  // energy is missing.
  if (energy && (FWorkKind == 4 || Game().FindWorkSpot())) {
    Game().SetWorkTarget();
    // Start 1 begins the work, marks it busy and shows shape 22. Other values continue it with
    // state 2 and leave the shape and FWorkState as they are.
    if (Start == 1) {
      Game().SetWorkState(1);
      Game().SetWorkBusy(true);
      Game().StampBusyTime();
      SetShape(22);
      FWorkState = 1;
    } else {
      Game().SetWorkState(2);
    }
    return true;
  }
  // With energy left the failure was the missing spot, so the notice tells the two causes apart.
  Notice(energy ? GB("取消做技能") : GB("(精力不足)无法工作"));
  Game().SetWorkState(3);
  FWorkState = 0;
  Game().ClearWorkFlag();
  CancelMode();
  return false;
}

void Twb_Cursor::EndAction() {
  Game().SetWorkBusy(false);
  // Unlocking also sets shape 0, so FShape no longer tells which action ended.
  SetLocked(false);
  Game().EndEffect();
}

void Twb_Cursor::EndOfResult(int32_t Shape) {
  // Work state 2 goes round again through RepeatWork, and state 1 is left running. Otherwise the
  // action ends, except for shape 48, whose end ActionTimeUp decides by whether a next composition
  // step exists.
  if (FWorkState == 2)
    RepeatWork(0);
  else if (FWorkState != 1 && Shape != 48)
    EndAction();
}

void Twb_Cursor::ActionResult(int32_t Kind) {
  if (Kind == 1 && OneOf(FShape, {47, 65, 67})) {
    Notice(GB("黄金PK时间不能使用"));
    // For the practice shapes FTimedDuration is the step counter of PracticeTick, not a length of
    // time, so this restarts the count.
    FTimedDuration = 0;
  }
  if (Kind == 2) Notice(GB("条件不符，使用失败"));
  EndOfResult(FShape);
}

void Twb_Cursor::ActionTimeUp() {
  const int32_t shape = FShape;
  switch (shape) {
    case 15:
      Game().HideInventory();
      break;
    case 40: case 41: case 60: case 66:
      if (MsgSender)
        MsgSender->SendFamily94(shape == 40 ? 11 : shape == 41 ? 22 : shape == 60 ? 7 : 5, 0, 0,
                                std::string());
      break;
    case 45:
      Game().PressPractice(false);
      break;
    case 47: case 65: case 67:
      Notice(PracticeText(6));
      if (MsgSender) MsgSender->SendActivityCommand(6, std::string());
      FTimedDuration = 0;
      break;
    case 48:
      if (!Game().NextCompositionStep()) EndAction();
      break;
    case 63:
      if (Game().HasWorkEnergy()) {
        Game().StepAutoWork();
        // Returning here skips EndOfResult, which could end the action and unlock the cursor while
        // the automatic work goes on.
        return;
      }
      Game().StopAutoWork();
      Game().SetWorkMode(1);
      SetShape(0);
      FPicking = 0;
      Game().SetWorkBusy(false);
      Notice(GB("(精力不足)好..累..喔...."));
      break;
    case 78: {
      // The paired practice's end names the partner it was practised with.
      const int32_t partner = Game().TakePairPracticePartner();
      if (MsgSender) MsgSender->SendFamily94(3, partner, 0, std::string());
      break;
    }
    default:
      // Without a special shape or action kind, the end of the time presses practice, with true
      // where shape 45 passes false.
      if (FActionKind == 0 && FShape == 0) Game().PressPractice(true);
      break;
  }
  // By the shape the action had: a composition that ended its action above
  // (unlocking, which shows shape 0) does not end it a second time, which
  // would finish a scene effect that never ran.
  EndOfResult(shape);
}

void Twb_Cursor::PracticeTick() {
  if (!OneOf(FShape, {47, 65, 67})) return;
  if (TickClock - FPracticeNoteTime <= 5000) return;
  // One step is counted per note interval, more than 5000 ticks apart, not per call.
  const int32_t counter = ++FTimedDuration;
  std::string note;
  if (FShape == 47) {
    // Past the sixth text the notes stop; the working note goes on.
    note = counter % 4 != 0 ? GB("修练中........") : PracticeText(counter / 12);
  } else {
    // The band sets how long a text repeats: 4 * 12 = 48 steps for shape 65 and 36 for shape 67.
    const int32_t band = FShape == 65 ? 4 : 3;
    note = counter % 12 != 0 ? GB("修练中........") : PracticeText(BandedText(counter, band));
  }
  if (!note.empty()) Notice(note);
  // Stamped even when the note was empty, so that a silent step also waits out the full interval.
  FPracticeNoteTime = TickClock;
}
