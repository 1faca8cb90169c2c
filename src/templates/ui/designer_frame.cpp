/*
 * Runs the template designer: a page is rendered to HTML, shown in an HtmlView and edited by page
 * scripts that the controls call. A choice of school type leads through onSchoolTypeChanged and
 * onTemplateChanged to loadPage, and editing opens up once onPageLoaded reports success. The input
 * watches and showCurrentField bring the state of the selected field back into the editors, with
 * filling_ set so that this does not run scripts in return. pageLoaded_ and modified_ decide
 * whether leaving a page asks for a save, and save reads the fields from the page itself and
 * writes them to pagePath_.
 */
#include "templates/ui/designer_frame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/ui/html_view.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "store/settings.h"
#include "store/ui/busy_cursor.h"
#include "store/ui/main_window_services.h"
#include "templates/page_format.h"
#include "templates/template_removal.h"
#include "templates/ui/add_template_dialog.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

// Holds the four texts of a list field, stored by fillTree and read by addFieldFromList.
constexpr int kItemRole = Qt::UserRole + 1;
constexpr std::string_view kSection = "OstatnioEdytowanyWzor";

// The arrangement buttons' page script calls, in button order.
const char* const kArrangeCalls[] = {"AlignZaznaczone(\"left\")",
                                     "AlignZaznaczone(\"right\")",
                                     "AlignZaznaczone(\"bottom\")",
                                     "AlignZaznaczone(\"top\")",
                                     "AlignSizeZaznaczone(\"shrink_width\")",
                                     "AlignSizeZaznaczone(\"grow_width\")",
                                     "AlignSizeZaznaczone(\"shrink_height\")",
                                     "AlignSizeZaznaczone(\"grow_height\")",
                                     "SpaceEquallyZaznaczone()"};
// Button i takes its script call, icon and caption at index i of the three arrays, so an added or
// moved entry must change in all of them and in the loop of buildPositionBar.
const char* const kArrangeIcons[] = {
    "wyrownaj_lewo",        "wyrownaj_prawo",        "wyrownaj_dol",
    "wyrownaj_gora",        "szerokosc_najwezszego", "szerokosc_najszerszego",
    "wysokosc_najnizszego", "wysokosc_najwyzszego",  "rozmiesc_rownomiernie"};
const char* const kArrangeCaptions[] = {
    "Wyrównaj do lewej",    "Wyrównaj do prawej",    "Wyrównaj do dołu",
    "Wyrównaj do góry",     "Szerokość najwęższego", "Szerokość najszerszego",
    "Wysokość najniższego", "Wysokość najwyższego",  "Rozmieść równomiernie"};

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Three folders below the data root, which is why page references climb with "../../../" to reach
// szablony or pictures.
std::filesystem::path designDocument() {
  return underDataRoot("projektowanie/projektowanie/projektowanie/projektowanie.xml");
}

// A number for a page script argument: general format, "." as separator.
QString number(double value) {
  return QString::fromStdString(formatLength(value, ""));
}

// Makes a script string literal. Backslashes are doubled before the quotes are escaped; in the
// other order the backslash put before a quote would itself be doubled and the quote would end the
// literal.
QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), "\\\"");
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

double lengthOf(const QVariant& value) {
  return TFileFunctions::LiczbaZDlugosci(value.toString().toStdString());
}

const char* const kHelpText =
    "Backspace, delete - usuwa zaznaczone elementy\n"
    "Tab - zaznacza następny element\n"
    "Enter - nowy wiersz\n"
    "Ctrl+Enter - włącza i wyłącza tryb edycji\n"
    "Strzałki - przesuwają pole o 1 mm\n"
    "Ctrl+strzałki - przesuwają pole o 0,1 mm\n"
    "Alt+strzałki - przesuwają pole o 10 mm\n"
    "Shift+strzałki - zmieniają rozmiar pola (z Ctrl i Alt jak przy przesuwaniu)\n"
    "Ctrl+A - zaznacza wszystkie pola\n"
    "Ctrl+B - wyrównuje dolne krawędzie\n"
    "Ctrl+C - kopiuje zaznaczone elementy\n"
    "Ctrl+D - zaznacza tylko pola do wypełnienia\n"
    "Ctrl+E - rozmieszcza pola równomiernie\n"
    "Ctrl+H - wyrównuje wysokości\n"
    "Ctrl+L - wyrównuje lewe krawędzie\n"
    "Ctrl+R - wyrównuje prawe krawędzie\n"
    "Ctrl+T - wyrównuje górne krawędzie\n"
    "Ctrl+V - wkleja\n"
    "Ctrl+W - wyrównuje szerokości\n"
    "Ctrl+ i Ctrl- - skalują pola proporcjonalnie";

QDoubleSpinBox* spinBox(double maximum) {
  auto* box = new QDoubleSpinBox;
  box->setRange(0, maximum);
  box->setDecimals(2);
  // The C locale shows and reads a point as the decimal separator whatever the system language is.
  box->setLocale(QLocale::c());
  // Without keyboard tracking valueChanged comes when the entry is finished, so typing 12.5 runs
  // one page script and not one for each character.
  box->setKeyboardTracking(false);
  return box;
}

// The fields of the shown page as StanStrony() gives them.
std::vector<ShownField> shownFields(const QVariantMap& page) {
  std::vector<ShownField> fields;
  for (const QVariant& value : page.value("pola").toList()) {
    const QVariantMap state = value.toMap();
    const QVariantMap style = state.value("styl").toMap();
    // A key the page did not give becomes an empty text.
    const auto text = [](const QVariantMap& map, const char* key) {
      return map.value(QString::fromLatin1(key)).toString().toStdString();
    };
    ShownField field;
    field.source = text(state, "source");
    field.wartosc = text(state, "wartosc");
    field.wspolne = text(state, "wspolne");
    field.opis = text(state, "opis");
    field.drukTylkoNaGilosz = text(state, "drukTylkoNaGilosz");
    field.id = text(state, "id");
    field.className = text(state, "class");
    field.innerHtml = text(state, "innerHTML");
    field.style = {.left = text(style, "left"),
                   .top = text(style, "top"),
                   .width = text(style, "width"),
                   .height = text(style, "height"),
                   .fontFamily = text(style, "font-family"),
                   .fontSize = text(style, "font-size"),
                   .textAlign = text(style, "text-align"),
                   .textIndent = text(style, "text-indent"),
                   .lineHeight = text(style, "line-height"),
                   .textDecoration = text(style, "text-decoration"),
                   .fontWeight = text(style, "font-weight"),
                   .fontStyle = text(style, "font-style"),
                   .border = text(style, "border"),
                   .clip = text(style, "clip")};
    fields.push_back(std::move(field));
  }
  return fields;
}

