#pragma once

#include <QString>

class QWidget;

namespace cenzurka {

class Rozmowa;

// Runs the account dialog (TFoZmienHaslo) modally for the signed-in user: the own password
// change and, for ADMINISTRATOR, the account list. After a service login the old password is
// not asked; pass the flag runLogin gave.
void runAccountAdministration(QWidget* parent, Rozmowa& rozmowa, const QString& userName,
                              bool serviceLogin = false);

}  // namespace cenzurka
