#include "app/ui/program_windows.h"

#include "app/ui/change_password_dialog.h"
#include "app/ui/main_form.h"
#include "registry/ui/promotion_wizard.h"

namespace cenzurka {

void registerProgramWindows(TMainForm& form) {
  form.registerDialog(DialogCommand::ZmienHaslo, [](MainWindowServices& services, QWidget* parent) {
    runAccountAdministration(parent, services.rozmowa(), services.userName(),
                             services.serviceLogin());
    return true;
  });
  form.registerDialog(DialogCommand::Promocja, runPromotionWizard);
}

}  // namespace cenzurka
