#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cenzurka {

class Rozmowa;

// Runs the login dialog (TFoLogin) modally. True when a user signed in: *userName gets the
// signed-in name and *serviceLogin tells whether it was the service login. False when the
// dialog was cancelled or the account file could not be read; the program then ends.
bool runLogin(QWidget* parent, Rozmowa& rozmowa, QString* userName, bool* serviceLogin);

// "Autoryzacja użytkownika": user name and password, checked against the account file.
class TFoLogin : public QDialog {
  Q_OBJECT

 public:
  TFoLogin(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // Valid once the dialog closed with OK.
  const QString& userName() const { return userName_; }
  bool serviceLogin() const { return serviceLogin_; }

 private:
  void zatwierdz();

  Rozmowa& rozmowa_;
  QLabel* header_;
  QLineEdit* eOperator_;
  QLineEdit* eHaslo_;
  QPushButton* btnZatwierdz_;
  QPushButton* btnAnuluj_;
  QString userName_;
  bool serviceLogin_ = false;
};

// Turns every letter typed into the field to upper case, as user names are kept.
void keepUpperCase(QLineEdit* field);

}  // namespace cenzurka