// A left mouse release, or a key by which the page script moves, resizes or selects fields.
bool followsTheEditors(const QEvent& event) {
  if (event.type() == QEvent::MouseButtonRelease) {
    return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
  }
  // A release comes after its press was delivered, so a field moved by an arrow key has had the
  // chance to take its new place.
  if (event.type() != QEvent::KeyRelease) {
    return false;
  }
  // Modifiers are not looked at: a plain A refreshes the editors as Ctrl+A does, which costs no
  // more than a query to the page.
  switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_A:
    case Qt::Key_D:
    case Qt::Key_Tab:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Watches the application's mouse releases over the page and key releases while the designer is
// open: the page script may have moved, resized or selected fields, so the editors follow.
class DesignerInputWatch : public QObject {
 public:
  // The frame is the parent and would delete the watch with its other children, but stopInputWatch
  // normally does so earlier, while the view still exists.
  DesignerInputWatch(TFrmProjektowanie& frame, HtmlView& view, std::function<void()> refresh)
      : QObject(&frame), view_(view), refresh_(std::move(refresh)) {
    qApp->installEventFilter(this);
  }
  ~DesignerInputWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is looked at first: this filter sees every object of the program, also those
    // half destroyed and those of libraries built without type information, which `watched` may
    // not be asked anything.
    if (followsTheEditors(*event)) {
      auto* widget = qobject_cast<QWidget*>(watched);
      // The event may be addressed to a widget inside the view instead of the view itself, so
      // descendants count too.
      if (widget && (widget == &view_ || view_.isAncestorOf(widget))) {
        // The filter sees the event before its target does. The zero timer puts the refresh off
        // until the event has been delivered, and with this as its context it is dropped when the
        // watch is deleted.
        QTimer::singleShot(0, this, refresh_);
      }
    }
    // Never consumes an event; the page and the controls receive it as usual.
    return false;
  }

 private:
  HtmlView& view_;
  std::function<void()> refresh_;
};

// Takes up the template and page edited last. The school type box is filled and set before its
// signal is connected, so that the call at the end is the one that loads the first page.
TFrmProjektowanie::TFrmProjektowanie(MainWindowServices& services, PdfPreview preview,
                                     QWidget* parent)
    : TAbsFrame(services, parent), preview_(std::move(preview)) {
  buildWidgets();
  services.setStatusText({});
  // Needs view_, which buildWidgets creates.
  startInputWatch();
  for (const std::string_view kind : kSchoolKinds) {
    cbRodzaj_->addItem(qs(kind));
  }
  const QString rodzaj = qs(readSettingText(kSection, "rodzajJednostki", "Szkoła podstawowa"));
  // A stored type that is no longer in the list falls back to the primary school.
  cbRodzaj_->setCurrentText(cbRodzaj_->findText(rodzaj) >= 0 ? rodzaj
                                                             : QStringLiteral("Szkoła podstawowa"));
  // A type picked by the user starts with its first template, page 1: the empty name is not
  // expected to match an entry.
  connect(cbRodzaj_, &QComboBox::currentTextChanged, this, [this] { onSchoolTypeChanged({}, 1); });
  const QString wzor = qs(readSettingText(kSection, "nazwaWzoru"));
  // Text that is no number gives 0, which onTemplateChanged turns into page 1.
  const int strona = std::atoi(readSettingText(kSection, "strona", "1").c_str());
  onSchoolTypeChanged(wzor, strona);
}

TFrmProjektowanie::~TFrmProjektowanie() {
  // The watches filter the whole application and ask the page view: they go before it does.
  stopInputWatch();
}

// Creates both watches anew each time, so a call must be paired with stopInputWatch; a second
// start without it would leave two filters of each kind running.
void TFrmProjektowanie::startInputWatch() {
  // Input this watch reports marks the page as changed, whether or not a field really moved.
  watch_ = new HtmlViewInputWatch(*view_, [this] { modified_ = true; });
  watch_->setParent(this);
  designerWatch_ = new DesignerInputWatch(*this, *view_, [this] { showCurrentField(); });
}

void TFrmProjektowanie::stopInputWatch() {
  // The pointers are emptied as the watches are deleted, so a second stop, such as the one in the
  // destructor, does nothing.
  delete std::exchange(watch_, nullptr);
  delete std::exchange(designerWatch_, nullptr);
}

QString TFrmProjektowanie::schoolType() const {
  return cbRodzaj_->currentText();
}

Rozmowa& TFrmProjektowanie::rozmowa() const {
  return services().rozmowa();
}

