#pragma once
// The command menu: the window of every non-movement order of the world
// stage. Six tabs of command cells shown through an 8 x 4 grid of cell
// buttons with a scroll bar; a click runs its command six frames later, with
// the menu hidden, through RunCommand, which also runs the commands of the
// control panel's cells and of a few item uses. RunCommand applies the
// common refusals first; the command families follow in
// wb_commandform_<family>.cpp. It also keeps the state the commands, the
// receive handlers and the item uses share: the target, the selected item
// slot, the pending item of the item-use cursor, the jail actions, the
// answer callbacks handed to the shared dialogs and the practice question's
// tag with the rule that ties it to the practice window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommonUtils.h"
#include "frame/tips_file.h"
#include "ui/wb_menu_controls.h"

class Twb_CloseButton;

class Twb_Form;
class Twb_ScrollBar;

// One cell button of the grid. Each frame it takes its command code (Tag)
// and picture from the menu's current tab and first row; a cell without
// picture is neither drawn nor hit. A right-button drag carries its command
// onto a command cell of the control panel.
class Twb_CommandButton : public Twb_Button {
public:
  Twb_CommandButton(Twb_GrBasic* Parent, int32_t Column, int32_t Row);

  int32_t FColumn;
  int32_t FRow;
  int32_t FPressed = 0;
  uint32_t FPressFrames = 0;
  uint8_t FDragging = 0;
  std::function<void(int32_t Column, int32_t Row)> OnCellDown;
  std::function<void(Twb_CommandButton* Button, const THoveredRef& Target)> OnDrop;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void PaintHint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

// One own gun: its name and attack-range text (GB), the gun piece (code,
// key: its bag slot's durability word, charges), the magazine's capacity,
// the bullets loaded and the free places.
struct Rpelk_GunInfo {
  std::string Name, Range;
  uint16_t Code = 0, Key = 0;
  uint8_t Charges = 0, Capacity = 0, Loaded = 0, Free = 0;
};

class Twb_CommandForm : public TSolidForm {
public:
  static constexpr int32_t TabCount = 6, Columns = 8, Rows = 4;
  // (150, 30), 523 x 458, "frm001": the tabs, the 32 cell buttons, the
  // scroll bar and the close button; hidden. While it exists the window
  // manager closes the practice window when a window goes modal over the
  // practice question.
  Twb_CommandForm();
  Twb_CommandForm(const Twb_CommandForm&) = delete;
  Twb_CommandForm& operator=(const Twb_CommandForm&) = delete;

  int32_t FTab = 1;                       // 1-6
  int32_t FFirstRow[TabCount] = {};       // first grid row shown, per tab
  // The largest first row of each tab: only the second scrolls, by one row.
  static constexpr int32_t FMaxRow[TabCount] = {0, 1, 0, 0, 0, 0};
  int32_t FRunCountdown = 0;              // frames until FPendingCommand runs
  int32_t FPendingCommand = 0;
  // One value a shipyard request leaves for the handler of its answer (the
  // new ship's kind, the rebuilder's id); 0 none.
  int32_t FPendingValue = 0;
  // The game kind chosen in the game-kind menu, read and cleared by the
  // board-game hall when the server's table list opens it.
  int32_t FPendingChoice = 0;
  Twb_TabButton* FTabs[TabCount] = {};
  Twb_CommandButton* FButtons[Columns * Rows] = {};
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  // 1 from the creation; the escort agency's consignment clears it until
  // its visit ends (the inventory key and button then do nothing).
  uint8_t FItemWindowAllowed = 1;
  uint8_t FEmoteCode = 0;  // the emote of the pending emote pick

