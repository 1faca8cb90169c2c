/*
 * Builds the dialogs of the database imports: the connection settings and two steps with students
 * grouped by unit and class. A student dialog keeps its rows in a vector whose order stays fixed;
 * the grid shows them sorted, and each grid row carries its index into the vector, through which
 * presses change the data. "&Dalej" hands control to a handler set from outside, whose result
 * closes the step or keeps it open. The connection dialog moves its settings between fields and
 * UstawieniaPolaczenia with ustawienia() and pokaz().
 */
#include "exchange/ui/database_import_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <utility>

#include "store/polish_collation.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

// The length is passed along because a string_view need not end with a null character.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8Of(const QString& text) {
  return text.toUtf8().toStdString();
}

QString grupaJednostki(const std::string& nazwa) {
  return QStringLiteral("        (kliknij, aby zaznaczyć wszystkich)              Jednostka: ") +
         qs(nazwa);
}

QString grupaKlasy(const std::string& nazwa) {
  return QStringLiteral("    (kliknij, aby zaznaczyć wszystkich)              Klasa: ") + qs(nazwa);
}

// Index of a student row in its dialog's rows; -1 on a group row.
constexpr int kIndeks = Qt::UserRole;

QPushButton* przycisk(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  // Without this, a focused button would become the one that Enter presses; the steps give that
  // role to "&Dalej".
  button->setAutoDefault(false);
  return button;
}

// "&Dalej" and "&Anuluj" of a step with students: "&Dalej" closes the step with what `dalej`
// answers, unless that keeps the step open.
QHBoxLayout* przyciskiKroku(QDialog* krok, std::function<int()> dalej) {
  auto* btnDalej = przycisk(qs(kBtnDalej), "btnDalej", krok);
  btnDalej->setDefault(true);
  auto* btnAnuluj = przycisk(qs(kBtnAnuluj), "btnAnuluj", krok);
  QObject::connect(btnDalej, &QPushButton::clicked, krok, [krok, dalej = std::move(dalej)] {
    // Runs while the step is still in exec(), so the handler may open further dialogs before the
    // step closes with their result.
    const int wynik = dalej();
    if (wynik != kZostanWKroku) {
      krok->done(wynik);
    }
  });
  QObject::connect(btnAnuluj, &QPushButton::clicked, krok, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnDalej);
  buttons->addWidget(btnAnuluj);
  return buttons;
}

// A double click does nothing in the student grids: it must not flip a tick a second time.
class BezDwukliku : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::MouseButtonDblClick || QObject::eventFilter(watched, event);
  }
};

// A grid grouped by unit and class: group rows span the grid, students carry their index. The
// groups stay expanded and have no fold buttons: their texts' leading spaces show the nesting.
QTreeWidget* siatka(const QStringList& naglowki, QWidget* parent) {
  auto* grid = new QTreeWidget(parent);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setHeaderLabels(naglowki);
  grid->setItemsExpandable(false);
  grid->setExpandsOnDoubleClick(false);
  grid->setRootIsDecorated(false);
  grid->setIndentation(0);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not on
  // the grid. The grid owns the filter and deletes it.
  grid->viewport()->installEventFilter(new BezDwukliku(grid));
  return grid;
}

// A null parent makes a top-level unit group, any other parent a class group inside it.
QTreeWidgetItem* grupa(QTreeWidgetItem* parent, QTreeWidget* grid, const QString& text) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(grid);
  item->setText(0, text);
  // Has to be set explicitly: missing data would read as 0, which is the index of the first
  // student.
  item->setData(0, kIndeks, -1);
  // Works only after the item has been put into the grid, as both constructors above do.
  item->setFirstColumnSpanned(true);
  QFont font = item->font(0);
  font.setBold(true);
  item->setFont(0, font);
  return item;
}

