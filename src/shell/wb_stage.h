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
// (the checks of typed names).
// Receive handlers of later subsystems are free functions of their own
// folders (receive_handlers.h); their state lives there too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ClientSocket;
class ReceiveTable;
class Surface;
class Twb_DarkCodeForm;
class Twb_DatePop;
class Twb_LoginForm;
class Twb_MonthPop;
class Twb_NewRoleForm;
enum class SocketErrorEvent;

// What automatic reconnection keeps of the session: zeroed at creation.
struct TReconnectBlock {
  std::string Account;   // at most 16 bytes
  std::string Password;  // at most 16 bytes, upper-cased and XORed with a one-byte key
  std::string Host;      // at most 15 bytes
  uint8_t Option21 = 0;  // the automatic-reconnection switch of the settings
  uint8_t ActivityKind = 0;  // the captured activity (CaptureResumeActivity)
  int32_t ActivityTarget = 0;
  int32_t ActivityX = 0, ActivityY = 0;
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
  // Leaving the world: the music stops, the game windows, the scene and the
  // request builder go.
  void LeaveGame();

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
  // Adds the next play-time reminder to the chat window when it is due.
  void ShowPlayTimeReminder();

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

  // --- World entry, map arrival and notices (wb_stage_enter.cpp) ------------

  // 30: the world stage begins; the game clock and the own man's basic
  // record (map and position) are taken and his map's scene is loaded.
  void OnEnterWorld(const std::string& Body);
  // 49: the end of a map change: the arrival is reported.
  void OnMapArrival(const std::string& Body);
  // 20: a notice of a kind; kinds 1 (daily), 3 (system) and 13 go to the
  // chat history.
  void OnNotice(const std::string& Body);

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

  uint8_t FStage = 0;       // 0 opening, 1 login, 2 creation, 3 world, 4 close
  uint8_t FNextStage = 0;   // the stage the next SwitchStage enters
  std::string FAccount;
  std::string FPassword;
  std::string FNewPassword;
  std::string FSecondPassword;
  std::string FHost;        // game server address and port used by Connect
  int32_t FPort = 0;
  uint8_t FConnecting = 0;  // 1 from Connect until the socket reports the connection
  uint32_t FConnectStart = 0;
  uint8_t FSessionEnded = 0;  // the server ended the session (kick, refused login)
  uint8_t FMatchWait = 0;     // moving to a match server: input is ignored
  uint8_t FSkipNewRole = 0;   // the account has a character: no creation stage
  uint8_t FDrawAllowed = 0;   // frames are drawn only while set
  uint8_t FQuitting = 0;      // quitting at once, without a message box
  uint8_t FLogoutAsked = 0;   // the player's log-out request was sent
  int32_t FSocketErrors = 0;  // send and receive errors reported by the socket
  std::unique_ptr<Surface> FBackground;   // opening picture or login background
  std::unique_ptr<Surface> FBackground2;  // optional second opening picture
  int32_t FOwnId = 0;
  uint32_t FGameStart = 0;     // tick clock at entering stage 3
  int32_t FRemindersShown = 0;
  uint8_t FMovePending = 0;    // a walk request is held back by the throttle
  int32_t FPendingX = -1, FPendingY = -1;  // the first held-back target; -1 none
  int32_t FLastTargetX = 0, FLastTargetY = 0;
  uint32_t FLastMoveSent = 0;
  uint8_t FMoveLock = 0;       // walking clicks are ignored while set
  TReconnectBlock FReconnect;

  // Login and character creation.
  uint8_t FLoginAccepted = 0;       // the login was accepted; the keep-alive runs
  uint8_t FPasswordThenCreate = 0;  // password setup first, then character creation
  uint8_t FPasswordThenEnter = 0;   // password setup first, then the world
  uint8_t FEnterPending = 0;        // the role was chosen; message 30 enters the world
  uint8_t FIdentityPending = 0;     // identity registration under way
  int32_t FRoleSlot = 0;            // characters the account has (0 or 1)
  int32_t FRoleStep = 0;            // slot (1 or 2) of the last name or role request
  std::string FRoleName1, FRoleName2;
  uint8_t FBaseAttributes[7] = {};  // base attributes of a new character
  uint8_t FRoleBytes[7] = {};       // the seven bytes after the role text of message 1
  std::string FRoleText;            // the text after the role name of message 1
  int32_t FReferrerValue = 0;       // the value of the referrer prompt
  uint8_t FReferrerDone = 0;        // the referrer prompt asked nothing
  int32_t FServerNo = 0;            // the game server's number (its group rules the word test)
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

  // Every subsystem's receive handlers, filled at creation.
  std::unique_ptr<ReceiveTable> FReceiveTable;

private:
  // The quick-quit test of the disconnect and error handlers: true when it
  // quit at once.
  bool QuickQuit();
  // A fatal message box whose OK ends the game.
  void ShowFatal(const std::string& Text);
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
  void OpenIdentityWindow();
  void CloseIdentityWindow();
  void OpenTopUpWindow();
  void AskReferrer();
  void SetNormalCursor();
  void ReleaseModalWait();
};

// The data-file checksums of the checksum reply, computed in Mode (0, 1 or
// 2; any other mode sums nothing): FileChecksum of one file of the data
// folder, BuildChecksumReply of the seventeen files in order, 4 bytes each
// little-endian. A file that cannot be opened raises EInOutError.
int32_t FileChecksum(const std::string& FileName, uint8_t Mode);
// The seventeen files of the reply, in its order.
extern const char* const ChecksumFiles[17];
std::string BuildChecksumReply(uint8_t Mode);

// The one stage controller, made at the first surface initialisation.
extern std::unique_ptr<Twb_StageCtrl> StageCtrl;

// The champion record: made by the start, kept for the run.
class Twb_RankUnion {
public:
  Twb_RankUnion() = default;
};
extern std::unique_ptr<Twb_RankUnion> RankUnion;
