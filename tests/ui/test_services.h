#pragma once

#include <QImage>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/ui/main_window_services.h"
#include "store/trash.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"

namespace cenzurka::test {

// The main window as a work area sees it, with a scripted conversation.
class TestServices : public MainWindowServices {
 public:
  void setStatusText(const QString& text) override { statusText = text; }
  QProgressBar& progressBar() override { return progress; }
  Rozmowa& rozmowa() override { return scripted; }
  QString userName() const override { return QStringLiteral("sekretariat"); }
  bool serviceLogin() const override { return false; }
  void RefreshCurrentFrame() override { ++refreshes; }
  void AfterImport() override { ++imports; }

  ScriptedRozmowa scripted;
  QProgressBar progress;
  QString statusText = QStringLiteral("(nie zmieniony)");
  int refreshes = 0;
  int imports = 0;
};

// A trash that keeps what it is given in a folder beside the data root's świadectwa, so that a
// test sees what went there.
class FolderTrash : public Trash {
 public:
  explicit FolderTrash(std::filesystem::path folder) : folder_(std::move(folder)) {}

  Status moveToTrash(const std::filesystem::path& path) override {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::filesystem::rename(path, folder_ / path.filename(), error);
    if (error) {
      return Status::failure("Nie można przenieść do kosza.");
    }
    moved.push_back(path);
    return Status::ok();
  }

  std::vector<std::filesystem::path> moved;

 private:
  std::filesystem::path folder_;
};

// "caption | text" of every message shown, in order: compared as a QStringList a failure shows
// both lists.
inline QStringList shownMessages(const ScriptedRozmowa& rozmowa) {
  QStringList shown;
  for (const RecordedMessage& message : rozmowa.messages) {
    shown << QString::fromStdString(message.caption + " | " + message.text);
  }
  return shown;
}

inline QStringList askedQuestions(const ScriptedRozmowa& rozmowa) {
  QStringList asked;
  for (const RecordedQuestion& question : rozmowa.questions) {
    asked << QString::fromStdString(question.caption + " | " + question.text);
  }
  return asked;
}

inline QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

inline bool onDisk(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The work area as it looks at 1024×768; saved as `name` into the folder named by
// CENZURKA_SCREENSHOTS when that is set (docs/screenshots is made so).
inline QImage screenshot(QWidget& frame, const QString& name) {
  frame.resize(1024, 768);
  frame.show();
  const QImage image = frame.grab().toImage();
  const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
  if (!folder.isEmpty()) {
    image.save(folder + QLatin1Char('/') + name);
  }
  return image;
}

}  // namespace cenzurka::test
