#pragma once
// The item-table fields the item rules read, under the names the rules give
// them; each reads one field of the shell's row.
#include <cstdint>

#include "shell/tables/item_table.h"

inline int32_t EffectKey1(const TItemRecord& R) { return R.Attr1Kind; }      // 134
inline int32_t EffectValue1(const TItemRecord& R) { return R.Attr1Value; }   // 138
inline int32_t EffectKey2(const TItemRecord& R) { return R.Attr2Kind; }      // 142
inline int32_t EffectValue2(const TItemRecord& R) { return R.Attr2Value; }   // 146
inline int32_t EffectKey3(const TItemRecord& R) { return R.Attr3Kind; }      // 150
inline int32_t EffectValue3(const TItemRecord& R) { return R.Attr3Value; }   // 154
inline uint16_t ReqArtId(const TItemRecord& R) { return R.ReqArt; }          // 158
inline uint16_t ReqArtLevel(const TItemRecord& R) { return R.ReqArtLevel; }  // 160
inline uint8_t EquipPlace(const TItemRecord& R) { return R.EquipSlot; }      // 162
inline int32_t ReqSkillKey(const TItemRecord& R) { return R.ReqBasicSkill; }         // 166
inline uint16_t ReqSkillValue(const TItemRecord& R) { return R.ReqBasicSkillMin; }   // 170
inline uint8_t UseClass(const TItemRecord& R) { return R.UseCategory; }      // 467
inline int32_t UseParam(const TItemRecord& R) { return R.UseSubType; }       // 468

// The gem sockets of a piece: socket class 11 marks a piece that takes
// gems, a non-zero count one that has sockets. No offset of the row is
// known for either, so no piece has sockets; this is the one place to
// change when the row's layout names them.
inline uint8_t SocketClass(const TItemRecord&) { return 0; }
inline int32_t SocketCount(const TItemRecord&) { return 0; }

// The contents of a box item: up to 15 pairs of item code and count. No
// offset of the row is given for them; they are read from the carried block
// at byte 472 (pair i at 472 + 4 i, little-endian), the one place to change
// when the row's layout names them.
constexpr int BoxContentCount = 15;
inline void BoxContent(const TItemRecord& R, int Index, uint16_t& Code, uint16_t& Count) {
  const uint8_t* p = R.Carried472 + 4 * Index;
  Code = uint16_t(p[0] | p[1] << 8);
  Count = uint16_t(p[2] | p[3] << 8);
}

// The repair class a repair box matches (the third attribute key, byte 150).
inline int32_t RepairClass(const TItemRecord& R) { return R.Attr3Kind; }