// Creates the controls and connects them. No page exists yet, so the field editors end up disabled
// and the page box allows only page 1 until onTemplateChanged knows the count.
void TFrmProjektowanie::buildWidgets() {
  auto* top = new QHBoxLayout;
  cbRodzaj_ = new QComboBox;
  cbWzor_ = new QComboBox;
  cbWzor_->setMinimumContentsLength(30);
  seStrona_ = new QSpinBox;
  seStrona_->setRange(1, 1);
  cbWspolny_ = new QCheckBox(QStringLiteral("Wzór wspólny dla wszystkich typów szkół"));
  btnZapisz_ = new QToolButton;
  btnZapisz_->setText(QStringLiteral("Zapisz"));
  btnDodajWzor_ = new QToolButton;
  btnDodajWzor_->setText(QStringLiteral("Dodaj wzór"));
  btnUsunWzor_ = new QToolButton;
  btnUsunWzor_->setText(QStringLiteral("Usuń Wzór"));
  btnTlo_ = new QToolButton;
  btnTlo_->setText(QStringLiteral("Załaduj tło"));
  btnDrukuj_ = new QToolButton;
  btnDrukuj_->setText(QStringLiteral("Drukuj"));
  cbTlo_ = new QCheckBox(QStringLiteral("Tło widoczne"));
  // Stays hidden until loadBackground has a picture to switch on and off.
  cbTlo_->hide();
  top->addWidget(new QLabel(QStringLiteral("Rodzaj jednostki")));
  top->addWidget(cbRodzaj_);
  top->addWidget(new QLabel(QStringLiteral("Nazwa wzoru")));
  top->addWidget(cbWzor_, 1);
  top->addWidget(new QLabel(QStringLiteral("Strona")));
  top->addWidget(seStrona_);
  top->addWidget(cbWspolny_);
  top->addWidget(cbTlo_);
  // The button panel shares the row of the position bar, so that the frame fits a laptop screen.
  auto* actions = new QHBoxLayout;
  for (QToolButton* button : {btnDodajWzor_, btnUsunWzor_, btnTlo_, btnDrukuj_, btnZapisz_}) {
    actions->addWidget(button);
  }

  tabs_ = new QTabWidget;
  tabs_->setTabPosition(QTabWidget::West);
  auto* help = new QPlainTextEdit(QString::fromUtf8(kHelpText));
  help->setReadOnly(true);
  tabs_->addTab(help, QStringLiteral("Skróty klawiszowe"));
  options_ = buildOptions();
  tabs_->addTab(options_, QStringLiteral("Opcje pola"));
  fixedList_ = new QTreeWidget;
  dataList_ = new QTreeWidget;
  fillFieldList(fixedList_, QStringLiteral("pola_stale.xml"), false);
  fillFieldList(dataList_, QStringLiteral("pola_z_danymi.xml"), false);
  for (QTreeWidget* list : {fixedList_, dataList_}) {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Dodaj pole"));
    auto* remove = new QPushButton(QStringLiteral("Usuń zaznaczone"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    if (list == dataList_) {
      auto* sheets = new QPushButton(QStringLiteral("Ładuj pola dla arkuszy"));
      buttons->addWidget(sheets);
      connect(sheets, &QPushButton::clicked, this, &TFrmProjektowanie::loadSheetFields);
    }
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFrmProjektowanie::addFieldFromList);
    connect(remove, &QPushButton::clicked, this, [this] {
      view_->runPageScript(QStringLiteral("UsunZaznaczone()"));
      modified_ = true;
      // The field shown in the editors may be among those removed. Forgetting it makes runStyle
      // and runPlace do nothing until another field is shown.
      current_.clear();
      setFieldEditorsEnabled(false);
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, &TFrmProjektowanie::addFieldFromList);
    tabs_->addTab(
        panel, list == fixedList_ ? QStringLiteral("Pola stałe") : QStringLiteral("Pola z danymi"));
  }
  mOpis_ = new QPlainTextEdit;
  tabs_->addTab(mOpis_, QStringLiteral("Opis"));
  tabs_->setCurrentWidget(options_);

  view_ = new HtmlView;
  auto* splitter = new QSplitter;
  splitter->addWidget(tabs_);
  splitter->addWidget(view_);
  // Gives the page view the extra width when the window grows.
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  auto* second = new QHBoxLayout;
  second->addWidget(buildPositionBar(), 1);
  second->addLayout(actions);
  layout->addLayout(second);
  layout->addWidget(splitter, 1);

  connect(view_, &HtmlView::pageLoaded, this, &TFrmProjektowanie::onPageLoaded);
  connect(cbWzor_, &QComboBox::currentTextChanged, this, [this] { onTemplateChanged(1); });
  connect(seStrona_, &QSpinBox::valueChanged, this, [this](int page) {
    // onTemplateChanged also moves this box while filling_ is set; without the check the page
    // would be loaded twice.
    if (!filling_) {
      storeChoice("strona", std::to_string(page));
      loadPage(page);
    }
  });
  connect(cbWspolny_, &QCheckBox::toggled, this, [this](bool on) {
    // Skips the changes onTemplateChanged makes when it shows the mark of another template.
    if (filling_ || wzor_.empty()) {
      return;
    }
    // The mark is stored at once and not with the page, so it does not set modified_.
    if (const Status written = TWzoryFunctions::ZapiszCzyWspolny(wzor_, on); !written) {
      rozmowa().message(written.error(), "Zapis wzoru", Icon::Error);
    }
  });
  connect(btnZapisz_, &QToolButton::clicked, this, &TFrmProjektowanie::saveWithQuestion);
  connect(btnTlo_, &QToolButton::clicked, this, [this] {
    // One button serves both ways: with a background present it removes it, otherwise it asks for
    // a picture.
    if (!background_.empty()) {
      removeBackground();
      return;
    }
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), QString::fromStdString(utf8(underDataRoot("szablony/tła"))),
        QStringLiteral("Obrazy (*.jpg *.jpeg *.png *.gif *.bmp);;Wszystkie pliki (*)"));
    if (!chosen.isEmpty()) {
      loadBackground(std::filesystem::path(chosen.toStdString()));
    }
  });
  connect(cbTlo_, &QCheckBox::toggled, this, &TFrmProjektowanie::showBackground);
  connect(btnUsunWzor_, &QToolButton::clicked, this, &TFrmProjektowanie::removeTemplate);
  connect(btnDodajWzor_, &QToolButton::clicked, this, &TFrmProjektowanie::addTemplate);
  connect(btnDrukuj_, &QToolButton::clicked, this, &TFrmProjektowanie::printTest);
  // Both options_ and positionBar_ must exist by now, so this stays at the end.
  setFieldEditorsEnabled(false);
}

