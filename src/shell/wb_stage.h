#pragma once
// The stage controller: the client's life from the opening picture (stage 0)
// through login (1), character creation (2) and the game world (3) to the
// close (4). It owns the game connection's life (connect, the login request,
// the reactions to disconnection and socket errors), the one way out of the
// game (QuitGame), the input callbacks the main form calls, the per-tick
// drain of received messages into the receive dispatcher, the movement
// throttle and the play-time reminders.
//
// Each group of operations has its own source file: wb_stage.cpp (life and
// stages), wb_stage_connect.cpp (connection and quitting), wb_stage_world.cpp
// (game-world services), wb_stage_dispatch.cpp (the receive dispatcher),
// wb_stage_login.cpp (the login result, the account messages and the login
// and creation steps), wb_stage_checksum.cpp (the data-file checksum reply),
// wb_stage_enter.cpp (world entry, map arrival, notices), wb_stage_names.cpp
// (the checks of typed names), wb_stage_<topic>.cpp for the receive handlers
// of the world (men, ground, role, chat, battle, rest, arts),
// wb_stage_prompts.cpp (the answers of the handlers' questions) and
// wb_stage_helpers.cpp (small services).
// Receive handlers of the game folders are free functions of their own
// folders (receive_handlers.h); their state lives there too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/match_store.h"
#include "shell/wb_stage_type.h"
#include "skills/kungfu/TVW_KF_Unit.h"

class ClientSocket;
class ReceiveTable;
class Surface;
class Twb_DarkCodeForm;
class Twb_DatePop;
class Twb_DragButton;
class Twb_LoginForm;
class Twb_MonthPop;
class Twb_NewRoleForm;
enum class SocketErrorEvent;

// What automatic reconnection keeps of the session: zeroed at creation.
struct TReconnectBlock {
  // The password the special settings took when automatic reconnection was
  // switched on: at most 16 bytes, upper-cased and XORed with a one-byte
  // key (ScrambleReconnectPassword). Whether one is stored is the switch's
  // value when the character's settings are loaded.
  std::string Password;
  uint8_t ActivityKind = 0;  // the captured activity (CaptureResumeActivity)
};

// The interrupted activity a map arrival resumes: kind (0 none), the
// automatic work's tool, spot, work kind, area and seed, the remembered
// flags, entries and values.
struct TResumeActivity {
  uint8_t Kind = 0;
  uint16_t Tool = 0;
  uint16_t SpotX = 0, SpotY = 0;
  uint8_t SpotKind = 0;
  int32_t Area = 0;
  uint16_t Seed = 0;
  // The gathering was stopped (action 3 sent) and not started again: a
  // fishing the player ended is not taken up on the next map.
  uint8_t Stopped = 0;
  uint8_t Flags = 0;
  uint32_t StartTime = 0;
  int32_t Item = 0;
  uint8_t StateByte = 0;
  int32_t Entries[3] = {};
  uint16_t StoveItem = 0;   // the alchemy chain's product and runs left
  int32_t StoveRuns = 0;
  int32_t PracticeValue = 0;
  int32_t PracticeLevel = 0;
  // An interrupted martial-art practice (kind 1): the refill switch, the
  // busy flag of the refill, the list top and the point of the last row
  // click.
  uint8_t Refill = 0;
  uint8_t Busy = 0;
  int32_t Top = 0, X = 0, Y = 0;
  // The kind of automatic work of the work mode 1-4: 5 farming, 4
  // fishing, 2 mining, 3 woodcutting; 0 for no mode.
  static constexpr uint8_t KindOfWorkMode(uint8_t Mode) {
    constexpr uint8_t kinds[5] = {0, 5, 4, 2, 3};
    return Mode <= 4 ? kinds[Mode] : 0;
  }
  // The work mode of an automatic-work kind 2-5; 0 for other kinds.
  static constexpr uint8_t WorkModeOfKind(uint8_t Kind) {
    constexpr uint8_t modes[6] = {0, 0, 3, 4, 2, 1};
    return Kind <= 5 ? modes[Kind] : 0;
  }
};

// A champion-king team as the server sends it (179 bytes): the password,
// string[8], then ten member names, string[16], the captain first. A
// field's text is its length byte (at most the field's size) of bytes.
struct TKingTeamRecord {
  static constexpr size_t Size = 179, MemberCount = 10;
  uint8_t Password[9] = {};
  uint8_t Members[MemberCount][17] = {};
  std::string GetPassword() const { return FieldText(Password, 8); }
  // Member 0-9 (0 the captain).
  std::string GetMember(size_t Index) const { return FieldText(Members[Index], 16); }
  bool InUse() const { return Members[0][0] != 0; }

private:
  static std::string FieldText(const uint8_t* Field, uint8_t Capacity) {
    const uint8_t length = Field[0] < Capacity ? Field[0] : Capacity;
    return std::string(reinterpret_cast<const char*>(Field + 1), length);
  }
};

// A champion-king prize: the item, how many may be withdrawn, its name
// from the item table (at most 20 bytes).
struct TKingPrizeRecord {
  uint16_t ItemCode = 0;  // 0 an empty row
  uint16_t Quantity = 0;
  std::string ItemName;
};

