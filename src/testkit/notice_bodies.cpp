/*
 * Packs values into byte strings, least significant byte first, and joins them into notice bodies.
 * The integer helpers share one routine, texts get a 16-bit length in front, and each body
 * function puts its fixed leading bytes before its fields. Some counts come from the list itself,
 * while EffectList and KillRanking write the count they are handed, which may differ from the
 * entries that follow.
 */
#include "testkit/notice_bodies.h"

namespace NoticeBodies {

namespace {
std::string LittleEndian(uint64_t Value, int Width) {
  std::string out;
  for (int i = 0; i < Width; ++i) out += char((Value >> (8 * i)) & 0xFF);
  return out;
}

std::string Params(const std::vector<Param>& List) {
  // The count is a single byte, so it matches the list only up to 255 parameters; an empty list
  // still yields one zero byte.
  std::string out(1, char(List.size()));
  for (const Param& p : List) out += U32(p.first) + WordText(p.second);
  return out;
}
}  // namespace

std::string WordText(const std::string& Text) { return U16(uint16_t(Text.size())) + Text; }
std::string U16(uint16_t Value) { return LittleEndian(Value, 2); }
std::string U32(uint32_t Value) { return LittleEndian(Value, 4); }
std::string I64(int64_t Value) { return LittleEndian(uint64_t(Value), 8); }

std::string TableNotice(uint16_t Id, const std::vector<Param>& List) {
  return "\x05" + U16(Id) + Params(List);
}

std::string TableSystemMessage(uint8_t Kind, uint16_t Id, const std::vector<Param>& List) {
  std::string out = "\x07" + std::string(1, char(Kind)) + U16(Id);
  // Kind 4 ends after the id, without even a count byte, and a list passed with it is ignored.
  return Kind == 4 ? out : out + Params(List);
}

std::string AddedEffect(uint32_t EffectId, uint8_t Show, int64_t RemainingMs, uint32_t Value1,
                        uint32_t Value2, uint32_t Value3) {
  return U32(EffectId) + std::string(1, char(Show)) + I64(RemainingMs) + U32(Value1) +
         U32(Value2) + U32(Value3);
}

std::string EffectList(uint8_t Kind, uint8_t Count, const std::string& Entries) {
  return std::string("\x02\x02", 2) + char(Kind) + char(Count) + Entries;
}

std::string UseRefused(uint16_t Code, uint32_t EffectId, uint32_t ItemCode) {
  return std::string("\x02\x03", 2) + U16(Code) + U32(EffectId) + U32(ItemCode);
}

std::string SparInvite(uint32_t InviterId) {
  return std::string("\x0A\x01", 2) + U32(InviterId) + std::string(1, '\0');
}

std::string CardRecharge(uint8_t Result, uint32_t Points, const std::string& Card) {
  return std::string(1, '\x0C') + char(Result) + U32(Points) + WordText(Card);
}

std::string KillRanking(uint8_t Count, const std::vector<KillRank>& Entries) {
  std::string out = std::string("\x08\x02", 2) + char(Count);
  for (const KillRank& e : Entries) out += char(e.Rank) + U32(e.Kills) + WordText(e.Name);
  return out;
}

std::string PickUpList(const std::vector<BoxEntry>& Entries) {
  std::string out = std::string("\x01\x01\x01", 3) + U16(uint16_t(Entries.size()));
  // Each entry is itself a length-prefixed text: four 32-bit values make 16 bytes, so 10 00 stands
  // before the key.
  for (const BoxEntry& e : Entries)
    out += WordText(U32(e.Key) + U32(0) + U32(uint32_t(e.ItemId)) + U32(uint32_t(e.Count)));
  return out;
}

}  // namespace NoticeBodies