QWidget* TFrmProjektowanie::buildOptions() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  wspolne_ = new QButtonGroup(panel);
  const QString captions[] = {QStringLiteral("Wartość różna dla każdego ucznia"),
                              QStringLiteral("Pole wspólne dla klasy"),
                              QStringLiteral("Pole wspólne dla jednostki")};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(captions[i]);
    // The ids 0, 1 and 2 stand for "nie", "klasa" and "jednostka" in showField, so the captions
    // must keep that order.
    wspolne_->addButton(button, i);
    layout->addWidget(button);
  }
  connect(wspolne_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!filling_) {
      view_->runPageScript(QStringLiteral("UstawPolaJakoWspolne(%1)").arg(id));
      modified_ = true;
    }
  });
  cbGilosz_ = new QCheckBox(QStringLiteral("Pole drukowane tylko na giloszu"));
  layout->addWidget(cbGilosz_);
  connect(cbGilosz_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) {
      // The page keeps this mark as the text "tak" or "nie"; showField compares with the same
      // words.
      view_->runPageScript(QStringLiteral("UstawPolaTylkoNaGilosz(\"%1\")")
                               .arg(on ? QStringLiteral("tak") : QStringLiteral("nie")));
      modified_ = true;
    }
  });

  auto* form = new QFormLayout;
  cbCzcionka_ = new QComboBox;
  // Editable, so that a font outside the list can be typed and the font of a page field can be
  // shown whatever it is.
  cbCzcionka_->setEditable(true);
  cbCzcionka_->addItems({"Times New Roman", "Arial", "Arial Narrow", "Courier New", "Verdana"});
  seRozmiar_ = spinBox(50);
  // A field with a smaller size is displayed as 5 but not changed on the page, because showField
  // fills the box with filling_ set.
  seRozmiar_->setMinimum(5);
  seWciecie_ = spinBox(150);
  seInterlinia_ = spinBox(150);
  form->addRow(QStringLiteral("Czcionka"), cbCzcionka_);
  form->addRow(QStringLiteral("Rozmiar [pt]"), seRozmiar_);
  form->addRow(QStringLiteral("Wcięcie [mm]"), seWciecie_);
  form->addRow(QStringLiteral("Interlinia [pt]"), seInterlinia_);
  layout->addLayout(form);
  // The first argument of runStyle is the place, counted from 1, in the argument list of
  // UstawStyleZaznaczonym: 1 font, 2 size, 3 alignment, 4 indent, 6 line height, 7 to 9 bold,
  // italic and underline.
  connect(cbCzcionka_, &QComboBox::currentTextChanged, this,
          [this](const QString& font) { runStyle(1, font); });
  connect(seRozmiar_, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { runStyle(2, number(v) + "pt"); });
  connect(seWciecie_, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { runStyle(4, number(v) + "mm"); });
  connect(seInterlinia_, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { runStyle(6, number(v) + "pt"); });

  auto* alignment = new QHBoxLayout;
  wyrownanie_ = new QButtonGroup(panel);
  const QString aligns[] = {"left", "center", "justify", "right"};
  const QString alignCaptions[] = {QStringLiteral("Do lewej"), QStringLiteral("Do środka"),
                                   QStringLiteral("Wyjustuj"), QStringLiteral("Do prawej")};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QToolButton;
    button->setText(alignCaptions[i]);
    button->setCheckable(true);
    // The id is an index into aligns, and showField lists the same four words in the same order to
    // find the button back.
    wyrownanie_->addButton(button, i);
    alignment->addWidget(button);
  }
  connect(wyrownanie_, &QButtonGroup::idClicked, this,
          [this, aligns](int id) { runStyle(3, aligns[id]); });
  layout->addLayout(alignment);

  auto* fontStyle = new QHBoxLayout;
  // Holds pointers to the member pointers, so the loop can both create the button and store it in
  // its member.
  const struct {
    QToolButton** button;
    const char* caption;
    int place;
  } styles[] = {{&btnPogrubienie_, "B", 7}, {&btnKursywa_, "I", 8}, {&btnPodkreslenie_, "U", 9}};
  for (const auto& style : styles) {
    auto* button = new QToolButton;
    button->setText(QString::fromLatin1(style.caption));
    button->setCheckable(true);
    *style.button = button;
    fontStyle->addWidget(button);
    // toggled also comes when showField sets the button; the filling_ check in runStyle keeps that
    // from going back to the page.
    connect(button, &QToolButton::toggled, this, [this, place = style.place](bool on) {
      runStyle(place, on ? QStringLiteral("True") : QStringLiteral("False"));
    });
  }
  layout->addLayout(fontStyle);
  layout->addStretch(1);
  return panel;
}

QWidget* TFrmProjektowanie::buildPositionBar() {
  positionBar_ = new QWidget;
  auto* layout = new QHBoxLayout(positionBar_);
  seLewo_ = spinBox(1000);
  seGora_ = spinBox(1000);
  seSzerokosc_ = spinBox(1000);
  seWysokosc_ = spinBox(1000);
  layout->addWidget(new QLabel(QStringLiteral("Pozycja pola [mm]")));
  layout->addWidget(seLewo_);
  layout->addWidget(seGora_);
  layout->addWidget(new QLabel(QStringLiteral("Rozmiar pola [mm]")));
  layout->addWidget(seSzerokosc_);
  layout->addWidget(seWysokosc_);
  uklad_ = new QButtonGroup(positionBar_);
  // Nine buttons, one for each entry of the kArrange arrays.
  for (int i = 0; i < 9; ++i) {
    auto* button = new QToolButton;
    button->setIcon(
        QIcon(QStringLiteral(":/templates/ui/icons/%1.svg").arg(QLatin1String(kArrangeIcons[i]))));
    // The caption shows instead of a picture that cannot be drawn.
    button->setText(QString::fromUtf8(kArrangeCaptions[i]));
    button->setToolTip(QString::fromUtf8(kArrangeCaptions[i]));
    uklad_->addButton(button, i);
    layout->addWidget(button);
  }
  connect(uklad_, &QButtonGroup::idClicked, this, [this](int id) {
    view_->runPageScript(QString::fromLatin1(kArrangeCalls[id]));
    modified_ = true;
    // The arrangement may have moved or resized the current field, so its numbers are read again
    // from the page.
    showCurrentField();
  });
  layout->addStretch(1);
  // Places of UstawZaznaczone: top, left, width, height.
  const std::pair<QDoubleSpinBox*, int> places[] = {
      {seGora_, 1}, {seLewo_, 2}, {seSzerokosc_, 3}, {seWysokosc_, 4}};
  // The boxes stand on the bar as left, top, width, height, while the script takes top before
  // left; the pairs join each box to its script place.
  for (const auto& [box, place] : places) {
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, place = place](double v) { runPlace(place, v); });
  }
  return positionBar_;
}

void TFrmProjektowanie::fillFieldList(QTreeWidget* tree, const QString& file, bool zArkuszami) {
  // loadSheetFields fills the same tree a second time, so the old entries go first.
  tree->clear();
  tree->setHeaderHidden(true);
  GrupaPol group;
  const Status read =
      WczytajListePol(underDataRoot("szablony/" + file.toStdString()), zArkuszami, group);
  if (!read) {
    rozmowa().message(read.error(), "Lista pól", Icon::Error);
  }
  fillTree(nullptr, tree, group);
  // Opens the top groups and leaves the deeper ones folded.
  tree->expandToDepth(0);
}

void TFrmProjektowanie::removeTemplate() {
  // UsunWzor asks and reports by itself; after a false the page shown is still valid and stays.
  if (wzor_.empty() || !UsunWzor(wzor_, rozmowa())) {
    return;
  }
  pageLoaded_ = false;
  // Cleared before the next template is chosen. Otherwise saveBeforeLeaving would offer to save
  // the page of the removed template and could write its file again.
  modified_ = false;
  current_.clear();
  pagePath_.clear();
  view_->showBlank();
  onSchoolTypeChanged({}, 1);
}

