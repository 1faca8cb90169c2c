/*
 * Lets the user fill in a student's certificate or sheet page by page in an embedded HTML view.
 * The combo boxes choose unit and class and the grid a student; context_ records the choice for
 * the saving, locking and transfer functions. showStudent picks template and page, showPage
 * renders the student's file, and onPageLoaded ends the loading state that keeps the controls
 * disabled. Edits set modified_, and leavePage must run before context_ moves on, since it saves
 * with what context_, processed_ and the view still hold. listing_ mutes the list signals during
 * refills.
 */
#include "filling/ui/filling_frame.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "store/rozmowa.h"
#include "store/ui/main_window_services.h"
#include "filling/lock.h"
#include "filling/mode_switch.h"
#include "filling/term_transfer.h"
#include "filling/ui/grades_question_dialog.h"
#include "filling/ui/phrase_panel.h"
#include "filling/ui/shared_data_dialog.h"
#include "filling/ui/term_dialogs.h"
#include "platform/ui/html_view.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Two-line captions are written "first\n\rsecond"; a button breaks the line at "\n" alone.
QString buttonCaption(std::string_view caption) {
  return qs(caption).remove(QLatin1Char('\r'));
}

constexpr std::string_view kReadCaption = "Odczyt strony";

// Where a new user starts: the filling view is the first screen after the login.
constexpr std::string_view kNoUnitHint =
    "Nie ma jeszcze żadnej szkoły. Zacznij od jednostki: naciśnij F2 (Jednostki) i dodaj szkołę "
    "przyciskiem „Nowy” (Ctrl+Ins). Potem dodaj klasy (F3) i uczniów (F4) – ich świadectwa "
    "wypełnisz tutaj (F5).";
constexpr std::string_view kNoStudentHint =
    "Nie ma jeszcze żadnego ucznia. Dodaj klasę (F3) i uczniów (F4), przypisz im wzór "
    "świadectwa i wróć tutaj (F5), aby wypełnić świadectwa.";

// Columns of the student list; the last three are never shown.
enum StudentColumn {
  kNazwiskoImie = 0,
  kWzor,
  kWzorArkusza,
  kGotowe,
  kPlik,
  kZDziennika,
  kLp,
  // Comes out as 7, the column count given to the model. The header labels, the row built in
  // listStudents and the reads in studentAt all rely on this order.
  kStudentColumns
};

QToolButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumHeight(40);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}

QAction* addMenuCommand(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The handle between the student panel and the page: a click folds the panel away or brings it
// back; dragging sizes it as usual.
class CollapsingHandle : public QSplitterHandle {
 public:
  CollapsingHandle(Qt::Orientation orientation, QSplitter* parent)
      : QSplitterHandle(orientation, parent) {
    setToolTip(QStringLiteral("Ocenianie opisowe"));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressedAt_ = event->globalPosition().toPoint();
    QSplitterHandle::mousePressEvent(event);
  }
  // Tells a click from a drag by how far the pointer moved since the press: more than 2 pixels of
  // Manhattan distance leaves the sizes as the drag put them. With sizes 260 and 740 a click
  // remembers 260 and sets 0 and 1000; the next click sets 260 and 740 again. The total is kept,
  // so the page gains or loses exactly the panel's width.
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The base class finishes its own drag handling first, so the sizes read below are the final
    // ones.
    QSplitterHandle::mouseReleaseEvent(event);
    if ((event->globalPosition().toPoint() - pressedAt_).manhattanLength() > 2) {
      return;
    }
    QList<int> sizes = splitter()->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) > 0) {
      openWidth_ = sizes[0];
      sizes = {0, total};
    } else {
      sizes = {openWidth_, total - openWidth_};
    }
    splitter()->setSizes(sizes);
  }

 private:
  QPoint pressedAt_;
  // Width at which a click reopens the panel. Each folding click replaces it; the starting 260
  // serves a panel that was dragged shut before any click folded it.
  int openWidth_ = 260;
};

// QSplitter asks createHandle for its handles, so overriding that is what puts CollapsingHandle
// between the panes.
class CollapsingSplitter : public QSplitter {
 public:
  using QSplitter::QSplitter;

 protected:
  QSplitterHandle* createHandle() override { return new CollapsingHandle(orientation(), this); }
};

}  // namespace

// openView reaches updateCommands, which touches the buttons, the phrase panel and actGotowe_, so
// the widgets and shortcuts must be built before it.
TFrmWypelnianie::TFrmWypelnianie(MainWindowServices& services, QWidget* parent)
    : TAbsFrame(services, parent) {
  setObjectName(QStringLiteral("FrmWypelnianie"));
  buildWidgets();
  buildShortcuts();
  openView();
}

// leavePage may need view_ to collect the fields. That still works here, because the child widgets
// are deleted later, in the QWidget destructor.
TFrmWypelnianie::~TFrmWypelnianie() {
  leavePage();
}

Rozmowa& TFrmWypelnianie::rozmowa() const {
  return services().rozmowa();
}

// ---- Building ---------------------------------------------------------------------------------

