/*
 * Defines the three shared seats, which start with player id 0.
 */
#include "games/tables/table_seats.h"

TGameTableSeat GameTableSeats[3];
