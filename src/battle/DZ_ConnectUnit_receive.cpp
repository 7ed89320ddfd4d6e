// The battle message receiver: the frame every message passes and its table
// of handlers: ready 198, cell marks 210, camp changes 214, the per-fighter
// values 217 and the answer to 237 here; the others in the
// DZ_ConnectUnit_<topic>.cpp files that DZ_ConnectUnit.h names. Codes
// without a handler only mark the state.
#include <array>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "platform/errors.h"
#include "role/wb_role_type.h"
#include "skills/group_battle.h"

namespace {

// Does nothing unless slot 0 still holds the own role's fighter, and ignores the body. The ready
// flag is set in group battles alone, because the request builders ask for it nowhere else.
void OnOwnReady(TDZ_Fight& Fight, const std::string&) {
  Human& own = Fight.FFighters1[0];
  if (!OwnRole || own.FId != OwnRoleId()) return;
  if (IsGroupBattle()) own.FReady = 1;
  // In a group battle the next own move, simple command, action or escape puts FSavedState back in
  // place of this 1.
  own.FState = 1;
  if (Fight.FBattleKind == 15) own.FAction = 0;
}

// The first byte picks the kind of mark and the rest is cut off into data, so the offsets below
// count from 0. Cell pairs arrive with y before x, while UpdateCellMark takes x first.
void OnCellMarks(TDZ_Fight& Fight, const std::string& Body) {
  if (Body.empty()) return;
  const std::string data = Body.substr(1);
  switch (uint8_t(Body[0])) {
    case 1: {
      const uint8_t y = DZReadByte(data, 0), x = DZReadByte(data, 1);
      const bool fixedMark = (x == 35 && y == 32) || (x == 52 && y == 53);
      Fight.UpdateCellMark(x, y, 1, fixedMark ? 41131 : 41132, 0);
      break;
    }
    case 2:
      // Testing p + 1 against the size skips a lone trailing byte and also holds for empty data,
      // where size minus one would wrap.
      for (size_t p = 0; p + 1 < data.size(); p += 2) {
        const uint8_t y = DZReadByte(data, p), x = DZReadByte(data, p + 1);
        // Each pair is the low corner of a 4 by 4 block: y 10 and x 20 mark the cells x 20 to 23,
        // y 10 to 13.
        for (int32_t i = 0; i <= 3; ++i)
          for (int32_t j = 0; j <= 3; ++j) Fight.UpdateCellMark(x + j, y + i, 2, 5, 0);
      }
      break;
    case 3:
      for (size_t p = 0; p + 2 < data.size(); p += 3) {
        const uint8_t y = DZReadByte(data, p), x = DZReadByte(data, p + 1);
        const bool add = DZReadByte(data, p + 2) == 1;
        Fight.UpdateCellMark(x, y, 1, 0, add ? 0 : 1);
      }
      break;
    case 4: {
      size_t at = 0;
      for (int k = 0; k < 4; ++k) {
        // The offset moves on just when four bytes were left, so it cannot pass the size and the
        // unsigned subtraction cannot wrap. Nine bytes of data fill the first two values and set
        // the last two to 0.
        if (data.size() - at >= 4) {
          Fight.FMarks3[k].FValue = DZReadInt32(DZField(data, at, 4));
          at += 4;
        } else {
          Fight.FMarks3[k].FValue = 0;
        }
      }
      break;
    }
    case 5: {
      const int32_t id = DZReadInt32(DZField(data, 0, 4));
      const int32_t maxLife = DZReadInt32(DZField(data, 4, 4));
      // An id from kFirstCampTwoId up belongs to the other fighter list, so the scan of FFighters1
      // is skipped.
      if (id >= kFirstCampTwoId) break;
      for (int i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i) {
        Human& f = Fight.FFighters1[i];
        if (f.FPresent && f.FId == id) f.FMaxLife = maxLife;
      }
      break;
    }
    default:
      break;
  }
}

void OnCampChanges(TDZ_Fight& Fight, const std::string& Body) {
  // Whole entries of five bytes, a four-byte id and a camp. The division drops a torn tail: 13
  // bytes give 2 entries.
  const size_t entries = Body.size() / 5;
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 5 * e, 4));
    const uint8_t camp = DZReadByte(Body, 5 * e + 4);
    int32_t list = 0;
    if (Human* fighter = DZFindFighter(Fight, id, list)) {
      fighter->FCamp = camp;
      Fight.RaiseMaxCamp(camp);
    }
  }
  // Counted once after the loop, so that the count sees all the camp changes of this message.
  Fight.CountCampMembers();
  Fight.FDecisionDue = 1;
  Fight.FCampsDirty = 1;
}

// Per-fighter values: looked up and read, nothing kept.
void OnFighterValues(TDZ_Fight& Fight, const std::string& Body) {
  if (Body.empty()) return;
  // The empty test above keeps this subtraction from wrapping. A body of 17 bytes holds 2 entries,
  // at offsets 1 and 9.
  const size_t entries = (Body.size() - 1) / 8;
  for (size_t e = 0; e < entries; ++e) {
    int32_t list = 0;
    DZFindFighter(Fight, DZReadInt32(DZField(Body, 1 + 8 * e, 4)), list);
    (void)DZReadInt32(DZField(Body, 5 + 8 * e, 4));
  }
}

