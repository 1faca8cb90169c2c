#pragma once

#include <QString>

class QWidget;

namespace cenzurka {

class Rozmowa;

// Runs the login dialog (TFoLogin) modally. True when a user signed in: *userName gets the
// signed-in name and *serviceLogin tells whether it was the service login. False when the
// dialog was cancelled or the account file could not be read; the program then ends.
bool runLogin(QWidget* parent, Rozmowa& rozmowa, QString* userName, bool* serviceLogin);

}  // namespace cenzurka
