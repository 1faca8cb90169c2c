// Template download from the server, and the template backup and restore around it.
#include "cli/template_download_commands.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/template_backup.h"
#include "templates/template_download.h"

namespace cenzurka {

namespace {

// Answers the replace question as the options say and passes everything else on.
class DownloadRozmowa : public Rozmowa {
 public:
  // Both references must stay valid while the wrapper is in use; it is a local of
  // runDownloadTemplatesCommand, whose parameters provide them.
  DownloadRozmowa(Rozmowa& inner, const DownloadTemplatesOptions& options)
      : inner_(inner), options_(options) {}

  void message(const std::string& text, const std::string& caption, Icon icon) override {
    inner_.message(text, caption, icon);
  }
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    return inner_.ask(text, caption, icon, buttons);
  }
  // With a fixed answer the user is not asked at all. Otherwise inner_ decides, and a repeat it
  // returns survives the OR below. --no with --repeat gives replace false and repeat true;
  // --repeat alone still asks and marks that answer as repeated.
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override {
    ReplaceAnswer answer;
    if (options_.replace) {
      answer.replace = *options_.replace;
    } else {
      answer = inner_.askReplace(caption, lines);
    }
    answer.repeat = answer.repeat || options_.repeat;
    return answer;
  }
  WaitWindow& waitWindow() override { return inner_.waitWindow(); }

 private:
  Rozmowa& inner_;
  const DownloadTemplatesOptions& options_;
};

}  // namespace

int runDownloadTemplatesCommand(const DownloadTemplatesOptions& options, CommandContext& context) {
  DownloadRozmowa rozmowa(context.rozmowa, options);
  // The download talks to the wrapper instead of context.rozmowa, which is how the options reach
  // it. A result of 1 is success; other values become kRefused.
  return pobierzWzoryZInternetu(rozmowa) == 1 ? kSuccess : kRefused;
}

int runTemplatesBackupCommand(CommandContext& context) {
  // ZachowajWzory is handed the wait window and not rozmowa, so its failure has to be reported
  // here.
  if (!ZachowajWzory(context.rozmowa.waitWindow())) {
    context.rozmowa.message("Nie można zapisać kopii wzorów.", "Kopia wzorów", Icon::Error);
    return kRefused;
  }
  context.out << utf8(templateBackupPath()) << '\n';
  return kSuccess;
}

int runTemplatesRestoreCommand(CommandContext& context) {
  std::error_code error;
  // Looked for first so that a missing backup gets a warning of its own, apart from the error for
  // a restore that did not bring back every file.
  if (!std::filesystem::is_regular_file(templateBackupPath(), error)) {
    context.rozmowa.message("Brak kopii wzorów " + utf8(templateBackupPath()) + ".",
                            "Odtwarzanie wzorów", Icon::Warning);
    return kRefused;
  }
  if (!OdtworzWzory(context.rozmowa.waitWindow())) {
    context.rozmowa.message("Nie wszystkie pliki kopii wzorów zostały odtworzone.",
                            "Odtwarzanie wzorów", Icon::Error);
    return kRefused;
  }
  return kSuccess;
}

// Argument parsing, kept apart from the work above.

int runDownloadTemplates(const std::vector<std::string>& arguments, CommandContext& context) {
  DownloadTemplatesOptions options;
  bool yes = false;
  bool no = false;
  CommandParser parser("download-templates");
  CLI::Option* yesOption = parser.app().add_flag("--yes", yes);
  // Typing both flags fails the parse, so at most one of them is true below.
  parser.app().add_flag("--no", no)->excludes(yesOption);
  parser.app().add_flag("--repeat", options.repeat);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // replace stays empty when neither flag was typed, and the question is then passed on. --yes
  // stores true and --no stores false; one plain bool could not keep these three cases apart.
  if (yes || no) {
    options.replace = yes;
  }
  return runDownloadTemplatesCommand(options, context);
}

int runTemplatesBackup(const std::vector<std::string>& arguments, CommandContext& context) {
  CommandParser parser("templates-backup");
  // No options are added here, but parse still decides whether the backup starts.
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  return runTemplatesBackupCommand(context);
}

int runTemplatesRestore(const std::vector<std::string>& arguments, CommandContext& context) {
  CommandParser parser("templates-restore");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  return runTemplatesRestoreCommand(context);
}

}  // namespace cenzurka