class Twb_StageCtrl {
public:
  // Sets the input callbacks, creates the connection (Commute), zeroes the
  // session state and enters stage 0.
  Twb_StageCtrl();
  // Frees the connection and the stage pictures.
  ~Twb_StageCtrl();
  Twb_StageCtrl(const Twb_StageCtrl&) = delete;
  Twb_StageCtrl& operator=(const Twb_StageCtrl&) = delete;

  // --- Life and stages (wb_stage.cpp) ----------------------------------------

  // Enters FNextStage.
  void SwitchStage();
  // Leaves the current stage (each step guarded), then enters the next one.
  void LeaveStage();
  // A key or a press on the opening picture (stage 0) leaves it; true when
  // it did, and the event goes no further.
  bool LeaveOpeningOnInput();
  // Once per main tick: drains the received messages, runs the send pump and
  // the window manager's deferred queues, then the stage's work.
  void Tick();
  // Draws the stage onto the frame surface Target.
  void DrawStage(Surface& Target);
  // Rebuilds the stage's surface-bound pictures after a surface
  // initialisation; FreeSurfaces drops them at the finalisation.
  void RestoreSurfaces();
  void FreeSurfaces();
  // The item picture store of the world stage (ItemPicDB) on the display's
  // frame, sized by the video memory class: made on entering the world and
  // at every surface initialisation in it.
  void MakeItemPictures();
  void EnterOpening();
  void EnterLogin();
  void EnterNewRole();
  void EnterGame();
  // Leaving the world: the music stops, the game windows go, the scene
  // cleans its world up, then the scene, the request builder and the item
  // picture store go.
  void LeaveGame();
  // LeaveGame without its music: the world's input, windows and objects go
  // (also when the form closes in the world).
  void FreeWorldStage();

  // --- Connection and login (wb_stage_connect.cpp) ---------------------------

  // Opens the game connection to FHost:FPort for Account and Password; the
  // login request goes when the socket reports the connection.
  void Connect(const std::string& Account, const std::string& Password);
  // Sends the login request again on the open connection.
  void ResendLogin(const std::string& Account, const std::string& Password);
  void OnConnected(ClientSocket& Socket);
  void OnDisconnected(ClientSocket& Socket);
  void OnSocketError(ClientSocket& Socket, SocketErrorEvent ErrorEvent, int& ErrorCode);
  void SetNewPassword(const std::string& Text) { FNewPassword = Text; }
  void SetSecondPassword(const std::string& Text) { FSecondPassword = Text; }
  // Overwrites the account and the passwords with filler texts.
  void WipeCredentials();

  // --- Quitting (wb_stage_connect.cpp) ---------------------------------------

  // The common way out, also the OK action of every fatal message box:
  // disconnects, forgets the credentials and closes the main form.
  void QuitGame();
  // The login window's close button and the 50-second connect time-out.
  void QuitFromLogin();
  void QuitAfterConnectTimeout();
  // True when the player is busy with an activity that automatic
  // reconnection covers; records its kind in FReconnect.
  bool CaptureResumeActivity();

  // --- Game-world services (wb_stage_world.cpp) ------------------------------

  // The movement throttle: at most one walk request every 600 ms; a request
  // within that time is held and sent by MovePump.
  void RequestMove(int32_t X, int32_t Y);
  void MovePump();
  void CancelPendingMove();
  // The scene-change request that the server relays to another map server.
  void Sd_ChangeScene(int32_t Map, int32_t X, int32_t Y, uint8_t Direction);
  // Adds the next play-time reminder to the chat window when it is due.
  void ShowPlayTimeReminder();
  // The view-switch button: the interior of a public vehicle closes (the
  // view goes back to it); the vehicle buttons hide and the map's weather
  // comes back.
  void ToggleInsideView();
  // The alight button: from inside the own vehicle the cart manager asks
  // whether to get off.
  void LeaveCart();

  // --- Login, password setup and creation steps (wb_stage_login.cpp) ---------

  // The name step of a new character: stores Name for the next slot
  // (FRoleName1 while the account has no character, else FRoleName2),
  // FRoleStep := FRoleSlot + 1, and sends the name request with that slot.
  void SendNameStep(const std::string& Name);
  // The role step: FRoleStep := Slot; the client information request, then
  // the role request with Slot and Text (the creation body once a new name
  // was accepted, empty for the account's existing character).
  void SendRoleStep(uint8_t Slot, const std::string& Text);
  // The position report of the own man (the held-back walk is dropped).
  void SendPosition(int32_t X, int32_t Y, uint8_t Direction);

  // Receive handlers of the login result and the account messages. Offsets
  // count from 0 in the body after the code byte; a body too short for a
  // field it reads raises ERangeError (the drain drops the message).
  void OnLoginResult(const std::string& Body);        // 1
  void OnCode3(const std::string& Body);              // 3: nothing
  void OnDisconnectNotice(const std::string& Body);   // 5
  void OnPasswordResult(const std::string& Body);     // 22
  void OnCreateRoleResult(const std::string& Body);   // 37
  void OnRoleDeleted(const std::string& Body);        // 54
  void OnReferrerPrompt(const std::string& Body);     // 148
  void OnAccountPoints(const std::string& Body);      // 157
  void OnShowLength(const std::string& Body);         // 255
  // 142: the data-file checksum reply in the mode of body byte 0. A data
  // file that cannot be opened raises EInOutError and nothing is sent.
  void OnChecksumRequest(const std::string& Body);

