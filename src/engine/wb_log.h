#pragma once
// The program logs and the two calls every floor logs through. They live on
// the engine floor so that a table reader or a feature can log without
// reaching up to the main form, which opens and closes them
// (InitShellLogs/FreeShellLogs).
#include <memory>
#include <string>

class TFileLog;

// The three program logs, from InitShellLogs to FreeShellLogs.
extern std::unique_ptr<TFileLog> ErrorLog;
extern std::unique_ptr<TFileLog> WarningLog;  // made, never written
extern std::unique_ptr<TFileLog> GeneralLog;

// An error line in the error log. A log that is absent or cannot be written
// is skipped: logging never breaks the caller's work.
void LogError(const std::string& Text);
// A stamped line in the general log, skipped like LogError.
void LogInfo(const std::string& Text);
