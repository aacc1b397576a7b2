#pragma once
// Finding and selecting the parallel port the programmer hangs on.

namespace programmer {

// Builds the port table from the ports the system reports; returns the count (0 to 3).
int detectLptPorts();
int lptPortCount();

// Makes entry i current; refuses an index outside the table and keeps the current port.
bool selectLptPort(int i);

// Control register := 4: the programmer is left idle.
void lptIdle();

} // namespace programmer
