#pragma once
// The event quiz window, at its least: the reply to the quiz request opens
// it; the end of the quiz game unregisters and frees it.
#include <memory>

#include "ui/wb_menu.h"

class TDorv_StitchQA : public Twb_Form {};
extern std::unique_ptr<TDorv_StitchQA> StitchQA;