  // The shared message box with a close action (nullptr: none).
  void ShowNotify(const std::string& Text, const std::function<void()>& OnClose);
  // The close action of the login's error boxes: the login window takes
  // the player's input again.
  void BackToLoginInput();
  // The answer to the referrer prompt: a positive player id (after an
  // edition prefix), or Cancel for the own account.
  void OnReferrerEntered(bool OK, const std::string& Text);
  // The answer to the account points question: OK asks for the conversion.
  void OnPointsToFeeAnswer(bool OK);

  // --- Receive handlers of the world ----------------------------------------
  // Each takes the body after the code byte (offsets from 0). A body too
  // short for a field, a negative id where none may be or an index out of
  // range raises a range error that ends the handler; what it applied
  // before stays applied. Repeated records are counted by the bytes there
  // are, never by a count the server sends.

  // World entry and map changes (wb_stage_enter.cpp).
  void OnEnterWorld(const std::string& Body);    // 30
  void OnOwnMapChange(const std::string& Body);  // 8
  void OnManTeleport(const std::string& Body);   // 113
  void OnMapArrival(const std::string& Body);    // 49
  void OnTeamFollow(const std::string& Body);    // 28
  // The remembered interrupted activity resumed after a map arrival.
  void ResumeActivity();

  // Characters on the map (wb_stage_men.cpp).
  void OnMenAppear(const std::string& Body);       // 2
  void OnMenAppearance(const std::string& Body);   // 48
  void OnMenEnter(const std::string& Body);        // 97
  void OnManLeave(const std::string& Body);        // 98
  void OnMenWalk(const std::string& Body);         // 6
  void OnManPlace(const std::string& Body);        // 7
  void OnManEmote(const std::string& Body);        // 19
  void OnNickname(const std::string& Body);        // 21
  void OnEquip(const std::string& Body);           // 23
  void OnUnequip(const std::string& Body);         // 24
  void OnManFallen(const std::string& Body);       // 29
  void OnPlayerRecords(const std::string& Body);   // 64
  void OnPlayersOnline(const std::string& Body);   // 96
  void OnSectRecord(const std::string& Body);      // 67
  void OnOrgRecords(const std::string& Body);      // 68
  void OnPartyMembers(const std::string& Body);    // 69
  void OnManFlash(const std::string& Body);        // 126
  void OnManKind(const std::string& Body);         // 130
  void OnManFollower(const std::string& Body);     // 134
  void OnManMarkLevel(const std::string& Body);    // 135
  void OnPlayerSect(const std::string& Body);      // 150
  void OnManItemEffect(const std::string& Body);   // 158
  void OnManBadge(const std::string& Body);        // 167

  // Ground items and relics (wb_stage_ground.cpp).
  void OnGroundItems(const std::string& Body);     // 61
  void OnRelics(const std::string& Body);          // 66
  void OnRelicsAdded(const std::string& Body);     // 131
  void OnRelicRefused(const std::string& Body);    // 132
  void OnItemsDropped(const std::string& Body);    // 13
  void OnItemsGone(const std::string& Body);       // 53
  void OnDropRefused(const std::string& Body);     // 16
  void OnDropDone(const std::string& Body);        // 168
  void OnOwnedItemGone(const std::string& Body);   // 17
  void OnRelicPermission(const std::string& Body); // 41

  // Own character state (wb_stage_role.cpp).
  void OnItemCount(const std::string& Body);       // 11
  void OnItemsGiven(const std::string& Body);      // 36
  void OnVitalMaxima(const std::string& Body);     // 99
  void OnRoleValues(const std::string& Body);      // 114
  void OnRoleValues3(const std::string& Body);     // 118
  void OnAttributes(const std::string& Body);      // 123
  void OnArtProgress(const std::string& Body);     // 128
  void OnItemState(const std::string& Body);       // 147
  void OnRoleRecord(const std::string& Body);       // 159
  void OnRoleNotice(const std::string& Body);       // 138
  void OnRoleEffect(const std::string& Body);       // 153
  void OnSceneSwitch(const std::string& Body);      // 129
  void OnClockValues(const std::string& Body);      // 51
  void OnBountyStates(const std::string& Body);     // 161
  void OnBountyTaken(const std::string& Body);      // 162
  void OnMapMarks(const std::string& Body);         // 149
  // Puts up to Count free pieces of Item on the shortcut bar and saves the
  // bar into the current page.
  void RefillShortcutBar(uint16_t Item, int32_t Count);
  // With no piece of 28007 on the shortcut bar: two pieces or more go up
  // (at most 400), fewer ask the server for supply 4.
  void RefillBarOrAskSupply28007();

  // Chat lines and notices (wb_stage_chat.cpp).
  void OnChatLine(const std::string& Body);         // 4
  void OnNotice(const std::string& Body);           // 20
  // Shows a server system message of a kind (every kind but 4, which
  // carries numbers, not a text): daily news, the second window's rows,
  // system lines.
  void ShowSystemMessage(uint8_t Kind, const std::string& Text);
  void OnSellLine(const std::string& Body);         // 120
  void OnServiceChat(const std::string& Body);      // 199

