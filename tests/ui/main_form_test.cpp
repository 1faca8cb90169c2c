/*
 * Tests the main window through its commands, toolbar buttons and close events, with counting
 * frames in place of real work areas. A test registers frame and dialog factories on the form,
 * triggers actions by object name and then reads the counters in logs_, the recorded messages and
 * the terminateRequested signal. Covered are the switching of frames, the reloads after imports
 * and exports, the stored preferences and the several ways the program can end. The last test
 * registers the program's real windows and opens those whose commands are enabled. Every test gets
 * its own data root, scripted Rozmowa and form, and the form is destroyed first because its frames
 * still write to the counters.
 */
#include "app/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "store/ui/abs_frame.h"
#include "app/ui/command_preconditions.h"
#include "app/ui/program_windows.h"
#include "app/ui/support_link.h"
#include "store/settings.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

namespace {

// Counts what the form does to the frames of one kind. It lives outside the frame, so it can still
// be read after the frame is destroyed, and it adds up over successive frames of that kind.
struct FrameLog {
  int made = 0;
  int placed = 0;
  int reloads = 0;
  int saves = 0;
  int freed = 0;
  int closeQueries = 0;
  bool stay = false;  // the work area's answer to closing: "Anuluj"
};

// A work area that does nothing but count the calls it gets. The log is held by reference and must
// outlive the frame, since even the destructor writes to it.
class TestFrame : public TAbsFrame {
 public:
  TestFrame(MainWindowServices& services, FrameLog& log) : TAbsFrame(services), log_(log) {
    ++log_.made;
  }
  ~TestFrame() override { ++log_.freed; }
  void afterPlacement() override { ++log_.placed; }
  void reloadFromDisk() override { ++log_.reloads; }
  void saveBeforeClosing() override { ++log_.saves; }
  // True lets the window close. With stay set the frame refuses, and the query is counted either
  // way.
  bool queryClose() override {
    ++log_.closeQueries;
    return !log_.stay;
  }

 private:
  FrameLog& log_;
};

// A work area with a grid and the registry's own keys, which work only while the focus is inside.
class KeyedFrame : public TAbsFrame {
 public:
  explicit KeyedFrame(MainWindowServices& services) : TAbsFrame(services) {
    auto* layout = new QVBoxLayout(this);
    // The tool button is created before the grid. Focus that simply went to the first child would
    // therefore miss the grid, and the keyboard test would notice.
    auto* title = new QToolButton(this);
    title->setText(QStringLiteral("Nowy"));
    layout->addWidget(title);
    grid = new QTableView(this);
    layout->addWidget(grid);
    const QKeySequence keys[] = {
        QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_Delete),
        QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_Escape)};
    for (const QKeySequence& key : keys) {
      auto* command = new QAction(this);
      command->setShortcut(key);
      command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      // The key is captured by value because the loop variable is gone by the time the shortcut
      // fires.
      connect(command, &QAction::triggered, this, [this, key] { pressed << key.toString(); });
      addAction(command);
    }
  }

  // Owned by the frame through Qt's parent link, so it must not be deleted here or used after the
  // frame is gone.
  QTableView* grid = nullptr;
  QStringList pressed;
};

// Finds a command by object name, whether or not a menu shows it. A wrong name ends the run
// through qFatal instead of giving a null pointer to the tests.
QAction* act(const TMainForm& form, const char* name) {
  auto* found = form.findChild<QAction*>(QString::fromLatin1(name));
  if (found == nullptr) {
    qFatal("the main window has no command %s", name);
  }
  return found;
}

QToolButton* button(const TMainForm& form, const char* name) {
  auto* found = form.findChild<QToolButton*>(QString::fromLatin1(name));
  if (found == nullptr) {
    qFatal("the main window has no button %s", name);
  }
  return found;
}