// Order of rows: unit, class, then name, each ascending in Polish order.
template <typename Row, typename Key>
std::vector<int> kolejnosc(const std::vector<Row>& rows, Key key) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto ka = key(rows[static_cast<std::size_t>(a)]);
    const auto kb = key(rows[static_cast<std::size_t>(b)]);
    for (std::size_t i = 0; i < ka.size(); ++i) {
      // The first part that differs decides: the class matters within one unit, and the name
      // within one class.
      if (ka[i] != kb[i]) {
        return lessPolish(ka[i], kb[i]);
      }
    }
    return false;
  });
  return order;
}

// A student row: the tick is flipped by the press handler alone.
QTreeWidgetItem* wierszUcznia(QTreeWidgetItem* parent, int indeks) {
  auto* item = new QTreeWidgetItem(parent);
  // The box is still drawn, since that depends on the check state being set and not on this flag.
  item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
  item->setData(0, kIndeks, indeks);
  return item;
}

// Students under `item`, a group of either level, or the item itself.
void uczniowie(QTreeWidgetItem* item, std::vector<int>& indeksy) {
  const int indeks = item->data(0, kIndeks).toInt();
  if (indeks >= 0) {
    indeksy.push_back(indeks);
    return;
  }
  for (int i = 0; i < item->childCount(); ++i) {
    uczniowie(item->child(i), indeksy);
  }
}

// The rows of a grid under their unit and class; a group is made with its first row.
class GrupySiatki {
 public:
  explicit GrupySiatki(QTreeWidget* grid) : grid_(grid) {}

  QTreeWidgetItem* wiersz(const std::string& jednostka, const std::string& klasa, int indeks) {
    // operator[] puts a null pointer in for a new unit, and the reference lets the new group be
    // stored right in the map.
    QTreeWidgetItem*& grupaJ = jednostki_[jednostka];
    if (grupaJ == nullptr) {
      grupaJ = grupa(nullptr, grid_, grupaJednostki(jednostka));
    }
    // The unit is part of the key, so class 1a in two units gets two separate groups.
    QTreeWidgetItem*& grupaK = klasy_[{jednostka, klasa}];
    if (grupaK == nullptr) {
      grupaK = grupa(grupaJ, grid_, grupaKlasy(klasa));
    }
    return wierszUcznia(grupaK, indeks);
  }

 private:
  QTreeWidget* grid_;
  std::map<std::string, QTreeWidgetItem*> jednostki_;
  std::map<std::pair<std::string, std::string>, QTreeWidgetItem*> klasy_;
};

}  // namespace

