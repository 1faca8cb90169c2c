#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/print_adapter.h"
#include "store/ui/abs_frame.h"
#include "templates/designer_fields.h"
#include "templates/page_renderer.h"
#include "templates/print_widening.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

class HtmlView;
class DesignerInputWatch;
class HtmlViewInputWatch;
class Rozmowa;

// The template designer (ActProjektowanie): a template page shown through the design document,
// its fields placed, moved and styled by the page script, the field lists to add new ones from,
// and the field's options; "Zapisz" writes the page back in the template page format.
class TFrmProjektowanie : public TAbsFrame {
  Q_OBJECT

 public:
  // Shows the PDF of the test print as it will come out, with printing from there; returns when
  // the user has closed it.
  using PdfPreview =
      std::function<void(const std::filesystem::path& pdf, PdfPaper paper, QWidget* parent)>;

  TFrmProjektowanie(MainWindowServices& services, PdfPreview preview, QWidget* parent = nullptr);
  ~TFrmProjektowanie() override;

  bool queryClose() override;
  void saveBeforeClosing() override;

  // Selects a school type, a template of it and a page, and loads that page.
  void chooseTemplate(const QString& rodzaj, const QString& wzor, int strona);
  // Adds the field of the focused item of the visible field list.
  void addFieldFromList();
  // "Zapisz": after the question, writes the page; false when nothing was written.
  bool saveWithQuestion();

  // "Załaduj tło" with a chosen file: the page shows it and "Tło widoczne" appears, ticked.
  void loadBackground(const std::filesystem::path& file);
  // "Usuń tło".
  void removeBackground();
  // "Usuń Wzór": after the question and the check that no student uses it, the template goes
  // and the list of the school type is shown again.
  void removeTemplate();
  // "Ładuj pola dla arkuszy": the data-field list with the record-sheet group.
  void loadSheetFields();
  // "Dodaj wzór": the dialog that adds a template; the new one is shown after "Zatwierdź".
  void addTemplate();
  // "Drukuj": the page printed as a test, its text fields a little wider on paper only.
  void printTest();

  bool modified() const { return modified_; }
  bool isLoading() const { return loading_; }
  // A page is shown and ready for work.
  bool pageShown() const { return pageLoaded_ && !loading_; }
  // The field shown in the editors ("" when none).
  const QString& currentField() const { return current_; }
  const std::filesystem::path& pagePath() const { return pagePath_; }
  HtmlView& htmlView() const { return *view_; }

  QTreeWidget& fixedFieldList() const { return *fixedList_; }
  QTreeWidget& dataFieldList() const { return *dataList_; }
  QTabWidget& sideTabs() const { return *tabs_; }
  QDoubleSpinBox& fontSizeEditor() const { return *seRozmiar_; }
  QDoubleSpinBox& leftEditor() const { return *seLewo_; }
  QDoubleSpinBox& topEditor() const { return *seGora_; }
  QDoubleSpinBox& widthEditor() const { return *seSzerokosc_; }
  QDoubleSpinBox& heightEditor() const { return *seWysokosc_; }
  QButtonGroup& alignButtons() const { return *wyrownanie_; }
  QButtonGroup& commonButtons() const { return *wspolne_; }
  QButtonGroup& arrangeButtons() const { return *uklad_; }
  QCheckBox& backgroundVisible() const { return *cbTlo_; }
  QToolButton& backgroundButton() const { return *btnTlo_; }
  QToolButton& addTemplateButton() const { return *btnDodajWzor_; }
  QToolButton& printButton() const { return *btnDrukuj_; }
  QString schoolType() const;
  const std::string& templateName() const { return wzor_; }

 signals:
  void pageReady();
  void fieldShown();

 private:
  void buildWidgets();
  QWidget* buildOptions();
  QWidget* buildPositionBar();
  void fillFieldList(QTreeWidget* tree, const QString& file, bool zArkuszami);
  void showBackground(bool visible);
  // The input watch is off while a window of our own (a dialog, the preview) takes the input.
  void startInputWatch();
  void stopInputWatch();
  void setFieldBoxes(const std::vector<FieldBox>& boxes);
  Status printPageToPdf(const std::filesystem::path& pdf, PdfPaper paper);
  void storeChoice(std::string_view key, const std::string& value);
  void fillTree(QTreeWidgetItem* parent, QTreeWidget* tree, const GrupaPol& group);

  Rozmowa& rozmowa() const;
  // Lists the type's templates and selects `wzor` (the first when it is not among them) and its
  // page `strona` (1 when out of range).
  void onSchoolTypeChanged(const QString& wzor, int strona);
  void onTemplateChanged(int strona);
  void loadPage(int page);
  void onPageLoaded(bool ok);
  void setBoxesEnabled(bool enabled);
  void setFieldEditorsEnabled(bool enabled);

  void onPagePressed();
  void showCurrentField();
  void showField(const QString& id);
  void runStyle(int place, const QString& value);
  void runPlace(int place, double value);

  bool save();
  void saveBeforeLeaving();

  PdfPreview preview_;
  PageRenderer renderer_;
  std::string wzor_;
  std::string background_;
  std::filesystem::path pagePath_;
  QString current_;
  double nextLeft_ = 50;
  double nextTop_ = 10;
  bool modified_ = false;
  bool loading_ = false;
  bool pageLoaded_ = false;
  bool filling_ = false;  // the editors are being filled: their changes send nothing

  QComboBox* cbRodzaj_ = nullptr;
  QComboBox* cbWzor_ = nullptr;
  QSpinBox* seStrona_ = nullptr;
  QCheckBox* cbWspolny_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* fixedList_ = nullptr;
  QTreeWidget* dataList_ = nullptr;
  QPlainTextEdit* mOpis_ = nullptr;
  QWidget* options_ = nullptr;
  QWidget* positionBar_ = nullptr;
  QButtonGroup* wspolne_ = nullptr;
  QButtonGroup* uklad_ = nullptr;
  QCheckBox* cbTlo_ = nullptr;
  QToolButton* btnTlo_ = nullptr;
  QToolButton* btnDodajWzor_ = nullptr;
  QToolButton* btnUsunWzor_ = nullptr;
  QToolButton* btnDrukuj_ = nullptr;
  QCheckBox* cbGilosz_ = nullptr;
  QComboBox* cbCzcionka_ = nullptr;
  QDoubleSpinBox* seRozmiar_ = nullptr;
  QDoubleSpinBox* seWciecie_ = nullptr;
  QDoubleSpinBox* seInterlinia_ = nullptr;
  QButtonGroup* wyrownanie_ = nullptr;
  QToolButton* btnPogrubienie_ = nullptr;
  QToolButton* btnKursywa_ = nullptr;
  QToolButton* btnPodkreslenie_ = nullptr;
  QDoubleSpinBox* seLewo_ = nullptr;
  QDoubleSpinBox* seGora_ = nullptr;
  QDoubleSpinBox* seSzerokosc_ = nullptr;
  QDoubleSpinBox* seWysokosc_ = nullptr;
  QToolButton* btnZapisz_ = nullptr;
  HtmlView* view_ = nullptr;
  HtmlViewInputWatch* watch_ = nullptr;
  DesignerInputWatch* designerWatch_ = nullptr;
};

}  // namespace cenzurka