// The items of a menu as "caption,caption,|,caption"; a sub-menu as ">title(items)".
QString itemsOf(const QMenu& menu) {
  QStringList items;
  for (const QAction* item : menu.actions()) {
    if (item->isSeparator()) {
      items << QStringLiteral("|");
    } else if (item->menu() != nullptr) {
      // Sub-menus are handled by recursion, giving for example ">Parametry(Administracja kontem
      // użytkownika,Serwer wzorów)". Passing both texts in one arg() call fills both places at
      // once, so a "%" inside a caption is not taken for a marker.
      items << QStringLiteral(">%1(%2)").arg(item->text(), itemsOf(*item->menu()));
    } else {
      items << item->text();
    }
  }
  return items.join(',');
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<test::TempDataRoot>();
    rozmowa_ = std::make_unique<test::ScriptedRozmowa>();
    // The counters start empty for each test; registerFrames() creates the entries it needs.
    logs_.clear();
    form_ = std::make_unique<TMainForm>(*rozmowa_);
  }

  void cleanup() {
    // The form goes first: it uses the Rozmowa, and its frames count their own destruction in
    // logs_.
    form_.reset();
    rozmowa_.reset();
    root_.reset();
    // An override cursor belongs to the whole application, so one left behind by the form would
    // show up here, after any test.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void windowHasItsMenusToolbarAndBars() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Cenzurka"));
    QCOMPARE(form_->minimumSize(), QSize(800, 600));

    QStringList menus;
    for (const QAction* menu : form_->menuBar()->actions()) {
      // Each menu becomes "caption[items]", so one comparison covers captions, mnemonics, order
      // and separators.
      menus << QStringLiteral("%1[%2]").arg(menu->text(), itemsOf(*menu->menu()));
    }
    QCOMPARE(menus, QStringList({
                        "Nawigacja[Jednostki,Klasy,Uczniowie,Wypełnianie,Drukowanie,|,Zamknij]",
                        "&Widok[Pełny ekran]",
                        "Na&rzędzia[Import klas,Eksport klas,Archiwizacja danych,|,"
                        "Pobierz wzory świadectw z Internetu,|,"
                        "Import danych z Ruvadurovuvu KRV,Import danych z Cenzurki w. 5,"
                        "Import danych z formatu EDU,Import danych z QNT,"
                        "Import danych z Naboru PCSS,Import danych z Hermesa,Import z SOU,"
                        "Eksport danych do Ruvadurovuvu firmy Vulcan,|,Obsługa promocji,"
                        "Projektowanie wzorów świadectw i arkuszy ocen]",
                        "&Ustawienia[Podpowiedzi przy uruchamianiu,Pytanie o zamknięcie programu,"
                        ">Parametry(Administracja kontem użytkownika,Serwer wzorów)]",
                        "Po&moc[Pomoc,Zgłoś problem,O programie]",
                    }));

    // These commands are looked up by object name, as not all of them are in a menu: Odmiana,
    // Zestawienia, the EDU export and the Dziennik import are missing from the menu texts above.
    // An empty key means that the command has no shortcut.
    const struct {
      const char* name;
      const char* caption;
      const char* key;
    } commands[] = {
        {"ActJednostki", "Jednostki", "F2"},
        {"ActKlasy", "Klasy", "F3"},
        {"ActUczniowie", "Uczniowie", "F4"},
        {"ActWypelnianie", "Wypełnianie", "F5"},
        {"ActWydruki", "Drukowanie", "F6"},
        {"ActOdmiana", "Odmiana", "F7"},
        {"ActZestawienia", "Zestawienia", "F8"},
        {"ActEksportEdu", "Eksport danych do formatu EDU", ""},
        {"actImportDziennik", "Import danych i ocen z Dziennika KRV", ""},
        {"ActWyjscie", "Zamknij", "Alt+F4"},
    };
    for (const auto& command : commands) {
      QCOMPARE(act(*form_, command.name)->text(), QString::fromUtf8(command.caption));
      QCOMPARE(act(*form_, command.name)->shortcut(),
               QKeySequence(QString::fromLatin1(command.key)));
    }
    QCOMPARE(act(*form_, "ActWydruki")->toolTip(), QStringLiteral("Wydruki"));

    auto* toolbar = form_->findChild<QToolBar*>(QStringLiteral("ToolBarNav"));
    QVERIFY(toolbar != nullptr);
    QCOMPARE(toolbar->windowTitle(), QStringLiteral("Przyciski nawigacyjne"));
    QStringList buttons;
    // The name filter keeps out tool buttons that Qt adds to a toolbar itself, such as the one for
    // items that do not fit.
    for (const QToolButton* b : toolbar->findChildren<QToolButton*>(QRegularExpression("^dxbtn"))) {
      QVERIFY(b->isCheckable());
      QCOMPARE(b->width(), 70);
      buttons << b->objectName() + '=' + b->text();
    }
    QCOMPARE(buttons, QStringList({"dxbtnJednostki=Jednostki", "dxbtnKlasy=Klasy",
                                   "dxbtnUczniowie=Uczniowie", "dxbtnWypelnianie=Wypełnianie",
                                   "dxbtnDrukowanie=Drukowanie", "dxbtnOdmiana=Odmiana",
                                   "dxbtnZestawienia=Zestawienia"}));

    QVERIFY(form_->findChild<QWidget*>(QStringLiteral("Panel")) != nullptr);
    QVERIFY(form_->findChild<QStatusBar*>(QStringLiteral("statusbar")) != nullptr);
    QVERIFY(form_->progressBar().isHidden());
    QCOMPARE(form_->progressBar().objectName(), QStringLiteral("pb1"));
    form_->setStatusText(QStringLiteral("Brak uczniów w klasie."));
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("statusText"))->text(),
             QStringLiteral("Brak uczniów w klasie."));
  }

  void commandsWaitForTheirWindows() {
    const char* waiting[] = {
        "ActJednostki",  "ActKlasy",     "ActWypelnianie",      "ActProjektowanie",
        "ActOdmiana",    "ActImportSOU", "ActEksportDyskietka", "ActPromocja",
        "ActZmienHaslo", "actHesk"};
    // No window has been registered yet, so the commands that would open one are disabled, and so
    // is the toolbar button checked below.
    for (const char* name : waiting) {
      QVERIFY2(!act(*form_, name)->isEnabled(), name);
    }
    QVERIFY(!button(*form_, "dxbtnJednostki")->isEnabled());
    const char* always[] = {"ActPelnyEkran", "ActPodpowiedzi", "ActPytaniePrzyZamykaniu",
                            "ActPomoc",      "ActOProgramie",  "ActWyjscie"};
    // The form carries out these commands itself, without a registered window.
    for (const char* name : always) {
      QVERIFY2(act(*form_, name)->isEnabled(), name);
    }

    registerFrames();
    form_->registerDialog(DialogCommand::Odmiana,
                          [](MainWindowServices&, QWidget*) { return true; });
    QVERIFY(act(*form_, "ActJednostki")->isEnabled());
    QVERIFY(button(*form_, "dxbtnJednostki")->isEnabled());
    QVERIFY(act(*form_, "ActOdmiana")->isEnabled());
    QVERIFY(button(*form_, "dxbtnOdmiana")->isEnabled());
    // Registration enables just the matching command and its button: registerFrames() does not
    // cover Wypelnianie, so that one stays disabled.
    QVERIFY(!act(*form_, "ActWypelnianie")->isEnabled());
    QVERIFY(!button(*form_, "dxbtnWypelnianie")->isEnabled());
  }

  void sameCommandKeepsTheFrameAnotherRebuildsIt() {
    registerFrames();
    act(*form_, "ActUczniowie")->trigger();
    TAbsFrame* students = form_->currentFrame();
    QVERIFY(students != nullptr);
    QCOMPARE(students->parentWidget(), form_->findChild<QWidget*>(QStringLiteral("Panel")));
    QCOMPARE(logs_[FrameKind::Uczniowie].placed, 1);
    QVERIFY(button(*form_, "dxbtnUczniowie")->isChecked());

    // The same command again must not rebuild the frame. The counters matter beside the pointer,
    // because a new frame could be given the address of a freed one.
    act(*form_, "ActUczniowie")->trigger();
    QCOMPARE(form_->currentFrame(), students);
    QCOMPARE(logs_[FrameKind::Uczniowie].made, 1);
    QCOMPARE(logs_[FrameKind::Uczniowie].placed, 1);

    QTest::mouseClick(button(*form_, "dxbtnKlasy"), Qt::LeftButton);
    QCOMPARE(form_->currentFrameKind(), FrameKind::Klasy);
    // Switching destroys the previous frame instead of hiding it, so coming back to Uczniowie
    // below builds a second one.
    QCOMPARE(logs_[FrameKind::Uczniowie].freed, 1);
    QVERIFY(button(*form_, "dxbtnKlasy")->isChecked());
    QVERIFY(!button(*form_, "dxbtnUczniowie")->isChecked());

    act(*form_, "ActUczniowie")->trigger();
    QCOMPARE(logs_[FrameKind::Uczniowie].made, 2);
    QCOMPARE(logs_[FrameKind::Klasy].freed, 1);

    // The designer presses no button.
    act(*form_, "ActProjektowanie")->trigger();
    QCOMPARE(form_->currentFrameKind(), FrameKind::Projektowanie);
    for (QToolButton* b : form_->findChildren<QToolButton*>(QRegularExpression("^dxbtn"))) {
      QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    }
  }

  void shownFrameTakesTheKeyboardAtOnce() {
    for (FrameKind kind : {FrameKind::Jednostki, FrameKind::Klasy}) {
      form_->registerFrame(kind, [](MainWindowServices& services) {
        return std::make_unique<KeyedFrame>(services);
      });
    }
    form_->show();
    // Focus and shortcuts work only in an active window, so the test asks for activation and waits
    // for it before sending keys.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3}) {
      QTest::keyClick(form_.get(), key);
      // KeyedFrame has no Q_OBJECT macro of its own, so its type is checked with dynamic_cast and
      // not with qobject_cast.
      auto* frame = dynamic_cast<KeyedFrame*>(form_->currentFrame());
      QVERIFY(frame != nullptr);
      // Keys go where the focus is, or to the window when nothing has it.
      QWidget* focused =
          QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_.get();
      QTest::keyClick(focused, Qt::Key_Insert, Qt::ControlModifier);
      QTest::keyClick(focused, Qt::Key_Delete, Qt::ControlModifier);
      QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClick(focused, Qt::Key_Escape);
      // All four keys must arrive in the order sent. The second pass gets a new frame whose list
      // is empty, so nothing is carried over from the first.
      QCOMPARE(frame->pressed, QStringList({"Ctrl+Ins", "Ctrl+Del", "Ctrl+Return", "Esc"}));
      QCOMPARE(QApplication::focusWidget(), frame->grid);
    }
  }

  void clickingAButtonDoesNotPressItByItself() {
    registerFrames();
    form_->registerDialog(DialogCommand::Odmiana,
                          [](MainWindowServices&, QWidget*) { return true; });
    act(*form_, "ActJednostki")->trigger();
    // A checkable button toggles itself when clicked, and the form has to undo that. After a
    // dialog command the button must not stay pressed, and the button of the current frame must
    // not pop out when clicked again.
    QTest::mouseClick(button(*form_, "dxbtnOdmiana"), Qt::LeftButton);
    QVERIFY(!button(*form_, "dxbtnOdmiana")->isChecked());
    QVERIFY(button(*form_, "dxbtnJednostki")->isChecked());
    QTest::mouseClick(button(*form_, "dxbtnJednostki"), Qt::LeftButton);
    QVERIFY(button(*form_, "dxbtnJednostki")->isChecked());
    QCOMPARE(logs_[FrameKind::Jednostki].made, 1);
  }

  void frameThatFailsLeavesAnEmptyPanel() {
    registerFrames();
    // The lambda only throws, so its return type has to be spelled out; otherwise it would be
    // deduced as void.
    form_->registerFrame(FrameKind::Wydruki, [](MainWindowServices&) -> std::unique_ptr<TAbsFrame> {
      throw std::runtime_error("Brak szablonów wydruku.");
    });
    act(*form_, "ActKlasy")->trigger();
    act(*form_, "ActWydruki")->trigger();
    // The old frame is already gone when the factory fails, so the panel is left empty. The error
    // is shown once with the exception's text, and the wait cursor must be removed on this path
    // too.
    QCOMPARE(form_->currentFrame(), nullptr);
    QCOMPARE(logs_[FrameKind::Klasy].freed, 1);
    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(rozmowa_->messages[0].icon, Icon::Error);
    QVERIFY(rozmowa_->messages[0].text.find("Brak szablonów wydruku.") != std::string::npos);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // A failed frame does not block the window: the next command builds its frame as usual.
    act(*form_, "ActKlasy")->trigger();
    QCOMPARE(form_->currentFrameKind(), FrameKind::Klasy);
  }

  void refreshAndAfterImport() {
    registerFrames();
    form_->RefreshCurrentFrame();  // no frame: nothing to do
    act(*form_, "ActJednostki")->trigger();
    TAbsFrame* units = form_->currentFrame();
    // On Jednostki, AfterImport() reloads the frame that is already there, so the pointer stays
    // the same. From Klasy, further down, it switches to Jednostki and builds a new frame, which
    // makes two.
    form_->AfterImport();
    QCOMPARE(form_->currentFrame(), units);
    QCOMPARE(logs_[FrameKind::Jednostki].reloads, 1);

    act(*form_, "ActKlasy")->trigger();
    form_->RefreshCurrentFrame();
    QCOMPARE(logs_[FrameKind::Klasy].reloads, 1);
    form_->AfterImport();
    QCOMPARE(form_->currentFrameKind(), FrameKind::Jednostki);
    QVERIFY(button(*form_, "dxbtnJednostki")->isChecked());
    QCOMPARE(logs_[FrameKind::Jednostki].made, 2);
  }

  void importsAndExportsReloadOrSwitchAfterwards() {
    registerFrames();
    int runs = 0;
    bool answer = false;
    // Stands for every dialog in this test. Its return value plays the part of accepting or
    // cancelling, and answer is captured by reference so the test can change it between runs.
    auto runner = [&](MainWindowServices& services, QWidget* parent) {
      ++runs;
      if (&services != form_.get() || parent != form_.get()) {
        // qFatal is used because QVERIFY contains a plain return, which does not compile in a
        // lambda that returns bool.
        qFatal("the dialog did not get the main window");
      }
      return answer;
    };
    for (DialogCommand command : {DialogCommand::ImportDyskietka, DialogCommand::ImportSOU,
                                  DialogCommand::EksportDyskietka, DialogCommand::Promocja}) {
      form_->registerDialog(command, runner);
    }
    // Export and promotion are refused without classes or students, so one student is put in first
    // to let the dialogs run.
    root_->makeStudent("Szkoła", "1a", "Kowalski Jan");

    act(*form_, "ActKlasy")->trigger();
    act(*form_, "ActImportDyskietka")->trigger();  // cancelled: nothing changes
    QCOMPARE(form_->currentFrameKind(), FrameKind::Klasy);
    act(*form_, "ActImportSOU")->trigger();  // a file import is followed by AfterImport anyway
    QCOMPARE(form_->currentFrameKind(), FrameKind::Jednostki);

    act(*form_, "ActKlasy")->trigger();
    answer = true;
    act(*form_, "ActImportDyskietka")->trigger();
    QCOMPARE(form_->currentFrameKind(), FrameKind::Jednostki);

    act(*form_, "ActEksportDyskietka")->trigger();
    // The counter covers all Jednostki frames. The two earlier switches built new frames without a
    // reload, so the accepted export is the first one, and the cancelled export adds nothing.
    QCOMPARE(logs_[FrameKind::Jednostki].reloads, 1);
    answer = false;
    act(*form_, "ActEksportDyskietka")->trigger();
    QCOMPARE(logs_[FrameKind::Jednostki].reloads, 1);
    act(*form_, "ActPromocja")->trigger();  // the promotion reloads whatever the wizard ended with
    QCOMPARE(logs_[FrameKind::Jednostki].reloads, 2);
    // Three imports, two exports and one promotion: cancelled dialogs count as runs too.
    QCOMPARE(runs, 6);
    QVERIFY(rozmowa_->messages.empty());
  }

  void preconditionsStopExportAndPromotion() {
    int runs = 0;
    // The comma expression counts the run and then returns true.
    auto runner = [&runs](MainWindowServices&, QWidget*) { return ++runs, true; };
    for (DialogCommand command : {DialogCommand::EksportDyskietka, DialogCommand::EksportSOU,
                                  DialogCommand::EksportEdu, DialogCommand::Promocja}) {
      form_->registerDialog(command, runner);
    }
    // A unit with no class in it is not enough: each of the three exports stops with the same
    // message before its dialog runs.
    root_->makeUnit("Szkoła bez klas");
    for (const char* name : {"ActEksportDyskietka", "ActEksportSOU", "ActEksportEdu"}) {
      act(*form_, name)->trigger();
    }
    root_->makeClass("Szkoła", "1a");
    // With a class but no student, the promotion is refused as well, so runs is still 0.
    act(*form_, "ActPromocja")->trigger();
    QCOMPARE(runs, 0);
    const test::RecordedMessage noClasses{"Brak klas do wyeksportowania.",
                                          "Nie można dokonać eksportu.", Icon::Information};
    const test::RecordedMessage noStudents{
        "Nie można wykonać promocji, gdy nie ma żadnych uczniów w bazie!", "Brak uczniów w bazie",
        Icon::Information};
    QVERIFY(rozmowa_->messages ==
            std::vector<test::RecordedMessage>({noClasses, noClasses, noClasses, noStudents}));

    rozmowa_->messages.clear();
    // An export needs a class but no students, so it runs now. The promotion runs only after a
    // student is added below.
    act(*form_, "ActEksportSOU")->trigger();
    QCOMPARE(runs, 1);
    root_->makeStudent("Szkoła", "1a", "Nowak Anna");
    act(*form_, "ActPromocja")->trigger();
    QCOMPARE(runs, 2);
    QVERIFY(rozmowa_->messages.empty());
  }

  void dziennikImportAsksForARestart() {
    form_->registerDialog(DialogCommand::ImportDziennik,
                          [](MainWindowServices&, QWidget*) { return true; });
    // The spy must be connected before the command is triggered, because it records only signals
    // sent after that.
    QSignalSpy terminated(form_.get(), &TMainForm::terminateRequested);
    act(*form_, "actImportDziennik")->trigger();
    QCOMPARE(terminated.count(), 1);
    QVERIFY(rozmowa_->messages ==
            std::vector<test::RecordedMessage>(
                {{"Dane z programu DziennikKRV zostały zaimportowane.\r\nNależy ponownie uruchomić "
                  "program.",
                  "Import zakończony", Icon::Information}}));
  }

  void missingSettingsGiveANormalWindowAndNoQuestion() {
    registerFrames();
    form_->show();
    form_->readPreferences();
    // Without a settings file the window is not maximized, both options are off, and closing asks
    // nothing. The frame is still saved on closing.
    QVERIFY(!form_->isMaximized());
    QCOMPARE(act(*form_, "ActPelnyEkran")->text(), QStringLiteral("Pełny ekran"));
    QVERIFY(!act(*form_, "ActPodpowiedzi")->isChecked());
    QVERIFY(!act(*form_, "ActPytaniePrzyZamykaniu")->isChecked());
    act(*form_, "ActUczniowie")->trigger();
    QVERIFY(form_->close());
    QVERIFY(rozmowa_->questions.empty());
    QCOMPARE(logs_[FrameKind::Uczniowie].saves, 1);
  }

  void storedPreferencesAreReadAndTogglesWrittenAtOnce() {
    root_->writeFile("cenzurka.ini",
                     "[cenzurka]\r\nPelnyEkran=1\r\nPodpowiedzPrzyUruchamianiu=1\r\n"
                     "PytanieOZamkniecie=1\r\n");
    form_->show();
    // The form applies the stored values when readPreferences() is called, so the settings file
    // has to be written before that.
    form_->readPreferences();
    QVERIFY(form_->windowState().testFlag(Qt::WindowMaximized));
    // The caption names the state the command would switch to: "Okno" while maximized, "Pełny
    // ekran" in a normal window.
    QCOMPARE(act(*form_, "ActPelnyEkran")->text(), QStringLiteral("Okno"));
    QVERIFY(act(*form_, "ActPodpowiedzi")->isChecked());
    QVERIFY(act(*form_, "ActPytaniePrzyZamykaniu")->isChecked());

    act(*form_, "ActPelnyEkran")->trigger();
    QVERIFY(!form_->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(act(*form_, "ActPelnyEkran")->text(), QStringLiteral("Pełny ekran"));
    // The fallback is true, so the check passes only if the toggle really wrote false. A missing
    // key would fail it.
    QVERIFY(!readSettingBool(kSekcjaCenzurka, kPelnyEkran, true));

    act(*form_, "ActPodpowiedzi")->trigger();
    QVERIFY(!act(*form_, "ActPodpowiedzi")->isChecked());
    QVERIFY(!readSettingBool(kSekcjaCenzurka, kPodpowiedzPrzyUruchamianiu, true));

    act(*form_, "ActPytaniePrzyZamykaniu")->trigger();
    QVERIFY(!act(*form_, "ActPytaniePrzyZamykaniu")->isChecked());
    QVERIFY(!readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie, true));

    // The second round switches all three back on, so the values read below were written by the
    // toggles and are not left over from the original file.
    for (const char* name : {"ActPelnyEkran", "ActPodpowiedzi", "ActPytaniePrzyZamykaniu"}) {
      act(*form_, name)->trigger();
    }
    QVERIFY(form_->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(readSettingBool(kSekcjaCenzurka, kPelnyEkran));
    QVERIFY(readSettingBool(kSekcjaCenzurka, kPodpowiedzPrzyUruchamianiu));
    QVERIFY(readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie));

    // A new window at start-up reads what the toggles wrote.
    TMainForm again(*rozmowa_);
    again.readPreferences();
    QVERIFY(again.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(act(again, "ActPytaniePrzyZamykaniu")->isChecked());
    QVERIFY(rozmowa_->messages.empty());
  }

  void closingQuestionNoKeepsTheProgramYesCloses() {
    registerFrames();
    root_->writeFile("cenzurka.ini", "[cenzurka]\r\nPytanieOZamkniecie=1\r\n");
    form_->show();
    form_->readPreferences();
    act(*form_, "ActUczniowie")->trigger();
    TAbsFrame* students = form_->currentFrame();

    rozmowa_->answers = {Answer::No};
    // The question comes before any saving. With "No" the window, the frame and its data stay as
    // they were.
    QVERIFY(!form_->close());
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->currentFrame(), students);
    QCOMPARE(logs_[FrameKind::Uczniowie].saves, 0);

    rozmowa_->answers = {Answer::Yes};
    QVERIFY(form_->close());
    QCOMPARE(logs_[FrameKind::Uczniowie].saves, 1);
    const test::RecordedQuestion question{"Czy na pewno zamknąć program?", "Czy zamknąć program?",
                                          Icon::Question, Buttons::YesNo};
    // Exactly one question for each attempt to close, with the same text both times.
    QVERIFY(rozmowa_->questions == std::vector<test::RecordedQuestion>({question, question}));
  }

  void exitEndsAtOnceButSavesTheWorkArea() {
    registerFrames();
    root_->writeFile("cenzurka.ini", "[cenzurka]\r\nPytanieOZamkniecie=1\r\n");
    form_->readPreferences();
    act(*form_, "ActProjektowanie")->trigger();
    QSignalSpy terminated(form_.get(), &TMainForm::terminateRequested);
    act(*form_, "ActWyjscie")->trigger();
    QCOMPARE(terminated.count(), 1);
    // The closing question is switched on in the settings, yet the exit command skips it. It still
    // saves the work area and then reports through terminateRequested.
    QVERIFY(rozmowa_->questions.empty());
    QCOMPARE(logs_[FrameKind::Projektowanie].saves, 1);
  }

  void workAreaMayKeepTheProgramOpen() {
    registerFrames();
    form_->show();
    form_->readPreferences();
    act(*form_, "ActUczniowie")->trigger();
    // The reference stays valid when other entries are added, because std::map does not move its
    // elements.
    FrameLog& log = logs_[FrameKind::Uczniowie];
    log.stay = true;
    QSignalSpy terminated(form_.get(), &TMainForm::terminateRequested);
    QVERIFY(!form_->close());
    act(*form_, "ActWyjscie")->trigger();
    QVERIFY(form_->isVisible());
    QCOMPARE(terminated.count(), 0);
    // Closing the window and the exit command each ask the work area once. A refusal stops both
    // before anything is saved or the signal is sent.
    QCOMPARE(log.closeQueries, 2);
    QCOMPARE(log.saves, 0);

    log.stay = false;
    act(*form_, "ActWyjscie")->trigger();
    QCOMPARE(terminated.count(), 1);
    QCOMPARE(log.saves, 1);
    // The exit command only sends the signal and leaves the window open, so it can still be closed
    // here. That saves the work area a second time.
    QVERIFY(form_->close());
    QCOMPARE(log.saves, 2);
  }

  void terminationAndSessionEndSaveTheWorkArea() {
    registerFrames();
    // The handler must be in place before SIGTERM is raised, since the default action of that
    // signal would end the test process.
    form_->watchSessionEnd();
    act(*form_, "ActUczniowie")->trigger();
    const FrameLog& log = logs_[FrameKind::Uczniowie];
    QSignalSpy terminated(form_.get(), &TMainForm::terminateRequested);

    QCOMPARE(std::raise(SIGTERM), 0);
    // The signal is reported later, through the event loop, so the check keeps running events
    // until the count is reached.
    QTRY_COMPARE(terminated.count(), 1);
    QCOMPARE(log.saves, 1);
    // On termination the work area is saved without being asked, so it has no chance to refuse.
    QCOMPARE(log.closeQueries, 0);

    // aboutToQuit is a private signal of Qt and cannot be emitted from here, so it is invoked by
    // name. This imitates the end of the session without quitting the test, and it saves the work
    // area again.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    QCOMPARE(log.saves, 2);
    QVERIFY(rozmowa_->questions.empty());
  }

  void helpWithoutItsPagesSaysSo() {
    // With the help folder removed, the command must answer with one message that names the page
    // it looked for.
    std::filesystem::remove_all(root_->path() / "pomoc");
    act(*form_, "ActPomoc")->trigger();
    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(rozmowa_->messages[0].caption, std::string("Pomoc"));
    QVERIFY(rozmowa_->messages[0].text.find("index.html") != std::string::npos);
  }

  void supportCommandNeedsItsAddress_data() {
    // Each row pairs a stored address with the ticket page expected from it. A folder gives the
    // same page with or without its final slash. An empty page means that the address is not
    // accepted, as with another scheme or no host.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("ticketPage");
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("site") << "https://wsparcie.szkola.test"
                          << "https://wsparcie.szkola.test/index.php?a=add&catid=11";
    QTest::newRow("folder") << "http://wsparcie.szkola.test/hesk/"
                            << "http://wsparcie.szkola.test/hesk/index.php?a=add&catid=11";
    QTest::newRow("folder without slash")
        << "https://wsparcie.szkola.test/hesk"
        << "https://wsparcie.szkola.test/hesk/index.php?a=add&catid=11";
    QTest::newRow("not a web address") << "file:///etc/passwd" << QString();
    QTest::newRow("no host") << "https://" << QString();
  }

  void supportCommandNeedsItsAddress() {
    QFETCH(QString, address);
    QFETCH(QString, ticketPage);
    // For the empty row nothing is written, so the case tested is a missing setting and not an
    // empty one.
    if (!address.isEmpty()) {
      QVERIFY(writeSettingText(kSekcjaCenzurka, kAdresWsparcia, address.toStdString()));
    }
    QCOMPARE(supportTicketUrl().toString(), ticketPage);
    // The command is enabled or disabled when the preferences are read, so the address has to be
    // stored first.
    form_->readPreferences();
    QCOMPARE(act(*form_, "actHesk")->isEnabled(), !ticketPage.isEmpty());
  }

  void programWindowsOpenInTheMainWindow() {
    root_->makeUnit("Szkoła Podstawowa nr 1 w Łodzi",
                    UnitSettings{"Szkoła podstawowa", true, false});
    root_->makeUnit("Gimnazjum nr 2", UnitSettings{"Gimnazjum", true, true});
    root_->makeStudent("Szkoła Podstawowa nr 1 w Łodzi", "1a", "Kowalski Jan");
    registerProgramWindows(*form_);
    form_->setSignedInUser(QStringLiteral("ADMINISTRATOR"), false);
    form_->resize(1024, 768);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const struct {
      const char* command;
      FrameKind kind;
    } frames[] = {{"ActJednostki", FrameKind::Jednostki},
                  {"ActKlasy", FrameKind::Klasy},
                  {"ActUczniowie", FrameKind::Uczniowie},
                  {"ActWypelnianie", FrameKind::Wypelnianie},
                  {"ActWydruki", FrameKind::Wydruki},
                  {"ActZestawienia", FrameKind::Zestawienia},
                  {"ActProjektowanie", FrameKind::Projektowanie}};
    for (const auto& frame : frames) {
      // A command that is still disabled after registration is passed over, so the loop checks
      // just the windows that can be opened.
      if (act(*form_, frame.command)->isEnabled()) {
        act(*form_, frame.command)->trigger();
        QVERIFY2(form_->currentFrameKind() == frame.kind, frame.command);
        // Its own keys work at once: the keyboard is inside it.
        QVERIFY2(form_->currentFrame()->isAncestorOf(form_->focusWidget()), frame.command);
      }
    }
    QVERIFY(rozmowa_->messages.empty());

    act(*form_, "ActJednostki")->trigger();
    QVERIFY(form_->currentFrame() != nullptr);
    // Gives the event loop time for pending layout and painting before the picture is taken.
    QTest::qWait(100);
    const QPixmap shot = form_->grab();
    // grab() returns device pixels, so this size holds for a display scale of 1.
    QCOMPARE(shot.size(), QSize(1024, 768));
    // CENZURKA_SCREENSHOT=<file.png> keeps a picture of the window.
    const QString target = qEnvironmentVariable("CENZURKA_SCREENSHOT");
    if (!target.isEmpty()) {
      QVERIFY(shot.save(target));
    }
  }

 private:
  void registerFrames() {
    for (FrameKind kind :
         {FrameKind::Jednostki, FrameKind::Klasy, FrameKind::Uczniowie, FrameKind::Projektowanie}) {
      // The entry is created here and the factory keeps a reference to it. Frames built later,
      // even several of one kind, therefore all count in the same log.
      FrameLog& log = logs_[kind];
      form_->registerFrame(kind, [&log](MainWindowServices& services) {
        return std::make_unique<TestFrame>(services, log);
      });
    }
  }

  // Members are destroyed in reverse order, so form_ stands last and goes before the logs, the
  // Rozmowa and the data root that it uses.
  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<test::ScriptedRozmowa> rozmowa_;
  std::map<FrameKind, FrameLog> logs_;
  std::unique_ptr<TMainForm> form_;
};

}  // namespace cenzurka

// Supplies main() with a QApplication, which the widgets and the override cursor checks need. The
// .moc include must follow the class because Q_OBJECT is used in this .cpp file.
QTEST_MAIN(cenzurka::MainFormTest)
#include "main_form_test.moc"
