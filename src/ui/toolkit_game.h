#pragma once
// What the toolkit's shared windows ask of the game: its windows made with
// the core windows, its chat notices and overlay, whether a mini-game runs,
// which windows close themselves, and the game's parts of the password
// confirmation. The game installs one; while none is installed the toolkit
// runs alone (no game windows, no notices, no mini-game).
#include <string>

class Twb_GrBasic;

class TToolkitGame {
public:
  virtual ~TToolkitGame() = default;
  // The game's core windows, made (and registered with the window manager)
  // between the shared confirmation and the countdown confirmation, and
  // freed with them.
  virtual void CreateCoreWindows() = 0;
  virtual void FreeCoreWindows() = 0;
  // A notice (GB text) in the chat window.
  virtual void Notice(const std::string& Text) = 0;
  // The chat window's overlay, drawn over the windows every frame.
  virtual void DrawOverlay() = 0;
  // The scene runs a mini-game, which confirmations refuse to answer
  // positively.
  virtual bool MiniGameRunning() = 0;
  // Windows whose close button leaves the closing to the window itself.
  virtual bool ClosesItself(const Twb_GrBasic& Window) = 0;
  // The password confirmation of a skill removal (its kind 3): the password
  // and secret code typed, and both as length-prefixed texts.
  virtual void ConfirmSkillRemoval(const std::string& Password, const std::string& SecretCode,
                                   const std::string& Both) = 0;
  // The address of the server chosen for a server move, cleared as it is
  // taken; empty when none was chosen.
  virtual std::string TakeServerMoveAddress() = 0;
};

extern TToolkitGame* ToolkitGame;