  // A cell click: the command of the tab's base plus the cell's index runs
  // six frames later (a second click restarts the countdown).
  void ButtonDown(int32_t Column, int32_t Row);
  // A command dragged onto a command cell of the control panel stays there
  // (and in the settings' current command page); dropped elsewhere it goes
  // to the first free place of the command pages.
  void ButtonDropped(Twb_CommandButton* Button, const THoveredRef& Target);
  void TabClicked(int32_t Tab);
  void ScrollChanged();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // The cells of the six tabs: picture numbers by cell, taken from the
  // interface picture cache at construction (-1 without a picture).
  static constexpr int CellTotal = 139;
  int32_t FCellPictures[CellTotal];
  static void LoadCellPictures(int32_t (&Pictures)[CellTotal]);
  // Cells of tab 1 to 6; tab 1 has its 13th cell for a game master only.
  static int32_t TabCellCount(int32_t Tab);
  // The codes of tab 1 to 6 start at 1000, 2000, 3000, 4000, 5000 and 8000;
  // 0 for another tab.
  static int32_t TabBase(int32_t Tab);
  // The command code, picture number and caption of a cell; -1 (empty for
  // the caption) when the index is negative or beyond the tab's count.
  int32_t CellCommand(int32_t Tab, int32_t Index) const;
  int32_t CellPicture(int32_t Tab, int32_t Index) const;
  std::string CellCaption(int32_t Tab, int32_t Index) const;
  // Runs a command code after the common refusals (the first that applies
  // wins; each is a notice or nothing); the codes of tabs 2, 3 and 8000 are
  // remapped first, and an index beyond a remap table runs nothing.
  void RunCommand(int32_t Code);
  // The command a code names after the remapping; -1 when its index lies
  // beyond the table (the bar's codes 3020 and 3021).
  static int32_t RemapCommand(int32_t Code);
  // The refusal of the common checks for a command (after the remapping):
  // false stops it, with the notice the check names.
  bool PassesRefusals(int32_t Command);

  // --- Chat, team and emote commands (wb_commandform_chat.cpp) -------------
  void RunChatCommand(int32_t Command);
  // The next channel of the chat cycle (command 1010).
  void NextChannel();
  void TeamNameEntered(bool OK, const std::string& Name);
  void RecruitTargetPicked();
  void ExpelTargetPicked();
  void EmoteTargetPicked();
  // The answer to another leader's team invitation (tag: the inviter).
  void TeamInviteAnswered(bool OK, int32_t Inviter);
  // True for the jail maps.
  static bool IsJailMap(int32_t Map);

  // --- Fight, challenge and duel commands (wb_commandform_fight.cpp) -------
  void RunFightCommand(int32_t Command);
  // Command 2002: the ids of the men in view, at most once in 2000 ms.
  void CallForHelp();
  uint32_t FLastHelpTick = 0;
  // The picks of the PK cursor (shape 10, or 2 while Ctrl is held) and the
  // answers of its questions (tag: the target id, the NPC's key).
  void PkTargetPicked();
  void PkConfirmed(bool OK, int32_t Id);
  void SectNpcPkConfirmed(bool OK, int32_t Key);
  void EvaluateTargetPicked();
  void ChallengeTargetPicked();
  // The join and watch picks, chosen by the cursor's shape at the click.
  void BattlePickByShape();
  void JoinBattlePicked();
  void MultiJoinPicked();
  void WatchBattlePicked();
  // The intimidation pick keeps the NPC's id (FTargetId).
  void IntimidateTargetPicked();
  void BegTargetPicked();
  void AlmsTargetPicked();
  // The duel pick (also armed with shape 105 by the spar ticket), the
  // invitation with its wait dialog, and the wait's Cancel by kind (0 solo
  // duel, 1 team spar, 2 spar ticket).
  void DuelTargetPicked();
  void InviteToDuel(int32_t Target, bool Ticket);
  void CancelDuelWait(bool OK, int32_t Kind);
  // An incoming challenge (tag: the challenger) and the free-PK notice:
  // any answer but OK ends the program.
  void ChallengeAnswered(bool OK, int32_t Challenger);
  void FreePkNoticeAnswered(bool OK, int32_t Tag);


  // --- Marriage, intimacy and rapport commands (wb_commandform_marriage.cpp)
  void RunMarriageCommand(int32_t Command);
  // The intimacy pick (re-armed by the cursor after each click) and its end.
  void AffectionTargetPicked();
  void EndAffection();
  // The picks and answers other parts hand over: the proposal (map effect
  // 20), the divorce (effect 21) and the paid divorce (effect 83), the
  // spouse's request (tag: the requester), devotion, the paired-practice
  // invitation (tag: the inviter), the pick of effect 36, the summoning
  // gift (the item kept in the cursor) and the rapport commands.
  void ProposalTargetPicked();
  void DivorceConfirmed(bool OK, int32_t Tag);
  void PaidDivorceConfirmed(bool OK, int32_t Tag);
  void DivorceRequestAnswered(bool OK, int32_t Requester);
  void DevotionAnswered(bool OK, int32_t Tag);
  void PairPracticeAnswered(bool OK, int32_t Inviter);
  void EventManPicked();
  void GiftTargetPicked();
  void EndGiftPick();
  void RapportTargetPicked();
  void RapportCancelConfirmed(bool OK, int32_t Tag);


  // --- Martial-art and inner-force commands (wb_commandform_arts.cpp) ------
  void RunArtCommand(int32_t Command);
  // The OK of the castration manual's question runs command 3011.
  void CastrationConfirmed(bool OK, int32_t Tag);

