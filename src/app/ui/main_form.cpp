/*
 * Builds the main window from constant tables and runs its commands. The actions made from those
 * tables are found again by object name, so menus, toolbar buttons and enabled states all meet in
 * the same QAction. Triggering one leads either to ShowFrame, which frees the old work area before
 * making the next, or to runDialogCommand, which puts a check before a registered dialog and a
 * follow-up after it. Preferences live in flags that are read once and then flipped, written and
 * shown by the toggles. Closing, exiting and termination save the current work area first.
 */
#include "app/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "app/ui/about_box.h"
#include "store/ui/busy_cursor.h"
#include "app/ui/command_preconditions.h"
#include "app/ui/drawn_pictures.h"
#include "store/ui/help_window.h"
#include "store/program_info.h"
#include "app/ui/support_link.h"
#include "platform/ui/termination_signal.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {

namespace {

struct FrameCommand {
  FrameKind kind;
  // Object name of the action. kMenus and kNavigationButtons refer to it by this exact text, so a
  // rename has to be made there too.
  const char* action;
  const char* caption;
  const char* key;
  const char* button;  // null: no toolbar button stays pressed
};

constexpr FrameCommand kFrameCommands[] = {
    {FrameKind::Jednostki, "ActJednostki", "Jednostki", "F2", "dxbtnJednostki"},
    {FrameKind::Klasy, "ActKlasy", "Klasy", "F3", "dxbtnKlasy"},
    {FrameKind::Uczniowie, "ActUczniowie", "Uczniowie", "F4", "dxbtnUczniowie"},
    {FrameKind::Wypelnianie, "ActWypelnianie", "Wypełnianie", "F5", "dxbtnWypelnianie"},
    {FrameKind::Wydruki, "ActWydruki", "Drukowanie", "F6", "dxbtnDrukowanie"},
    {FrameKind::Zestawienia, "ActZestawienia", "Zestawienia", "F8", "dxbtnZestawienia"},
    {FrameKind::Projektowanie, "ActProjektowanie", "Projektowanie wzorów świadectw i arkuszy ocen",
     "", nullptr},
};

// When the check fails, runDialogCommand opens no dialog and skips the follow-up as well.
enum class Before { Nothing, ExportPrecondition, PromotionPrecondition };
// The values ending in OnOk act only when the dialog returned true; AfterImport and Refresh act
// after a false result too.
enum class After { Nothing, AfterImportOnOk, AfterImport, RefreshOnOk, Refresh, RestartOnOk };

struct DialogCommandSpec {
  DialogCommand command;
  const char* action;
  const char* caption;
  const char* key;
  Before before;
  After after;
};

constexpr DialogCommandSpec kDialogCommands[] = {
    {DialogCommand::Odmiana, "ActOdmiana", "Odmiana", "F7", Before::Nothing, After::Nothing},
    {DialogCommand::Archiwizacja, "ActArchiwizacja", "Archiwizacja danych", "", Before::Nothing,
     After::Nothing},
    {DialogCommand::ImportDyskietka, "ActImportDyskietka", "Import klas", "", Before::Nothing,
     After::AfterImportOnOk},
    {DialogCommand::EksportDyskietka, "ActEksportDyskietka", "Eksport klas", "",
     Before::ExportPrecondition, After::RefreshOnOk},
    {DialogCommand::EksportSOU, "ActEksportSOU", "Eksport danych do Ruvadurovuvu firmy Vulcan", "",
     Before::ExportPrecondition, After::RefreshOnOk},
    {DialogCommand::EksportEdu, "ActEksportEdu", "Eksport danych do formatu EDU", "",
     Before::ExportPrecondition, After::RefreshOnOk},
    {DialogCommand::ImportSOU, "ActImportSOU", "Import z SOU", "", Before::Nothing,
     After::AfterImport},
    {DialogCommand::ImportHermes, "ActImportHermes", "Import danych z Hermesa", "", Before::Nothing,
     After::AfterImport},
    {DialogCommand::ImportEdu, "ActImportEdu", "Import danych z formatu EDU", "", Before::Nothing,
     After::AfterImport},
    {DialogCommand::ImportQNT, "actImportQNT", "Import danych z QNT", "", Before::Nothing,
     After::AfterImport},
    {DialogCommand::ImportNabor, "actImportNabor", "Import danych z Naboru PCSS", "",
     Before::Nothing, After::AfterImport},
    {DialogCommand::ImportRuvadurovuv, "ActImportRuvadurovuv", "Import danych z Ruvadurovuvu KRV",
     "", Before::Nothing, After::AfterImportOnOk},
    {DialogCommand::ImportCenzurka5, "ActImportCenzurka5", "Import danych z Cenzurki w. 5", "",
     Before::Nothing, After::AfterImportOnOk},
    {DialogCommand::ImportDziennik, "actImportDziennik", "Import danych i ocen z Dziennika KRV", "",
     Before::Nothing, After::RestartOnOk},
    {DialogCommand::PobierzWzory, "ActPobierzWzory", "Pobierz wzory świadectw z Internetu", "",
     Before::Nothing, After::AfterImport},
    {DialogCommand::Promocja, "ActPromocja", "Obsługa promocji", "", Before::PromotionPrecondition,
     After::Refresh},
    {DialogCommand::ZmienHaslo, "ActZmienHaslo", "Administracja kontem użytkownika", "",
     Before::Nothing, After::Nothing},
    {DialogCommand::SerwerWzorow, "ActSerwerWzorow", "Serwer wzorów", "", Before::Nothing,
     After::Nothing},
};

// The reference points into the constant table, so it stays valid for the whole run. A command
// without a row gets the first one, which has neither check nor follow-up.
const DialogCommandSpec& specOf(DialogCommand command) {
  for (const DialogCommandSpec& spec : kDialogCommands) {
    if (spec.command == command) {
      return spec;
    }
  }
  return kDialogCommands[0];
}

// The navigation toolbar, left to right.
struct NavigationButton {
  const char* button;
  const char* action;
  NavigationPicture picture;
  const char* hint;
};

constexpr NavigationButton kNavigationButtons[] = {
    {"dxbtnJednostki", "ActJednostki", NavigationPicture::Jednostki, "Jednostki"},
    {"dxbtnKlasy", "ActKlasy", NavigationPicture::Klasy, "Klasy"},
    {"dxbtnUczniowie", "ActUczniowie", NavigationPicture::Uczniowie, "Uczniowie"},
    {"dxbtnWypelnianie", "ActWypelnianie", NavigationPicture::Wypelnianie, "Wypełnianie"},
    {"dxbtnDrukowanie", "ActWydruki", NavigationPicture::Drukowanie, "Wydruki"},
    {"dxbtnOdmiana", "ActOdmiana", NavigationPicture::Odmiana, "Odmiana"},
    {"dxbtnZestawienia", "ActZestawienia", NavigationPicture::Zestawienia, "Zestawienia"},
};

// A menu: its items by command name, "|" between groups, ">Title" opens a sub-menu holding the
// items that follow it.
struct MenuSpec {
  const char* name;
  const char* title;
  // An initializer_list does not own its strings' array. The array lives as long as kMenus because
  // the list is initialised in place there; a MenuSpec copied out of a function's local would be
  // left dangling.
  std::initializer_list<const char*> items;
};

const MenuSpec kMenus[] = {
    {"mnuNawigacja",
     "Nawigacja",
     {"ActJednostki", "ActKlasy", "ActUczniowie", "ActWypelnianie", "ActWydruki", "|",
      "ActWyjscie"}},
    {"mnuWidok", "&Widok", {"ActPelnyEkran"}},
    {"mnuNarzedzia",
     "Na&rzędzia",
     {"ActImportDyskietka", "ActEksportDyskietka", "ActArchiwizacja", "|", "ActPobierzWzory", "|",
      "ActImportRuvadurovuv", "ActImportCenzurka5", "ActImportEdu", "actImportQNT",
      "actImportNabor", "ActImportHermes", "ActImportSOU", "ActEksportSOU", "|", "ActPromocja",
      "ActProjektowanie"}},
    {"mnuUstawienia",
     "&Ustawienia",
     {"ActPodpowiedzi", "ActPytaniePrzyZamykaniu", ">Parametry", "ActZmienHaslo",
      "ActSerwerWzorow"}},
    {"mnuPomoc", "Po&moc", {"ActPomoc", "actHesk", "ActOProgramie"}},
};

constexpr char kPelnyEkranCaption[] = "Pełny ekran";
constexpr char kOknoCaption[] = "Okno";

QString qs(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

// The order matters: menus and toolbar look up actions that buildActions has made, and
// updateCommandStates comes after buildToolBar so that the buttons are already listening when the
// actions are disabled. No window is registered yet, so all frame and dialog commands start
// disabled.
TMainForm::TMainForm(Rozmowa& rozmowa, QWidget* parent) : QMainWindow(parent), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(qs(kProductName));
  setMinimumSize(800, 600);
  buildActions();
  buildMenus();
  buildToolBar();
  buildClientArea();
  updateCommandStates();
  centreOnScreen();
}

// The work area was made with this form as its services, so it has to go while the form's members
// still exist. Left to the base class, it would be deleted as a child widget only after they were
// destroyed.
TMainForm::~TMainForm() {
  dropCurrentFrame();
}

void TMainForm::buildActions() {
  auto add = [this](const char* name, const char* caption, const char* key) {
    auto* act = new QAction(qs(caption), this);
    act->setObjectName(qs(name));
    if (key[0] != '\0') {
      act->setShortcut(QKeySequence(qs(key)));
    }
    // Adding the action to the window itself makes its shortcut work without a menu entry: F7
    // (ActOdmiana) and F8 (ActZestawienia) are in no menu.
    addAction(act);
    return act;
  };
  for (const FrameCommand& command : kFrameCommands) {
    QAction* act = add(command.action, command.caption, command.key);
    const FrameKind kind = command.kind;
    connect(act, &QAction::triggered, this, [this, kind] { ShowFrame(kind); });
  }
  action("ActWydruki")->setToolTip(QStringLiteral("Wydruki"));
  for (const DialogCommandSpec& spec : kDialogCommands) {
    QAction* act = add(spec.action, spec.caption, spec.key);
    const DialogCommand command = spec.command;
    connect(act, &QAction::triggered, this, [this, command] { runDialogCommand(command); });
  }

  connect(add("ActPelnyEkran", kPelnyEkranCaption, ""), &QAction::triggered, this,
          &TMainForm::toggleFullScreen);
  QAction* podpowiedzi = add("ActPodpowiedzi", "Podpowiedzi przy uruchamianiu", "");
  podpowiedzi->setCheckable(true);
  connect(podpowiedzi, &QAction::triggered, this, &TMainForm::toggleStartupTips);
  QAction* pytanie = add("ActPytaniePrzyZamykaniu", "Pytanie o zamknięcie programu", "");
  pytanie->setCheckable(true);
  connect(pytanie, &QAction::triggered, this, &TMainForm::toggleClosingQuestion);

  connect(add("ActPomoc", "Pomoc", ""), &QAction::triggered, this, &TMainForm::openHelp);
  QAction* hesk = add("actHesk", "Zgłoś problem", "");
  hesk->setEnabled(false);  // until the preferences name a support site
  connect(hesk, &QAction::triggered, this, &TMainForm::openSupportSite);
  connect(add("ActOProgramie", "O programie", ""), &QAction::triggered, this,
          [this] { showAboutBox(this); });
  connect(add("ActWyjscie", "Zamknij", "Alt+F4"), &QAction::triggered, this,
          &TMainForm::exitProgram);
}

void TMainForm::buildMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu"));
  for (const MenuSpec& spec : kMenus) {
    QMenu* menu = menuBar()->addMenu(qs(spec.title));
    menu->setObjectName(qs(spec.name));
    // Receives the items. A ">" entry moves it to a new sub-menu, where it stays until the menu's
    // list ends, so nothing can return to the parent level. In mnuUstawienia, ">Parametry" creates
    // mnuParametry, and ActZmienHaslo and ActSerwerWzorow land in it.
    QMenu* target = menu;
    for (const char* item : spec.items) {
      if (item[0] == '|') {
        target->addSeparator();
      } else if (item[0] == '>') {
        target = menu->addMenu(qs(item + 1));
        target->setObjectName(QStringLiteral("mnu") + qs(item + 1));
      } else {
        target->addAction(action(item));
      }
    }
  }
}

