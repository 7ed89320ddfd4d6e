/*
 * Gives the shared sprite composer its storage.
 */
#include "engine/groleuse.h"

// Null until assigned; static destruction deletes a composer still held.
std::unique_ptr<Tmainrole> MainRole;