void TFrmProjektowanie::addTemplate() {
  // The watches filter events of the whole application, so they are down while the modal dialog
  // runs and start again whether or not a template was added.
  stopInputWatch();
  TFoDodajWzor dialog(rozmowa(), this);
  const bool added = dialog.exec() == QDialog::Accepted;
  startInputWatch();
  if (!added) {
    return;
  }
  {
    // With the signal let through, the first template of that school type would be loaded before
    // the new one.
    const QSignalBlocker blocker(cbRodzaj_);
    cbRodzaj_->setCurrentText(dialog.addedSchoolType());
  }
  onSchoolTypeChanged(dialog.addedName(), 1);
}

// Prints the page as it stands, saved or not. Fields are widened on the page itself for the print
// and put back afterwards, so nothing between the two setFieldBoxes calls may return early; errors
// are kept in made instead.
void TFrmProjektowanie::printTest() {
  if (!pageShown()) {
    return;
  }
  const std::string caption = "Błąd tworzenia wydruku";
  if (const Status setup = TFileFunctions::UstawStronyIE("0"); !setup) {
    rozmowa().message(setup.error(), caption, Icon::Error);
    return;
  }
  const QVariantMap page =
      view_->runPageScriptAndWait(QStringLiteral("StanStrony()")).value_or(QVariant()).toMap();
  // Checked before the page is touched: without the fields there would be no boxes to restore.
  if (page.isEmpty()) {
    rozmowa().message("Strona nie oddała swoich pól; nic nie wydrukowano.", caption, Icon::Error);
    return;
  }
  const PrintWidening widening = widenForTestPrint(shownFields(page));
  setFieldBoxes(widening.widened);
  // No background on paper: the form is printed on.
  cbTlo_->setChecked(false);
  // A format other than "A4" counts as A3, which is printed in landscape.
  const bool a3 = TWzoryFunctions::FormatWzoru(wzor_) != "A4";
  const PdfPaper paper{.a3 = a3, .landscape = a3};
  // The folder and the PDF in it are deleted when this function ends, so the preview can use the
  // file only during its call.
  QTemporaryDir folder;
  const std::filesystem::path pdf =
      fsPath(folder.filePath(QStringLiteral("wzor.pdf")).toStdString());
  Status made = folder.isValid() ? TFileFunctions::UstawStronyIE("0")
                                 : Status::failure("Nie można utworzyć folderu tymczasowego.");
  if (made) {
    // The busy cursor ends with this block, before the preview opens.
    const BusyCursor busy;
    made = printPageToPdf(pdf, paper);
  }
  if (made) {
    stopInputWatch();
    preview_(pdf, paper, this);
    startInputWatch();
  }
  // Reached after success and failure alike, so the widening does not get into a later save.
  setFieldBoxes(widening.restored);
  if (!made) {
    rozmowa().message(made.error(), caption, Icon::Error);
  }
}

void TFrmProjektowanie::setFieldBoxes(const std::vector<FieldBox>& boxes) {
  // Runs three scripts for each box, for left, width and clip; two boxes make six calls. The top
  // and height are not touched.
  for (const FieldBox& box : boxes) {
    const QString id = quoted(qs(box.id));
    for (const auto& [property, value] :
         {std::pair{"left", &box.left}, {"width", &box.width}, {"clip", &box.clip}}) {
      view_->runPageScript(QStringLiteral("WpiszOleVarianty(%1,\"%2\",%3)")
                               .arg(id, QLatin1String(property), quoted(qs(*value))));
    }
  }
}

// The page as it is shown now goes through the print adapter. Its file stands beside the design
// document, so that the page's own references ("../../../szablony/...") resolve.
Status TFrmProjektowanie::printPageToPdf(const std::filesystem::path& pdf, PdfPaper paper) {
  // Takes the live document, with the widened boxes in it, instead of the file on disk. outerHTML
  // leaves out the doctype, so it is put back in front.
  const QString html =
      view_
          ->runPageScriptAndWait(QStringLiteral(
              "(() => { const d = document.doctype; return (d ? '<!DOCTYPE ' + d.name + '>' : '') "
              "+ document.documentElement.outerHTML; })()"))
          .value_or(QVariant())
          .toString();
  if (html.isEmpty()) {
    return Status::failure("Strona nie oddała swojej treści; nic nie wydrukowano.");
  }
  QByteArray bytes = html.toUtf8();
  const qsizetype head = bytes.indexOf("<head>");
  // Declares the encoding in which the bytes are written. The tag goes right behind the 6
  // characters of "<head>": found at 20, it is inserted at 26; without a head it goes to the very
  // front.
  bytes.insert(head < 0 ? 0 : head + 6, "<meta charset=\"utf-8\">");
  const QString folder = QString::fromStdString(utf8(designDocument().parent_path()));
  // The temporary file is deleted on return, so printDocumentToPdf must be done with it by then.
  QTemporaryFile file(folder + QStringLiteral("/wydruk_wzoru_XXXXXX.html"));
  // The flush matters because the file is opened again by name for printing while this object
  // still holds it.
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
    return Status::failure("Nie można zapisać pliku wydruku w folderze " + folder.toStdString() +
                           ".");
  }
  return printDocumentToPdf(fsPath(file.fileName().toStdString()), pdf, paper);
}

void TFrmProjektowanie::loadSheetFields() {
  // Rebuilds the tree from the same file, this time with the entries for sheets let in.
  fillFieldList(dataList_, QStringLiteral("pola_z_danymi.xml"), true);
}

void TFrmProjektowanie::loadBackground(const std::filesystem::path& file) {
  // Set before the check box changes, because showBackground reads it.
  background_ = utf8(file);
  btnTlo_->setText(QStringLiteral("Usuń tło"));
  cbTlo_->show();
  // A box that is already checked sends no toggled signal, so the background is shown directly;
  // otherwise checking it does the work.
  if (cbTlo_->isChecked()) {
    showBackground(true);
  } else {
    cbTlo_->setChecked(true);
  }
  services().setStatusText(QStringLiteral("Nazwa pliku tła: ") + qs(background_));
}

void TFrmProjektowanie::removeBackground() {
  background_.clear();
  btnTlo_->setText(QStringLiteral("Załaduj tło"));
  {
    // The signal is held back so that showBackground(false) runs once, by the call below, whether
    // the box was checked or not.
    const QSignalBlocker blocker(cbTlo_);
    cbTlo_->setChecked(false);
  }
  cbTlo_->hide();
  showBackground(false);
  services().setStatusText(QStringLiteral("Nazwa pliku tła: "));
}