// Creates the controls, connects them and fills in the defaults last, because pokaz() touches
// nearly all of them. `import` and DBMain are given by reference; DBMain has to outlive the
// dialog, as dalej() connects through it.
TFoImportPolaczenie::TFoImportPolaczenie(const ImportBazy& import, FirebirdAttachment& DBMain,
                                         Rozmowa& rozmowa, ImportFileChooser chooser,
                                         QWidget* parent)
    : QDialog(parent),
      import_(import),
      DBMain_(DBMain),
      rozmowa_(rozmowa),
      chooser_(std::move(chooser)),
      hasla_(readHaslaSerwerow()) {
  setObjectName(QStringLiteral("TFoImportPolaczenie"));
  setWindowTitle(qs(import.caption).trimmed());
  auto* naglowek = new QLabel(qs(kNaglowekPolaczenia), this);
  naglowek->setObjectName(QStringLiteral("lNaglowek"));
  QFont font = naglowek->font();
  font.setBold(true);
  naglowek->setFont(font);

  cbUzyjNiestandardowych_ = new QCheckBox(qs(kEtykietaUzyjNiestandardowych), this);
  cbUzyjNiestandardowych_->setObjectName(QStringLiteral("cbUzyjNiestandardowych"));
  cbRodzajSerwera_ = new QComboBox(this);
  cbRodzajSerwera_->setObjectName(QStringLiteral("cbRodzajSerwera"));
  // The order of the items matters: index 1 is read as Firebird and index 0 as Interbase.
  for (const std::string_view item : kRodzajeSerwera) {
    cbRodzajSerwera_->addItem(qs(item));
  }
  edLogin_ = new QLineEdit(this);
  edLogin_->setObjectName(QStringLiteral("edLogin"));
  edHaslo_ = new QLineEdit(this);
  edHaslo_->setObjectName(QStringLiteral("edHaslo"));
  edHaslo_->setEchoMode(QLineEdit::Password);
  edBaza_ = new QLineEdit(this);
  edBaza_->setObjectName(QStringLiteral("edBaza"));
  BtnBazaSearch_ = przycisk(QStringLiteral("..."), "BtnBazaSearch", this);
  cbRodzajPolaczenia_ = new QComboBox(this);
  cbRodzajPolaczenia_->setObjectName(QStringLiteral("cbRodzajPolaczenia"));
  // Here index 1 is read as a remote connection, the one kind that needs an address.
  for (const std::string_view item : kRodzajePolaczenia) {
    cbRodzajPolaczenia_->addItem(qs(item));
  }
  lAdres_ = new QLabel(qs(kEtykietaAdres), this);
  edAdres_ = new QLineEdit(this);
  edAdres_->setObjectName(QStringLiteral("edAdres"));

  auto* baza = new QHBoxLayout;
  baza->addWidget(edBaza_, 1);
  baza->addWidget(BtnBazaSearch_);
  auto* form = new QFormLayout;
  form->addRow(cbUzyjNiestandardowych_);
  form->addRow(qs(kEtykietaRodzajSerwera), cbRodzajSerwera_);
  form->addRow(qs(kEtykietaLogin), edLogin_);
  form->addRow(qs(kEtykietaHaslo), edHaslo_);
  form->addRow(qs(kEtykietaBaza), baza);
  form->addRow(qs(kEtykietaRodzajPolaczenia), cbRodzajPolaczenia_);
  form->addRow(lAdres_, edAdres_);

  auto* btnUstawDomyslne = przycisk(qs(kBtnUstawDomyslne), "btnUstawDomyslne", this);
  auto* btnDalej = przycisk(qs(kBtnDalej), "btnDalej", this);
  btnDalej->setDefault(true);
  auto* btnAnuluj = przycisk(qs(kBtnAnuluj), "btnAnuluj", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnUstawDomyslne);
  buttons->addStretch(1);
  buttons->addWidget(btnDalej);
  buttons->addWidget(btnAnuluj);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(naglowek);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(cbUzyjNiestandardowych_, &QCheckBox::toggled, this, &TFoImportPolaczenie::niestandardowe);
  // `activated` fires when the user picks an entry and not when the code sets one. So picking
  // another server brings its password, while pokaz() can select a server without replacing the
  // password it is about to show.
  connect(cbRodzajSerwera_, &QComboBox::activated, this, [this](int index) {
    edHaslo_->setText(
        qs(hasla_.haslo(index == 1 ? RodzajSerwera::Firebird : RodzajSerwera::Interbase)));
  });
  // Unlike `activated`, this signal also follows changes made by the code; pokaz() settles the
  // final visibility afterwards through niestandardowe().
  connect(cbRodzajPolaczenia_, &QComboBox::currentIndexChanged, this, [this](int index) {
    lAdres_->setVisible(index == 1);
    edAdres_->setVisible(index == 1);
  });
  connect(BtnBazaSearch_, &QPushButton::clicked, this, &TFoImportPolaczenie::szukaj);
  connect(btnUstawDomyslne, &QPushButton::clicked, this, &TFoImportPolaczenie::ustawDomyslne);
  connect(btnDalej, &QPushButton::clicked, this, &TFoImportPolaczenie::dalej);
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  ustawDomyslne();
}