  // Chat requests (wb_stage_chat.cpp). Each but the customer-service line
  // carries the item-link block of the control panel's chat input (a lone
  // 0 without links or without the panel).
  void SendWorldChat(const std::string& Text);      // channel 1
  void SendImmortalChat(const std::string& Text);   // 2
  void SendSectChat(const std::string& Text);       // 4
  void SendOrgChat(const std::string& Text);        // 5
  void SendTeamChat(const std::string& Text);       // 6
  void SendFlowerMessage(const std::string& Text);  // 11
  void SendLanternWish(const std::string& Text);    // 13
  void SendPrivateChat(int32_t TargetId, const std::string& Text);
  // To the players in view, the first 255 of them.
  void SendLocalChat(const std::vector<int32_t>& Ids, const std::string& Text);
  void SendServiceChat(const std::string& Text);

  // Message family 190: the sub-code is the first body byte; each folder
  // registers its sub-codes (its family190.cpp), these take the data after
  // it and are defined there.
  void OnLifelongSect(uint8_t SubCode, const std::string& Data);  // 20, 21, 52
  void OnBonusEnded(uint8_t SubCode);                              // 24-29
  void OnSocketDone(const std::string& Data);                      // 50
  void OnGunLoad(bool Loading, const std::string& Data);           // 9, 10
  void OnEmbraceRequest(int32_t Player);                           // 11
  void OnEmbraceActions(const std::string& Data);                  // 15
  void OnPlayerFound(const std::string& Data);                     // 17

  // Battle start and duels (wb_stage_battle.cpp).
  void OnBattleStart(const std::string& Body);       // 209
  void OnDuelMessage(const std::string& Body);       // 50/0-2
  void OnBattleSideValues(const std::string& Body);  // 50/3-11

  // Rest, jail and dialogue (wb_stage_rest.cpp).
  void OnRestPrice(const std::string& Body);    // 139
  void OnRestResult(const std::string& Body);   // 95
  void OnTalkText(const std::string& Body);     // 94
  void OnJail(const std::string& Body);         // 175
  // 115, 121, 144: the body to the list pop-up builder.
  void OnServerList(uint8_t Code, const std::string& Body);

  // Martial arts, practice and rebirth (wb_stage_arts.cpp).
  void OnArtsList(const std::string& Body);          // 170
  void OnStudyReply(const std::string& Body);        // 104
  void OnPracticeResult(const std::string& Body);    // 112
  void OnNeiliResult(const std::string& Body);       // 111
  void OnReadiedArt(const std::string& Body);        // 110
  void OnArtsRemoved(const std::string& Body);       // 122
  void OnArtUseResult(const std::string& Body);      // 143
  void OnIntimidateResult(const std::string& Body);  // 127
  void OnConsider(const std::string& Body);          // 117
  void OnRebirth(const std::string& Body);           // 176

  // --- Prompts and answer callbacks (wb_stage_prompts.cpp) ------------------
  // The answers of the questions other handlers ask: a negative tag ends
  // an answer without sending.
  void AnswerShipQuestion(bool OK, int32_t Tag);
  void AnswerSectInvite(bool OK, int32_t Tag);
  // Invitations are refused on the maps where no spar may be, and for the
  // own id while the own figure is a merchant's.
  void AnswerTournamentInvite(bool OK, int32_t Tag);
  void AnswerSparInvite(bool OK, int32_t Tag);
  // The name prompts and their answers; a rejected name asks again. The
  // rename prompt cannot be cancelled while its cancel button is hidden.
  void AskRename();
  void OnRenameAnswer(bool OK, const std::string& Text);
  void AskSectName();
  void OnSectNameAnswer(bool OK, const std::string& Text);
  void AskChildName();
  void OnChildNameAnswer(bool OK, const std::string& Text);
  void ShowPkAgreement();
  void RemoveQuestItems();

