// The battle ground, prepared once both the start message and the fighter
// lists have come: the scene of the map, the grid's size and placement, the
// cell bytes with the corrections of the battle kind, the opening talk of
// kinds 6 and 9, the engine's set-up and the opening requests.
#include <algorithm>
#include <cstring>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_log.h"
#include "engine/wb_range.h"
#include "scene/TVW_Scene.h"
#include "shell/tables/npc_table.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Ids from this value up belong to NPCs, whose sect comes from a table row; lower ids are players,
// looked up among the men.
constexpr int32_t kFirstNpcId = 100000000;

// Kinds whose map number, off the headquarters maps, splits into a scene name and a slot in its
// last two digits.
bool InSetA(int32_t K) {
  return K == 1 || K == 6 || K == 7 || K == 8 || K == 10 || K == 12 || K == 14 || InRange(K, 17, 27) ||
         K == 29 || K == 31 || K == 32;
}
// Kinds whose start cells take the line and spread corrections at the end of CorrectCell, off the
// headquarters maps.
bool InSetB(int32_t K) {
  return K == 1 || K == 4 || K == 9 || K == 12 || K == 13 || K == 14 || K == 17 || InRange(K, 20, 27) ||
         K == 29 || K == 31;
}
// Consulted only inside the InSetB branch: the kinds whose non-zero escape bytes are drawn anew in
// spread mode 2.
bool InSetC(int32_t K) { return K == 1 || K == 14 || K == 17 || InRange(K, 20, 27) || K == 29 || K == 31; }
// Kinds that SetUpGround checks for too few escape cells; kind 13 joins them off the headquarters
// maps.
bool InSetD(int32_t K) { return K == 1 || K == 4 || K == 12 || K == 14 || K == 17 || K == 19; }

// A record is six bytes, low byte first: the speaker in bytes 0 and 1, the text in bytes 2 to 5.
// Text 50475 (0xC52B) is stored as 2B C5 00 00. The line is not checked here; the callers go no
// higher than 3.
void WriteTalkLine(TDZ_Fight& Fight, int32_t Line, uint16_t Speaker, int32_t Text) {
  uint8_t* r = Fight.FTalk[Line];
  r[0] = uint8_t(Speaker);
  r[1] = uint8_t(Speaker >> 8);
  for (int k = 0; k < 4; ++k) r[2 + k] = uint8_t(uint32_t(Text) >> (8 * k));
}

// The sect of a player by his man: the own man's, or that of the man with
// the id; -1 when no man has it.
int32_t PlayerSect(int32_t Id) {
  if (!wb_Mans) return -1;
  Twb_Man* own = wb_Mans->MyRole;
  const Twb_Man* man = own && own->FId == Id ? own : wb_Mans->FindMan(Id);
  if (!man) return -1;
  // A man without player data counts as sect 0, which is distinct from the -1 of an id that no man
  // has.
  return man->FPlayer ? int16_t(man->FPlayer->FSectId) : 0;
}

int32_t NpcSect(int32_t NpcRow) {
  // A row outside the table gives 0, so an NPC is treated as having no sect rather than as
  // unknown.
  if (NpcRow < 0 || NpcRow >= NpcTableRows) return 0;
  return NpcTableA[NpcRow].Bytes79[3];  // byte 82 of the row
}

// The sect of a fighter: -1 when no man has a player's id.
int32_t FighterSect(int32_t Id, int32_t NpcRow) {
  return Id >= kFirstNpcId ? NpcSect(NpcRow) : PlayerSect(Id);
}

