#pragma once
// The request builder: one operation per request kind, each turning its
// arguments into one request (code byte, then the fields in order,
// little-endian) and queueing it on the connection at once. The operations
// of the request catalogue are added per topic; this holds the object, its
// small state and the helpers every operation shares.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Twb_Commute;
struct TSubRequestCode;

// The game's side of the request builder: what a request reads of the own
// character and what it changes in the game (the race route's progress and
// its notices, the stage's held walk). The shell installs it; while none is
// installed there is no own man and nothing is changed.
class TMsgSenderGame {
public:
  virtual ~TMsgSenderGame() = default;
  // The own man's cell and map; false while there is none.
  virtual bool OwnMan(int32_t& X, int32_t& Y, int32_t& Map) = 0;
  // The own character's race route (1..4), next point (1..75) and finish
  // flag; false while there is no own character.
  virtual bool RaceProgress(int32_t& Route, int32_t& Point, int32_t& Finish) = 0;
  virtual void SetRacePoint(int32_t Point) = 0;
  virtual void ClearRaceFinish() = 0;
  // A notice (GB text) in the chat window.
  virtual void Notice(const std::string& Text) = 0;
  // Drops the walk the stage controller holds back.
  virtual void CancelHeldWalk() = 0;

  // What some requests of the catalogue read or keep. Each answers "nothing
  // known" until the game overrides it: no pending slot, no lock, no window.

  // The texts the answers of the pet bank and the pet life skills read back.
  enum class TKeptText { PetBank1, PetBank2, PetLifeSkill };
  virtual void KeepSentText(TKeptText /*Which*/, const std::string& /*Text*/) {}
  // The own character's pending teleport slot (0: none) and its clearing.
  virtual uint8_t PendingTeleportSlot() { return 0; }
  virtual void ClearPendingTeleportSlot() {}
  // Whether the martial-art study window exists.
  virtual bool StudyArtWindowOpen() { return false; }
  // The headquarters drawing's rest flag.
  virtual bool HeadquartersResting() { return false; }
  // The command menu's war-entry lock: while set the headquarters war
  // cannot be entered.
  virtual bool HeadquartersWarLocked() { return false; }
  // The own character's money lock.
  virtual bool MoneyLocked() { return false; }
  // Whether the own character's id lies in a staff range that invites no
  // one to trade.
  virtual bool OwnTradeInviteBarred() { return false; }
  // The own character's id (0 while there is none).
  virtual int32_t OwnCharacterId() { return 0; }
  // Whether the own character's id lies in the reserved staff range that
  // may only watch battles (no battle start but mode 6).
  virtual bool OwnIdReserved() { return false; }
  // While a battle state exists or the scene is in battle mode.
  virtual bool InBattle() { return false; }
  // The martial-art drill window: false while there is none; else its value
  // and whether the player leaves the game after the drill.
  virtual bool DrillWindow(uint16_t& /*Value*/, bool& /*LeaveAfter*/) { return false; }
  // The drill window is closed and freed.
  virtual void CloseDrillWindow() {}
  // The player ends the game: the player-ended flag and the quit preparation.
  virtual void PrepareQuit() {}
  // The game-master window: the text typed there, and what the window
  // manager remembers of the last game-master request.
  virtual std::string GmWindowText() { return std::string(); }
  virtual void RememberGmRequest(int32_t /*Target*/, uint8_t /*Command*/, int32_t /*Value*/,
                                 uint8_t /*Extra*/, const std::string& /*Text*/) {}
  // The class byte the art-selection request carries for an art (the
  // special arts have classes of their own).
  virtual uint8_t SelectedArtClass(uint8_t Class, uint16_t /*ArtId*/) { return Class; }
  // A battle information query of this kind (0-10) is about to be asked:
  // the battle controller's answer slot of the kind is cleared.
  virtual void ClearBattleInfoAnswer(uint8_t /*Kind*/) {}
};

extern TMsgSenderGame* MsgSenderGame;

class Twb_MsgSender {
public:
  // Requests go to Connection, which outlives the builder.
  explicit Twb_MsgSender(Twb_Commute& Connection);

  // The next position report goes out even for the cell last reported.
  void ResetLastPosition();