  // --- Organisation and sect commands (wb_commandform_org.cpp) --------------
  // Tab 5, command 8000 and the sect help commands 8038-8040.
  void RunOrgCommand(int32_t Command);
  uint32_t FLastQueryTick = 0;  // the last throttled organisation query
  // The diplomacy inputs: war, help, peace and the end of an alliance trim
  // the name, the alliance takes it as typed; the own organisation's name
  // is refused (kinds 1-4 with their words, kind 5 silently).
  void WarOrgEntered(bool OK, const std::string& Text);
  void HelpOrgEntered(bool OK, const std::string& Text);
  void PeaceOrgEntered(bool OK, const std::string& Text);
  void AllianceOrgEntered(bool OK, const std::string& Text);
  void EndAllianceOrgEntered(bool OK, const std::string& Text);
  void SendDiplomacy(uint8_t Kind, bool OK, const std::string& Text);
  // Another organisation's proposal (tag: its kind 1-4) about
  // FDiplomacyOrgName.
  void OrgDiplomacyAnswered(bool OK, int32_t Kind);
  std::string FDiplomacyOrgName;  // GB
  // 1 once the own side sent war, aid or truce (kinds 1-3): the answer
  // (message 173 sub-codes 4-6) is worded from the other side; any
  // diplomacy message after it turns it into 2.
  uint8_t FOrgWarPending = 0;
  void OrgMailConfirmed(bool OK, int32_t Tag);
  void DeposeConfirmed(bool OK, int32_t Tag);
  // The sect leader's menu: names cut to 16 bytes; the member chosen for a
  // title or the succession is kept.
  // Hands the sect members' name input (its list arrives from the server)
  // the command chosen in the sect leader's menu and its answers.
  static void InstallSectNameInput();
  // The sect menu's member pick the member names are asked for: 1 warn,
  // 2 withdraw a warning, 3 title, 4 successor; 111 and 112 the trainee
  // lists of the service answer; 0 none.
  uint8_t FPendingSectCommand = 0;
  void WarnMemberEntered(bool OK, const std::string& Text);
  void UnwarnMemberEntered(bool OK, const std::string& Text);
  void TitleMemberEntered(bool OK, const std::string& Text);
  void TitleEntered(bool OK, const std::string& Title);
  void SuccessorEntered(bool OK, const std::string& Text);
  void SuccessorConfirmed(bool OK, int32_t Tag);
  int32_t FSelectedPlayerId = 0;
  // The end of the wait for the apprentices' consent to a new sect.
  void SectFoundingWaitEnded(bool OK, int32_t Tag);
  // The sect command: makes, registers and opens the sect command menu of
  // player-founded sects; nothing while it exists.
  void OpenSectMenu();
  // The sect help pages shown before a sect or teaching command (commands
  // 8038-8040, tab 6's last cells: 1 the master's menu, 2 the help alone,
  // 3 the sect window): the command is kept and goes on when the help's
  // final message is closed.
  void OpenSectHelp(uint8_t Command);
  void ContinueSectHelp();
  uint8_t FSectHelpCommand = 0;
  // The page the sect command menu opens on (1 master, 2 officer, 3 member);
  // the menu leaves its page here when it closes.
  uint8_t FSectMenuPage = 1;

  // --- Pet, follower and household commands (wb_commandform_household.cpp)
  void RunHouseholdCommand(int32_t Command);
  // The pet-trade partner pick.
  void PetTradePickPartner();
  void ExplosiveBoatConfirmed(bool OK, int32_t Tag);
  // The doll item kept while its merging into a doll cart is asked.
  struct TDollItem {
    uint16_t Item = 0;
    uint16_t Durability = 0;
    uint8_t Charges = 0;
  };
  TDollItem FDollItem;
  void DollCartConfirmed(bool OK, int32_t Tag);

  // --- Account, trade and service commands (wb_commandform_account.cpp) -----
  void RunAccountCommand(int32_t Command);
  void TradeTargetPicked();
  // The remains heir by name (the own name withdraws: id 0); the nickname
  // and the paid new name, refused with a filtered word or a blank.
  void RemainsHeirEntered(bool OK, const std::string& Text);
  void NicknameEntered(bool OK, const std::string& Text);
  void NewNameEntered(bool OK, const std::string& Text);
  // Item 37006-37015 used where the area cursor (shape 44) was clicked.
  void UseAreaItem(int32_t Item, int32_t Value, uint8_t Byte);
  std::string FFireworkText;  // GB: the text of the character firework
  // Launches the firework text in shape 1-6 at the map point (X, Y) from
  // the first free character-firework slot; false when none is free.
  bool StartCharacterFirework(uint8_t Shape, int32_t X, int32_t Y);

