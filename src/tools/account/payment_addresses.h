#pragma once
// Our own payment addresses, kept together for the operator to fill in: the
// payment site in front of the QR pictures' page paths, and the pages of the
// stored-value card window's five options (an empty one opens nothing).
inline constexpr int PaymentOptionPageCount = 5;
extern const char* const PaymentSite;
extern const char* const MonthCardOptionAddresses[PaymentOptionPageCount];