void TMainForm::buildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Przyciski nawigacyjne"));
  bar->setObjectName(QStringLiteral("ToolBarNav"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(32, 32));
  // The captions fit the 70-pixel buttons in the small type of the original window.
  QFont buttonFont = bar->font();
  buttonFont.setPointSizeF(8);
  for (const NavigationButton& spec : kNavigationButtons) {
    QAction* act = action(spec.action);
    auto* button = new QToolButton(bar);
    button->setObjectName(qs(spec.button));
    button->setText(act->text());
    // For the printing button this gives "Wydruki (F6)".
    button->setToolTip(QStringLiteral("%1 (%2)").arg(qs(spec.hint), act->shortcut().toString()));
    button->setIcon(navigationIcon(spec.picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedWidth(70);
    button->setFont(buttonFont);
    // A click must not take the keyboard away from the work area, whose own keys depend on having
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    // Only ShowFrame presses and releases the buttons; a click just runs the command.
    connect(button, &QToolButton::clicked, this, [this, button, act] {
      // A checkable button has already flipped itself when clicked arrives. This puts it back, so
      // the button of the work area on show stays down when clicked again, and Odmiana, which
      // opens a dialog, does not stay down at all.
      button->setChecked(button == pressedButton_);
      act->trigger();
    });
    // The button is not tied to the action by Qt, so the enabled state is copied on each change.
    // The text is not: it was taken once above.
    connect(act, &QAction::changed, button,
            [button, act] { button->setEnabled(act->isEnabled()); });
    bar->addWidget(button);
    navigationButtons_.push_back(button);
  }
}

void TMainForm::buildClientArea() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel_ = new QWidget(central);
  Panel_->setObjectName(QStringLiteral("Panel"));
  panelLayout_ = new QVBoxLayout(Panel_);
  panelLayout_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel_, 1);

  pb1_ = new QProgressBar(central);
  pb1_->setObjectName(QStringLiteral("pb1"));
  pb1_->setRange(0, 100);
  pb1_->setValue(0);
  pb1_->setTextVisible(false);
  pb1_->setFixedHeight(16);
  // While hidden, the bar takes no room in the layout and Panel_ fills the height.
  pb1_->hide();
  layout->addWidget(pb1_);
  setCentralWidget(central);

  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusbar"));
  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("statusText"));
  bar->addWidget(statusText_, 1);
}

