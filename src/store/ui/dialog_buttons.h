#pragma once

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;

namespace cenzurka {

// A dialog's button row, at its right: the confirming button (the default one, Enter presses it)
// runs `confirm`; the other one ("&Anuluj" unless named) rejects the dialog and does not take
// Enter by auto-default.
QHBoxLayout* confirmCancelRow(QDialog* dialog, const QString& caption, const char* name,
                              std::function<void()> confirm,
                              const QString& cancelCaption = QStringLiteral("&Anuluj"),
                              const char* cancelName = "btnAnuluj");

}  // namespace cenzurka