// The answer goes through the common request entry, which sends Fight.FPeakLevel under the same
// code.
void OnPeakQuery(TDZ_Fight&, const std::string&) { DZSendRequest(237, 0, 0); }

using THandler = void (*)(TDZ_Fight&, const std::string&);

// Handlers by code - 198 for codes 198..251; empty entries do nothing.
const std::array<THandler, 54>& Handlers() {
  // Built on the first call and kept. The braces set all 54 entries to null, which
  // DZReceiveMessage tests for; code 251 lands on index 53, the last one.
  static const std::array<THandler, 54> table = [] {
    std::array<THandler, 54> t{};
    t[198 - 198] = OnOwnReady;
    t[210 - 198] = OnCellMarks;
    t[211 - 198] = DZOnCampOneMove;
    t[212 - 198] = DZOnCampTwoMove;
    t[213 - 198] = DZOnFighterStates;
    t[214 - 198] = OnCampChanges;
    t[215 - 198] = DZOnAction;
    t[216 - 198] = DZOnLives;
    t[217 - 198] = OnFighterValues;
    t[222 - 198] = DZOnActionDone;
    t[223 - 198] = DZOnOwnReadiness;
    t[224 - 198] = DZOnExtraValues;
    t[225 - 198] = DZOnStatuses;
    t[227 - 198] = DZOnPutDown;
    t[231 - 198] = DZOnFacings;
    t[245 - 198] = DZOnTallyHolder;
    t[246 - 198] = DZOnEnergyRefusal;
    t[219 - 198] = DZOnPlayersJoin;
    t[220 - 198] = DZOnFighterList;
    t[221 - 198] = DZOnFightersJoin;
    t[229 - 198] = DZOnJointArt;
    t[230 - 198] = DZOnFighterLeaves;
    t[239 - 198] = DZOnEvents;
    t[244 - 198] = DZOnEndCountdown;
    t[249 - 198] = DZOnEscapeAnswer;
    t[226 - 198] = DZOnPlacedFormations;
    t[236 - 198] = DZOnFormationArts;
    t[238 - 198] = DZOnReadiedArts;
    t[237 - 198] = OnPeakQuery;
    t[233 - 198] = DZOnNpcEnters;
    t[234 - 198] = DZOnMercenaryEnters;
    t[247 - 198] = DZOnBehaviourMode;
    t[248 - 198] = DZOnMercenaryLevels;
    t[228 - 198] = DZOnCellItems;
    t[232 - 198] = DZOnItemPickedUp;
    t[235 - 198] = DZOnHostFlag;
    t[240 - 198] = DZOnZoneBuildings;
    t[241 - 198] = DZOnBuildingNumber;
    t[242 - 198] = DZOnBuildingHealth;
    t[243 - 198] = DZOnBuildingShot;
    t[250 - 198] = DZOnBattleObjects;
    t[251 - 198] = DZOnObjectLives;
    return t;
  }();
  return table;
}

}  // namespace

// Finds a present fighter by id and reports its list in Camp, which is set even when null comes
// back. Ids below kFirstCampTwoId are searched slot by slot; higher ids carry their slot, so a
// remainder of 200009 leads straight to index 2.
Human* DZFindFighter(TDZ_Fight& Fight, int32_t Id, int32_t& Camp) {
  if (Id < kFirstCampTwoId) {
    Camp = 1;
    for (int i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i) {
      Human& f = Fight.FFighters1[i];
      if (f.FPresent && f.FId == Id) return &f;
    }
    return nullptr;
  }
  Camp = 2;
  const int32_t index = (Id % kFirstCampTwoId) / 100000;
  // Checked before the array is touched. The exception ends the whole message in DZReceiveMessage,
  // unlike an unknown id, which gives null and lets the caller go on.
  if (index >= TDZ_Fight::kCampSlots) throw ERangeError("battle message: fighter index");
  Human& f = Fight.FFighters2[index];
  // The slot alone proves nothing: it may be empty or hold a fighter whose id differs in the lower
  // digits.
  return f.FPresent && f.FId == Id ? &f : nullptr;
}

// Resets the three flags before the code is checked, so a handler such as OnCampChanges can raise
// FDecisionDue and FCampsDirty for this message and they are not left over from the one before.
void DZReceiveMessage(uint8_t Code, const std::string& Body) {
  if (!DZ_Fight) return;
  // The handler may free or replace nothing of the body: it reads a copy.
  const std::string body = Body;
  TDZ_Fight& fight = *DZ_Fight;
  fight.FListsDirty = 1;
  fight.FCampsDirty = 0;
  fight.FDecisionDue = 0;
  // Guards the table index below, which would be negative or past the end for other codes.
  if (Code < 198 || Code > 251) return;
  const THandler handler = Handlers()[Code - 198];
  if (!handler) return;
  // Handlers change the fight as they read, so the entries handled before an exception stay in
  // force and the steps after it are left out.
  try {
    handler(fight, body);
  } catch (const std::exception&) {
    // A short body or a bad index ends this message where it stood.
  }
}