// Wants 1024x768, cut to the free part of the screen but never below the 800x600 minimum: 1366x728
// free gives 1024x728, and 1280x580 gives 1024x600. On a free area of 1920x1040 at the origin, the
// centres (959,519) and (511,383) put the window at (448,136).
void TMainForm::centreOnScreen() {
  QSize size(1024, 768);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    resize(size.boundedTo(available.size()).expandedTo(minimumSize()));
    move(available.center() - rect().center());
  } else {
    resize(size);
  }
}

// Matches the name exactly, including the case of "Act" and "act", and returns null when nothing
// fits. Callers use the result unchecked, so each name in the tables must be one that buildActions
// gives. Only direct children are searched, which keeps out actions belonging to a work area.
QAction* TMainForm::action(const char* name) const {
  return findChild<QAction*>(qs(name), Qt::FindDirectChildrenOnly);
}

// Registering a kind again replaces its factory; a work area already on show is left alone until
// it is next made.
void TMainForm::registerFrame(FrameKind kind, FrameFactory factory) {
  frames_[kind] = std::move(factory);
  updateCommandStates();
}

void TMainForm::registerDialog(DialogCommand command, DialogRunner runner) {
  dialogs_[command] = std::move(runner);
  updateCommandStates();
}

// Recomputes all the states from the two maps, so it can run after each registration, in whatever
// order those come.
void TMainForm::updateCommandStates() {
  for (const FrameCommand& command : kFrameCommands) {
    action(command.action)->setEnabled(frames_.contains(command.kind));
  }
  for (const DialogCommandSpec& spec : kDialogCommands) {
    action(spec.action)->setEnabled(dialogs_.contains(spec.command));
  }
}

