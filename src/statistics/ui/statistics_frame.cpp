/*
 * Builds the statistics work area and turns a choice made in it into a previewed PDF. The tree
 * leaves and the parameter pages both come from reportEntries(), and a leaf carries its ReportKind
 * as item data, which is how a selection finds its page. The combo boxes are filled in a cascade,
 * units, then classes, then students, with the later steps reading the text left selected by the
 * earlier ones. DoDruku() collects the parameters, renders the report to HTML, has that printed to
 * a PDF in a temporary folder and passes the result to showPreview().
 */
#include "statistics/ui/statistics_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "store/ui/busy_cursor.h"
#include "store/ui/main_window_services.h"
#include "platform/ui/print_adapter.h"
#include "statistics/report_export.h"
#include "statistics/report_layout.h"
#include "statistics/report_numbers.h"
#include "statistics/report_run.h"
#include "statistics/student_grades.h"
#include "statistics/ui/report_preview_dialog.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Holds the ReportKind, as an int, on the leaves of the tree. Group rows carry no value under this
// role, and that absence is what tells them from reports.
constexpr int kKindRole = Qt::UserRole + 1;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A null box reads as empty text, so parameters() can ask for the student on pages that have no
// such box.
std::string text(const QComboBox* box) {
  return box == nullptr ? std::string() : box->currentText().toStdString();
}

// Signals stay blocked while the list is replaced, so the currentIndexChanged handlers do not
// refill the dependent boxes halfway through. The caller must therefore refill the next box
// itself, as fillUnits() and fillClasses() do. The first item ends up selected, or none (-1) for
// an empty list.
void fill(QComboBox* box, const std::vector<std::string>& items) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (const std::string& item : items) {
    box->addItem(qs(item));
  }
  box->setCurrentIndex(items.empty() ? -1 : 0);
}

}  // namespace

TFrmZestawienia::TFrmZestawienia(MainWindowServices& services, QWidget* parent)
    : TAbsFrame(services, parent) {
  setObjectName(QStringLiteral("FrmZestawienia"));

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tlRaporty"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  QTreeWidgetItem* group = nullptr;
  for (const ReportEntry& entry : reportEntries()) {
    // A new group row starts whenever the group name differs from the one before, so entries of
    // one group must stand together: A, A, B gives two rows, while A, B, A would give three.
    if (group == nullptr || group->text(0) != qs(entry.grupa)) {
      group = new QTreeWidgetItem(tree_, QStringList{qs(entry.grupa)});
      // Enabled but not selectable: a group can be folded and unfolded, not picked as a report.
      group->setFlags(Qt::ItemIsEnabled);
      group->setExpanded(true);
    }
    auto* leaf = new QTreeWidgetItem(group, QStringList{qs(entry.raport)});
    leaf->setData(0, kKindRole, static_cast<int>(entry.kind));
  }

  auto* dataLabel = new QLabel(QStringLiteral("Data sporządzenia wydruku:"), this);
  data_ = new QDateEdit(QDate::currentDate(), this);
  data_->setObjectName(QStringLiteral("edData"));
  data_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  data_->setCalendarPopup(true);
  dataLabel->setBuddy(data_);

  auto* actDoDruku = new QAction(QStringLiteral("&Do druku"), this);
  actDoDruku->setObjectName(QStringLiteral("ActDoDruku"));
  connect(actDoDruku, &QAction::triggered, this, &TFrmZestawienia::DoDruku);
  addAction(actDoDruku);
  auto* btnDoDruku = new QPushButton(actDoDruku->text(), this);
  btnDoDruku->setObjectName(QStringLiteral("btnDoDruku"));
  // The button goes through the action, so both ways of starting a printout end in DoDruku().
  connect(btnDoDruku, &QPushButton::clicked, actDoDruku, &QAction::trigger);

  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(tree_, 1);
  leftLayout->addWidget(dataLabel);
  leftLayout->addWidget(data_);
  leftLayout->addWidget(btnDoDruku);

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(QStringLiteral("pcParametry"));
  // Index 0 has to stay the empty page, because onLeafChanged() falls back to it. The report pages
  // are found by widget, so their order here does not matter.
  stack_->addWidget(new QWidget(stack_));  // nothing chosen
  for (const ReportEntry& entry : reportEntries()) {
    stack_->addWidget(buildPage(entry));
  }

  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(stack_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 740});
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);

  // Connected once the pages exist, since the handler looks up their widgets.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { onLeafChanged(item); });
}

