#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace cenzurka {

// The yes/no question of the grade imports and of the transfers between certificate and sheet:
// one bold centred line, the repeat box, "&Tak" (default) and "&Nie" (Escape).
class TFoKomunikatImpOceny : public QDialog {
  Q_OBJECT

 public:
  explicit TFoKomunikatImpOceny(QWidget* parent = nullptr);

  // Replaces the default question "Czy chcesz importować oceny uczniów?".
  void setQuestion(const QString& question);
  QString question() const;

 private:
  QLabel* lPytanie_;
};

// Asks `question` with TFoKomunikatImpOceny over `parent`; true on "&Tak".
bool askKomunikatImpOceny(QWidget* parent, const QString& question);

}  // namespace cenzurka
