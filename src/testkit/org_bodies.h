#pragma once
// Bodies of the team messages (42-47) and the organisation messages (78-92,
// 133, 173), built field by field for the handlers' tests and the fuzzer's
// seeds, and the 1807-byte organisation profile that message 84 carries.
// Message 152's body is MailBodies::OrganisationBody (testkit/mail_bodies.h).
#include <cstdint>
#include <string>
#include <vector>

struct TOrgProfileRecord;

namespace OrgBodies {

// 42: leader id, party id, the team name (no length prefix).
std::string TeamFormed(int32_t Leader, uint16_t Party, const std::string& Name);
// 43 (leader), 44 and 45 (member), 46 (inviter), 87 (member): one id.
std::string OneId(int32_t Id);

// 47, by sub-code.
// 1: joiner, leader; 2: refuser, inviter.
std::string TeamJoined(int32_t Joiner, int32_t Leader);
std::string TeamRefused(int32_t Refuser, int32_t Inviter);
// 3: the top organisation.
std::string TopOrg(uint16_t OrgId);
// 4, 9, 10, 11, 12: the ids, then Tail as given (a partial id, say).
std::string IdList(uint8_t SubCode, const std::vector<int32_t>& Ids, const std::string& Tail = "");
// 5: the entries as given, after their count byte. One entry: a sect code,
// its id count and the ids; a code above 100 carries its first id only.
struct SectEntry {
  uint8_t Sect = 0;
  std::vector<int32_t> Ids;
};
std::string PostHolders(const std::vector<SectEntry>& Entries);
// 6: the contest switch; 7: a sect's switch; 8: the title holder's look mode.
std::string SectContest(uint8_t Switch);
std::string SectSwitch(uint8_t Switch, uint16_t SectId);
std::string TitleHolderLook(uint8_t Mode);

// 78: recommender, recommended; 86: expeller, expelled.
std::string TwoIds(int32_t First, int32_t Second);
// 79: founder, organisation, name (rest); 133: dissolver, organisation, name.
std::string OrgNamed(int32_t Player, uint16_t OrgId, const std::string& Name);
// 80: old leader, new leader, organisation; 91: dismissed leader,
// successor, organisation.
std::string LeaderChange(int32_t Old, int32_t New, uint16_t OrgId);
// 81: member, rank, organisation.
std::string RankChanged(int32_t Member, uint8_t Rank, uint16_t OrgId);
// 82: own money, organisation money.
std::string OrgMoney(int32_t Own, int64_t Org);
// 83: giver, receiver, title (rest).
std::string TitleGiven(int32_t Giver, int32_t Receiver, const std::string& Title);
// 84: inviter, then the profile bytes as given (OrgProfile for a whole one).
std::string OrgInvite(int32_t Inviter, const std::string& Profile);
// 85: player, answer (0 refused, 1 accepted), organisation.
std::string JoinAnswer(int32_t Player, uint8_t Answer, uint16_t OrgId);

// A member entry of 88 and 92: name, rank, title, each text after its length
// byte.
struct MemberEntry {
  std::string Name;
  uint8_t Rank = 0;
  std::string Title;
};
std::string MemberEntries(const std::vector<MemberEntry>& Entries);
// 88: the three figures, then the rank entries.
std::string RankList(uint16_t Figure1, int64_t Figure2, uint16_t Figure3, const std::vector<MemberEntry>& Entries);
// 89: rule number, text length, text per rule, in the order given.
struct RuleEntry {
  uint8_t Number = 0;
  std::string Text;
};
std::string Rules(const std::vector<RuleEntry>& Entries);
// 90: sub-code, then (for 3) the seven rolled attributes.
std::string DismissVote(uint8_t SubCode, const std::vector<uint8_t>& Attributes = {});
// 92: the online members.
inline std::string OnlineMembers(const std::vector<MemberEntry>& Entries) { return MemberEntries(Entries); }

// 173, by sub-code.
// 0-3, 8, 9: the organisation name; 4-7 and 18 up: the answer byte first.
std::string Diplomacy(uint8_t SubCode, const std::string& Name);
std::string DiplomacyAnswer(uint8_t SubCode, uint8_t Answer, const std::string& Name);
// 11: member count, leader, name; 12: member count, name.
std::string MergeProposal(uint16_t Count, int32_t Leader, const std::string& Name);
std::string Merged(uint16_t Count, const std::string& Name);
// 16: rank, name after its length byte, per entry.
struct RankedName {
  uint8_t Rank = 0;
  std::string Name;
};
std::string MemberRanks(const std::vector<RankedName>& Entries);
// 17: absorbing organisation, absorbed organisation.
std::string OrgsMerged(uint16_t Absorbing, uint16_t Absorbed);

// The organisation profile, 1807 bytes: the name, the fifteen ranked
// members, the figures in their order on the wire (first, third, second)
// and the fifteen rules, each text in a length-prefixed field of fixed size.
// A length byte tells the text's whole size (at most 255) while the field
// holds only what fits: a text longer than its field makes the over-long
// length a reader has to cut.
std::string OrgProfile(const TOrgProfileRecord& Profile);

}  // namespace OrgBodies
