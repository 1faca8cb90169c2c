#pragma once

#include <optional>

namespace cenzurka {

struct CommandContext;

struct DownloadTemplatesOptions {
  // The answer to every "replace a modified template?" question; none: asked as the global
  // --yes/--no or the terminal answers.
  std::optional<bool> replace;
  // The first answer stands for the rest of the download.
  bool repeat = false;
};

int runDownloadTemplatesCommand(const DownloadTemplatesOptions& options, CommandContext& context);
int runTemplatesBackupCommand(CommandContext& context);
int runTemplatesRestoreCommand(CommandContext& context);

}  // namespace cenzurka
