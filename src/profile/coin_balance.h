#pragma once

// The coin balance, the profile integer under "XP". Every grant and every spend goes through AddCoins
// (a spend is a negative delta); the spender compares the balance with the price before it calls it.

// The balance (0 on a fresh profile).
int CoinBalance();
// Reads the balance, adds `delta` and writes the sum back; returns the new balance.
int AddCoins(int delta);
