#pragma once

namespace cenzurka {

// A point where an interruption would leave the disk between two states: every rename and
// every flush to disk of the store passes here. With CENZURKA_FAULT_AT=N in the environment the
// process aborts at the N-th point, as a power cut or a kill would stop it; the crash tests use
// it to stop an operation at each such point in turn. Without the variable it does nothing.
void faultPoint();

// How many points this process has passed: what the tests of the store count flushes and renames
// by.
long faultPointsPassed();

}  // namespace cenzurka
