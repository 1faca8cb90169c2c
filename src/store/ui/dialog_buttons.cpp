/*
 * Builds the two buttons that close a dialog and wires both to it; they belong to the dialog,
 * while the caller places the returned row in a layout.
 */
#include "store/ui/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace cenzurka {

QHBoxLayout* confirmCancelRow(QDialog* dialog, const QString& caption, const char* name,
                              std::function<void()> confirm, const QString& cancelCaption,
                              const char* cancelName) {
  auto* confirmButton = new QPushButton(caption, dialog);
  confirmButton->setObjectName(name);
  confirmButton->setDefault(true);
  // A press only runs `confirm`; accepting or closing the dialog is left to it.
  QObject::connect(confirmButton, &QPushButton::clicked, dialog, std::move(confirm));
  auto* cancelButton = new QPushButton(cancelCaption, dialog);
  cancelButton->setObjectName(cancelName);
  cancelButton->setAutoDefault(false);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  // Has no parent until the caller adds it to a layout.
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirmButton);
  row->addWidget(cancelButton);
  return row;
}

}  // namespace cenzurka