// The cell bytes of one cell with the kind's corrections (steps 1 to 5 of
// the copy).
void CorrectCell(TDZ_Fight& F, int32_t I, int32_t J) {
  uint8_t* b = F.FTerrain[I][J];
  const int32_t k = F.FBattleKind, m = F.FMapId;
  const bool hq = OnHeadquartersMap(m);
  if (k == 20) {
    // Old escape marks go first, so that just the eight cells of row 90, columns 74 to 81, carry
    // one. Kind 20 is also in InSetB and InSetC, so spread mode 2 can still redraw marks on start
    // cells below.
    if (b[2] == 1) b[2] = 0;
    if (I == 90 && InRange(J, 74, 81)) b[2] = 1;
  }
  if (k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && hq)) {
    // The sides change places: 1 becomes 2, 2 becomes 1, and 3 becomes 0.
    if (IsStartCell(I, J) && b[1] != 0) b[1] = uint8_t(b[1] == 3 ? 0 : 3 - b[1]);
    // Runs after the swap and clears its result outside columns 54-58 and 63-67 of row 20. The
    // escape marks set below still cover the gap at 59-62.
    if (I == 20 && (J < 54 || J > 67 || InRange(J, 59, 62))) b[1] = 0;
    if (I == 93 && (J < 54 || J > 74)) b[1] = 0;
    if ((I == 20 && InRange(J, 54, 67)) || (I == 93 && InRange(J, 54, 74))) b[2] = 1;
  }
  if (k == 7 && IsStartCell(I, J) && b[1] != 0) b[1] = uint8_t(b[1] == 3 ? 0 : 3 - b[1]);
  if (k == 8 && m == 990300 && IsStartCell(I, J)) {
    if (I == 26 || (I > 42 && J < 40)) b[0] = 0;
    if (I == 27 && InRange(J, 31, 43)) b[0] = 1;
    if (I == 27 && J == 34) b[1] = 2;
  }
  if (InSetB(k) && !hq && IsStartCell(I, J)) {
    if (F.FLineMode == 2) {
      // One cell is cleared per axis, with row and column exchanged: (19, 31) on axis 0, (31, 19)
      // on axis 1.
      if ((F.FLineAxis == 0 && I == 19 && J == 31) || (F.FLineAxis == 1 && I == 31 && J == 19)) b[0] = 0;
    }
    if (F.FSpreadMode == 2) {
      // The first argument depends on the cell, so cell (5, 17) passes 5 + 34 = 39. Cells whose
      // escape byte is 0 are not drawn for.
      if (InSetC(k) && b[2] != 0) b[2] = uint8_t(F.RandomDraw(I + 2 * J, 2));
      if (k == 4 && (b[1] == 1 || b[1] == 2)) {
        const int32_t pick = F.RandomDraw(I + 2 * J, 3);
        // A draw of 2 is stored as 0, so of the draws 0, 1 and 2 only 1 leaves an escape mark.
        b[2] = uint8_t(pick == 2 ? 0 : pick);
      }
    } else if (F.FSpreadMode < 2 && (k == 4 || k == 9) && (b[1] == 1 || b[1] == 2)) {
      b[2] = 1;
    }
  }
}

}  // namespace

void TDZ::PrepareBattleGround() {
  if (!FStartReceived || !FFightersReceived) return;
  // Both flags are used up before anything else, even when there is no fight, so the next
  // preparation waits for both messages again.
  FStartReceived = 0;
  FFightersReceived = 0;
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  const int32_t map = fight.FMapId;
  if (kind == 3) {
    const std::string path = FDataPath + "rol\\" + std::to_string(map) + ".xxx";
    // In scene-only mode these two maps load just their picture and the script flag is cleared;
    // otherwise kind 3 runs the scripted load.
    if (FSceneOnly == 1 && (map == 19002 || map == 19003)) {
      LoadMapScene(path);
      fight.FScriptFlag = 0;
    } else {
      LoadScriptedMap(path);
    }
  } else if (kind != 0 && kind != 2 && kind != 16) {
    SetUpGround(map);
  }
  // The kind's objects: the line obstacles of kind 4, the buildings of the
  // headquarters battles, the scene objects of kind 8.
  if (kind == 4) PlaceLineObstacles();
  if (kind == 5 || kind == 11 || kind == 13 || kind == 15 || (kind == 12 && OnHeadquartersMap(map)))
    SetupBattleBuildings();
  if (kind == 8) LoadBattleObjects();
  fight.PrepareEntry();
  if (kind == 13 || kind == 14 || kind == 20) BlockSpecialMapCells();
  if (kind == 5 && (map == 9608 || map == 9612)) {
    // Has to come after SetUpGround, which fills the terrain from the scene and would replace
    // these values.
    fight.FTerrain[88][93][3] = 99;
    fight.FTerrain[119][93][3] = 99;
  }
  const uint8_t mode = fight.FSubKind;
  // Only the host sends these four, in this order. Modes 5, 6 and 8 send 238 instead, host or not,
  // while modes 14 and 20 send neither.
  if (fight.FHostFlag && mode != 5 && mode != 6 && mode != 8 && mode != 14 && mode != 20)
    for (uint8_t code : {217, 210, 218, 219}) DZSendRequest(code, 0, 0);
  if (mode == 5 || mode == 6 || mode == 8) DZSendRequest(238, 0, 0);
  if (MouseCursor) MouseCursor->CancelMode();
  if (kind == 11 || kind == 13 || kind == 15 || kind == 29) DZSendRequest(227, 0, 0);
}