  // --- Stage helpers (wb_stage_helpers.cpp) ----------------------------------
  // Flag sets A (1..40), B (1..6400), C (1..400): flag n in byte (n-1) div 8
  // at bit n mod 8. A flag above the set's size tests false and is not set;
  // flag 0 is a range error.
  bool TestFlagA(int32_t N) const;
  bool TestFlagB(int32_t N) const;
  bool TestFlagC(int32_t N) const;
  void SetFlagA(int32_t N, bool On);
  void SetFlagB(int32_t N, bool On);
  void SetFlagC(int32_t N, bool On);
  // The money buttons' position file (prlfile\MoneyBtn<own id>.prl).
  void LoadMoneyButtons();
  void SaveMoneyButtons();
  // A money button pressed: its owners' steps run (tag 0 opens the mall,
  // tag 1 the month card window).
  void OnMoneyButton(int32_t Tag);
  // The two money buttons of the world stage outside a match server, tags
  // 0 and 1; a drag moves them and its end saves their places.
  void CreateMoneyButtons();
  std::unique_ptr<Twb_DragButton> FMoneyButtons[2];
  // The names of ships and children: no byte up to blank, not "系统", no
  // refused character, no listed word.
  bool IsNameAllowed(const std::string& Text) const;
  // Forbidden characters of a received text masked with punctuation.
  static std::string MaskText(const std::string& Text);
  // The first 5 bytes of a name (6 without the edition flags).
  static std::string ShortenName(const std::string& Name);
  // The names of the founded sects 101-240 of the match server's zones
  // 1-200 (at most 8 bytes each), kept while playing on the match server;
  // empty for any other zone or sect and for a name not received.
  const std::string& GetServerSectName(int32_t Zone, int32_t Sect) const;
  void SetServerSectName(int32_t Zone, int32_t Sect, const std::string& Name);
  std::vector<std::string> FServerSectNames;  // (zone - 1) x 140 + sect - 101
  // The match server's stores (message 50), cleared by the login reply:
  // the game tables, the ranking history (at most RankingRows rows) and the
  // box-opening ranking (at most BoxRankingRows rows, row k is rank k).
  TMatchTableStore FTables;
  std::vector<TRankingRow> FRanking;
  std::vector<TBoxRankRecord> FBoxRanking;
  // The house piece (slot 1..120) whose cabinet or bookcase is open.
  uint8_t FStorageFurniture = 0;
  // The lotto draw number the server gave last, for the draw results window.
  uint16_t FLottoDraw = 0;
  // Id (0: the own character) is one of the four game-master characters,
  // while the own character's game-master flag is set.
  bool IsGmCharacter(int32_t Id) const;
  bool IsIdListed(int32_t Id) const;
  // The first of the five 3-byte entries whose key byte is Key: its 16-bit
  // value and its byte; zeros when none.
  void FindTableEntry(uint8_t Key, uint16_t& Value, uint8_t& Byte) const;
  // The martial-art study window, the NPC shop window or the composition
  // window exists: a team invitation is refused meanwhile.
  bool IsBusyWindowOpen() const;
  // A character's shown equipment changed: State 0 put on, 1 taken off.
  void OnEquipmentChanged(uint16_t Item, uint8_t State);
  // The countdown answers of the embrace (sub-code 10) and child (12)
  // questions of family 190.
  void OnAnswerA3Sub10(bool OK, int32_t Tag);
  void OnAnswerA3Sub12(bool OK, int32_t Tag);
  // The safe box's monthly rent question (tag: the rent): OK pays it when
  // the own money covers it.
  void OnMonthlyRentAnswer(bool OK, int32_t Amount);
  void ClearResumeActivity();
  // Installs a cursor file of the data folder as screen cursor Number and
  // shows it; the cursor subsystem loads the files.
  void InstallScreenCursor(int32_t Number, const std::string& File, bool Locked);
  // The per-login tables cleared by a new login: the flag sets, the id
  // list, the five entries and the match server's stores (the home
  // servers' sect names and arts among them).
  void ClearLoginTables();

  // --- Name checks (wb_stage_names.cpp) --------------------------------------

  // A typed name: false when a double-byte character is forbidden, not
  // BIG5-shaped or in the refused ranges, or a single byte is NUL, blank or
  // one of ! # $ % & ( ) + / < = ? [ \ ] { }.
  static bool IsNameTextAllowed(const std::string& Text);
  // Whether the word list finds a listed word in Text; false on servers of
  // groups 3 and 4.
  bool HasDirtyWord(const std::string& Text) const;

  // --- Receive dispatcher (wb_stage_dispatch.cpp) ----------------------------

  // Hands one received message to the handler of its code.
  void Dispatch(int32_t Code, const std::string& Body);
  // Dispatches every queued received message, each in its own guard.
  void DrainMessages();
  // The handler of the battle messages: code and body go unchanged to the
  // battle message receiver.
  void ForwardBattleMessage(uint8_t Code, const std::string& Body);

  // --- State -----------------------------------------------------------------