std::optional<FrameKind> TMainForm::currentFrameKind() const {
  if (currentFrame_ == nullptr) {
    return std::nullopt;
  }
  return currentKind_;
}

// The buttons are set first, then the work area is kept or replaced. A kind without a button, such
// as Projektowanie, leaves pressedButton_ null and so releases them all.
void TMainForm::ShowFrame(FrameKind kind) {
  const auto factory = frames_.find(kind);
  if (factory == frames_.end()) {
    return;
  }
  BusyCursor busy;
  pressedButton_ = nullptr;
  for (const FrameCommand& command : kFrameCommands) {
    if (command.kind == kind && command.button != nullptr) {
      pressedButton_ = findChild<QToolButton*>(qs(command.button));
    }
  }
  for (QToolButton* button : navigationButtons_) {
    button->setChecked(button == pressedButton_);
  }
  // Paints the new button state now, because making the work area below keeps the event loop from
  // doing it.
  repaint();

  // currentKind_ keeps its old value after a work area is dropped, so it counts only together with
  // a live currentFrame_. After a failed opening the same kind is therefore made afresh.
  if (currentFrame_ != nullptr && currentKind_ == kind) {
    focusWorkArea();
    return;
  }
  // The old work area is destroyed before the factory runs, so two never exist side by side.
  dropCurrentFrame();
  try {
    std::unique_ptr<TAbsFrame> frame = factory->second(*this);
    if (frame == nullptr) {
      return;
    }
    // Recorded before placement, so that if show or afterPlacement throws, the handler below can
    // find and delete the half-opened work area. From addWidget on, Panel_ owns it as its parent.
    currentFrame_ = frame.get();
    currentKind_ = kind;
    panelLayout_->addWidget(frame.release());
    currentFrame_->show();
    currentFrame_->afterPlacement();
    focusWorkArea();
  } catch (const std::exception& failure) {
    dropCurrentFrame();
    rozmowa_.message(std::string("Nie udało się otworzyć okna.\r\n") + failure.what(), kProductName,
                     Icon::Error);
  }
}

