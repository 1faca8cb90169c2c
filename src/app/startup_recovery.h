#pragma once

namespace cenzurka {

class Rozmowa;

// Brings the data root back to a whole state after a process that changed it was killed (power
// cut, crash): an interrupted restore is rolled back (or finished, when its data were all in
// place), an interrupted promotion is undone from its automatic archive, and temporary files
// of interrupted writes are deleted (looked for only when a process that made some did not end
// cleanly, store/writer_marker.h; those of live processes stay). What was done is told through
// `rozmowa`. The program and cenzurka-cli run it first, before anything reads or writes the data
// root.
void recoverDataRoot(Rozmowa& rozmowa);

}  // namespace cenzurka
