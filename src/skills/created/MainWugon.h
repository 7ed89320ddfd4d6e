#pragma once
// The martial-art creation window in its four steps: 1 the kind (general art
// or joint technique), 2 the weapon kind before the self-challenge, 3 the
// reference art and name of a general art, 4 the reference arts of both
// partners and the name of a joint technique; and its scrolling choice list,
// which also serves the light choice window as its sound list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_CloseButton;

// The scrolling choice list: kind 1 the creation window's rows, kind 2 the
// light choice window's sounds.
class TDorv_WugonPop : public TDorv_PopForm {
public:
  // At (90, 50), 184 wide; 120 high with "cwugon6" (kind 1), 180 high with
  // "cwugon29" (kind 2).
  explicit TDorv_WugonPop(uint8_t Kind);

  uint8_t FKind = 1;
  std::vector<std::string> FRows;
  int32_t FTrackPicture = -1;

  // The track "cwugon21", the arrows "cwugon22"/"cwugon23" and the thumb
  // "cwugon24" at the right edge.
  void CreateScrollButtons() override;
  // The shown row (0 the first shown) whose box holds the screen point, -1
  // none.
  int32_t ShownRowAt(int32_t X, int32_t Y) const;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class TDorv_MainWugon : public Twb_Form {
public:
  // Builds the window of Step. Step 2 takes the kind from Param (above 0),
  // step 3 the weapon-skill index (0 or more) and fills its reference list,
  // step 4 the role (1 the inviter, 2 the partner) and fills the reference
  // list for the command menu's weapon skill.
  TDorv_MainWugon(uint8_t Step, int32_t Param);
  ~TDorv_MainWugon() override;

  uint8_t FStep = 1;
  uint8_t FWeaponSkill = 0;
  int32_t FFieldPicture = -1, FExtraPicture1 = -1, FExtraPicture2 = -1;
  Twb_Editor* FEditor = nullptr;
  std::string FTitle, FLabel1, FLabel2;
  std::unique_ptr<TDorv_WugonPop> FPop;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FNameButton = nullptr;
  // Parallel to the pop-up's rows of steps 3 and 4.
  std::vector<int32_t> FArtIds, FArtLevels;
  std::string FChosenText;
  uint8_t FChosenValue = 0;
  uint8_t FKind = 0;  // step 2: 1 general, 2 joint
  uint16_t FRefArt = 0, FRefLevel = 0;
  uint8_t FParam = 0;  // step 4: the role
  std::string FInviterName, FPartnerName;
  int32_t FInviterId = 0, FPartnerId = 0;
  uint8_t FRefConfirmed = 0;
  uint16_t FPartnerRefArt = 0;
  std::string FPartnerRefName, FArtName;
  uint8_t FHandedOver = 0;

  // Step 4 takes the two ids (8 bytes) and the characters' names; then the
  // window is focused and made modal.
  void ShowModal(const std::string& Data = std::string());
  // Steps 3 and 4 (inviter) not handed over send the cancel request; the
  // window and its list are freed and MainWugon lets go at once.
  void Close();

  void ShowChoiceList();
  void ChooseEntry(int32_t Row);
  void ConfirmClick();
  void CancelClick() { Close(); }
  void ToLightBuilder();

  void ChallengeWon();
  void ApplyPartnerChoice(const std::string& Data);
  void AnswerInvitePrompt(bool OK);
  void AnswerReferenceConfirm(bool OK);
  void PickPartner();
  // "请邀请合体技对象": OK picks a partner, Cancel gives the creation up.
  void AskForPartner();

  // Mode 1: whether a learned art of level 60 or more matches the weapon
  // skill. Mode 2: lists every matching art; whether any was listed.
  bool FindReferenceArts(uint8_t Mode, int32_t WeaponSkill);
  // A dirty word (outside server groups 3 and 4), a NUL or blank byte, a
  // forbidden double-byte character or a lead byte without its pair.
  static bool IsBadArtName(const std::string& Text);
  static bool IsForbiddenChar(uint8_t Kind, uint8_t Lead, uint8_t Trail);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void FillChoices();
  void HandOver(uint8_t Mode, uint8_t WeaponSkill);
};
// Exists while an art is being set up.
extern std::unique_ptr<TDorv_MainWugon> MainWugon;

// Makes the creation window of Step (replacing none: the caller checks),
// registers it and shows it modal with Data.
void OpenMainWugon(uint8_t Step, int32_t Param, const std::string& Data = std::string());

// Whether a learned art may serve as a reference art: never the fifteen
// fixed arts, self-created arts (ids above 10000), arts of kind 1 or 4 or
// arts flagged in the last byte of their attribute record.
bool IsReferenceCandidate(int32_t ArtId);

// The weapon kinds of self-created arts, by list row.
struct TCreatedWeaponKind {
  const char* Label;       // UTF-8
  uint8_t WeaponSkill;     // basic-skill index
  const char* SkillName;   // UTF-8
  uint8_t WeaponClass;     // item weapon class, 0 the empty hand
};
constexpr int32_t CreatedWeaponKindCount = 6;
extern const TCreatedWeaponKind CreatedWeaponKinds[CreatedWeaponKindCount];
