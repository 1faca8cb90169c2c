#pragma once

#include <QDialog>

class QSpinBox;

namespace cenzurka {

// "Podaj poziom klasy dla importowanych uczniów": the level, 1 to 20, put before the class names
// of a Hermes file. Only "&Zatwierdź" closes it.
class TFoPytanieOPoziom : public QDialog {
  Q_OBJECT

 public:
  explicit TFoPytanieOPoziom(QWidget* parent = nullptr);

  int poziom() const;

 protected:
  void reject() override {}

 private:
  QSpinBox* sePoziom_;
};

}  // namespace cenzurka