void TFrmWypelnianie::buildWidgets() {
  view_ = new HtmlView(this);
  view_->setObjectName(QStringLiteral("WebBrowser"));
  connect(view_, &HtmlView::pageLoaded, this, &TFrmWypelnianie::onPageLoaded);
  // The edit signal and the input watch set the same flag, so a change reported by either one is
  // enough for leavePage to see it.
  connect(view_, &HtmlView::contentEdited, this, [this] { modified_ = true; });
  new HtmlViewInputWatch(*view_, [this] { modified_ = true; });

  auto* splitter = new CollapsingSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  splitter->setHandleWidth(8);
  splitter->addWidget(buildLeftPanel());
  splitter->addWidget(view_);
  // The handle folds the panel by giving it size 0, which the splitter grants only to a
  // collapsible pane. The page pane must stay visible.
  splitter->setCollapsible(0, true);
  splitter->setCollapsible(1, false);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 740});

  lPierwszeKroki_ = new QLabel(this);
  lPierwszeKroki_->setObjectName(QStringLiteral("lPierwszeKroki"));
  lPierwszeKroki_->setWordWrap(true);
  lPierwszeKroki_->setStyleSheet(QStringLiteral(
      "QLabel { background: #fff8d6; border: 1px solid #e0c860; padding: 8px; font-size: 11pt; }"));
  lPierwszeKroki_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(buildTopBar());
  layout->addWidget(lPierwszeKroki_);
  layout->addWidget(splitter, 1);
}

