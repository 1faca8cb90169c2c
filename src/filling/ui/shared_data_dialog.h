#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

#include "filling/filling_context.h"
#include "filling/page_fields.h"
#include "filling/shared_data.h"

class QLineEdit;
class QStyledItemDelegate;
class QTableWidget;

namespace cenzurka {

class Rozmowa;

enum class SharedEditorResult {
  Cancelled,
  Saved,       // "&Zatwierdź"
  ApplyToAll,  // "&Zatwierdź i zastosuj dla wszystkich uczniów"
};

// The editor of the values the unit or the class shares ("Nazwa pola", "Wartość"): a typed day
// and month turns into words as the key is released; confirming writes the unit's or class's
// common.ini (and keeps the editor open when that fails).
class TFoEdycjaDanychWspolnych : public QDialog {
  Q_OBJECT

 public:
  TFoEdycjaDanychWspolnych(const FillingContext& context, SharedKind kind,
                           std::vector<SharedRow> rows, Rozmowa& rozmowa,
                           QWidget* parent = nullptr);

  SharedEditorResult outcome() const { return outcome_; }
  QTableWidget& grid() const { return *grid_; }

  // "&Zatwierdź" (with `applyToAll` false) and "&Zatwierdź i zastosuj dla wszystkich uczniów".
  void zatwierdz(bool applyToAll);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void commitOpenEditor();

  FillingContext context_;
  SharedKind kind_;
  std::vector<SharedRow> rows_;
  Rozmowa& rozmowa_;
  SharedEditorResult outcome_ = SharedEditorResult::Cancelled;
  QTableWidget* grid_;
  QStyledItemDelegate* valueDelegate_;
  QPointer<QLineEdit> openEditor_;

  friend class SharedValueDelegate;
};

// Opens the editor of `kind` for the page shown (`fields`); nothing opens (the message is shown)
// when the page has no field shared that way.
SharedEditorResult editSharedData(QWidget* parent, const FillingContext& context,
                                  const std::vector<PageFieldInfo>& fields, SharedKind kind,
                                  Rozmowa& rozmowa);

}  // namespace cenzurka