// The work area's own keys (Ctrl+Ins, Ctrl+Del, Ctrl+Enter, Esc) work only while the keyboard is
// inside it: unless its after-placement hook chose a widget, the first one that takes clicks and
// Tab does (a grid or an edit field), else the first one Tab reaches.
void TMainForm::focusWorkArea() {
  TAbsFrame* frame = currentFrame_;
  // The second test covers a window that is not active yet: the application has no focus widget in
  // it then, but the frame remembers which child asked for focus. That choice is respected too.
  if (frame == nullptr || frame->isAncestorOf(QApplication::focusWidget()) ||
      frame->isAncestorOf(frame->focusWidget())) {
    return;
  }
  QWidget* firstTabbed = nullptr;
  // The focus chain is a ring through the whole window, so the walk ends on coming back to the
  // frame and has to skip widgets outside it. isVisibleTo(frame) also holds while the window
  // itself is still hidden.
  for (QWidget* widget = frame->nextInFocusChain(); widget != frame;
       widget = widget->nextInFocusChain()) {
    if (!frame->isAncestorOf(widget) || !widget->isVisibleTo(frame) || !widget->isEnabled()) {
      continue;
    }
    // Both the Tab and the click bit must be set, so StrongFocus and WheelFocus pass while a
    // widget with TabFocus alone is kept only as the fallback.
    if ((widget->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus) {
      widget->setFocus(Qt::OtherFocusReason);
      return;
    }
    if (firstTabbed == nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0) {
      firstTabbed = widget;
    }
  }
  if (firstTabbed != nullptr) {
    firstTabbed->setFocus(Qt::OtherFocusReason);
  } else {
    frame->setFocus(Qt::OtherFocusReason);
  }
}

void TMainForm::dropCurrentFrame() {
  delete currentFrame_.data();
  currentFrame_ = nullptr;
}

void TMainForm::RefreshCurrentFrame() {
  if (currentFrame_ != nullptr) {
    currentFrame_->reloadFromDisk();
  }
}

void TMainForm::AfterImport() {
  // ShowFrame would leave a units work area already on show as it is, with the data from before
  // the import, so that case needs a reload. From elsewhere, a newly made one is shown.
  if (currentFrameKind() == FrameKind::Jednostki) {
    RefreshCurrentFrame();
  } else {
    ShowFrame(FrameKind::Jednostki);
  }
}

void TMainForm::setStatusText(const QString& text) {
  statusText_->setText(text);
}

// Kept for work areas and dialogs, which read it through MainWindowServices; it has to be set
// before one that needs it is opened.
void TMainForm::setSignedInUser(const QString& userName, bool serviceLogin) {
  userName_ = userName;
  serviceLogin_ = serviceLogin;
}

// Runs in a fixed order: registration, check, dialog, follow-up. The form is passed twice, as the
// services and as the dialog's parent.
void TMainForm::runDialogCommand(DialogCommand command) {
  const auto runner = dialogs_.find(command);
  if (runner == dialogs_.end()) {
    return;
  }
  const DialogCommandSpec& spec = specOf(command);
  if (spec.before == Before::ExportPrecondition && !checkExportPrecondition(rozmowa_)) {
    return;
  }
  if (spec.before == Before::PromotionPrecondition && !checkPromotionPrecondition(rozmowa_)) {
    return;
  }
  const bool ok = runner->second(*this, this);
  switch (spec.after) {
    case After::Nothing:
      break;
    case After::AfterImportOnOk:
      if (ok) {
        AfterImport();
      }
      break;
    case After::AfterImport:
      AfterImport();
      break;
    case After::RefreshOnOk:
      if (ok) {
        RefreshCurrentFrame();
      }
      break;
    case After::Refresh:
      RefreshCurrentFrame();
      break;
    case After::RestartOnOk:
      // The message comes before terminateProgram, since that call saves the work area and asks
      // for the program's end.
      if (ok) {
        rozmowa_.message(
            "Dane z programu DziennikKRV zostały zaimportowane.\r\nNależy ponownie uruchomić "
            "program.",
            "Import zakończony", Icon::Information);
        terminateProgram();
      }
      break;
  }
}

// Ticking the actions with setChecked does not emit triggered, so the toggles are not run and
// nothing is flipped or written back.
void TMainForm::readPreferences() {
  fullScreen_ = readSettingBool(kSekcjaCenzurka, kPelnyEkran);
  startupTips_ = readSettingBool(kSekcjaCenzurka, kPodpowiedzPrzyUruchamianiu);
  askBeforeClosing_ = readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie);
  applyFullScreen();
  action("ActPodpowiedzi")->setChecked(startupTips_);
  action("ActPytaniePrzyZamykaniu")->setChecked(askBeforeClosing_);
  action("actHesk")->setEnabled(!supportTicketUrl().isEmpty());
}

