/*
 * Storage for the three shared seats, zero until something fills them.
 */
#include "world/table_seats.h"

TGameTableSeat GameTableSeats[3];
