#include "chat/top_ten_boards.h"

std::unique_ptr<TDorv_billboard> Dorv_billboard;
std::unique_ptr<TDorv_TenBoard> Dorv_TenBoard;
