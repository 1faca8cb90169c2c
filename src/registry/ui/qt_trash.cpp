/*
 * Moves a path to the desktop's trash through QFile and reports a refusal as a failure Status
 * whose message names the path.
 */
#include "registry/ui/qt_trash.h"

#include <QFile>
#include <QString>

#include "store/paths.h"

namespace cenzurka {

Status QtTrash::moveToTrash(const std::filesystem::path& path) {
  const QString name = QString::fromStdString(utf8(path));
  if (!QFile::moveToTrash(name)) {
    return Status::failure("Nie można przenieść „" + utf8(path) + "” do kosza.");
  }
  return Status::ok();
}

}  // namespace cenzurka