QWidget* TFrmWypelnianie::buildTopBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("PanelGorny"));

  cbJednostka_ = new QComboBox(bar);
  cbJednostka_->setObjectName(QStringLiteral("cbJednostka"));
  cbJednostka_->setMinimumContentsLength(16);
  cbJednostka_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Refilling the combo box moves its index too, so the signal is ignored while listing_ is set;
  // the code that refills then calls the follow-up itself.
  connect(cbJednostka_, &QComboBox::currentIndexChanged, this, [this] {
    if (!listing_) {
      onUnitChanged();
    }
  });
  cbKlasa_ = new QComboBox(bar);
  cbKlasa_->setObjectName(QStringLiteral("cbKlasa"));
  cbKlasa_->setMinimumContentsLength(4);
  cbKlasa_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(cbKlasa_, &QComboBox::currentIndexChanged, this, [this] {
    if (!listing_) {
      onClassChanged();
    }
  });
  seStrona_ = new QSpinBox(bar);
  seStrona_->setObjectName(QStringLiteral("seStrona"));
  // The value is reported when typing is finished, not after each digit, so entering 12 does not
  // load page 1 on the way.
  seStrona_->setKeyboardTracking(false);
  connect(seStrona_, &QSpinBox::valueChanged, this, &TFrmWypelnianie::onPageSpinnerChanged);
  lLiczbaStron_ = new QLabel(QStringLiteral("/ 0"), bar);
  lLiczbaStron_->setObjectName(QStringLiteral("lLiczbaStron"));

  btnGotowe_ = makeButton(bar, "btnGotowe", buttonCaption(lockButtonCaption(false)));
  connect(btnGotowe_, &QToolButton::clicked, this, &TFrmWypelnianie::onLock);
  btnZapisz_ = makeButton(bar, "btnZapisz", QStringLiteral("&Zapisz"));
  connect(btnZapisz_, &QToolButton::clicked, this, &TFrmWypelnianie::onSave);

  btnUzupelnijOceny_ =
      makeButton(bar, "btnUzupelnijOceny", QStringLiteral("Uzupełnij o&cenami\nz SOU/EDU"));
  auto* pmOceny = new QMenu(btnUzupelnijOceny_);
  connect(addMenuCommand(pmOceny, "actOcenyUcznia", "Uzupełnij oceny tylko wskazanego ucznia"),
          &QAction::triggered, this, [this] { onCompleteGrades(false); });
  connect(addMenuCommand(pmOceny, "actOcenyKlasy", "Uzupełnij oceny wszystkim uczniom w klasie"),
          &QAction::triggered, this, [this] { onCompleteGrades(true); });
  btnUzupelnijOceny_->setMenu(pmOceny);
  btnUzupelnijOceny_->setPopupMode(QToolButton::InstantPopup);

  btnArkusz_ = makeButton(bar, "btnArkusz", QStringLiteral("&Arkusz ocen"));
  // A click on the button and the menu entry actPojedynczo_ run the same method; the arrow part of
  // the button opens the menu.
  connect(btnArkusz_, &QToolButton::clicked, this, &TFrmWypelnianie::onSwitchMode);
  pmArkusz_ = new QMenu(btnArkusz_);
  actPojedynczo_ = pmArkusz_->addAction(QStringLiteral("Pojedynczo na arkusz"));
  actPojedynczo_->setObjectName(QStringLiteral("actPojedynczo"));
  connect(actPojedynczo_, &QAction::triggered, this, &TFrmWypelnianie::onSwitchMode);
  actHurtowo_ = addMenuCommand(pmArkusz_, "actHurtowo", "Hurtowo na arkusz");
  connect(actHurtowo_, &QAction::triggered, this, &TFrmWypelnianie::onBulkToSheet);
  btnArkusz_->setMenu(pmArkusz_);
  btnArkusz_->setPopupMode(QToolButton::MenuButtonPopup);

  btnPrzypiszPrzedmioty_ = makeButton(bar, "btnPrzypiszPrzedmioty",
                                      buttonCaption("Przypisz prz&edmioty\n\rna świadectwie"));
  auto* pmPrzedmioty = new QMenu(btnPrzypiszPrzedmioty_);
  connect(addMenuCommand(pmPrzedmioty, "actPrzedmiotyUcznia",
                         "Przypisz przedmioty tylko wskazanemu uczniowi"),
          &QAction::triggered, this, [this] { onBindSubjects(false); });
  connect(addMenuCommand(pmPrzedmioty, "actPrzedmiotyKlasy",
                         "Przypisz przedmioty wszystkim uczniom w klasie"),
          &QAction::triggered, this, [this] { onBindSubjects(true); });
  btnPrzypiszPrzedmioty_->setMenu(pmPrzedmioty);
  btnPrzypiszPrzedmioty_->setPopupMode(QToolButton::InstantPopup);

  btnUzupelnijNumery_ = makeButton(bar, "btnUzupelnijNumery",
                                   buttonCaption("Uzup&ełnij arkusz\n\rnumerami z dziennika"));
  auto* pmNumery = new QMenu(btnUzupelnijNumery_);
  connect(addMenuCommand(pmNumery, "actNumerUcznia", "Przypisz numer tylko wskazanemu uczniowi"),
          &QAction::triggered, this, [this] { onNumbering(false); });
  connect(addMenuCommand(pmNumery, "actNumeryKlasy", "Przypisz numery wszystkim uczniom w klasie"),
          &QAction::triggered, this, [this] { onNumbering(true); });
  btnUzupelnijNumery_->setMenu(pmNumery);
  btnUzupelnijNumery_->setPopupMode(QToolButton::InstantPopup);

  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto addLabelled = [&](const QString& caption, QWidget* field, const char* name) {
    auto* label = new QLabel(caption, bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
  };
  addLabelled(QStringLiteral("Jednostka"), cbJednostka_, "lJednostka");
  addLabelled(QStringLiteral("Klasa"), cbKlasa_, "lKlasa");
  addLabelled(QStringLiteral("Strona"), seStrona_, "lStrona");
  layout->addWidget(lLiczbaStron_);
  layout->addSpacing(6);
  for (QToolButton* button : {btnGotowe_, btnZapisz_, btnUzupelnijOceny_, btnArkusz_,
                              btnPrzypiszPrzedmioty_, btnUzupelnijNumery_}) {
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return bar;
}

QWidget* TFrmWypelnianie::buildLeftPanel() {
  pcLewy_ = new QTabWidget(this);
  pcLewy_->setObjectName(QStringLiteral("pcLewy"));

  auto* tsUczniowie = new QWidget(pcLewy_);
  tsUczniowie->setObjectName(QStringLiteral("tsUczniowie"));
  students_ = new QStandardItemModel(0, kStudentColumns, this);
  students_->setHorizontalHeaderLabels({QStringLiteral("Nazwisko i imię"),
                                        QStringLiteral("Wzór świad."), QStringLiteral("Wzór ark."),
                                        QStringLiteral("Gotowe"), QStringLiteral("Plik"),
                                        QStringLiteral("Dziennik"), QStringLiteral("Lp")});
  gridUczniowie_ = new QTableView(tsUczniowie);
  gridUczniowie_->setObjectName(QStringLiteral("gridUczniowie"));
  gridUczniowie_->setModel(students_);
  gridUczniowie_->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridUczniowie_->setSelectionMode(QAbstractItemView::SingleSelection);
  gridUczniowie_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridUczniowie_->verticalHeader()->hide();
  gridUczniowie_->verticalHeader()->setDefaultSectionSize(20);
  gridUczniowie_->horizontalHeader()->setSortIndicator(kNazwiskoImie, Qt::AscendingOrder);
  gridUczniowie_->horizontalHeader()->setSortIndicatorShown(true);
  gridUczniowie_->horizontalHeader()->setSectionResizeMode(kNazwiskoImie, QHeaderView::Stretch);
  gridUczniowie_->setColumnWidth(kWzor, 84);
  gridUczniowie_->setColumnWidth(kWzorArkusza, 84);
  gridUczniowie_->setColumnWidth(kGotowe, 56);
  // The hidden columns still carry data: studentAt reads the student's file and the two other
  // values from them.
  for (int hidden : {kPlik, kZDziennika, kLp}) {
    gridUczniowie_->setColumnHidden(hidden, true);
  }
  // Must come after setModel, which gives the view a new selection model; a connection to the
  // earlier one would miss the row changes.
  connect(gridUczniowie_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!listing_) {
      onCurrentStudentChanged();
    }
  });

  auto* lDaneWspolne = new QLabel(QStringLiteral("Dane wspólne:"), tsUczniowie);
  lDaneWspolne->setObjectName(QStringLiteral("lDaneWspolne"));
  btnJednostka_ = makeButton(tsUczniowie, "btnJednostka", QStringLiteral("&Jednostka"));
  btnJednostka_->setMinimumHeight(26);
  connect(btnJednostka_, &QToolButton::clicked, this,
          [this] { onSharedData(SharedKind::Jednostka); });
  btnKlasa_ = makeButton(tsUczniowie, "btnKlasa", QStringLiteral("&Klasa"));
  btnKlasa_->setMinimumHeight(26);
  connect(btnKlasa_, &QToolButton::clicked, this, [this] { onSharedData(SharedKind::Klasa); });
  btnWymazDane_ = makeButton(tsUczniowie, "btnWymazDane", QStringLiteral("Wymaż wspólne &dane"));
  btnWymazDane_->setMinimumHeight(26);
  connect(btnWymazDane_, &QToolButton::clicked, this, &TFrmWypelnianie::onEraseSharedData);

  auto* shared = new QHBoxLayout;
  shared->addWidget(btnJednostka_);
  shared->addWidget(btnKlasa_);
  shared->addWidget(btnWymazDane_);
  auto* layout = new QVBoxLayout(tsUczniowie);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(gridUczniowie_, 1);
  layout->addWidget(lDaneWspolne);
  layout->addLayout(shared);
  pcLewy_->addTab(tsUczniowie, QStringLiteral("Uczniowie"));

  auto* tsOcenianieOpisowe = new QWidget(pcLewy_);
  tsOcenianieOpisowe->setObjectName(QStringLiteral("tsOcenianieOpisowe"));
  phrasePanel_ = new PhrasePanel(rozmowa(), tsOcenianieOpisowe);
  connect(phrasePanel_, &PhrasePanel::insertPhrase, this, &TFrmWypelnianie::onInsertPhrase);
  auto* phrases = new QVBoxLayout(tsOcenianieOpisowe);
  phrases->setContentsMargins(0, 0, 0, 0);
  phrases->addWidget(phrasePanel_);
  pcLewy_->addTab(tsOcenianieOpisowe, QStringLiteral("Ocenianie opisowe"));
  return pcLewy_;
}

