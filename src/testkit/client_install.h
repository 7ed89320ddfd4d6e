#pragma once
// A small client installation for tests of the program's start: a program
// folder "rorov" and the data folder "share" beside it in a fresh temporary
// folder (the working folder while the object lives), with the fonts, the
// two expansion archives at their minimum sizes (sparse), empty NPC, effect,
// martial-art and daily-login tables and whatever else a test adds. The unit
// initialisations run as the main block runs them, with the Simplified
// Chinese locale and a test clock; the destructor frees everything the start
// made.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

class ClientInstall {
public:
  ClientInstall();
  ~ClientInstall();
  ClientInstall(const ClientInstall&) = delete;
  ClientInstall& operator=(const ClientInstall&) = delete;

  // Client paths of the two folders, ending with '\'.
  std::string ProgramPath() const;
  std::string DataPath() const;
  // Writes a file of the data folder (folders are made as needed).
  void WriteData(const std::string& Name, const std::string& Bytes);
  // Sets a file's size, leaving it sparse.
  void SetSize(const std::string& ClientPath, uint64_t Size);
  TestClock& Clock() { return *FClock; }

private:
  TempFolder FTemp;
  std::unique_ptr<ScopedWorkingFolder> FCwd;
  ScopedTestClock FClock;
};

class FakeSocket;
// From the login stage of a started client, through a login on a socket that
// takes everything and sends nothing, into the world stage; the socket, now
// the connection's.
FakeSocket& EnterWorldOnFakeSocket();