void TMainForm::openStartFrame() {
  // The filling work area; a build without it starts on the units.
  ShowFrame(frames_.contains(FrameKind::Wypelnianie) ? FrameKind::Wypelnianie
                                                     : FrameKind::Jednostki);
}

// The mode is a maximised window, not Qt's full-screen state; the other state bits are kept. The
// caption names what the next click gives: "Okno" while maximised, "Pełny ekran" otherwise.
void TMainForm::applyFullScreen() {
  setWindowState(fullScreen_ ? (windowState() | Qt::WindowMaximized)
                             : (windowState() & ~Qt::WindowMaximized));
  action("ActPelnyEkran")->setText(qs(fullScreen_ ? kOknoCaption : kPelnyEkranCaption));
}

void TMainForm::toggleFullScreen() {
  fullScreen_ = !fullScreen_;
  writePreference(kPelnyEkran.data(), fullScreen_);
  applyFullScreen();
}

// Qt has already flipped the tick by the time this runs. The flag is what counts, and the tick is
// set from it again so the two agree.
void TMainForm::toggleStartupTips() {
  startupTips_ = !startupTips_;
  writePreference(kPodpowiedzPrzyUruchamianiu.data(), startupTips_);
  action("ActPodpowiedzi")->setChecked(startupTips_);
}