  static std::string WordToLEBytes2(int32_t Value);
  static std::string IntToLEBytes4(int32_t Value);
  // Whether every value of the fields that must not be negative is at least
  // 0. A request with a negative one is refused: nothing is queued, and the
  // window that asked for it goes on (the refusal raises nothing).
  static bool NonNegative(std::initializer_list<int32_t> Values);
  // True when Left <= X <= Right and Top <= Y <= Bottom.
  static bool InRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t X,
                     int32_t Y);

  // One code byte followed by a payload built by the caller.
  void SendCodeAndPayload(uint8_t Code, const std::string& Payload);
  // The request sequence counter: the value carried by the next request
  // that carries one; 1 first on a builder, then one more each time.
  uint32_t NextRequestSequence() { return ++FRequestSequence; }
  uint32_t FRequestSequence = 0;
  // 0xAA alone: the keep-alive. It goes on the connection also while no
  // builder exists (a match-server move leaves the world and frees it).
  static void SendKeepAlive(Twb_Commute& Connection);

  // --- Login, chat and movement requests (wb_msgsender_login.cpp) ---------

  // Account and character. Texts in WordLenStrings go without blanks and in
  // lower case.

  // 0x01 0x00, then account, password and program file version, each a
  // WordLenString without blanks and in lower case; the account is first
  // normalised with the launcher's account prefix (Prefix).
  void SendLogin(const std::string& Account, const std::string& Prefix, const std::string& Password,
                 const std::string& Version);
  // 0x01 0x01, then the holder's name and identity number, each a
  // WordLenString without blanks and in lower case: the real-name
  // registration a refused login asked for.
  void SendRealNameRegistration(const std::string& Name, const std::string& IdentityNumber);
  // 'X', the new password and the second password.
  void SendPasswordSetup(const std::string& Password, const std::string& SecondPassword);
  // 0x14, the old, the new and the second password.
  void SendChangePassword(const std::string& OldPassword, const std::string& NewPassword,
                          const std::string& SecondPassword);
  // 0x18, 201:4, 5:4 and the match-server mark:4 (non-negative).
  void SendClientInfo(int32_t MatchMark);
  // 0x19, the role slot:1 and Text (the creation body of a new character,
  // empty for the account's existing one).
  void SendRoleChoice(uint8_t Slot, const std::string& Text);
  // ' ' (0x20), the role slot:1 and the new character's name.
  void SendNewRole(uint8_t Slot, const std::string& Name);
  // '3' 0x01, the password as a ByteLenString, the secret code.
  void SendDeleteCharacter(const std::string& Password, const std::string& SecretCode);
  // 'g', the password and the secret code, each a ByteLenString.
  void SendLeaveMaster(const std::string& Password, const std::string& SecretCode);
  // 'y', the referring player's id:4 and Value + 5:4, both non-negative.
  void SendReferrer(int32_t PlayerId, int32_t Value);
  // 0x05 alone.
  void SendLogout();
  // 'r' alone: the own man has arrived on the map.
  void SendMapArrived();

  // Chat (codes 2, 3 and 4 travel in the priority queue). LinkBlock is the
  // item-link block of the chat editor (TChatLinkBlock: count, 5 bytes a link).

  // 0x02, the channel, the link block, the text.
  void SendChannelChat(uint8_t Channel, const std::string& LinkBlock, const std::string& Text);
  // 0x03, the target player id:4 (non-negative), the link block, the text.
  void SendWhisper(int32_t Target, const std::string& LinkBlock, const std::string& Text);
  // 0x04, the link block, the passengers' block (count:1 and ids:4), the
  // text.
  void SendCartChat(const std::string& LinkBlock, const std::string& Passengers, const std::string& Text);
  // The match server's lines: '1' '.', the channel (1 world, 2 table, 3
  // team) and the text; '1' '/', the target id:4 and the text.
  void SendMatchChat(uint8_t Channel, const std::string& Text);
  void SendMatchWhisper(int32_t Target, const std::string& Text);
  // '*' (0x2A) and the pairs (channel number, 1 on or 2 off).
  void SendChannelSwitches(const std::string& Pairs);
  // '$' (0x24) and the pairs (option number, 1 on or 2 off).
  void SendOptionSwitches(const std::string& Pairs);
  // '$' 0x05 and Value: 1 available, 2 busy.
  void SendAvailability(uint8_t Value);
  // '$', the sub-code (callers pass 5), 0x01 / 0x02.
  void SendAvailable(uint8_t SubCode);
  void SendUnavailable(uint8_t SubCode);
  // 0x13 and the text.
  void SendCommandText(const std::string& Text);

  // Movement and scene. Positions and maps are 16-bit fields.

  // 0x06, from X:2, from Y:2, to X:2, to Y:2, distance:2 (from the last walk's
  // start to the own man), and every fourth request one more byte, 2. Not
  // sent to the destination of the last walk or position report. On the race
  // map the race report goes instead, and the race route is checked.
  void SendWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // 0x07 0x01, X:2, Y:2, direction:1; the stage controller's held-back walk
  // is dropped first. Not sent for the cell last reported.
  void SendPosition(int32_t X, int32_t Y, uint8_t Direction);
  // One team member placed or moved with the team: id:4, X:2, Y:2.
  struct TTeamPlace {
    int32_t Id = 0;
    int32_t X = 0, Y = 0;
  };
  // 0x07 0x02, the leader's X:2, Y:2, direction:1, then the members (at most
  // 6 are sent, no count byte).
  void SendTeamPosition(int32_t X, int32_t Y, uint8_t Direction,
                        const std::vector<TTeamPlace>& Members);
  // '.' and the members (no count byte).
  void SendTeamWalk(const std::vector<TTeamPlace>& Members);
  // '/', map:2, direction:1, then the members (at most 6, no count byte).
  void SendTeamSceneChange(int32_t Map, uint8_t Direction, const std::vector<TTeamPlace>& Members);
  // 0x08, map:2, X:2, Y:2, direction:1, and a byte 1 when more than half an
  // hour passed since the last request that carried it.
  void SendSceneChange(int32_t Map, int32_t X, int32_t Y, uint8_t Direction);
  // ']', map:2, X:2, Y:2, direction:1.
  void ChangeScene(int32_t Map, int32_t X, int32_t Y, uint8_t Direction);
  // 0x12 0x03: the client itself moved the own man.
  void SendRelocate();

  // The race map: the walk goes there as a race report.
  static constexpr int32_t RaceMap = 6457;

  // --- Requests kept with their callers' topics -----------------------------

  // '1' 'I' (0x31 0x49), the password fields as the caller built them and
  // the chosen server's address: the move to another server.
  void SendServerMove(const std::string& PasswordFields, const std::string& Address);
  // '1' 'a' (0x31 0x61): the match-server NPC pressed on map 15049.
  void SendMatchServerNpc();
  // 0x9B 0x2A: the right press on the race map while the marker is held.
  void SendRaceMarkerPress();
  // 'a' 0x0F: the answer to the server's probe line.
  void SendProbeAnswer();
  // The value notice kind 4 hands over (the delayed-value request sends it).
  int32_t FDelayedValue = 0;

  // --- Pet and mercenary requests, 0x97 (wb_msgsender_pets.cpp) -------------

  // Index 1..10 of the pet choice list, then the payload.
  void SendPetSelect(uint8_t Index, const std::string& Payload);
  void SendPetCommand02();
  void SendPetCommand03();
  void SendPetChoice04(uint8_t Choice);
  void SendPetChoice05(uint8_t PetSlot);
  // Mode 0: 0x04 0x02, Value:2 and the payload; mode 1: 0x06 and Value:1;
  // other modes send nothing.
  void SendPetListCommand(uint8_t Mode, uint16_t Value, const std::string& Payload);
  // Mode 1: 0x07 0x01 and the kind (buy a Q-pet); mode 2: 0x07 0x02 (open
  // the shop); other modes send nothing.
  void SendQPetShop(uint8_t Mode, uint8_t Kind);
  // 0x08 and the new name; an empty name sends nothing.
  void SendPetName(const std::string& Name);
  void SendCollectQPet();
  void SendFosterQPet();
  void SendPetListSlot(uint8_t PetSlot);
  void SendPetSlot0C(uint8_t PetSlot);
  void SendPetValue0D(uint16_t Value);
  void SendPetCommand0E();
  void SendPetValue0F(uint16_t Value);
  void SendPetCommand10();
  void SendPetCommand11();
  // 0x12 and the (attribute, added points) pairs; nothing without a pair.
  void SendPetPoints(const std::string& Pairs);
  void SendHealQPet();
  void SendRestQPet();
  void SendPetTarget(int32_t ManId);
  void SendPetTrade(uint8_t Step);
  void SendPetTradeItems(uint8_t Kind, const std::string& Payload);
  void SendPetFeed(int32_t Value);
  void SendPetCommand19();
  void RequestMercenaryInfo();
  void SendPetSkillChoice(const std::string& Payload);
  // 0x1C and 0x1D: the text (kept for the answer); 0x1F and 0x20: Value:4;
  // other sub-codes send nothing.
  void SendPetBankCommand(uint8_t SubCode, const std::string& Text, int32_t Value);
  // 0x1E and the action: 1..4 the text, 5 Value:4 and the text, 6 Value:4
  // alone; the text of actions 1..5 is kept for the answer; other actions
  // send nothing.
  void SendPetLifeSkill(uint8_t Action, int32_t Value, const std::string& Text);
  void SendPetCommand21();
  void SendPetCommand22();
  void SendPetCommand23();
  // 0x2C and 0x2E alone (the little devil summoned in a battle); 0x2D, the
  // payload and the two bytes (the battle's item on a cell: item, durability
  // and value, then the cell's x and y); other sub-codes send nothing.
  void SendPetItem(uint8_t SubCode, const std::string& Payload, uint8_t Byte1, uint8_t Byte2);
  // The pet-raising window's requests with the caller's sub-code.
  void SendPetCode(uint8_t SubCode);
  void SendRaisedPetText(uint8_t SubCode, const std::string& Payload);
  // The second argument is the sub-code (its low byte); then First:2,
  // Third:2 and Flag, in this order.
  void SendRaisedPetValues(uint16_t First, uint16_t SubCode, uint16_t Third, uint8_t Flag);

  // --- Activity requests, 0x98 (wb_msgsender_activity.cpp) ------------------

  // The caller's sub-code and payload; sub-codes 4..6 go alone; 0, 1, 7, 13,
  // 30..89, 164..170, 176 and 194..255 send nothing.
  void SendActivityCommand(uint8_t SubCode, const std::string& Payload);
  // The longest lantern name, blank-padded to this many bytes.
  static constexpr size_t LanternNameBytes = 8;
  // 0x01, the player id:4, Value:2 and the name padded to 8 bytes; a longer
  // name sends nothing.
  void SendLanternWish(int32_t PlayerId, uint16_t Value, const std::string& Name);
  // The action as sub-code (')' or '+'..'5'), 0x03, the table:1 and, for
  // '+'..'5', the payload; other actions send nothing.
  void SendMahjongCommand(uint8_t Action, uint8_t Table, const std::string& Payload);
  // 0x0D, First and Password each a ByteLenString.
  void SendActivityPasswordConfirm(const std::string& First, const std::string& Password);
  void SendChessPiece3C(const std::string& Payload);
  void SendChessPiece3D(const std::string& Payload);
  void SendChessPiece3E(const std::string& Payload);
  void SendChessPiece3F(const std::string& Payload);
  void SendChessPiece41(const std::string& Payload);
  void SendChessPiece42(const std::string& Payload);
  void SendUseActivityItem(const std::string& Payload);
  void SendActivityItemOnTarget(const std::string& Payload);
  void SendStudyArtAA();
  // The board games: one byte per argument after the board's sub-code.
  void SendGoMove(uint8_t B1, uint8_t B2);
  void SendGoMark(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4);
  void SendGoResult(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5);
  void SendGoAnswer(uint8_t B1, uint8_t B2);
  void SendGoBangMove(uint8_t B1, uint8_t B2);
  void SendGoBangMark(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4);
  void SendGoBangResult(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5);
  void SendGoBangFinal(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5, uint8_t B6);
  // 0xA3 and the result:2, through SendActivityCommand.
  void SendCatchManResult(uint16_t Result);

  // --- NPC service requests, 0x99 (wb_msgsender_services.cpp) ---------------

  // The payload, its first byte the sub-code; an empty payload sends nothing.
  void SendServiceCommand(const std::string& Payload);
  void SendService06(const std::string& Payload);
  void SendService07(const std::string& Payload);
  void SendService08(const std::string& Payload);
  void SendService09(const std::string& Payload);
  void SendService0A(const std::string& Payload);
  void SendService0B(const std::string& Payload);
  void SendArtTraining(const std::string& Payload);
  void SendArtTrainingStep(const std::string& Payload);
  void SendLearnRestriction(const std::string& Payload);
  void SendService0F();
  void SendService10(const std::string& Payload);
  void SendArtTrainingInfo(const std::string& Payload);
  // 0x12, Value1:4, Value2:2, Value3:2; only while the study window exists.
  void SendStudyArtValues(int32_t Value1, uint16_t Value2, uint16_t Value3);
  // 0x13, First and Password each a ByteLenString.
  void SendServicePasswordConfirm(const std::string& First, const std::string& Password);
  void SendService14(const std::string& Payload);
  // 0x24 and the text as a ByteLenString; over 255 bytes sends nothing.
  void SendStrongBoxApply(const std::string& Text);
  void SendPorterStore(const std::string& Payload);
  void SendStrongBox26(const std::string& Payload);
  // 0x27, the piece asked about: item id:2, durability:2, charges.
  void SendStrongBoxItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  void SendService28(const std::string& Payload);
  // 0x2C and the text as a ByteLenString; over 255 bytes sends nothing.
  void SendStrongBox2C(const std::string& Text);
  // Memory points and teleports. Without a pending teleport slot: 0x1E
  // Value and the command menu's choice; 0x1F..0x21 a 0; 0x22 Value; any
  // other sub-code alone. With one: 0x21 the slot (then cleared), 0x22 0 and
  // the slot, any other sub-code nothing.
  void SendTeleportCommand(uint8_t SubCode, uint8_t Value);

  // --- House, storage and life-skill requests, 0x9E (wb_msgsender_house.cpp)

  void SendHouse01(const std::string& Payload);
  void SendFamily9E02(const std::string& Payload);
  void SendHouse03();
  void SendHouse04(const std::string& Payload);
  void SendHouse05(const std::string& Payload);
  void SendHouse06();
  void SendHouse07();
  // 0x08 and the mode, 1 or 2; other modes send nothing.
  void SendHouse08(uint8_t Mode);
  void SendHouse09(const std::string& Payload);
  void SendHouse0A(const std::string& Payload);
  void SendHouse0B(const std::string& Payload);
  void SendHouse0C(const std::string& Payload);
  void SendHouse0D();
  void SendHouse0F(const std::string& Payload);
  void SendHeadquartersView10();
  void SendHouse11(const std::string& Payload);
  void SendHouse12(const std::string& Payload);
  void SendHouse13(const std::string& Payload);
  void SendHeadquartersView14();
  void SendHouse15(const std::string& Payload);
  void SendHouse16(const std::string& Payload);
  void SendHouse17(const std::string& Payload);
  void RequestHouseInfo();
  void SendHouse19(const std::string& Payload);
  void SendHouse1A(const std::string& Payload);
  void SendHouse1B(const std::string& Payload);
  void SendHouse1C();
  void SendHouse1D();
  void SendHouse1E(const std::string& Payload);
  void SendHouse1F(const std::string& Payload);
  void SendHouse20(const std::string& Payload);
  void SendHeadquartersView21();
  void SendHeadquartersView22();
  void SendHeadquartersView23();
  void SendHeadquartersView24();
  void RequestPorterInfo();
  // 0x26: the porter who stores items is let go; then the note
  // "脚夫功能已取消", also when none was hired.
  void SendCancelPorter();
  void SendFamily9E27(uint8_t Choice);
  void RequestDepositedItems();
  void SendLifeSkill29(const std::string& Payload);
  void SendDepositItems();
  // 0x2B, the mode (1 or 2) and the payload; other modes send nothing.
  void SendLifeSkill2B(uint8_t Mode, const std::string& Payload);
  void SendCollectDepositedItems();
  void SendFamily9E2D(const std::string& Payload);
  void SendLifeSkill2E(const std::string& Payload);
  void RequestDepositPlayers();
  void SendLifeSkill30(const std::string& Payload);
  void SendStartSkillPractice(const std::string& Payload);
  void SendFamily9E32();
  // '1' 7: the own character's fourth pill timer has run out.
  void SendPillTimeUp();
  // '1' 4: the own fighter's timed battle effect has run out.
  void SendEffectTimeUp();
  // 0x33 and 1 (send out) or 2 (call back) the owl.
  void SendOwlCommand(uint8_t Value);
  void SendOwlQuery();
  void SendFamily9E35();
  void SendFamily9E36(uint8_t Value);
  // 0x37 and the choice: hire (1) or dismiss (2) the book boy.
  void SendHireBookBoy(uint8_t Choice);
  void SendFamily9E38();
  void SendFamily9E39();
  void SendFamily9E3A(const std::string& Payload);
  void SendFamily9E3B(const std::string& Payload);
  void SendFamily9E3C(const std::string& Payload);
  void SendFamily9E3D();
  void SendFamily9E3E(const std::string& Payload);
  void SendLifeSkill3F(const std::string& Payload);
  void SendFamily9E40();
  // 0x41 / 0x42 and the payload (the treasure box puts in / takes out item
  // id:2 and the count).
  void SendFamily9E41(const std::string& Payload);
  void SendFamily9E42(const std::string& Payload);
  void SendFamily9E43(const std::string& Payload);
  void SendFamily9E45(const std::string& Payload);
  // 'F' alone (nothing, and a note, while the war-entry lock is set); 'G'
  // and the chosen side; other sub-codes send nothing.
  void SendHeadquartersWar(uint8_t SubCode, const std::string& Payload);
  void SendFamily9E48();
  void SendFamily9E49(const std::string& Payload);
  // 0x4A and the payload: the pill slot:1 (1..4).
  void SendPillEffect(const std::string& Payload);
  // 'M': the crystal refining starts; 'N' and the three slot codes:2 (0 for
  // an empty third slot) once its animation ran.
  void SendStoneMakerOpen();
  void SendStoneMaker(uint16_t Slot1, uint16_t Slot2, uint16_t Slot3);
  void SendFamily9E4F(const std::string& Payload);
  // 0x50 and the payload: item code:2, value:2, byte.
  void SendUseSpecialItem(const std::string& Payload);
  void SendFamily9E51(const std::string& Payload);
  void SendFamily9E52(const std::string& Payload);
  void SendFamily9E53(const std::string& Payload);
  void SendFamily9E54(const std::string& Payload);
  void SendFamily9E55(const std::string& Payload);
  void SendLifeSkill58(const std::string& Payload);
  void SendStartBookPractice(const std::string& Payload);
  // The caller's sub-code and the payload.
  void SendFamily9E(uint8_t SubCode, const std::string& Payload);

  // --- Stall, work and repair requests, 0xA0 (wb_msgsender_stall.cpp) -------

  // The caller's sub-code (1..50) and the payload; other sub-codes send
  // nothing.
  void SendStallCommand(uint8_t SubCode, const std::string& Payload);
  void SendWork01(const std::string& Payload);
  // 0x02, the area:2 and 1 claim / 2 give up.
  void SendRadar(uint16_t Area, uint8_t Choice);
  void SendWork03(const std::string& Payload);
  // SubCode (0x04 when 0), Kind1:1, Kind2:1, Value1:2, Value2:2, Value3:2,
  // Tool:1.
  void SendDoWork(uint8_t Kind1, uint8_t Kind2, uint16_t Value1, uint16_t Value2,
                  uint16_t Value3, uint8_t Tool, uint8_t SubCode);
  void SendWork06(const std::string& Payload);
  // 0x07 and the area id:2: the authorised workers of the own work area.
  void SendWork07(uint16_t AreaId);
  void SendWork08(const std::string& Payload);
  void SendWork0B(const std::string& Payload);
  // The repair deal: the item placed (code:2, key:2, charges:1, recipe:2),
  // a crystal added or taken out (code:2, key:2, charges:1), an item given
  // (1 add / 2 take back, then code:2, key:2, charges:1), the money
  // offered:4 and the answer (1 agree / 2 cancel).
  void SendRepair0C(uint16_t Code, uint16_t Key, uint8_t Charges, uint16_t Recipe);
  void SendRepair0D(uint16_t Code, uint16_t Key, uint8_t Charges);
  void SendRepairNeedItems(uint16_t Code, uint16_t Key, uint8_t Charges);
  void SendRepair0F(uint8_t Action, uint16_t Code, uint16_t Key, uint8_t Charges);
  void SendRepair10(int32_t Amount);
  void SendRepair11(uint8_t Answer);
  // 0x1D and the recipe number:2: an alchemy run starts; 0x1E: it is over.
  void SendGoldStoveStart(uint16_t Recipe);
  void SendGoldStove1E();
  // 0x1F: an open work window is closed.
  void SendWork1F();

  // --- Home box, horse, card-lottery and mail-box requests
  // (wb_msgsender_homebox.cpp) ---------------------------------------------

  // 0x9D and the mode, 1 or 4; other modes send nothing.
  void SendHomeBoxOpen(uint8_t Mode);
  void SendHomeBoxText(uint8_t SubCode, const std::string& Payload);
  void SendHomeBoxCode(uint8_t SubCode);
  void SendHomeBoxPair(uint8_t SubCode, uint8_t Byte);
  void SendHomeBoxItem(uint8_t SubCode, uint8_t Byte1, uint16_t Value1, uint16_t Value2,
                       uint8_t Byte2);
  void SendHomeBoxPair2(uint8_t SubCode, uint8_t Byte);
  // 0x9D and the payload, its first byte the sub-code; an empty payload
  // sends nothing.
  void SendHouseItem9D(const std::string& Payload);
  void SendHorseCommand01(const std::string& Payload);
  // 0x9F 0x02 and Kind: 1 mount, 2 dismount.
  void SendHorseRide(uint8_t Kind);
  void SendHorseCommand03();
  void SendHorseCommand04();
  void SendHorseCommand05();
  void SendHorseWindow(uint8_t Value);
  void SendFollowerPosition(uint16_t Value1, uint16_t Value2, uint16_t Value3, uint16_t Value4);
  // 0x9F and the payload, its first byte the sub-code; an empty payload
  // sends nothing.
  void SendFamily9F(const std::string& Payload);
  void RequestBallCards();
  void SendChangeGift(const std::string& Payload);
  void SendChooseWord(uint8_t Value);
  // 0xA2 0x05, Value:4, then 0x02 (mode 0) or 0x01 (mode 1); other modes
  // nothing after the value.
  void SendCardChoice(int32_t Value, uint8_t Mode);
  void SendChangeWord(const std::string& Payload);
  void SendChangeWordCode(uint8_t SubCode);
  // 0xA2 0x0B and the money offered (int32).
  void SendChangeWordValue(int32_t Amount);
  // 0x96 0x0F and the recipe id: one unit of an item exchange.
  void SendItemExchange(uint16_t RecipeId);
  // 0x0C 0x04 and the set id: a completed card set's reward is claimed.
  void SendCardSetReward(uint16_t SetId);
  // 0x0C 0x05, the set id and the card slot 1-14: a card joins its set.
  void SendCardAdd(uint16_t SetId, uint8_t Slot);
  void SendLotto15(const std::string& Payload);
  void SendLotto16(uint16_t Value);
  void SendLotto17(const std::string& Payload);
  void SendLotto18(const std::string& Payload);
  void SendLotto19(const std::string& Payload);
  void SendLottoPrizes(uint16_t Value1, uint16_t Value2);
  void SendLotto1B(uint16_t Value);
  void SendLotto1D(uint16_t Value);
  // 0xA2 0x1C, the draw:2, the claim kind:1 and the four picked rows
  // (1-based, one byte each): the goods chosen for a lotto claim.
  void SendLottoClaim(uint16_t Draw, uint8_t Kind, const std::array<uint8_t, 4>& Rows);
  // '1' '?' (0x31 0x3F) and the item code:2 of every picked prize, in the
  // order of the choice window's groups.
  void SendPrizePicks(const std::vector<uint16_t>& Codes);
  void SendSeaBuildingA5(uint8_t SubCode, const std::string& Payload);
  // 0xC7 0x03 and the letter to the customer-service desk.
  void SendMailBox03(const std::string& Letter);
  // 0xC7 0x04 and the text to the customer service (no link block).
  void SendMailBox04(const std::string& Text);
  // The caller's whole request, code byte included; empty sends nothing.
  void SendRaw(const std::string& Message);

  // --- Sub-coded family requests (wb_msgsender_families.cpp) ----------------

  // 0x8A and the payload, its first byte the sub-code; an empty payload
  // sends nothing.
  void SendFamily8A(const std::string& Payload);
  void SendFamily8AText(uint8_t SubCode, const std::string& Payload);
  void SendFamily8A06(int32_t Value);
  void SendFamily8AItem(uint16_t Value1, uint16_t Value2, uint8_t Byte);
  void SendFamily8A0B(int32_t Value);
  void SendFamily8A0C(int32_t Value, uint8_t Byte);
  void SendFamily8A0E(int32_t Value);
  // 0x93, the sub-code and its fields: 1 and 7 none; 2, 9, 10, 13..15 the
  // text; 3, 4, 6 Value:2; 5 and 8 Value:2 and the text; 11 and 12 the rest
  // flag (0 resting, else 1) and the text; 0 or above 15 the code alone.
  void SendHeadquartersCommand(uint8_t SubCode, uint16_t Value, const std::string& Text);
  // 0x94, the sub-code (1..0x17) and its fields: 1, 3, 0x0C, 0x17 Value:4;
  // 2 Value:4 and Byte; 0x0A, 0x0F Byte; 0x0E, 0x11, 0x12 the text; 0x10
  // Byte and the text; the others none. Other sub-codes send nothing.
  void SendFamily94(uint8_t SubCode, int32_t Value, uint8_t Byte, const std::string& Text);
  // 0x9B, any sub-code, and the payload.
  void SendTournamentCommand(uint8_t SubCode, const std::string& Payload);

  // --- Battle commands outside the battle requests (wb_msgsender_battle.cpp) --
  // '1' 0x97 and the next peace / service / all mode (0-2) of battle kind 26.
  void SendPeaceMode(uint8_t Mode);
  // '1' 's' and the special command 1-4 of a weapon of the special ranges.
  void SendSpecialRangeCommand(uint8_t Command);
  // '1' '7' and the special command 1-4 of a special weapon 15901-15906.
  void SendSpecialWeaponCommand(uint8_t Command);
  // 0x9B '#' and the own cell (x, y): the siege ram of battle kind 15.
  void SendSiegeRam(uint8_t X, uint8_t Y);
  // 0x9B '%': the siege bomb of battle kind 15.
  void SendSiegeBomb();
  // 0x9B 0x1B: the escape from an escape cell of battle kind 13.
  void SendCampaignEscape();
  // 0x9B '&' and the target cell (x, y): the bomb's action of battle kind 15.
  void SendSiegeAction(uint8_t X, uint8_t Y);
  // '1' 0x98: the own fighter clicked the gate line of battle kind 26.
  void SendGateCrossing();
  // The war of battle kind 19 (0xD1): the chosen skill (1-6) with its number
  // and the own man id; an art (its id div 100) from a cell to a cell; the
  // aimed plain action (id, aim cell, facing); the small map's row byte.
  void SendWarSkillChoice(uint8_t Skill, uint16_t Number, int32_t ManId);
  void SendWarArtAction(int32_t Id, uint16_t Art, uint16_t FromX, uint16_t FromY, uint16_t ToX,
                        uint16_t ToY);
  void SendWarAimAction(int32_t Id, uint16_t X, uint16_t Y, uint8_t Facing);
  void SendWarMiniMapRow(uint8_t Row);
  // The war mode's shop: buying a good (its item code); selling the item of
  // place 1-6 (its code).
  void SendWarShopBuy(uint16_t Item);
  void SendWarShopSell(uint8_t Place, uint16_t Item);
  // The own hero picks up the ground object (code, byte) of its cell; the
  // own hero arrived on a cell; drops the item of place 1-6 (0 when it is
  // gone) on a cell; learns skill 1-4 or the all-ability bonus (5).
  void SendWarPickUp(uint16_t Item, uint16_t X, uint16_t Y, uint8_t Arg);
  void SendWarArrival(uint16_t X, uint16_t Y);
  void SendWarItemDrop(uint8_t Place, uint16_t Item, uint16_t X, uint16_t Y);
  void SendWarLearnSkill(uint8_t Skill);
  // 0x9C, sub-codes 1..70, and the payload; then, sent or not, the scene's
  // current effect ends (OnShipRequest).
  void SendShipCommand(uint8_t SubCode, const std::string& Payload);
  std::function<void()> OnShipRequest;
  // 0xA1, sub-codes 1..40, and the payload.
  void SendFactionCommand(uint8_t SubCode, const std::string& Payload);
  // 0xA3, sub-codes 1..20, and the payload.
  void SendFamilyA3(uint8_t SubCode, const std::string& Payload);
  // The choice of an item list row: one of the named list requests
  // (Request::TreasureChoice .. Request::SkillItemChoice) and its fields.
  void SendItemListChoice(const TSubRequestCode& Kind, const std::string& Fields);
  // '1' 0x8F, 0x90, 0x91 and the god 1-2: the guardian god follows, is
  // dismissed, possesses the character; '1' 0x92: the possession ends;
  // '1' 0x93, the god and the six effects' allocated points, one byte each.
  void SendGodFollow(uint8_t God);
  void SendGodDismiss(uint8_t God);
  void SendGodPossess(uint8_t God);
  void SendGodEndPossession();
  void SendGodPoints(uint8_t God, const std::string& Points);
  // 0xA4, any sub-code, and the payload.
  void SendChildCommand(uint8_t SubCode, const std::string& Payload);
  // 0xA6, any sub-code, and the payload.
  void SendSeaZoneCommand(uint8_t SubCode, const std::string& Payload);

  // --- Bank, player trade, auction, post office and bounty requests
  // (wb_msgsender_trade.cpp) -----------------------------------------------

  // '!', the direction (0 deposit, 1 withdraw) and the amount:4.
  void SendBankMoney(uint8_t Direction, int32_t Amount);
  // '!', the mode (2), the amount:4 and the recipient's name to the end.
  void SendBankMoneyWithText(uint8_t Mode, int32_t Amount, const std::string& Name);
  // '"', the direction (0 put in, 1 take out), item id:2, count:2,
  // charges:1, durability:2.
  void SendBankItemMove(uint8_t Direction, int16_t ItemId, uint16_t Count, uint8_t Charges,
                        uint16_t Durability);
  // '#'; nothing, and a note, while the money lock is on.
  void RequestBankAccount();
  // 'q', the piece whose storage fee is asked: item id:2, durability:2,
  // charges.
  void SendBankQuery(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  // 0x1C 0x01 0x01 and the player id:4; nothing from a staff character.
  void SendTradeInvite(int32_t PlayerId);
  void SendTradeStep(uint8_t Action);
  // 0x1C 0x01 0x03, the slot, Value1:2 and Value2:2 as one WordLenString,
  // Byte1, Byte2.
  void SendTradeItem(uint8_t Slot, uint16_t Value1, uint16_t Value2, uint8_t Byte1,
                     uint8_t Byte2);
  void SendTradeMoney(int32_t Amount);
  void SendAuctionOpen();
  void SendAuctionClosed();
  void SendAuctionChoice(uint8_t Choice, int32_t Value);
  void SendAuctionItem(uint8_t Kind, uint16_t Value1, uint16_t Value2, uint8_t Byte1,
                       uint8_t Byte2, int32_t Value3);
  void SendHireEntry(uint8_t Kind, int32_t EntryId);
  void SendPostOfficeJob(uint16_t Value1, uint16_t Value2, uint8_t Byte);
  // 'd', the text as a ByteLenString and Value:4.
  void SendBountyPost(const std::string& Text, int32_t Value);
  void RequestBountyList();
  // 0x8B 0x01 and the list index:2.
  void RequestJailList(uint16_t Index);
  void SendJailBail(uint16_t Value, int32_t PlayerId);
  void SendJailValue(int32_t Value);

  // --- Character action and feature requests (wb_msgsender_actions.cpp) ---

  // The most ids one request carries.
  static constexpr size_t MostIdsInRequest = 255;
  // 0x04 0xFF, the count:1 and ids:4 of the online friends (at most 255),
  // the link block and the text; nothing without a friend.
  void SendFriendChat(const std::vector<int32_t>& FriendIds, const std::string& LinkBlock,
                      const std::string& Text);
  // 0x04, the count:1 and ids:4 of the players in view (at most 255; 0 and
  // no id for nobody), the link block and the text.
  void SendLocalChat(const std::vector<int32_t>& Recipients, const std::string& LinkBlock,
                     const std::string& Text);
  void SendCraftItem(uint16_t RecipeId, uint16_t Value1, uint16_t Value2, uint8_t Byte);
  void SendFamily25(int32_t Value);
  // '$', the option and its value (1 on, 2 off).
  void SendOptionSwitch(uint8_t Option, uint8_t Value);
  void SendEffect3B();
  // 'O' 0x02 and the payload.
  void SendOrgCommand02(const std::string& Payload);
  // 'O' and the sub-code: 0x04 the organisation's name (Text); 0x05 the
  // organisation's id:4 and a password (Text); 0x06 the id:4. Other
  // sub-codes send nothing.
  void SendOrgMerge(uint8_t SubCode, int32_t OrgId, const std::string& Text);
  void RequestOrgMemberList();
  // 'T' alone: a letter to every member of the own organisation.
  void SendFamily54();
  // 'U' and the letter to every member of the own organisation.
  void SendFamily55(const std::string& Letter);
  void RequestTopTenList(uint8_t Kind);
  void SendInnRest();
  void SendRest04();
  void SendRest05();
  void SendRest06();
  // '^', ArtId:2, Value1:2, Value2:2; only while the study window exists.
  void SendStudyArt(uint16_t ArtId, uint16_t Value1, uint16_t Value2);
  // '_', ItemId:2, Value:2, Byte; the item id is noted first.
  void SendUseItem5F(int16_t ItemId, uint16_t Value, uint8_t Byte);
  void SendRoleValues60(uint16_t Value1, uint16_t Value2, uint8_t Byte);
  // 'b', the kind and, when not 0, the target id:4.
  void SendUseInnerForce(uint8_t Kind, int32_t Target);
  // 'c', ArtId:2, Value:1 and the drill window's value:2, the window closed
  // after it when that value is not 0; or, while the window's leave flag is
  // set, '1' 0x83 and ArtId:2, and the game ends.
  void SendDrillArt(uint16_t ArtId, uint8_t Value);
  // 'j', Value:1, First and Password each a ByteLenString, then Text.
  void SendDeleteRole(uint8_t Value, const std::string& First, const std::string& Password,
                      const std::string& Text);
  // 'k', the checksum:4 of the body, then the body: map:2, event:2, Value
  // sign-extended:8, the count:1 and First (value:2 each), Second (value:2
  // each, no count).
  void SendMapEvent(uint16_t Map, uint16_t Event, int32_t Value,
                    const std::vector<uint16_t>& First, const std::vector<uint16_t>& Second);
  void SendPlayerQuery6D(const std::string& Payload);
  // 'n', the game and the result; nothing during a battle.
  void SendMiniGameResult(uint8_t Game, uint8_t Result);
  // '1' '|', the three values of the challenge that started the game
  // (16 bits each) and 0 when the player won, 1 when he lost: the challenge
  // games report themselves.
  void SendChallengeReport(const int32_t (&Values)[3], uint8_t Lost);
  // 'o', the checksum:4 of the body, then map:2, event:2, effect:2.
  void SendEventEffect(uint16_t Map, uint16_t Event, uint16_t Effect);
  // 'p' and the report kind (1: the own man's glow ring went out).
  void SendReport(uint8_t Kind);
  // 't', Value:1 and the payload (the data-file checksum reply).
  void SendLoginReply74(uint8_t Value, const std::string& Payload);
  void SendFamily75(int32_t Value);
  // 'v' and one byte (3: new base attributes for character creation).
  void SendSwitch76(uint8_t Value);
  void SendFamily77();
  void SendFamily7A();
  // '}' and the mode: 0 leave, 1 join from an NPC, 2 a team leader starts.
  void SendDiceGameMode(uint8_t Mode);
  void SendDiceBet(const std::string& Payload);
  // 0x7F and the step: 1 asks, 2 confirms turning account points into a
  // monthly fee.
  void SendMonthFeeConversion(uint8_t Step);
  void SendMonthFeeText(const std::string& Payload);
  void SendFamily80(uint16_t Value1, uint16_t Value2, uint8_t Byte, int32_t Value3);
  // The values, 2 bytes each, no count.
  void SendManValues82(const std::vector<uint16_t>& Values);
  void SendManValues83(const std::vector<uint16_t>& Values);
  // The clicks on event NPCs: '1' '{' and the NPC id, X, Y (2 bytes
  // each); '1' '3' and the map, X, Y, NPC id; 0xD1 0x02, the place and a
  // value. EventNpcPending is the request the event panel keeps for later:
  // '1' 0xBA and the NPC id, X, Y.
  void SendEventNpcPrize(uint16_t Id, uint16_t X, uint16_t Y);
  void SendEventNpcReward(uint16_t Map, uint16_t X, uint16_t Y, uint16_t Id);
  void SendWarNpcCommand(uint8_t Place, uint8_t Value);
  static std::string EventNpcPending(uint16_t Id, uint16_t X, uint16_t Y);
  void SendLotteryPick(uint8_t B1, uint8_t B2, uint8_t B3);
  void SendFamily85();
  void SendTeamDiceBet(uint8_t Value1, int32_t Value2);
  void SendTeamDice(uint8_t Value);
  // 0x88, the sub-code (1..5) and the payload; other sub-codes send nothing.
  void SendCommandText88(uint8_t SubCode, const std::string& Payload);
  void SendCommandText89(uint8_t SubCode, uint8_t Byte, const std::string& Payload);
  void SendFamily8C();
  // 0x8D, the seven choice bytes and the trailer of the choice value.
  void SendTransmigration(const uint8_t (&Choices)[7], uint8_t Choice);
  // 0x8E, Mode, ItemId:2, Value:2, Byte, X:4, Y:4, Random (1..5), Effect,
  // the count:1 and ids:4 of the men in view (at most 255), the text.
  void SendUseAreaItem(uint8_t Mode, uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X,
                       int32_t Y, uint8_t Random, uint8_t Effect,
                       const std::vector<int32_t>& InView, const std::string& Text);
  void SendFamily8F(int32_t Value);
  void SendFamily90(uint8_t Value1, int32_t Value2);
  void SendFamily90B(uint8_t Value1, int32_t Value2, uint8_t Byte);
  void SendFamily90C(uint8_t Value);
  // 0x91, Value1, Value2 and, for modes 1..3, the mode.
  void SendFaceOff(uint8_t Value1, uint8_t Value2, uint8_t Mode);
  // 0x92 0x01 and the index; 0x92 0x02, the index and the price:8; other
  // sub-codes send nothing.
  void SendHeadquartersBid(uint8_t SubCode, uint8_t Index, int64_t Price);
  void SendFamily9A(int32_t Value);
  // '1' 0xAA and the kind (1, 3).
  void SendServiceDeskRequest(uint8_t Kind);
  // '1' 0xAA 0x02 and the kind of confession letter (1 new, 2 an answer
  // the confession board does not list).
  void SendServiceDesk02(uint8_t Kind);
  // '1' 0xB3 0x01 and the picked character's id:4.
  void SendPickTarget(int32_t Id);
  // '1' 0xAF 0x02: the quiz item asks for its questions.
  void SendQuizItemStart();
  // The quiz contest: '1' 0x09 and the answer (1-4, 11 for none); '1' 0x0A
  // asks for the right answers and points; '1' 0x0B, the prize tier's cost
  // and the count (two words) exchange points for prizes; '1' 0x20 quits.
  void SendQuizAnswer(uint8_t Answer);
  void SendQuizPointsQuery();
  void SendQuizPrizeExchange(uint16_t Cost, uint16_t Count);
  void SendQuizQuit();
  // '1' 0xC3: the character's pending deletion is cancelled.
  void SendCancelDeletion();
  // '1' '$' 0x02 and the seat (1-16): the creator of a game table
  // removes its player.
  void SendTableKick(uint8_t Seat);
  // The champion-king register: '1' 'f' and the password (0-8 bytes) founds
  // a team; '1' 'g', the team (1-20) and its password (0-8 bytes) joins
  // one; '1' 'h' and the team leaves it.
  void SendKingFound(const std::string& Password);
  void SendKingJoin(uint8_t Team, const std::string& Password);
  void SendKingLeave(uint8_t Team);
  // '1' 'j' 0x01, the item code:2 and the amount:2: prizes withdrawn from
  // the champion-king prize box.
  void SendKingPrizeWithdraw(uint16_t ItemCode, uint16_t Amount);
  // The tournament pop-up: '1' 'C' exchanges the coins; '1' '+' and the
  // board (100 the ranking, 0 the own record); '1' 'Z' and 1 (the next
  // opponent) or 2 (the top eight); '1' 'Z' 3 and the edition:2 (0 the
  // latest) the results of an edition.
  void SendTournamentCoins();
  void SendTournamentRecord(uint8_t Board);
  void SendTournamentQuery(uint8_t Kind);
  void SendTournamentEdition(uint16_t Edition);
  // '1' 0xB3 0x02, 1 (accept) or 2 (refuse) and the offering character's
  // id:4: the answer to a confession.
  void SendConfessionAnswer(bool Accept, int32_t Id);
  // The inner pill ('1' 0xAF and a sub-code): 3 trains the level with
  // knowledge points, 4 stores learning points as pill value, 5 gathers the
  // inner strength, 6 releases it, 8 strengthens with a pearl item.
  void SendInnerPillTrain(uint16_t Points);
  void SendInnerPillStore(uint16_t Points);
  void SendInnerPillGather();
  void SendInnerPillRelease();
  void SendInnerPillStrengthen(uint16_t Pearl);
  // '1' 0xA8 and the art id:2 practised while offline.
  void SendOfflinePracticeArt(uint16_t ArtId);
  // '1' 0xC0 0x01 and the zodiac sign bet on (1-12, 0 none).
  void SendZodiacBet(uint8_t Sign);
  // '1' 0x1D and the resistance (1-5) whose points the character gives back.
  void SendGiveBackResistPoints(uint8_t Resistance);
  // '1' 0x10: the level caps of the learned arts.
  void SendArtCapRequest();
  // '1', the training item's sub-code and the points handed to the arts, as
  // the point window built them.
  void SendArtPointAllocation(const std::string& SubCodeAndPoints);
  // '1' '[' and the three arts chosen for automatic practice (0 none), 2 each.
  void SendAutoPracticeChoice(uint16_t Art0, uint16_t Art1, uint16_t Art2);
  // '1' 0x1E and the special skill's row (1-5): one point more for it.
  void SendSpecialSkillPoint(uint8_t Row);
  // '1' 'A' and the bet (1 big, 2 small): the slot machine's gamble.
  void SendGambleBet(uint8_t Bet);
  // '1' 0xC5, the prize's row (1-based):2 and the count:2: fun coins
  // exchanged for a prize.
  void SendFunCoinExchange(uint16_t Row, uint16_t Count);
  // 0x9B '?' and the control panel's two battle modes (reinforce, active).
  void SendPanelModes(uint8_t Reinforce, uint8_t Active);
  // 'W' 0x01 and the next request sequence number:4: the player agreed to
  // the server's notice.
  void SendConfirm();

  // --- Sect battle and cross-server game requests ('1' and a sub-code;
  // wb_msgsender_contests.cpp) ----------------------------------------------
  // The sect battle: '1' 0x16 opens a match; '1' 0x17 and the match (1-10)
  // joins an opened one; '1' 0x18, the match and the camp (0 when none was
  // chosen yet) joins with a camp; '1' 0x19 and the match leaves it (a member
  // with a camp); '1' 0x1A, the match and the battlefield code:2 changes the
  // battlefield; '1' 0x1B, the match and 1 cancels it, and 2 starts its
  // battle (the opener).
  void SendSectBattleOpen();
  void SendSectBattleJoin(uint8_t Match);
  void SendSectBattleCamp(uint8_t Match, uint8_t Camp);
  void SendSectBattleLeave(uint8_t Match);
  void SendSectBattleField(uint8_t Match, uint16_t FieldCode);
  void SendSectBattleCancel(uint8_t Match);
  void SendSectBattleStart(uint8_t Match);
  // Spoils money spent: '1' 0x1C 0x02 and the role code:2 (58000-58019);
  // '1' 0x1C 0x03 and the stock row's item code:2.
  void SendBuySpoilsRole(uint16_t RoleCode);
  void SendBuySpoilsItem(uint16_t ItemCode);
  // The cross-server games: '1' 0x21 and the host id:4 joins that host's
  // game; '1' 0x22 and the own seat (1-16) leaves it (not the host); '1'
  // 0x23, the camp (1 or 2) and the own seat moves the seat; '1' 0x24, the
  // action (1 open, 2 close) and an empty seat, '1' 0x25, the player id:4
  // and the seat (the player removed) and '1' 0x26 and the mode byte come
  // from the host; '1' 0x27 and the name bytes (1-16, no length byte; nothing
  // for another length) creates a game; '1' 0x28 dissolves it and '1' 0x29
  // starts its battle (the host); '1' 0x2C or 0x2D and the own seat confirms
  // it or withdraws the confirmation.
  void SendCrossGameJoin(int32_t HostId);
  void SendCrossGameLeave(uint8_t Seat);
  void SendCrossGameCamp(uint8_t Camp, uint8_t Seat);
  void SendCrossGameSeat(uint8_t Action, uint8_t Seat);
  void SendCrossGameRemove(int32_t PlayerId, uint8_t Seat);
  void SendCrossGameMode(uint8_t Mode);
  void SendCrossGameCreate(const std::string& Name);
  void SendCrossGameDissolve();
  void SendCrossGameStart();
  void SendCrossGameConfirm(uint8_t Seat, bool Confirmed);

  // --- Luck window requests ('1' and a code byte; wb_msgsender_luck.cpp) ---
  // The prize-ring slot machine: '1' '@' starts a spin, '1' 'A' 3 collects
  // the prize with its multiplier, '1' 'B' leaves.
  void SendLabaStart();
  void SendLabaCollect();
  void SendLabaLeave();
  // The online slot machine: '1' 0x80 the first spin, 0x81 the further
  // one, 0x82 leaves (taking the prizes).
  void SendOnlineLabaStart();
  void SendOnlineLabaAgain();
  void SendOnlineLabaLeave();
  // The box picture of kind 0-3 at its end: '1' 0x7F, 0x99, 0x83, 0xB1;
  // other kinds send nothing.
  void SendBoxPicture(uint8_t Kind);
  // The treasure boxes' buttons: '1' 0xA3 start, 0x9A start raised, 0x9B
  // play again, 0x9D raise with a key, 0x9C take (and leave), 0x99 open the
  // next box.
  void SendBoxStart();
  void SendBoxStartRaised();
  void SendBoxPlayAgain();
  void SendBoxRaise();
  void SendBoxTake();
  void SendBoxOpenNext();
  // The poke board: '1' 'F', the board's tag:2, its id:4, the column and the
  // row poke one cell; '1' 'G' leaves the board.
  void SendPokeCell(uint16_t Tag, int32_t BoardId, uint8_t Column, uint8_t Row);
  void SendPokeBoardLeave();
  // The slot machine's levers: '1' 0x88 (kind 4), '1' 0xB7 (kind 9), 0xA2
  // 0x32 and the item:2 (an item that is its own slot machine).
  void SendSlotBonusPull();
  void SendSlotLuckyPull();
  void SendSlotItemSpin(uint16_t Item);

  // --- Game-master requests (wb_msgsender_gm.cpp) ---------------------------

  // Each remembers the target, the command and its value in the window
  // manager before it sends.

  // 's', the target id:4, the command and, when not empty, the game-master
  // window's text.
  void SendGmCommand(int32_t Target, uint8_t Command);
  void SendGmCommandText(int32_t Target, uint8_t Command, const std::string& Text);
  // 's', the target, the command, Value:2 and 0x01.
  void SendGmCommandWithValue(int32_t Target, uint8_t Command, uint16_t Value);
  void SendGmCommandWithValueByte(int32_t Target, uint8_t Command, uint16_t Value, uint8_t Byte);
  // 's', the target, the command and the days; a staff character of the
  // jail log also appends a line to it.
  void SendGmJail(int32_t Target, uint8_t Command, uint8_t Days);
  // The repeat of the last game-master command (Alt+Z), built by command:
  // 5 target, 5, value:2, 0x01; 8 target, 8, text; 9 the number 8 and 9;
  // 12 target, 12, value:2, Extra and 13 target, 13, text, both only with
  // InnerRange; 14 the number 0, 14, text; 16 the number 15 and 16; 18 and
  // 21 target and the command minus 1; 1-4, 6, 7, 11, 15, 20 target and the
  // command. True when a request was queued (none for 0, 10, 17, 19 and
  // 22 and above). The repeat is not remembered again.
  bool SendGmRepeat(uint8_t Command, int32_t Target, uint16_t Value, const std::string& Text,
                    uint8_t Extra, bool InnerRange);

  // --- Item, team and battle requests (wb_msgsender_items.cpp) -------------

  // Items: the bag slot of an item goes as its item id:2, durability:2 and
  // charges:1.

  // '1' ';' (0x31 0x3B), the rename item's code:2 and the new name's bytes
  // (no length).
  void SendRenameItem(uint16_t Code, const std::string& Name);
  // 0xA2 0x33, the box item's code:2 and the chosen row:1.
  void SendBoxChoice(uint16_t Code, uint8_t Index);
  // 0x0B, the slot, Count:1, the target id:4 (0 = none).
  void SendUseItem(int16_t ItemId, uint16_t Durability, uint8_t Charges, uint8_t Count,
                   int32_t Target);
  // 0x0D, the slot, X:2, Y:2 (where it lands).
  void SendDropItem(int16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t X,
                    int32_t Y);
  // 0x0D and the payload (the bonus window's).
  void SendDropPayload(const std::string& Payload);
  // 0x0F, the ground item's code:2, value:2, kind:1, X:2, Y:2.
  void SendPickUpItem(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X, uint16_t Y);
  // 0x15, the equipment slot:1 and the bag slot put on.
  void SendEquip(uint8_t EquipSlot, int16_t ItemId, uint16_t Durability, uint8_t Charges);
  // 0x16 and the equipment slot:1.
  void SendUnequip(uint8_t EquipSlot);

  // Shops, mail and lists.

  // 0x09 and the shop id:2.
  void RequestShopList(uint16_t ShopId);
  // '+' alone: the shop trade failed.
  void SendShopCancel();
  // '7' 0xFF, the recipient block and the letter.
  void SendMail(const std::string& Recipients, const std::string& Letter);
  // '8' alone: the mail list.
  void SendBirdButton();
  // ':' and the mail list's row index: that letter.
  void SendListChoice(uint8_t Index);
  // 'B' and the chosen row bytes, one byte each (the mail list's rows).
  void SendMailListChoice(const std::string& RowBytes);
  // '2' and the payload of the shop window's trade.
  void SendStoreTrade32(const std::string& Payload);
  // 0x0A and the payload of the shop window's trade.
  void SendStoreTrade0A(const std::string& Payload);
  // 'V' 0x01.
  void SendEffect56();

  // Teams and duels. Ids are non-negative.

  // '&' and the team name.
  void SendCreateTeam(const std::string& Name);
  // 0x27 alone: the leader disbands the team.
  void SendDisbandTeam();
  // '(' and the member's id:4.
  void SendExpelTeamMember(int32_t ManId);
  // ')' alone.
  void SendLeaveTeam();
  // ',' and the man's id:4.
  void SendTeamInvite(int32_t ManId);
  // '-', Answer:1 (1 accept, 0 refuse) and the inviter's id:4.
  void SendTeamInviteAnswer(uint8_t Answer, int32_t Inviter);
  // '1', Answer:1 (1 accept, 2 refuse) and the challenger's id:4.
  void SendChallengeAnswer(uint8_t Answer, int32_t Challenger);

  // Characters, martial arts and battles.

  // 0x11, the target id:4 (non-negative), the emote:1, then the ids:4 of the
  // men in view (at most 255, no count byte).
  void SendEmote(int32_t Target, uint8_t Emote, const std::vector<int32_t>& InView);
  // An NPC is looked at by this base plus its number.
  static constexpr int32_t NpcInfoIdBase = 100000000;
  // 'f' and the id:4 (a man's id, or NpcInfoIdBase + the NPC number).
  void RequestCharacterInfo(int32_t Id);
  // 'h' and the NPC number:4 (non-negative); nothing above 40,000.
  void SendNpcTarget(int32_t Npc);
  // 'S' and the level:1.
  void SendInnerForceLevel(uint8_t Level);
  // 'a', the class:1 and the martial-art id:2; the game may replace the
  // class of a special art first.
  void SendSelectMartialArt(uint8_t Class, uint16_t ArtId);
  // 0x96, the sub-code and the payload: self-created martial arts.
  void SendCreateArtCommand(uint8_t SubCode, const std::string& Payload);
  // 0x96 and the kind: kind 2 with the player id:4 (non-negative), kind 3
  // with Value:2, kinds 0 and 1 alone. The answer slot of the kind is
  // cleared first (the game's ClearBattleInfoAnswer); kinds 4..10 only clear
  // it, a kind above 10 is a range error.
  void SendBattleInfoQuery(uint8_t Kind, int32_t Value);
  // '0', the target id:4 (non-negative; 0 when Value1 is not 0), the six
  // parameter bytes of the battle set-up (the sixth the battle mode), id:4
  // (non-negative), id:4, Value1:2, Value2:2. Nothing is sent while the own
  // character's id is reserved, unless the battle mode is 6 (watching).
  void SendStartBattle(int32_t Target, const uint8_t (&Params)[6], int32_t Id1, int32_t Id2,
                       uint16_t Value1, uint16_t Value2);
  // 0x95, Scene mod 10:1 and the seconds:2 (the headquarters hot key).
  void SendGmHqScene(int32_t Scene, uint16_t Seconds);

  // --- Organisation, work and escort requests (wb_msgsender_org.cpp) -------

  // Organisations. Player ids come from the player directory.

  // The longest organisation name, in bytes.
  static constexpr size_t OrgNameMostBytes = 16;
  // 'E' and the organisation's name; nothing for a longer name.
  void SendCreateOrg(const std::string& Name);
  // 'D' and the nominated player's id:4.
  void SendOrgNominate(int32_t PlayerId);
  // 'G' and the id:4 of the player the leader gives way to.
  void SendOrgAbdicate(int32_t PlayerId);
  // 'N' and the recruited player's id:4.
  void SendOrgRecruit(int32_t PlayerId);
  // 'P', the member's id:4 (0 when unknown) and the member's name.
  void SendExpelOrgMember(int32_t MemberId, const std::string& Name);
  // 'O', Answer:1 (1 accept, 0 refuse) and the inviter's id:4.
  void SendOrgInviteAnswer(uint8_t Answer, int32_t Inviter);
  // 'I' 0x01 and the amount:4 (non-negative) taken from the treasury.
  void SendOrgWithdraw(int32_t Amount);
  // 'I' 0x02 and the amount:4 (non-negative) given to the treasury.
  void SendOrgDonate(int32_t Amount);
  // 'H', the member's id:4 (0 when given by name), the rank:1 (2..5) and
  // the member's name (empty when the id is given).
  void SendOrgSetRank(int32_t MemberId, uint8_t Rank, const std::string& Name);
  // 'M', the member's id:4 and the title.
  void SendOrgSetTitle(int32_t MemberId, const std::string& Title);
  // 'F' and the rules.
  void SendOrgRules(const std::string& Rules);
  // 'Q' and the kind: 1 leave, 2 the rank list, 3 the rules, 4 the online
  // members.
  void RequestOrgInfo(uint8_t Kind);
  // 'R' and the kind (1: vote the leader out).
  void SendOrgVote(uint8_t Kind);

  // Gathering work. A tool goes as its bag slot: item id:2, durability:2,
  // charges:1.

  // 'Z', the mode:1 (1 start, 2 next round, 3 stop with every
  // other field 0), the work kind:1 (1 felling, 2 fishing, 3 mining), the
  // work area:1 and the tool.
  void SendWork(uint8_t Mode, uint8_t Kind, uint8_t Area, int16_t ItemId, uint16_t Durability, uint8_t Charges);
  // '[', the work area:1 and the seed's item id:2.
  void SendSowing(uint8_t Area, uint16_t Seed);
  // '\', the work area:1, the step:1 (1 start, 2 complete) and the tool.
  void SendTending(uint8_t Area, uint8_t Step, int16_t ItemId, uint16_t Durability, uint8_t Charges);

  // The escort agency.

  // 0x40 and the job kind:1 (2..6).
  void SendEscortJobKind(uint8_t Kind);
  // 'A' and the bag slot of the goods.
  void SendEscortGoods(int16_t ItemId, uint16_t Durability, uint8_t Charges);
  // '>' alone.
  void SendEscortQuery();
  // '=', the recipient's name as a ByteLenString, the goods' item id:2,
  // durability:2, charges:1 and the count:1.
  void SendEscortConsign(const std::string& Recipient, int16_t ItemId, uint16_t Durability, uint8_t Charges,
                         uint8_t Count);
  // '?' and the numbers of the checked entries, one byte each; nothing when
  // none is checked.
  void SendEscortReceive(const std::string& Entries);

  // --- Card requests (wb_msgsender_cards.cpp) -------------------------------

  // The card top-ups of the top-up, month-card and multi-purpose windows:
  // nothing is sent; cards reach the server through SendPointCardTopUp and
  // SendCardCode.
  void SendCardTopUp(const std::string& CardNumber, const std::string& CardPassword,
                     uint8_t Prize);

  // --- State ---------------------------------------------------------------

  int32_t FLastPosX = 0;
  int32_t FLastPosY = 0;
  int32_t FWalkFromX = 0;
  int32_t FWalkFromY = 0;
  int32_t FWalkCount = 0;
  uint32_t FSceneMarkTick;

protected:
  // Queues a finished request on the connection.
  void Queue(const std::string& Request);
  // A bag slot as the item, work and escort requests carry it: item id:2,
  // durability:2, charges:1.
  static std::string BagSlotFields(int16_t ItemId, uint16_t Durability, uint8_t Charges);

  Twb_Commute& FConnection;
};

