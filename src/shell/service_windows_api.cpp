/*
 * Builds the call table once, in a function-local static with thread-safe initialization.
 */
#include "shell/service_windows_api.h"

const TServiceWindowsApi& ServiceWindows() {
  static const TServiceWindowsApi api = [] {
    TServiceWindowsApi installed;
    InstallAllServiceWindows(installed);
    return installed;
  }();
  return api;
}
