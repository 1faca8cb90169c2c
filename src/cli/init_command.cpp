// Lays the data delivered with an installation into the data root.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/account_commands.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

// Fills the data root from a source folder: first the folder tree, then the files that are not
// there yet, then the certificates folder, and last the account file, whose result becomes the
// exit code. Files already in the data root are kept, so a run that stopped halfway can be
// repeated and copies only what is still absent. The first failure is reported and ends the run
// with kRefused, leaving what was already copied in place.
constexpr std::string_view kInitCaption = "Przygotowanie katalogu danych";

// The folder fixed at build time wins while it exists; otherwise `data` beside the executable is
// taken. That fallback is not tested here: runInit checks whichever source it ends up with.
std::filesystem::path defaultSource() {
  std::error_code error;
  const std::filesystem::path built = fsPath(CENZURKA_SOURCE_DATA_DIR);
  if (std::filesystem::is_directory(built, error)) {
    return built;
  }
  return executableFolder() / "data";
}

// The constant false lets a helper report and fail in a single return statement.
bool refuse(CommandContext& context, const std::string& text) {
  context.rozmowa.message(text, std::string(kInitCaption), Icon::Error);
  return false;
}

// Creates absent parents too, and a folder that already exists is no error, so repeating init
// passes through here without complaint.
bool makeFolder(CommandContext& context, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return refuse(context,
                  "Nie można utworzyć folderu " + inQuotes(utf8(folder)) + ": " + error.message());
  }
  return true;
}

// Written atomically: an interrupted init must not leave a half file that the next init would
// keep as existing.
bool copyNewFile(CommandContext& context, const std::filesystem::path& source,
                 const std::filesystem::path& target) {
  std::string bytes;
  if (!readWholeFile(source, bytes)) {
    return refuse(context, "Nie można odczytać pliku " + inQuotes(utf8(source)) + ".");
  }
  const Status written = writeFileAtomically(target, bytes);
  if (!written) {
    return refuse(context, written.error());
  }
  return true;
}

}  // namespace

int runInit(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string from;
  bool passwordOnStdin = false;
  CommandParser parser(
      "init", "polecenie init przyjmuje tylko opcje --from KATALOG i --admin-password-stdin");
  const CLI::Option* fromOption = parser.app().add_option("--from", from)->check(notEmpty());
  parser.app().add_flag("--admin-password-stdin", passwordOnStdin);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  const std::filesystem::path source = fromOption->count() > 0 ? fsPath(from) : defaultSource();
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    refuse(context, "Nie ma katalogu z danymi instalacji " + inQuotes(utf8(source)) + ".");
    return kRefused;
  }

  // The whole list first: the data root may lie inside the source.
  std::vector<std::filesystem::path> folders;
  // Paths are kept relative to the source, so one entry serves both sides: `a/b.txt` is read from
  // source / `a/b.txt` and written to root / `a/b.txt`.
  std::vector<std::filesystem::path> files;
  std::filesystem::recursive_directory_iterator walk(source, error);
  for (const std::filesystem::recursive_directory_iterator end; !error && walk != end;
       walk.increment(error)) {
    const std::filesystem::path relative = walk->path().lexically_relative(source);
    if (walk->is_directory(error)) {
      folders.push_back(relative);
    } else if (walk->is_regular_file(error)) {
      files.push_back(relative);
    }
  }
  // The walk also stops when it cannot be opened or advanced. Checking before the first makeFolder
  // means such a failure leaves the data root untouched.
  if (error) {
    refuse(context,
           "Nie można odczytać katalogu " + inQuotes(utf8(source)) + ": " + error.message());
    return kRefused;
  }

  const std::filesystem::path& root = dataRoot();
  if (!makeFolder(context, root)) {
    return kRefused;
  }
  for (const std::filesystem::path& folder : folders) {
    if (!makeFolder(context, root / folder)) {
      return kRefused;
    }
  }
  int copied = 0;
  int kept = 0;
  for (const std::filesystem::path& file : files) {
    // symlink_status looks at the link itself, so even a link whose target is gone counts as
    // existing and is not replaced.
    if (std::filesystem::exists(std::filesystem::symlink_status(root / file, error))) {
      ++kept;
    } else if (copyNewFile(context, source / file, root / file)) {
      ++copied;
    } else {
      return kRefused;
    }
  }
  // Made separately, so it exists even when the source has no such folder.
  if (!makeFolder(context, underDataRoot(kSwiadectwa))) {
    return kRefused;
  }
  context.out << "Katalog danych: " << utf8(root) << "\nSkopiowano plików: " << copied
              << ", pozostawiono istniejących: " << kept << '\n';
  return layAccountFile(passwordOnStdin, context);
}

}  // namespace cenzurka
