#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace cenzurka {

// The wait window of long operations, arranged by its kind (0-6): kind 0 shows the printer
// picture, every other kind the data picture; kinds 1 and 2 show the progress panel (kind 2 with
// both bars); kind 4 stays on top of all windows; kinds 5 and 6 offer "Anuluj". It has no
// title-bar buttons, keeps the other windows from input while it shows, and closes only when its
// owner frees it (see QtWaitWindow).
class TFoWaiting : public QDialog {
  Q_OBJECT

 public:
  TFoWaiting(const QString& message, int kind, int firstMaximum, int secondMaximum);

  int kind() const { return kind_; }
  void setMessage(const QString& message);
  void setMaxima(int first, int second);
  // The first ("Dane:") bar's position; it never passes its maximum.
  void stepProgress();
  void resetProgress();

  // Kinds 5 and 6 leave the normal cursor so that "Anuluj" can be clicked.
  static bool keepsNormalCursor(int kind) { return kind == 5 || kind == 6; }

 signals:
  void cancelPressed();

 protected:
  void reject() override;

 private:
  void arrange(int firstMaximum, int secondMaximum);
  void centreOnScreen();

  int kind_;
  QLabel* lProszeCzekac_;
  QLabel* imgDrukarka_;
  QLabel* imgDane_;
  QPushButton* btnStop_;
  QFrame* PanProgres_;
  QLabel* lDane_;
  QProgressBar* pb_dane_;
  QLabel* lPostep_;
  QProgressBar* pb_postep_;
};

}  // namespace cenzurka
