#pragma once
// The command window, at its least until the game frame is built: the
// target it keeps, the selected item slot, the pending item of the item-use
// cursor, the jail actions, the answer callbacks the receive handlers hand
// to the shared dialogs, and the tag of the practice question it has open in
// the shared OK/Cancel dialog with the rule that ties that question to the
// practice window. Its windows and commands come with the game frame's own
// work.
#include <cstdint>
#include <memory>
#include <string>

class Twb_Form;

class Twb_CommandForm {
public:
  // While it exists the window manager closes the practice window when a
  // window goes modal over the practice question.
  Twb_CommandForm();
  ~Twb_CommandForm();
  Twb_CommandForm(const Twb_CommandForm&) = delete;
  Twb_CommandForm& operator=(const Twb_CommandForm&) = delete;

  // The cells of the six tabs: picture numbers by cell, taken from the
  // interface picture cache at construction (-1 without a picture).
  static constexpr int CellTotal = 136;
  int32_t FCellPictures[CellTotal];
  // Cells of tab 1 to 6; tab 1 has its 13th cell for a game master only.
  static int32_t TabCellCount(int32_t Tab);
  // The command code, picture number and caption of a cell; -1 (empty for
  // the caption) when the index is negative or beyond the tab's count.
  int32_t CellCommand(int32_t Tab, int32_t Index) const;
  int32_t CellPicture(int32_t Tab, int32_t Index) const;
  std::string CellCaption(int32_t Tab, int32_t Index) const;
  // Runs a command code; the commands come with the command menu's work,
  // until then the last code is kept.
  void RunCommand(int32_t Code) { FLastCommand = Code; }
  int32_t FLastCommand = -1;
  // True for the jail maps.
  static bool IsJailMap(int32_t Map);

  // The weapon kind of an item for the martial-art checks: 11-15 for the
  // item kinds 1-5, 0 for any other item (bare hands).
  static int32_t GetWeaponKind(int32_t ItemCode);
  // The charges of the item piece being used, stored before a window that
  // acts on the item opens.
  uint8_t FUsedItemCharges = 0;
  // The code of the item being used; cleared when the grill window closes.
  uint16_t FUsedItemCode = 0;
  // The placed object the last click acted on (the campfire of the grill
  // window, the own work area of the worker authorisation).
  int32_t FPlacedObjectId = 0;
  // The wish typed for the wish tree (GB, at most 32 bytes).
  std::string FWishText;

