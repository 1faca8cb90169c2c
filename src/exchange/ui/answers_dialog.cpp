/*
 * Shows the questions as a tree of group, category and question, and takes each answer in a combo
 * box laid over the value cell. The dialog works on its own copy of the list; every question row
 * carries its position there, and fill() and closeEditor() keep the two in step. Storing an answer
 * can add or remove rows, so a question needed afterwards is found again by its three texts, not
 * by item pointer or position. QtSouPytania runs the dialog and copies the list back when it was
 * accepted.
 */
#include "exchange/ui/answers_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "exchange/ui/export_dialog.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/ui/dialog_buttons.h"

namespace cenzurka {

namespace {

// The order must match the header labels and the texts that fill() gives a row.
enum Column { kPole, kWartosc, kObowiazkowe, kWybory };

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

using Key = std::tuple<std::string, std::string, std::string>;

// Identifies a question while positions shift: what was number 7 may be number 9 after two rows
// were put before it. With duplicates, znajdz leads to the first one.
Key keyOf(const pozycja& p) {
  return {p.grupa, p.kategoria, p.pole};
}

QTreeWidgetItem* groupItem(QTreeWidgetItem* parent, const QString& text) {
  auto* item = new QTreeWidgetItem(parent, {text});
  // Spanning takes effect only on an item that is already in a tree, which the parent given to the
  // constructor ensures.
  item->setFirstColumnSpanned(true);
  QFont bold = item->font(kPole);
  bold.setBold(true);
  item->setFont(kPole, bold);
  // Leaving out the selectable flag keeps headings from being selected like questions.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

bool isEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

TFoPozyskajDane::TFoPozyskajDane(tlista lista, WyborPrzedmiotow wybor, Rozmowa& rozmowa,
                                 QWidget* parent)
    : QDialog(parent), lista_(std::move(lista)), wybor_(std::move(wybor)), rozmowa_(rozmowa) {
  setObjectName("TFoPozyskajDane");
  setWindowTitle(QStringLiteral("PozyskajDane"));
  auto* lOpis =
      new QLabel(QStringLiteral("Podaj informacje wymagane przez Rejestr Uczniow Optivum"), this);
  lOpis->setObjectName("lOpis");
  viewPozycjeListy_ = new QTreeWidget(this);
  viewPozycjeListy_->setObjectName("ViewPozycjeListy");
  viewPozycjeListy_->setColumnCount(4);
  viewPozycjeListy_->setHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Wartość"),
                                      QStringLiteral("Obowiązkowe"), QStringLiteral("Wybory")});
  viewPozycjeListy_->setColumnHidden(kObowiazkowe, true);
  viewPozycjeListy_->setColumnHidden(kWybory, true);
  viewPozycjeListy_->setRootIsDecorated(true);
  viewPozycjeListy_->setUniformRowHeights(true);
  viewPozycjeListy_->header()->setSectionResizeMode(kPole, QHeaderView::Stretch);
  viewPozycjeListy_->header()->setSectionResizeMode(kWartosc, QHeaderView::Fixed);
  viewPozycjeListy_->header()->resizeSection(kWartosc, 280);
  viewPozycjeListy_->header()->setStretchLastSection(false);
  viewPozycjeListy_->installEventFilter(this);
  connect(
      viewPozycjeListy_, &QTreeWidget::itemClicked, this,
      [this](QTreeWidgetItem* item, int column) {
        if (column == kWartosc && nrOf(item) > 0) {
          // The key is taken before closeEditor(), because storing the open answer may rebuild the
          // tree and delete `item`.
          const Key key = keyOf(lista_.pobierz(nrOf(item)));
          closeEditor();
          openEditor(itemOf(lista_.znajdz(std::get<0>(key), std::get<1>(key), std::get<2>(key))));
        }
      });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focusChanged(now); });

  auto* buttons = confirmCancelRow(this, QStringLiteral("&Dalej"), "btnDalej", [this] { dalej(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lOpis);
  layout->addWidget(viewPozycjeListy_);
  layout->addLayout(buttons);
  resize(760, 520);
  fill();
  if (QTreeWidgetItem* first = itemOf(1)) {
    viewPozycjeListy_->setCurrentItem(first);
  }
}

TFoPozyskajDane::~TFoPozyskajDane() {
  // Focus moves while the widgets go: nothing may be stored any more.
  disconnect(qApp, nullptr, this, nullptr);
  cbWartosc_ = nullptr;
}

int TFoPozyskajDane::exec() {
  if (lista_.liczba() == 0) {
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

// Rebuilds the tree from lista_ and deletes all former items, so no item pointer may be kept
// across a call. Entries of one group are gathered even when they are not adjacent: with groups A,
// B, A at positions 1, 2, 3 the tree shows 1, 3, 2.
void TFoPozyskajDane::fill() {
  viewPozycjeListy_->clear();
  QTreeWidgetItem* group = nullptr;
  QTreeWidgetItem* category = nullptr;
  std::vector<std::pair<std::string, QTreeWidgetItem*>> groups;
  for (int nr = 1; nr <= lista_.liczba(); ++nr) {
    const pozycja p = lista_.pobierz(nr);
    const auto known = std::find_if(groups.begin(), groups.end(),
                                    [&](const auto& g) { return g.first == p.grupa; });
    if (known == groups.end()) {
      group = groupItem(viewPozycjeListy_->invisibleRootItem(),
                        QStringLiteral("Informacje dla : ") + qs(p.grupa));
      groups.emplace_back(p.grupa, group);
    } else {
      group = known->second;
    }
    category = nullptr;
    for (int i = 0; i < group->childCount(); ++i) {
      // The bare category name sits in a role of its own because the visible text has a prefix.
      // The search stays inside the current group, so two groups can each have a category of the
      // same name.
      if (group->child(i)->data(kPole, Qt::UserRole + 1).toString() == qs(p.kategoria)) {
        category = group->child(i);
      }
    }
    if (category == nullptr) {
      category = groupItem(group, QStringLiteral("Kategoria : ") + qs(p.kategoria));
      category->setData(kPole, Qt::UserRole + 1, qs(p.kategoria));
    }
    QStringList wybory;
    for (const std::string& w : p.wybory) {
      wybory << qs(w);
    }
    auto* row = new QTreeWidgetItem(
        category, {qs(p.pole), qs(p.wartosc), p.obowiazkowe ? QStringLiteral("tak") : QString(),
                   wybory.join(QStringLiteral("\r\n"))});
    // Headings get no number, so nrOf() reads 0 for them, which no question has.
    row->setData(kPole, Qt::UserRole, nr);
    if (p.obowiazkowe) {
      row->setForeground(kPole, Qt::red);
    }
  }
  viewPozycjeListy_->expandAll();
}

int TFoPozyskajDane::nrOf(const QTreeWidgetItem* item) const {
  return item == nullptr ? 0 : item->data(kPole, Qt::UserRole).toInt();
}

QTreeWidgetItem* TFoPozyskajDane::itemOf(int nr) const {
  if (nr < 1) {
    return nullptr;
  }
  for (QTreeWidgetItemIterator it(viewPozycjeListy_); *it != nullptr; ++it) {
    if (nrOf(*it) == nr) {
      return *it;
    }
  }
  return nullptr;
}

// Lays a combo box over the value cell of a question; a null item or a heading has number 0 and is
// ignored. cbWartosc_ and editedNr_ describe one editor at a time.
void TFoPozyskajDane::openEditor(QTreeWidgetItem* item) {
  const int nr = nrOf(item);
  if (nr == 0) {
    return;
  }
  const pozycja p = lista_.pobierz(nr);
  viewPozycjeListy_->setCurrentItem(item);
  viewPozycjeListy_->scrollToItem(item);
  cbWartosc_ = new QComboBox;
  cbWartosc_->setObjectName("cb_wartosc");
  cbWartosc_->setEditable(true);
  cbWartosc_->setInsertPolicy(QComboBox::NoInsert);
  std::vector<std::string> wybory = p.wybory;
  sortPolish(wybory);
  for (const std::string& w : wybory) {
    cbWartosc_->addItem(qs(w));
  }
  cbWartosc_->setCurrentIndex(cbWartosc_->findText(qs(p.wartosc)));
  // An answer that is not among the choices gives index -1, which would leave the edit line blank,
  // so the stored text is written there explicitly.
  cbWartosc_->setEditText(qs(p.wartosc));
  editedNr_ = nr;
  viewPozycjeListy_->setItemWidget(item, kWartosc, cbWartosc_);
  // Both the box and its edit line are watched, so that Enter and Escape are caught whichever of
  // them gets the key.
  cbWartosc_->installEventFilter(this);
  cbWartosc_->lineEdit()->installEventFilter(this);
  cbWartosc_->setFocus(Qt::OtherFocusReason);
  cbWartosc_->lineEdit()->selectAll();
}

bool TFoPozyskajDane::closeEditor() {
  if (cbWartosc_ == nullptr) {
    return false;
  }
  QComboBox* box = cbWartosc_;
  const int nr = editedNr_;
  const std::string text = box->currentText().toStdString();
  // Closed before the answer is stored: storing may open the subjects picker, whose focus
  // changes must not store again.
  cbWartosc_ = nullptr;
  editedNr_ = 0;
  box->removeEventFilter(this);
  box->lineEdit()->removeEventFilter(this);
  box->setObjectName(QString());
  box->hide();
  // The row is looked up before the answer is stored, while the numbers in the tree still match
  // the list.
  viewPozycjeListy_->removeItemWidget(itemOf(nr), kWartosc);
  // Taken now, because nr may belong to another question once rows have come or gone.
  const Key key = keyOf(lista_.pobierz(nr));
  const int rows = lista_.liczba();
  zapiszOdpowiedz(lista_, nr, text, wybor_);
  if (lista_.liczba() != rows) {
    // Subject rows came or went: the groups are laid out anew.
    fill();
  } else if (QTreeWidgetItem* item = itemOf(nr)) {
    // Read back from the list instead of using `text`, since zapiszOdpowiedz decides what is kept.
    item->setText(kWartosc, qs(lista_.pobierz(nr).wartosc));
  }
  viewPozycjeListy_->setCurrentItem(
      itemOf(lista_.znajdz(std::get<0>(key), std::get<1>(key), std::get<2>(key))));
  return true;
}

void TFoPozyskajDane::focusChanged(QWidget* now) {
  // Only a move inside this dialog ends the editing: the box's own drop-down is a window of its
  // own, and a window this dialog blocks may still be activated late by the platform.
  if (cbWartosc_ == nullptr || now == nullptr || now == cbWartosc_ ||
      cbWartosc_->isAncestorOf(now) || now->window() != window()) {
    return;
  }
  closeEditor();
}

// Moves on in the order of the tree, which may differ from the order of positions, and passes over
// headings. The last question has no successor, so the focus then returns to the tree.
void TFoPozyskajDane::nextRow() {
  QTreeWidgetItem* current = itemOf(editedNr_);
  QTreeWidgetItemIterator it(current);
  QTreeWidgetItem* next = nullptr;
  for (++it; *it != nullptr; ++it) {
    if (nrOf(*it) > 0) {
      next = *it;
      break;
    }
  }
  const bool hasNext = next != nullptr;
  // Remembered as a key, since closeEditor() may delete `next` along with the rest of the tree.
  const Key key = hasNext ? keyOf(lista_.pobierz(nrOf(next))) : Key{};
  closeEditor();
  if (hasNext) {
    // If storing removed that question, znajdz gives 0, itemOf(0) gives null and openEditor() does
    // nothing.
    openEditor(itemOf(lista_.znajdz(std::get<0>(key), std::get<1>(key), std::get<2>(key))));
  } else {
    viewPozycjeListy_->setFocus();
  }
}

bool TFoPozyskajDane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QDialog::eventFilter(watched, event);
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (watched == viewPozycjeListy_) {
    if (isEnter(key) || key.key() == Qt::Key_F2) {
      openEditor(viewPozycjeListy_->currentItem());
      // The key counts as handled even on a heading; otherwise Enter would go on to the dialog and
      // press its default button.
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  if (cbWartosc_ == nullptr) {
    return QDialog::eventFilter(watched, event);
  }
  if (isEnter(key)) {
    nextRow();
    return true;
  }
  if (key.key() == Qt::Key_Escape) {
    // Emptied first, so that closeEditor() stores an empty answer. Returning true below keeps
    // Escape from cancelling the whole dialog.
    cbWartosc_->setEditText(QString());
    closeEditor();
    viewPozycjeListy_->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFoPozyskajDane::dalej() {
  // An answer still being typed has to be in the list before the check reads it.
  closeEditor();
  if (const std::optional<BrakOdpowiedzi> missing = sprawdzOdpowiedzi(lista_)) {
    rozmowa_.message(missing->komunikat, "Błąd kontroli danych", Icon::Warning);
    QTreeWidgetItem* row = itemOf(missing->nr);
    viewPozycjeListy_->setCurrentItem(row);
    viewPozycjeListy_->scrollToItem(row);
    viewPozycjeListy_->setFocus();
    return;
  }
  accept();
}

bool QtSouPytania::pozyskaj(tlista& lista, const std::vector<PlikEksportu>& pliki) {
  // Borrows `pliki` and this object, which is enough because the dialog using it ends within this
  // call.
  const WyborPrzedmiotow wybor =
      [this, &pliki](const pozycja& row) -> std::optional<std::vector<std::string>> {
    TFoEksport picker(QStringLiteral("Zaznacz przedmioty dla których uczeń ") + qs(row.kategoria) +
                          QStringLiteral(" ma indywidualny tok nauki."),
                      przedmiotyJednostki(jednostkaGrupy(pliki, row.grupa)),
                      QApplication::activeModalWidget());
    if (picker.exec() != QDialog::Accepted) {
      // No value means the picker was cancelled, as distinct from an empty vector, which means it
      // was confirmed with nothing ticked.
      return std::nullopt;
    }
    return picker.zaznaczone();
  };
  TFoPozyskajDane dialog(lista, wybor, rozmowa_, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  // Copied back after acceptance alone, so cancelling leaves the caller's list as it was.
  lista = dialog.lista();
  return true;
}

}  // namespace cenzurka
