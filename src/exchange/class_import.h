#pragma once

#include <filesystem>

namespace cenzurka {

class Rozmowa;

enum class ClassImportResult {
  Done,        // reported as done; the dialog closes
  NoSuchFile,  // reported; the dialog stays open for another file
  Stopped,     // cancelled through the wait window and reported; what was imported stays
  Failed,      // reported; the dialog stays open
};

// Brings the units, classes and student files of a class archive (the class export's ZIP file)
// into the data root through the folder $$$imp. An existing student file later than the imported
// one is replaced only when the user says so (the replace question with its repeat box); every
// other file is copied with its date, and student documents get their endings repaired. The
// files are written in durable batches; a cancel or a failure keeps what was written before it.
ClassImportResult importujKlasy(const std::filesystem::path& archive, Rozmowa& rozmowa);

}  // namespace cenzurka