void TFrmWypelnianie::buildShortcuts() {
  auto* actKolumnaArkusza = new QAction(this);
  actKolumnaArkusza->setObjectName(QStringLiteral("actKolumnaArkusza"));
  actKolumnaArkusza->setShortcuts(
      QList<QKeySequence>{QKeySequence(Qt::ControlModifier | Qt::Key_K),
                          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)});
  // With this context the keys work only while focus is in the frame or one of its children, not
  // in the rest of the window.
  actKolumnaArkusza->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actKolumnaArkusza, &QAction::triggered, this, [this] {
    // Holds until the next mode switch, where onSwitchMode clears the flag.
    sheetColumnShown_ = true;
    updateStudentColumns();
  });
  addAction(actKolumnaArkusza);

  auto* actPrzelacz = new QAction(this);
  actPrzelacz->setObjectName(QStringLiteral("actPrzelacz"));
  actPrzelacz->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  actPrzelacz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actPrzelacz, &QAction::triggered, this, [this] {
    // updateCommands disables the button but not this action, so the button's state is asked here.
    if (btnArkusz_->isEnabled()) {
      onSwitchMode();
    }
  });
  addAction(actPrzelacz);

  // Alt+G locks and unlocks; while the caption reads "&Odblokuj" its own letter is O.
  actGotowe_ = new QAction(this);
  actGotowe_->setObjectName(QStringLiteral("actGotowe"));
  actGotowe_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
  actGotowe_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actGotowe_, &QAction::triggered, this, &TFrmWypelnianie::onLock);
  addAction(actGotowe_);
}

// ---- Units, classes and students -------------------------------------------------------------

void TFrmWypelnianie::openView() {
  // Restores the unit, class and student last recorded by showPage. While opening_ is set,
  // onUnitChanged does not raise its message about a unit without classes.
  opening_ = true;
  const HandOver last = readHandOver();
  fillUnits(last.jednostka);
  // fillUnits works with listing_ set, so the unit's classes and students are loaded by this
  // direct call and not by the combo box signal.
  onUnitChanged();
  const int klasa = cbKlasa_->findText(QString::fromStdString(last.klasa));
  // Setting the index fires onClassChanged, which lists that class. If the class is already
  // current, onUnitChanged has just listed it and nothing more is needed.
  if (!last.klasa.empty() && klasa >= 0 && klasa != cbKlasa_->currentIndex()) {
    cbKlasa_->setCurrentIndex(klasa);
  }
  selectStudentNamed(last.uczen);
  opening_ = false;
  updateCommands();
  updateFirstStepsHint();
}

void TFrmWypelnianie::updateFirstStepsHint() {
  std::string_view hint;
  // The missing unit is tested first, because classes and students can only follow it. When there
  // is a unit and a student the hint stays empty and the label is hidden.
  if (cbJednostka_->count() == 0) {
    hint = kNoUnitHint;
  } else if (!TFileFunctions::CzyJestUczen(rozmowa())) {
    hint = kNoStudentHint;
  }
  lPierwszeKroki_->setText(qs(hint));
  lPierwszeKroki_->setVisible(!hint.empty());
}

void TFrmWypelnianie::fillUnits(const std::string& select) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  listing_ = true;
  cbJednostka_->clear();
  for (const std::string& unit : units) {
    cbJednostka_->addItem(QString::fromStdString(unit));
  }
  const int remembered = cbJednostka_->findText(QString::fromStdString(select));
  // A unit that is gone gives way to the first in the list; an empty list gives -1, which means no
  // choice.
  cbJednostka_->setCurrentIndex(remembered >= 0 ? remembered : (units.empty() ? -1 : 0));
  listing_ = false;
}

// Rereads the lists and keeps the current unit if it is still there; the class goes back to the
// first one and no student is selected. Unsaved edits pass through leavePage inside onUnitChanged,
// while context_ still names the old unit, class and student.
void TFrmWypelnianie::reloadFromDisk() {
  fillUnits(context_.unit);
  onUnitChanged();
  updateFirstStepsHint();
}

// The order is fixed. leavePage saves with the old context_, showBlank then drops processed_, and
// only after that may context_.unit change. fillClasses reads the new unit, and context_.klasa has
// to be taken from the refilled combo box before listStudents uses it.
void TFrmWypelnianie::onUnitChanged() {
  leavePage();
  showBlank();
  context_.unit = cbJednostka_->currentText().toStdString();
  fillClasses();
  // With no unit at all the index is -1, and the first-steps label speaks instead of this message.
  if (cbJednostka_->currentIndex() >= 0 && cbKlasa_->count() == 0 && !opening_) {
    rozmowa().message(std::string(kNoClassesInUnit), std::string(kNoClassesInUnitCaption),
                      Icon::Information);
  }
  context_.klasa = cbKlasa_->currentText().toStdString();
  listStudents();
}

