/*
 * Defines the three log pointers, null until something assigns them, and two writers that catch
 * only EInOutError, so any other exception reaches the caller.
 */
#include "engine/wb_log.h"

#include "engine/hox_log.h"
#include "platform/errors.h"

std::unique_ptr<TFileLog> ErrorLog;
std::unique_ptr<TFileLog> WarningLog;
std::unique_ptr<TFileLog> GeneralLog;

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