// The order matters: GroundSceneName sets the slot and, for kinds 4 and 9, the line mode and axis
// that CorrectCell reads; the field gives the size, the size gives the grid, and only then are
// cells copied and corrected. Each early return leaves the later steps undone.
void TDZ::SetUpGround(int32_t Number) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t k = fight.FBattleKind, m = fight.FMapId;
  const bool hq = OnHeadquartersMap(m);
  if (k == 6 || k == 9) SetUpOpeningTalk();
  bool refused = false;
  const std::string scene = GroundSceneName(Number, refused);
  if (refused) {
    LogError("battle ground " + std::to_string(Number) + ": slot refused");
    return;
  }
  if (!SceneHandle) return;
  // An empty name keeps the scene already loaded, and the field is then taken from that one.
  if (!scene.empty()) SceneHandle->LoadScene(scene);
  // Some kinds leave FSceneSlot as an earlier battle set it, so it is checked against both the
  // count and the actual list before use.
  if (FSceneSlot >= SceneHandle->FBattleFieldCount || size_t(FSceneSlot) >= SceneHandle->FBattleFields.size())
    return;
  const TSceneBattleField& field = SceneHandle->FBattleFields[FSceneSlot];
  const int32_t extra = k == 14 && m == 819100 ? 30 : 0;
  // The map is the field plus 100 pixels each way: X1 100 and X2 400 give a width of 400, or 430
  // with the extra 30.
  fight.FMapWidth = field.X2 - field.X1 + 100 + extra;
  fight.FMapHeight = field.Y2 - field.Y1 + 100 + extra;
  fight.FSceneOffsetX = -field.X1;
  fight.FSceneOffsetY = -field.Y1;
  // The scroll, the grid's origin and size and every cell's screen box.
  fight.LayoutCells();
  // Read after LayoutCells, which derives it from the height: 300 / 16 = 18. The loops include
  // this last index, so they visit 19 rows and columns.
  const int32_t size = fight.FGridMax;
  CopySceneCells(field, fight);
  for (int32_t i = 0; i <= size; ++i)
    for (int32_t j = 0; j <= size; ++j) CorrectCell(fight, i, j);
  // Too few escape cells on the placement cells: the start cells of both
  // sides become escape cells.
  if (InSetD(k) || (k == 13 && !hq)) {
    // Counted after the corrections; four marks still trigger the fallback, five do not.
    int32_t escapes = 0;
    for (int32_t i = 0; i <= size; ++i)
      for (int32_t j = 0; j <= size; ++j) escapes += IsStartCell(i, j) && fight.FTerrain[i][j][2] == 1;
    if (escapes <= 4)
      for (int32_t i = 0; i <= size; ++i)
        for (int32_t j = 0; j <= size; ++j) {
          if (!IsStartCell(i, j)) continue;
          uint8_t* b = fight.FTerrain[i][j];
          // Scene cells are stored with the indices exchanged. Copying the four raw bytes again
          // discards what CorrectCell did to this start cell before its mark is set.
          std::memcpy(b, field.Cells[j][i], 4);
          if (b[1] == 1 || b[1] == 2) b[2] = 1;
        }
  }
}

// Besides returning the name, this sets FSceneSlot for some kinds and the line fields for kinds 4
// and 9. An empty result means "keep the scene" unless Refused is set.
std::string TDZ::GroundSceneName(int32_t Number, bool& Refused) {
  Refused = false;
  if (!DZ_Fight) return std::string();
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t k = fight.FBattleKind, m = fight.FMapId;
  const bool hq = OnHeadquartersMap(m);
  std::string scene;
  if (k == 4 || k == 9) {
    FSceneSlot = 0;
    // Map 1234 gives axis 1, line mode 2 and style 34.
    fight.FLineAxis = uint8_t(m / 1000 % 10);
    fight.FGroundStyle = m % 100;
    fight.FLineMode = uint8_t(m / 100 % 10);
    int32_t n = Number;
    // 10345 has line mode 3 and thousands 10, so it becomes g11345. In mode 2 the hundreds digit
    // is dropped: 1234 becomes g1034.
    if (fight.FLineMode == 3 && Number / 1000 == 10) n = 11300 + Number % 100;
    if (fight.FLineMode == 2) n = Number / 1000 * 1000 + Number % 100;
    scene = "g" + std::to_string(n);
  } else if (InSetA(k) && !hq) {
    // A slot number beyond the scene's ten slots refuses the scene.
    if (Number % 100 < 0 || Number % 100 > 9) {
      Refused = true;
      return std::string();
    }
    // 123405 is slot 5 of scene 1234; 123410 has been refused above.
    FSceneSlot = uint8_t(Number % 100);
    scene = std::to_string(Number / 100);
  } else if (k == 5 || k == 11 || k == 12 || k == 15) {
    scene = std::to_string(Number);
  } else if (k == 13) {
    // Off the headquarters maps kind 13 drops the last two digits without using them as a slot:
    // 123405 is scene 1234, slot 0.
    if (!hq) FSceneSlot = 0;
    scene = std::to_string(hq ? Number : Number / 100);
  }
  if (k == 5) FSceneSlot = 0;
  return scene;
}