// Selects the first class, or none if the list is empty. onClassChanged stays quiet because of
// listing_, and onUnitChanged, the caller, goes on to list the students itself.
void TFrmWypelnianie::fillClasses() {
  listing_ = true;
  cbKlasa_->clear();
  if (!context_.unit.empty()) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(context_.unit)) {
      cbKlasa_->addItem(QString::fromStdString(klasa));
    }
  }
  cbKlasa_->setCurrentIndex(cbKlasa_->count() > 0 ? 0 : -1);
  listing_ = false;
}

void TFrmWypelnianie::onClassChanged() {
  leavePage();
  showBlank();
  context_.klasa = cbKlasa_->currentText().toStdString();
  listStudents();
}

// Rebuilds the grid for the unit and class in context_ and leaves it without a current row.
// Clearing studentFile and locked cuts context_ off from the student of the earlier list, so
// callers must have run leavePage before this.
void TFrmWypelnianie::listStudents() {
  listing_ = true;
  students_->removeRows(0, students_->rowCount());
  context_.studentFile.clear();
  context_.locked = false;
  // No student of the new list is loaded yet.
  services().setStatusText(QString());
  if (!context_.unit.empty() && !context_.klasa.empty()) {
    for (const FillingStudentRow& student :
         listFillingStudents(context_.unit, context_.klasa, rozmowa())) {
      QList<QStandardItem*> row;
      row << new QStandardItem(QString::fromStdString(student.nazwiskoImie))
          << new QStandardItem(QString::fromStdString(student.wzor))
          << new QStandardItem(QString::fromStdString(student.wzorArkusza));
      auto* gotowe = new QStandardItem;
      // The item gets a check state but not the user-checkable flag, so the grid shows the mark
      // and a click cannot change it.
      gotowe->setData(student.gotowe ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
      row << gotowe << new QStandardItem(QString::fromStdString(utf8(student.file)));
      auto* zDziennika = new QStandardItem;
      // This value and the next are set through setData instead of as text, and studentAt gets
      // them back with toBool and toInt.
      zDziennika->setData(student.zDziennika, Qt::DisplayRole);
      auto* lp = new QStandardItem;
      lp->setData(student.lp, Qt::DisplayRole);
      row << zDziennika << lp;
      for (QStandardItem* item : row) {
        item->setEditable(false);
      }
      students_->appendRow(row);
    }
  }
  // Starting from no current row makes the choice of any row, row 0 included, a change that
  // reaches onCurrentStudentChanged. listing_ is still set, so the clearing itself is not
  // reported.
  gridUczniowie_->selectionModel()->clear();
  gridUczniowie_->setCurrentIndex(QModelIndex());
  listing_ = false;
  updateStudentColumns();
  updateCommands();
}

// Compares the whole name text and takes the first match, so of two students with the same name
// the upper row is chosen. Setting the current index loads the student through the selection
// signal; without a match no row becomes current.
void TFrmWypelnianie::selectStudentNamed(const std::string& name) {
  if (name.empty()) {
    return;
  }
  const QString wanted = QString::fromStdString(name);
  for (int row = 0; row < students_->rowCount(); ++row) {
    if (students_->item(row, kNazwiskoImie)->text() == wanted) {
      gridUczniowie_->setCurrentIndex(students_->index(row, kNazwiskoImie));
      return;
    }
  }
}

std::optional<int> TFrmWypelnianie::selectedRow() const {
  const QModelIndex current = gridUczniowie_->currentIndex();
  if (!current.isValid()) {
    return std::nullopt;
  }
  return current.row();
}

// Rebuilds the struct from the row's cells, not from disk. A change made elsewhere must therefore
// be written into the row, as onLock does, to be seen here.
FillingStudentRow TFrmWypelnianie::studentAt(int row) const {
  FillingStudentRow student;
  student.nazwiskoImie = students_->item(row, kNazwiskoImie)->text().toStdString();
  student.wzor = students_->item(row, kWzor)->text().toStdString();
  student.wzorArkusza = students_->item(row, kWzorArkusza)->text().toStdString();
  student.gotowe = students_->item(row, kGotowe)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
  student.file = fsPath(students_->item(row, kPlik)->text().toStdString());
  student.zDziennika = students_->item(row, kZDziennika)->data(Qt::DisplayRole).toBool();
  student.lp = students_->item(row, kLp)->data(Qt::DisplayRole).toInt();
  return student;
}

void TFrmWypelnianie::onCurrentStudentChanged() {
  showStudent();
}

// Certificate mode shows kWzor, and kWzorArkusza as well once its shortcut has been used; sheet
// mode shows kWzorArkusza without kWzor.
void TFrmWypelnianie::updateStudentColumns() {
  gridUczniowie_->setColumnHidden(kWzor, context_.sheetMode);
  gridUczniowie_->setColumnHidden(kWzorArkusza, !context_.sheetMode && !sheetColumnShown_);
}

// ---- Showing a student and a page ------------------------------------------------------------

void TFrmWypelnianie::showStudent() {
  // Loads the student of the current row and keeps the page number if the new template has that
  // page. leavePage comes first because it saves with the context_ of the student being left, and
  // pageNumber_ must be copied before resetPageSpinner zeroes it. Coming from page 3, a template
  // of 4 pages opens at 3 and one of 2 pages opens at 1.
  const std::optional<int> row = selectedRow();
  if (!row) {
    return;
  }
  leavePage();
  const int previousPage = pageNumber_;
  resetPageSpinner();
  showBlank();

  const FillingStudentRow student = studentAt(*row);
  context_.studentFile = student.file;
  context_.locked = student.gotowe;
  updateLockCaption();
  updateCommands();

  const std::string wzor = context_.sheetMode ? student.wzorArkusza : student.wzor;
  // An unassigned template, or below one without pages, leaves the view blank and the spinner at
  // 0. The student stays selected, so the mode can still be switched.
  if (wzor.empty()) {
    return;
  }
  const int count = TWzoryFunctions::LiczbaStronWzoru(wzor);
  if (count == 0) {
    return;
  }
  const int page = previousPage >= 1 && previousPage <= count ? previousPage : 1;
  pageCount_ = count;
  // Without the block, setRange(1, count) would lift the value from 0 to 1 and
  // onPageSpinnerChanged would load page 1 before the wanted page.
  seStrona_->blockSignals(true);
  seStrona_->setRange(1, count);
  seStrona_->setValue(page);
  seStrona_->blockSignals(false);
  lLiczbaStron_->setText(QStringLiteral("/ %1").arg(count));
  showPage(page);
}

// Puts the spinner into its state for no page, 0 of 0. pageCount_ at 0 also keeps it disabled, as
// updateCommands asks for more than one page.
void TFrmWypelnianie::resetPageSpinner() {
  pageNumber_ = 0;
  pageCount_ = 0;
  seStrona_->blockSignals(true);
  seStrona_->setRange(0, 0);
  seStrona_->setValue(0);
  seStrona_->blockSignals(false);
  lLiczbaStron_->setText(QStringLiteral("/ 0"));
}

// Attaches the page to the student's file, renders it, has processPage work on it and hands the
// result to the view. A failure in either of the first two steps gives a message and a blank view.
// processed_ keeps the script calls for onPageLoaded and the fields for later saves.
void TFrmWypelnianie::showPage(int page) {
  const std::string wzor = context_.currentTemplate();
  if (!TFileFunctions::PodepnijStrone(context_.studentFile, wzor, page)) {
    rozmowa().message("Nie można przypiąć strony " + std::to_string(page) + " wzoru \"" + wzor +
                          "\" do pliku ucznia " + utf8(context_.studentFile.filename()) + ".",
                      std::string(kReadCaption), Icon::Error);
    showBlank();
    return;
  }
  RenderedPage rendered;
  if (const Status made = renderer_.render(context_.studentFile, rendered); !made) {
    rozmowa().message(made.error(), std::string(kReadCaption), Icon::Error);
    showBlank();
    return;
  }
  ProcessedPage processed;
  // A failed save of what processing changed has been shown; the page is still shown.
  (void)processPage(context_, page, rendered, rozmowa(), processed);
  processed_ = std::move(processed);
  pageNumber_ = page;

  // Has to precede showHtml, since onPageLoaded clears it; in the other order a quick load could
  // leave the controls disabled.
  setLoading(true);
  view_->showHtml(rendered.dom.serialize(), rendered.baseUrl);
  const std::string name = context_.displayName();
  services().setStatusText(qs(kLoadedStudentStatus) + QString::fromStdString(name));
  // Writes the record that openView reads back. A failure is reported but the page stays open.
  if (const Status handedOver = writeHandOver({context_.unit, context_.klasa, name}); !handedOver) {
    rozmowa().message(handedOver.error(), "Zapis pliku", Icon::Error);
  }
}

void TFrmWypelnianie::onPageSpinnerChanged(int page) {
  if (page < 1 || page == pageNumber_ || !context_.hasStudent()) {
    return;
  }
  // Saves the old page while processed_ and the view still describe it; showPage then replaces
  // both.
  leavePage();
  showPage(page);
}

void TFrmWypelnianie::onPageLoaded(bool ok) {
  pageLoaded_ = ok;
  if (ok) {
    // The calls need a loaded document, and they run while loading_ is still set, so the controls
    // open up only after them. pageReady goes out last, when the commands are up to date.
    for (const std::string& call : processed_.scriptCalls) {
      view_->runPageScript(QString::fromStdString(call));
    }
  }
  setLoading(false);
  if (ok) {
    emit pageReady();
  }
}

// Drops the field list that save passes on, so an edited page must go through leavePage before
// this is called.
void TFrmWypelnianie::showBlank() {
  pageLoaded_ = false;
  processed_ = {};
  view_->showBlank();
  setLoading(false);
}

// True when the last load succeeded, no other is running and the view is not on its blank page.
// Saving, locking and most button states rest on this answer.
bool TFrmWypelnianie::pageShown() const {
  return pageLoaded_ && !loading_ && !view_->isBlank();
}

// ---- Saving ----------------------------------------------------------------------------------

void TFrmWypelnianie::leavePage() {
  // Offers a save where one is needed, then clears modified_ whatever the outcome, so a declined
  // change is not held against the next page. Several paths call this twice in a row; the second
  // call finds the flag clear.
  if (saveNeededOnLeave(context_, pageShown(), modified_)) {
    save(SaveMode::AskFirst);
  }
  modified_ = false;
}

// Two results must be told apart: an empty vector means that no page is shown, nullopt that the
// page did not give up its fields. Callers stop on nullopt, so fields that could not be read are
// not taken for empty ones. The user has been told by then.
std::optional<std::vector<FieldValue>> TFrmWypelnianie::pageValues() {
  if (!pageShown()) {
    return std::vector<FieldValue>{};
  }
  view_->runPageScript(qs(kDeselectAllCall));
  const std::optional<std::vector<HtmlField>> fields = view_->collectFields();
  if (!fields) {
    rozmowa().message("Strona nie oddała zawartości pól. Zmiany nie zostały zapisane.",
                      std::string(kReadCaption), Icon::Error);
    return std::nullopt;
  }
  std::vector<FieldValue> values;
  values.reserve(fields->size());
  for (const HtmlField& field : *fields) {
    values.push_back({field.id, field.wartosc, field.innerHtml});
  }
  return values;
}

// savePage gets both the fields noted when the page was processed and the values read now.
// modified_ is cleared on Saved alone; after another outcome the caller decides whether the edits
// still count.
SaveOutcome TFrmWypelnianie::save(SaveMode mode) {
  const std::optional<std::vector<FieldValue>> values = pageValues();
  if (!values) {
    return SaveOutcome::Failed;
  }
  const SaveOutcome outcome =
      savePage(context_, pageShown(), processed_.fields, *values, mode, rozmowa());
  if (outcome == SaveOutcome::Saved) {
    modified_ = false;
  }
  return outcome;
}

// Stayed and Failed return false with modified_ untouched, so the edits remain open. Any other
// outcome clears the flag, and the leavePage in the destructor then starts without it.
bool TFrmWypelnianie::queryClose() {
  if (!saveNeededOnLeave(context_, pageShown(), modified_)) {
    return true;
  }
  const SaveOutcome outcome = save(SaveMode::AskFirstOrStay);
  if (outcome == SaveOutcome::Stayed || outcome == SaveOutcome::Failed) {
    return false;
  }
  modified_ = false;
  return true;
}

// Saves with AsAnsweredYes where leavePage uses AskFirst. No result is returned, and modified_ is
// cleared whatever the outcome.
void TFrmWypelnianie::saveBeforeClosing() {
  if (saveNeededOnLeave(context_, pageShown(), modified_)) {
    save(SaveMode::AsAnsweredYes);
  }
  modified_ = false;
}

// ---- Commands --------------------------------------------------------------------------------

void TFrmWypelnianie::setLoading(bool loading) {
  // The controls depend on loading_, so it is changed through here and not directly.
  loading_ = loading;
  updateCommands();
}

// Derives the state of the controls afresh from loading_, context_, pageCount_, the view and the
// selection, so it must be called after any of these changes. The lists are disabled during a load
// as well, which keeps the user from choosing another student before onPageLoaded.
void TFrmWypelnianie::updateCommands() {
  const bool idle = !loading_;
  const bool shown = pageShown();
  const bool selected = selectedRow().has_value();
  bool anyFromGradebook = false;
  for (int row = 0; row < students_->rowCount(); ++row) {
    anyFromGradebook =
        anyFromGradebook || students_->item(row, kZDziennika)->data(Qt::DisplayRole).toBool();
  }

  cbJednostka_->setEnabled(idle);
  cbKlasa_->setEnabled(idle);
  gridUczniowie_->setEnabled(idle);
  pcLewy_->setEnabled(idle);
  seStrona_->setEnabled(idle && pageCount_ > 1);
  btnGotowe_->setEnabled(idle && shown);
  // Enabled only while locked: the caption's own letter is then O, and Alt+G has to come from this
  // action.
  actGotowe_->setEnabled(idle && shown && context_.locked);
  btnZapisz_->setEnabled(idle && shown && context_.editable());
  btnUzupelnijOceny_->setVisible(!context_.sheetMode);
  // One student with the kZDziennika mark anywhere in the class is enough, even if another is
  // selected, as the menu also has a command for the whole class.
  btnUzupelnijOceny_->setEnabled(idle && shown && anyFromGradebook && !context_.sheetMode);
  btnArkusz_->setEnabled(idle && selected);
  btnArkusz_->setText(context_.sheetMode ? QStringLiteral("Świ&adectwo")
                                         : QStringLiteral("&Arkusz ocen"));
  btnArkusz_->setPopupMode(context_.sheetMode ? QToolButton::DelayedPopup
                                              : QToolButton::MenuButtonPopup);
  // Sheet mode has a plain button without a menu. setMenu does not take ownership, so pmArkusz_
  // survives the nullptr and can be set again later.
  btnArkusz_->setMenu(context_.sheetMode ? nullptr : pmArkusz_);
  actPojedynczo_->setEnabled(idle && selected);
  actHurtowo_->setEnabled(idle && selected);
  btnPrzypiszPrzedmioty_->setVisible(!context_.sheetMode);
  btnPrzypiszPrzedmioty_->setEnabled(idle && shown);
  btnUzupelnijNumery_->setVisible(context_.sheetMode);
  btnUzupelnijNumery_->setEnabled(idle && shown);
  for (QToolButton* button : {btnJednostka_, btnKlasa_, btnWymazDane_}) {
    button->setEnabled(idle && shown);
  }
  phrasePanel_->setInsertEnabled(idle && shown && context_.editable());
}

void TFrmWypelnianie::updateLockCaption() {
  btnGotowe_->setText(buttonCaption(lockButtonCaption(context_.locked)));
}

void TFrmWypelnianie::onLock() {
  // The shortcut action comes here as well as the button, so the button's enabled state is checked
  // for both.
  if (students_->rowCount() == 0 || !btnGotowe_->isEnabled()) {
    return;
  }
  const std::optional<std::vector<FieldValue>> values = pageValues();
  if (!values) {
    return;
  }
  if (toggleLock(context_, pageShown(), processed_.fields, *values, rozmowa()) !=
      LockOutcome::Changed) {
    return;
  }
  modified_ = false;
  updateLockCaption();
  const QString file = QString::fromStdString(utf8(context_.studentFile));
  // The mark must be in the row before showStudent runs below, because that copies it from the
  // grid into context_.locked; a stale row would bring back the old state. Rows are matched by
  // file, so equal names do not get mixed up.
  for (int row = 0; row < students_->rowCount(); ++row) {
    if (students_->item(row, kPlik)->text() == file) {
      students_->item(row, kGotowe)
          ->setData(context_.locked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
  }
  // pageNumber_ has not changed, so the same page is loaded again, now under the new lock state.
  showStudent();
}

void TFrmWypelnianie::onSave() {
  // After a save the page is rendered anew from the file. With any other outcome it stays in the
  // view, edits included.
  if (save(SaveMode::AskFirst) == SaveOutcome::Saved) {
    showPage(pageNumber_);
  }
}

void TFrmWypelnianie::onSwitchMode() {
  const std::optional<int> selected = selectedRow();
  if (!selected) {
    return;
  }
  const FillingStudentRow student = studentAt(*selected);
  const SwitchRow row{student.file, student.gotowe, student.wzor, student.wzorArkusza};
  const SwitchStart start = startModeSwitch(row, context_.sheetMode, rozmowa());
  // Stop ends here, Continue may first offer a transfer, and any other value goes straight to the
  // switch.
  if (start == SwitchStart::Stop) {
    return;
  }
  int pageToShow = 0;
  if (start == SwitchStart::Continue) {
    // Edits are settled before the transfer is planned, so that the plan and the dialog work after
    // any save has reached the file.
    leavePage();
    const TransferPlan plan = planTransfer(row, context_.sheetMode, rozmowa());
    if (plan.offerTransfer && askKomunikatImpOceny(this, QString::fromStdString(plan.question))) {
      TFoWyborSemRoku dialog(rozmowa(), this);
      dialog.setSecondLabel(QString::fromStdString(plan.secondLabel));
      dialog.setTransfer(student.file, student.wzorArkusza, plan.direction);
      dialog.fillColumns(student.wzorArkusza);
      if (dialog.exec() != QDialog::Accepted) {
        // Cancelling this dialog cancels the switch too, and mode and page stay. Declining the
        // question before it only skips the transfer, and the switch goes on.
        return;
      }
      if (plan.direction == TransferDirection::CertificateToSheet && dialog.chosenColumn()) {
        pageToShow = dialog.chosenColumn()->page;
      }
    }
  }
  // Must run before sheetMode flips, while context_ still describes the page being left. After
  // Continue it is a repeat; on the path without a transfer it is the first call.
  leavePage();
  context_.sheetMode = !context_.sheetMode;
  sheetColumnShown_ = false;
  updateStudentColumns();
  if (pageToShow > 0) {
    // showStudent takes pageNumber_ as the page to keep, so this opens the sheet at the page of
    // the chosen column. Page 3 of a sheet with 4 pages opens as 3; a number above 4 would give
    // page 1.
    pageNumber_ = pageToShow;
  }
  updateCommands();
  showStudent();
}

void TFrmWypelnianie::onSharedData(SharedKind kind) {
  const SharedEditorResult result =
      editSharedData(this, context_, processed_.fields, kind, rozmowa());
  if (window() != nullptr) {
    window()->repaint();
  }
  if (result == SharedEditorResult::Saved) {
    // The page is not reloaded in this case. Its values are read afresh, and of those that
    // refreshSharedFields returns only the ones whose HTML differs, or whose id was not among the
    // values read, are written into the view.
    const std::optional<std::vector<FieldValue>> values = pageValues();
    if (!values) {
      return;
    }
    const std::vector<FieldValue> refreshed =
        refreshSharedFields(context_, pageShown(), processed_.fields, *values, rozmowa());
    for (const FieldValue& value : refreshed) {
      const auto before = std::find_if(values->begin(), values->end(),
                                       [&](const FieldValue& old) { return old.id == value.id; });
      if (before == values->end() || before->innerHtml != value.innerHtml) {
        view_->setFieldHtml(value.id, value.innerHtml);
      }
    }
    modified_ = false;
  } else if (result == SharedEditorResult::ApplyToAll) {
    applySharedData(kind);
  }
}

void TFrmWypelnianie::applySharedData(SharedKind kind) {
  // The open page is saved and blanked before the shared values are applied, so a later save
  // cannot put its old values back over them. showBlank leaves pageNumber_ alone, which lets
  // showStudent return to the same page.
  leavePage();
  showBlank();
  // Students the values could not reach have been reported.
  (void)applySharedToAll(context_.unit, context_.klasa, kind, rozmowa());
  showStudent();
}

void TFrmWypelnianie::onEraseSharedData() {
  // Asked before anything is touched, so a refusal leaves the page and its edits as they are.
  if (!confirmEraseClassSharedData(rozmowa())) {
    return;
  }
  // As in applySharedData, pending edits are settled before the data is erased and not after, when
  // they could bring erased values back.
  leavePage();
  showBlank();
  // A failure has been reported; the student is shown as the files now stand.
  (void)eraseClassSharedData(context_.unit, context_.klasa, rozmowa());
  showStudent();
}

// The panel has put the phrase on the clipboard; the page pastes it at the caret of the field
// being edited. The click went to the panel, not to the page, so the change is marked here.
void TFrmWypelnianie::onInsertPhrase() {
  // updateCommands enables insertion under the same two conditions; testing them again means a
  // late signal does nothing to a blank page.
  if (!pageShown() || !context_.editable()) {
    return;
  }
  // The page must have focus before the script runs, because the click has moved it to the panel.
  view_->focusPage();
  view_->runPageScript(QStringLiteral("ObslugaWklejania(false)"));
  modified_ = true;
}

}  // namespace cenzurka