void TMainForm::toggleClosingQuestion() {
  askBeforeClosing_ = !askBeforeClosing_;
  writePreference(kPytanieOZamkniecie.data(), askBeforeClosing_);
  action("ActPytaniePrzyZamykaniu")->setChecked(askBeforeClosing_);
}

// A failed write is only reported: the new value stays in force for this run.
void TMainForm::writePreference(const char* key, bool value) {
  const Status written = writeSettingBool(kSekcjaCenzurka, key, value);
  if (!written) {
    rozmowa_.message(written.error(), "Zapis ustawień", Icon::Error);
  }
}

void TMainForm::openHelp() {
  showHelpPage(this, "index.html", rozmowa_);
}

void TMainForm::openSupportSite() {
  // The address is fetched anew on each click, so an empty one is checked here again.
  const QUrl url = supportTicketUrl();
  if (url.isEmpty() || !QDesktopServices::openUrl(url)) {
    rozmowa_.message("Nie udało się otworzyć strony zgłoszeń w przeglądarce.", "Zgłoś problem",
                     Icon::Warning);
  }
}

void TMainForm::saveWithoutAsking() {
  if (currentFrame_ != nullptr) {
    currentFrame_->saveBeforeClosing();
  }
}

// One exit can save more than once: terminateProgram saves, and so does aboutToQuit when the event
// loop then ends. A work area's saveBeforeClosing must therefore bear being called again.
void TMainForm::watchSessionEnd() {
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveWithoutAsking(); });
  connect(qApp, &QCoreApplication::aboutToQuit, this, &TMainForm::saveWithoutAsking);
  new TerminationSignal([this] { terminateProgram(); }, this);
}

// "Zamknij": no closing question, but unsaved work is still the user's to keep or drop.
void TMainForm::exitProgram() {
  if (currentFrame_ != nullptr && !currentFrame_->queryClose()) {
    return;
  }
  terminateProgram();
}

// The save has to come before the signal, because its receiver may end the program.
void TMainForm::terminateProgram() {
  saveWithoutAsking();
  emit terminateRequested();
}

// Each refusal ignores the event and keeps the window open. The general question comes first, so a
// user who answers No is not asked about unsaved work; saving happens only after both have agreed.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (askBeforeClosing_ && rozmowa_.ask("Czy na pewno zamknąć program?", "Czy zamknąć program?",
                                        Icon::Question, Buttons::YesNo) != Answer::Yes) {
    event->ignore();
    return;
  }
  if (currentFrame_ != nullptr && !currentFrame_->queryClose()) {
    event->ignore();
    return;
  }
  saveWithoutAsking();
  event->accept();
}

}  // namespace cenzurka
