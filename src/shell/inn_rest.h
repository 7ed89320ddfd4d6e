#pragma once

class Twb_StageCtrl;

// The resting state begins, at an inn or in a house: the rest's start time,
// both rest flags (wb_stage_type.h), the stage's locked waiting cursor and
// the focus in the control panel's chat input.
void StartInnRest(Twb_StageCtrl& Stage);
