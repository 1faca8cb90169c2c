#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;

namespace cenzurka {

// The question whether to replace an item, with a box that repeats the answer for the questions
// that follow: "&Tak" (default, Enter) accepts, "&Nie" (Escape) rejects.
class TFoKomunikatZastap : public QDialog {
  Q_OBJECT

 public:
  TFoKomunikatZastap(const QString& caption, const std::array<QString, 3>& lines,
                     QWidget* parent = nullptr);

  // "Powtarzaj wybraną teraz akcję dla następnych pytań" is ticked.
  bool repeat() const;

 private:
  QCheckBox* chcbPowtarzajAkcje_;
};

}  // namespace cenzurka