  TStage FStage = TStage::Opening;
  TStage FNextStage = TStage::Opening;  // the stage the next SwitchStage enters
  std::string FAccount;
  std::string FPassword;
  std::string FNewPassword;
  std::string FSecondPassword;
  std::string FHost;        // game server address and port used by Connect
  int32_t FPort = 0;
  uint8_t FConnecting = 0;  // 1 from Connect until the socket reports the connection
  uint32_t FConnectStart = 0;
  uint8_t FSessionEnded = 0;  // the server ended the session (kick, refused login)
  // The handler that ended the session closed the connection itself: the
  // close it made is no lost connection.
  uint8_t FDroppedBySelf = 0;
  uint8_t FMatchWait = 0;     // moving to a match server: input is ignored
  uint8_t FSkipNewRole = 0;   // the account has a character: no creation stage
  uint8_t FDrawAllowed = 0;   // frames are drawn only while set
  uint8_t FQuitting = 0;      // quitting at once, without a message box
  uint8_t FLogoutAsked = 0;   // the player's log-out request was sent
  int32_t FSocketErrors = 0;  // send and receive errors reported by the socket
  std::unique_ptr<Surface> FBackground;   // opening picture or login background
  std::unique_ptr<Surface> FBackground2;  // optional second opening picture
  int32_t FOwnId = 0;
  // The picture the own man takes when the guessing cursor's time runs out.
  int32_t FPendingShape = 0;
  // The player whose combined-technique partner invitation is being asked.
  int32_t FPartnerInviterId = 0;
  // Masters and apprentices: the player who asked to become the own
  // apprentice or offered to take the own character (the answers go to
  // him), the offering master's name, and the sect traits of the master
  // whose teaching is shown (trait i is its byte less 100).
  int32_t FMasterPartnerId = 0;
  std::string FOfferingMasterName;  // GB
  uint8_t FSectTraitsLoaded = 0;
  int16_t FSectTraits[10] = {};
  // One stored item: the strongbox's withdrawal rows (at most 5000) and the
  // storage box's records (at most 100, sorted by code, equal codes in
  // arrival order).
  struct TStoredItemRecord {
    uint16_t Code = 0, Durability = 0, Count = 0;
    uint8_t Charges = 0;
    std::string Name;  // GB, at most 20 bytes
  };
  std::vector<TStoredItemRecord> FWithdrawList;
  // The strongbox list leaves out entries without pieces and loses a row
  // when its entry empties, so row n (1-based) shows the n-th entry that
  // holds pieces: the entry of a row (0 none), and the row an entry that
  // holds pieces is shown on.
  int32_t WithdrawEntryOfRow(int32_t Row) const;
  int32_t WithdrawRowOfEntry(int32_t Entry) const;
  static constexpr size_t StoredItemCapacity = 100;
  std::vector<TStoredItemRecord> FStoredItems;
  // The strongbox list's row (1-based entry of FWithdrawList) or the
  // logistics lists' row (1-based) and the quantity chosen; the storage box's row (1-based record of FStoredItems).
  // Each keeps the last choice for the answer that reads it.
  int32_t StoredRow = 0;
  int32_t StoredAmount = 0;
  int32_t BoxRow = 0;
  // Message 50/71: the server has locked item actions (1 on, 2 off): no
  // bag drop, no safe trade and no bonus drop meanwhile.
  uint8_t FActionLock = 0;
  // The own character takes part in a contest (set by 153/3; no handler
  // clears it): nothing is dropped and some commands are refused.
  uint8_t FInContest = 0;
  // Up to 12 battle pieces of the next headquarters battle (entries 1-12;
  // an id of 0 is an empty entry), placed by the battle set-up.
  struct TBattlePiece {
    int32_t Id = 0;
    uint16_t Col = 0, Row = 0;
  };
  TBattlePiece FBattlePieces[13];
  // The scene-element values of the village or town map's plots (100 on a
  // village map, 87 on a town map) as the plot lists gave them; entering
  // such a map applies them.
  std::vector<int32_t> FPlotElements;
  uint32_t FGameStart = 0;     // tick clock at entering stage 3
  int32_t FRemindersShown = 0;
  uint8_t FMovePending = 0;    // a walk request is held back by the throttle
  int32_t FPendingX = -1, FPendingY = -1;  // the first held-back target; -1 none
  int32_t FLastTargetX = 0, FLastTargetY = 0;
  uint32_t FLastMoveSent = 0;
  uint8_t FMoveLock = 0;       // walking clicks are ignored while set
  TReconnectBlock FReconnect;

  // Login and character creation.
  uint8_t FPasswordThenCreate = 0;  // password setup first, then character creation
  uint8_t FPasswordThenEnter = 0;   // password setup first, then the world
  int32_t FRoleSlot = 0;            // characters the account has (0 or 1)
  int32_t FRoleStep = 0;            // slot (1 or 2) of the last name or role request
  std::string FRoleName1, FRoleName2;
  uint8_t FBaseAttributes[7] = {};  // base attributes of a new character
  uint8_t FRoleBytes[7] = {};       // the seven bytes after the role text of message 1
  int32_t FReferrerValue = 0;       // the value of the referrer prompt
  // The leader of the organisation that asked to merge with the own one,
  // kept for the answer (message 173 sub-code 11).
  int32_t FMergeLeaderId = 0;
  // The sea headquarters' sacred beast: the feeding amount per unit the
  // server gave, and the beast's value from its message (-1 until the first
  // one: the rank list asks the server).
  int32_t FFeedAmount = 0;
  int32_t FSeaBeastValue = -1;
  int32_t FServerNo = 0;            // the game server's number (its group rules the word test)
  // Kept from the world entry's tail: the organisation-war calendar switch
  // (it opens at 1 and above) and a byte of the shell's.
  uint8_t FOrgWarCalendar = 0;
  uint8_t FEnterByte = 0;
  // The windows of the login stage (login, password setup) and of the
  // creation stage, made when the stage is entered and freed when it is left.
  std::unique_ptr<Twb_LoginForm> FLoginForm;
  std::unique_ptr<Twb_DarkCodeForm> FDarkCodeForm;
  std::unique_ptr<Twb_NewRoleForm> FNewRoleForm;
  std::unique_ptr<Twb_MonthPop> FMonthPop;  // the birthday pop-ups of creation
  std::unique_ptr<Twb_DatePop> FDatePop;

  // The input callbacks the main form hands its events to.
  std::function<void(uint16_t& Key, uint8_t Shift)> FOnKeyDown, FOnKeyUp;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> FOnMouseDown,
      FOnMouseUp;
  std::function<void(uint8_t Shift, int32_t X, int32_t Y)> FOnMouseMove;
  std::function<void()> FOnDblClick;
  std::function<void(uint8_t Char)> FOnChar;

