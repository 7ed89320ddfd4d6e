#include "events/dorv_form.h"

std::unique_ptr<TDorv_Form> Dorv_Form;

TDorv_Form::TDorv_Form() { SetBorderWidth(8); }
