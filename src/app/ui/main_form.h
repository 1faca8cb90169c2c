#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "store/ui/abs_frame.h"
#include "store/ui/main_window_services.h"
#include "app/ui/window_registration.h"

class QLabel;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace cenzurka {

class Rozmowa;

// The main window: menu, navigation toolbar, the client panel that holds one work area at a time,
// `pb1` and the status bar.
//
// Windows plug in by registration (the program's list is registerProgramWindows in
// program_windows.h):
//   form.registerFrame(FrameKind::Jednostki, [](MainWindowServices& services) {
//     return std::make_unique<Tfrmjednostki>(services);
//   });
//   // bool runBackupDialog(MainWindowServices& services, QWidget* parent): true on OK
//   form.registerDialog(DialogCommand::Archiwizacja, runBackupDialog);
// A command whose work area or dialog is not registered stays in the menu, disabled; it is
// enabled as soon as its window is registered. The main window runs each command's precondition
// before the dialog and its reload or switch after it (see DialogCommand).
class TMainForm : public QMainWindow, public MainWindowServices {
  Q_OBJECT

 public:
  explicit TMainForm(Rozmowa& rozmowa, QWidget* parent = nullptr);
  ~TMainForm() override;

  void registerFrame(FrameKind kind, FrameFactory factory);
  void registerDialog(DialogCommand command, DialogRunner runner);

  // Switches the work area and presses the kind's toolbar button (none for the designer). The
  // work area of the kind already shown stays as it is; another one is freed and the new one
  // made. A kind that is not registered changes nothing.
  void ShowFrame(FrameKind kind);
  TAbsFrame* currentFrame() const { return currentFrame_; }
  std::optional<FrameKind> currentFrameKind() const;

  // Start-up, after the login: who signed in, the preferences of cenzurka.ini (with the support
  // site, see support_link.h), the first work area.
  void setSignedInUser(const QString& userName, bool serviceLogin);
  void readPreferences();
  void openStartFrame();

  // The program ends without the user's say (the desktop session ends, a termination signal):
  // the work area saves what is unsaved, without asking.
  void saveWithoutAsking();
  // From now on the end of the desktop session and SIGTERM save the work area as a normal close
  // does; SIGTERM then ends the program (terminateRequested).
  void watchSessionEnd();

  // MainWindowServices
  void setStatusText(const QString& text) override;
  QProgressBar& progressBar() override { return *pb1_; }
  Rozmowa& rozmowa() override { return rozmowa_; }
  QString userName() const override { return userName_; }
  bool serviceLogin() const override { return serviceLogin_; }
  void RefreshCurrentFrame() override;
  void AfterImport() override;

 signals:
  // "Zamknij" or a command that needs a restart: the program ends at once, without the closing
  // question (the start-up code connects this to the end of the event loop).
  void terminateRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  void buildActions();
  void buildMenus();
  void buildToolBar();
  void buildClientArea();
  void centreOnScreen();
  QAction* action(const char* name) const;
  void updateCommandStates();

  void runDialogCommand(DialogCommand command);
  void toggleFullScreen();
  void toggleStartupTips();
  void toggleClosingQuestion();
  void applyFullScreen();
  void writePreference(const char* key, bool value);
  void openHelp();
  void openSupportSite();
  void exitProgram();
  void terminateProgram();
  void dropCurrentFrame();
  void focusWorkArea();

  Rozmowa& rozmowa_;
  std::map<FrameKind, FrameFactory> frames_;
  std::map<DialogCommand, DialogRunner> dialogs_;

  QWidget* Panel_ = nullptr;
  QVBoxLayout* panelLayout_ = nullptr;
  QProgressBar* pb1_ = nullptr;
  QLabel* statusText_ = nullptr;
  std::vector<QToolButton*> navigationButtons_;
  QToolButton* pressedButton_ = nullptr;

  QPointer<TAbsFrame> currentFrame_;
  FrameKind currentKind_ = FrameKind::Jednostki;

  bool fullScreen_ = false;
  bool startupTips_ = false;
  bool askBeforeClosing_ = false;
  QString userName_;
  bool serviceLogin_ = false;
};

}  // namespace cenzurka