  // World state of the receive handlers.
  uint8_t FRegroup = 0;       // the team directory is rebuilt on arrival
  // The items on the own pet: 4 columns of 25 rows (entry column x 25 +
  // row), and the copy the pet errand window works on, 3 columns of 34 rows;
  // an entry is free while its item is 0. The weight is that of the entries
  // of FPetBag. The pending lists are the 5-byte item lists of the last put,
  // take and errand requests, until their answers come.
  Rtul_ItemType FPetBag[100] = {};
  Rtul_ItemType FPetBagCopy[102] = {};
  int32_t FPetBagWeight = 0;
  std::string FPetPutPending, FPetTakePending, FPetErrandItems;
  uint8_t FBattleExpHigh = 0;       // the battle experience's high counter
  // The event stage (0-5) that picks the picture of NPC 56666 on map 2885.
  uint8_t FEventStage = 0;
  // The stall bubble's interface pictures, looked up once when the world
  // stage starts: "vendor03" for stalls and signs in the right half of the
  // screen, "vendor04" for the left half; -1 when the cache has none.
  int32_t FStallBubbleRight = -1, FStallBubbleLeft = -1;
  // The tournament's first, second and third place as the statues show
  // them: name (GB) and figure byte (1 or 2).
  struct TChampionRecord {
    std::string Name;
    uint8_t Figure = 0;
  } FStatueHolders[3];
  // The inner pill as message 189/69 kind 2 sends it (29 bytes): element
  // at 4, level value (level x 100 + percent) at 5, effect percent at 7,
  // pill value at 8, gathered flag at 12, strengthening level at 17; the
  // other bytes kept as sent.
  uint8_t FInnerPill[29] = {};
  int32_t FOnlineTime = 0;    // accumulated online time in ke (75 s), message 51
  // The battle commands 30-33 of the special weapons (server messages fill
  // them): 2 entries for the weapons 15901-15906 and 20 for the special
  // weapon ranges, each a weapon value and two command bytes (1-4 mean
  // commands 30-33). The halving flag halves the light-body jump's reach.
  struct TSpecialWeaponEntry {
    uint16_t Value = 0;
    uint8_t Commands[2] = {};
  };
  TSpecialWeaponEntry FSpecialWeapons[2], FSpecialWeaponRanges[20];
  uint8_t FJumpHalving = 0;
  // The headquarters' white-tiger and qilin guardian flags: their guard
  // buildings (44005, 44007) stand one cell larger in battle kinds 5 and 15.
  uint8_t FWhiteTigerGuardian = 0, FQilinGuardian = 0;
  // The three fighter ids that battle kind 28 marks when they join (messages
  // 219 and 220); no message of the world fills them yet.
  int32_t FKind28Ids[3] = {};
  // The two guardian gods (message 169/186; 24 bytes each on the wire): the
  // god's kind 1-6 (0 an empty shrine, 249-254 a record that cannot be
  // used), level, the six effect values, experience and devotion (0-100),
  // the effect points not yet allocated, the flower offerings made, the
  // ritual time (non-zero while the god is entrusted) and the possession
  // state (non-zero while this god possesses the character). FCurShrine is
  // the god shown: 1 or 2; 253 and 254 show none.
  struct TShrineRecord {
    uint8_t Kind = 0;
    uint8_t Level = 0;
    uint8_t Effects[6] = {};
    uint8_t Experience = 0;
    uint8_t Devotion = 0;
    uint8_t FreePoints = 0;
    uint8_t Flowers = 0;
    double RitualTime = 0;
    int32_t Possession = 0;
  };
  TShrineRecord FShrines[2];
  // The guard beasts of the headquarters 1-8: size level (0 none, 1-5) and
  // the guard's creature picture.
  struct THqGuard {
    uint8_t Level = 0;
    uint16_t Picture = 0;
  };
  THqGuard FHqGuards[9];
  uint8_t FCurShrine = 0;
  // The own pet shark for the whole game (message 172; 74 bytes on the
  // wire, sub-code 14): shark id 0 while the player keeps none.
  struct TSharkPetRecord {
    std::string Name;  // at most 16 bytes
    int32_t SharkId = 0;
    uint8_t Strength = 0, Speed = 0, Stamina = 0, Burst = 0;
    uint8_t Satiety = 0;
    uint8_t Look = 0;  // 1-4, the care window's picture
    uint16_t Training = 0;
    uint8_t FreePoints = 0;
    uint8_t ResetPillTaken = 0, PowerPillsEaten = 0;
    uint8_t TrainingsToday = 0, GamesToday = 0;
    double TimeA = 0, TimeB = 0, TimeC = 0;  // kept, not shown
  };
  TSharkPetRecord FShark;
  // The number of valid records of the martial-art manager's self-created
  // art table.
  int32_t FCreatedArtCount = 0;
  // Self-created arts per owner 1..200: records 10001..12400 at vector index
  // record - 10001; an owner has its records once one is written.
  std::map<int32_t, std::vector<TCreatedArtRecord>> FOwnerArts;
  // A spar invitation's countdown is up; a spar battle's start clears it.
  uint8_t FSparInvitePending = 0;
  // Set once the free-PK notice was shown or accepted: it is asked once a
  // run. The stage controller keeps it, not the command window, because a
  // move to a match server leaves the world and enters it again.
  uint8_t FPkAgreed = 0;
  uint8_t FDuelWait = 0;
  uint8_t FHqUpgraded[8] = {};  // headquarters 1-8 (at 0-7) upgraded  // a duel invitation from the command menu waits for its answer
  std::string FServerTimeText;
  int32_t FChildNumber = 0;   // the child the name prompt names
  uint8_t FEquipMarker = 0;   // item 27173 is worn
  uint8_t FSavedActionByte = 0;
  uint8_t FHasSavedActionByte = 0;
  uint8_t FFlagsA[5] = {};
  uint8_t FFlagsB[800] = {};
  uint8_t FFlagsC[50] = {};
  int32_t FIdList[200] = {};
  int32_t FIdCount = 0;
  // The contest switches (169/47): while either is set the special battle
  // weapons 58603-58635 cost a tenth of their inner strength.
  uint8_t FContestSwitchA = 0, FContestSwitchB = 0;
  // The battle markers of the special battles (object code 0: free), in
  // the order the server gave them.
  struct TBattleMarker {
    int32_t Code = 0;
    uint16_t X = 0, Y = 0;
  };
  TBattleMarker FBattleMarkers[12];
  uint8_t FTableEntries[5][3] = {};
  // The 7-byte block a reward list keeps (169/151, k 57).
  uint8_t FSevenBytes[7] = {};
  // The logistics centre's grant (1) or revocation (2) waiting for its
  // answer.
  uint8_t FLogisticsUserMode = 0;
  // The event map of the house floor being entered (its objects are loaded
  // from it).
  int32_t FHomeEventMap = 0;
  TResumeActivity FResume;
  // Set while the auction window is closed by force; auction messages are
  // ignored until the server's closing answer.
  uint8_t FSellsForcedClose = 0;
  // Set by trade and shop messages while a trade is busy: no computer-
  // controlled fighter of a battle decides meanwhile.
  uint8_t FTradeBusy = 0;
  // The mall's three featured goods (item ids, 0 none), from message 172
  // sub-code 52.
  uint16_t FMallFeatured[3] = {};
  // The attribute weapons: the own four records of 24 bytes and all forty
  // of 25 bytes, numbered from 1 (message 50 fills them).
  static constexpr int OwnAttrWeaponCount = 4, AttrWeaponCount = 40;
  uint8_t FOwnAttrWeapons[OwnAttrWeaponCount][24] = {};
  uint8_t FAttrWeapons[AttrWeaponCount][25] = {};
  // The sacred beast's level from its message; products 49057 + k need at
  // least k - 1.
  uint8_t FSeaBeastLevel = 0;
  // Set while a jade item's effect lasts; the jade items wait for it.
  uint8_t FJadeOn = 0;
  // The champion-king register (teams 1-20 at 0-19) and prize list (rows
  // 1-600 at 0-599), filled by the contest messages.
  static constexpr int KingTeamCount = 20, KingPrizeRows = 600;
  TKingTeamRecord FKingTeams[KingTeamCount];
  TKingPrizeRecord FKingPrizes[KingPrizeRows];
  // Screen cursor files installed by number.
  std::map<int32_t, std::string> FScreenCursors;

