#include "shell/wb_game.h"
#include "shell/game_seams.h"

#include "engine/hox_log.h"
#include "text/_DGL_DirtyWord.h"
#include "platform/errors.h"
#include "platform/files.h"

std::unique_ptr<TFileLog> ErrorLog;
std::unique_ptr<TFileLog> WarningLog;
std::unique_ptr<TFileLog> GeneralLog;

std::unique_ptr<DGL_DirtyWord> DirtyWordFilter;

namespace {
std::unique_ptr<TFileLog> MakeLog(const std::string& baseName) {
  auto log = std::make_unique<TFileLog>();
  log->SetFileName(baseName, "log");
  log->Open();
  return log;
}
}  // namespace

void InitShellLogs() {
  if (!Files::DirectoryExists("log")) Files::CreateDirectory("log");
  ErrorLog = MakeLog("log\\ErrorLog");
  WarningLog = MakeLog("log\\WarningLog");
  GeneralLog = MakeLog("log\\Log");
}

void FreeShellLogs() {
  ErrorLog.reset();
  WarningLog.reset();
  GeneralLog.reset();
}

void LogError(const std::string& Text) {
  if (!ErrorLog) return;
  try {
    ErrorLog->WriteError(Text);
  } catch (const EInOutError&) {
  }
}

void LogInfo(const std::string& Text) {
  if (!GeneralLog) return;
  try {
    GeneralLog->WriteLine(Text, true);
  } catch (const EInOutError&) {
  }
}

void InitGameUnit() {
  InstallGameSeams();
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  InitShellLogs();
  Ping = std::make_unique<TPing>();
}

void FinalizeGameUnit() {
  Ping.reset();
  FreeShellLogs();
  DirtyWordFilter.reset();
}
