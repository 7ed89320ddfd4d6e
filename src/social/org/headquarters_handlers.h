#pragma once
// Message 180, the headquarters and their zones (RecvHeadquarters): the bids
// for a headquarters, the donation window, the layout result and the zone's
// buildings. Message 173 sub-code 10 opens the war news.
class ReceiveTable;

namespace Social {
void RegisterHeadquartersHandlers(ReceiveTable& Table);
}
