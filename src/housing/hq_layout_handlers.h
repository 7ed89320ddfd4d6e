#pragma once
// Message 180's sub-codes 5-9, the headquarters layout and the zone's
// storage, registered by the housing's receive handlers.
class ReceiveTable;

namespace Housing {
void RegisterHeadquartersLayoutHandlers(ReceiveTable& Table);
}
