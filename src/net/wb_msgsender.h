#pragma once
// The request builder: one operation per request kind, each turning its
// arguments into one request (code byte, then the fields in order,
// little-endian) and queueing it on the connection at once. The operations
// of the request catalogue are added per topic; this holds the object, its
// small state and the helpers every operation shares.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Twb_Commute;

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

  // --- Game-master requests (wb_msgsender_gm.cpp) ---------------------------

  // 's', the target id and the command. (The game-master window's text,
  // appended when not empty, comes with that window.)
  void SendGmCommand(int32_t Target, uint8_t Command);

  // --- Login, chat and movement requests (wb_msgsender_login.cpp) ---------

  // Account and character. Texts in WordLenStrings go without blanks and in
  // lower case.

  // 0x01 0x00, then account, password and program file version, each a
  // WordLenString without blanks and in lower case; the account is first
  // normalised (no account prefix is ever set, so the prefix is empty).
  void SendLogin(const std::string& Account, const std::string& Password,
                 const std::string& Version);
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
  // 0x04, the link block, the recipient count:1 and ids:4, the text.
  void SendCartChat(const std::string& LinkBlock, const std::vector<int32_t>& Recipients,
                    const std::string& Text);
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

  // --- Character action and feature requests (wb_msgsender_actions.cpp) ---

  // 't', Value:1 and the payload (the data-file checksum reply).
  void SendLoginReply74(uint8_t Value, const std::string& Payload);
  // 'v' and one byte (3: new base attributes for character creation).
  void SendSwitch76(uint8_t Value);
  // 0x7F and the step: 1 asks, 2 confirms turning account points into a
  // monthly fee.
  void SendMonthFeeConversion(uint8_t Step);

  // --- Requests of the password confirmation and the organisation answers
  // (wb_msgsender_confirm.cpp) --------------------------------------------

  // 'j', Value:1, First and Password each a ByteLenString, then Text.
  void SendDeleteRole(uint8_t Value, const std::string& First, const std::string& Password,
                      const std::string& Text);
  // 0x98 0x0D, First and Password each a ByteLenString.
  void SendActivityPasswordConfirm(const std::string& First, const std::string& Password);
  // 0x99 0x13, First and Password each a ByteLenString.
  void SendServicePasswordConfirm(const std::string& First, const std::string& Password);
  // '1' 'I' (0x31 0x49), the password fields as the caller built them and
  // the chosen server's address: the move to another server.
  void SendServerMove(const std::string& PasswordFields, const std::string& Address);
  // 0xA0, the sub-code and the payload; sub-codes outside 1..50 send nothing.
  void SendStallCommand(uint8_t SubCode, const std::string& Payload);
  // 0xA3, the sub-code and the payload; sub-codes outside 1..20 send nothing.
  void SendFamilyA3(uint8_t SubCode, const std::string& Payload);
  // 0xA4, any sub-code and the payload.
  void SendChildCommand(uint8_t SubCode, const std::string& Payload);
  // 'O' 0x02 and the payload.
  void SendOrgCommand02(const std::string& Payload);
  // 'O' and the sub-code: 0x04 the organisation's name (Text); 0x05 the
  // organisation's id:4 and a password (Text); 0x06 the id:4. Other
  // sub-codes send nothing.
  void SendOrgMerge(uint8_t SubCode, int32_t OrgId, const std::string& Text);

  // --- Requests of the input routing (wb_msgsender_input.cpp) -------------

  // 0x9E 0x26: the porter who stores items is let go; then the note
  // "脚夫功能已取消", also when none was hired.
  void SendCancelPorter();
  // 0xA0 0x1F: the composition stops.
  void SendWork1F();
  // 0x9F 0x02 and Kind: 1 mount, 2 dismount.
  void SendHorseRide(uint8_t Kind);
  // '1' 'a' (0x31 0x61): the match-server NPC pressed on map 15049.
  void SendMatchServerNpc();
  // 0x9B 0x2A: the right press on the race map while the marker is held.
  void SendRaceMarkerPress();

  // --- Requests of the world's receive handlers (wb_msgsender_world.cpp) ---

  // '$', the option and its value (1 on, 2 off).
  void SendOptionSwitch(uint8_t Option, uint8_t Value);
  // 'a' 0x0F: the answer to the server's probe line.
  void SendProbeAnswer();
  // 0x9E 0x27 and the choice (the supply request).
  void SendFamily9E27(uint8_t Choice);
  // 0x9E 0x31 and the payload: practising an advanced life skill.
  void SendStartSkillPractice(const std::string& Payload);
  // 0x9E 0x33 and 1 (send out) or 2 (call back) the owl.
  void SendOwlCommand(uint8_t Value);
  // 0x9E 0x37 and the choice: hire (1) or dismiss (2) the book boy.
  void SendHireBookBoy(uint8_t Choice);
  // 0x9E 0x59 and the payload: practising with a skill book.
  void SendStartBookPractice(const std::string& Payload);
  // 0xA0 0x1D and the item code:2: the gold stove starts.
  void SendGoldStoveStart(uint16_t Item);
  // 0x94, sub-codes 1..0x17, and the payload.
  void SendFamily94(uint8_t SubCode, const std::string& Payload);
  // 0x9B, any sub-code, and the payload.
  void SendTournamentCommand(uint8_t SubCode, const std::string& Payload);
  // 0x9C, sub-codes 1..70, and the payload; then, sent or not, the scene's
  // current effect ends (OnShipRequest).
  void SendShipCommand(uint8_t SubCode, const std::string& Payload);
  std::function<void()> OnShipRequest;
  // 0xA1, sub-codes 1..40, and the payload.
  void SendFactionCommand(uint8_t SubCode, const std::string& Payload);
  // 0x99, the sub-code and the payload (the NPC services).
  void SendServiceCommand(uint8_t SubCode, const std::string& Payload);
  // 0x8B 0x01 and the list index:2.
  void RequestJailList(uint16_t Index);
  // The value notice kind 4 hands over (the delayed-value request sends it).
  int32_t FDelayedValue = 0;

  // --- Item, team and battle requests (wb_msgsender_items.cpp) -------------

  // Items: the bag slot of an item goes as its item id:2, durability:2 and
  // charges:1.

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
  // '7' 0xFF, the two payloads of the mail window.
  void SendMail(const std::string& First, const std::string& Second);
  // '8' alone.
  void SendBirdButton();
  // ':' and the chosen row bytes, one byte each (a check list's rows).
  void SendListChoice(const std::string& RowBytes);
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
  // 'a', the class:1 and the martial-art id:2.
  void SendSelectMartialArt(uint8_t Class, uint16_t ArtId);
  // 0x96, the sub-code and the payload: self-created martial arts.
  void SendCreateArtCommand(uint8_t SubCode, const std::string& Payload);
  // 0x96 and the kind: kind 2 with the player id:4 (non-negative), kind 3
  // with Value:2, kinds 0 and 1 alone. The answer slot of the kind is
  // cleared first (OnBattleInfoQuery); kinds 4..10 only clear it, a kind
  // above 10 is a range error.
  void SendBattleInfoQuery(uint8_t Kind, int32_t Value);
  std::function<void(uint8_t Kind)> OnBattleInfoQuery;
  // '0', the target id:4 (non-negative; 0 when Value1 is not 0), the six
  // parameter bytes of the battle set-up (the sixth the battle mode), id:4
  // (non-negative), id:4, Value1:2, Value2:2.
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