// Fills the Page slot of this kind and returns the box for the stack. The student box and the two
// check boxes are made for OcenyUcznia alone and stay null elsewhere, which text() and
// parameters() allow for.
QWidget* TFrmZestawienia::buildPage(const ReportEntry& entry) {
  Page& p = page(entry.kind);
  auto* box = new QGroupBox(qs(entry.strona), stack_);
  auto* form = new QFormLayout;
  p.jednostka = new QComboBox(box);
  p.jednostka->setObjectName(QStringLiteral("cbJednostka"));
  p.jednostka->setMinimumWidth(280);
  form->addRow(QStringLiteral("Jednostka:"), p.jednostka);
  // One field serves two meanings: for RankingKlas this box lists levels, otherwise classes. Its
  // object name and label follow suit.
  p.klasa = new QComboBox(box);
  p.klasa->setObjectName(entry.kind == ReportKind::RankingKlas ? QStringLiteral("cbPoziom")
                                                               : QStringLiteral("cbKlasa"));
  form->addRow(
      entry.kind == ReportKind::RankingKlas ? QStringLiteral("Poziom:") : QStringLiteral("Klasa:"),
      p.klasa);
  // A copy for the lambdas below, which run long after the reference to the entry is gone.
  const ReportKind kind = entry.kind;
  connect(p.jednostka, &QComboBox::currentIndexChanged, this, [this, kind] { fillClasses(kind); });
  QString note = QStringLiteral("* zestawienie uwzględnia tylko świadectwa gotowe");
  if (kind == ReportKind::OcenyUcznia) {
    p.uczen = new QComboBox(box);
    p.uczen->setObjectName(QStringLiteral("cbUczen"));
    form->addRow(QStringLiteral("Uczeń:"), p.uczen);
    p.prosty = new QCheckBox(box);
    p.prosty->setObjectName(QStringLiteral("chkWydrukProsty"));
    form->addRow(QStringLiteral("Wydruk prosty:"), p.prosty);
    p.religia = new QCheckBox(QStringLiteral("Ocena z religii"), box);
    p.religia->setObjectName(QStringLiteral("chkOcenaZReligii"));
    p.religia->setChecked(true);
    form->addRow(QString(), p.religia);
    connect(p.klasa, &QComboBox::currentIndexChanged, this, [this, kind] { fillStudents(kind); });
    note = QStringLiteral("* wydruk możliwy tylko dla uczniów ze świadectwem opisowym");
  }
  auto* noteLabel = new QLabel(note, box);
  noteLabel->setObjectName(QStringLiteral("lblUwaga"));
  auto* inner = new QVBoxLayout(box);
  inner->addLayout(form);
  inner->addWidget(noteLabel);
  inner->addStretch(1);
  p.widget = box;
  return box;
}

std::optional<ReportKind> TFrmZestawienia::selectedReport() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  // The validity check matters: toInt() on the missing value of a group row would give 0, which
  // would pass for a real ReportKind.
  if (item == nullptr || !item->data(0, kKindRole).isValid()) {
    return std::nullopt;
  }
  return static_cast<ReportKind>(item->data(0, kKindRole).toInt());
}

void TFrmZestawienia::selectReport(ReportKind kind) {
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = tree_->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      if (group->child(i)->data(0, kKindRole).toInt() == static_cast<int>(kind)) {
        // Changing the current item emits currentItemChanged, so onLeafChanged() fills and shows
        // the page. A kind absent from the tree leaves the selection as it was.
        tree_->setCurrentItem(group->child(i));
        return;
      }
    }
  }
}

void TFrmZestawienia::onLeafChanged(QTreeWidgetItem* item) {
  if (item == nullptr || !item->data(0, kKindRole).isValid()) {
    stack_->setCurrentIndex(0);
    return;
  }
  const auto kind = static_cast<ReportKind>(item->data(0, kKindRole).toInt());
  // Filled before it is shown, and anew at each visit, so coming back to a report starts again
  // from the first unit.
  fillUnits(kind);
  stack_->setCurrentWidget(page(kind).widget);
}

