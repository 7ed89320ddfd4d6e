#include "items/wb_itemform.h"

std::unique_ptr<Twb_ItemForm> ItemForm;