  // --- Fun-coin exchange menu (wb_commandform_funcoins.cpp) ----------------
  // The prize table (ExchangeList) in the shared list window; a row
  // (1-based) asks the count, whose answer sends the exchange.
  void ShowFunCoinExchange();
  void OnPrizeChosen(int32_t Row);
  void OnPrizeCountAnswer(bool OK, int32_t Number, int32_t Row);
  // A prize's row: the name, blanks up to 24 bytes, the price.
  static std::string PrizeRowText(const std::string& Name, uint16_t Price);

  // --- Command menu services (wb_commandform_services.cpp) -----------------
  // The capture pick keeps the man's id (not his place in the manager,
  // which may change before the reply); the reply's battle looks him up
  // and does nothing when he is gone.
  void OnCaptureTarget();
  void StartCaptureBattle();
  int32_t FCaptureTarget = -1;
  // The two targeted martial-art picks (the talismans' removal): a man's
  // id goes out; his name is kept when the directory knows him.
  void OnArtTargetA();
  void OnArtTargetB();
  // The jail reply's escape battle: only against a non-player character
  // under the cursor (anything else: nothing).
  void StartJailEscapeBattle();
  // The sea departure's target: water within 300 pixels each way.
  void OnSeaTarget();
  // The code (1-6) of the first requirement of art creation grade 1-3 the
  // own character misses, 0 when all are met; another grade is a range
  // error.
  static int32_t CheckArtCreation(int32_t Grade);
  void OnRecordArtAnswer(bool OK, int32_t Tag);
  void OnSelfChallengeAnswer(bool OK, int32_t Category);
  uint8_t FArtWeaponClass = 0;
  // The auction lookup: " 0 " cancels the last one; a known item is asked
  // for and its name goes first into prlfile\LookUpItem.txt (unless there).
  void OnLookupAnswer(bool OK, const std::string& Text);
  void SaveLookupName();
  std::string FLookupName;  // GB
  // The tips of dat\tip.dat, read once; a row (1-based) shows its text.
  int32_t LoadTips();
  void ShowTips();
  void OnTipChosen(int32_t Row);
  std::vector<TTipRecord> FTips;
  // A used place of bag 3 holds a wedding invitation (40386).
  static bool HasWeddingInvitation();
  // 1 when the last booking list the booking window loaded held the own
  // name: a booking confirmed then takes no second deposit.
  uint8_t FWeddingBooked = 0;
  // The light-shadow and pill lists of commands 8034 and 8037.
  void ShowLights();
  void ShowEffects();

  // The weapon kind of an item for the martial-art checks: 11-15 for the
  // item kinds 1-5, 0 for any other item (bare hands).
  static int32_t GetWeaponKind(int32_t ItemCode);
  // The placed object the last click acted on (the campfire of the grill
  // window, the own work area of the worker authorisation).
  int32_t FPlacedObjectId = 0;
  // The wish typed for the wish tree (GB, at most 32 bytes).
  std::string FWishText;

