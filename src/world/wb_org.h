#pragma once
// The organisation directory: the organisations the server has announced
// with their fifteen ranked member places, the organisations holding the
// headquarters, the top organisation and the emblem pictures; and the
// answers to the organisation commands, which check the input against the
// player directory and send the request.
#include <cstdint>
#include <memory>
#include <string>

class Twb_Organization {
public:
  static constexpr int kPlaces = 15;
  // Reads one organisation entry after its id from the front of Text and
  // removes it: the 15 member ids of places 1-15 (their ranks 1, 2, 2, 3 x 4,
  // 4 x 8), then the name (a length byte; at most 20 bytes kept; with the
  // simplified-character setting every B F B8 pair becomes B0 D9). A
  // truncated entry is a range error and takes nothing.
  void ReadEntry(std::string& Text);
  // The rank of the first place holding the player, -1 none.
  int32_t GetRankOf(int32_t PlayerId) const;
  // No rank has a name.
  std::string GetRankName(int32_t Rank) const {
    (void)Rank;
    return std::string();
  }

  uint16_t FId = 0;
  std::string FName;  // GB, at most 20 bytes
  struct TMember {
    int32_t PlayerId = 0;  // 0 vacant
    int32_t Rank = 0;
  };
  TMember FMembers[kPlaces];  // places 1-15 at 0-14
  // Most members a member list from the server (the online list, the
  // ranked list) is read for: rows past it are dropped, so a long or hostile
  // list costs neither memory nor the rank sort's square time.
  static constexpr size_t kMostListedMembers = 1000;
};

class Twb_OrgManager {
public:
  // Most organisations the directory holds.
  static constexpr int kCapacity = 700;
  // Headquarters 1-8 and the sea headquarters 9.
  static constexpr int kHeadquarters = 9;

  // An empty directory; the emblem pictures looked up in the interface
  // picture cache when there is one.
  Twb_OrgManager();
  ~Twb_OrgManager();

  // A new record with this id in the lowest empty slot, or at the used
  // count; an id already held is not looked for. -1 when all slots are used.
  int32_t Add(int16_t Id);
  // Frees the first record with this id; the used count drops past the
  // empty slots below it.
  void Remove(int16_t Id);
  // The slot of the first record with this id (16-bit comparison), -1 none.
  int32_t IndexOf(int16_t Id) const;
  // The record in a slot; nullptr outside the used slots and for a hole.
  Twb_Organization* GetOrg(int32_t Index) const;
  // The used count: lists show GetName(0 .. Count() - 1), holes empty.
  int32_t Count() const { return FUsed; }
  std::string GetName(int32_t Index) const;
  // The own character's rank in the organisation of his player record; -1
  // when that organisation is not held or none of its places holds him.
  int32_t GetMyRank() const;
  // Account message 157 sub-code 6, its whole body: the sub-code, a count
  // byte n and n organisation ids for headquarters 1 to n (the ninth is the
  // sea headquarters'); an id beyond the ninth is a range error that keeps
  // those already taken. Headquarters past n keep their holders.
  void ReadHqHolders(const std::string& Body);
  // Full-width blanks (A1 A1) become blanks; leading and trailing blanks
  // and control characters go.
  static std::string TrimOrgName(const std::string& Text);

  // --- Answers of the organisation prompts and windows ---------------------
  // A cancelled prompt (OK false) sends nothing.
  void OnRecommendName(bool OK, const std::string& Name);
  void OnFoundOrgName(bool OK, const std::string& Name);
  void OnAbdicateName(bool OK, const std::string& Name);
  void OnWithdrawAmount(bool OK, int32_t Amount);
  void OnDonateAmount(bool OK, int32_t Amount);
  void OnRecruitName(bool OK, const std::string& Name);
  // Accepted or refused; nothing when the inviter has left the directory.
  void OnJoinAnswer(bool OK, const std::string& InviterName);
  // The rank window's text: the name's length in decimal digits, "@#@", the
  // name, then the rank (mode 2) or the title (mode 1).
  void OnChangeRank(bool OK, const std::string& Text);
  void OnGiveTitle(bool OK, const std::string& Text);
  // "ViewRank" asks for the rank list; "EditRule" does nothing.
  void OnRankListButton(const std::string& Button);
  // "ViewRule" asks for the rules; "ChangeRank" opens the rank window.
  void OnRulesButton(const std::string& Button);
  // A bid above 0 for headquarters FBidHq (at most 9).
  void OnBidAmount(bool OK, int32_t Price);

  int32_t FUsed = 0;   // slots in use; every slot from it on is empty
  int32_t FCount = 0;  // records held
  std::unique_ptr<Twb_Organization> FItems[kCapacity];
  // The headquarters whose NPC the player deals with (1-9, 0 none), set by
  // the map scripts' headquarters NPCs: the bid goes for it, and the
  // guard's dialogue that the server opens afterwards joins its battle.
  uint8_t FBidHq = 0;
  // The organisation holding headquarters k at k - 1 (0 none); 9 is the
  // sea headquarters.
  uint16_t FHqOrgIds[kHeadquarters] = {};
  static constexpr int32_t SeaHeadquarters = 9;
  // Whether Org (0 none) holds the sea headquarters.
  bool HoldsSeaHeadquarters(int32_t Org) const {
    return Org != 0 && FHqOrgIds[SeaHeadquarters - 1] == Org;
  }
  // The emblem of headquarters k at k - 1 (interface picture numbers, -1
  // none); the sea headquarters has none of its own.
  int32_t FHqPics[kHeadquarters] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint16_t FTopOrgId = 0;  // its members' plates carry "天下第一帮"
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_OrgManager> OrgManager;
// Whether the own man's organisation holds the sea headquarters.
bool OwnOrgHoldsSeaHeadquarters();

// The command menu's answer to its dissolution question: OK sends the
// password typed.
void DissolveOrgAnswer(bool OK, const std::string& Text);
// The command menu's answer to its merge question: OK sends the merge with
// the organisation named, unless it is the own one.
void MergeOrgAnswer(bool OK, const std::string& Text);