void TFrmProjektowanie::showBackground(bool visible) {
  // Hiding sends an empty path and keeps background_, so the picture can be switched on again.
  QString path = visible ? qs(background_) : QString();
  // Turns a path such as a\b.png into a/b.png, the form used in page addresses.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  view_->runPageScript(
      QStringLiteral("WpiszOleVarianty(\"0\",\"background\",%1)").arg(quoted(path)));
}

void TFrmProjektowanie::fillTree(QTreeWidgetItem* parent, QTreeWidget* tree,
                                 const GrupaPol& group) {
  // Without a parent the item becomes a top entry of the tree, otherwise a child of the group.
  const auto make = [&](const std::string& name) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, qs(name));
    return item;
  };
  for (const GrupaPol& sub : group.groups) {
    // Each subgroup gets its node first and is filled by recursion, so groups stand above the
    // fields of the same level.
    fillTree(make(sub.name), tree, sub);
  }
  for (const PoleListy& pole : group.items) {
    QTreeWidgetItem* item = make(pole.name);
    // The order is fixed: addFieldFromList reads function, id, position and font back by index.
    // Group nodes get no such data, which is how they are told apart.
    item->setData(
        0, kItemRole,
        QStringList{qs(pole.function), qs(pole.id), qs(pole.position), qs(pole.czcionka)});
  }
}

// A choice that cannot be stored is reported, but it still holds for the running program.
void TFrmProjektowanie::storeChoice(std::string_view key, const std::string& value) {
  if (const Status stored = writeSettingText(kSection, key, value); !stored) {
    rozmowa().message(stored.error(), "Zapis ustawień", Icon::Error);
  }
}

// Lists the certificates and then the sheets of the chosen type, selects the wanted one and passes
// on to onTemplateChanged.
void TFrmProjektowanie::onSchoolTypeChanged(const QString& wzor, int strona) {
  std::vector<std::string> names;
  const std::string rodzaj = cbRodzaj_->currentText().toStdString();
  TWzoryFunctions::ListujWzory(rodzaj, false, TemplateKind::Certificate, names);
  TWzoryFunctions::ListujWzory(rodzaj, false, TemplateKind::Sheet, names);
  // Clearing, filling and selecting would each report a new text. The blocker holds them back, so
  // the template is loaded once, by the call at the end.
  const QSignalBlocker blocker(cbWzor_);
  cbWzor_->clear();
  for (const std::string& name : names) {
    cbWzor_->addItem(qs(name));
  }
  const bool any = !names.empty();
  // The button for adding a template is left out, since it is the way on from an empty list.
  for (QWidget* widget : std::initializer_list<QWidget*>{btnZapisz_, btnUsunWzor_, btnTlo_,
                                                         btnDrukuj_, cbWspolny_, tabs_}) {
    widget->setEnabled(any);
  }
  if (!any) {
    services().setStatusText(QStringLiteral("Brak wzorów dla tego typu jednostki."));
    // Leaves wzor_ and the loaded page alone, so its changes are still asked about when a template
    // is chosen later.
    return;
  }
  // A name that is not found gives -1, which becomes index 0, the first template.
  cbWzor_->setCurrentIndex(std::max(0, cbWzor_->findText(wzor)));
  onTemplateChanged(strona);
}

void TFrmProjektowanie::onTemplateChanged(int strona) {
  // Comes before wzor_ changes, because save uses it for the page format, the modified mark and
  // the description.
  saveBeforeLeaving();
  wzor_ = cbWzor_->currentText().toStdString();
  const int pages = TWzoryFunctions::LiczbaStronWzoru(wzor_);
  // Keeps the page box and the common mark from loading a page or writing to the catalogue while
  // they are being set.
  filling_ = true;
  // With 2 pages, 2 stays 2, while 0 and 5 both give page 1.
  const int page = strona >= 1 && strona <= pages ? strona : 1;
  // A template without pages still gets the range 1 to 1.
  seStrona_->setRange(1, std::max(1, pages));
  seStrona_->setValue(page);
  seStrona_->setEnabled(pages > 1);
  cbWspolny_->setChecked(TWzoryFunctions::CzyWspolnyWzor(wzor_));
  filling_ = false;
  setFieldEditorsEnabled(false);
  storeChoice("rodzajJednostki", cbRodzaj_->currentText().toStdString());
  storeChoice("nazwaWzoru", wzor_);
  if (pages > 0) {
    loadPage(page);
  }
}

// Works through the signals of the boxes, as if the user had chosen, so up to three loads follow
// one another; a box that already shows the value starts none. The order matters: each step sets
// the later boxes anew. A page beyond the range is cut to the nearest one by the box.
void TFrmProjektowanie::chooseTemplate(const QString& rodzaj, const QString& wzor, int strona) {
  cbRodzaj_->setCurrentText(rodzaj);
  cbWzor_->setCurrentText(wzor);
  if (strona != seStrona_->value()) {
    seStrona_->setValue(strona);
  }
}

// Attaches the page to the design document, renders it and hands the HTML to the view. The call
// returns while the view may still be loading; onPageLoaded finishes the job.
void TFrmProjektowanie::loadPage(int page) {
  // pagePath_ still names the old page here, so its changes go to the right file. After a change
  // of template modified_ is already clear and no second question comes.
  saveBeforeLeaving();
  const BusyCursor busy;
  const std::filesystem::path document = designDocument();
  RenderedPage rendered;
  // The design document serves all pages, so it must be pointed at this page before it is
  // rendered.
  if (!TFileFunctions::PodepnijStrone(document, wzor_, page)) {
    rozmowa().message(
        "Nie można wczytać strony " + std::to_string(page) + " wzoru \"" + wzor_ + "\".",
        "Projektowanie", Icon::Error);
    return;
  }
  if (const Status made = renderer_.render(document, rendered); !made) {
    rozmowa().message(made.error(), "Projektowanie", Icon::Error);
    return;
  }
  // Keeps the user from choosing another page until onPageLoaded enables the boxes again.
  setBoxesEnabled(false);
  loading_ = true;
  // Holds back saving, adding fields and reading the current field until the new page is ready.
  pageLoaded_ = false;
  current_.clear();
  // The file that save will write.
  pagePath_ = rendered.stylesheet;
  mOpis_->setPlainText(qs(TWzoryFunctions::OpisWzoru(wzor_)));
  view_->showHtml(rendered.dom.serialize(), rendered.baseUrl);
}

