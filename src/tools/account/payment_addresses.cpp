/*
 * Defines the payment address constants; PaymentSite has no trailing slash because the page paths
 * begin with one.
 */
#include "tools/account/payment_addresses.h"

const char* const PaymentSite = "https://pay.example.com";
const char* const MonthCardOptionAddresses[PaymentOptionPageCount] = {"", "", "", "", ""};
