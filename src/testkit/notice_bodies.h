#pragma once
// Bodies of message 93 (the server's small answers and numbered notices),
// built field by field for the notice tests and the fuzzer's seeds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NoticeBodies {

// A WordLenString: the 16-bit length and the bytes.
std::string WordText(const std::string& Text);
std::string U16(uint16_t Value);
std::string U32(uint32_t Value);
std::string I64(int64_t Value);

// One parameter of a numbered notice.
using Param = std::pair<uint32_t, std::string>;
// Sub-code 5: id, parameter count, parameters.
std::string TableNotice(uint16_t Id, const std::vector<Param>& Params = {});
// Sub-code 7: kind, id; for kinds other than 4 the parameters.
std::string TableSystemMessage(uint8_t Kind, uint16_t Id, const std::vector<Param>& Params = {});
// One entry of an added effect (sub-code 2/2, kinds 1, 2 and 4).
std::string AddedEffect(uint32_t EffectId, uint8_t Show, int64_t RemainingMs,
                        uint32_t Value1 = 0, uint32_t Value2 = 0, uint32_t Value3 = 0);
// Sub-code 2/2: kind, count, the entries as given.
std::string EffectList(uint8_t Kind, uint8_t Count, const std::string& Entries);
// Sub-code 2/3: code, effect id, item code.
std::string UseRefused(uint16_t Code, uint32_t EffectId, uint32_t ItemCode);
// Sub-code 10/1: inviter id and the spare byte.
std::string SparInvite(uint32_t InviterId);
// Sub-code 12: result, points, card name.
std::string CardRecharge(uint8_t Result, uint32_t Points, const std::string& Card);
// Sub-code 8/2: count, then rank, kills, name per entry.
struct KillRank {
  uint8_t Rank;
  uint32_t Kills;
  std::string Name;
};
std::string KillRanking(uint8_t Count, const std::vector<KillRank>& Entries);
// Sub-code 1/1: the pick-up box list (flag 1), each entry 16 bytes.
struct BoxEntry {
  uint32_t Key;
  int32_t ItemId;
  int32_t Count;
};
std::string PickUpList(const std::vector<BoxEntry>& Entries);

}  // namespace NoticeBodies
