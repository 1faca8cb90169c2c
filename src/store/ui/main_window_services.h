#pragma once

#include <QString>

class QProgressBar;

namespace cenzurka {

class Rozmowa;

// What the main window offers to the work areas and dialogs it opens.
class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // The status bar's single text panel; an empty text clears it.
  virtual void setStatusText(const QString& text) = 0;
  // `pb1`, directly above the status bar and hidden by default: whoever shows it for a long
  // operation sets its maximum, steps it and hides it again.
  virtual QProgressBar& progressBar() = 0;
  // Message boxes, questions and the wait window.
  virtual Rozmowa& rozmowa() = 0;

  // The signed-in user and whether the login went through the service code.
  virtual QString userName() const = 0;
  virtual bool serviceLogin() const = 0;

  // Make the current work area reload from disk after data changed outside it.
  virtual void RefreshCurrentFrame() = 0;
  // After an import: reload the units work area in place, otherwise switch to it. This may free
  // the current work area, so a work area never calls it from its own event handlers.
  virtual void AfterImport() = 0;
};

}  // namespace cenzurka
