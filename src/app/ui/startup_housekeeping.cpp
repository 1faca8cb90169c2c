#include "app/ui/startup_housekeeping.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/startup_recovery.h"
#include "filling/phrases.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/template_merge.h"

namespace cenzurka {

void startupHousekeeping(Rozmowa& rozmowa) {
  // Before anything else looks at the data: an interrupted restore or promotion left them half
  // changed, and the missing folder must not be made anew over the waiting one.
  recoverDataRoot(rozmowa);
  const std::filesystem::path swiadectwa = underDataRoot(kSwiadectwa);
  std::error_code error;
  if (!std::filesystem::is_directory(swiadectwa, error) &&
      !std::filesystem::create_directories(swiadectwa, error)) {
    rozmowa.message("Nie można utworzyć folderu danych:\r\n" + utf8(swiadectwa) +
                        "\r\nZapisywanie danych nie będzie możliwe.",
                    "Cenzurka", Icon::Warning);
  }
  // Phrase lists of older versions, and those a restore left, join the group files.
  Status migrated = migrateOldPhraseFormats();
  if (Status merged = mergeRestoredPhrases(); migrated && !merged) {
    migrated = std::move(merged);
  }
  if (!migrated) {
    rozmowa.message(migrated.error(), "Frazy", Icon::Warning);
  }
  // A template package an interrupted download left behind.
  wgrajPozostawioneWzory(rozmowa);
}

}  // namespace cenzurka
