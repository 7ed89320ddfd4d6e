#pragma once

// The resting state begins, at an inn or in a house: the rest's start time,
// both rest flags (wb_stage_type.h), the locked waiting cursor and the focus
// in the control panel's chat input.
void StartInnRest();
