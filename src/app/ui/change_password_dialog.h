#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace cenzurka {

class Rozmowa;

// Runs the account dialog (TFoZmienHaslo) modally for the signed-in user: the own password
// change and, for ADMINISTRATOR, the account list. After a service login the old password is
// not asked; pass the flag runLogin gave.
void runAccountAdministration(QWidget* parent, Rozmowa& rozmowa, const QString& userName,
                              bool serviceLogin = false);

// "Zarządzanie kontami użytkowników": the page "Zmiana hasła" and, for the administrator, the
// page "Panel administratora" with the panel that adds an account.
class TFoZmienHaslo : public QDialog {
  Q_OBJECT

 public:
  TFoZmienHaslo(Rozmowa& rozmowa, const QString& userName, bool serviceLogin,
                QWidget* parent = nullptr);

 protected:
  // Escape closes the new-account panel first, as its "Anuluj" does.
  void reject() override;

 private:
  void pageChanged(int index);
  void zatwierdz();
  void nowy();
  void utworzKonto();
  void zamknijPanel();
  void usun();
  void wczytajListe();

  Rozmowa& rozmowa_;
  QString userName_;
  bool serviceLogin_;
  QTabWidget* strony_;
  QWidget* zmianaHasla_;
  QWidget* panelAdministratora_ = nullptr;
  QLineEdit* eStareHaslo_;
  QLineEdit* eNoweHaslo_;
  QLineEdit* ePotwierdzHaslo_;
  QListWidget* lbUzytkownicy_ = nullptr;
  QGroupBox* pNowyUzytkownik_ = nullptr;
  QLineEdit* eNowyUzytkownik_ = nullptr;
  QLineEdit* eHasloNowego_ = nullptr;
  QPushButton* btnUtworz_ = nullptr;
  QPushButton* btnZatwierdz_;
  QPushButton* btnAnuluj_;
};

}  // namespace cenzurka