  // The tag of the practice question the command window asked last; 0 none.
  int32_t FPracticeTag = 0;
  // Set for 3000 ms: the sea-zone editor is to be left (read by the map
  // control in scene mode 12).
  uint8_t FSeaZoneFlag = 0;
  int32_t FTargetId = 0;
  std::string FTargetName;  // GB
  uint8_t FMode = 0;        // the command mode the tournament answer reads
  // The selected item slot: its record (item code, value, charges, shots
  // left) and the ammunition it holds.
  struct TSlotRecord {
    uint16_t Item = 0;
    uint16_t Value = 0;
    uint8_t Charges = 0;
    int32_t ShotsLeft = 0;
    int32_t Ammunition = 0;
  };
  TSlotRecord FSelectedSlot;
  // The pending item of the item-use cursor and its state.
  uint16_t FPendingItem = 0;
  uint8_t FPendingState = 0;
  uint8_t FPendingItemByte = 0;  // the pending item's byte
  // Set when the command menu starts mini-game kind 50 itself.
  uint8_t FLocalPlay = 0;
  // What the NPC services of the map scripts set and read: the escort
  // flag, the number of the NPC whose service runs, the sea battle of the
  // headquarters running; the answers of the picks and confirmations they
  // start (spouse, divorce, forced divorce, fire ship, the pick of service
  // 36), at their least counted by kind.
  uint8_t FEscortFlag = 0;
  int32_t FServiceNpc = 0;
  uint8_t FSeaBattle = 0;
  enum TServiceAnswer { PickSpouse, Divorce, ForcedDivorce, BuyFireShip, ServicePick, AnswerKinds };
  void AnswerService(TServiceAnswer Kind) { ++FServiceAnswers[Kind]; }
  int32_t FServiceAnswers[AnswerKinds] = {};
  // True when the name holds no byte up to blank.
  static bool IsNameWithoutBlanks(const std::string& Name);
  void CancelCursorCommand() { ++FCursorCancels; }
  // The item whose use waits for a prompt, a list choice, a confirmation
  // or a cursor pick (the slot: its bag slot waiting for a confirmation).
  int16_t FUseItemCode = 0;
  int16_t FUseItemDurability = 0;
  uint8_t FUseItemCharges = 0;
  int32_t FUseItemSlot = 0;
  // The quick-reset state of learning points: on, its start, the points
  // spent per second.
  uint8_t FQuickResetOn = 0;
  uint32_t FQuickResetStart = 0;
  int32_t FQuickResetRate = 0;
  // The duel kind of the duel target pick and the pick's answer (at its
  // least counted).
  uint8_t FDuelKind = 0;
  void DuelTargetPicked() { ++FDuelPicks; }
  int32_t FDuelPicks = 0;
  // The gift target pick of a summon token without a target; at its least
  // the picks are counted.
  void GiftTargetPicked() { ++FGiftPicks; }
  int32_t FGiftPicks = 0;
  void StartTargetPick() { FPickingTarget = 1; }
  // The jail actions: escape and public enemy.
  void EscapeAction() { ++FEscapes; }
  void PublicEnemyAction() { ++FPublicEnemyActions; }
  // The answers of the challenge and the PK agreement questions; OK to the
  // agreement records that it was given.
  void AnswerChallenge(bool OK, int32_t Tag);
  void AnswerPkAgreement(bool OK, int32_t Tag);
  uint8_t FPkAgreed = 0;
  // The kind of spar the own character asked for; an invitation clears it.
  uint8_t FSparKind = 0;
  // The close action of the box that tells the character was deleted: the
  // game ends.
  void RoleDeletedClosed();
  int32_t FCursorCancels = 0, FEscapes = 0, FPublicEnemyActions = 0;
  uint8_t FPickingTarget = 0;
  int32_t FLastAnswerTag = -1;
  bool FLastAnswer = false;

  // Learning from a player master: the player picked as master and the two
  // flags set when the request goes out and cleared when the study window
  // closes; while FMasterListPending is set the learning requirements test
  // nothing.
  uint32_t FStudyTargetId = 0;
  uint8_t FMasterPickPending = 0;
  uint8_t FMasterListPending = 0;
  // Quick spending of learning points: the switch, points per second, the
  // start of the limited run (item 63555) and the tick it goes from.
  uint8_t FQuickSpend = 0;
  uint16_t FQuickSpendRate = 250;
  uint32_t FQuickSpendLimitStart = 0;
  uint32_t FQuickSpendGo = 0;
  // The arts chosen for automatic practice and since when.
  uint16_t FAutoPracticeArts[3] = {};
  uint32_t FAutoPracticeSince = 0;
  // The martial-art creation state: the set number (later the weapon kind
  // code), the skill level, the weapon skill of a joint technique (or the
  // joint-practice partner), the partner, the pending invitation and the
  // sea-zone switch.
  uint8_t FArtSetNo = 0;
  uint16_t FArtSkillLevel = 0;
  int32_t FArtWeaponSkill = 0;
  int32_t FArtPartnerId = 0;
  uint8_t FArtInvitePending = 0;
  uint8_t FSeaZoneSwitch = 0;
  // Set, the personal letter being written goes to the customer-service
  // desk; cleared when it is sent or its window closes.
  uint8_t FServiceDeskMail = 0;
  // Set once the own man has greeted his master: the greeting is not
  // offered again.
  uint8_t FGreeted = 0;
  // The six event-NPC switches the contest messages set.
  uint8_t FEventNpcSwitches[6] = {};
};
extern std::unique_ptr<Twb_CommandForm> CommandForm;

// While the shared OK/Cancel dialog carries the command window's practice
// tag (not 0), any window other than the message box that goes modal or
// stops being modal closes the practice window.
void ClosePracticeForModalWindow(Twb_Form* Window);
