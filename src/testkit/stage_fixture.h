#pragma once
// A test of the stage controller: a headless application with its main form,
// the core windows (window manager, shared dialogs), the stage controller in
// stage 0 with a scripted socket in place of the game socket, an empty data
// folder, desktop message boxes recorded and the Simplified Chinese locale.
// Tear-down frees what the stages made.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "shell/wb_stage_type.h"
#include "testkit/data_folder.h"

class FakeSocket;
class HeadlessApp;

class StageFixture : public ::testing::Test {
protected:
  StageFixture();
  ~StageFixture() override;
  void SetUp() override;
  void TearDown() override;
  // Runs before the core windows are made: the shared dialogs take their
  // button pictures when made, as the program's do after its start-up loads.
  virtual void BeforeCoreWindows() {}

  // The main form was closed (the program ends).
  bool FormClosed() const;
  // Puts a message into the connection's receive queue.
  void Receive(int32_t Code, const std::string& Body);
  // From stage 0 into the login stage, connected to a gateway.
  void EnterLoginConnected();
  // Through login straight into the game world.
  void EnterWorld();
  // Requests the fake socket took, with their codes.
  std::vector<std::string> Sent() const;
  // The text (UTF-8) of the shared message box shown since the last call,
  // the box then closed with its button; empty when none was shown.
  std::string CloseMessageBox();

  std::unique_ptr<HeadlessApp> Application;
  ScopedDataFolder Data;  // no stray archives from the opening stage
  // The one stage controller (the global), so that windows and handlers
  // find it.
  std::unique_ptr<Twb_StageCtrl>& Stage;
  FakeSocket* Socket = nullptr;
  ScopedMessageRecorder Boxes;

private:
  const uint32_t FSavedLocale;
  const bool FSavedFlag;
};