// Reads the fields as they stand, also when they are disabled. An index other than 1 counts as
// Interbase or as a local connection, so a box with nothing selected falls back to these.
UstawieniaPolaczenia TFoImportPolaczenie::ustawienia() const {
  UstawieniaPolaczenia u;
  u.uzyjNiestandardowych = cbUzyjNiestandardowych_->isChecked();
  u.rodzajSerwera =
      cbRodzajSerwera_->currentIndex() == 1 ? RodzajSerwera::Firebird : RodzajSerwera::Interbase;
  u.login = utf8Of(edLogin_->text());
  u.haslo = utf8Of(edHaslo_->text());
  u.baza = utf8Of(edBaza_->text());
  u.rodzajPolaczenia = cbRodzajPolaczenia_->currentIndex() == 1 ? RodzajPolaczenia::Zdalne
                                                                : RodzajPolaczenia::Lokalne;
  u.adres = utf8Of(edAdres_->text());
  return u;
}

// The reverse of ustawienia(): puts the settings into the fields.
void TFoImportPolaczenie::pokaz(const UstawieniaPolaczenia& u) {
  cbUzyjNiestandardowych_->setChecked(u.uzyjNiestandardowych);
  cbRodzajSerwera_->setCurrentIndex(u.rodzajSerwera == RodzajSerwera::Firebird ? 1 : 0);
  edLogin_->setText(qs(u.login));
  edHaslo_->setText(qs(u.haslo));
  edBaza_->setText(qs(u.baza));
  cbRodzajPolaczenia_->setCurrentIndex(u.rodzajPolaczenia == RodzajPolaczenia::Zdalne ? 1 : 0);
  edAdres_->setText(qs(u.adres));
  // Called directly, because `toggled` stays silent when the tick does not change, and when it
  // does fire, the connection kind has not been set yet. With remote settings and the box
  // unticked, the index change may show the address, and this call hides it again.
  niestandardowe(u.uzyjNiestandardowych);
}

// Enables or disables the custom settings. The address is hidden instead of disabled, and it shows
// just when custom settings are on and the connection is remote.
void TFoImportPolaczenie::niestandardowe(bool wlaczone) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           cbRodzajSerwera_, edLogin_, edHaslo_, edBaza_, BtnBazaSearch_, cbRodzajPolaczenia_}) {
    control->setEnabled(wlaczone);
  }
  const bool zdalne = wlaczone && cbRodzajPolaczenia_->currentIndex() == 1;
  lAdres_->setVisible(zdalne);
  edAdres_->setVisible(zdalne);
}

// Discards whatever was typed; used for the first display as well as for the button.
void TFoImportPolaczenie::ustawDomyslne() {
  pokaz(UstawDomyslne(import_, hasla_));
}

void TFoImportPolaczenie::szukaj() {
  const QString plik = chooser_(this, QStringLiteral("Baza danych GDB (*.gdb *.GDB)"),
                                edBaza_->text(), qs(import_.domyslnaNazwaPliku));
  // An empty result means the choice was cancelled, and the field keeps its text.
  if (!plik.isEmpty()) {
    const QFileInfo info(plik);
    edBaza_->setText(
        QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.fileName()));
  }
}

void TFoImportPolaczenie::dalej() {
  UstawieniaPolaczenia u = ustawienia();
  // On failure the dialog stays open with the fields as typed, ready for another attempt.
  if (!Polacz(import_, u, hasla_, DBMain_, rozmowa_)) {
    return;
  }
  // Shown again so that the fields agree with what Polacz left in the settings.
  pokaz(u);
  hide();
  // Hidden above but not yet finished: the next step runs inside this call, and its result becomes
  // this dialog's own. It gets this dialog's parent as owner, since the dialog itself is no longer
  // visible. With no next step set, connecting is enough for Accepted.
  done(nastepny_ ? nastepny_(parentWidget()) : QDialog::Accepted);
}

