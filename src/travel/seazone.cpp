#include "travel/seazone.h"

std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;
std::unique_ptr<TSea_Build> SeaBuild;

void TLMT_SeaZoneEdit::Close() {
  if (SeaZoneEdit.get() == this) SeaZoneEdit.reset();
}

void TSea_Build::Close() {
  if (SeaBuild.get() == this) SeaBuild.reset();
}
