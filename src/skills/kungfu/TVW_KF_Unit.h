#pragma once
// The martial-art data manager, as far as the program start uses it: one
// instance made at the first display initialisation, kept for the run.
#include <memory>

class TVW_KFManager {
public:
  TVW_KFManager() = default;
};

extern std::unique_ptr<TVW_KFManager> KFManager;