TFoImportUczniowie::TFoImportUczniowie(const QString& caption, std::vector<WierszUcznia> wiersze,
                                       QWidget* parent)
    : QDialog(parent), wiersze_(std::move(wiersze)) {
  setObjectName(QStringLiteral("TFoImportUczniowie"));
  setWindowTitle(caption);
  auto* naglowek = new QLabel(qs(kNaglowekWyboruUczniow), this);
  QFont font = naglowek->font();
  font.setBold(true);
  naglowek->setFont(font);
  grid_ = siatka({QStringLiteral("Zazn."), QStringLiteral("Nazwisko i imię")}, this);

  GrupySiatki grupy(grid_);
  // Goes through the rows in display order but passes the original index `i`, so a tick lands on
  // the right element of wiersze_.
  for (const int i : kolejnosc(wiersze_, [](const WierszUcznia& w) {
         return std::array<std::string, 3>{w.skrot, w.kodKlasy, w.nazwiskoImie};
       })) {
    const WierszUcznia& w = wiersze_[static_cast<std::size_t>(i)];
    QTreeWidgetItem* item = grupy.wiersz(w.skrot, w.kodKlasy, i);
    item->setText(1, qs(w.nazwiskoImie));
    pokazZaznaczenie(item);
  }
  grid_->expandAll();
  grid_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  connect(grid_, &QTreeWidget::itemPressed, this, &TFoImportUczniowie::klik);

  QHBoxLayout* buttons =
      przyciskiKroku(this, [this] { return dalej_ ? dalej_(wiersze_) : int(QDialog::Accepted); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(naglowek);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(560, 480);
}

// For student rows only: the index of a group row is -1 and would point outside the vector.
void TFoImportUczniowie::pokazZaznaczenie(QTreeWidgetItem* item) {
  const auto& w = wiersze_[static_cast<std::size_t>(item->data(0, kIndeks).toInt())];
  item->setCheckState(0, w.zaznaczony ? Qt::Checked : Qt::Unchecked);
}

void TFoImportUczniowie::klik(QTreeWidgetItem* item, int column) {
  // A student row flips only when its "Zazn." cell is pressed; a group flips all its students.
  if (item->data(0, kIndeks).toInt() >= 0 && column != 0) {
    return;
  }
  std::vector<int> indeksy;
  uczniowie(item, indeksy);
  for (const int i : indeksy) {
    auto& w = wiersze_[static_cast<std::size_t>(i)];
    // Each student is inverted separately, so a class ticked on, off, on turns into off, on, off.
    w.zaznaczony = !w.zaznaczony;
  }
  // A std::function, because the lambda has to call itself. It refreshes just the pressed part of
  // the tree, so the items stay valid and the grid keeps its scroll position.
  std::function<void(QTreeWidgetItem*)> odswiez = [&](QTreeWidgetItem* node) {
    if (node->data(0, kIndeks).toInt() >= 0) {
      pokazZaznaczenie(node);
    }
    for (int c = 0; c < node->childCount(); ++c) {
      odswiez(node->child(c));
    }
  };
  odswiez(item);
}

TFoImportSwiad3::TFoImportSwiad3(const TTablicaImportSwiad& wybrani, Rozmowa& rozmowa,
                                 QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), wiersze_(wierszeWzorow(wybrani)) {
  setObjectName(QStringLiteral("TFoImportSwiad3"));
  setWindowTitle(qs(kImportSwiad3Caption));
  grid_ = siatka({QStringLiteral("Zaznaczenie"), QStringLiteral("Nazwisko i imię"),
                  QStringLiteral("Wzór świadectwa"), QStringLiteral("Arkusz ocen")},
                 this);
  connect(grid_, &QTreeWidget::itemPressed, this, &TFoImportSwiad3::klik);

  std::vector<std::string> swiadectwa;
  std::vector<std::string> arkusze;
  TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Certificate, swiadectwa);
  TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Sheet, arkusze);
  cbWzorSwiadectwWspolny_ = new QComboBox(this);
  cbWzorSwiadectwWspolny_->setObjectName(QStringLiteral("cbWzorSwiadectwWspolny"));
  cbWzorArkuszyWspolny_ = new QComboBox(this);
  cbWzorArkuszyWspolny_->setObjectName(QStringLiteral("cbWzorArkuszyWspolny"));
  for (const std::string& name : swiadectwa) {
    cbWzorSwiadectwWspolny_->addItem(qs(name));
  }
  for (const std::string& name : arkusze) {
    cbWzorArkuszyWspolny_->addItem(qs(name));
  }
  // Adding the first entry to an empty combo box selects it, so the selection is cleared to let
  // the user start with no template chosen.
  cbWzorSwiadectwWspolny_->setCurrentIndex(-1);
  cbWzorArkuszyWspolny_->setCurrentIndex(-1);
  auto* btnSwiadectwo =
      przycisk(QStringLiteral("Przypisz świadectwo"), "btnPrzypiszSwiadectwo", this);
  auto* btnArkusz = przycisk(QStringLiteral("Przypisz arkusz"), "btnPrzypiszArkusz", this);
  connect(btnSwiadectwo, &QPushButton::clicked, this,
          [this] { przypisz(TemplateKind::Certificate); });
  connect(btnArkusz, &QPushButton::clicked, this, [this] { przypisz(TemplateKind::Sheet); });

  auto* wzory = new QFormLayout;
  auto* swiadectwo = new QHBoxLayout;
  swiadectwo->addWidget(cbWzorSwiadectwWspolny_, 1);
  swiadectwo->addWidget(btnSwiadectwo);
  auto* arkusz = new QHBoxLayout;
  arkusz->addWidget(cbWzorArkuszyWspolny_, 1);
  arkusz->addWidget(btnArkusz);
  wzory->addRow(new QLabel(qs(kEtykietaPrzypiszWszystkim), this));
  wzory->addRow(swiadectwo);
  wzory->addRow(arkusz);

  QHBoxLayout* buttons =
      przyciskiKroku(this, [this] { return dalej_ ? dalej_(wiersze_) : int(QDialog::Accepted); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(wzory);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(760, 520);
  // Comes after the grid exists; the rows were already made from `wybrani` in the initializer
  // list.
  wypelnij();
}

// Builds the whole grid anew from wiersze_. The group maps are made fresh after clear(), since
// clearing deletes the items that older maps would point to.
void TFoImportSwiad3::wypelnij() {
  grid_->clear();
  GrupySiatki grupy(grid_);
  for (const int i : kolejnosc(wiersze_, [](const WierszWzorow& w) {
         return std::array<std::string, 3>{w.jednostka, w.klasa, w.nazwa};
       })) {
    const WierszWzorow& w = wiersze_[static_cast<std::size_t>(i)];
    QTreeWidgetItem* item = grupy.wiersz(w.jednostka, w.klasa, i);
    item->setCheckState(0, w.zaznaczony ? Qt::Checked : Qt::Unchecked);
    item->setText(1, qs(w.nazwa));
    item->setText(2, qs(w.wzor));
    item->setText(3, qs(w.wzorArkusza));
  }
  grid_->expandAll();
  grid_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  grid_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
}

// A press outside the first column is ignored on a student row, while a group row reacts in any
// column.
void TFoImportSwiad3::klik(QTreeWidgetItem* item, int column) {
  if (item->data(0, kIndeks).toInt() >= 0 && column != 0) {
    return;
  }
  std::vector<int> indeksy;
  uczniowie(item, indeksy);
  for (const int i : indeksy) {
    auto& w = wiersze_[static_cast<std::size_t>(i)];
    w.zaznaczony = !w.zaznaczony;
  }
  // Deletes `item` together with all other rows, so it must not be used after this call.
  wypelnij();
}

void TFoImportSwiad3::przypisz(TemplateKind rodzaj) {
  const QComboBox* lista =
      rodzaj == TemplateKind::Certificate ? cbWzorSwiadectwWspolny_ : cbWzorArkuszyWspolny_;
  // With nothing selected the name passed on is empty. The grid is rebuilt afterwards whether or
  // not a row was changed.
  PrzypiszWzor(wiersze_, rodzaj, utf8Of(lista->currentText()), rozmowa_);
  wypelnij();
}

}  // namespace cenzurka