void TFrmProjektowanie::onPageLoaded(bool ok) {
  loading_ = false;
  // Also done after a failed load, so that another template or page can be chosen.
  setBoxesEnabled(true);
  if (!ok) {
    // pageLoaded_ stays false, so saving and adding fields do nothing on such a page.
    return;
  }
  pageLoaded_ = true;
  // Drops marks set by input during the load, so a fresh page does not ask to be saved.
  modified_ = false;
  view_->runPageScript(QStringLiteral("UsunDblClickPolDanych()"));
  // A background belongs to the page it was loaded on; the new page starts with the button and the
  // check box reset.
  removeBackground();
  emit pageReady();
}

void TFrmProjektowanie::setBoxesEnabled(bool enabled) {
  cbRodzaj_->setEnabled(enabled);
  cbWzor_->setEnabled(enabled);
  // A template with one page leaves nothing to choose, so the box stays disabled.
  seStrona_->setEnabled(enabled && seStrona_->maximum() > 1);
}

// Covers the option tab and the position bar only. The field lists stay usable, so a field can be
// added while none is current.
void TFrmProjektowanie::setFieldEditorsEnabled(bool enabled) {
  options_->setEnabled(enabled);
  positionBar_->setEnabled(enabled);
}

// Asks the page which field is current and shows it. It runs after mouse and key releases over the
// page and after an arrangement, so the editors follow what the page script did.
void TFrmProjektowanie::showCurrentField() {
  if (!pageLoaded_) {
    return;
  }
  const QString id =
      view_->runPageScriptAndWait(QStringLiteral("PoleBiezace()")).value_or(QVariant()).toString();
  // No current field: the editors are disabled and later changes in them have nothing to act on.
  if (id.isEmpty()) {
    current_.clear();
    setFieldEditorsEnabled(false);
    return;
  }
  showField(id);
}

// Fills the editors from the state of one field and makes it the current one. A field the page
// does not know leaves the editors unchanged.
void TFrmProjektowanie::showField(const QString& id) {
  const QVariantMap state =
      view_->runPageScriptAndWait(QStringLiteral("StanPola(%1)").arg(quoted(id)))
          .value_or(QVariant())
          .toMap();
  if (state.isEmpty()) {
    return;
  }
  const QVariantMap style = state.value("styl").toMap();
  // Setting the controls sends their change signals. Without this flag each would run a script on
  // the page and mark it as changed, though the user only selected a field.
  filling_ = true;
  current_ = id;
  setFieldEditorsEnabled(true);
  tabs_->setCurrentWidget(options_);
  QString family = style.value("font-family").toString();
  // A family name with spaces can come in quotes; without them "Times New Roman" matches its entry
  // in the box.
  family.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
  cbCzcionka_->setCurrentText(family);
  seRozmiar_->setValue(lengthOf(style.value("font-size")));
  seWciecie_->setValue(lengthOf(style.value("text-indent")));
  seInterlinia_->setValue(lengthOf(style.value("line-height")));
  const QStringList aligns{"left", "center", "justify", "right"};
  if (QAbstractButton* button = wyrownanie_->button(
          std::max<qsizetype>(0, aligns.indexOf(style.value("text-align").toString())))) {
    button->setChecked(true);
  }
  btnPogrubienie_->setChecked(style.value("font-weight").toString() == "bold");
  btnKursywa_->setChecked(style.value("font-style").toString() == "italic");
  // Looks for the word inside the value, because text-decoration can carry more than the kind of
  // line, as in "underline solid".
  btnPodkreslenie_->setChecked(style.value("text-decoration").toString().contains("underline"));
  const double left = lengthOf(style.value("left"));
  const double top = lengthOf(style.value("top"));
  seLewo_->setValue(left);
  seGora_->setValue(top);
  seSzerokosc_->setValue(lengthOf(style.value("width")));
  seWysokosc_->setValue(lengthOf(style.value("height")));
  // The place offered to the next added field: 5 mm to the right and down, in whole millimetres. A
  // left of 20.3 gives 25.
  nextLeft_ = std::round(left + 5);
  nextTop_ = std::round(top + 5);
  const QStringList common{"nie", "klasa", "jednostka"};
  const qsizetype commonIndex = common.indexOf(state.value("wspolne").toString());
  // An exclusive group does not let its checked button be cleared. With exclusion off, an unknown
  // value, index -1, leaves all three unchecked.
  wspolne_->setExclusive(false);
  for (QAbstractButton* button : wspolne_->buttons()) {
    button->setChecked(wspolne_->id(button) == commonIndex);
  }
  wspolne_->setExclusive(true);
  // A field without this property leaves the box as the previous field had it.
  if (state.value("maGilosz").toBool()) {
    cbGilosz_->setChecked(state.value("drukTylkoNaGilosz").toString() == "tak");
  }
  filling_ = false;
  emit fieldShown();
}

// Sends one style value to the selected fields. The script takes nine texts, of which only the one
// at the given place is filled: place 2 with 12pt gives "", "12pt" and seven more empty texts.
void TFrmProjektowanie::runStyle(int place, const QString& value) {
  if (filling_ || current_.isEmpty()) {
    return;
  }
  QStringList places(9);
  places[place - 1] = value;
  QStringList arguments;
  for (const QString& text : places) {
    arguments << quoted(text);
  }
  view_->runPageScript("UstawStyleZaznaczonym(" + arguments.join(',') + ")");
  modified_ = true;
}

// The same scheme with four places: place 3 with 50.5 calls UstawZaznaczone("","","50.5","").
void TFrmProjektowanie::runPlace(int place, double value) {
  if (filling_ || current_.isEmpty()) {
    return;
  }
  QStringList arguments(4, QStringLiteral("\"\""));
  arguments[place - 1] = quoted(number(value));
  view_->runPageScript("UstawZaznaczone(" + arguments.join(',') + ")");
  modified_ = true;
}

