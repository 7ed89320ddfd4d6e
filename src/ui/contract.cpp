#include "ui/contract.h"

std::unique_ptr<TForm2> Form2;
