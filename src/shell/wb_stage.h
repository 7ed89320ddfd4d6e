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
// (game-world services), wb_stage_dispatch.cpp (the receive dispatcher).
// Receive handlers of later subsystems are free functions of their own
// folders (receive_handlers.h); their state lives there too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ClientSocket;
class ReceiveTable;
class Surface;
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
};

// The one stage controller, made at the first surface initialisation.
extern std::unique_ptr<Twb_StageCtrl> StageCtrl;

// The champion record: made by the start, kept for the run.
class Twb_RankUnion {
public:
  Twb_RankUnion() = default;
};
extern std::unique_ptr<Twb_RankUnion> RankUnion;
