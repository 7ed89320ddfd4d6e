/*
 * Packs the arguments of team and organisation messages into byte strings through BodyBuilder,
 * whose chained calls append fields in the order written and whose result converts to a string on
 * return. Bodies that share a message begin with a sub-code byte, fixed here or given by the
 * caller; the others start directly with an id, a figure or an entry. A name added with Bytes
 * carries no length and therefore stands last, while ByteText is used where more fields can
 * follow.
 */
#include "testkit/org_bodies.h"

#include <algorithm>

#include "social/org/org_invite_form.h"
#include "testkit/world_bodies.h"

namespace OrgBodies {

namespace {

// A length-prefixed text in a field of Capacity bytes: the length byte
// tells the whole text (up to 255), the field keeps what fits, zero-padded.
void ProfileText(BodyBuilder& Body, const std::string& Text, size_t Capacity) {
  // A 30-byte text with Capacity 20 gives a length byte of 30 followed by its first 20 bytes, so
  // the length may exceed the field. The field always takes Capacity + 1 bytes, which keeps later
  // offsets fixed.
  Body.U8(uint32_t(std::min<size_t>(Text.size(), 255)));
  std::string field = Text.substr(0, Capacity);
  field.resize(Capacity, '\0');
  Body.Bytes(field);
}

}  // namespace

std::string TeamFormed(int32_t Leader, uint16_t Party, const std::string& Name) {
  return BodyBuilder().I32(Leader).U16(Party).Bytes(Name);
}

std::string OneId(int32_t Id) { return BodyBuilder().I32(Id); }

std::string TeamJoined(int32_t Joiner, int32_t Leader) { return BodyBuilder().U8(1).I32(Joiner).I32(Leader); }

std::string TeamRefused(int32_t Refuser, int32_t Inviter) { return BodyBuilder().U8(2).I32(Refuser).I32(Inviter); }

std::string TopOrg(uint16_t OrgId) { return BodyBuilder().U8(3).U16(OrgId); }

std::string IdList(uint8_t SubCode, const std::vector<int32_t>& Ids, const std::string& Tail) {
  BodyBuilder body;
  // No count is written: the ids simply follow the sub-code, and Tail is appended unchanged after
  // the last one.
  body.U8(SubCode);
  for (int32_t id : Ids) body.I32(id);
  return body.Bytes(Tail);
}

std::string PostHolders(const std::vector<SectEntry>& Entries) {
  BodyBuilder body;
  body.U8(5).U8(uint32_t(Entries.size()));
  for (const SectEntry& entry : Entries) {
    body.U8(entry.Sect).U8(uint32_t(entry.Ids.size()));
    // Above 100 an entry holds exactly one id whatever its count byte says: Sect 101 with no ids
    // gives count 0 and then a zero id, and with two ids it gives count 2 and only the first. Up
    // to 100, as many ids follow as the count tells.
    if (entry.Sect > 100) {
      body.I32(entry.Ids.empty() ? 0 : entry.Ids.front());
      continue;
    }
    for (int32_t id : entry.Ids) body.I32(id);
  }
  return body;
}

std::string SectContest(uint8_t Switch) { return BodyBuilder().U8(6).U8(Switch); }

std::string SectSwitch(uint8_t Switch, uint16_t SectId) { return BodyBuilder().U8(7).U8(Switch).U16(SectId); }

std::string TitleHolderLook(uint8_t Mode) { return BodyBuilder().U8(8).U8(Mode); }

std::string TwoIds(int32_t First, int32_t Second) { return BodyBuilder().I32(First).I32(Second); }

std::string OrgNamed(int32_t Player, uint16_t OrgId, const std::string& Name) {
  return BodyBuilder().I32(Player).U16(OrgId).Bytes(Name);
}

std::string LeaderChange(int32_t Old, int32_t New, uint16_t OrgId) {
  return BodyBuilder().I32(Old).I32(New).U16(OrgId);
}

std::string RankChanged(int32_t Member, uint8_t Rank, uint16_t OrgId) {
  return BodyBuilder().I32(Member).U8(Rank).U16(OrgId);
}

std::string OrgMoney(int32_t Own, int64_t Org) {
  // The 64-bit amount goes out as two 32-bit halves, low half first: 5000000000 becomes 705032704,
  // then 1. Going through unsigned keeps the bit pattern of a negative amount, so -1 fills both
  // halves with ones.
  const uint64_t org = uint64_t(Org);
  return BodyBuilder().I32(Own).I32(int32_t(uint32_t(org))).I32(int32_t(uint32_t(org >> 32)));
}

std::string TitleGiven(int32_t Giver, int32_t Receiver, const std::string& Title) {
  return BodyBuilder().I32(Giver).I32(Receiver).Bytes(Title);
}

std::string OrgInvite(int32_t Inviter, const std::string& Profile) { return BodyBuilder().I32(Inviter).Bytes(Profile); }

std::string JoinAnswer(int32_t Player, uint8_t Answer, uint16_t OrgId) {
  return BodyBuilder().I32(Player).U8(Answer).U16(OrgId);
}

std::string MemberEntries(const std::vector<MemberEntry>& Entries) {
  BodyBuilder body;
  // Entries follow each other without a count; the length in front of each text is what separates
  // them.
  for (const MemberEntry& entry : Entries) body.ByteText(entry.Name).U8(entry.Rank).ByteText(entry.Title);
  return body;
}

std::string RankList(uint16_t Figure1, int64_t Figure2, uint16_t Figure3, const std::vector<MemberEntry>& Entries) {
  const uint64_t second = uint64_t(Figure2);
  // Text() makes the string explicitly because the + of std::string is a template and would not
  // apply the builder's implicit conversion. The entries start after 12 bytes of figures.
  return BodyBuilder()
             .U16(Figure1)
             .I32(int32_t(uint32_t(second)))
             .I32(int32_t(uint32_t(second >> 32)))
             .U16(Figure3)
             .Text() +
         MemberEntries(Entries);
}

std::string Rules(const std::vector<RuleEntry>& Entries) {
  BodyBuilder body;
  for (const RuleEntry& entry : Entries) body.U8(entry.Number).ByteText(entry.Text);
  return body;
}

std::string DismissVote(uint8_t SubCode, const std::vector<uint8_t>& Attributes) {
  BodyBuilder body;
  body.U8(SubCode);
  // One byte per attribute in list order and no count, so an empty list leaves the sub-code alone.
  for (uint8_t value : Attributes) body.U8(value);
  return body;
}

std::string Diplomacy(uint8_t SubCode, const std::string& Name) { return BodyBuilder().U8(SubCode).Bytes(Name); }

std::string DiplomacyAnswer(uint8_t SubCode, uint8_t Answer, const std::string& Name) {
  return BodyBuilder().U8(SubCode).U8(Answer).Bytes(Name);
}

std::string MergeProposal(uint16_t Count, int32_t Leader, const std::string& Name) {
  // Unlike the body with sub-code 12, this one carries the leader's id between count and name.
  return BodyBuilder().U8(11).U16(Count).I32(Leader).Bytes(Name);
}

std::string Merged(uint16_t Count, const std::string& Name) { return BodyBuilder().U8(12).U16(Count).Bytes(Name); }

std::string MemberRanks(const std::vector<RankedName>& Entries) {
  BodyBuilder body;
  body.U8(16);
  for (const RankedName& entry : Entries) body.U8(entry.Rank).ByteText(entry.Name);
  return body;
}

std::string OrgsMerged(uint16_t Absorbing, uint16_t Absorbed) { return BodyBuilder().U8(17).U16(Absorbing).U16(Absorbed); }

std::string OrgProfile(const TOrgProfileRecord& Profile) {
  BodyBuilder body;
  ProfileText(body, Profile.Name, 20);
  for (const std::string& member : Profile.Members) ProfileText(body, member, 16);
  const uint64_t second = uint64_t(Profile.Figure2);
  // Figure3 goes before Figure2, which is split low half first; the order is not that of the
  // numbers in the names. The texts around them have fixed widths: 21 bytes for the name, 17 for
  // each member and 101 for each rule.
  body.I32(Profile.Figure1).I32(Profile.Figure3).I32(int32_t(uint32_t(second))).I32(int32_t(uint32_t(second >> 32)));
  for (const std::string& rule : Profile.RuleTexts) ProfileText(body, rule, 100);
  return body;
}

}  // namespace OrgBodies