  // Every subsystem's receive handlers, filled at creation.
  std::unique_ptr<ReceiveTable> FReceiveTable;

private:
  // The quick-quit test of the disconnect and error handlers: true when it
  // quit at once.
  bool QuickQuit();
  // A fatal message box whose OK ends the game.
  void ShowFatal(const std::string& Text);
  // A connection that cannot be made outside the login stage: the quick quit,
  // else "网路传输中断，游戏即将结束".
  void ConnectionLost();
  // Closes the connection of an ended session; its box stays up until the
  // player answers it.
  void DropEndedSession();
  void SendWalkFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // The login background of the program folder into FBackground.
  void LoadLoginBackground();
  void CloseMainForm();
  // Unregisters a window of the login or creation stage and frees it.
  void FreeStageWindow(std::unique_ptr<class Twb_GrBasic> Window);
  // Login result helpers (wb_stage_login.cpp).
  void ShowEnding(const std::string& Text);  // a box whose close ends the game
  void LoginRefused(uint8_t Reason);
  void ApplyServerVariant(uint8_t Variant);
  void ReadNoRoleRest(const std::string& Rest);
  void ReadRoleRest(const std::string& Rest);
  void ShowPasswordSetup();
  void SendChecksumReplies();
  void ChooseRoleSlot1();
  void OpenTopUpWindow();
  void AskReferrer();
  void SetNormalCursor();
  void ReleaseModalWait();
  // Whether an invitation answered OK is accepted (wb_stage_prompts.cpp).
  bool AcceptsInvite(bool OK, int32_t Tag) const;
};

// The data-file checksums of the checksum reply, computed in Mode (0, 1 or
// 2; any other mode sums nothing): FileChecksum of one file of the data
// folder, BuildChecksumReply of the seventeen files in order, 4 bytes each
// little-endian. A file that cannot be opened raises EInOutError.
int32_t FileChecksum(const std::string& FileName, uint8_t Mode);
// The seventeen files of the reply, in its order.
extern const char* const ChecksumFiles[17];
std::string BuildChecksumReply(uint8_t Mode);

// The champion record: made by the start, kept for the run.
class Twb_RankUnion {
public:
  Twb_RankUnion() = default;
  // Reads the record from the body's start: player id; when it is 0 or
  // less everything else is cleared; otherwise organisation id, state and
  // name (at most 16 bytes kept); the organisation's name is looked up.
  void Read(const std::string& Body);
  int32_t FPlayerId = 0;
  int32_t FOrgId = 0;
  uint8_t FState = 0;
  std::string FName;
  std::string FOrgName;  // GB; the union statue's title
  // The champion's statue as the NPC rules place it.
  int32_t FStatuePicture = 0, FStatueX = 0, FStatueY = 0;
};
extern std::unique_ptr<Twb_RankUnion> RankUnion;