void TFrmZestawienia::reloadFromDisk() {
  // The other pages can wait, because onLeafChanged() refills them when their leaf becomes
  // current.
  if (const std::optional<ReportKind> kind = selectedReport()) {
    fillUnits(*kind);
  }
}

void TFrmZestawienia::fillUnits(ReportKind kind) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  fill(page(kind).jednostka, units);
  // Needed because fill() blocked the signal that would otherwise lead here.
  fillClasses(kind);
}

// Runs both from the signal of the unit box and directly from fillUnits(). With no unit selected
// the class list is emptied without being looked up.
void TFrmZestawienia::fillClasses(ReportKind kind) {
  const std::string unit = text(page(kind).jednostka);
  const std::vector<std::string> classes =
      unit.empty() ? std::vector<std::string>() : TFileFunctions::ListujKlasy(unit);
  fill(page(kind).klasa, kind == ReportKind::RankingKlas ? poziomyKlas(classes) : classes);
  if (kind == ReportKind::OcenyUcznia) {
    fillStudents(kind);
  }
}

// The page must have a student box, so callers restrict this to OcenyUcznia. Without both a unit
// and a class the list is just cleared.
void TFrmZestawienia::fillStudents(ReportKind kind) {
  const Page& p = page(kind);
  const std::string unit = text(p.jednostka);
  const std::string klasa = text(p.klasa);
  fill(p.uczen, unit.empty() || klasa.empty()
                    ? std::vector<std::string>()
                    : uczniowieZOpisowymSwiadectwem(unit, klasa, services().rozmowa()));
}

ReportParameters TFrmZestawienia::parameters(ReportKind kind) const {
  const Page& p = page(kind);
  ReportParameters parameters;
  parameters.jednostka = text(p.jednostka);
  parameters.klasa = text(p.klasa);
  parameters.uczen = text(p.uczen);
  // Absent check boxes get defaults: a simple printout counts as off, the religion grade as on.
  parameters.wydrukProsty = p.prosty != nullptr && p.prosty->isChecked();
  parameters.ocenaZReligii = p.religia == nullptr || p.religia->isChecked();
  parameters.data = data_->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  return parameters;
}

void TFrmZestawienia::DoDruku() {
  const std::optional<ReportKind> kind = selectedReport();
  if (!kind) {
    return;
  }
  Rozmowa& rozmowa = services().rozmowa();
  // Declared outside the block below because the preview dialog keeps a reference to the report.
  std::unique_ptr<TAbsReport> report;
  ReportPage page;
  Status made = Status::ok();
  const fs::path folder = fsPath(temporary_.path().toStdString());
  const fs::path document = folder / "zestawienie.html";
  const fs::path pdf = folder / "zestawienie.pdf";
  {
    // The inner block ends the life of the BusyCursor before the modal preview or the final error
    // message opens.
    const BusyCursor busy;
    report = przygotujRaport(*kind, parameters(*kind), rozmowa);
    if (!report) {
      return;
    }
    page = renderReport(*report, rozmowa);
    if (!page.status) {
      rozmowa.message(page.status.error(), "Błąd tworzenia wydruku", Icon::Error);
      return;
    }
    made = writeReportFile(document, page.html);
    if (made) {
      made = printDocumentToPdf(document, pdf, PdfPaper{});
    }
  }
  // The HTML file was only input for the PDF step; the preview receives the page as a string.
  // Passing an error_code keeps a failed removal from throwing.
  std::error_code error;
  fs::remove(document, error);
  if (made) {
    showPreview(pdf, *report, page.html);
  } else {
    rozmowa.message(made.error(), "Błąd tworzenia wydruku", Icon::Error);
  }
  // showPreview() must be finished with the PDF by the time it returns. The default one is, since
  // exec() blocks until the dialog closes.
  fs::remove(pdf, error);
}

void TFrmZestawienia::showPreview(const fs::path& pdf, const TAbsReport& report,
                                  const std::string& html) {
  ReportPreviewDialog preview(pdf, report, html, services().rozmowa(), this);
  preview.exec();
}

}  // namespace cenzurka
