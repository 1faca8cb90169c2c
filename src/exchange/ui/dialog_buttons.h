#pragma once

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;

namespace cenzurka {

// The button row of an import or export dialog, at its right: the confirming button (the default
// one, Enter presses it) runs `confirm`; "&Anuluj" rejects the dialog. Neither button takes Enter
// from the other by auto-default.
QHBoxLayout* confirmCancelRow(QDialog* dialog, const QString& caption, const char* name,
                              std::function<void()> confirm);

}  // namespace cenzurka
