#pragma once

#include <QWidget>

namespace cenzurka {

class MainWindowServices;

// Base of every work area of the main window (units, classes, students, filling, printing,
// statistics, designer). The main window creates a work area through the factory registered for
// it (see main_form.h), puts it into its client panel, which it fills, calls afterPlacement() and
// frees it when another work area replaces it or the program ends.
class TAbsFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TAbsFrame(MainWindowServices& services, QWidget* parent = nullptr);
  ~TAbsFrame() override;

  // Runs once the work area fills the client panel, e.g. to put the keyboard focus into a grid.
  virtual void afterPlacement() {}
  // Reload what is shown from disk: data changed outside this work area (RefreshCurrentFrame).
  virtual void reloadFromDisk() {}
  // The user closes the program: unsaved work is saved or dropped at the user's choice, or the
  // user chooses to stay; false keeps the program running.
  virtual bool queryClose() { return true; }
  // The program is about to end: save what is still unsaved, without asking.
  virtual void saveBeforeClosing() {}

 protected:
  MainWindowServices& services() const { return services_; }

 private:
  MainWindowServices& services_;
};

}  // namespace cenzurka