// Kind 9 gets two fixed lines and no end record. Kind 6 gets a line for each side that has a sect,
// then a closing line and a zero record that ends the talk.
void TDZ::SetUpOpeningTalk() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (fight.FBattleKind == 9) {
    WriteTalkLine(fight, 0, 65535, 50475);
    WriteTalkLine(fight, 1, 38520, 50476);
    return;
  }
  if (fight.FBattleKind != 6) return;
  fight.MergeActorLists();
  const int32_t ownId = OwnCharacterId();
  int32_t oppId = 0, oppRow = 0, oppSect = 0, ownFighterId = 0, ownSect = 0;
  for (int32_t i = 0; i < fight.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
    const Human& f = fight.FAllFighters[i];
    if (!f.FPresent || f.FCharId == 0) continue;
    // Fighters of the own camp other than the own character are passed over; a later opponent
    // replaces an earlier one.
    if (f.FCharId != ownId && f.FCamp != fight.FOwnSide) {
      oppId = f.FCharId;
      if (oppId >= kFirstNpcId) {
        // The fighter's own NPC row: the id is beyond every NPC id map.
        oppRow = f.FManIndex;
        oppSect = NpcSect(oppRow);
      } else {
        const int32_t sect = PlayerSect(oppId);
        if (sect >= 0) oppSect = sect;
      }
    } else if (f.FCharId == ownId) {
      ownFighterId = ownId;
      ownSect = std::max(PlayerSect(ownId), 0);
    }
  }
  // Two sides without a sect also count as the same, which selects closing text 42234.
  const uint8_t same = oppSect == ownSect ? 1 : 0;
  // The index of the end record: 3 when both sides have a sect, 2 when one has, 1 when neither
  // has. The closing line goes just before it.
  const int32_t n = 3 - (oppSect == 0) - (ownSect == 0);
  if (oppSect != 0)
    WriteTalkLine(fight, 0, GetSpeakerTemplate(oppId, oppRow), GetTalkText(oppId, oppRow, same));
  else if (ownSect != 0)
    WriteTalkLine(fight, 0, GetSpeakerTemplate(ownFighterId, 0), GetTalkText(ownFighterId, 0, same));
  if (oppSect != 0 && ownSect != 0)
    WriteTalkLine(fight, 1, GetSpeakerTemplate(ownFighterId, 0), GetTalkText(ownFighterId, 0, same));
  WriteTalkLine(fight, n - 1, 65535, same ? 42234 : 42222);
  WriteTalkLine(fight, n, 0, 0);
}

uint16_t TDZ::GetSpeakerTemplate(int32_t Id, int32_t NpcRow) {
  const int32_t sect = FighterSect(Id, NpcRow);
  return sect < 0 ? 0 : uint16_t(SectMasterTemplate(sect));
}

int32_t TDZ::GetTalkText(int32_t Id, int32_t NpcRow, uint8_t Same) {
  const int32_t sect = FighterSect(Id, NpcRow);
  return sect < 0 ? 0 : SectTalkText(sect, Same);
}

// Most sects follow Sect * 1000 + 1, so 36 gives 36001. The cases are the exceptions; 10 also lies
// outside the ranges and would otherwise give 0.
int32_t TDZ::SectMasterTemplate(int32_t Sect) {
  switch (Sect) {
    case 10: return 10002;
    case 12: return 12002;
    case 23: return 23005;
    case 25: return 25002;
    default: return InRange(Sect, 11, 37) || InRange(Sect, 52, 55) ? Sect * 1000 + 1 : 0;
  }
}

int32_t TDZ::SectTalkText(int32_t Sect, uint8_t Same) {
  // Same picks the column, 0 for different sects and 1 for the same; a higher value would index
  // past the row.
  if (Same > 1) return 0;
  static constexpr int32_t kTexts[][3] = {{10, 42211, 42223}, {11, 42212, 42224}, {12, 42213, 42225},
                                          {15, 42214, 42226}, {19, 42215, 42227}, {23, 42216, 42228},
                                          {26, 42218, 42230}, {32, 42219, 42231}, {33, 42220, 42232},
                                          {36, 42221, 42233}};
  for (const auto& t : kTexts)
    if (t[0] == Sect) return t[1 + Same];
  // Sects in these ranges without a row of their own share 42224 for both values of Same. Sects 10
  // to 12 get a text from the table alone.
  return InRange(Sect, 13, 37) || InRange(Sect, 52, 55) ? 42224 : 0;
}
