/*
 * Lets the user enter the locative of many place names in one grid and then applies the answers to
 * the documents. runBulkDeclension drives it: it gathers the rows, shows the dialog, reads the
 * rows back after acceptance, stores them and, if that succeeded, declines the documents. The
 * dialog itself writes nothing; its grid is the only place where the edited values live.
 */
#include "filling/ui/bulk_declension_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "store/ui/screen_fit.h"
#include "store/rozmowa.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TFoPodajOdmianeHurt::TFoPodajOdmianeHurt(const std::vector<DeclensionRow>& rows, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TFoPodajOdmianeHurt"));
  setWindowTitle(QStringLiteral("Podaj odmianę dla miejscowości"));

  grid_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
  grid_->setObjectName(QStringLiteral("gridOdmiana"));
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("Nazwa miejscowości"), QStringLiteral("Miejscownik nazwy")});
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->verticalHeader()->hide();
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    auto* name = new QTableWidgetItem(qt(rows[static_cast<std::size_t>(row)].name));
    // Names are read-only because rows() returns them beside the locatives, and a changed name
    // would no longer match its place.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(row, 0, name);
    grid_->setItem(row, 1, new QTableWidgetItem(qt(rows[static_cast<std::size_t>(row)].locative)));
  }

  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  connect(btnZatwierdz, &QPushButton::clicked, this, [this] {
    // A cell still being edited counts.
    grid_->setCurrentItem(nullptr);
    // The caller reads rows() once exec has returned, so the open editor must have handed over its
    // text before this.
    accept();
  });
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnZatwierdz);
  buttons->addWidget(btnAnuluj);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Podaj miejscownik dla nazw miejscowości: "), this));
  layout->addWidget(new QLabel(QStringLiteral("(np. Szczecin - Szczecinie)"), this));
  layout->addWidget(grid_, 1);
  auto* note = new QLabel(QStringLiteral("Pola, które pozostaną puste będą automatycznie "
                                         "wypełnione mianownikiem nazwy miejscowości."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addLayout(buttons);
  resizeWithinScreen(*this, QSize(520, 480));
}

std::vector<DeclensionRow> TFoPodajOdmianeHurt::rows() const {
  std::vector<DeclensionRow> rows;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    // A cell without an item gives an empty locative, so the result has one entry for each grid
    // row, in grid order.
    const QTableWidgetItem* locative = grid_->item(row, 1);
    rows.push_back({grid_->item(row, 0)->text().toStdString(),
                    locative == nullptr ? std::string() : locative->text().toStdString()});
  }
  return rows;
}

bool runBulkDeclension(MainWindowServices& services, QWidget* parent) {
  Rozmowa& rozmowa = services.rozmowa();
  services.AfterImport();
  // Gathered after AfterImport, so the list is built when the view has already been changed.
  const std::vector<DeclensionRow> rows = bulkDeclensionRows(rozmowa);
  TFoPodajOdmianeHurt dialog(rows, parent);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  // The documents are rewritten only if the table was stored; the view reloads in both cases,
  // while a cancelled dialog returns before either step.
  if (saveDeclensionRows(dialog.rows(), rozmowa)) {
    (void)declineAllDocuments(rozmowa);
  }
  services.RefreshCurrentFrame();
  return true;
}

}  // namespace cenzurka