  // The NPC (or the item code) the current dialogue belongs to: the map
  // services that open a dialogue set the NPC, whose portrait the dialogue
  // shows; the merchant's actions set MerchantTalkTarget, which the rest
  // notice's OK and the merchant shop's close answer and clear.
  static constexpr int32_t MerchantTalkTarget = 58204;
  int32_t FTalkTargetId = 0;
  int32_t FTargetId = 0;
  std::string FTargetName;  // GB
  uint8_t FSparKind = 0;     // the spar invited to (0 one to one, 1 team): the answer's sub-code
  uint8_t FBattleSwitch = 0; // the three-state battle option (0-2) of message 189 and command 34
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
  // Set when the command menu starts mini-game kind 50 itself.
  uint8_t FLocalPlay = 0;
  // The sea battle of the headquarters running, which the NPC services read.
  uint8_t FSeaBattle = 0;
  // While set, the request to enter the headquarters war is refused with a
  // note and not sent.
  uint8_t FWarEntryLock = 0;
  // True when the name is not empty and holds no single-byte character up
  // to blank (the second byte of a double-byte character is not looked at).
  static bool IsNameWithoutBlanks(const std::string& Name);
  // Ends the pending map action that marked the own man (the intimacy
  // pick): his mark goes, the server hears the end (0xA3 11) and every
  // cursor mode ends.
  void CancelCursorCommand();
  // The item whose use waits for a prompt, a list choice, a confirmation
  // or a cursor pick (the slot: its bag slot waiting for a confirmation).
  // The code is also the last grilled food announced, and the grill
  // window's close clears it. Codes above 32767 are kept in their 16 bits:
  // read it as uint16_t.
  int16_t FUseItemCode = 0;
  int16_t FUseItemDurability = 0;
  uint8_t FUseItemCharges = 0;
  // 1 after the house tax item was used: the house tax menu pays with the
  // item.
  uint8_t FTaxByItem = 0;
  int32_t FUseItemSlot = 0;
  // The tick clock of the last item request that waits 5 s between uses.
  uint32_t FLastItemTick = 0;
  // The own guns (kept up to date by message 190) and the 1-based number
  // of the one whose magazine is being loaded.
  std::vector<Rpelk_GunInfo> FGuns;
  int32_t FGunNumber = 0;
  // The quick-reset state of learning points (a pill's fast point
  // consumption): on and the points spent per second. While it is on the
  // chat window reminds of it once a minute.
  uint8_t FQuickResetOn = 0;
  int32_t FQuickResetRate = 0;
  // The server's answer to the intimacy start: the cursor (shape 61, set
  // by the answer) picks the spouse for the love message.
  void StartTargetPick();
  // Command values 1-3 (169/116), kept for the commands that read them.
  uint16_t FCommandValues[3] = {};
  // The refuse-receive request of the chat-list editor that waits for its
  // answer: the name added or the row removed.
  std::string FRefusePendingName;
  int32_t FRefusePendingRow = 0;
  // The minute of the chat window's reminders of the quick reset and of
  // doubled proficiency.
  TvwTime FReminderTimer;
  // The close action of the box that tells the character was deleted: the
  // game ends.
  void RoleDeletedClosed();
  uint8_t FPickingTarget = 0;

  // Learning from a player master: the player picked as master and the two
  // flags set when the request goes out and cleared when the study window
  // closes; while FMasterListPending is set the learning requirements test
  // nothing.
  uint32_t FStudyTargetId = 0;
  uint8_t FStudyPending = 0;  // the next teaching list answers the study
  // Another player's teaching is looked at (the view command), or a player
  // offered to take the own character as apprentice (message 185/17, cleared
  // when the teaching view closes); the player looked at.
  uint8_t FViewTeachingPending = 0;
  uint8_t FMasterOfferPending = 0;
  // The player last chosen as a target: the one the teaching view looks at,
  // or the one the kids menu chose as the child's nanny.
  int32_t FTargetPlayerId = 0;
  uint8_t FMasterListPending = 0;
  // Quick spending of learning points (on and its rate are FQuickResetOn
  // and FQuickResetRate): the start of the limited run (item 63555) and the
  // tick it goes from.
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
  // The server forbids editing the sea zone (182/20): that message and, for
  // 3 s after it, the map painter end the editor. Set and cleared through
  // SetSeaZoneSwitch; SeaZoneSwitchOn clears it once its time is up.
  void SetSeaZoneSwitch(uint8_t On);
  bool SeaZoneSwitchOn();
  static constexpr uint32_t SeaZoneSwitchSpan = 3000;
  uint8_t FSeaZoneSwitch = 0;
  uint32_t FSeaZoneSwitchTime = 0;  // tick clock when it was set
  // The last sea-zone facility list (194/1): a 16-bit count and 9-byte
  // records, as it came.
  std::string FSeaZoneList;
  // Set once a facility list has been shown on the map.
  uint8_t FSeaZoneLoaded = 0;
  // The own self-created art whose light the server lets the player change
  // (182/12); 0 none. Set from the own created arts when the leave comes.
  uint16_t FArtToModify = 0;
  // Set, the personal letter being written goes to the customer-service
  // desk; cleared when it is sent or its window closes.
  uint8_t FMailToService = 0;
  // Set once the own man has greeted his master: the greeting is not
  // offered again.
  bool MasterGreeted = false;
  // What a choice of the master's apprentice list does: 1 expel, 2 send a
  // warning letter, 3 take a warning back.
  uint8_t ApprenticeAction = 0;
  // The six event-NPC switches the contest messages set.
  uint8_t FEventNpcSwitches[6] = {};
  // The special picture the server gave the own man (0 none): it outlives
  // map changes, so every map entry shows it again.
  uint16_t FOwnShape = 0;
};
extern std::unique_ptr<Twb_CommandForm> CommandForm;

// While the shared OK/Cancel dialog carries the command window's practice
// tag (not 0), any window other than the message box that goes modal or
// stops being modal closes the practice window.
void ClosePracticeForModalWindow(Twb_Form* Window);
