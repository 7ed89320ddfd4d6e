#pragma once
// The member window of a player-founded sect (TDorv_MyFactionMember): the
// sect's status, its eight posts and its members. In master mode the master
// gives the posts and saves them (request 0xA1 sub-code 7); in view mode
// everything is only shown. A click on a member online makes him the
// private-chat target. Also the sect status record the sect menu reads for
// its merge check.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/record_bytes.h"
#include "ui/wb_menu.h"

class Twb_Button;
class TDorv_ScrollBar;

// The 104-byte status record of a player-founded sect, little-endian. A
// record cut short by the body reads as if the missing bytes were 0.
struct TSectStatusRecord {
  static constexpr size_t Bytes = 104;
  TShortString<16> MasterName;   // at 4
  TShortString<16> FounderName;  // at 21
  TShortString<8> SectName;      // at 40
  uint32_t Money = 0;            // at 49
  uint32_t Expense = 0;          // at 53
  uint32_t PayDay = 0;           // at 57, game time in ke
  uint32_t FoundDate = 0;        // at 61, game time in ke
  uint16_t MemberCount = 0;      // at 65
  uint8_t Points = 0;            // at 67, unassigned sect points
  uint8_t SkillValue = 0;        // at 68, accumulated skill value
  uint32_t SkillCount = 0;       // at 69
  int16_t Features[10] = {};     // at 73, "毒" first
  uint16_t RecallVotes = 0;      // at 94
  uint16_t MergeVotes = 0;       // at 96
  uint16_t MergeState = 0;       // at 100, 0 no merge under way

  // The record at Offset of Data (what of it the data holds).
  static TSectStatusRecord Read(const std::string& Data, size_t Offset = 0);
};

// One member of the member list: 27 bytes.
struct TSectMemberRecord {
  static constexpr size_t Bytes = 27;
  std::string Name;   // at most 16 bytes
  std::string Title;  // at most 8 bytes
  uint8_t Formal = 0; // 1 formal member, 0 trainee
};

class TDorv_MyFactionMember : public Twb_Form {
public:
  static constexpr int32_t PostCount = 8;
  static constexpr size_t HolderNameBytes = 17, HolderNamesBytes = 8 * HolderNameBytes;
  // The most members a list is read to (the count is a uint16 of the body).
  static constexpr size_t MostMembers = 65535;

  // Mode 1 master mode, 2 view mode. At (25, 80), 750 x 408.
  explicit TDorv_MyFactionMember(uint8_t Mode);
  ~TDorv_MyFactionMember() override;

  // Data: the status record, the eight holder names (17 bytes each), the
  // member count and the members; each part only while bytes remain, and
  // only whole member records. Builds the rows, focuses, goes modal.
  void Open(const std::string& Data);
  void Close();
  // The eight post ids into the own sect's record, request 0xA1 7 with
  // them, "权责分配设定完成", closed.
  void SavePosts();
  // The post ids again from the own sect's record in the sect directory.
  void ReloadPosts();
  // The answer of the holder input for the selected post (0-7).
  void OnHolderEntered(bool OK, const std::string& Name);
  // Post (0-7) rules of the holder input: the player holds the other post
  // of the pair; he already holds three posts; he is a trainee of the list.
  bool IsPartnerHolder(int32_t Post, int32_t PlayerId) const;
  bool HoldsThreePosts(int32_t PlayerId) const;
  bool IsTrainee(const std::string& Name) const;
  // The sign text of a feature value: "+" for 0 and above, empty below.
  static std::string SignText(int16_t Value);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FMode = 2;
  int32_t FSelected = -1;  // the post last clicked (master mode), -1 none
  TSectStatusRecord FStatus;
  std::string FHolderNames[PostCount];
  std::vector<TSectMemberRecord> FMembers;
  int32_t FPostIds[PostCount] = {};
  std::vector<std::string> FPostRows;
  std::vector<std::string> FMemberRows;
  std::string FPayDayText, FFoundDateText;
  std::string FSignTexts[10];
  Twb_Button* FSaveButton = nullptr;
  Twb_Button* FReloadButton = nullptr;
  TDorv_ScrollBar* FPostScroll = nullptr;    // master mode
  TDorv_ScrollBar* FMemberScroll = nullptr;  // the member list (view mode: the one list)

private:
  // The visible row of a list under the screen point: a post row (master
  // mode), a member row, -1 none.
  int32_t PostRowAt(int32_t X, int32_t Y) const;
  int32_t MemberRowAt(int32_t X, int32_t Y) const;
  // The member by name (cleaned) to the private chat, closing the window.
  void TalkTo(const std::string& Name);
  void AskHolder(int32_t Post);
  void DrawMasterPanel() const;
  void DrawViewPanel() const;
};

// While the window is open.
extern std::unique_ptr<TDorv_MyFactionMember> Dorv_MyFactionMember;
