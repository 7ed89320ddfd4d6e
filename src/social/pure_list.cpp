/*
 * Owns the single list window through a global that starts null.
 */
#include "social/pure_list.h"

std::unique_ptr<Ttul_PureListForm> PureListForm;