// The one request builder, created when the login stage begins.
extern std::unique_ptr<Twb_MsgSender> MsgSender;

// Requests built with the message field writer (NetWriter) and queued on the
// connection (Commute; nothing without one). Card texts have 10 to 20
// characters; others send nothing. (wb_msgsender_cards.cpp)

// 0xC1 0x04 0x02: today's daily-login gift is claimed.
void SendDailyLoginClaim();
// 0xC1 0x03 0x03, the fixed request value (dword) and the compound item:2.
void SendAutoCompound(uint16_t Item);
// 0xC1 0x03 0x02, the fixed request value 0x5E27A4C1, the place's index:4,
// map:2, x:4 and y:4: the assistant's move to a listed place.
void SendMoveMapRequest(int32_t Place, uint16_t Map, int32_t X, int32_t Y);
// 0xC1 0x05: the account state is refreshed.
void SendAccountRefresh();
// 0xC1 0x08, the card number and password (WordLenStrings) and the kind 0.
void SendCardCode(const std::string& CardNumber, const std::string& CardPassword);
// 0x78, the card number and password (WordLenStrings) and the kind:1 (0 one
// card, 1 the batch top-up).
void SendPointCardTopUp(const std::string& CardNumber, const std::string& CardPassword,
                        uint8_t Kind);
// 0xC1 0x07 0x01 and the target id:4 (non-negative); nothing for id 0.
void SendSparInvite(int32_t Target);
// 0xC1 0x07 0x02, the inviter's id:4 (non-negative) and the answer:1 (1
// accept, 2 refuse, 101 from the command menu); nothing for id 0.
void SendSparInviteAnswer(int32_t Inviter, uint8_t Answer);