// Adds the entry chosen in a field list to the page: finds a number for it, asks for a picture
// when needed, runs the scripts DodaniePolaZListy made and shows the new field in the editors.
void TFrmProjektowanie::addFieldFromList() {
  if (!pageLoaded_) {
    return;
  }
  // Both lists share this handler, so the tab in front tells which one is meant.
  QTreeWidget* list = tabs_->currentWidget() == dataList_->parentWidget() ? dataList_ : fixedList_;
  const QTreeWidgetItem* item = list->currentItem();
  const QStringList texts = item ? item->data(0, kItemRole).toStringList() : QStringList();
  // Group nodes and an empty selection have no four texts and are ignored.
  if (texts.size() != 4) {
    return;
  }
  const PoleListy pole{.name = item->text(0).toStdString(),
                       .function = texts[0].toStdString(),
                       .id = texts[1].toStdString(),
                       .position = texts[2].toStdString(),
                       .czcionka = texts[3].toStdString()};
  // The ids come from the live page, so fields added since the last save are counted when the
  // number is chosen.
  const QStringList ids = view_->runPageScriptAndWait(QStringLiteral("pola().map((el) => el.id)"))
                              .value_or(QVariant())
                              .toStringList();
  std::vector<std::string> pageIds;
  for (const QString& id : ids) {
    pageIds.push_back(id.toStdString());
  }
  const int numer = NastepnyNumerPola(pageIds, pole.id);
  std::string obrazek;
  if (pole.function.find("<image_source>") != std::string::npos) {
    const std::filesystem::path pictures = underDataRoot("pictures");
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(utf8(pictures)),
                                     QStringLiteral("Pliki Gif (*.gif)"));
    if (chosen.isEmpty()) {
      // The page has not been touched yet, so giving up the picture adds nothing.
      return;
    }
    const std::filesystem::path source(chosen.toStdString());
    std::error_code error;
    // Compares the folders themselves and not their spelling. A picture already in the folder is
    // not copied onto itself; one from elsewhere is copied in, replacing a file of the same name.
    if (!std::filesystem::equivalent(source.parent_path(), pictures, error)) {
      std::filesystem::copy_file(source, pictures / source.filename(),
                                 std::filesystem::copy_options::overwrite_existing, error);
      if (error) {
        rozmowa().message("Nie można skopiować obrazka " + utf8(source) + " do folderu pictures.",
                          "Projektowanie", Icon::Error);
        return;
      }
    }
    // Relative to the folder of the design document: logo.gif gives "../../../pictures/logo.gif".
    obrazek = "../../../pictures/" + utf8(source.filename());
  }
  const auto dodanie = DodaniePolaZListy(pole, numer, nextLeft_, nextTop_, obrazek);
  if (!dodanie) {
    return;
  }
  // The creating script runs first, because the style and position scripts need the element to
  // exist.
  view_->runPageScript(QString::fromStdString(dodanie->utworzenie));
  if (!dodanie->styl.empty()) {
    view_->runPageScript(QString::fromStdString(dodanie->styl));
  }
  if (!dodanie->polozenie.empty()) {
    view_->runPageScript(QString::fromStdString(dodanie->polozenie));
  }
  // onPageLoaded ran this before the new field existed, so it is repeated for it.
  view_->runPageScript(QStringLiteral("UsunDblClickPolDanych()"));
  modified_ = true;
  // Also sets nextLeft_ and nextTop_ from the new field, so the following one is offered a place 5
  // mm further on.
  showField(QString::fromStdString(dodanie->id));
}

// False stands for no loaded page, a refusal and a failed save alike.
bool TFrmProjektowanie::saveWithQuestion() {
  if (!pageLoaded_) {
    return false;
  }
  if (rozmowa().ask("Czy chcesz zapisać bieżące zmiany?", "Czy zapisać zmiany", Icon::Question,
                    Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  return save();
}

// Writes the page from what the view holds, then updates the catalogue entry of the template. It
// asks nothing; the callers do.
bool TFrmProjektowanie::save() {
  // The state read below includes the class and style of each field as shown, so the selection is
  // lifted first.
  view_->runPageScript(QStringLiteral("OdznaczWszystkie(false)"));
  if (!background_.empty()) {
    // A hidden background was sent to the page as an empty path. It is shown again so that the tlo
    // read below names the picture.
    cbTlo_->setChecked(true);
  }
  const QVariantMap page =
      view_->runPageScriptAndWait(QStringLiteral("StanStrony()")).value_or(QVariant()).toMap();
  // An empty answer would otherwise be written as a page without fields over the old one.
  if (page.isEmpty()) {
    rozmowa().message("Strona nie oddała swoich pól; nic nie zapisano.", "Zapis wzoru",
                      Icon::Error);
    return false;
  }
  const std::vector<ShownField> fields = shownFields(page);
  // The page format decides which header file opens the written page, with the same "A4" test as
  // in printTest.
  const std::string header =
      TWzoryFunctions::FormatWzoru(wzor_) == "A4" ? "header.tpl" : "headerA3.tpl";
  const Status saved = saveDesignedPage(pagePath_, underDataRoot("szablony/" + header),
                                        underDataRoot("szablony/footer.tpl"),
                                        page.value("tlo").toString().toStdString(), fields);
  if (!saved) {
    rozmowa().message(saved.error(), "Zapis wzoru", Icon::Error);
    return false;
  }
  // The page is on disk from here. Trouble with the catalogue below is reported but does not turn
  // the result into a failure.
  modified_ = false;
  // Both calls are made while the list is built, before the loop looks at the first status, so the
  // description is written even when the mark could not be.
  for (const Status& status :
       {TWzoryFunctions::OznaczZmieniony(wzor_),
        TWzoryFunctions::ZapiszOpisWzoru(wzor_, mOpis_->toPlainText().toStdString())}) {
    if (!status) {
      rozmowa().message(status.error(), "Zapis wzoru", Icon::Error);
    }
  }
  return true;
}

// Before another page is shown: a changed page is saved after the question. The modified flag
// is cleared whatever the answer.
void TFrmProjektowanie::saveBeforeLeaving() {
  if (pageLoaded_ && modified_) {
    saveWithQuestion();
    modified_ = false;
  }
}

// Closing the program: the changes are saved, dropped, or kept with the program left open
// ("Anuluj", or a page that could not be written).
bool TFrmProjektowanie::queryClose() {
  if (!pageLoaded_ || !modified_) {
    return true;
  }
  switch (rozmowa().ask("Czy chcesz zapisać bieżące zmiany?", "Czy zapisać zmiany", Icon::Question,
                        Buttons::YesNoCancel)) {
    case Answer::Yes:
      return save();
    case Answer::No:
      // Without this saveBeforeClosing would still write the changes the user chose to drop.
      modified_ = false;
      return true;
    default:
      return false;
  }
}

// Saves without a question and does not pass on a failure; after queryClose has saved or dropped
// the changes there is nothing left for it to do.
void TFrmProjektowanie::saveBeforeClosing() {
  if (pageLoaded_ && modified_) {
    save();
  }
}

}  // namespace cenzurka
